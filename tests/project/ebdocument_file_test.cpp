// The project file: exact header bytes, round trips, path rules, the flat
// element records older files hold, and damaged or hostile files.
#include "documenttestutil.h"

#include "foundation/quenlarkfileutilities.h"
#include "covertestutil.h"
#include "recordingprojecthost.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

using namespace doctest;

namespace {

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

using testutil::Utf8;

// Header, body records and the end record of a file with no design record.
std::string FileWithBody(const std::string& body)
{
    return Header() + body + EndRecord();
}

} // namespace

TEST(ProjectFile, StartsWithTheFixedHeaderAndTitleMarker)
{
    ebDocument doc;
    const std::string bytes = WriteBytes(doc);
    const std::string header =
        "11 00 00 00 65 62 6F 6F 6B 70 72 6F 6A 65 63 74 2D 75 74 66 38 3F FF 80 00 00 00 00 00 00 00 "
        "06 00 00 00 64 6F 75 62 6C 65 13 00 00 00 61 70 70 6C 69 63 61 74 69 6F 6E 2D 76 65 72 73 69 6F 6E "
        "3F FF 86 66 66 66 66 66 68 00";
    const std::string titleMarker =
        "06 00 00 00 73 74 72 69 6E 67 12 00 00 00 62 6F 6F 6B 2D 74 69 74 6C 65 2D 65 6C 65 6D 65 6E 74 "
        "00 00 00 00";
    ASSERT_GE(bytes.size(), 110u);
    EXPECT_EQ(header, Hex(bytes.substr(0, 74)));
    EXPECT_EQ(titleMarker, Hex(bytes.substr(74, 36)));
}

TEST(ProjectFile, WritesRecordsInFileOrderWithGroupsAndCounts)
{
    ebDocument doc;
    doc.m_basicInfo.m_author.AddInstance(ebElementInstance());
    doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("a.html")));
    const std::string bytes = WriteBytes(doc);

    // The title group follows its marker directly: head, count, end, then one
    // instance with its single "Value" attribute and no closing record.
    const std::string titleGroup = StringRecord("book-title-element", "") + StringRecord("element-name", "dc:title");
    EXPECT_NE(std::string::npos, bytes.find(titleGroup));
    const std::string authorInstances = LongRecord("element-instance-count", 2) + EndRecord()
        + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", "")
        + LongRecord("instance-attribute-count", 0) + EndRecord() + StringRecord("book-contributors-element", "");
    EXPECT_NE(std::string::npos, bytes.find(authorInstances));

    // Marker order in the file: the web site element comes last.
    const char* order[] = {"book-title-element", "book-id-element", "book-language-element", "book-author-element",
                           "book-contributors-element", "book-publisher-element", "book-subject-element",
                           "book-description-element", "book-date-element", "book-rights-element",
                           "book-coverage-element", "book-type-element", "book-format-element",
                           "book-source-element", "book-relation-element", "book-url-element",
                           "epub-option-generate-title-page", "epub-option-generate-guide",
                           "epub-option-generate-toc", "epub-option-generate-cover-page",
                           "epub-option-generate-css", "epub-option-expand-cover-image",
                           "epub-option-allow-html-in-text", "epub-option-take-title-from-first-line",
                           "epub-option-import-encoding", "epub-option-generate-epub",
                           "epub-option-generate-mobipocket", "epub-option-first-line-indent",
                           "epub-option-paragraph-spacing", "project-folder", "working-folder",
                           "destination-file", "css-file", "cover-image-file", "doc-autogenerate-cover",
                           "html-content-file-count"};
    size_t last = 0;
    for (const char* name : order) {
        const size_t at = bytes.find(recordbytes::Counted(name), last);
        ASSERT_NE(std::string::npos, at) << name;
        last = at;
    }
    const std::string contentGroup = LongRecord("html-content-file-count", 1)
        + StringRecord("html-content-file-location", "a.html") + StringRecord("html-content-file-guide-type", "<none>")
        + StringRecord("html-content-file-toc-title", "") + BoolRecord("html-content-file-show-in-toc", true)
        + LongRecord("html-content-file-level", 1) + EndRecord() + EndRecord();
    EXPECT_NE(std::string::npos, bytes.find(contentGroup));
}

