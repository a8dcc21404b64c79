// The project file held against the format's own description (written out in
// projectformat.h, apart from the program's grammar): the order of every
// list as written, a file an earlier build wrote, and each element's record
// and member.
#include "documenttestutil.h"

#include "cover/cdcoverdesign.h"
#include "covertestutil.h"
#include "projectfilebytes.h"
#include "projectformat.h"
#include "recordingprojecthost.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <map>
#include <vector>

using namespace doctest;

namespace {

using projectbytes::Place;
using testutil::Utf8;

std::string FileWithBody(const std::string& body)
{
    return Header() + body + EndRecord() + EndRecord();
}

// Opens the bytes as the project file at the path, as File > Open does.
bool Open(ebDocument& doc, const wxString& path, const std::string& bytes)
{
    if (!testutil::WriteBytes(path, bytes))
        return false;
    doc.SetFilename(path, false);
    return doc.OnOpenDocument(path);
}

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

