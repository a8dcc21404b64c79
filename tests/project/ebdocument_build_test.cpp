// What the document does with a project: build it into an EPUB, render the
// cover image, finish a new project, convert text files, copy itself.
#include "documenttestutil.h"

#include "filefaults.h"

#include "covertestutil.h"
#include "foundation/pntextutilities.h"
#include "recordingprojecthost.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace doctest;

namespace {

using testutil::Utf8;

const char kPage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>One</title></head>\n"
    "<body><h1>One</h1><p>Text.</p></body></html>\n";

// A small project: one XHTML chapter and one plain-text chapter.
void MakeSmallProject(ebDocument& doc, const testutil::TempDir& dir)
{
    // A fatal failure leaves just this helper; the test that called it goes on with a document
    // that is not filled in.
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("one.html")), kPage));
    // A bare "&" is fine in plain text but not in XHTML, so this chapter needs a real conversion,
    // not just a wrapper around its text.
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("two.txt")), "Second chapter\n\nIt goes on & on.\n"));
    doc.SetFilename(dir.File(wxT("small.ebkproj")), false);
    ebFileLocations& loc = doc.m_fileLocations;
    loc.m_projectFolder = dir.Path();
    loc.m_workingFolder = wxT("work");
    loc.m_destinationFile = wxT("small.epub");
    ebHtmlFile one(wxT("one.html"));
    one.m_tocTitle = wxT("One");
    ebHtmlFile two(wxT("two.txt"));
    two.m_tocTitle = wxT("Two");
    loc.m_htmlFiles.Add(one);
    loc.m_htmlFiles.Add(two);
    // RequiredElementsAProjectFileLacksAreSuppliedOrAskedFor expects this very title as the
    // identifier in the package, so the two have to change together.
    doc.m_basicInfo.SetTitle(wxT("Small Book"));
    doc.m_basicInfo.SetAuthor(wxT("A. Writer"));
    doc.m_basicInfo.SetLanguage(wxT("en"));
    doc.m_basicInfo.SetId(wxT("urn:uuid:0b6c5d2e-1111-4a4a-8b8b-123456789abc"));
}

} // namespace

TEST(ProjectBuild, SmallProjectBecomesAnEpub)
{
    testutil::TempDir dir;
    RecordingProjectHost host;
    host.m_settings.m_compressionLevel = 6;
    ebDocument doc(host.Host());
    MakeSmallProject(doc, dir);

    // The log starts with a line of its own to show that Build adds to it and does not clear it.
    wxString log = wxT("earlier\n");
    EXPECT_TRUE(doc.Build(log)) << Utf8(log);
    EXPECT_TRUE(wxFileExists(dir.File(wxT("small.epub"))));
    EXPECT_TRUE(wxFileExists(dir.File(wxT("two.html"))));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the log still begins with the earlier line.
    EXPECT_EQ(0u, Utf8(log).rfind("earlier\n", 0));
    EXPECT_EQ(std::string::npos, Utf8(log).find("*** Compilation failed."));
    // The compression level comes from the settings and stays in the document;
    // the document's own paths are untouched.
    EXPECT_EQ(6, doc.m_epubOptions.m_compressionLevel);
    EXPECT_EQ("small.epub", Utf8(doc.m_fileLocations.m_destinationFile));
}

