// The project file: exact header bytes, round trips, path rules, the flat
// element records older files hold, and damaged or hostile files.
#include "documenttestutil.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "covertestutil.h"
#include "projectfilebytes.h"
#include "projectformat.h"
#include "recordingprojecthost.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <new>
#include <vector>

#include <sys/resource.h>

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

// Header, body records, the body's end record and a design record without
// entries or objects.
std::string FileWithBody(const std::string& body)
{
    return Header() + body + EndRecord() + EndRecord();
}

// The sample book's project file, as the program wrote it.
std::string SampleFile()
{
    return testutil::ReadBytes(wxT(PIMBREL_SOURCE_DIR "/examples/sample/sample.ebkproj"));
}

// The files the damage tables start from: the sample, and the byte fixture
// that holds a record of every kind with a count.
struct Original {
    const char* name;
    std::string bytes;
};
std::vector<Original> Originals()
{
    return {{"the sample", SampleFile()}, {"the byte fixture", projectbytes::IntactFile()}};
}

// Opens the bytes as a project file in the folder, expecting them refused:
// one message, the one for a project that cannot be read, naming the file and
// saying it is damaged; the file stays as it was and nothing is written
// beside it.  Gives the message.
std::string ExpectRefusedOnOpening(const testutil::TempDir& dir, const std::string& bytes)
{
    const wxString path = dir.File(wxT("book.ebkproj"));
    EXPECT_TRUE(testutil::WriteBytes(path, bytes));
    RecordingProjectHost answers;
    answers.AnswerMessage(wxID_OK);
    ebDocument doc(answers.Host());
    doc.SetFilename(path, false);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_EQ(1u, answers.Messages().size());
    const std::string message = answers.Messages().empty() ? std::string() : Utf8(answers.Messages()[0]);
    EXPECT_EQ(0u, message.rfind("Sorry, cannot open this project file.", 0)) << message;
    EXPECT_NE(std::string::npos, message.find(Utf8(path))) << message;
    EXPECT_NE(std::string::npos, message.find("The file is damaged")) << message;
    EXPECT_TRUE(testutil::ReadBytes(path) == bytes);
    EXPECT_EQ(std::vector<std::string>{"book.ebkproj"}, testutil::FolderEntries(dir.Path()));
    return message;
}

// Each file of the rows is refused by the reader and on opening, as
// ExpectRefusedOnOpening says.  False at the first row that is not: one
// fault would otherwise fail every row after it.
bool EachIsRefused(const testutil::TempDir& dir, const std::vector<projectbytes::DamagedFile>& rows)
{
    for (const projectbytes::DamagedFile& row : rows) {
        SCOPED_TRACE(row.what);
        ebDocument read;
        EXPECT_FALSE(TryReadBytes(read, row.bytes));
        ExpectRefusedOnOpening(dir, row.bytes);
        if (::testing::Test::HasFailure())
            return false;
    }
    return true;
}

// The project a document holds, as its file would hold it but with each
// instance's attributes in the order of their names: their order is no
// part of what a reader must keep.  Empties the elements' instances.
std::string ProjectWithAttributesInOrder(ebDocument& doc)
{
    std::string described;
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        ebElement& element = *doc.m_basicInfo.GetElement(i);
        described += Utf8(element.m_xmlName) + "\n";
        for (size_t n = 0; n < element.m_instances.GetCount(); ++n) {
            std::vector<std::string> attributes;
            for (const rkProperty* attribute : element.m_instances[n].m_attributes)
                attributes.push_back(Utf8(attribute->GetName()) + "=" + Utf8(attribute->m_value.MakeString()));
            std::sort(attributes.begin(), attributes.end());
            for (const std::string& attribute : attributes)
                described += " " + attribute + "\n";
            described += "\n";
        }
        element.m_instances.Clear();
    }
    return described + WriteBytes(doc);
}

// The Log lines that name the records passed over in the file, in order.
std::string PassedOverLog(std::initializer_list<const char*> names, const wxString& path)
{
    std::string log;
    for (const char* name : names)
        log += std::string("Passed over the record \"") + name + "\" in the project file " + Utf8(path)
               + ": this version of the program does not know it, and saving the project will not keep it.\n";
    return log;
}

// What reading the rows gives against the original: each is refused, or
// reads as the same project (unless only a refusal will do); with a folder
// given, each refused row is opened there too and must leave its file as it
// was (ExpectRefusedOnOpening).  False at the first row that fails: one
// fault would otherwise fail them all.
enum class Outcome { RefusedOrTheSame, Refused };
bool EachIsRefusedOrTheSame(const std::string& original, const std::vector<projectbytes::DamagedFile>& rows,
                            Outcome outcome, const testutil::TempDir* dir = nullptr)
{
    const wxString path = wxT("/books/novel/book.ebkproj");
    ebDocument intact;
    intact.SetFilename(path, false);
    EXPECT_TRUE(TryReadBytes(intact, original));
    const std::string project = ProjectWithAttributesInOrder(intact);
    for (const projectbytes::DamagedFile& row : rows) {
        SCOPED_TRACE(row.what);
        ebDocument read;
        read.SetFilename(path, false);
        if (TryReadBytes(read, row.bytes)) {
            EXPECT_EQ(Outcome::RefusedOrTheSame, outcome) << "read";
            EXPECT_TRUE(ProjectWithAttributesInOrder(read) == project) << "read as another project";
        } else if (dir) {
            ExpectRefusedOnOpening(*dir, row.bytes);
        }
        if (::testing::Test::HasFailure())
            return false;
    }
    return true;
}

