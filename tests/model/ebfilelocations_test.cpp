// Content files, project paths, options and generated-page names.
#include "model/ebepuboptions.h"
#include "model/ebfilelocations.h"
#include "model/ebgeneratedcontentinfo.h"

#include <gtest/gtest.h>

namespace {

// Lists the files in the order given, so a file's position in the braces is its index in
// m_htmlFiles. The lookup tests below count on this. The files are names only; nothing here
// creates them on disk.
ebFileLocations ProjectAt(const wxString& folder, std::initializer_list<const wxChar*> files)
{
    ebFileLocations locations;
    locations.m_projectFolder = folder;
    for (const wxChar* file : files)
        locations.m_htmlFiles.Add(ebHtmlFile(file));
    return locations;
}

} // namespace

TEST(HtmlFile, KindByExtension)
{
    // The two flags are separate columns because a file may be neither kind, as c.doc is; the one
    // is not the opposite of the other.
    struct Row {
        const wxChar* location;
        bool html;
        bool text;
    };
    // Case does not matter: Chapter1.XHTML is HTML and notes.TXT is text. Only the last part of
    // the path counts, so the dot in dir.html/file belongs to the folder and gives the file no
    // extension.
    const Row rows[] = {
        { wxT("Chapter1.XHTML"), true, false }, { wxT("a.htm"), true, false },
        { wxT("b.xml"), true, false },          { wxT("x/y.html"), true, false },
        { wxT("notes.TXT"), false, true },      { wxT("c.doc"), false, false },
        { wxT("noext"), false, false },         { wxT("dir.html/file"), false, false },
        { wxT(""), false, false },
    };
    // The checks are EXPECTs that print the location, so one failing row is named and the
    // remaining rows still run.
    for (const Row& row : rows) {
        const ebHtmlFile file(row.location);
        EXPECT_EQ(file.IsHtmlFile(), row.html) << row.location;
        EXPECT_EQ(file.IsTextFile(), row.text) << row.location;
    }
}

TEST(HtmlFile, PagePathsAgainstTheProjectFolder)
{
    // The first two expected paths are for the content file itself, the last two for the page made
    // from it, each as a full path and then as a path within the book.
    struct Row {
        const wxChar* location;
        const wxChar* absolute;
        const wxChar* relative;
        const wxChar* absolutePage;
        const wxChar* relativePage;
    };
    // A page keeps an HTML extension just as it is written (ch3.HTML); another extension is
    // replaced, and a missing one is added, so notes.doc and ch2 give notes.html and ch2.html.
    // Absolute paths are joined but not tidied, while relative ones are resolved first:
    // ../p/sub/ch9.html stays /p/../p/sub/ch9.html in full, yet becomes sub/ch9.html in the book.
    const Row rows[] = {
        { wxT("text/ch1.txt"), wxT("/p/text/ch1.txt"), wxT("text/ch1.txt"), wxT("/p/text/ch1.html"), wxT("text/ch1.html") },
        { wxT("ch2"), wxT("/p/ch2"), wxT("ch2"), wxT("/p/ch2.html"), wxT("ch2.html") },
        { wxT("ch3.HTML"), wxT("/p/ch3.HTML"), wxT("ch3.HTML"), wxT("/p/ch3.HTML"), wxT("ch3.HTML") },
        { wxT("/q/ch4.txt"), wxT("/q/ch4.txt"), wxT("ch4.txt"), wxT("/q/ch4.html"), wxT("ch4.html") },
        { wxT("/p/sub/ch5.htm"), wxT("/p/sub/ch5.htm"), wxT("sub/ch5.htm"), wxT("/p/sub/ch5.htm"), wxT("sub/ch5.htm") },
        { wxT("notes.doc"), wxT("/p/notes.doc"), wxT("notes.doc"), wxT("/p/notes.html"), wxT("notes.html") },
        // Relative locations that climb: outside the folder by the bare name,
        // back inside it by the path they lead to; never a ".." in the book.
        { wxT("../../ch6.html"), wxT("/p/../../ch6.html"), wxT("ch6.html"), wxT("/p/../../ch6.html"), wxT("ch6.html") },
        { wxT("sub/../../q/ch7.txt"), wxT("/p/sub/../../q/ch7.txt"), wxT("ch7.txt"), wxT("/p/sub/../../q/ch7.html"), wxT("ch7.html") },
        { wxT("sub/../ch8.html"), wxT("/p/sub/../ch8.html"), wxT("ch8.html"), wxT("/p/sub/../ch8.html"), wxT("ch8.html") },
        { wxT("../p/sub/ch9.html"), wxT("/p/../p/sub/ch9.html"), wxT("sub/ch9.html"), wxT("/p/../p/sub/ch9.html"), wxT("sub/ch9.html") },
    };
    // The file list stays empty because these paths need only the project folder; a file need not
    // be listed in the project to be asked for them.
    const ebFileLocations locations = ProjectAt(wxT("/p"), {});
    for (const Row& row : rows) {
        const ebHtmlFile file(row.location);
        EXPECT_EQ(file.GetAbsoluteFile(locations), row.absolute) << row.location;
        EXPECT_EQ(file.GetRelativeFile(locations), row.relative) << row.location;
        EXPECT_EQ(file.GetAbsoluteHtmlFile(locations), row.absolutePage) << row.location;
        EXPECT_EQ(file.GetRelativeHtmlFile(locations), row.relativePage) << row.location;
    }
    // An empty project folder still joins.
    EXPECT_EQ(ebHtmlFile(wxT("a.txt")).GetAbsoluteHtmlFile(ebFileLocations()), wxT("/a.html"));
}