TEST(ProjectBuild, FailuresEndTheLogWithTheFailureLine)
{
    struct Row {
        const char* name;
        // A plain function pointer is enough while the lambdas in the table capture nothing; one
        // with a capture would not convert to it.
        void (*damage)(ebDocument&, const testutil::TempDir&);
    };
    const Row rows[] = {
        {"text file cannot be converted",
         [](ebDocument&, const testutil::TempDir& d) { wxRemoveFile(d.File(wxT("two.txt"))); }},
        {"no working folder", [](ebDocument& doc, const testutil::TempDir&) { doc.m_fileLocations.m_workingFolder.clear(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testutil::TempDir dir;
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        MakeSmallProject(doc, dir);
        // The project is complete before this, so each row fails for the one thing its function
        // takes away.
        r.damage(doc, dir);
        wxString log;
        EXPECT_FALSE(doc.Build(log));
        const std::string text = Utf8(log);
        const std::string tail = "\n*** Compilation failed.";
        // Without this guard the unsigned subtraction below would wrap round for a short log, and
        // substr would throw instead of reporting a failure.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(tail, text.substr(text.size() - tail.size())) << text;
        EXPECT_FALSE(wxFileExists(dir.File(wxT("small.epub"))));
    }
}

// A project file may hold a required element with no instance (what an
// import of a book without it leaves): read back and built, a language or an
// identifier is supplied (English; the title), a title is asked for.
TEST(ProjectBuild, RequiredElementsAProjectFileLacksAreSuppliedOrAskedFor)
{
    // The member pointer picks the element to empty, so the same steps serve the three rows. The
    // null in the title's row stands for a build that must fail.
    const struct {
        const char* what;
        ebElement ebBasicInfo::*element;
        const char* written;   // in the package; null: the build fails
    } rows[] = {
        {"no title", &ebBasicInfo::m_title, nullptr},
        {"no identifier", &ebBasicInfo::m_identifier, "<dc:identifier id=\"BookId\">Small Book</dc:identifier>"},
        {"no language", &ebBasicInfo::m_language, "<dc:language>en</dc:language>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        MakeSmallProject(doc, dir);
        (doc.m_basicInfo.*row.element).m_instances.Clear();
        // The build runs on a second document filled from the written bytes, so what is tested is
        // what a project file can hold and not just what memory can. Its file name is set before
        // the read.
        ebDocument read(host.Host());
        read.SetFilename(doc.GetFilename(), false);
        ReadBytes(read, WriteBytes(doc));
        // Still empty after reading: the missing value is therefore supplied by the build and not
        // by the reader.
        ASSERT_EQ(0u, (read.m_basicInfo.*row.element).m_instances.GetCount());
        wxString log;
        const bool built = read.Build(log);
        EXPECT_EQ(row.written != nullptr, built) << Utf8(log);
        if (!row.written) {
            EXPECT_NE(std::string::npos, Utf8(log).find("The book has no title: give it one in the project's "
                                                        "properties.\n\n*** Compilation failed."))
                << Utf8(log);
            EXPECT_FALSE(wxFileExists(dir.File(wxT("small.epub"))));
            continue;
        }
        // Looks inside the finished EPUB, since a successful build alone would not tell which
        // value was put in. With the identifier emptied, the book's title has to appear in its
        // place.
        const std::string opf = ReadZipEntry(dir.File(wxT("small.epub")), wxT("OPS/content.opf"));
        EXPECT_NE(std::string::npos, opf.find(row.written)) << opf;
    }
}

// A build never writes over a file the book is made from: not through the
// EPUB, the Mobipocket book, the style sheet it generates, a page it makes
// from a text chapter or the cover image it renders, whichever way the two
// are named (the same path, another spelling of it, a symbolic link or a
// chain of them, a hard link).  The build stops before it writes anything
// (the cover image included), names both files, and fails.
TEST(ProjectBuild, NoFileTheBuildWritesReplacesOneTheBookIsMadeFrom)
{
    // What a build writes.  The file's name in the folder "slot": a road that
    // needs its own extension fixes it; otherwise, named by a path, it is
    // the input's.  "%s" is the file's path in the message, "%t" the text
    // chapter's.
    enum OutputKind { kEpub, kMobiAfterEpub, kMobiDestination, kGeneratedSheet, kPage, kRenderedCover };
    // A row is one kind of file the build writes, with the words the log must use for it. The two
    // Mobipocket rows differ in the destination: one is named ".epub" and the book's name follows
    // from it, the other is named ".mobi" itself.
    const struct Output {
        OutputKind kind;
        const char* what;
        const char* name;
        bool nameFixed;
        const char* phrase;
    } outputs[] = {
        {kEpub, "the EPUB", "book.epub", false, "the EPUB file %s"},
        {kMobiAfterEpub, "the Mobipocket book beside an EPUB", "book.mobi", true, "the Mobipocket file %s"},
        {kMobiDestination, "the Mobipocket book as the destination", "book.mobi", true, "the Mobipocket file %s"},
        {kGeneratedSheet, "the generated style sheet", "sheet.css", false,
         "the style sheet %s that the build generates"},
        {kPage, "the page of a text chapter", "page.html", true, "the page %s that the build makes from %t"},
        {kRenderedCover, "the rendered cover image", "front.jpg", false,
         "the cover image %s that the build renders from the cover design"},
    };
    // What the book is made from.
    enum InputKind { kProjectFile, kPageChapter, kTextChapter, kSheet, kCover };
    // The bytes are markers and differ from row to row, so a file that was replaced is noticed.
    // They need not be a real project file or picture, because the build has to refuse before it
    // gets to use them.
    const struct Input {
        InputKind kind;
        const char* what;
        const char* name;
        bool nameFixed;
        const char* bytes;
        const char* phrase;
    } inputs[] = {
        {kProjectFile, "the project file", "book.ebkproj", false, "PROJECT FILE", "the project file %s"},
        {kPageChapter, "an XHTML chapter", "one.html", false, "<p>A CHAPTER</p>", "the content file %s"},
        {kTextChapter, "a text chapter", "two.txt", true, "A TEXT CHAPTER\n\nWords.\n", "the content file %s"},
        {kSheet, "the style sheet", "book.css", false, "p { THE STYLE SHEET }", "the style sheet %s"},
        {kCover, "the cover image", "cover.jpg", false, "THE COVER IMAGE", "the cover image %s"},
    };
    // How the build names the file it writes, against how the project names
    // the file read.  By path both are in "slot"; by link the file read is
    // in "originals", and the links go through "hops".
    enum Way { kSamePath, kDotSpelling, kDotDotSpelling, kAbsolute, kLink, kChain, kHardLink };
    const struct {
        Way way;
        const char* what;
    } ways[] = {
        {kSamePath, "the same path"},
        {kDotSpelling, "a spelling with \"./\""},
        {kDotDotSpelling, "a spelling with \"..\""},
        {kAbsolute, "an absolute path against a relative one"},
        {kLink, "a symbolic link"},
        {kChain, "a chain of symbolic links"},
        {kHardLink, "a hard link"},
    };
    // This chapter is in the book in each case, so the clash under test is not mixed up with a
    // book that has no content.
    const char* const chapterPage =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>"
        "Base</title></head><body><p>Base.</p></body></html>\n";
    // Six outputs by five inputs less the two allowed pairs make 28 pairs, in seven ways each 196.
    // The three outputs with a fixed name cannot share a path with the text chapter in the four
    // spellings, which takes away 12 and leaves 184 cases.
    for (const Output& output : outputs) {
        for (const Input& input : inputs) {
            // The generated sheet is the sheet, and the rendered cover the
            // cover image, made again: that is what they are for.
            if ((output.kind == kGeneratedSheet && input.kind == kSheet) ||
                (output.kind == kRenderedCover && input.kind == kCover))
                continue;
            for (const auto& way : ways) {
                // Relies on the order of Way: the four spellings of a path come first and the
                // links after kAbsolute. A new way has to be put on the right side of it, or its
                // files are laid out wrongly.
                const bool byPath = way.way <= kAbsolute;
                // One name cannot carry two different fixed extensions.
                if (byPath && output.nameFixed && input.nameFixed && wxStrcmp(output.name, input.name) != 0)
                    continue;
                SCOPED_TRACE(std::string(output.what) + " over " + input.what + " by " + way.what);
                testutil::TempDir dir;
                const wxString project = dir.File(wxT("book"));
                // The empty name makes the project folder itself and has to come first, because
                // wxMkdir makes one level at a time.
                for (const wxChar* folder : {wxT(""), wxT("/slot"), wxT("/originals"), wxT("/hops"), wxT("/chapters")})
                    ASSERT_TRUE(wxMkdir(project + folder));
                ASSERT_TRUE(testutil::WriteBytes(project + wxT("/chapters/base.html"), chapterPage));

                // Where the file read lies, as the project names it, and the
                // path the build writes, before any spelling.
                const wxString name = wxString::FromUTF8(byPath && output.nameFixed ? output.name : input.name);
                const wxString readAt = byPath ? wxT("slot/") + name : wxT("originals/") + wxString(input.name);
                const wxString slot = byPath ? readAt : wxT("slot/") + wxString(output.name);
                // The file has to exist before the links are made, since a hard link cannot be
                // made to a missing one.
                ASSERT_TRUE(testutil::WriteBytes(project + wxT("/") + readAt, input.bytes));
                switch (way.way) {
                case kLink:
                    // A relative target is resolved from the folder the link lies in, so "../"
                    // first steps out of "slot".
                    ASSERT_EQ(0, symlink(("../" + Utf8(readAt)).c_str(), (Utf8(project) + "/" + Utf8(slot)).c_str()));
                    break;
                case kChain:
                    // Two steps: the name in "slot" leads to hops/hop, and that leads to the file
                    // read. Following a single link would end at the hop and miss the clash.
                    ASSERT_EQ(0, symlink("../hops/hop", (Utf8(project) + "/" + Utf8(slot)).c_str()));
                    ASSERT_EQ(0, symlink(("../" + Utf8(readAt)).c_str(), (Utf8(project) + "/hops/hop").c_str()));
                    break;
                case kHardLink:
                    // A second name for the same file, with nothing in either path to show it; the
                    // clash can be found just by asking the file system whether both are one file.
                    ASSERT_EQ(0, link((Utf8(project) + "/" + Utf8(readAt)).c_str(),
                                      (Utf8(project) + "/" + Utf8(slot)).c_str()));
                    break;
                default:
                    break;
                }
                // For slot/book.css the spellings are "./slot/./book.css", "slot/../slot/book.css"
                // and the path with the project folder in front. With links the name stays as it
                // is.
                wxString written = slot;
                if (way.way == kDotSpelling)
                    written = wxT("./slot/./") + slot.AfterFirst('/');
                else if (way.way == kDotDotSpelling)
                    written = wxT("slot/../") + slot;
                else if (way.way == kAbsolute)
                    written = project + wxT("/") + slot;
                // Joins without tidying, so "./" and ".." stay in the result. The expected message
                // is built with it, which means the log has to quote a path as the project spells
                // it.
                const auto absolute = [&project](const wxString& path) {
                    return path.StartsWith(wxT("/")) ? path : project + wxT("/") + path;
                };

                RecordingProjectHost host;
                ebDocument doc(host.Host());
                ebFileLocations& loc = doc.m_fileLocations;
                // When the project file is itself the file read, it lies at that place; otherwise
                // an unrelated one is written beside the folders, so that the document's file name
                // leads to a real file.
                const wxString projectFile =
                    input.kind == kProjectFile ? project + wxT("/") + readAt : project + wxT("/book.ebkproj");
                if (input.kind != kProjectFile) {
                    ASSERT_TRUE(testutil::WriteBytes(projectFile, "PROJECT FILE"));
                }
                doc.SetFilename(projectFile, false);
                loc.m_projectFolder = project;
                loc.m_workingFolder = wxT("work");
                // Stands for the rows whose output is not the destination. No folder "out" is made
                // here, so a build that made one before refusing would show in the tree
                // comparison.
                loc.m_destinationFile = wxT("out/book.epub");
                doc.m_basicInfo.SetTitle(wxT("A Book"));
                doc.m_basicInfo.SetLanguage(wxT("en"));
                loc.m_htmlFiles.Add(ebHtmlFile(wxT("chapters/base.html")));
                if (input.kind == kPageChapter || input.kind == kTextChapter)
                    loc.m_htmlFiles.Add(ebHtmlFile(readAt));
                if (input.kind == kSheet)
                    loc.m_styleSheetFile = readAt;
                if (input.kind == kCover)
                    loc.m_coverImageFile = readAt;
                wxString textChapter;
                switch (output.kind) {
                case kEpub:
                    loc.m_destinationFile = written;
                    break;
                case kMobiAfterEpub:
                    doc.m_epubOptions.m_generateEpub = false;
                    doc.m_epubOptions.m_generateMobipocket = true;
                    // The Mobipocket name is derived from the destination: slot/book.epub here
                    // makes the build write slot/book.mobi, which is the path in question although
                    // the project does not name it.
                    loc.m_destinationFile = written.BeforeLast('.') + wxT(".epub");
                    break;
                case kMobiDestination:
                    // With the EPUB switched off there is one book, and it goes to the destination
                    // path itself.
                    doc.m_epubOptions.m_generateEpub = false;
                    doc.m_epubOptions.m_generateMobipocket = true;
                    loc.m_destinationFile = written;
                    break;
                case kGeneratedSheet:
                    doc.m_epubOptions.m_generateStyleSheet = true;
                    loc.m_styleSheetFile = written;
                    break;
                case kPage:
                    // Works backwards from the page to its source: slot/page.html is what the
                    // build makes from slot/page.txt. Within this test kPage is the enumerator,
                    // which hides the XHTML text of the same name at the top.
                    textChapter = written.BeforeLast('.') + wxT(".txt");
                    ASSERT_TRUE(testutil::WriteBytes(absolute(textChapter), "Page\n\nWords.\n"));
                    loc.m_htmlFiles.Add(ebHtmlFile(textChapter));
                    break;
                case kRenderedCover:
                    doc.m_autoGenerateCover = true;
                    doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
                    loc.m_coverImageFile = written;
                    break;
                }
                // Taken after the last file is arranged and right before the build, so a
                // difference found later comes from the build.
                const std::map<std::string, std::string> before = testutil::TreeBelow(dir.Path());

                // As a batch build goes: the cover image the design makes is
                // rendered first, and then built.  A build alone checks too.
                wxString log;
                bool built;
                // The check has to refuse here, and the && then keeps the cover from being
                // rendered over the file. Its own log entry has to be complete, with the failure
                // line, because Build is not reached.
                if (output.kind == kRenderedCover)
                    built = doc.CheckBuildOutputs(log, true) && doc.RegenerateCoverDesign() && doc.Build(log);
                else
                    built = doc.Build(log);

                EXPECT_FALSE(built);
                wxString outputPhrase = wxString::FromUTF8(output.phrase);
                outputPhrase.Replace(wxT("%s"), absolute(written));
                outputPhrase.Replace(wxT("%t"), absolute(textChapter));
                wxString inputPhrase = wxString::FromUTF8(input.phrase);
                inputPhrase.Replace(wxT("%s"), input.kind == kProjectFile ? projectFile : absolute(readAt));
                // For the EPUB over the style sheet by the same path, with P for the project
                // folder, this gives "Could not build the book: the EPUB file P/slot/book.css is
                // the same file as the style sheet P/slot/book.css, which the build must not
                // replace. Nothing was written."
                const wxString message = wxT("Could not build the book: ") + outputPhrase +
                                         wxT(" is the same file as ") + inputPhrase +
                                         wxT(", which the build must not replace. Nothing was written.");
                // Compares the whole log, which began empty, so a second report of the same clash
                // or a line from a step already begun would fail too.
                EXPECT_EQ(Utf8(message + wxT("\n\n*** Compilation failed.")), Utf8(log));
                // Nothing was written anywhere: the file read holds what it
                // held, and no working folder, book or page was made.
                EXPECT_EQ(input.bytes, testutil::ReadBytes(project + wxT("/") + readAt));
                EXPECT_EQ("", testutil::TreeChanges(before, testutil::TreeBelow(dir.Path())));
                // The refusal goes to the log alone, with no message box.
                EXPECT_TRUE(host.Messages().empty());
            }
        }
    }
}

// What the build makes, it makes again in its place: the style sheet it
// generates over the sheet, the cover image it renders over the image, a
// page over its earlier conversion, also behind a link.
TEST(ProjectBuild, AFileTheBuildMadeIsMadeAgainInItsPlace)
{
    // A null "earlier" means that the arranging step makes the first version itself, and its
    // content is read from disk before the build under test.
    const struct {
        const char* what;
        std::function<void(ebDocument&, const testutil::TempDir&)> arrange;
        const char* file;       // the file made again
        const char* earlier;    // what it held before the build
        bool rendersCover;
    } rows[] = {
        {"the generated style sheet",
         [](ebDocument& doc, const testutil::TempDir& d) {
             testutil::WriteBytes(d.File(wxT("style.css")), "p { earlier }");
             doc.m_fileLocations.m_styleSheetFile = wxT("style.css");
             doc.m_epubOptions.m_generateStyleSheet = true;
         },
         "style.css", "p { earlier }", false},
        {"the generated style sheet behind a link",
         [](ebDocument& doc, const testutil::TempDir& d) {
             wxMkdir(d.File(wxT("shared")));
             testutil::WriteBytes(d.File(wxT("shared/style.css")), "p { earlier }");
             // The row looks at shared/style.css, behind the link. A build that replaced the link
             // with a new file would leave the old text there and fail the comparison.
             symlink("shared/style.css", d.File(wxT("style.css")).fn_str());
             doc.m_fileLocations.m_styleSheetFile = wxT("style.css");
             doc.m_epubOptions.m_generateStyleSheet = true;
         },
         "shared/style.css", "p { earlier }", false},
        {"the rendered cover image",
         [](ebDocument& doc, const testutil::TempDir& d) {
             testutil::WriteBytes(d.File(wxT("cover.jpg")), "EARLIER");
             doc.m_fileLocations.m_coverImageFile = wxT("cover.jpg");
             doc.m_autoGenerateCover = true;
             doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
         },
         "cover.jpg", "EARLIER", true},
        {"the page of a text chapter over its earlier conversion",
         [](ebDocument& doc, const testutil::TempDir& d) {
             wxString log;
             // The first build makes two.html. The text is then changed, because converting the
             // same words again could not be told from not converting at all.
             ASSERT_TRUE(doc.Build(log)) << Utf8(log);
             testutil::WriteBytes(d.File(wxT("two.txt")), "Second chapter\n\nNow other words.\n");
         },
         "two.html", nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        MakeSmallProject(doc, dir);
        row.arrange(doc, dir);
        // Has to come after arranging and before building: for the converted page this is the only
        // record of the first version.
        const std::string earlier = row.earlier ? row.earlier : testutil::ReadBytes(dir.File(row.file));
        wxString log;
        // Same order as for a batch build: check, render the cover where the row has one, then
        // build. The flag says whether a cover is going to be rendered, and each step runs only if
        // the one before succeeded.
        bool built = doc.CheckBuildOutputs(log, row.rendersCover);
        if (built && row.rendersCover)
            built = doc.RegenerateCoverDesign();
        built = built && doc.Build(log);
        EXPECT_TRUE(built) << Utf8(log);
        EXPECT_TRUE(wxFileExists(dir.File(wxT("small.epub"))));
        const std::string now = testutil::ReadBytes(dir.File(row.file));
        // An empty file would differ from the earlier content as well, so that is ruled out before
        // the two are compared.
        EXPECT_FALSE(now.empty());
        EXPECT_NE(earlier, now);
    }
}

// Two files the build writes never share a place: the second would take the
// first one's, and the log call both made.  The build stops first, naming
// both.  A text chapter listed twice makes its one page twice, which is no
// clash.
TEST(ProjectBuild, NoTwoFilesTheBuildWritesShareAPlace)
{
    const struct {
        const char* what;
        std::function<void(ebDocument&, const testutil::TempDir&)> arrange;
        // The clash as the log gives it ("%d" the project folder); null for
        // a build that goes ahead.
        const char* clash;
    } rows[] = {
        {"the EPUB and the Mobipocket book, with the destination named \".mobi\"",
         [](ebDocument& doc, const testutil::TempDir&) {
             // The EPUB stays switched on, so both books are written, and a destination ending in
             // ".mobi" gives them one and the same name.
             doc.m_epubOptions.m_generateMobipocket = true;
             doc.m_fileLocations.m_destinationFile = wxT("small.mobi");
         },
         "the Mobipocket file %d/small.mobi is the same file as the EPUB file %d/small.mobi"},
        {"the Mobipocket book through a link to the EPUB",
         [](ebDocument& doc, const testutil::TempDir& d) {
             doc.m_epubOptions.m_generateMobipocket = true;
             // The link dangles, since small.epub has not been built yet. The clash has to be
             // found from where the link leads, not by comparing two existing files.
             symlink("small.epub", d.File(wxT("small.mobi")).fn_str());
         },
         "the Mobipocket file %d/small.mobi is the same file as the EPUB file %d/small.epub"},
        {"the EPUB where a text chapter's page goes",
         [](ebDocument& doc, const testutil::TempDir&) { doc.m_fileLocations.m_destinationFile = wxT("two.html"); },
         "the page %d/two.html that the build makes from %d/two.txt is the same file as the EPUB file "
         "%d/two.html"},
        {"the pages of two text chapters named alike",
         [](ebDocument& doc, const testutil::TempDir& d) {
             // Needs a file system that tells upper from lower case; there these are two chapters,
             // and both lose their extension to become two.html.
             testutil::WriteBytes(d.File(wxT("two.TXT")), "Other words\n");
             doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("two.TXT")));
         },
         "the page %d/two.html that the build makes from %d/two.TXT is the same file as the page %d/two.html that "
         "the build makes from %d/two.txt"},
        {"one text chapter listed twice",
         [](ebDocument& doc, const testutil::TempDir&) {
             // Spelled with "./" so that the repeat cannot be recognised by comparing the listed
             // strings; both have to be resolved to the same source.
             doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("./two.txt")));
         },
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        MakeSmallProject(doc, dir);
        row.arrange(doc, dir);
        const std::map<std::string, std::string> before = testutil::TreeBelow(dir.Path());
        wxString log;
        const bool built = doc.Build(log);
        if (!row.clash) {
            EXPECT_TRUE(built) << Utf8(log);
            EXPECT_TRUE(wxFileExists(dir.File(wxT("two.html"))));
            continue;
        }
        EXPECT_FALSE(built);
        wxString clash = wxString::FromUTF8(row.clash);
        // Replace changes each occurrence, so the clash of the two pages gets the folder in all
        // four places.
        clash.Replace(wxT("%d"), dir.Path());
        EXPECT_EQ(Utf8(wxT("Could not build the book: ") + clash +
                       wxT(", which the build writes as well. Nothing was written.\n\n*** Compilation failed.")),
                  Utf8(log));
        EXPECT_EQ("", testutil::TreeChanges(before, testutil::TreeBelow(dir.Path())));
    }
}

TEST(ProjectCover, RegeneratesTheDefaultDesignAsJpeg)
{
    testutil::TempDir dir;
    ebDocument doc;
    doc.m_fileLocations.m_projectFolder = dir.Path();
    doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
    // Switched on in the document to show two things: the rendering leaves the outlines out, and
    // it gives the flag back unchanged afterwards.
    doc.m_coverDesign.m_showOutlines = true;

    ASSERT_TRUE(doc.RegenerateCoverDesign());
    // No cover file was named, so the rendering chooses this name and stores it relative to the
    // project folder.
    EXPECT_EQ("CoverDesign.jpg", Utf8(doc.m_fileLocations.m_coverImageFile));
    EXPECT_TRUE(doc.m_coverDesign.m_showOutlines);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(dir.File(wxT("CoverDesign.jpg")), wxBITMAP_TYPE_JPEG));
    // The picture is as large as the default design's background, 600 by 800; the pixel checked
    // below is its centre, far from the border.
    EXPECT_EQ(600, image.GetWidth());
    EXPECT_EQ(800, image.GetHeight());
    // Inside the border the fill shows; no outline is drawn over it.
    EXPECT_TRUE(covertest::ColoursNear(covertest::PixelAt(image, 300, 400), *wxWHITE));
}

TEST(ProjectCover, MakesTheFolderItNamesInsideTheProject)
{
    // The cover image goes where the user named it: a folder inside the
    // project folder that does not exist yet is made first, and only the
    // folders on the way.
    const struct Row {
        const char* coverFile;
        const char* written;
    } rows[] = {
        {"images/CoverDesign.jpg", "images/CoverDesign.jpg"},
        {"art/covers/front.png", "art/covers/front.png"},
        {"art/../pictures/./cover.gif", "pictures/cover.gif"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.coverFile);
        testutil::TempDir dir;
        RecordingProjectHost answers;
        ebDocument doc(answers.Host());
        doc.m_fileLocations.m_projectFolder = dir.Path();
        doc.m_fileLocations.m_coverImageFile = r.coverFile;
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        ASSERT_TRUE(doc.RegenerateCoverDesign());
        EXPECT_TRUE(answers.Messages().empty());
        wxImage image;
        // No type is given, so the format is recognised from the content. This shows that a
        // readable picture was written, not that it matches the extension.
        ASSERT_TRUE(image.LoadFile(dir.File(r.written)));
        EXPECT_EQ(wxSize(600, 800), image.GetSize());
        // The name stays in the project as the user typed it, with its "..", although the folders
        // were worked out from the tidied path.
        EXPECT_EQ(r.coverFile, Utf8(doc.m_fileLocations.m_coverImageFile));
        // "art" may appear for the second row alone. In the third, "art/.." cancels out, so making
        // "art" on the way would leave a stray folder.
        EXPECT_EQ(wxString(r.coverFile).StartsWith("art/covers"), wxDirExists(dir.File("art")));
    }
}

TEST(ProjectCover, RefusesWhatItCannotWrite)
{
    // What stops the cover image from being written is named; an image that
    // was there stays as it was.
    struct Row {
        // The table covers names that cannot be saved, a design that gives no picture, places
        // taken by something else, and a write that fails midway. In a message "%" stands for the
        // temporary folder above "project".
        const char* name;
        const char* coverFile;          // relative to the project folder "project"
        int objectWidth;                // of "Background"
        std::function<void(const testutil::TempDir&)> prepare;
        std::string message;            // "" = no message expected; "$" = the cover image's path
        bool fullDisk;
    };
    const auto none = [](const testutil::TempDir&) {};
    const Row rows[] = {
        // The file is named, not what follows its last dot.
        {"unknown extension", "cover.svg", 600, none, "Sorry, cannot save the cover image to $: the name has no "
         "picture extension.\nSpecify a PNG, JPEG, or GIF file.", false},
        {"no extension", "cover", 600, none, "Sorry, cannot save the cover image to $: the name has no picture "
         "extension.\nSpecify a PNG, JPEG, or GIF file.", false},
        {"a dot in a folder's name only", "art.v2/cover", 600, none, "Sorry, cannot save the cover image to $: the "
         "name has no picture extension.\nSpecify a PNG, JPEG, or GIF file.", false},
        {"design renders no picture", "cover.png", 0, none, "", false},
        {"folder missing outside the project", "../elsewhere/cover.png", 600, none,
         "Sorry, cannot save the cover image to %/elsewhere/cover.png: the folder %/elsewhere does not exist.", false},
        {"a file where its folder goes", "images/cover.png", 600,
         [](const testutil::TempDir& d) { testutil::WriteBytes(d.File("project/images"), "a file"); },
         "Sorry, cannot save the cover image to $: %/project/images is a file, not a folder.", false},
        {"a file further up the way", "images/big/cover.png", 600,
         [](const testutil::TempDir& d) { testutil::WriteBytes(d.File("project/images"), "a file"); },
         "Sorry, cannot save the cover image to $: %/project/images is a file, not a folder.", false},
        {"a folder where the image goes", "cover.png", 600,
         [](const testutil::TempDir& d) { wxMkdir(d.File("project/cover.png")); },
         "Sorry, cannot save the cover image to $: it is a folder, not a file.", false},
        // Opening it would wait for a reader; it stays a pipe.
        {"a named pipe where the image goes", "cover.png", 600,
         [](const testutil::TempDir& d) { mkfifo(d.File("project/cover.png").fn_str(), 0644); },
         "Sorry, cannot save the cover image to $: it is a named pipe (FIFO), not a regular file.", false},
        {"disk full, earlier image kept", "cover.png", 600,
         [](const testutil::TempDir& d) { testutil::WriteBytes(d.File("project/cover.png"), "EARLIER IMAGE"); },
         "Sorry, cannot save the cover image to $: " + Utf8(wxSysErrorMsgStr(EFBIG)) + ".", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testutil::TempDir dir;
        ASSERT_TRUE(wxMkdir(dir.File("project")));
        r.prepare(dir);
        const wxString cover = dir.File(wxString("project/") + r.coverFile);
        // wxFileExists is true for a plain file only, so neither the folder nor the pipe is opened
        // here; reading the pipe would wait for a writer.
        const std::string before = wxFileExists(cover) ? testutil::ReadBytes(cover) : std::string();
        struct stat was;
        // lstat looks at the entry without opening it or following a link, so it works for the
        // pipe as well. Type and inode are kept to show later that the very same entry is still
        // there.
        const bool there = lstat(cover.fn_str(), &was) == 0;
        // The render draws through the toolkit, which a forked child cannot
        // share: a pipe where the image goes is held open instead, so that
        // a save which opened it would leave its bytes there, not wait.
        const testutil::HeldPipe held(cover);
        RecordingProjectHost answers;
        ebDocument doc(answers.Host());
        doc.m_fileLocations.m_projectFolder = dir.File("project");
        doc.m_fileLocations.m_coverImageFile = r.coverFile;
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        // Object 0 of the default design is "Background". A width of 0 in one row leaves nothing
        // to render, and that failure has to pass without a message.
        doc.m_coverDesign.m_objects[0].m_width = r.objectWidth;
        if (!r.message.empty())
            answers.AnswerMessage(wxID_OK);
        // Held by a pointer so that the limit can start after the earlier image is written and end
        // right after the save. Its 13 characters would not fit under a limit of 8. Going over
        // such a limit gives EFBIG, which is why the row expects that text.
        std::unique_ptr<filefaults::FileSizeLimit> full;
        if (r.fullDisk)
            full = std::make_unique<filefaults::FileSizeLimit>(8);
        EXPECT_FALSE(doc.RegenerateCoverDesign());
        // Lifted before the checks, so that nothing but the save runs under the limit.
        full.reset();
        EXPECT_TRUE(held.Pending().empty()) << "bytes went into the pipe";
        EXPECT_EQ(before, wxFileExists(cover) ? testutil::ReadBytes(cover) : std::string());
        struct stat is;
        EXPECT_EQ(there, lstat(cover.fn_str(), &is) == 0);
        if (there) {
            EXPECT_EQ(was.st_mode & S_IFMT, is.st_mode & S_IFMT);
            // The same inode means that a failed save left the entry alone and did not put a copy
            // with equal content in its place.
            EXPECT_EQ(was.st_ino, is.st_ino);
        }
        // Missing folders are made inside the project folder but not outside it; this name must
        // not appear in any row.
        EXPECT_FALSE(wxDirExists(dir.File("elsewhere")));
        if (!r.message.empty()) {
            wxString message = wxString::FromUTF8(r.message.c_str());
            // With T for the temporary folder, "images/cover.png" gives
            // "T/project/images/cover.png: T/project/images is a file, not a folder." The row
            // outside the project spells its path out because the message has it tidied to
            // T/elsewhere/cover.png, while "$" would keep "project/../".
            message.Replace("$", cover);
            message.Replace("%", dir.Path());
            ASSERT_EQ(1u, answers.Messages().size());
            EXPECT_EQ(Utf8(message), Utf8(answers.Messages()[0]));
        } else {
            EXPECT_TRUE(answers.Messages().empty());
        }
    }
}

TEST(ProjectCover, NoPermissionToWriteIsNamed)
{
    testutil::TempDir dir;
    // Mode 0555 lets the folder be entered and listed but not written to, so creating the image in
    // it is what fails.
    ASSERT_TRUE(wxMkdir(dir.File("images"), 0555));
    RecordingProjectHost answers;
    ebDocument doc(answers.Host());
    doc.m_fileLocations.m_projectFolder = dir.Path();
    doc.m_fileLocations.m_coverImageFile = "images/cover.jpg";
    doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
    answers.AnswerMessage(wxID_OK);
    {
        // Tests run as root, whom permission bits do not stop otherwise.
        filefaults::PermissionsBind bind;
        ASSERT_TRUE(bind.Ok());
        // The scope ends right after this call, so the checks below run without the restriction.
        EXPECT_FALSE(doc.RegenerateCoverDesign());
    }
    ASSERT_EQ(1u, answers.Messages().size());
    EXPECT_EQ("Sorry, cannot save the cover image to " + Utf8(dir.File("images/cover.jpg")) + ": " +
                  Utf8(wxSysErrorMsgStr(EACCES)) + ".",
              Utf8(answers.Messages()[0]));
    // A save that works through a temporary file must not leave one behind either.
    EXPECT_TRUE(testutil::FolderEntries(dir.File("images")).empty());
}

// What the project tells of a place it cannot use, named by a path of a
// megabyte, quotes the path by its excerpt: a message box lays out all it is
// given.
TEST(ProjectMessages, QuoteALongPathByItsExcerpt)
{
    testutil::TempDir dir;
    // 1,048,576 characters in a single name, far more than common file systems accept, so each
    // road fails when the path is used and no set-up on disk is needed.
    const wxString mb(wxT('p'), 1u << 20);
    const struct {
        const char* what;
        // The roads differ in the method called but share the reporting: each must lead to exactly
        // one message.
        std::function<void(ebDocument&)> road;
        const char* message;   // "@" for the path quoted
        wxString quoted;
    } rows[] = {
        {"a cover image that cannot be written",
         [&mb](ebDocument& doc) {
             doc.m_fileLocations.m_coverImageFile = mb + wxT(".png");
             doc.RegenerateCoverDesign();
         },
         "Sorry, cannot save the cover image to @: ", dir.File(mb + wxT(".png"))},
        {"a cover image of an unknown extension",
         [&mb](ebDocument& doc) {
             doc.m_fileLocations.m_coverImageFile = wxT("cover.") + mb;
             doc.RegenerateCoverDesign();
         },
         "Sorry, cannot save the cover image to @: the name has no picture extension.", dir.File(wxT("cover.") + mb)},
        {"text files in a folder that cannot be opened",
         [&dir, &mb](ebDocument& doc) {
             wxArrayString files;
             doc.ConvertTextFilesToHTML(dir.File(mb), files, true);
         },
         "Sorry, could not open @.", dir.File(mb)},
        {"a project file that cannot be opened",
         [&dir, &mb](ebDocument& doc) { EXPECT_FALSE(doc.OnOpenDocument(dir.File(mb + wxT(".ebkproj")))); },
         "Sorry, cannot open this project file.\n\n@", dir.File(mb + wxT(".ebkproj"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingProjectHost answers;
        ebDocument doc(answers.Host());
        doc.m_fileLocations.m_projectFolder = dir.Path();
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        answers.AnswerMessage(wxID_OK);
        row.road(doc);
        ASSERT_EQ(1u, answers.Messages().size());
        const wxString& message = answers.Messages()[0];
        wxString expected = wxString::FromUTF8(row.message);
        // Uses the program's own excerpt function, so the test follows a change in its form. The
        // path quoted is the absolute one, though the cover rows name theirs relative to the
        // project folder.
        expected.Replace(wxT("@"), pnPathExcerpt(row.quoted));
        EXPECT_NE(wxNOT_FOUND, message.Find(expected)) << Utf8(message.Left(300));
        // Finding the excerpt does not rule out that the whole path follows elsewhere in the
        // message; the length does. The failure text is cut to 300 characters for the same reason.
        EXPECT_LT(message.length(), 2 * pnPATH_EXCERPT_LENGTH) << Utf8(message.Left(300));
    }
}

// Other tests here build on this design: they take object 0 for the background and expect pictures
// of 600 by 800, so a change of the default reaches them as well.
TEST(ProjectNew, DefaultDesignIsALockedFramedBackground)
{
    // One object "Background" at 0, 0, 600 x 800, locked, filled with a
    // colour (background style 1), one border (mode 1) 2 wide.
    const cdCoverDesign design = ebDocument::MakeDefaultCoverDesign();
    // Fatal, because the next line takes object 0.
    ASSERT_EQ(1u, design.m_objects.GetCount());
    const cdGraphicObject& background = design.m_objects[0];
    EXPECT_EQ("Background", Utf8(background.m_name));
    EXPECT_EQ(0, background.m_x);
    EXPECT_EQ(0, background.m_y);
    EXPECT_EQ(600, background.m_width);
    EXPECT_EQ(800, background.m_height);
    EXPECT_TRUE(background.m_locked);
    EXPECT_EQ(1, background.m_style.m_backgroundStyle);
    EXPECT_EQ(1, background.m_style.m_borderMode);
    EXPECT_EQ(2, background.m_style.m_firstBorder.m_width);
}

TEST(ProjectNew, FinishingTheWizard)
{
    // A row gives what the wizard left in the document and what must be stored after finishing.
    // "$/novel.zip", for example, becomes the destination novel.epub, relative to the project
    // folder, and the project file $/novel.ebkproj.
    struct Row {
        const char* name;
        const char* destination;        // as the wizard left it ("$" = the project folder)
        const char* styleSheet;
        bool newDesign;
        bool imported;
        const char* expectDestination;  // stored ("$" and "%" = the folders)
        const char* expectProjectFile;
        const char* expectName;         // the name the project goes by
        const char* expectStyleSheet;
        const char* expectChapter;      // the location of "$/text/ch1.txt"
    };
    const Row rows[] = {
        {"plain name", "$/book", "", false, false, "book.epub", "$/book.ebkproj", "book.ebkproj", "style.css",
         "text/ch1.txt"},
        {"other extension", "$/novel.zip", "", true, false, "novel.epub", "$/novel.ebkproj", "novel.ebkproj",
         "style.css", "text/ch1.txt"},
        {"upper-case extension kept", "$/Tale.EPUB", "$/css/own.css", false, false, "Tale.EPUB",
         "$/Tale.ebkproj", "Tale.ebkproj", "css/own.css", "text/ch1.txt"},
        {"imported e-book", "$/import", "", false, true, "import.epub", "$/import.ebkproj", "import.ebkproj", "",
         "text/ch1.txt"},
        // The project file's folder becomes the project folder when it is
        // saved: the chapter keeps its whole path.
        {"destination outside", "%/out/away", "", false, false, "%/out/away.epub", "%/out/away.ebkproj",
         "away.ebkproj", "style.css", "$/text/ch1.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testutil::TempDir project, outside;
        // The project file is saved beside the destination, so the folder has to exist for the row
        // that goes outside the project.
        wxMkdir(outside.File(wxT("out")));
        auto expand = [&](const char* s) {
            wxString t = wxString::FromUTF8(s);
            t.Replace(wxT("$"), project.Path());
            t.Replace(wxT("%"), outside.Path());
            return t;
        };
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.m_fileLocations.m_projectFolder = project.Path();
        doc.m_fileLocations.m_destinationFile = expand(r.destination);
        doc.m_fileLocations.m_styleSheetFile = expand(r.styleSheet);
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        // The folder scan lists whole paths; a file outside the project
        // folder keeps its own.
        doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(expand("$/text/ch1.txt")));
        doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(expand("%/far.txt")));
        // One call does the whole finishing: it settles the names, makes paths relative, decides
        // on the style sheet, renders the cover for a new design and saves. The checks below
        // follow these results one by one.
        doc.FinishNewProject(r.newDesign, r.imported);

        EXPECT_EQ(Utf8(expand(r.expectDestination)), Utf8(doc.m_fileLocations.m_destinationFile));
        EXPECT_EQ(Utf8(expand(r.expectProjectFile)), Utf8(doc.GetFilename()));
        EXPECT_EQ(r.expectName, Utf8(doc.GetUserReadableName()));
        ASSERT_EQ(2u, doc.m_fileLocations.m_htmlFiles.GetCount());
        EXPECT_EQ(Utf8(expand(r.expectChapter)), Utf8(doc.m_fileLocations.m_htmlFiles[0].m_location));
        EXPECT_EQ(Utf8(expand("%/far.txt")), Utf8(doc.m_fileLocations.m_htmlFiles[1].m_location));
        EXPECT_EQ(r.expectStyleSheet, Utf8(doc.m_fileLocations.m_styleSheetFile));
        // A style sheet is generated exactly when the book was not imported and the wizard named
        // none. "$/css/own.css" switches it off, and so does an import, which also leaves the name
        // empty.
        EXPECT_EQ(!r.imported && !*r.styleSheet, doc.m_epubOptions.m_generateStyleSheet);
        EXPECT_TRUE(wxFileExists(doc.GetFilename()));
        // Saving has to come last, since a change made after it would leave the document modified.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(r.newDesign, doc.m_autoGenerateCover);
        // The cover is looked for in the project folder, and its absence is checked too, so a
        // design that is not new must not be rendered.
        EXPECT_EQ(r.newDesign, wxFileExists(project.File(wxT("CoverDesign.jpg"))));
        if (r.newDesign) {
            EXPECT_EQ("CoverDesign.jpg", Utf8(doc.m_fileLocations.m_coverImageFile));
        }
    }
}

TEST(ProjectNew, AnExistingProjectFileIsReplacedOnlyWhenTheUserSaysSo)
{
    // Each answer gets a fresh folder and document, so the file replaced after "yes" cannot affect
    // the other case.
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "yes" : "no");
        testutil::TempDir project;
        const wxString existing = project.File(wxT("book.ebkproj"));
        ASSERT_TRUE(testutil::WriteBytes(existing, "another project"));
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.m_fileLocations.m_projectFolder = project.Path();
        doc.m_fileLocations.m_destinationFile = project.File(wxT("book"));
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        // Queued beforehand because the question is asked inside FinishNewProject, which needs the
        // answer before it can return.
        host.AnswerMessage(answer);
        doc.FinishNewProject(false, false);
        ASSERT_EQ(1u, host.Messages().size());
        EXPECT_NE(std::string::npos, Utf8(host.Messages()[0]).find(Utf8(existing))) << Utf8(host.Messages()[0]);
        // The document takes the name whatever the answer; "no" just keeps it from being written.
        EXPECT_EQ(Utf8(existing), Utf8(doc.GetFilename()));
        if (answer == wxID_NO) {
            EXPECT_EQ("another project", testutil::ReadBytes(existing));
            EXPECT_TRUE(doc.IsModified());
            // While this is false, wxDocument's own Save goes through Save As, so the refused file
            // is not silently overwritten the next time.
            EXPECT_FALSE(doc.GetDocumentSaved());
        } else {
            EXPECT_NE("another project", testutil::ReadBytes(existing));
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

TEST(ProjectText, ConvertsTextFilesBesideThemselves)
{
    testutil::TempDir dir;
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("a.txt")), "Alpha\n\nFirst.\n"));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("b.txt")), "Beta\n\nSecond.\n"));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("notes.md")), "not listed\n"));
    // A folder whose name fits the pattern; the count of three below leaves no room for it, nor
    // for notes.md.
    wxMkdir(dir.File(wxT("folder.txt")));
    RecordingProjectHost answers;
    ebDocument doc(answers.Host());
    doc.m_fileLocations.m_projectFolder = dir.Path();

    // Listing appends after what the caller's list already holds.
    wxArrayString listed;
    listed.Add(wxT("earlier"));
    ASSERT_TRUE(doc.ConvertTextFilesToHTML(dir.Path(), listed, true));
    ASSERT_EQ(3u, listed.GetCount());
    EXPECT_EQ("earlier", Utf8(listed[0]));
    // The order in which a folder lists its files is not fixed, so the entries are sorted before
    // they are compared by position.
    listed.RemoveAt(0);
    listed.Sort();
    EXPECT_EQ(Utf8(dir.File(wxT("a.txt"))), Utf8(listed[0]));
    EXPECT_EQ(Utf8(dir.File(wxT("b.txt"))), Utf8(listed[1]));
    // With the last argument true the files are only listed, and no page may have been made yet.
    EXPECT_FALSE(wxFileExists(dir.File(wxT("a.html"))));

    wxArrayString html;
    wxArrayString paths = listed;
    // Put in front so that a loop which stopped at the first missing file would convert nothing.
    // The pages come out in the order of the input.
    paths.Insert(dir.File(wxT("gone.txt")), 0);   // missing files are skipped
    ASSERT_TRUE(doc.ConvertTextFilesToHTML(paths, html));
    ASSERT_EQ(2u, html.GetCount());
    EXPECT_EQ(Utf8(dir.File(wxT("a.html"))), Utf8(html[0]));
    EXPECT_NE(std::string::npos, testutil::ReadBytes(dir.File(wxT("b.html"))).find("Second."));

    // The pages are there now: one question for both; No keeps them as they
    // are (and lists them), Yes converts the texts again.
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("a.txt")), "Alpha\n\nChanged.\n"));
    // "No" has to come first: once "yes" has converted a.txt, its page holds "Changed." and would
    // fail the check for "no".
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "yes" : "no");
        const size_t asked = answers.Messages().size();
        answers.AnswerMessage(answer);
        wxArrayString more;
        ASSERT_TRUE(doc.ConvertTextFilesToHTML(dir.Path(), more, false));
        more.Sort();
        ASSERT_EQ(2u, more.GetCount());
        EXPECT_EQ(Utf8(dir.File(wxT("a.html"))), Utf8(more[0]));
        EXPECT_EQ(Utf8(dir.File(wxT("b.html"))), Utf8(more[1]));
        // Counted against the number before the call, as the messages add up over both passes. One
        // more means that the two existing pages shared a single question.
        ASSERT_EQ(asked + 1, answers.Messages().size());
        EXPECT_EQ(0u, Utf8(answers.Messages().back()).rfind("2 HTML files already exist", 0))
            << Utf8(answers.Messages().back());
        // Holds in both directions: the new word must be in the page after "yes" and must be
        // missing after "no".
        EXPECT_EQ(answer == wxID_YES,
                  testutil::ReadBytes(dir.File(wxT("a.html"))).find("Changed.") != std::string::npos);
    }
}

