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

// A whole project file's pieces after the header, as its reader meets them:
// each record of the variant record stream, and each image record with the
// entry it follows ("background-image", "design-thumbnail-image").  Empty
// when the bytes are no such file.
struct RecordSpan {
    size_t begin;
    size_t end;
    std::string name;   // the record's name ("*END*" for an end record)
    std::string type;   // the record's type
};
std::vector<RecordSpan> Records(const std::string& file);

// The file with every count it holds (each element's instance count, each
// instance's attribute count, the content files' count, the design's object
// count and each picture's byte count) set in turn to 0, to one less than it
// is, to 2^32-1 (read as -1) and to 2^31-1; a count that falls short leaves
// records for the level after it, and one that runs past the data, or below
// zero, leaves no end at all.
std::vector<DamagedFile> CountsChanged(const std::string& file);

// The file put out of step without losing a byte: an end record doubled
// (each one, the body's among them), each count record and each instance's
// last attribute swapped with the record after it, and records after the
// design record (an end record, a record of another version, a copy of the
// last object, one byte).
std::vector<DamagedFile> OutOfStep(const std::string& file);

// The file with each piece swapped with the next, for every pair: some of
// these change nothing a reader keeps (two options, two attributes of one
// instance), the others put the file out of step.
std::vector<DamagedFile> NeighboursSwapped(const std::string& file);

} // namespace projectbytes