// This process's data (heap and private writable mappings) in bytes, as the
// data limit counts it.
unsigned long long DataBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 7, "VmData:") == 0)
            return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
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

// An element is held once, in either form: a second one (another project's
// group pasted in, an end record lost before it) would replace the first,
// and the file is refused instead.
TEST(ProjectFile, AnElementMetTwiceIsRefused)
{
    const std::string group = StringRecord("book-subject-element", "") + StringRecord("element-name", "dc:subject")
        + LongRecord("element-instance-count", 1) + EndRecord()
        + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", "G1");
    const std::string flat = StringRecord("book-subject", "F");
    const std::string option = BoolRecord("epub-option-generate-toc", true);

    struct Row {
        const char* name;
        std::string body;
        bool read;
    };
    const Row rows[] = {
        {"the group", group + option, true},
        {"the flat record", flat, true},
        {"flat then group", flat + group + option, false},
        {"group then flat", group + option + flat, false},
        {"the group twice", group + option + group + option, false},
        {"the flat record twice", flat + flat, false},
        {"another element's group after it", group + option + StringRecord("book-type", "T"), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ebDocument doc;
        EXPECT_EQ(r.read, TryReadBytes(doc, FileWithBody(r.body)));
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


// A damaged file (one that ends inside a record, one whose counts run past its
// end, one holding a record nothing can read) is refused as a whole: read
// from memory, and opened, with the message for a project that cannot be
// read naming the file; the file stays as it was and nothing is written
// beside it.  The intact file they are made from opens.
TEST(ProjectFile, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    {
        ASSERT_TRUE(testutil::WriteBytes(path, projectbytes::IntactFile()));
        RecordingProjectHost answers;
        ebDocument doc(answers.Host());
        doc.SetFilename(path, false);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(projectbytes::kIntactTitle, Utf8(doc.m_basicInfo.GetTitle()));
        ASSERT_EQ(1u, doc.m_fileLocations.m_htmlFiles.GetCount());
        EXPECT_EQ(projectbytes::kIntactChapterTitle, Utf8(doc.m_fileLocations.m_htmlFiles[0].m_tocTitle));
        ASSERT_EQ(1u, doc.m_coverDesign.m_objects.GetCount());
        EXPECT_NE(0u, doc.m_coverDesign.m_objects[0].m_style.m_image.m_size);
        EXPECT_EQ(PassedOverLog({"x-future-head", "x-future-list", "x-future-strings"}, path), Utf8(answers.m_log));
    }

    for (const projectbytes::DamagedFile& damaged : projectbytes::DamagedFiles()) {
        SCOPED_TRACE(damaged.what);
        ebDocument read;
        read.SetFilename(path, false);
        EXPECT_FALSE(TryReadBytes(read, damaged.bytes));

        ASSERT_TRUE(testutil::WriteBytes(path, damaged.bytes));
        RecordingProjectHost answers;
        answers.AnswerMessage(wxID_OK);
        ebDocument doc(answers.Host());
        doc.SetFilename(path, false);
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(1u, answers.Messages().size());
        const std::string message = Utf8(answers.Messages()[0]);
        EXPECT_EQ(0u, message.rfind("Sorry, cannot open this project file.", 0)) << message;
        EXPECT_NE(std::string::npos, message.find(Utf8(path))) << message;
        EXPECT_NE(std::string::npos, message.find("damaged")) << message;
        EXPECT_TRUE(testutil::ReadBytes(path) == damaged.bytes);
        EXPECT_EQ(std::vector<std::string>{"book.ebkproj"}, testutil::FolderEntries(dir.Path()));
        if (::testing::Test::HasFailure())
            break;
    }

    // Cut short anywhere, inside a record or between two, the file is refused.
    const std::string intact = projectbytes::IntactFile();
    for (size_t cut = 0; cut < intact.size(); ++cut) {
        ebDocument read;
        if (TryReadBytes(read, intact.substr(0, cut))) {
            ADD_FAILURE() << "the file cut after " << cut << " of its " << intact.size() << " bytes was read";
            break;
        }
    }
}

// Counts far beyond the data take no time or memory for data that is not
// there.  Each row reads in a child process whose data may grow only 64 MiB
// (and what the sanitizer holds back) beyond what it has: a reader that took
// a failed read for an end record would add empty instances or files without
// end, and runs out there instead of taking the machine's memory.  The data
// limit, not the address space's, since the sanitizer's allocator maps its
// memory into space it reserved at start.
TEST(ProjectFile, HugeCountsFailWhereTheDataEnds)
{
    const std::string subject = StringRecord("book-subject-element", "");
    const struct {
        const char* name;
        std::string body;   // the file ends with it
    } rows[] = {
        {"instances", subject + LongRecord("element-instance-count", 0x7FFFFFFF) + EndRecord()
                          + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", "one")},
        {"attributes", subject + LongRecord("element-instance-count", 1) + EndRecord()
                           + LongRecord("instance-attribute-count", 0x7FFFFFFF) + EndRecord()
                           + StringRecord("Value", "v")},
        {"empty instances", subject + LongRecord("element-instance-count", 0x7FFFFFFF) + EndRecord()
                                + std::string(20000, '\0')},
        {"content files", LongRecord("html-content-file-count", 0x7FFFFFFF) + EndRecord() + EndRecord()},
        {"a text", std::string("\x06\0\0\0string", 10) + recordbytes::Counted("book-title") + "\xF0\xFF\xFF\x7F"
                       + std::string(300000, 'a')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = Header() + row.body;
        const testutil::ChildResult child = testutil::RunInChild([&bytes] {
            struct rlimit limit;
            getrlimit(RLIMIT_DATA, &limit);
            limit.rlim_cur = DataBytes() + (64ULL << 20) + testutil::kSanitizerHeld;
            if (setrlimit(RLIMIT_DATA, &limit) != 0)
                return std::string("no limit");
            try {
                ebDocument doc;
                return std::string(TryReadBytes(doc, bytes) ? "read" : "refused");
            } catch (const std::bad_alloc&) {
                return std::string("memory ran out");
            }
        });
        ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
        EXPECT_EQ("refused", child.report);
    }
}

// Counts that fall short of the data leave records for the level after them
// (an instance for the element's successor, an attribute for the top level,
// the objects for after the design); counts below zero leave no end.  Every
// count of the file, in the sample and in the fixture, set to 0, one less,
// -1 and 2^31-1: the file is refused whole and left as it was.
TEST(ProjectFile, CountsThatFallShortOrCannotBeAreRefused)
{
    testutil::TempDir dir;
    for (const Original& original : Originals()) {
        SCOPED_TRACE(original.name);
        const std::vector<projectbytes::DamagedFile> rows = projectbytes::CountsChanged(original.bytes);
        ASSERT_FALSE(rows.empty());
        if (!EachIsRefused(dir, rows))
            return;
    }
}

// The file put out of step with every byte still there: an end record
// doubled, a count or an instance's last attribute swapped with the record
// after it, records after the design record.
TEST(ProjectFile, FilesOutOfStepAreRefused)
{
    testutil::TempDir dir;
    for (const Original& original : Originals()) {
        SCOPED_TRACE(original.name);
        if (!EachIsRefused(dir, projectbytes::OutOfStep(original.bytes)))
            return;
    }
}

// Any two neighbouring records exchanged: the file is refused, or it reads
// as the same project (two options, two attributes of one instance, two
// entries of one object change places); never a project with less.
TEST(ProjectFile, NeighboursSwappedAreRefusedOrChangeNothing)
{
    for (const Original& original : Originals()) {
        SCOPED_TRACE(original.name);
        if (!EachIsRefusedOrTheSame(original.bytes, projectbytes::NeighboursSwapped(original.bytes),
                                    Outcome::RefusedOrTheSame))
            return;
    }
}

// A design holds at most cdMAX_DESIGN_OBJECTS objects: one of that many
// opens, one that announces more is refused with a message that says how
// many a design may hold.
TEST(ProjectFile, ADesignOverTheBoundOnObjectsIsRefusedSayingTheBound)
{
    std::string objects;
    for (int i = 0; i < cdMAX_DESIGN_OBJECTS; ++i)
        objects += StringRecord("object-name", "o" + std::to_string(i)) + EndRecord() + EndRecord() + EndRecord()
                   + EndRecord();
    const std::string body = StringRecord("book-title", "Many") + EndRecord();
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    {
        ASSERT_TRUE(testutil::WriteBytes(
            path, Header() + body + LongRecord("design-count", cdMAX_DESIGN_OBJECTS) + EndRecord() + objects));
        RecordingProjectHost answers;
        ebDocument doc(answers.Host());
        doc.SetFilename(path, false);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        ASSERT_EQ(size_t(cdMAX_DESIGN_OBJECTS), doc.m_coverDesign.m_objects.GetCount());
        EXPECT_EQ("o9999", Utf8(doc.m_coverDesign.m_objects[cdMAX_DESIGN_OBJECTS - 1].m_name));
    }
    const std::string over = Header() + body + LongRecord("design-count", cdMAX_DESIGN_OBJECTS + 1) + EndRecord()
                             + objects + StringRecord("object-name", "one more") + EndRecord() + EndRecord()
                             + EndRecord() + EndRecord();
    const std::string message = ExpectRefusedOnOpening(dir, over);
    EXPECT_NE(std::string::npos,
              message.find("The file is damaged: its cover design has more than 10,000 objects, the most a cover "
                           "design may hold."))
        << message;
}

// Records that this version does not know are passed over wherever they can
// be told from an attribute, each named once in the Log, and records that
// are missing leave their defaults: files of older and newer versions rely
// on both.
TEST(ProjectFile, RecordsNotKnownArePassedOverAndNamedAndMissingOnesKeepTheirDefaults)
{
    const std::string unknown = StringRecord("x-future", "passed over") + LongRecord("x-future-number", 7);
    const std::string design = LongRecord("design-count", 1) + unknown + EndRecord()
        + StringRecord("object-name", "Background") + unknown + EndRecord() + unknown + EndRecord() + unknown
        + EndRecord() + unknown + EndRecord();
    const std::string file = Header() + unknown + StringRecord("book-title-element", "") + unknown
        + StringRecord("element-name", "dc:title") + unknown + LongRecord("element-instance-count", 1) + EndRecord()
        + unknown + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord("Value", "Known")
        + BoolRecord("epub-option-generate-toc", true) + unknown + LongRecord("html-content-file-count", 1)
        + unknown + StringRecord("html-content-file-location", "a.html") + unknown + EndRecord() + unknown
        + EndRecord() + design;

    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    ASSERT_TRUE(testutil::WriteBytes(path, file));
    RecordingProjectHost host;
    ebDocument doc(host.Host());
    doc.SetFilename(path, false);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(PassedOverLog({"x-future", "x-future-number"}, path), Utf8(host.m_log));
    EXPECT_EQ("Known", Utf8(doc.m_basicInfo.GetTitle()));
    EXPECT_EQ("Title", Utf8(doc.m_basicInfo.m_title.m_displayName)) << "missing: the display name stays";
    ASSERT_EQ(1u, doc.m_fileLocations.m_htmlFiles.GetCount());
    const ebHtmlFile& content = doc.m_fileLocations.m_htmlFiles[0];
    EXPECT_EQ("a.html", Utf8(content.m_location));
    EXPECT_EQ("<none>", Utf8(content.m_guideType));
    EXPECT_TRUE(content.m_showInToc);
    EXPECT_EQ(1, content.m_level);
    EXPECT_TRUE(doc.m_epubOptions.m_generateEpub) << "a missing option keeps its default";
    ASSERT_EQ(1u, doc.m_coverDesign.m_objects.GetCount());
    const cdGraphicObject& background = doc.m_coverDesign.m_objects[0];
    EXPECT_EQ("Background", Utf8(background.m_name));
    EXPECT_EQ(100, background.m_scale);
    EXPECT_EQ(2, background.m_style.m_firstBorder.m_width);
}

// A text holding bytes that are not UTF-8 keeps its readable characters, each
// other byte read as U+FFFD, whether short or long (decoded in pieces as it is
// read), and the Log names the part of the project that was mended and the
// file.  A text that is UTF-8 (U+FFFD itself included) is left alone.
TEST(ProjectFile, TextsThatAreNotUtf8KeepTheirReadableCharacters)
{
    const std::string longRun(100000, 'a');
    const wxString longWide(100000, 'a');
    // A long text whose bytes are cut into pieces as it is read: a valid
    // character across the first cut, a stray byte just after it.
    std::string pieces(65535, 'p');
    pieces += "\xC3\xA9\xFF" + std::string(70000, 'q');
    const wxString piecesWide = wxString(65535, 'p') + wxT("\u00e9\ufffd") + wxString(70000, 'q');

    struct Row {
        const char* what;
        std::string record;   // a body record holding the text
        wxString expected;
        std::function<wxString(const ebDocument&)> text;
        const char* place;    // null: nothing mended
    };
    auto title = [](const ebDocument& d) { return d.m_basicInfo.m_title.GetDefaultValue(); };
    auto group = [](const std::string& marker, const std::string& name, const std::string& value) {
        return StringRecord(marker, "") + LongRecord("element-instance-count", 1) + EndRecord()
            + LongRecord("instance-attribute-count", 1) + EndRecord() + StringRecord(name, value);
    };
    const Row rows[] = {
        {"Latin-1 in a short title", StringRecord("book-title", "Caf\xE9 cr\xE8me"), wxT("Caf\ufffd cr\ufffdme"), title,
         "the Title element"},
        {"a text cut inside a character", StringRecord("book-title", "abc\xE2\x82"), wxT("abc\ufffd\ufffd"), title,
         "the Title element"},
        {"an overlong form and a surrogate", StringRecord("book-title", "<\xC0\xAF\xED\xA0\x80>"),
         wxT("<\ufffd\ufffd\ufffd\ufffd\ufffd>"), title, "the Title element"},
        {"0xFF inside a 200 KB title", StringRecord("book-title", longRun + "\xFF" + longRun),
         longWide + wxT("\ufffd") + longWide, title, "the Title element"},
        {"a long text cut into pieces", group("book-author-element", "Value", pieces), piecesWide,
         [](const ebDocument& d) { return d.m_basicInfo.m_author.GetDefaultValue(); }, "the Author element"},
        {"an attribute's name", group("book-subject-element", "x\xFF", "v"), wxT("x\ufffd"),
         [](const ebDocument& d) { return d.m_basicInfo.m_subject.m_instances[0].m_attributes.GetNth(0)->GetName(); },
         "the Subject element"},
        {"a content file's title", LongRecord("html-content-file-count", 1)
                                       + StringRecord("html-content-file-toc-title", "Ch\xE2pter") + EndRecord(),
         wxT("Ch\ufffdpter"), [](const ebDocument& d) { return d.m_fileLocations.m_htmlFiles[0].m_tocTitle; },
         "the list of content files"},
        {"a path", StringRecord("css-file", "st\xFFle.css"), wxT("st\ufffdle.css"),
         [](const ebDocument& d) { return d.m_fileLocations.m_styleSheetFile; }, "the project's settings"},
        {"UTF-8, U+FFFD included", StringRecord("book-title", "Caf\xC3\xA9 \xEF\xBF\xBD"), wxT("Caf\u00e9 \ufffd"),
         title, nullptr},
    };
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(testutil::WriteBytes(path, FileWithBody(row.record)));
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.SetFilename(path, false);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_TRUE(row.text(doc) == row.expected) << Utf8(pnExcerpt(row.text(doc), 80));
        const std::string log = Utf8(host.m_log);
        if (row.place) {
            // One line, naming the place and the file.
            EXPECT_EQ(0u, log.find(std::string("Mended ") + row.place + " in the project file " + Utf8(path) + ":"))
                << log;
            EXPECT_EQ(log.size() - 1, log.find('\n')) << log;
        } else {
            EXPECT_EQ("", log);
        }
    }
}

namespace {

using projectbytes::FileWalk;
using projectbytes::Place;

// A record of the name as it could stand in a file: a text, with the picture
// that follows the two entries that carry one.
std::string RecordNamed(const wxString& name)
{
    std::string bytes = StringRecord(Utf8(name), "");
    if (name == wxT("background-image") || name == wxT("design-thumbnail-image"))
        bytes += std::string("\x0F\0\0\0\x03\0\0\0abc", 11);
    return bytes;
}

// The file with the bytes put at the start of the list, and counted there
// when the list is an instance's attributes.
std::string InsertedInList(const std::string& file, const FileWalk& walk, size_t list, const std::string& bytes)
{
    const std::string counted = projectbytes::WithCountChanged(file, walk, list, 1);
    return projectbytes::InsertedAt(counted, walk, walk.lists[list].first, bytes);
}

// The file without the record at that index, its list's count lowered when
// the list is an instance's attributes.
std::string WithoutRecord(const std::string& file, const FileWalk& walk, size_t record)
{
    const projectbytes::RecordSpan& span = walk.records[record];
    const std::string counted = projectbytes::WithCountChanged(file, walk, walk.listOf[record], -1);
    return counted.substr(0, span.begin) + counted.substr(span.end);
}

} // namespace

// Every count of the file one or two too large, or with any one of its bits
// flipped (the most ordinary damage a file meets): the file is refused and
// left byte for byte as it was, or it reads as the same project.
TEST(ProjectFile, CountsSteppedOrWithABitFlippedAreRefusedOrChangeNothing)
{
    testutil::TempDir dir;
    for (const Original& original : Originals()) {
        SCOPED_TRACE(original.name);
        const std::vector<projectbytes::DamagedFile> rows = projectbytes::CountsStepped(original.bytes);
        ASSERT_FALSE(rows.empty());
        if (!EachIsRefusedOrTheSame(original.bytes, rows, Outcome::RefusedOrTheSame, &dir))
            return;
    }
}

// Every record this version writes, put at the start of every list where it
// has no place (each other list of the file, an instance's attributes with
// their count raised to take it in), is refused.
TEST(ProjectFile, RecordsOfThisVersionOutOfTheirPlaceAreRefused)
{
    const std::string file = projectbytes::IntactFile();
    const FileWalk walk = projectbytes::Walk(file);
    ASSERT_FALSE(walk.lists.empty());
    std::vector<projectbytes::DamagedFile> rows;
    // The records as the format describes them, not as the program's
    // grammar names them.
    for (const projectformat::Record& record : projectformat::Records()) {
        for (size_t list = 0; list < walk.lists.size(); ++list) {
            const Place place = walk.lists[list].place;
            if (place == record.place)
                continue;
            rows.push_back({std::string(record.name) + " in " + projectbytes::PlaceName(place) + " at record "
                                + std::to_string(walk.lists[list].first),
                            InsertedInList(file, walk, list, RecordNamed(wxString::FromUTF8(record.name)))});
        }
    }
    EachIsRefusedOrTheSame(file, rows, Outcome::Refused);
}

// Each record of the file moved to the start of every other list: refused,
// or read as the same project.  A name that no record of this version has
// (another version's record, an attribute's name of record form) is read as
// what it is where it now stands: an attribute among the attributes, else a
// record passed over and named.
TEST(ProjectFile, RecordsMovedToAnotherPlaceAreRefusedOrChangeNothingUnnamed)
{
  for (const Original& original : Originals()) {
    SCOPED_TRACE(original.name);
    const std::string& file = original.bytes;
    const FileWalk walk = projectbytes::Walk(file);
    ASSERT_FALSE(walk.lists.empty());
    const wxString path = wxT("/books/novel/book.ebkproj");
    ebDocument intact;
    intact.SetFilename(path, false);
    ASSERT_TRUE(TryReadBytes(intact, file));
    const std::string project = ProjectWithAttributesInOrder(intact);
    size_t rows = 0;
    for (size_t record = 0; record < walk.records.size(); ++record) {
        const size_t from = walk.listOf[record];
        if (from == std::string::npos)
            continue;   // an end record
        const projectbytes::RecordSpan& span = walk.records[record];
        const wxString name = wxString::FromUTF8(span.name);
        const bool ofThisVersion = ebFindRecordRule(name) != nullptr;
        const std::string bytes = file.substr(span.begin, span.end - span.begin);
        const std::string without = WithoutRecord(file, walk, record);
        const FileWalk shorter = projectbytes::Walk(without);
        for (size_t list = 0; list < shorter.lists.size(); ++list) {
            const Place to = shorter.lists[list].place;
            if (to == walk.lists[from].place)
                continue;
            SCOPED_TRACE("\"" + span.name + "\" of " + projectbytes::PlaceName(walk.lists[from].place) + " to "
                         + projectbytes::PlaceName(to) + " at record " + std::to_string(shorter.lists[list].first));
            ++rows;
            ebDocument read;
            read.SetFilename(path, false);
            if (!TryReadBytes(read, InsertedInList(without, shorter, list, bytes)))
                continue;
            const bool named = read.RecordTally().PassedOver().Index(name) != wxNOT_FOUND;
            if (ofThisVersion || (to != Place::Attributes && !named)) {
                EXPECT_TRUE(ProjectWithAttributesInOrder(read) == project) << "read as another project";
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
    EXPECT_LT(0u, rows);
  }
}

// Each record given again right after itself (counted among an instance's
// attributes), and each group given again (an element whole, an instance,
// a content file, an object, their counts as they were): refused, but for
// the design record's entries, where the last occurrence counts, and
// another version's records, passed over each time.
TEST(ProjectFile, RecordsAndGroupsGivenTwiceAreRefusedButTheDesignsEntries)
{
  for (const Original& original : Originals()) {
    SCOPED_TRACE(original.name);
    const std::string& file = original.bytes;
    const FileWalk walk = projectbytes::Walk(file);
    ASSERT_FALSE(walk.lists.empty());
    auto bytesOf = [&file, &walk](size_t first, size_t last) {
        return file.substr(walk.records[first].begin, walk.records[last].end - walk.records[first].begin);
    };
    std::vector<projectbytes::DamagedFile> refused, same;
    for (size_t record = 0; record < walk.records.size(); ++record) {
        const size_t list = walk.listOf[record];
        if (list == std::string::npos)
            continue;
        const projectbytes::RecordSpan& span = walk.records[record];
        const Place place = walk.lists[list].place;
        const std::string what = "\"" + span.name + "\" at record " + std::to_string(record) + " twice";
        const std::string counted = projectbytes::WithCountChanged(file, walk, list, 1);
        const std::string twice = projectbytes::InsertedAt(counted, walk, record + 1, bytesOf(record, record));
        // Another version's records are passed over as often as they come.
        const bool passedOver = place != Place::Attributes && !ebFindRecordRule(wxString::FromUTF8(span.name));
        (place == Place::DesignHead || place == Place::DesignObject || place == Place::DesignStyle
                 || place == Place::DesignBorder || passedOver
             ? same
             : refused)
            .push_back({what, twice});
    }
    // The groups: an element (its marker to its last attribute), an
    // instance, a content file, an object, a style (with its borders), the
    // design record whole.
    for (size_t list = 0; list < walk.lists.size(); ++list) {
        const projectbytes::RecordList& group = walk.lists[list];
        size_t first = group.first, last = group.end;
        switch (group.place) {
        case Place::ElementHead:
            // From the marker to the last instance's last attribute.
            first = group.first - 1;
            last = group.end;
            for (size_t next = list + 1; next < walk.lists.size() && (walk.lists[next].place == Place::InstanceHead
                                                                      || walk.lists[next].place == Place::Attributes);
                 ++next)
                last = walk.lists[next].place == Place::Attributes ? walk.lists[next].end - 1 : walk.lists[next].end;
            break;
        case Place::InstanceHead:
            last = walk.lists[list + 1].end - 1;
            if (last < group.end)
                last = group.end;
            break;
        case Place::ContentFile:
            break;
        case Place::DesignObject:
            last = walk.lists[list + 3].end;   // its style and two borders
            break;
        case Place::DesignStyle:
            last = walk.lists[list + 2].end;   // its two borders
            break;
        case Place::DesignHead:
            last = walk.records.size() - 1;   // every object
            break;
        default:
            continue;
        }
        refused.push_back({std::string(projectbytes::PlaceName(group.place)) + " at record "
                               + std::to_string(first) + " given twice",
                           projectbytes::InsertedAt(file, walk, last + 1, bytesOf(first, last))});
    }
    if (!EachIsRefusedOrTheSame(file, refused, Outcome::Refused)
        || !EachIsRefusedOrTheSame(file, same, Outcome::RefusedOrTheSame))
        return;
    for (const projectbytes::DamagedFile& row : same) {
        ebDocument read;
        EXPECT_TRUE(TryReadBytes(read, row.bytes)) << row.what;
    }
  }
}

// Each rule of the file's grammar refuses a file that only it catches, made
// from the fixture whose subject instances each hold one attribute of record
// form that no record has ("dir"): what such an attribute becomes when a
// count spills it is not caught by a neighbour.
TEST(ProjectFile, EachRuleOfTheGrammarRefusesAFileOnlyItCatches)
{
    const std::string file = projectbytes::IntactFile();
    const FileWalk walk = projectbytes::Walk(file);
    ASSERT_FALSE(walk.lists.empty());
    // The lists of the fixture, by place, in file order.
    std::vector<size_t> lists[9];
    for (size_t list = 0; list < walk.lists.size(); ++list)
        lists[static_cast<int>(walk.lists[list].place)].push_back(list);
    auto listAt = [&lists](Place place, size_t nth) { return lists[static_cast<int>(place)].at(nth); };
    auto at = [&](Place place, size_t nth) { return walk.lists[listAt(place, nth)].first; };
    auto endOf = [&](Place place, size_t nth) { return walk.lists[listAt(place, nth)].end; };
    auto insert = [&](size_t record, const std::string& bytes) {
        return projectbytes::InsertedAt(file, walk, record, bytes);
    };
    // The subject's instances: the second and third attribute runs.
    const size_t firstDir = listAt(Place::Attributes, 1), lastDir = listAt(Place::Attributes, 2);
    // A file whose counted list of attributes is one longer, taking in the
    // record that follows it, and one with a record of the body's own after
    // that, so that nothing but the attributes' rule sees it.
    const std::string guide = BoolRecord("epub-option-generate-guide", true);
    const std::string runTakesAnOption = projectbytes::InsertedAt(
        projectbytes::WithCountChanged(file, walk, lastDir, 1), walk, walk.lists[lastDir].end + 1, guide);

    const struct {
        const char* rule;
        std::string bytes;
    } rows[] = {
        {"a record of the body in an element's head", insert(at(Place::ElementHead, 0), StringRecord("css-file", "a"))},
        {"a record of the body in a content file", insert(at(Place::ContentFile, 0), StringRecord("css-file", "a"))},
        {"a record of the body in the design's head", insert(at(Place::DesignHead, 0), StringRecord("css-file", "a"))},
        {"a record of the body in an object", insert(at(Place::DesignObject, 0), StringRecord("css-file", "a"))},
        {"a content file's record in the body",
         insert(at(Place::ContentFile, 0) - 1, StringRecord("html-content-file-location", "b.html"))},
        {"a record of the body given twice", insert(at(Place::ContentFile, 0) - 1, BoolRecord("epub-option-generate-toc", true))},
        {"an element's head record given twice",
         insert(at(Place::ElementHead, 0), StringRecord("element-display-name", "Other"))},
        {"an instance's count given twice",
         insert(at(Place::InstanceHead, 0), LongRecord("instance-attribute-count", 2))},
        {"a content file's record given twice",
         insert(at(Place::ContentFile, 0), StringRecord("html-content-file-toc-title", "Other"))},
        {"a second element of one kind",
         insert(at(Place::ContentFile, 0) - 1,
                StringRecord("book-subject-element", "") + LongRecord("element-instance-count", 0) + EndRecord()
                    + BoolRecord("epub-option-generate-guide", true))},
        {"an attribute count one too large, taking an option in", runTakesAnOption},
        {"an instance's count among its attributes",
         projectbytes::InsertedAt(projectbytes::WithCountChanged(file, walk, firstDir, 1), walk,
                                  walk.lists[firstDir].end, LongRecord("instance-attribute-count", 1))},
        {"an attribute's name in a content file", insert(at(Place::ContentFile, 0), StringRecord("Value", "v"))},
        {"an attribute's name in an object", insert(at(Place::DesignObject, 0), StringRecord("opf:role", "aut"))},
        {"an attribute left in the body by a count one short",
         projectbytes::WithCountChanged(file, walk, lastDir, -1)},
        {"an attribute left in the next instance's head by a count one short",
         projectbytes::WithCountChanged(file, walk, firstDir, -1)},
        {"an attribute named as the end record",
         projectbytes::InsertedAt(projectbytes::WithCountChanged(file, walk, firstDir, 1), walk,
                                  walk.lists[firstDir].end, StringRecord("*END*", "not the end"))},
        {"an attribute named twice in one instance",
         projectbytes::InsertedAt(projectbytes::WithCountChanged(file, walk, firstDir, 1), walk,
                                  walk.lists[firstDir].end, StringRecord(projectbytes::kIntactUnknownAttribute, "x"))},
        {"an element's count that is no number, nothing after it",
         insert(at(Place::ContentFile, 0) - 1, StringRecord("book-type-element", "")
                                                   + StringRecord("element-instance-count", "none") + EndRecord()
                                                   + guide)},
        {"an instance's count that is no number, nothing after it",
         insert(at(Place::ContentFile, 0) - 1,
                StringRecord("book-type-element", "") + LongRecord("element-instance-count", 1) + EndRecord()
                    + StringRecord("instance-attribute-count", "none") + EndRecord() + guide)},
        {"the content files' count that is no number, nothing after it",
         file.substr(0, walk.records[at(Place::ContentFile, 0) - 1].begin)
             + StringRecord("html-content-file-count", "none")
             + file.substr(walk.records[endOf(Place::ContentFile, 0)].end)},
        {"the design's count that is no number, no objects after it",
         file.substr(0, walk.records[at(Place::DesignHead, 0)].begin) + StringRecord("design-count", "none")
             + EndRecord()},
        {"an end record among an instance's attributes",
         projectbytes::WithCountChanged(file, walk, listAt(Place::Attributes, 0), 1)
             .insert(walk.records[walk.lists[listAt(Place::Attributes, 0)].end].begin, EndRecord())},
        {"a record after the design record", file + StringRecord("x-future", "after")},
        {"a text stopped at a zero byte",
         insert(at(Place::ContentFile, 0) - 1, StringRecord("book-type", std::string("a\0b", 3)))},
        {"an object's text stopped at a zero byte",
         insert(at(Place::DesignObject, 0), StringRecord("object-text", std::string("a\0b", 3)))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rule);
        ebDocument read;
        EXPECT_FALSE(TryReadBytes(read, row.bytes));
    }
}

// The byte count of every type, name and text of the file one or two too
// large, or with any one of its bits flipped: a text that runs on over the
// records after it is refused, or the file reads as the same project.
TEST(ProjectFile, TextLengthsSteppedOrWithABitFlippedAreRefusedOrChangeNothing)
{
    for (const Original& original : Originals()) {
        SCOPED_TRACE(original.name);
        const std::vector<projectbytes::DamagedFile> rows = projectbytes::TextLengthsStepped(original.bytes);
        ASSERT_FALSE(rows.empty());
        if (!EachIsRefusedOrTheSame(original.bytes, rows, Outcome::RefusedOrTheSame))
            return;
    }
}

// A record read at its place whose value it cannot hold leaves its field as
// it was, and the Log names it; a value the record can hold, a number
// written as a text among them, is taken without a word.
TEST(ProjectFile, ValuesARecordCannotHoldArePassedOverAndNamed)
{
    const std::string object = StringRecord("object-name", "Box");
    const struct {
        const char* what;
        std::string body;     // records of the body
        std::string entries;  // entries of the design's one object
        std::function<bool(const ebDocument&)> kept;
        const char* named;    // null: taken
    } rows[] = {
        {"a flag that is none", StringRecord("epub-option-generate-toc", "maybe"), "",
         [](const ebDocument& d) { return d.m_epubOptions.m_generateContentsPage; }, "epub-option-generate-toc"},
        {"a flag as a text", StringRecord("epub-option-generate-toc", "No"), "",
         [](const ebDocument& d) { return !d.m_epubOptions.m_generateContentsPage; }, nullptr},
        {"a number that is none", StringRecord("epub-option-first-line-indent", "wide"), "",
         [](const ebDocument& d) { return d.m_epubOptions.m_firstLineIndent == 10; },
         "epub-option-first-line-indent"},
        {"a number as a text", StringRecord("epub-option-first-line-indent", "25"), "",
         [](const ebDocument& d) { return d.m_epubOptions.m_firstLineIndent == 25; }, nullptr},
        {"a number past what it can be",
         recordbytes::Counted("double") + recordbytes::Counted("epub-option-paragraph-spacing")
             + recordbytes::Extended(1e12),
         "", [](const ebDocument& d) { return d.m_epubOptions.m_paragraphSpacing == 10; },
         "epub-option-paragraph-spacing"},
        {"a content file's level that is none",
         LongRecord("html-content-file-count", 1) + StringRecord("html-content-file-location", "a.html")
             + StringRecord("html-content-file-level", "deep") + EndRecord(),
         "", [](const ebDocument& d) { return d.m_fileLocations.m_htmlFiles[0].m_level == 1; },
         "html-content-file-level"},
        {"an object's place as a text", "", StringRecord("object-x", "12"),
         [](const ebDocument& d) { return d.m_coverDesign.m_objects[0].m_x == 12; }, nullptr},
        {"an object's place that is none", "", StringRecord("object-x", "left"),
         [](const ebDocument& d) { return d.m_coverDesign.m_objects[0].m_x == 0; }, "object-x"},
        {"a colour that is none", "", EndRecord() + StringRecord("background-colour", "zzzzzz"),
         [](const ebDocument& d) { return d.m_coverDesign.m_objects[0].m_style.m_backgroundColour == *wxWHITE; },
         "background-colour"},
    };
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("book.ebkproj"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The object's entries, its style's (when the row's entries hold
        // the object's end), and two borders.
        std::string design = LongRecord("design-count", 1) + EndRecord() + object + row.entries + EndRecord();
        if (row.entries.find("background-") == std::string::npos)
            design += EndRecord();
        design += EndRecord() + EndRecord();
        ASSERT_TRUE(testutil::WriteBytes(path, Header() + row.body + EndRecord() + design));
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.SetFilename(path, false);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_TRUE(row.kept(doc));
        const std::string log = Utf8(host.m_log);
        if (row.named)
            EXPECT_EQ(std::string("Passed over the value of the record \"") + row.named + "\" in the project file "
                          + Utf8(path)
                          + ": it is not a value that record can hold, and saving the project will not keep it.\n",
                      log);
        else
            EXPECT_EQ("", log);
    }
}