TEST(ProjectText, ReportsFailures)
{
    testutil::TempDir dir;
    RecordingProjectHost answers;
    ebDocument doc(answers.Host());
    {
        answers.AnswerMessage(wxID_OK);
        wxArrayString files;
        EXPECT_FALSE(doc.ConvertTextFilesToHTML(dir.File(wxT("nowhere")), files, true));
        ASSERT_EQ(1u, answers.Messages().size());
        EXPECT_EQ("Sorry, could not open " + Utf8(dir.File(wxT("nowhere"))) + ".", Utf8(answers.Messages()[0]));
    }
    {
        // The HTML page's place is taken by a folder: the second file fails,
        // the first one's page stays listed.
        ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("a.txt")), "A\n"));
        ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("b.txt")), "B\n"));
        wxMkdir(dir.File(wxT("b.html")));
        answers.AnswerMessage(wxID_OK);
        wxArrayString in, out;
        in.Add(dir.File(wxT("a.txt")));
        in.Add(dir.File(wxT("b.txt")));
        EXPECT_FALSE(doc.ConvertTextFilesToHTML(in, out));
        // The page of a.txt was made before the failure and stays in the list, so a caller can
        // still use what was converted even though the call returns false.
        ASSERT_EQ(1u, out.GetCount());
        // The host keeps its messages from the block above, so the new one is the second, at index
        // 1.
        ASSERT_EQ(2u, answers.Messages().size());
        EXPECT_EQ("Sorry, could not convert " + Utf8(dir.File(wxT("b.txt"))) + ".\n\n" + Utf8(dir.File(wxT("b.html"))) +
                      " is a folder.",
                  Utf8(answers.Messages()[1]));
    }
}