TEST(HtmlFile, InitAndCopy)
{
    ebHtmlFile file;
    EXPECT_EQ(file.m_guideType, wxT("<none>"));
    EXPECT_TRUE(file.m_showInToc);
    EXPECT_EQ(file.m_level, 1);
    EXPECT_TRUE(file.m_location.empty());
    EXPECT_TRUE(file.m_tocTitle.empty());

    // Each field gets a value other than its default, so a copy that missed one would show the
    // default and fail.
    file.m_location = wxT("ch1.html");
    file.m_tocTitle = wxT("One");
    file.m_guideType = wxT("text");
    file.m_showInToc = false;
    file.m_level = 3;
    ebHtmlFile copy(file);
    EXPECT_EQ(copy.m_location, wxT("ch1.html"));
    EXPECT_EQ(copy.m_tocTitle, wxT("One"));
    EXPECT_EQ(copy.m_guideType, wxT("text"));
    EXPECT_FALSE(copy.m_showInToc);
    EXPECT_EQ(copy.m_level, 3);

    // Init resets only the guide type, the contents flag and the level. The location and title
    // survive it, so it cannot be used to clear an entry for another file.
    file.Init();
    EXPECT_EQ(file.m_location, wxT("ch1.html"));
    EXPECT_EQ(file.m_tocTitle, wxT("One"));
    EXPECT_EQ(file.m_guideType, wxT("<none>"));
    EXPECT_TRUE(file.m_showInToc);
    EXPECT_EQ(file.m_level, 1);
}

TEST(FileLocations, AbsoluteLocation)
{
    // An absolute location is returned untouched and a relative one is joined to the folder.
    const ebFileLocations locations = ProjectAt(wxT("/p"), {});
    EXPECT_EQ(locations.GetAbsoluteLocation(wxT("")), wxT(""));
    EXPECT_EQ(locations.GetAbsoluteLocation(wxT("/x/y")), wxT("/x/y"));
    EXPECT_EQ(locations.GetAbsoluteLocation(wxT("y")), wxT("/p/y"));
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(ProjectAt(wxT("/p/"), {}).GetAbsoluteLocation(wxT("y")), wxT("/p/y"));
}

