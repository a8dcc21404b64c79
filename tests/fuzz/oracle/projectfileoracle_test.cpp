// The project file driver's oracle: a value lost or changed in what the
// project writes back is reported, naming the record and where it stood;
// each form in which a file may legally hold a value is not.
#include "projectfileoracle.h"

#include "projectfilebytes.h"
#include "recordbytes.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using recordbytes::BoolRecord;
using recordbytes::Counted;
using recordbytes::LongRecord;
using recordbytes::StringRecord;

namespace {

// A file that holds every record of the format with a value, several of them
// in the other forms a file may hold (flag words, numbers as texts or
// doubles, colours in either case).
std::string EveryValue()
{
    const std::string bytes =
        testutil::ReadBytes(wxT(PIMBREL_SOURCE_DIR "/tests/fuzz/corpus/projectfile/every-value.ebkproj"));
    EXPECT_FALSE(bytes.empty()) << "the corpus file every-value.ebkproj is missing";
    return bytes;
}

std::string DoubleRecord(const std::string& name, double value)
{
    return Counted("double") + Counted(name) + recordbytes::Extended(value);
}

// The folder the paths of the files compared are relative to.
const wxString kFolder = wxT("/base/folder");

// The file with the record (its picture too) at that index replaced by the
// bytes given (none: removed).
std::string Replaced(const std::string& file, size_t record, const std::string& bytes)
{
    const std::vector<projectbytes::RecordSpan> spans = projectbytes::Records(file);
    std::string changed = file;
    changed.replace(spans[record].begin, spans[record].end - spans[record].begin, bytes);
    return changed;
}

// The index of the record of that name, the nth (from 0) of that name in the
// file; npos when there is none.
size_t IndexOf(const std::string& file, const std::string& name, size_t nth = 0)
{
    const std::vector<projectbytes::RecordSpan> spans = projectbytes::Records(file);
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].name == name && nth-- == 0)
            return i;
    }
    return std::string::npos;
}

// The file as the program writes it back: a path with its separators made
// "/".
std::string EveryValueWritten()
{
    const std::string file = EveryValue();
    const size_t at = IndexOf(file, "working-folder");
    if (at == std::string::npos) {
        ADD_FAILURE() << "every-value.ebkproj holds no working folder";
        return file;
    }
    return Replaced(file, at, StringRecord("working-folder", "build/work"));
}

std::string Lost(const std::string& input, const std::string& written, const wxArrayString& excused = {})
{
    return fuzz::LostValue(input, written, excused, kFolder);
}

} // namespace