TEST(ProjectCopy, CopiesEverythingButContentFilesWhenAsked)
{
    testutil::TempDir dir;
    ebDocument full;
    FillFullProject(full, dir.Path());
    // Set and compared separately, because FillFullProject leaves this level alone and
    // ExpectSameProject does not look at it.
    full.m_epubOptions.m_compressionLevel = 9;

    ebDocument copy;
    // Set before copying to show that the copy takes over the content but keeps its own file name.
    copy.SetFilename(wxT("/other/name.ebkproj"), false);
    copy.Copy(full, false);
    ExpectSameProject(full, copy);
    EXPECT_EQ(9, copy.m_epubOptions.m_compressionLevel);
    EXPECT_EQ("/other/name.ebkproj", Utf8(copy.GetFilename()));
    // The keyword provider holds a pointer to a document's basic information. Copying that pointer
    // along would make the copy answer with the source's title, and leave it dangling once the
    // source is gone.
    EXPECT_EQ(&copy.m_basicInfo, copy.m_keywordProvider.m_basicInfo);
    // Shows the same from outside: a title changed in the copy must appear in the copy's keyword
    // and must not reach the original's.
    copy.m_basicInfo.SetTitle(wxT("Changed in the copy"));
    EXPECT_EQ(0u, Utf8(copy.m_keywordProvider.GetKeywordValue(wxT("%TITLE%"))).rfind("Changed in the copy", 0));
    EXPECT_EQ(std::string::npos, Utf8(full.m_keywordProvider.GetKeywordValue(wxT("%TITLE%"))).find("Changed"));

    ebDocument skipped;
    skipped.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("kept.html")));
    // With true the list of content files is left as it was, neither replaced nor added to, while
    // the other locations are still taken over.
    skipped.Copy(full, true);
    ASSERT_EQ(1u, skipped.m_fileLocations.m_htmlFiles.GetCount());
    EXPECT_EQ("kept.html", Utf8(skipped.m_fileLocations.m_htmlFiles[0].m_location));
    EXPECT_EQ(Utf8(full.m_fileLocations.m_destinationFile), Utf8(skipped.m_fileLocations.m_destinationFile));
}