TEST(ProjectFile, FullProjectRoundTrip)
{
    testutil::TempDir dir;
    ebDocument original;
    FillFullProject(original, dir.Path());
    const std::string bytes = WriteBytes(original);

    ebDocument copy;
    copy.SetFilename(dir.File(wxT("book.ebkproj")), false);
    ReadBytes(copy, bytes);
    ExpectSameProject(original, copy);

    // Attribute values come back as text; from then on the file is stable.
    const std::string again = WriteBytes(copy);
    ebDocument third;
    third.SetFilename(dir.File(wxT("book.ebkproj")), false);
    ReadBytes(third, again);
    EXPECT_EQ(again, WriteBytes(third));
}

TEST(ProjectFile, PathsAreStoredRelativeToTheirFolders)
{
    struct Row {
        const char* name;
        const char* folder;     // project folder ("" = the file's folder)
        const char* path;       // as held in memory
        const char* readBack;   // as held after reading
    };
    const Row rows[] = {
        {"working inside", "", "/F/work", "work"},
        {"working outside", "", "/G/work", "/G/work"},
        {"destination backslashes", "", "/F\\out\\b.epub", "out/b.epub"},
        {"cover relative", "", "img/c.jpg", "img/c.jpg"},
        {"project folder elsewhere", "/P", "/P/c.jpg", "c.jpg"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ebDocument doc;
        doc.SetFilename(wxT("/F/book.ebkproj"), false);
        doc.m_fileLocations.m_projectFolder = *r.folder ? wxString(r.folder) : wxString(wxT("/F"));
        doc.m_fileLocations.m_workingFolder = wxString::FromUTF8(r.path);
        doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxString::FromUTF8(r.path)));
        const std::string bytes = WriteBytes(doc);

        ebDocument back;
        back.SetFilename(wxT("/F/book.ebkproj"), false);
        ReadBytes(back, bytes);
        EXPECT_EQ(r.readBack, Utf8(back.m_fileLocations.m_workingFolder));
        // Content files are relative to the file's folder, not the project's.
        const wxString content = QuenlarkFileUtilities::MakeRelative(wxString::FromUTF8(r.path), wxT("/F"));
        ASSERT_EQ(1u, back.m_fileLocations.m_htmlFiles.GetCount());
        EXPECT_EQ(Utf8(content), Utf8(back.m_fileLocations.m_htmlFiles[0].m_location));
        EXPECT_EQ(Utf8(doc.m_fileLocations.m_projectFolder), Utf8(back.m_fileLocations.m_projectFolder));
    }
}

TEST(ProjectFile, ProjectFolderIsResolvedAgainstTheFilesFolder)
{
    ebDocument doc;
    doc.SetFilename(wxT("/books/novel/book.ebkproj"), false);
    ReadBytes(doc, FileWithBody(StringRecord("project-folder", "sub\\dir")));
    EXPECT_EQ("/books/novel/sub/dir", Utf8(doc.m_fileLocations.m_projectFolder));
}

TEST(ProjectFile, HeaderEndAndDesignOnlyGivesEveryDefault)
{
    ebDocument written;
    written.m_coverDesign.Copy(covertest::MakeDefaultDesign());
    const std::string design = covertest::RecordBytes(written.m_coverDesign, false);

    ebDocument doc;
    ReadBytes(doc, Header() + EndRecord() + design);
    const ebDocument fresh;
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        ASSERT_EQ(1u, doc.m_basicInfo.GetElement(i)->m_instances.GetCount()) << i;
        EXPECT_EQ("", Utf8(doc.m_basicInfo.GetElement(i)->GetDefaultValue())) << i;
    }
    EXPECT_EQ("BookId", Utf8(doc.m_basicInfo.m_identifier.GetAttributeValue(wxT("id"))));
    EXPECT_TRUE(doc.m_epubOptions.m_generateEpub);
    EXPECT_FALSE(doc.m_epubOptions.m_generateTitlePage);
    EXPECT_EQ("UTF-8", Utf8(doc.m_epubOptions.m_importEncoding));
    EXPECT_EQ(10, doc.m_epubOptions.m_firstLineIndent);
    EXPECT_EQ(0u, doc.m_fileLocations.m_htmlFiles.GetCount());
    EXPECT_FALSE(doc.m_autoGenerateCover);
    covertest::ExpectStoredFieldsEqual(written.m_coverDesign, doc.m_coverDesign);
}