// Each record that carries a value, removed from what is written back or
// written back with another value, is reported by its name and, in a list
// the file holds several of, by the list's number.
TEST(ProjectFileOracle, AValueLostOrChangedInWhatIsWrittenBackIsNamedWhereItStood)
{
    const std::string file = EveryValue();
    const std::string back = EveryValueWritten();
    ASSERT_EQ("", Lost(file, back)) << "the file against itself written back";
    const std::vector<projectbytes::RecordSpan> records = projectbytes::Records(file);
    ASSERT_FALSE(records.empty()) << "every-value.ebkproj is no project file";

    // Records with no value of their own to compare: the end records, the
    // counts, the elements' group markers, the writing program's version,
    // the project folder (the file's own folder replaces it) and the
    // pictures.
    const std::set<std::string> noValue = {
        "*END*",         "element-instance-count",  "instance-attribute-count", "html-content-file-count",
        "design-count",  "application-version",     "project-folder",           "background-image",
        "design-thumbnail-image",
    };
    // Those read as flags: any number other than 0 is the same flag.
    const std::set<std::string> flags = {
        "epub-option-generate-title-page", "epub-option-generate-guide",      "epub-option-generate-toc",
        "epub-option-generate-cover-page", "epub-option-generate-css",        "epub-option-expand-cover-image",
        "epub-option-allow-html-in-text",  "epub-option-take-title-from-first-line",
        "epub-option-generate-epub",       "epub-option-generate-mobipocket", "doc-autogenerate-cover",
        "html-content-file-show-in-toc",   "object-locked",                   "object-enabled",
    };
    const struct {
        const char* what;
        std::string (*bytes)(const std::string& name);   // null: removed
        bool forFlags;
    } changes[] = {
        {"removed", nullptr, true},
        {"a text no record holds", [](const std::string& n) { return StringRecord(n, "altered value"); }, true},
        {"a number no record holds", [](const std::string& n) { return LongRecord(n, 987654); }, false},
    };

    // The list each record stands in: every list but an instance's
    // attributes ends with an end record.
    std::vector<size_t> listOf;
    for (size_t r = 0, list = 0; r < records.size(); ++r) {
        listOf.push_back(list);
        list += records[r].name == "*END*" ? 1 : 0;
    }
    const auto startsWith = [](const std::string& name, const char* start) { return name.rfind(start, 0) == 0; };
    for (size_t r = 0; r < records.size(); ++r) {
        const std::string& name = records[r].name;
        if (noValue.count(name) || (name.size() > 8 && name.compare(name.size() - 8, 8, "-element") == 0))
            continue;
        // Where a list holds a name again, the last counts.
        bool again = false;
        for (size_t later = r + 1; later < records.size() && listOf[later] == listOf[r]; ++later)
            again = again || records[later].name == name;
        if (again)
            continue;
        // The lists before this one that hold the name: an object's style
        // holds its names once, its two borders theirs once each.
        size_t ordinal = 0;
        for (size_t before = 0, lastList = size_t(-1); before < r; ++before) {
            if (records[before].name == name && listOf[before] != lastList && listOf[before] != listOf[r]) {
                ++ordinal;
                lastList = listOf[before];
            }
        }
        std::string where;
        if (startsWith(name, "html-content-file-"))
            where = "content file " + std::to_string(ordinal + 1);
        else if (startsWith(name, "border-colour") || startsWith(name, "border-size"))
            where = "object " + std::to_string(ordinal / 2 + 1)
                    + (ordinal % 2 ? "'s second border" : "'s first border");
        else if (startsWith(name, "object-") || startsWith(name, "background-") || name == "foreground-colour"
                 || name == "border-mode")
            where = "object " + std::to_string(ordinal + 1);
        // The attributes of an element's instance (counted, not ended):
        // the file's own names are of lower-case words and dashes alone.
        const bool attribute = name.find(':') != std::string::npos || name == "Value" || name == "id";
        for (const auto& change : changes) {
            if (!change.forFlags && flags.count(name))
                continue;
            // An instance's attributes are counted: one fewer puts the
            // file out of step.
            if (!change.bytes && attribute)
                continue;
            SCOPED_TRACE(name + " (record " + std::to_string(r) + "): " + change.what);
            const std::string written = Replaced(back, r, change.bytes ? change.bytes(name) : std::string());
            const std::string lost = Lost(file, written);
            EXPECT_NE(std::string::npos, lost.find("\"" + name + "\"")) << lost;
            EXPECT_NE(std::string::npos, lost.find(where)) << lost;
            EXPECT_EQ(std::string::npos, lost.find("cannot be followed")) << lost;
        }
    }
}

