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
// The name of the subject's attributes: of record form, and no record's.
extern const char kIntactUnknownAttribute[];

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

// Where a record stands in a project file, as this version writes it.
enum class Place {
    Body,
    ElementHead,
    InstanceHead,
    Attributes,   // an instance's attributes, counted
    ContentFile,
    DesignHead,
    DesignObject,
    DesignStyle,
    DesignBorder,
};
const char* PlaceName(Place place);

// A list of records in a file: the body, an element's head, an instance's
// head or attributes, a content file, the design's head, an object's entries,
// its style's, a border's.
struct RecordList {
    Place place;
    size_t first;   // the index of its first record (its end record when it has none)
    size_t end;     // the index of its end record; for attributes, one past the last
    size_t count;   // the index of the record holding its count (attributes), else npos
};

// A file's records (as Records gives them) with the list each stands in,
// walked by the file's grammar as this version writes it, from the names
// alone.  Empty when the bytes are no such file or do not follow it.
struct FileWalk {
    std::vector<RecordSpan> records;
    std::vector<size_t> listOf;   // per record: the index of its list; npos for an end record
    std::vector<RecordList> lists;
};
FileWalk Walk(const std::string& file);

// The file with bytes put before the record at that index, and with the
// count of the attributes of a list raised by one, or lowered by one.
std::string InsertedAt(const std::string& file, const FileWalk& walk, size_t record, const std::string& bytes);
std::string WithCountChanged(const std::string& file, const FileWalk& walk, size_t list, int by);

// The file with every count it holds (each element's instance count, each
// instance's attribute count, the content files' count, the design's object
// count and each picture's byte count) set in turn to 0, to one less than it
// is, to 2^32-1 (read as -1) and to 2^31-1; a count that falls short leaves
// records for the level after it, and one that runs past the data, or below
// zero, leaves no end at all.
std::vector<DamagedFile> CountsChanged(const std::string& file);

// The file with every count it holds raised by one and by two, and with each
// single bit of each count flipped in turn: the counts of records (of
// instances, attributes, content files and objects, 64 bits each), of a
// picture's bytes (32) and of a list's or a string array's elements (16).
std::vector<DamagedFile> CountsStepped(const std::string& file);
// The same for the byte count of every type, name and text of a record.
std::vector<DamagedFile> TextLengthsStepped(const std::string& file);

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
