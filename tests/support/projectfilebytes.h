// Project files built byte by byte, for the tests of the project document and
// of the main window that opens it: one intact file that holds a record of
// every kind that carries a count (a text, a list, a string array, element
// instances and attributes, content files, the design's objects, the image
// record), and that file damaged in each of the ways a reader must refuse.
#pragma once

#include <string>
#include <vector>

namespace projectbytes {

// The header: the signature and the version 1.0.
std::string Header();

// The intact file and what it holds.
std::string IntactFile();
extern const char kIntactTitle[];
extern const char kIntactChapterTitle[];

struct DamagedFile {
    std::string what;
    std::string bytes;
};

// The intact file with a count that runs past its end in each kind of record
// that has one, a text cut inside a character, a record of a type nothing
// reads, and the file cut at each of its record boundaries after the header.
std::vector<DamagedFile> DamagedFiles();

} // namespace projectbytes