// Each form in which a file may hold a value, in the file read, against the
// value as the program writes it back: nothing is reported.
TEST(ProjectFileOracle, EveryLegalFormOfAValueReadComesBackAsTheValueWritten)
{
    const std::string file = EveryValue();
    const std::string back = EveryValueWritten();
    const struct {
        const char* name;
        size_t nth;            // which record of the name (from 0)
        std::string written;   // the value as written back
        std::vector<std::string> read;
    } rows[] = {
        {"epub-option-generate-toc", 0, BoolRecord("epub-option-generate-toc", true),
         {StringRecord("epub-option-generate-toc", "true"), StringRecord("epub-option-generate-toc", "TRUE"),
          StringRecord("epub-option-generate-toc", "Yes"), StringRecord("epub-option-generate-toc", "1"),
          LongRecord("epub-option-generate-toc", 7), LongRecord("epub-option-generate-toc", -1),
          DoubleRecord("epub-option-generate-toc", 1.0)}},
        {"html-content-file-show-in-toc", 1, BoolRecord("html-content-file-show-in-toc", false),
         {StringRecord("html-content-file-show-in-toc", "false"), StringRecord("html-content-file-show-in-toc", "No"),
          StringRecord("html-content-file-show-in-toc", "0"), LongRecord("html-content-file-show-in-toc", 0),
          DoubleRecord("html-content-file-show-in-toc", 0.0)}},
        {"object-x", 1, LongRecord("object-x", 12),
         {StringRecord("object-x", "12"), DoubleRecord("object-x", 12.0), DoubleRecord("object-x", 12.7),
          StringRecord("object-x", "+12")}},
        {"html-content-file-level", 0, LongRecord("html-content-file-level", -3),
         {StringRecord("html-content-file-level", "-3"), DoubleRecord("html-content-file-level", -3.0)}},
        {"background-colour", 0, StringRecord("background-colour", "A1B2C3"),
         {StringRecord("background-colour", "a1b2c3"), StringRecord("background-colour", "a1B2c3")}},
        {"design-default-text-colour", 0, StringRecord("design-default-text-colour", "ff00ee"),
         {StringRecord("design-default-text-colour", "FF00EE")}},
        // The style's colour form: red digits the low byte, then green, then blue.
        // The first style holds it twice: the last counts.
        {"background-style", 1, LongRecord("background-style", 0x0C0B0A),
         {StringRecord("background-style", "0A0B0C"), StringRecord("background-style", "0a0b0c")}},
        {"css-file", 0, StringRecord("css-file", "style/book.css"),
         {StringRecord("css-file", "/base/folder/style/book.css"), StringRecord("css-file", "style\\book.css")}},
        {"html-content-file-location", 1, StringRecord("html-content-file-location", "/elsewhere/two.txt"),
         {StringRecord("html-content-file-location", "\\elsewhere\\two.txt")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t at = IndexOf(file, row.name, row.nth);
        ASSERT_NE(std::string::npos, at) << row.name << " #" << row.nth << " is not in every-value.ebkproj";
        const std::string written = Replaced(back, at, row.written);
        for (const std::string& read : row.read) {
            SCOPED_TRACE(std::string(row.name) + " read as " + recordbytes::Hex(read));
            EXPECT_EQ("", Lost(Replaced(file, at, read), written));
        }
        // The rows can fail: another value written back is reported.
        EXPECT_NE("", Lost(Replaced(file, at, row.read.front()), Replaced(back, at, StringRecord(row.name, "x"))));
    }
}

// The reader names the records whose value it could not take by name alone.
// Such a name excuses the record that holds a value of the wrong kind, not
// one of the same name in another object or content file whose good value
// is lost.
TEST(ProjectFileOracle, ANameNotTakenExcusesOnlyTheRecordThatHeldNoValue)
{
    const std::string file = EveryValue();
    const std::string back = EveryValueWritten();
    const struct {
        const char* what;
        const char* name;
        std::string bad;        // the value read in the first list, one the record cannot hold
        std::string kept;       // the value written back there
        std::string otherLost;  // the second list's value written back; empty: as read
        bool excused;
        const char* reported;   // where the report says; empty: none
    } rows[] = {
        {"a number that is none, named", "object-x", StringRecord("object-x", "left"), LongRecord("object-x", 0), "",
         true, ""},
        {"and the next object's lost", "object-x", StringRecord("object-x", "left"), LongRecord("object-x", 0),
         LongRecord("object-x", 987654), true, "object 2"},
        {"a number that is none, not named", "object-x", StringRecord("object-x", "left"), LongRecord("object-x", 0),
         "", false, "object 1"},
        {"a flag that is none, named", "html-content-file-show-in-toc",
         StringRecord("html-content-file-show-in-toc", "maybe"), BoolRecord("html-content-file-show-in-toc", false),
         "", true, ""},
        {"and the next file's lost", "html-content-file-show-in-toc",
         StringRecord("html-content-file-show-in-toc", "maybe"), BoolRecord("html-content-file-show-in-toc", false),
         StringRecord("html-content-file-show-in-toc", "true"), true, "content file 2"},
        {"a colour of another type, named", "foreground-colour", LongRecord("foreground-colour", 7),
         StringRecord("foreground-colour", "000000"), StringRecord("foreground-colour", "123456"), true, "object 2"},
        {"a font of a size no cover shows, named", "object-font",
         StringRecord("object-font", "4007,74,90,90,0,DejaVu Serif"), StringRecord("object-font", "10,74,90,90,0,"),
         "", true, ""},
        {"a font of a size no cover shows, not named", "object-font",
         StringRecord("object-font", "4007,74,90,90,0,DejaVu Serif"), StringRecord("object-font", "10,74,90,90,0,"),
         "", false, "object 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.what);
        const size_t first = IndexOf(file, row.name, 0);
        const size_t second = IndexOf(file, row.name, 1);
        ASSERT_NE(std::string::npos, second) << row.name << " is not held twice in every-value.ebkproj";
        const std::string input = Replaced(file, first, row.bad);
        std::string written = Replaced(back, first, row.kept);
        if (!row.otherLost.empty())
            written = Replaced(written, second, row.otherLost);
        wxArrayString excused;
        if (row.excused)
            excused.Add(wxString::FromUTF8(row.name));
        const std::string lost = Lost(input, written, excused);
        if (!*row.reported) {
            EXPECT_EQ("", lost);
            continue;
        }
        EXPECT_NE(std::string::npos, lost.find(std::string("\"") + row.name + "\"")) << lost;
        EXPECT_NE(std::string::npos, lost.find(row.reported)) << lost;
    }
}
