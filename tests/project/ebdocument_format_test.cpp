// The project file held against the format's own description (written out in
// projectformat.h, apart from the program's grammar): the order of every
// list as written, a file an earlier build wrote, each element's record and
// member, and numbers and flags of every record at every place in every form
// a record may hold them, with what the Log says of them.
#include "documenttestutil.h"

#include "cover/cdcoverdesign.h"
#include "covertestutil.h"
#include "projectfilebytes.h"
#include "projectformat.h"
#include "recordingprojecthost.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <iterator>
#include <map>
#include <vector>

using namespace doctest;

namespace {

using projectbytes::Place;
using projectformat::Value;
using testutil::Utf8;

std::string FileWithBody(const std::string& body)
{
    return Header() + body + EndRecord() + EndRecord();
}

// A "double" record, as no writer of the program gives one of these.
std::string DoubleRecord(const std::string& name, double value)
{
    return recordbytes::Counted("double") + recordbytes::Counted(name) + Extended(value);
}

// The file's lines for the Log, one per line, as the project's window gets them.
std::vector<std::string> Lines(const wxString& log)
{
    std::vector<std::string> lines;
    const std::string text = Utf8(log);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Opens the bytes as the project file at the path, as File > Open does.
bool Open(ebDocument& doc, const wxString& path, const std::string& bytes)
{
    if (!testutil::WriteBytes(path, bytes))
        return false;
    doc.SetFilename(path, false);
    return doc.OnOpenDocument(path);
}

const std::string kTemplateHeader = std::string("\x18\x00\x00\x00", 4) + "quenlarkcoverdesign-utf8"
                                    + std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);

} // namespace

// Every list of a written file holds its records in the order the format
// gives them: the body, an element's and an instance's head, a content file,
// the design's head (without a thumbnail, which the project file never
// holds), an object, its style (with a picture) and its borders.
TEST(ProjectFormat, EveryListIsWrittenInTheFormatsOrder)
{
    ebDocument doc;
    doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("a.html")));
    cdGraphicObject object = covertest::MakeObject(wxT("Box"), 1, 2, 3, 4);
    object.m_style.m_image = covertest::MakePictureBlock(4, 3, *wxRED);
    doc.m_coverDesign.m_objects.Add(object);
    doc.m_coverDesign.m_thumbnailImage = covertest::MakePictureBlock(2, 2, *wxBLUE);
    const projectbytes::FileWalk walk = projectbytes::Walk(WriteBytes(doc));
    ASSERT_FALSE(walk.lists.empty());

    std::map<Place, std::vector<std::string>> described;
    for (const projectformat::Record& record : projectformat::Records()) {
        if (!projectformat::IsFlatElement(record) && std::string(record.name) != "design-thumbnail-image")
            described[record.place].push_back(record.name);
    }
    std::map<Place, size_t> seen;
    for (size_t list = 0; list < walk.lists.size(); ++list) {
        const projectbytes::RecordList& run = walk.lists[list];
        if (run.place == Place::Attributes)
            continue;
        SCOPED_TRACE(std::string(projectbytes::PlaceName(run.place)) + " at record " + std::to_string(run.first));
        std::vector<std::string> written;
        for (size_t record = run.first; record < run.end; ++record) {
            if (walk.listOf[record] == list)
                written.push_back(walk.records[record].name);
        }
        EXPECT_EQ(described[run.place], written);
        ++seen[run.place];
    }
    // The sixteen elements, each with one instance, one content file, one
    // object with its two borders.
    EXPECT_EQ(1u, seen[Place::Body]);
    EXPECT_EQ(16u, seen[Place::ElementHead]);
    EXPECT_EQ(16u, seen[Place::InstanceHead]);
    EXPECT_EQ(1u, seen[Place::ContentFile]);
    EXPECT_EQ(1u, seen[Place::DesignHead]);
    EXPECT_EQ(1u, seen[Place::DesignObject]);
    EXPECT_EQ(1u, seen[Place::DesignStyle]);
    EXPECT_EQ(2u, seen[Place::DesignBorder]);
}