// The design record follows the body's end record.  A file that ends before
// the design record is complete, or that holds none, leaves the document's
// design as it was, while a complete one replaces it.
TEST(ProjectFile, DesignCutShortKeepsTheDesignReadInto)
{
    testutil::TempDir dir;
    ebDocument written;
    FillFullProject(written, dir.Path());
    const std::string bytes = WriteBytes(written);
    // The design record's first entry: type name, then "design-name".
    const size_t nameAt = bytes.find("design-name");
    ASSERT_NE(std::string::npos, nameAt);
    const size_t designAt = nameAt - 14;
    ASSERT_EQ(EndRecord(), bytes.substr(designAt - EndRecord().size(), EndRecord().size()));

    for (size_t length = designAt; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ebDocument doc;
        doc.SetFilename(written.GetFilename(), false);
        doc.m_coverDesign.Copy(covertest::MakeDefaultDesign());
        ReadBytes(doc, bytes.substr(0, length));
        EXPECT_EQ(Utf8(written.m_basicInfo.GetTitle()), Utf8(doc.m_basicInfo.GetTitle()));
        covertest::ExpectStoredFieldsEqual(
            length == bytes.size() ? written.m_coverDesign : covertest::MakeDefaultDesign(), doc.m_coverDesign);
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(ProjectFile, FlatRecordsFillTheFirstInstanceWithSchemes)
{
    struct Row {
        const char* record;
        ebElement ebBasicInfo::*member;
        const char* schemeAttribute;   // installed before the value; null for none
    };
    const Row rows[] = {
        {"book-title", &ebBasicInfo::m_title, nullptr},
        {"book-id", &ebBasicInfo::m_identifier, "opf:scheme"},
        {"book-language", &ebBasicInfo::m_language, "xsi:type"},
        {"book-author", &ebBasicInfo::m_author, "opf:role"},
        {"book-contributors", &ebBasicInfo::m_contributors, "opf:role"},
        {"book-publisher", &ebBasicInfo::m_publisher, nullptr},
        {"book-subject", &ebBasicInfo::m_subject, nullptr},
        {"book-description", &ebBasicInfo::m_description, nullptr},
        {"book-date", &ebBasicInfo::m_date, "xsi:type"},
        {"book-rights", &ebBasicInfo::m_rights, nullptr},
        {"book-coverage", &ebBasicInfo::m_coverage, nullptr},
        {"book-type", &ebBasicInfo::m_type, nullptr},
        {"book-format", &ebBasicInfo::m_format, nullptr},
        {"book-source", &ebBasicInfo::m_source, nullptr},
        {"book-relation", &ebBasicInfo::m_relation, nullptr},
        {"book-url", &ebBasicInfo::m_url, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.record);
        ebDocument doc;
        ReadBytes(doc, FileWithBody(StringRecord(r.record, "Flat \xC3\xA9 value")));
        const ebElement& element = doc.m_basicInfo.*r.member;
        ASSERT_GE(element.m_instances.GetCount(), 1u);
        EXPECT_EQ("Flat \xC3\xA9 value", Utf8(element.GetDefaultValue()));
        if (r.schemeAttribute) {
            const wxVariant* attribute = element.m_instances[0].FindAttribute(r.schemeAttribute);
            ASSERT_TRUE(attribute);
            const rkProperty* property = element.m_instances[0].m_attributes.FindProperty(r.schemeAttribute);
            EXPECT_FALSE(property->m_choices.IsEmpty());
        } else {
            EXPECT_EQ(1u, element.m_instances[0].m_attributes.GetCount());
        }
    }
}

TEST(ProjectFile, LaterRecordsOfTheSameElementReplaceEarlierOnes)
{
    const std::string group = StringRecord("book-subject-element", "") + StringRecord("element-name", "dc:subject")
        + LongRecord("element-instance-count", 2) + EndRecord()
        + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", "G1")
        + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", "G2");
    const std::string flat = StringRecord("book-subject", "F");

    struct Row {
        const char* name;
        std::string body;
        std::vector<std::string> values;
    };
    const Row rows[] = {
        {"flat then group", flat + group, {"G1", "G2"}},
        {"group then flat", group + flat, {"F", "G2"}},
        {"group twice", group + StringRecord("book-subject-element", "") + LongRecord("element-instance-count", 1)
                            + EndRecord() + LongRecord("instance-attribute-count", 1) + EndRecord()
                            + StringRecord("Value", "H"),
         {"H"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ebDocument doc;
        ReadBytes(doc, FileWithBody(r.body));
        const ebElement& subject = doc.m_basicInfo.m_subject;
        ASSERT_EQ(r.values.size(), subject.m_instances.GetCount());
        for (size_t i = 0; i < r.values.size(); ++i)
            EXPECT_EQ(r.values[i], Utf8(subject.m_instances[i].GetAttributeValue(wxT("Value")).MakeString()));
    }
}

TEST(ProjectFile, MismatchedTypesAndUnknownRecords)
{
    const std::string body = StringRecord("application-version", "anything")
        + StringRecord("unknown-record", "skipped") + StringRecord("epub-option-generate-title-page", "true")
        + StringRecord("epub-option-first-line-indent", "25") + LongRecord("epub-option-import-encoding", 5)
        + BoolRecord("epub-option-generate-guide", false)
        + LongRecord("css-file", 12);
    ebDocument doc;
    ReadBytes(doc, FileWithBody(body));
    EXPECT_TRUE(doc.m_epubOptions.m_generateTitlePage);
    EXPECT_EQ(25, doc.m_epubOptions.m_firstLineIndent);
    EXPECT_EQ("5", Utf8(doc.m_epubOptions.m_importEncoding));
    EXPECT_FALSE(doc.m_epubOptions.m_generateGuide);
    EXPECT_EQ("12", Utf8(doc.m_fileLocations.m_styleSheetFile));
}

// Counts that promise more than the data holds, or less than nothing, must
// neither hang nor allocate for data that is not there; what came before the
// damage stays.
TEST(ProjectFile, HostileCountsStopAtTheEndOfTheData)
{
    const std::string before = StringRecord("book-title", "Kept title");
    struct Row {
        const char* name;
        std::string body;          // followed by nothing: the file ends here
        size_t subjectInstances;   // expected
        size_t contentFiles;       // expected
    };
    const std::string subjectHead = StringRecord("book-subject-element", "");
    const Row rows[] = {
        {"huge instance count", subjectHead + LongRecord("element-instance-count", 0x7FFFFFFF) + EndRecord()
                                    + LongRecord("instance-attribute-count", 1) + EndRecord()
                                    + StringRecord("Value", "only one"),
         1, 0},
        {"huge attribute count", subjectHead + LongRecord("element-instance-count", 1) + EndRecord()
                                     + LongRecord("instance-attribute-count", 0x7FFFFFFF) + EndRecord()
                                     + StringRecord("Value", "v") + StringRecord("extra", "x"),
         1, 0},
        {"negative instance count", subjectHead + LongRecord("element-instance-count", -5) + EndRecord(), 0, 0},
        {"negative attribute count", subjectHead + LongRecord("element-instance-count", 1) + EndRecord()
                                         + LongRecord("instance-attribute-count", -1) + EndRecord(),
         1, 0},
        {"huge content count", LongRecord("html-content-file-count", 0x7FFFFFFF)
                                   + StringRecord("html-content-file-location", "a.html") + EndRecord()
                                   + StringRecord("html-content-file-location", "b.html"),
         1, 2},
        {"negative content count", LongRecord("html-content-file-count", -1) + EndRecord(), 1, 0},
        {"huge string count", std::string("\x06\0\0\0string", 10) + recordbytes::Counted("book-subject") + "\xFF\xFF\xFF\x7F" + "abc",
         1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ebDocument doc;
        const double took = testutil::CpuSeconds([&] { ReadBytes(doc, Header() + before + r.body); });
        EXPECT_LT(took, 5.0 * testutil::kSanitizerSlowdown) << "seconds of processor time";
        EXPECT_EQ("Kept title", Utf8(doc.m_basicInfo.GetTitle()));
        EXPECT_EQ(r.subjectInstances, doc.m_basicInfo.m_subject.m_instances.GetCount());
        EXPECT_EQ(r.contentFiles, doc.m_fileLocations.m_htmlFiles.GetCount());
    }
}

TEST(ProjectFile, TruncatedAtEveryOffsetStillOpens)
{
    testutil::TempDir dir;
    ebDocument small;
    small.SetFilename(dir.File(wxT("small.ebkproj")), false);
    small.m_basicInfo.SetTitle(wxT("Short"));
    small.m_basicInfo.m_author.AddInstance(ebElementInstance());
    small.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("one.html")));
    small.m_coverDesign.Copy(covertest::MakeDefaultDesign());
    const std::string bytes = WriteBytes(small);
    const size_t headerSize = 31;

    const wxString path = dir.File(wxT("cut.ebkproj"));
    for (size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(testutil::WriteBytes(path, bytes.substr(0, length)));
        RecordingProjectHost answers;
        if (length < headerSize)
            answers.AnswerMessage(wxID_OK);
        ebDocument doc(answers.Host());
        doc.SetFilename(path, false);
        EXPECT_EQ(length >= headerSize, doc.OnOpenDocument(path));
        if (length < headerSize) {
            EXPECT_EQ(1u, answers.Messages().size());
        }
        if (::testing::Test::HasFailure())
            break;
    }
}