TEST(FileLocations, FindContentFileByPageName)
{
    // The indexes expected below follow this order: intro.html is 0, text/ch1.txt is 1 and
    // /elsewhere/ch2.txt is 2.
    const ebFileLocations locations =
        ProjectAt(wxT("/p"), { wxT("intro.html"), wxT("text/ch1.txt"), wxT("/elsewhere/ch2.txt") });
    struct Row {
        const wxChar* name;
        int index;
    };
    // The search compares names of generated pages, not of sources: text/ch1.html finds
    // text/ch1.txt at 1, while text/ch1.txt itself finds nothing. Backslashes and full paths are
    // accepted, but case must match. The file outside the project folder is found by its bare page
    // name, ch2.html, the same name its relative page path would have.
    const Row rows[] = {
        { wxT("text/ch1.html"), 1 },
        { wxT("text\\ch1.html"), 1 },
        { wxT("/p/text/ch1.html"), 1 },
        { wxT("Text/ch1.html"), -1 },
        { wxT("text/ch1.txt"), -1 },
        { wxT("intro.html"), 0 },
        { wxT("ch2.html"), 2 },
        { wxT(""), -1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(locations.FindHtmlFileByFilename(row.name), row.index) << row.name;
    EXPECT_EQ(ProjectAt(wxT("/p"), {}).FindHtmlFileByFilename(wxT("a.html")), -1);
}

TEST(FileLocations, CopyWithAndWithoutTheContentFiles)
{
    ebFileLocations source = ProjectAt(wxT("/src"), { wxT("s1.html") });
    source.m_workingFolder = wxT("work");
    source.m_destinationFile = wxT("book.epub");
    source.m_styleSheetFile = wxT("style.css");
    source.m_coverImageFile = wxT("cover.jpg");

    // Three files against the source's one, so the count alone tells whether the list was kept or
    // replaced.
    ebFileLocations kept = ProjectAt(wxT("/dst"), { wxT("a.html"), wxT("b.html"), wxT("c.html") });
    // With true the target keeps its own content files, while the project folder and the other
    // paths still come from the source.
    kept.Copy(source, true);
    EXPECT_EQ(kept.m_projectFolder, wxT("/src"));
    EXPECT_EQ(kept.m_workingFolder, wxT("work"));
    EXPECT_EQ(kept.m_destinationFile, wxT("book.epub"));
    EXPECT_EQ(kept.m_styleSheetFile, wxT("style.css"));
    EXPECT_EQ(kept.m_coverImageFile, wxT("cover.jpg"));
    // ASSERT rather than EXPECT, since the next line indexes the list and must not run on a
    // shorter one.
    ASSERT_EQ(kept.m_htmlFiles.GetCount(), 3u);
    EXPECT_EQ(kept.m_htmlFiles[2].m_location, wxT("c.html"));

    ebFileLocations replaced = ProjectAt(wxT("/dst"), { wxT("a.html"), wxT("b.html") });
    // With false the source's list replaces the target's two files instead of being added to them.
    replaced.Copy(source, false);
    ASSERT_EQ(replaced.m_htmlFiles.GetCount(), 1u);
    // Changing the copied entry must leave the source alone, which shows that the lists do not
    // share their objects.
    replaced.m_htmlFiles[0].m_location = wxT("changed.html");
    EXPECT_EQ(source.m_htmlFiles[0].m_location, wxT("s1.html"));

    ebFileLocations assigned;
    assigned = source;
    EXPECT_EQ(assigned.m_htmlFiles.GetCount(), 1u);
    // Assignment must make its own objects too; comparing addresses proves it without changing
    // either list.
    EXPECT_NE(&assigned.m_htmlFiles[0], &source.m_htmlFiles[0]);
}

TEST(EpubOptions, DefaultsAndCopy)
{
    ebEpubOptions options;
    EXPECT_TRUE(options.m_generateEpub);
    EXPECT_FALSE(options.m_generateMobipocket);
    EXPECT_FALSE(options.m_generateTitlePage);
    EXPECT_TRUE(options.m_generateContentsPage);
    EXPECT_TRUE(options.m_generateGuide);
    EXPECT_TRUE(options.m_generateCoverPage);
    EXPECT_FALSE(options.m_generateStyleSheet);
    EXPECT_TRUE(options.m_expandCoverImage);
    EXPECT_FALSE(options.m_allowHtmlInText);
    EXPECT_TRUE(options.m_titleFromFirstLine);
    EXPECT_EQ(options.m_importEncoding, wxT("UTF-8"));
    EXPECT_EQ(options.m_firstLineIndent, 10);
    EXPECT_EQ(options.m_paragraphSpacing, 10);
    EXPECT_EQ(options.m_compressionLevel, -1);

    // Every option here differs from the default checked above, so one that Copy forgot would keep
    // its default and fail. The indent and the spacing both start at 10 but become 3 and 4, which
    // also exposes a mix-up of the two. A new option needs a value here and a check after the
    // copy.
    ebEpubOptions changed;
    changed.m_generateEpub = false;
    changed.m_generateMobipocket = true;
    changed.m_generateTitlePage = true;
    changed.m_generateContentsPage = false;
    changed.m_generateGuide = false;
    changed.m_generateCoverPage = false;
    changed.m_generateStyleSheet = true;
    changed.m_expandCoverImage = false;
    changed.m_allowHtmlInText = true;
    changed.m_titleFromFirstLine = false;
    changed.m_importEncoding = wxT("ISO-8859-1");
    changed.m_firstLineIndent = 3;
    changed.m_paragraphSpacing = 4;
    changed.m_compressionLevel = 9;
    options.Copy(changed);
    EXPECT_FALSE(options.m_generateEpub);
    EXPECT_TRUE(options.m_generateMobipocket);
    EXPECT_TRUE(options.m_generateTitlePage);
    EXPECT_FALSE(options.m_generateContentsPage);
    EXPECT_FALSE(options.m_generateGuide);
    EXPECT_FALSE(options.m_generateCoverPage);
    EXPECT_TRUE(options.m_generateStyleSheet);
    EXPECT_FALSE(options.m_expandCoverImage);
    EXPECT_TRUE(options.m_allowHtmlInText);
    EXPECT_FALSE(options.m_titleFromFirstLine);
    EXPECT_EQ(options.m_importEncoding, wxT("ISO-8859-1"));
    EXPECT_EQ(options.m_firstLineIndent, 3);
    EXPECT_EQ(options.m_paragraphSpacing, 4);
    EXPECT_EQ(options.m_compressionLevel, 9);
}

TEST(GeneratedContentInfo, Defaults)
{
    // Nothing is set before the checks, so the values come from construction alone. The page files
    // are bare names without a folder.
    const ebGeneratedContentInfo info;
    EXPECT_EQ(info.m_contentsPageFile, wxT("TableOfContents.html"));
    EXPECT_EQ(info.m_contentsPageTitle, wxT("Table of Contents"));
    EXPECT_EQ(info.m_coverPageFile, wxT("CoverPage.html"));
    EXPECT_EQ(info.m_coverPageTitle, wxT("Cover Page"));
    EXPECT_EQ(info.m_titlePageFile, wxT("TitlePage.html"));
    EXPECT_EQ(info.m_titlePageTitle, wxT(""));
}