// A project file as the first build wrote it (the sample book's, kept
// here as it was) opens whole and without a word: its metadata, content
// files and each object of its cover design with the object it is placed
// against.
TEST(ProjectFormat, AFileTheFirstBuildWroteOpensWhole)
{
    testutil::TempDir dir;
    RecordingProjectHost host;
    ebDocument doc(host.Host());
    ASSERT_TRUE(Open(doc, dir.File(wxT("sample.ebkproj")),
                     testutil::ReadBytes(wxT(PIMBREL_TEST_DATA_DIR "/first-build.ebkproj"))));
    EXPECT_EQ("", Utf8(host.m_log));

    const ebBasicInfo& info = doc.m_basicInfo;
    EXPECT_EQ("The Lamp on Carrick Head", Utf8(info.GetTitle()));
    EXPECT_EQ("urn:uuid:6f1d2c3a-9b4e-4c1f-8a7d-2e5b9c0f4a11", Utf8(info.GetId()));
    EXPECT_EQ("BookId", Utf8(info.m_identifier.GetAttributeValue(wxT("id"))));
    EXPECT_EQ("Ada Penhallow", Utf8(info.GetAuthor()));
    EXPECT_EQ("Penhallow, Ada", Utf8(info.m_author.GetAttributeValue(wxT("opf:file-as"))));
    EXPECT_EQ("Pimbrel Sample Books", Utf8(info.GetPublisher()));
    EXPECT_EQ("2026-12-14", Utf8(info.GetDate()));
    EXPECT_TRUE(doc.m_epubOptions.m_generateTitlePage);
    EXPECT_EQ("images/cover.jpg", Utf8(doc.m_fileLocations.m_coverImageFile));
    EXPECT_TRUE(doc.m_autoGenerateCover);
    ASSERT_EQ(4u, doc.m_fileLocations.m_htmlFiles.GetCount());
    EXPECT_EQ("text/chapter3.txt", Utf8(doc.m_fileLocations.m_htmlFiles[2].m_location));
    EXPECT_EQ("The Harbour Master", Utf8(doc.m_fileLocations.m_htmlFiles[2].m_tocTitle));

    const cdCoverDesign& design = doc.m_coverDesign;
    ASSERT_EQ(4u, design.m_objects.GetCount());
    const struct {
        const char* name;
        const char* relativeTo;
        int horizPosition, y, width, height;
        const char* text;
        const char* colour;   // the fill, or the text's for a text object
    } objects[] = {
        {"Background", "<none>", 0, 0, 600, 800, "", "F7F3EA"},
        {"Title", "Background", 2, 16, 84, 32, "%TITLE%", "1E2A3A"},
        {"Rule", "Background", 2, 52, 40, 3, "", "8A6D3B"},
        {"Author", "Background", 2, 58, 84, 14, "%AUTHOR%", "3A3A3A"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(objects[i].name);
        const cdGraphicObject& object = design.m_objects[i];
        EXPECT_EQ(objects[i].name, Utf8(object.m_name));
        EXPECT_EQ(objects[i].relativeTo, Utf8(object.m_relativeTo));
        EXPECT_EQ(objects[i].horizPosition, object.m_horizPositionMode);
        EXPECT_EQ(objects[i].y, object.m_y);
        EXPECT_EQ(objects[i].width, object.m_width);
        EXPECT_EQ(objects[i].height, object.m_height);
        EXPECT_EQ(objects[i].text, Utf8(object.m_text));
        const wxColour& colour =
            object.m_text.empty() ? object.m_style.m_backgroundColour : object.m_style.m_foregroundColour;
        EXPECT_EQ(objects[i].colour, Utf8(colour.GetAsString(wxC2S_HTML_SYNTAX).Mid(1)));
    }
    EXPECT_TRUE(design.m_objects[0].m_locked);
    EXPECT_EQ(cdBACKGROUND_TRANSPARENT, design.m_objects[1].m_style.m_backgroundStyle);
}

// Each of the sixteen elements reads from its own record into its own member
// of the book's metadata, and is written back under the same name.
TEST(ProjectFormat, EachElementReadsIntoItsMemberAndWritesBackUnderItsName)
{
    const struct {
        const char* marker;
        ebElement ebBasicInfo::*member;
        const char* text;
    } rows[] = {
        {"book-title-element", &ebBasicInfo::m_title, "a title"},
        {"book-id-element", &ebBasicInfo::m_identifier, "an identifier"},
        {"book-language-element", &ebBasicInfo::m_language, "a language"},
        {"book-author-element", &ebBasicInfo::m_author, "an author"},
        {"book-contributors-element", &ebBasicInfo::m_contributors, "a contributor"},
        {"book-publisher-element", &ebBasicInfo::m_publisher, "a publisher"},
        {"book-subject-element", &ebBasicInfo::m_subject, "a subject"},
        {"book-description-element", &ebBasicInfo::m_description, "a description"},
        {"book-date-element", &ebBasicInfo::m_date, "a date"},
        {"book-rights-element", &ebBasicInfo::m_rights, "a rights statement"},
        {"book-coverage-element", &ebBasicInfo::m_coverage, "a coverage"},
        {"book-type-element", &ebBasicInfo::m_type, "a type"},
        {"book-format-element", &ebBasicInfo::m_format, "a format"},
        {"book-source-element", &ebBasicInfo::m_source, "a source"},
        {"book-relation-element", &ebBasicInfo::m_relation, "a relation"},
        {"book-url-element", &ebBasicInfo::m_url, "a web site"},
    };
    std::string body;
    for (const auto& row : rows) {
        body += StringRecord(row.marker, "") + LongRecord("element-instance-count", 1) + EndRecord()
                + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", row.text);
    }
    ebDocument doc;
    ReadBytes(doc, FileWithBody(body));
    for (const auto& row : rows)
        EXPECT_EQ(row.text, Utf8((doc.m_basicInfo.*row.member).GetDefaultValue())) << row.marker;

    // Written back: each marker is followed by its own element's text.
    const projectbytes::FileWalk walk = projectbytes::Walk(WriteBytes(doc));
    ASSERT_FALSE(walk.records.empty());
    std::map<std::string, std::string> written;
    std::string marker;
    const std::string file = WriteBytes(doc);
    for (const projectbytes::RecordSpan& record : walk.records) {
        if (record.name.size() > 8 && record.name.compare(record.name.size() - 8, 8, "-element") == 0)
            marker = record.name;
        else if (record.name == "Value" && !marker.empty())
            written[marker] = file.substr(record.begin, record.end - record.begin);
    }
    for (const auto& row : rows)
        EXPECT_EQ(StringRecord("Value", row.text), written[row.marker]) << row.marker;
}

namespace {

// A form a number, flag or count may be written in, and what it reads as.
struct Shape {
    const char* what;
    std::string (*record)(const std::string& name);
    long taken;    // the number, the flag (0 or 1) or the count taken
    bool cut;      // taken without a fraction, and named in the Log
};

// Whole numbers: 12 differs from every record's default.
const Shape kNumberShapes[] = {
    {"a long", [](const std::string& n) { return LongRecord(n, 12); }, 12, false},
    {"a whole double", [](const std::string& n) { return DoubleRecord(n, 12.0); }, 12, false},
    {"a double with a fraction", [](const std::string& n) { return DoubleRecord(n, 12.7); }, 12, true},
    {"a number as a text", [](const std::string& n) { return StringRecord(n, "12"); }, 12, false},
    {"a bool", [](const std::string& n) { return BoolRecord(n, true); }, 1, false},
};
// Flags, each way: one of the two differs from the record's default.
const Shape kFlagShapes[] = {
    {"a long 0", [](const std::string& n) { return LongRecord(n, 0); }, 0, false},
    {"a long 1", [](const std::string& n) { return LongRecord(n, 1); }, 1, false},
    {"a whole double 0", [](const std::string& n) { return DoubleRecord(n, 0.0); }, 0, false},
    {"a whole double 1", [](const std::string& n) { return DoubleRecord(n, 1.0); }, 1, false},
    {"a double 0.5", [](const std::string& n) { return DoubleRecord(n, 0.5); }, 0, true},
    {"a double 1.5", [](const std::string& n) { return DoubleRecord(n, 1.5); }, 1, true},
    {"a text 0", [](const std::string& n) { return StringRecord(n, "0"); }, 0, false},
    {"a text 1", [](const std::string& n) { return StringRecord(n, "1"); }, 1, false},
    {"a bool false", [](const std::string& n) { return BoolRecord(n, false); }, 0, false},
    {"a bool true", [](const std::string& n) { return BoolRecord(n, true); }, 1, false},
};
// Counts of one item.
const Shape kCountShapes[] = {
    {"a long", [](const std::string& n) { return LongRecord(n, 1); }, 1, false},
    {"a whole double", [](const std::string& n) { return DoubleRecord(n, 1.0); }, 1, false},
    {"a double with a fraction", [](const std::string& n) { return DoubleRecord(n, 1.5); }, 1, true},
    {"a number as a text", [](const std::string& n) { return StringRecord(n, "1"); }, 1, false},
    {"a bool", [](const std::string& n) { return BoolRecord(n, true); }, 1, false},
};

// The records whose text form is not a number: the style's number written
// as a colour's digits, so that "12" is none and leaves the style as it was
// (1, a colour fill).
struct TextException {
    const char* name;
    long kept;
};
const TextException kTextExceptions[] = {{"background-style", 1}};

// The records of a design after its head: one object, its style, two
// borders, with the record in the first list of its place.
std::string DesignWith(Place place, const std::string& record)
{
    const std::string end = EndRecord();
    return LongRecord("design-count", 1) + end + StringRecord("object-name", "Box")
           + (place == Place::DesignObject ? record : "") + end + (place == Place::DesignStyle ? record : "") + end
           + (place == Place::DesignBorder ? record : "") + end + end;
}

// A file holding the record at its place.
std::string FileWith(Place place, const std::string& record)
{
    switch (place) {
    case Place::Body:
        return FileWithBody(record);
    case Place::ContentFile:
        return FileWithBody(LongRecord("html-content-file-count", 1)
                            + StringRecord("html-content-file-location", "a.html") + record + EndRecord());
    case Place::DesignObject:
    case Place::DesignStyle:
    case Place::DesignBorder:
        return Header() + EndRecord() + DesignWith(place, record);
    default:
        return std::string();
    }
}

// A file whose count record is the record: it counts one item, which the
// file then holds.  The item's text, found in the file written back.
std::string FileCounting(const std::string& name, const std::string& count, std::string& item)
{
    const std::string end = EndRecord();
    if (name == "element-instance-count") {
        item = StringRecord("Value", "counted subject");
        return FileWithBody(StringRecord("book-subject-element", "") + count + end
                            + LongRecord("instance-attribute-count", 1) + end + item);
    }
    if (name == "instance-attribute-count") {
        item = StringRecord("Value", "counted subject");
        return FileWithBody(StringRecord("book-subject-element", "") + LongRecord("element-instance-count", 1) + end
                            + count + end + item);
    }
    if (name == "html-content-file-count") {
        item = StringRecord("html-content-file-location", "counted.html");
        return FileWithBody(count + item + end);
    }
    if (name == "design-count") {
        item = StringRecord("object-name", "Counted");
        return Header() + end + count + end + item + end + end + end + end;
    }
    return std::string();
}

std::string CutLine(const char* value, const std::string& name, const std::string& path, long taken)
{
    return std::string("Took the value ") + value + " of the record \"" + name + "\" in the project file " + path
           + " as " + std::to_string(taken)
           + ", which saving the project will keep: that record holds no fractions.";
}

std::string TemplateCutLine(const char* value, const std::string& name, const std::string& path, long taken)
{
    return std::string("Took the value ") + value + " of the record \"" + name + "\" in the cover design template "
           + path + " as " + std::to_string(taken)
           + ", which the design made from the template will keep: that record holds no fractions.";
}

// The value a cut shape held, as the Log gives it.
const char* CutValue(const Shape& shape)
{
    const std::string what = shape.what;
    if (what == "a double with a fraction")
        return shape.taken == 12 ? "12.7" : "1.5";
    return what == "a double 0.5" ? "0.5" : "1.5";
}

} // namespace

// Every number and flag of the format, at its place (the body, a content
// file, an object, a style, a border), written as a long, a whole double, a
// double with a fraction, a text and a bool: each is taken by one rule,
// written back as the record the writer gives, and a fraction dropped is
// named in the Log with the value read and the value kept.  The design's
// records read the same in a template.
TEST(ProjectFormat, NumbersAndFlagsOfEveryRecordAreTakenByOneRule)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    const wxString templatePath = dir.File(wxT("design.dtempl"));
    for (const projectformat::Record& record : projectformat::Records()) {
        if (record.value != Value::Number && record.value != Value::Flag)
            continue;
        const bool flag = record.value == Value::Flag;
        const std::string name = record.name;
        const Shape* shapes = flag ? kFlagShapes : kNumberShapes;
        const size_t shapeCount = flag ? std::size(kFlagShapes) : std::size(kNumberShapes);
        for (size_t s = 0; s < shapeCount; ++s) {
            const Shape& shape = shapes[s];
            SCOPED_TRACE(name + " as " + shape.what + " in " + projectbytes::PlaceName(record.place));
            bool taken = true;
            long expected = shape.taken;
            for (const TextException& exception : kTextExceptions) {
                if (name == exception.name && std::string(shape.what) == "a number as a text") {
                    taken = false;
                    expected = exception.kept;
                }
            }
            const std::string written =
                flag ? BoolRecord(name, expected != 0) : LongRecord(name, expected);
            const std::string file = FileWith(record.place, shape.record(name));
            ASSERT_FALSE(file.empty());

            RecordingProjectHost host;
            ebDocument doc(host.Host());
            ASSERT_TRUE(Open(doc, path, file));
            EXPECT_NE(std::string::npos, WriteBytes(doc).find(written)) << "not written back as taken";
            std::vector<std::string> lines;
            if (!taken)
                lines.push_back("Passed over the value of the record \"" + name + "\" in the project file "
                                + Utf8(path)
                                + ": it is not a value that record can hold, and saving the project will not "
                                  "keep it.");
            else if (shape.cut)
                lines.push_back(CutLine(CutValue(shape), name, Utf8(path), shape.taken));
            EXPECT_EQ(lines, Lines(host.m_log));

            if (record.place == Place::Body || record.place == Place::ContentFile)
                continue;
            // The same design in a template.
            const std::string design = DesignWith(record.place, shape.record(name));
            ASSERT_TRUE(testutil::WriteBytes(templatePath, kTemplateHeader + design));
            cdCoverDesign read;
            ebRecordTally tally;
            ASSERT_TRUE(read.Read(templatePath, &tally));
            EXPECT_NE(std::string::npos, covertest::RecordBytes(read, false).find(written)) << "in a template";
            std::vector<std::string> templateLines;
            if (!taken)
                templateLines.push_back("Passed over the value of the record \"" + name
                                        + "\" in the cover design template " + Utf8(templatePath)
                                        + ": it is not a value that record can hold, and the design made from the "
                                          "template will not keep it.");
            else if (shape.cut)
                templateLines.push_back(TemplateCutLine(CutValue(shape), name, Utf8(templatePath), shape.taken));
            std::vector<std::string> described;
            for (const wxString& line :
                 ebDescribeRecordTally(tally, ebRecordSource::DesignTemplate, templatePath))
                described.push_back(Utf8(line));
            EXPECT_EQ(templateLines, described) << "in a template";
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// Every count of the format (an element's instances, an instance's
// attributes, the content files, the design's objects) in each form: one
// item counted is read, and a fraction dropped is named.  The design's
// count reads the same in a template.
TEST(ProjectFormat, CountsOfEveryFormAreTakenByOneRule)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    const wxString templatePath = dir.File(wxT("design.dtempl"));
    for (const projectformat::Record& record : projectformat::Records()) {
        if (record.value != Value::Count)
            continue;
        const std::string name = record.name;
        for (const Shape& shape : kCountShapes) {
            SCOPED_TRACE(name + " as " + shape.what);
            std::string item;
            const std::string file = FileCounting(name, shape.record(name), item);
            ASSERT_FALSE(file.empty());
            RecordingProjectHost host;
            ebDocument doc(host.Host());
            ASSERT_TRUE(Open(doc, path, file));
            EXPECT_NE(std::string::npos, WriteBytes(doc).find(item)) << "the item counted is lost";
            std::vector<std::string> lines;
            if (shape.cut)
                lines.push_back(CutLine("1.5", name, Utf8(path), 1));
            EXPECT_EQ(lines, Lines(host.m_log));

            if (name != "design-count")
                continue;
            ASSERT_TRUE(testutil::WriteBytes(templatePath, kTemplateHeader + file.substr(Header().size()
                                                                                           + EndRecord().size())));
            cdCoverDesign read;
            ebRecordTally tally;
            ASSERT_TRUE(read.Read(templatePath, &tally));
            ASSERT_EQ(1u, read.m_objects.GetCount()) << "in a template";
            EXPECT_EQ("Counted", Utf8(read.m_objects[0].m_name));
            EXPECT_EQ(shape.cut ? 1u : 0u, tally.ValuesCut().size());
        }
    }
}

// A file of many records of another version gives a line for each of the
// first hundred and one line that counts the others, with its digits
// grouped: a hundred thousand lines would keep the window from painting.
TEST(ProjectFormat, TheLogNamesAHundredRecordsPassedOverAndCountsTheRest)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    const struct {
        size_t records;
        const char* rest;
    } rows[] = {
        {100, nullptr},
        {150, "50"},
        {100000, "99,900"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.records);
        std::string body;
        for (size_t i = 0; i < row.records; ++i)
            body += StringRecord("x-future-" + std::to_string(i), "passed over");
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        ASSERT_TRUE(Open(doc, path, FileWithBody(body)));
        const std::vector<std::string> lines = Lines(host.m_log);
        ASSERT_EQ(row.rest ? 101u : 100u, lines.size());
        EXPECT_EQ("Passed over the record \"x-future-99\" in the project file " + Utf8(path)
                      + ": this version of the program does not know it, and saving the project will not keep it.",
                  lines[99]);
        if (row.rest) {
            EXPECT_EQ(std::string("Passed over ") + row.rest + " more records in the project file " + Utf8(path)
                          + " that this version of the program does not know; saving the project will not keep "
                            "them.",
                      lines[100]);
        }
    }
}
