// Whole builds of small projects, checked with outside readers: unzip for the
// archive, wxXmlDocument for the package and the NCX, epubcheck for the book.
#include "epub/ebepubgenerator.h"
#include "epub/ebepubparser.h"
#include "epubcheck.h"
#include "epubtestsupport.h"
#include "filefaults.h"
#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxstringtable.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/uri.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>


#include <sys/stat.h>
#include <unistd.h>

using epubtest::Content;
using epubtest::EpubcheckClean;
using epubtest::HaveEpubcheck;
using epubtest::Put;

namespace {

const char* const kXhtmlHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";

std::string Page(const std::string& title, const std::string& css, const std::string& body)
{
    return std::string(kXhtmlHead) + "<head>\n<title>" + title + "</title>\n" +
           "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + css + "\" />\n</head>\n<body>\n" + body +
           "\n</body>\n</html>\n";
}

const char* const kFigure = "images/figures/gr\xC3\xBC\xC3\x9F" "e&co.png";

// A project as an author would keep it: cover, style sheet and images in
// subfolders, a hidden folder, nested sections, XHTML, HTML and plain-text
// chapters, non-ASCII letters and "&" in titles and file names.
void MakeRealisticProject(const testutil::TempDir& dir, ebEpubGenerator& gen)
{
    ASSERT_TRUE(Put(dir.File("images/cover.jpg"), epubtest::Data("cover.jpg")));
    ASSERT_TRUE(Put(dir.File(wxString::FromUTF8(kFigure)), epubtest::Data("figure.png")));
    ASSERT_TRUE(Put(dir.File("images/small.gif"), epubtest::Data("small.gif")));
    ASSERT_TRUE(Put(dir.File("images/diagram.svg"), epubtest::Data("diagram.svg")));
    ASSERT_TRUE(Put(dir.File(".hidden/secret.png"), epubtest::Data("figure.png")));
    ASSERT_TRUE(Put(dir.File("images/favicon.ico"), epubtest::Data("favicon.ico")));
    ASSERT_TRUE(Put(dir.File("images/.private.png"), epubtest::Data("figure.png")));
    if (!wxDirExists(dir.File("out")))
        wxMkdir(dir.File("out"));
    ASSERT_TRUE(Put(dir.File("style/book.css"), "p { margin: 0; }\nimg { max-width: 100%; }\n"));
    ASSERT_TRUE(Put(dir.File("chapters/01-intro.xhtml"),
                    Page("Einleitung", "../style/book.css",
                         "<h1>Einleitung</h1>\n<p>Ein Bild:</p>\n"
                         "<p><img src=\"../images/figures/gr\xC3\xBC\xC3\x9F" "e&amp;co.png\" alt=\"Gr\xC3\xBC\xC3\x9F" "e\" /></p>\n"
                         "<p><img src=\"../images/small.gif\" alt=\"klein\" /> <img src=\"../images/diagram.svg\" alt=\"Diagramm\" /></p>")));
    ASSERT_TRUE(Put(dir.File("chapters/zwei&drei.html"),
                    Page("Zwei &amp; Drei", "../style/book.css",
                         "<h2>Zwei &amp; Drei</h2>\n<p>\xC3\x9C" "ber Stock &amp; Stein.</p>")));
    ASSERT_TRUE(Put(dir.File("text/drei.txt"),
                    "Kapitel Drei & Vier < 5\n\nErster Absatz.\r\nZweiter Absatz: \xC3\xA4\xC3\xB6\xC3\xBC.\n"));
    ASSERT_TRUE(Put(dir.File("chapters/vier.html"),
                    Page("Vier", "../style/book.css", "<h1>Vier</h1>\n<p>Ende.</p>")));

    gen.Init();
    ebFileLocations& loc = gen.m_locations;
    loc.m_projectFolder = dir.Path();
    loc.m_workingFolder = "build/";
    loc.m_destinationFile = wxString::FromUTF8("out/stra\xC3\x9F" "e&sterne.epub");
    loc.m_styleSheetFile = "style/book.css";
    loc.m_coverImageFile = "images/cover.jpg";
    loc.m_htmlFiles.Add(Content("chapters/01-intro.xhtml", "Einleitung", 1, "text"));
    loc.m_htmlFiles.Add(Content("chapters/zwei&drei.html", wxString::FromUTF8("Zwei & Drei \xC3\x9C" "ber"), 2));
    loc.m_htmlFiles.Add(Content("text/drei.txt", "Kapitel Drei & Vier < 5", 3));
    loc.m_htmlFiles.Add(Content("chapters/vier.html", "Vier", 1));

    ebBasicInfo& info = gen.m_basicInfo;
    info.SetTitle(wxString::FromUTF8("Stra\xC3\x9F" "e & Sterne"));
    info.SetAuthor(wxString::FromUTF8("J\xC3\xB6rg M\xC3\xBCller"));
    info.SetLanguage("de");
    info.SetId("urn:uuid:6a1f0e1c-1a1b-4c5d-8e9f-0123456789ab");
    info.SetPublisher("Verlag <Nord> & Co");
    info.SetDate("2024-05-01");
    info.SetSubject("Roman");
    info.SetDescription("Eine Geschichte.");

    gen.m_options.m_generateTitlePage = true;
    gen.m_options.m_generateContentsPage = true;
    gen.m_options.m_generateCoverPage = true;
    gen.m_options.m_generateGuide = true;
    gen.m_options.m_compressionLevel = 9;
}

bool Build(ebEpubGenerator& gen)
{
    wxCSConv conv(gen.m_options.m_importEncoding);
    int flags = 0;
    if (gen.m_options.m_titleFromFirstLine)
        flags |= ebTEXT_TITLE_FROM_FIRST_LINE;
    if (gen.m_options.m_allowHtmlInText)
        flags |= ebTEXT_ALLOW_HTML;
    return gen.ConvertTextFilesToHTML(flags, conv) && gen.GenerateEpub();
}

std::unique_ptr<wxXmlDocument> LoadXml(const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
    wxLogNull quiet;
    if (!doc->Load(in))
        doc.reset();
    return doc;
}

std::vector<wxXmlNode*> Elements(wxXmlNode* node, const wxString& name)
{
    std::vector<wxXmlNode*> list;
    for (wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            list.push_back(c);
    return list;
}

wxXmlNode* Element(wxXmlNode* node, const wxString& name)
{
    std::vector<wxXmlNode*> list = Elements(node, name);
    return list.empty() ? nullptr : list.front();
}

wxString Unescape(const wxString& href)
{
    return wxURI::Unescape(href);
}

wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    return names;
}

} // namespace

TEST(EpubBuild, RealisticBook)
{
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    chmod(dir.File("images/small.gif").fn_str(), 0640);
    const mode_t mask = umask(022);
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    umask(mask);
    const wxString book = dir.File(wxString::FromUTF8("out/stra\xC3\x9F" "e&sterne.epub"));
    ASSERT_TRUE(wxFileExists(book));
    // Copies keep their source's permission bits; the book gets a new file's.
    struct stat st;
    ASSERT_EQ(0, stat(dir.File("build/OPS/images/small.gif").fn_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777u);
    ASSERT_EQ(0, stat(book.fn_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777u);

    // The log ends with the two success lines.
    EXPECT_NE(wxNOT_FOUND, gen.m_log.Find("Epub compilation successful at ")) << gen.m_log;
    EXPECT_TRUE(gen.m_log.EndsWith("Created " + book + ".\n")) << gen.m_log;

    // Entry order: fixed pages first, images in search order (a folder's own
    // files, in listing order, before its subfolders), style sheet, content
    // in list order, package last.  Nothing hidden, nothing of the working
    // folder, no icon (the package could not declare it).
    const wxArrayString names = epubtest::ZipNames(book);
    ASSERT_EQ(16u, names.size()) << wxJoin(names, '\n');
    const char* const head[] = {"mimetype", "META-INF/container.xml", "OPS/toc.ncx", "OPS/images/cover.jpg",
                                "OPS/CoverPage.html", "OPS/TitlePage.html", "OPS/TableOfContents.html"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(wxString(head[i]), names[i]);
    std::set<wxString> ownImages = {names[7], names[8]};
    EXPECT_EQ((std::set<wxString>{"OPS/images/small.gif", "OPS/images/diagram.svg"}), ownImages);
    const char* const tail[] = {"OPS/style/book.css", "OPS/chapters/01-intro.xhtml",
                                "OPS/chapters/zwei&drei.html", "OPS/text/drei.html",
                                "OPS/chapters/vier.html", "OPS/content.opf"};
    EXPECT_EQ(wxString::FromUTF8("OPS/") + wxString::FromUTF8(kFigure), names[9]);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(wxString(tail[i]), names[10 + i]);

    // "mimetype" first, stored, no extra field, exactly the 20 bytes.
    epubtest::LocalHeader first;
    ASSERT_TRUE(epubtest::ReadFirstLocalHeader(book, first));
    EXPECT_EQ(0u, first.method);
    EXPECT_EQ("mimetype", first.name);
    EXPECT_EQ(0u, first.extraLength);
    EXPECT_EQ("application/epub+zip", first.data);

    // Every other entry is deflated (zipinfo's method column).
    wxArrayString argv, listing;
    argv.Add("unzip");
    argv.Add("-Z");
    argv.Add(book);
    epubtest::Run(argv, &listing);
    for (const wxString& line : listing) {
        if (line.EndsWith(" mimetype")) {
            EXPECT_NE(wxNOT_FOUND, line.Find(" stor ")) << line;
        } else if (line.StartsWith("-")) {
            EXPECT_NE(wxNOT_FOUND, line.Find(" def")) << line;
        }
    }
    // The whole archive reads back with an independent reader: every entry
    // inflated and its checksum compared.
    wxArrayString testArgv, testOutput;
    testArgv.Add("unzip");
    testArgv.Add("-tq");
    testArgv.Add(book);
    EXPECT_EQ(0, epubtest::Run(testArgv, &testOutput)) << wxJoin(testOutput, '\n');

    EXPECT_EQ("<?xml version=\"1.0\" ?>\n"
              "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
              "   <rootfiles>\n"
              "      <rootfile full-path=\"OPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
              "   </rootfiles>\n"
              "</container>\n",
              epubtest::ZipEntry(book, "META-INF/container.xml"));

    // The package: every item names an entry of the archive, ids are unique
    // XML names, the spine holds the pages in order, the cover meta names the
    // cover image's item.
    std::unique_ptr<wxXmlDocument> opf = LoadXml(epubtest::ZipEntry(book, "OPS/content.opf"));
    ASSERT_TRUE(opf != nullptr);
    wxXmlNode* package = opf->GetRoot();
    EXPECT_EQ(wxString("BookId"), package->GetAttribute("unique-identifier"));
    wxXmlNode* metadata = Element(package, "metadata");
    EXPECT_EQ(wxString::FromUTF8("Stra\xC3\x9F" "e & Sterne"), Element(metadata, "dc:title")->GetNodeContent());
    EXPECT_EQ(wxString("Verlag <Nord> & Co"), Element(metadata, "dc:publisher")->GetNodeContent());
    std::map<wxString, wxString> idOfHref;
    std::set<wxString> ids;
    for (wxXmlNode* item : Elements(Element(package, "manifest"), "item")) {
        const wxString href = Unescape(item->GetAttribute("href"));
        EXPECT_NE(wxNOT_FOUND, names.Index("OPS/" + href, true)) << href;
        EXPECT_TRUE(ids.insert(item->GetAttribute("id")).second) << item->GetAttribute("id");
        idOfHref[href] = item->GetAttribute("id");
    }
    EXPECT_EQ(13u, idOfHref.size());   // all but mimetype, container and the package
    EXPECT_EQ(wxString("images_cover"), idOfHref["images/cover.jpg"]);
    EXPECT_EQ(wxString("chapters_zwei_drei"), idOfHref["chapters/zwei&drei.html"]);
    wxString coverMeta;
    for (wxXmlNode* meta : Elements(metadata, "meta"))
        if (meta->GetAttribute("name") == "cover")
            coverMeta = meta->GetAttribute("content");
    EXPECT_EQ(wxString("images_cover"), coverMeta);
    std::vector<wxString> spine;
    for (wxXmlNode* ref : Elements(Element(package, "spine"), "itemref"))
        spine.push_back(ref->GetAttribute("idref"));
    const std::vector<wxString> expectedSpine = {"CoverPage", "TitlePage", "TableOfContents",
                                                 "chapters_01-intro", "chapters_zwei_drei", "text_drei",
                                                 "chapters_vier"};
    EXPECT_EQ(expectedSpine, spine);
    std::vector<wxXmlNode*> guide = Elements(Element(package, "guide"), "reference");
    ASSERT_EQ(2u, guide.size());
    EXPECT_EQ(wxString("CoverPage.html"), guide[0]->GetAttribute("href"));
    EXPECT_EQ(wxString("chapters/01-intro.xhtml"), guide[1]->GetAttribute("href"));

    // The NCX: cover, title and contents pages, then the sections nested by level.
    std::unique_ptr<wxXmlDocument> ncx = LoadXml(epubtest::ZipEntry(book, "OPS/toc.ncx"));
    ASSERT_TRUE(ncx != nullptr);
    wxString outline;
    std::function<void(wxXmlNode*, int)> walk = [&](wxXmlNode* node, int depth) {
        for (wxXmlNode* point : Elements(node, "navPoint")) {
            const wxString src = Unescape(Element(point, "content")->GetAttribute("src"));
            EXPECT_TRUE(idOfHref.count(src)) << src;
            outline << wxString(' ', depth * 2) << point->GetAttribute("playOrder") << " "
                    << Element(Element(point, "navLabel"), "text")->GetNodeContent() << "\n";
            walk(point, depth + 1);
        }
    };
    walk(Element(ncx->GetRoot(), "navMap"), 0);
    EXPECT_EQ(wxString::FromUTF8("1 Cover Page\n2 Stra\xC3\x9F" "e & Sterne\n3 Table of Contents\n4 Einleitung\n"
                                 "  5 Zwei & Drei \xC3\x9C" "ber\n    6 Kapitel Drei & Vier < 5\n7 Vier\n"),
              outline);

    // The plain-text chapter, made beside its text and packed as XHTML.
    const std::string drei = epubtest::ZipEntry(book, "OPS/text/drei.html");
    EXPECT_NE(std::string::npos, drei.find("<h3 class=\"chapter_heading\">Kapitel Drei &amp; Vier &lt; 5</h3>"));
    EXPECT_NE(std::string::npos, drei.find("href=\"../style/book.css\""));
    EXPECT_NE(std::string::npos, drei.find("<p class=\"p_normal\">Zweiter Absatz: \xC3\xA4\xC3\xB6\xC3\xBC.</p>"));

    // A second build on the same working folder gives the same entries: the
    // working folder (given with a trailing "/") is never searched.
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    EXPECT_EQ(names, epubtest::ZipNames(book));
    // No temporary file is left beside the book.
    EXPECT_EQ(1u, FilesIn(dir.File("out")).size());

    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    EXPECT_TRUE(EpubcheckClean(book, report)) << report;
}

namespace {

// The inode of the symbolic link at the path, which stays while the link is
// left alone; 0 when the path is no link.
ino_t LinkInode(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode) ? st.st_ino : 0;
}

} // namespace

// The book, the Mobipocket book and the pages made from text chapters are the
// author's files: a build writes them where their symbolic links lead, as an
// editor saves, keeping the files' permission bits, and the links stay.  The
// working folder is the build's own, and the e-book import copies into the
// project folder: their copies replace a link and never write where it
// leads.  epubcheck finds the book written through the link clean.
TEST(EpubBuild, OutputsGoWhereTheirLinksLeadAndCopiesNever)
{
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ASSERT_TRUE(wxMkdir(dir.File("elsewhere")));
    const auto plant = [&dir](const char* text, const char* link) {
        ASSERT_EQ(0, symlink(text, dir.File(link).fn_str()));
    };
    // The book through a relative link to no file yet, the Mobipocket book
    // through one to an older book, the page through an absolute one to an
    // empty file (which a conversion may replace).
    const wxString book = dir.File(wxString::FromUTF8("out/stra\xC3\x9F" "e&sterne.epub"));
    const wxString mobi = book.BeforeLast('.') + ".mobi";
    const wxString page = dir.File("text/drei.html");
    ASSERT_EQ(0, symlink("../elsewhere/book.epub", book.fn_str()));
    ASSERT_EQ(0, symlink("../elsewhere/book.mobi", mobi.fn_str()));
    ASSERT_TRUE(Put(dir.File("elsewhere/book.mobi"), "OLD MOBI"));
    ASSERT_EQ(0, chmod(dir.File("elsewhere/book.mobi").fn_str(), 0640));
    ASSERT_TRUE(Put(dir.File("elsewhere/drei.html"), ""));
    ASSERT_EQ(0, symlink(dir.File("elsewhere/drei.html").fn_str(), page.fn_str()));
    ASSERT_TRUE(Put(dir.File("bin/compiler"), "#!/bin/sh\nprintf 'MOBI' > \"${1%.opf}.mobi\"\n"));
    ASSERT_EQ(0, chmod(dir.File("bin/compiler").fn_str(), 0700));
    gen.m_options.m_generateMobipocket = true;
    gen.m_mobigenCommand = dir.File("bin/compiler");
    // Files of the working folder, a generated one and a copy, as links to
    // files of the user's own.
    ASSERT_TRUE(Put(dir.File("elsewhere/mine.opf"), "mine"));
    ASSERT_TRUE(Put(dir.File("elsewhere/mine.html"), "mine"));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("build/OPS/chapters"), 0777, wxPATH_MKDIR_FULL));
    const char* const opf = "build/OPS/content.opf";
    const char* const copy = "build/OPS/chapters/vier.html";
    const std::string mineOpf = testutil::Utf8(dir.File("elsewhere/mine.opf"));
    const std::string mineHtml = testutil::Utf8(dir.File("elsewhere/mine.html"));
    plant(mineOpf.c_str(), opf);
    plant(mineHtml.c_str(), copy);
    const std::map<wxString, ino_t> links = {{book, LinkInode(book)}, {mobi, LinkInode(mobi)}, {page, LinkInode(page)}};

    ASSERT_TRUE(Build(gen)) << gen.m_log;
    for (const auto& link : links)
        EXPECT_EQ(link.second, LinkInode(link.first)) << "the link was replaced: " << testutil::Utf8(link.first);
    const wxString written = dir.File("elsewhere/book.epub");
    EXPECT_EQ(16u, epubtest::ZipNames(written).size());
    EXPECT_EQ("MOBI", testutil::ReadBytes(dir.File("elsewhere/book.mobi")));
    EXPECT_EQ(0640, QuenlarkFileUtilities::GetFileMode(dir.File("elsewhere/book.mobi")) & 07777);
    const std::string converted = testutil::ReadBytes(dir.File("elsewhere/drei.html"));
    EXPECT_NE(std::string::npos, converted.find("<h3 class=\"chapter_heading\">"));
    EXPECT_EQ(converted, epubtest::ZipEntry(written, "OPS/text/drei.html"));
    for (const char* file : {opf, copy}) {
        EXPECT_EQ(0u, LinkInode(dir.File(file))) << file;
        EXPECT_EQ(epubtest::ZipEntry(written, wxString(file).Mid(6)), testutil::ReadBytes(dir.File(file))) << file;
    }
    // The import's copies over links again: a file copied into the project
    // folder, and one taken out of a book.
    ASSERT_EQ(0, unlink(dir.File(opf).fn_str()));
    ASSERT_EQ(0, unlink(dir.File(copy).fn_str()));
    plant(mineOpf.c_str(), opf);
    plant(mineHtml.c_str(), copy);
    ASSERT_TRUE(ebEpubGenerator::CopyFileWithDirCreation(dir.File("style/book.css"), dir.File(opf)));
    ASSERT_TRUE(ebEpubParser::ExtractFileFromArchive(written, "mimetype", dir.File(copy)));
    EXPECT_EQ(0u, LinkInode(dir.File(opf)));
    EXPECT_EQ(testutil::ReadBytes(dir.File("style/book.css")), testutil::ReadBytes(dir.File(opf)));
    EXPECT_EQ(0u, LinkInode(dir.File(copy)));
    EXPECT_EQ("application/epub+zip", testutil::ReadBytes(dir.File(copy)));
    EXPECT_EQ("mine", testutil::ReadBytes(dir.File("elsewhere/mine.opf")));
    EXPECT_EQ("mine", testutil::ReadBytes(dir.File("elsewhere/mine.html")));
    // Nothing is left beside the links or the files they lead to.
    EXPECT_EQ(2u, FilesIn(dir.File("out")).size());
    EXPECT_EQ(5u, FilesIn(dir.File("elsewhere")).size());

    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    EXPECT_TRUE(EpubcheckClean(written, report)) << report;
}

TEST(EpubBuild, PublisherSiteAsTypedLinksTheCover)
{
    // The cover picture links the publisher's site, typed as people type it.
    // The link is always a URI (a bare host name is no file of the book);
    // the package keeps the value as typed.  epubcheck finds each book clean.
    struct Row {
        const char* typed;
        const char* href;   // as written in the cover page
        bool clean;         // false: epubcheck warns (but finds no error)
    };
    const Row rows[] = {
        {"www.example.org", "http://www.example.org", true},
        {"example.org/search?q=two words&lang=en", "http://example.org/search?q=two%20words&amp;lang=en", true},
        {"https://example.org/<new> \"books\"", "https://example.org/%3Cnew%3E%20%22books%22", true},
        {"example.org/stra\xC3\x9F" "e", "http://example.org/stra\xC3\x9F" "e", true},
        // epubcheck warns that it cannot parse a host name with non-ASCII
        // letters (it wants the name's ASCII form); readers follow it.
        {"b\xC3\xBC" "cher.example/stra\xC3\x9F" "e", "http://b\xC3\xBC" "cher.example/stra\xC3\x9F" "e", false},
        {"https://example.org/books/", "https://example.org/books/", true},
        {"mailto:verlag@example.org", "mailto:verlag@example.org", true},
    };
    testutil::EpubcheckBatch books;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        const wxString typed = wxString::FromUTF8(r.typed);
        gen.m_basicInfo.SetUrl(typed);
        ASSERT_TRUE(Build(gen)) << gen.m_log;
        const wxString book = gen.m_locations.m_destinationFile;
        books.Add(book, r.clean ? testutil::EpubcheckBatch::Clean : testutil::EpubcheckBatch::NoError, r.typed);
        const std::string cover = epubtest::ZipEntry(book, "OPS/CoverPage.html");
        EXPECT_NE(std::string::npos, cover.find(std::string("<a href=\"") + r.href + "\"><img ")) << cover;
        std::unique_ptr<wxXmlDocument> opf = LoadXml(epubtest::ZipEntry(book, "OPS/content.opf"));
        ASSERT_TRUE(opf != nullptr);
        wxXmlNode* relation = Element(Element(opf->GetRoot(), "metadata"), "dc:relation");
        ASSERT_TRUE(relation != nullptr);
        EXPECT_EQ(typed, relation->GetNodeContent());
    }
    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    books.Check();
}

TEST(EpubBuild, GeneratedStyleSheetBookPassesEpubcheck)
{
    // A second realistic book: generated style sheet, no title page, cover
    // image outside the project, a chapter with a blank in its file name, a
    // page template.
    testutil::TempDir outside;
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ASSERT_TRUE(Put(outside.File("front cover.jpg"), epubtest::Data("cover.jpg")));
    gen.m_locations.m_coverImageFile = outside.File("front cover.jpg");
    gen.m_options.m_generateStyleSheet = true;
    gen.m_options.m_generateTitlePage = false;
    gen.m_options.m_paragraphSpacing = 15;
    gen.m_locations.m_workingFolder = "./work";
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    const wxString book = gen.m_locations.m_destinationFile;

    EXPECT_EQ(std::string(ebEpubGenerator::MakeCSSText(10, 15).utf8_str()),
              testutil::ReadBytes(dir.File("style/book.css")));
    EXPECT_EQ(std::string(ebEpubGenerator::MakeCSSText(10, 15).utf8_str()),
              epubtest::ZipEntry(book, "OPS/style/book.css"));
    const wxArrayString names = epubtest::ZipNames(book);
    EXPECT_EQ(wxString("OPS/front cover.jpg"), names[3]);
    for (const wxString& name : names)
        EXPECT_FALSE(name.StartsWith("OPS/work")) << name;
    const std::string opf = epubtest::ZipEntry(book, "OPS/content.opf");
    EXPECT_NE(std::string::npos, opf.find("href=\"front%20cover.jpg\"")) << opf;
    EXPECT_NE(std::string::npos, opf.find("<meta name=\"cover\" content=\"front_cover\"/>")) << opf;
    EXPECT_NE(std::string::npos, epubtest::ZipEntry(book, "OPS/CoverPage.html").find("src=\"front%20cover.jpg\""));

    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    // A blank in a file name draws epubcheck's one advice about it, nothing else.
    wxString report;
    EpubcheckClean(book, report);
    EXPECT_EQ(wxNOT_FOUND, report.Find("ERROR")) << report;
    wxArrayString warnings;
    for (const wxString& line : wxSplit(report, '\n'))
        if (line.StartsWith("WARNING") && !line.Contains("PKG-010"))
            warnings.Add(line);
    EXPECT_TRUE(warnings.empty()) << report;
}

TEST(EpubBuild, GeneratedStyleSheetIsSavedSafely)
{
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    gen.m_options.m_generateStyleSheet = true;
    const wxString sheet = dir.File("style/book.css");
    const std::string own = testutil::ReadBytes(sheet);
    const std::string generated(ebEpubGenerator::MakeCSSText(10, 10).utf8_str());
    ASSERT_TRUE(gen.InitialChecks()) << gen.m_log;
    {
        // The disk fills up while the sheet is written: the author's sheet stays.
        filefaults::FileSizeLimit limit(own.size() + 10);
        gen.CreateCSSFile();
    }
    EXPECT_EQ(own, testutil::ReadBytes(sheet));
    EXPECT_EQ(std::vector<std::string>{"book.css"}, testutil::FolderEntries(dir.File("style")));

    // Written, the author's sheet is kept beside it as ".bak", also when the
    // unchanged sheet is written again.
    for (int build = 0; build < 2; ++build) {
        ASSERT_TRUE(gen.CreateCSSFile()) << gen.m_log;
        EXPECT_EQ(generated, testutil::ReadBytes(sheet));
        EXPECT_EQ(own, testutil::ReadBytes(sheet + ".bak"));
    }
    // Other options: the previous version becomes the backup.
    gen.m_options.m_paragraphSpacing = 20;
    ASSERT_TRUE(gen.CreateCSSFile()) << gen.m_log;
    EXPECT_EQ(std::string(ebEpubGenerator::MakeCSSText(10, 20).utf8_str()), testutil::ReadBytes(sheet));
    EXPECT_EQ(generated, testutil::ReadBytes(sheet + ".bak"));
}

// A build has no one to ask: a style sheet that cannot be rewritten fails the
// build without the question a save puts to the user.
TEST(EpubBuild, StyleSheetThatCannotBeReplacedFailsWithoutAQuestion)
{
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    gen.m_options.m_generateStyleSheet = true;
    ASSERT_TRUE(gen.InitialChecks()) << gen.m_log;
    // Tests run as root, where permission bits stop nothing: a folder in the
    // sheet's place can be neither renamed over nor copied onto.
    const wxString sheet = dir.File("style/book.css");
    ASSERT_TRUE(wxRemoveFile(sheet));
    ASSERT_TRUE(wxMkdir(sheet));
    int asked = 0;
    const pnFileQuestion previous = pnSetFileQuestion([&asked](const wxString&, const wxString&, wxWindow*) {
        ++asked;
        return false;
    });
    bool created;
    {
        wxLogNull quiet;
        created = gen.CreateCSSFile();
    }
    pnSetFileQuestion(previous);
    EXPECT_FALSE(created);
    EXPECT_EQ(0, asked);
    EXPECT_TRUE(wxDirExists(sheet));
    EXPECT_EQ(std::vector<std::string>{"book.css"}, testutil::FolderEntries(dir.File("style")));
}

// Characters XML 1.0 excludes, wherever a project holds them (typed into its
// metadata and attributes, its contents titles and guide types, its text
// chapters, the string table's words, the publisher's site), never reach a
// file the build writes: a control character is dropped, any other such
// character becomes U+FFFD.  Every XML file of the book then loads with
// expat, and epubcheck finds no error in it.
TEST(EpubBuild, CharactersXmlCannotHoldAreNeverWritten)
{
    const struct {
        const char* what;
        wxUint32 character;
        const char* becomes;   // UTF-8
    } rows[] = {
        {"U+0001", 0x1, ""},
        {"a vertical tab", 0xB, ""},
        {"U+001F", 0x1F, ""},
        {"U+FFFE", 0xFFFE, "\xEF\xBF\xBD"},
        {"U+FFFF", 0xFFFF, "\xEF\xBF\xBD"},
        {"a lone surrogate", 0xD800, "\xEF\xBF\xBD"},
    };
    bool checked = false;
    for (const auto& row : rows) {
        for (const bool allowHtml : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (allowHtml ? ", HTML allowed in text" : ""));
            const wxString c(wxUniChar(row.character));
            const auto held = [&c](const char* text) { return wxString(text) + c + wxT("X"); };
            const std::string written = std::string(row.becomes) + "X";
            testutil::TempDir dir;
            ebEpubGenerator gen;
            MakeRealisticProject(dir, gen);
            // A text file in UTF-8 cannot hold a surrogate: its title then
            // holds the letter alone.
            const bool surrogate = row.character >= 0xD800 && row.character <= 0xDFFF;
            const std::string inText = surrogate ? std::string() : std::string(c.utf8_str());
            const std::string textTitle = (surrogate ? std::string() : std::string(row.becomes)) + "X";
            ASSERT_TRUE(Put(dir.File("text/drei.txt"),
                            "Kapitel " + inText + "X\n\nErster " + inText + "Absatz.\n\x01\x0B\n"));
            gen.m_options.m_titleFromFirstLine = true;
            gen.m_options.m_allowHtmlInText = allowHtml;
            gen.m_options.m_importEncoding = "UTF-8";
            ebBasicInfo& info = gen.m_basicInfo;
            for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e)
                info.GetElement(e)->SetDefaultValue(held(e == 6 ? "www.example.org/" : "Wert"));
            // Readers check these two.
            info.SetDate("2024-05-01");
            info.SetLanguage("de");
            info.m_author.m_instances[0].SetAttributeValue("opf:file-as", held("Mueller"));
            info.m_identifier.m_instances[0].SetAttributeValue("opf:scheme", held("UUID"));
            ebHtmlFileArray& files = gen.m_locations.m_htmlFiles;
            for (size_t i = 0; i < files.GetCount(); ++i)
                files[i].m_tocTitle = held("Kapitel");
            files[3].m_guideType = held("text");
            wxStringTable words;
            words.SetString("Table of Contents", held("Inhalt"));
            words.SetString("Contributions by", held("Mit"));
            words.SetString("Cover Page", held("Umschlag"));
            gen.m_stringTable = &words;

            ASSERT_TRUE(Build(gen)) << gen.m_log;
            const wxString book = dir.File(wxString::FromUTF8("out/stra\xC3\x9F" "e&sterne.epub"));
            EXPECT_EQ(std::vector<std::string>(), epubtest::IllFormedXml(book));
            const std::string ncx = epubtest::ZipEntry(book, "OPS/toc.ncx");
            EXPECT_NE(std::string::npos, ncx.find("<text>Wert" + written + "</text>")) << ncx;
            EXPECT_NE(std::string::npos, ncx.find("<text>Kapitel" + written + "</text>")) << ncx;
            const std::string opf = epubtest::ZipEntry(book, "OPS/content.opf");
            EXPECT_NE(std::string::npos, opf.find("opf:file-as=\"Mueller" + written + "\"")) << opf;
            const std::string chapter = epubtest::ZipEntry(book, "OPS/text/drei.html");
            EXPECT_NE(std::string::npos, chapter.find("<title>Kapitel " + textTitle + "</title>")) << chapter;
            if (checked || !HaveEpubcheck())
                continue;
            // One run of the checker: the others hold the same in other characters.
            checked = true;
            wxString report;
            EXPECT_TRUE(epubtest::EpubcheckFindsNoError(book, report)) << report;
        }
    }
    if (!checked)
        GTEST_SKIP() << "epubcheck not installed";
}

// Thousands of attributes a package refuses are named no more than the
// first twenty; one line counts the rest, each line once.
TEST(EpubBuild, TheLogNamesTheFirstAttributesLeftOutAndCountsTheRest)
{
    const struct {
        size_t attributes;
        size_t named;
        const char* more;  // the last line ("": none)
    } rows[] = {
        {20, 20, ""},
        {21, 20, "1 more attributes were left out of the book as well."},
        {5000, 20, "4980 more attributes were left out of the book as well."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attributes);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        for (size_t i = 0; i < row.attributes; ++i)
            gen.m_basicInfo.m_subject.m_instances[0].SetAttributeValue(wxString::Format(wxT("x%zu"), i), wxT("1"));
        ASSERT_TRUE(Build(gen)) << gen.m_log;
        const std::string log(gen.m_log.utf8_str());
        size_t named = 0;
        for (size_t at = log.find("was left out of the book:"); at != std::string::npos;
             at = log.find("was left out of the book:", at + 1))
            ++named;
        EXPECT_EQ(row.named, named);
        EXPECT_NE(std::string::npos, log.find("The attribute \"x0\" of the Subject was left out")) << log;
        const size_t more = log.find("more attributes were left out");
        if (*row.more)
            EXPECT_NE(std::string::npos, log.find(std::string(row.more) + "\n")) << log;
        else
            EXPECT_EQ(std::string::npos, more) << log;
    }
}

// A project may hold any attribute on its metadata: one the user added in
// the element editor, a copy of an item with its id (the editor's Add), or
// one an older import kept.  The book is built with those an EPUB 2 package
// allows, under the names it gives them, and without the others, each of
// which the log names; epubcheck finds no error in it.
TEST(EpubBuild, AttributesAPackageRefusesAreLeftOutAndSaid)
{
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ebBasicInfo& info = gen.m_basicInfo;
    const auto set = [](ebElement& element, const std::vector<std::pair<const char*, wxString>>& attributes) {
        for (const auto& attribute : attributes)
            element.m_instances[0].SetAttributeValue(attribute.first, attribute.second);
    };
    set(info.m_author, {{"FILE-AS", wxString::FromUTF8("M\xC3\xBCller, J\xC3\xB6rg")}, {"opf:role", "author"}});
    set(info.m_title, {{"xmlns:x", "urn:x"}, {"x:foo", "1"}, {"id", "BookId"}});
    set(info.m_subject, {{"foo", "bar"}});
    // Two attributes that give the package one name: the package's own
    // spelling is written, the other named as left out.
    set(info.m_contributors, {{"Value", "Ed Itor"}, {"ROLE", "trl"}, {"opf:role", "edt"}});
    set(info.m_description, {{"id", "toc"}});
    set(info.m_publisher, {{"id", "1st"}});
    set(info.m_date, {{"xml:lang", "de"}});
    set(info.m_language, {{"xmlns:xs", "http://www.w3.org/2001/XMLSchema-instance"}, {"xs:type", "dcterms:RFC3066"}});
    ebElementInstance copy = info.m_identifier.m_instances[0];
    copy.SetAttributeValue("Value", "urn:isbn:9783161484100");
    copy.SetAttributeValue("opf:scheme", "ISBN");
    info.m_identifier.AddInstance(copy);

    ASSERT_TRUE(Build(gen)) << gen.m_log;
    const auto leftOut = [](const char* name, const char* element, const std::string& why) {
        return "The attribute \"" + std::string(name) + "\" of the " + element + " was left out of the book: " + why +
               "\n";
    };
    const std::string there = "an EPUB 2 package does not allow it there.";
    const std::string taken = "another element of the package has the id \"BookId\".";
    const std::string instead =
        "the attribute \"opf:role\" is written in its place, as an EPUB 2 package holds only one of them.";
    const std::string log(gen.m_log.utf8_str());
    for (const std::string& line : {leftOut("x:foo", "Title", there), leftOut("id", "Title", taken),
                                    leftOut("opf:role", "Author", "an EPUB 2 package does not allow the value \"author\"."),
                                    leftOut("id", "Identifier", taken), leftOut("foo", "Subject", there),
                                    leftOut("ROLE", "Contributors", instead),
                                    leftOut("id", "Publisher", "an EPUB 2 package does not allow the value \"1st\"."),
                                    leftOut("xml:lang", "Date", there)}) {
        const size_t at = log.find(line);
        EXPECT_NE(std::string::npos, at) << line << log;
        EXPECT_EQ(std::string::npos, log.find(line, at + 1)) << line << log;
    }
    // And nothing else.
    size_t lines = 0;
    for (size_t at = log.find("was left out of the book"); at != std::string::npos;
         at = log.find("was left out of the book", at + 1))
        ++lines;
    EXPECT_EQ(8u, lines) << log;

    const std::string opf = epubtest::ZipEntry(gen.m_locations.m_destinationFile, "OPS/content.opf");
    for (const char* kept :
         {"<dc:creator opf:file-as=\"M\xC3\xBCller, J\xC3\xB6rg\">", "<dc:language xsi:type=\"dcterms:RFC3066\">",
          "<dc:identifier opf:scheme=\"ISBN\">urn:isbn:9783161484100<", "<dc:description id=\"toc\">",
          "<dc:title>", "<dc:subject>Roman<", "<dc:date>2024-05-01<", "<dc:contributor opf:role=\"edt\">Ed Itor<"})
        EXPECT_NE(std::string::npos, opf.find(kept)) << kept << "\n" << opf;
    // The table of contents makes way for the description's id.
    EXPECT_NE(std::string::npos, opf.find("<item id=\"toc_2\" href=\"toc.ncx\"")) << opf;
    EXPECT_NE(std::string::npos, opf.find("<spine toc=\"toc_2\">")) << opf;
    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    EXPECT_TRUE(epubtest::EpubcheckFindsNoError(gen.m_locations.m_destinationFile, report)) << report;
}

TEST(EpubBuild, UnusualContentStillGivesAValidBook)
{
    // Everything here is allowed in a project: a picture and a drawing listed
    // as content, the package id on the second of two identifiers (an ISBN
    // listed first), markup in a text chapter's first line, a ":" in a file
    // name.
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ebHtmlFileArray& files = gen.m_locations.m_htmlFiles;
    files.Insert(Content("images/small.gif", "Map", 1, "loi"), 1);
    files.Add(Content("images/diagram.svg", "Diagram", 1, "text"));
    ebElementInstance isbn;
    isbn.SetAttributeValue("Value", "9783161484100");
    isbn.SetAttributeValue("opf:scheme", "ISBN");
    gen.m_basicInfo.m_identifier.m_instances[0].SetAttributeValue("id", "uuid");
    gen.m_basicInfo.m_identifier.m_instances.Insert(isbn, 0);
    gen.m_options.m_allowHtmlInText = true;
    ASSERT_TRUE(Put(dir.File("text/drei.txt"), "Kapitel <i>Drei</i> &amp; Vier\n\nErster <b>Absatz</b>.\n"));
    ASSERT_TRUE(Put(dir.File("Teil:Eins.html"), Page("Teil Eins", "style/book.css", "<p>Eins</p>")));
    files.Add(Content("Teil:Eins.html", "Teil Eins", 1, "text"));
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    const wxString book = gen.m_locations.m_destinationFile;

    // The contents page and the guide link pages only.
    const std::string toc = epubtest::ZipEntry(book, "OPS/TableOfContents.html");
    EXPECT_EQ(std::string::npos, toc.find("small.html")) << toc;
    EXPECT_EQ(std::string::npos, toc.find("diagram.html")) << toc;
    const std::string opf = epubtest::ZipEntry(book, "OPS/content.opf");
    EXPECT_EQ(std::string::npos, opf.find("small.html")) << opf;
    EXPECT_NE(std::string::npos, opf.find("href=\"./Teil:Eins.html\"")) << opf;
    // The NCX names the identifier the package names.
    EXPECT_NE(std::string::npos, epubtest::ZipEntry(book, "OPS/toc.ncx")
                                     .find("<meta name=\"dtb:uid\" content=\"urn:uuid:6a1f0e1c-1a1b-4c5d-8e9f-0123456789ab\" />"));
    // The heading keeps its markup, the title element its text.
    const std::string drei = epubtest::ZipEntry(book, "OPS/text/drei.html");
    EXPECT_NE(std::string::npos, drei.find("<title>Kapitel Drei &amp; Vier</title>")) << drei;
    EXPECT_NE(std::string::npos, drei.find(">Kapitel <i>Drei</i> &amp; Vier</h3>")) << drei;

    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    EXPECT_TRUE(EpubcheckClean(book, report)) << report;
}

TEST(EpubBuild, WhatTheBuildWroteIsNeverPackedAgain)
{
    // The working folder is where the build writes; wherever it lies, and
    // however a folder is reached, the book holds what a plain build holds.
    wxArrayString expected;
    {
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        ASSERT_TRUE(Build(gen)) << gen.m_log;
        expected = epubtest::ZipNames(gen.m_locations.m_destinationFile);
    }
    struct Row {
        const char* name;
        std::function<void(const testutil::TempDir&, ebEpubGenerator&)> change;
    };
    const Row rows[] = {
        {"the project folder as working folder",
         [](const testutil::TempDir&, ebEpubGenerator& g) { g.m_locations.m_workingFolder = "."; }},
        {"a link back to the project folder",
         [](const testutil::TempDir& d, ebEpubGenerator&) { symlink(".", d.File("loop").fn_str()); }},
        {"a working folder reached through a link",
         [](const testutil::TempDir& d, ebEpubGenerator& g) {
             // Made for the first of the builds; the later ones find them.
             if (!wxDirExists(d.File("real build"))) {
                 ASSERT_TRUE(wxMkdir(d.File("real build")));
                 ASSERT_EQ(0, symlink("real build", d.File("alias").fn_str()));
             }
             g.m_locations.m_workingFolder = "alias";
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testutil::TempDir dir;
        for (int build = 0; build < 3; ++build) {
            ebEpubGenerator gen;
            MakeRealisticProject(dir, gen);
            r.change(dir, gen);
            ASSERT_TRUE(Build(gen)) << gen.m_log;
            EXPECT_EQ(expected, epubtest::ZipNames(gen.m_locations.m_destinationFile)) << build;
        }
    }
}

namespace {

// Every file under the folder (the book's own folder "out" left out) by its
// path relative to it, with its inode and modification time: a file written
// again gets a new inode, and one left alone keeps both.
std::map<wxString, std::pair<ino_t, long long>> FileIdentities(const wxString& folder)
{
    std::map<wxString, std::pair<ino_t, long long>> files;
    wxArrayString paths;
    wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& path : paths) {
        const wxString relative = path.Mid(folder.length() + 1);
        struct stat st;
        if (relative.StartsWith("out/") || stat(path.fn_str(), &st) != 0)
            continue;
        files[relative] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return files;
}

// The paths whose file is new, gone or another one than before.
std::set<wxString> Rewritten(const std::map<wxString, std::pair<ino_t, long long>>& before,
                             const std::map<wxString, std::pair<ino_t, long long>>& after)
{
    std::set<wxString> changed;
    for (const auto& file : after) {
        const auto old = before.find(file.first);
        if (old == before.end() || old->second != file.second)
            changed.insert(file.first);
    }
    for (const auto& file : before)
        if (!after.count(file.first))
            changed.insert(file.first);
    return changed;
}

} // namespace

TEST(EpubBuild, RebuildsWriteOnlyWhatChanged)
{
    // Each row changes one thing in a built project and builds it again: the
    // build may write only the files that depend on the change (in the working
    // folder, and the page beside a text chapter), and the book must hold
    // exactly what a build into an empty working folder puts in it (and
    // pass epubcheck, for the rows that say so).
    struct Row {
        const char* what;
        std::function<void(const testutil::TempDir&, ebEpubGenerator&)> change;
        std::set<wxString> written;
        bool epubcheck;
    };
    const Row rows[] = {
        {"nothing", [](const testutil::TempDir&, ebEpubGenerator&) {}, {}, true},
        {"a chapter's text, same length",
         [](const testutil::TempDir& d, ebEpubGenerator&) {
             Put(d.File("chapters/vier.html"), Page("Vier", "../style/book.css", "<h1>Vier</h1>\n<p>Ende!</p>"));
         },
         {"build/OPS/chapters/vier.html"}, false},
        {"a text chapter's text",
         [](const testutil::TempDir& d, ebEpubGenerator&) {
             Put(d.File("text/drei.txt"), "Kapitel Drei & Vier < 5\n\nErster Absatz.\n\nDritter Absatz.\n");
         },
         {"text/drei.html", "build/OPS/text/drei.html"}, true},
        {"a chapter's contents title",
         [](const testutil::TempDir&, ebEpubGenerator& g) { g.m_locations.m_htmlFiles[3].m_tocTitle = "Ende"; },
         {"build/OPS/toc.ncx", "build/OPS/TableOfContents.html"}, false},
        {"a drawing",
         [](const testutil::TempDir& d, ebEpubGenerator&) {
             Put(d.File("images/diagram.svg"), epubtest::Data("diagram.svg") + "<!-- neu -->\n");
         },
         {"build/OPS/images/diagram.svg"}, false},
        {"the style sheet",
         [](const testutil::TempDir& d, ebEpubGenerator&) { Put(d.File("style/book.css"), "p { margin: 1em; }\n"); },
         {"build/OPS/style/book.css"}, false},
        {"the author",
         [](const testutil::TempDir&, ebEpubGenerator& g) { g.m_basicInfo.SetAuthor("Anna Schmidt"); },
         {"build/OPS/TitlePage.html", "build/OPS/content.opf"}, false},
    };
    testutil::EpubcheckBatch checked;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        ebEpubGenerator first;
        MakeRealisticProject(dir, first);
        ASSERT_TRUE(Build(first)) << first.m_log;

        ebEpubGenerator again;
        MakeRealisticProject(dir, again);
        r.change(dir, again);
        const auto before = FileIdentities(dir.Path());
        ASSERT_TRUE(Build(again)) << again.m_log;
        const std::set<wxString> written = Rewritten(before, FileIdentities(dir.Path()));
        wxString list;
        for (const wxString& path : written)
            list << path << " ";
        EXPECT_EQ(r.written, written) << list;

        // The same project, changed the same way, built once.
        testutil::TempDir fresh;
        ebEpubGenerator clean;
        MakeRealisticProject(fresh, clean);
        r.change(fresh, clean);
        ASSERT_TRUE(Build(clean)) << clean.m_log;
        const wxString book = again.m_locations.m_destinationFile;
        const wxArrayString names = epubtest::ZipNames(book);
        EXPECT_EQ(epubtest::ZipNames(clean.m_locations.m_destinationFile), names);
        for (const wxString& name : names)
            EXPECT_EQ(epubtest::ZipEntry(clean.m_locations.m_destinationFile, name), epubtest::ZipEntry(book, name))
                << name;

        if (r.epubcheck)
            checked.Add(book, testutil::EpubcheckBatch::Clean, r.what);
    }
    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    checked.Check();
}

TEST(EpubBuild, InitialChecks)
{
    struct Row {
        const char* project;   // "" none, "T" the temp folder, "R" relative
        const char* working;
        bool withContent;
        const char* message;   // "@" stands for the temp folder
    };
    const Row rows[] = {
        {"", "w", true, "Missing project folder.\n"},
        {"T/missing", "w", true, "Missing project folder.\n"},
        {"T", "", true, "Missing working folder.\n"},
        // The missing folder on the way is named.
        {"T", "a/b/c", true,
         "Could not create working folder. Could not write @/a/b/c: the folder @/a does not exist.\n"},
        {"T", "w", false, "There are no content XHTML files.\n"},
    };
    for (const Row& r : rows) {
        testutil::TempDir dir;
        ebEpubGenerator gen;
        gen.Init();
        wxString project = wxString::FromUTF8(r.project);
        project.Replace("T", dir.Path());
        gen.m_locations.m_projectFolder = project;
        gen.m_locations.m_workingFolder = r.working;
        if (r.withContent)
            gen.m_locations.m_htmlFiles.Add(Content("a.html", "A"));
        EXPECT_FALSE(gen.GenerateEpub());
        wxString message = wxString::FromUTF8(r.message);
        message.Replace("@", dir.Path());
        EXPECT_EQ(message, gen.m_log) << r.message;
        if (!r.withContent) {   // the folders were made before the list was looked at
            EXPECT_TRUE(wxDirExists(dir.File("w/OPS")));
        }
    }
    // A relative project folder.
    ebEpubGenerator gen;
    gen.Init();
    const wxString cwd = wxGetCwd();
    testutil::TempDir dir;
    wxSetWorkingDirectory(dir.Path());
    wxMkdir("rel");
    gen.m_locations.m_projectFolder = "rel";
    gen.m_locations.m_workingFolder = "w";
    EXPECT_FALSE(gen.GenerateEpub());
    wxSetWorkingDirectory(cwd);
    EXPECT_EQ(wxString("Project folder must be an absolute path.\n"), gen.m_log);
}

TEST(EpubBuild, FailuresKeepThePreviousBook)
{
    // Each case breaks one thing after a good build; the build must fail
    // with its level-0 message and leave the earlier book as it was, and the
    // file named in untouched as the break left it.
    struct Row {
        const char* what;
        std::function<void(const testutil::TempDir&, ebEpubGenerator&)> breakIt;
        const char* message;
        const char* untouched;
    };
    const Row rows[] = {
        {"missing content file",
         [](const testutil::TempDir& d, ebEpubGenerator&) { wxRemoveFile(d.File("chapters/vier.html")); },
         "Could not copy ", nullptr},
        {"generated page cannot be written",
         [](const testutil::TempDir& d, ebEpubGenerator&) {
             wxRemoveFile(d.File("build/OPS/TitlePage.html"));
             wxMkdir(d.File("build/OPS/TitlePage.html"));
         },
         "Could not create ", nullptr},
        {"missing style sheet",
         [](const testutil::TempDir& d, ebEpubGenerator&) { wxRemoveFile(d.File("style/book.css")); },
         "Could not copy CSS file ", nullptr},
        {"level jump",
         [](const testutil::TempDir&, ebEpubGenerator& g) { g.m_locations.m_htmlFiles[1].m_level = 3; },
         "has a level greater than the previous level plus one.\n", nullptr},
        {"text file that cannot be decoded",
         [](const testutil::TempDir& d, ebEpubGenerator&) { Put(d.File("text/drei.txt"), "Title\n\xFF\xFE\n"); },
         "This is probably an encoding problem.\n", "text/drei.html"},
        {"hand-made page where a text chapter's page goes",
         [](const testutil::TempDir& d, ebEpubGenerator&) {
             Put(d.File("text/drei.html"), Page("Drei", "../style/book.css", "<p>Von Hand.</p>"));
         },
         "/text/drei.html was not made from it and would be overwritten.\n", "text/drei.html"},
        {"no title",
         [](const testutil::TempDir&, ebEpubGenerator& g) { g.m_basicInfo.SetTitle("  "); },
         "The book has no title", nullptr},
        {"a file name an EPUB may not hold",
         [](const testutil::TempDir& d, ebEpubGenerator&) { Put(d.File("images/what?.png"), epubtest::Data("figure.png")); },
         "images/what?.png to the book: an EPUB may not hold a file name with \"?\" in it.\n", nullptr},
        {"a chapter name ending in a dot",
         [](const testutil::TempDir& d, ebEpubGenerator& g) {
             Put(d.File("chapters/five."), Page("Five", "../style/book.css", "<p>5</p>"));
             g.m_locations.m_htmlFiles.Add(Content("chapters/five.", "Five"));
         },
         "chapters/five. to the book: an EPUB may not hold a file name that ends with \".\".\n", nullptr},
    };
    for (const Row& r : rows) {
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        ASSERT_TRUE(Build(gen)) << gen.m_log;
        const wxString book = gen.m_locations.m_destinationFile;
        const std::string before = testutil::ReadBytes(book);

        ebEpubGenerator again;
        MakeRealisticProject(dir, again);
        r.breakIt(dir, again);
        const std::string kept = r.untouched ? testutil::ReadBytes(dir.File(r.untouched)) : std::string();
        EXPECT_FALSE(Build(again)) << r.what;
        EXPECT_NE(wxNOT_FOUND, again.m_log.Find(r.message)) << r.what << "\n" << again.m_log;
        EXPECT_EQ(wxNOT_FOUND, again.m_log.Find("Epub compilation successful")) << r.what;
        EXPECT_TRUE(before == testutil::ReadBytes(book)) << r.what;
        EXPECT_EQ(1u, FilesIn(dir.File("out")).size()) << r.what;
        if (r.untouched) {
            EXPECT_EQ(kept, testutil::ReadBytes(dir.File(r.untouched))) << r.what;
        }
    }
}

TEST(EpubBuild, AChapterThatCannotBeReadIsRefusedWithItsCause)
{
    // Each row spoils one listed chapter, a text chapter (converted first)
    // or an XHTML one (copied into the book); the message names the cause,
    // and blames the encoding only when the text was read but not decoded.
    struct Row {
        const char* what;
        const char* chapter;
        std::function<bool(const wxString& path)> spoil;
        const char* cause;
        bool withoutOverride;  // root's right to ignore permission bits dropped
    };
    const auto remove = [](const wxString& path) { return wxRemoveFile(path); };
    const auto fifo = [&](const wxString& path) { return remove(path) && mkfifo(path.fn_str(), 0644) == 0; };
    const auto folder = [&](const wxString& path) { return remove(path) && wxMkdir(path); };
    const auto locked = [](const wxString& path) { return chmod(path.fn_str(), 0) == 0; };
    const Row rows[] = {
        {"missing text", "text/drei.txt", remove, "The file does not exist.", false},
        {"text is a pipe", "text/drei.txt", fifo, "It is not a regular file.", false},
        {"text is a folder", "text/drei.txt", folder, "It is a folder, not a file.", false},
        {"text unreadable", "text/drei.txt", locked, "You do not have permission to read it.", true},
        {"text not in the encoding", "text/drei.txt",
         [](const wxString& path) { return Put(path, "Title\n\xFF\xFE\n"); }, "This is probably an encoding problem.",
         false},
        {"missing page", "chapters/vier.html", remove, "The file does not exist.", false},
        {"page is a pipe", "chapters/vier.html", fifo, "It is not a regular file.", false},
        {"page is a folder", "chapters/vier.html", folder, "It is a folder, not a file.", false},
        {"page unreadable", "chapters/vier.html", locked, "You do not have permission to read it.", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        const wxString chapter = dir.File(r.chapter);
        ASSERT_TRUE(r.spoil(chapter));
        std::unique_ptr<filefaults::PermissionsBind> bind;
        if (r.withoutOverride) {
            bind.reset(new filefaults::PermissionsBind);
            ASSERT_TRUE(bind->Ok());
        }
        EXPECT_FALSE(Build(gen));
        bind.reset();
        const wxString step = wxString(r.chapter).EndsWith(".txt")
                                  ? wxString::Format("Could not convert %s to HTML.", chapter)
                                  : wxString::Format("Could not copy %s to %s.", chapter,
                                                     dir.File(wxString("build/OPS/") + r.chapter));
        EXPECT_EQ(step + " " + r.cause + "\n", gen.m_log);
        EXPECT_FALSE(wxFileExists(gen.m_locations.m_destinationFile));
        chmod(chapter.fn_str(), 0644);
    }
}

TEST(EpubBuild, AFileItWritesThatIsNoRegularFileFailsTheBuildNamingIt)
{
    // Each file the build writes in the project's own places, where a named
    // pipe, a device, a socket or a folder stands (or a link leads to one):
    // the build fails with the file and what it is, and leaves it as it was.
    // Each build runs in a child with a deadline: opening the pipe would
    // wait for a reader for ever.
    const struct Kind {
        const char* what;
        std::function<bool(const wxString&)> make;  // null: the system's "/dev/null", reached by a link only
        const char* words;
    } kinds[] = {
        {"a named pipe", [](const wxString& path) { return mkfifo(path.fn_str(), 0644) == 0; },
         "is a named pipe (FIFO), not a regular file"},
        {"a device", nullptr, "is a device, not a regular file"},
        {"a socket", testutil::MakeSocketFile, "is a socket, not a regular file"},
        {"a folder", [](const wxString& path) { return wxMkdir(path); }, "is a folder, not a file"},
    };
    const struct Road {
        const char* what;
        const char* path;  // in the project folder
        std::function<void(const testutil::TempDir&, ebEpubGenerator&)> arrange;
        // The message, "%s" the file's path, "%w" what it is.
        const char* message;
    } roads[] = {
        {"the EPUB", "out/target.epub",
         [](const testutil::TempDir&, ebEpubGenerator& g) { g.m_locations.m_destinationFile = "out/target.epub"; },
         "Could not create epub zip file. Could not write %s: %w."},
        {"the Mobipocket book", "out/target.mobi",
         [](const testutil::TempDir& d, ebEpubGenerator& g) {
             Put(d.File("bin/compiler"), "#!/bin/sh\nprintf 'MOBI' > \"${1%.opf}.mobi\"\n");
             wxFileName::FileName(d.File("bin/compiler")).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_EXECUTE);
             g.m_mobigenCommand = d.File("bin/compiler");
             g.m_options.m_generateEpub = false;
             g.m_options.m_generateMobipocket = true;
             g.m_locations.m_destinationFile = "out/target.mobi";
         },
         "Could not create MobiPocket file. Could not write %s: %w."},
        {"the generated style sheet", "style/target.css",
         [](const testutil::TempDir&, ebEpubGenerator& g) {
             g.m_options.m_generateStyleSheet = true;
             g.m_locations.m_styleSheetFile = "style/target.css";
         },
         "Could not create %s. Could not write %s: %w."},
        {"the page of a text chapter", "text/drei.html", [](const testutil::TempDir&, ebEpubGenerator&) {},
         "Could not convert $/text/drei.txt to HTML. Could not write %s: %w."},
    };
    // The system's own device is written at only while the one place that
    // decides for every writer refuses it: a writer that took it, run as
    // root, would put a file in its place for the whole machine.
    ASSERT_TRUE(QuenlarkFileUtilities::SaveTargetOf("/dev/null").empty()) << "no build is run against /dev/null";
    for (const Road& road : roads) {
        for (const Kind& kind : kinds) {
            for (const bool throughLink : {false, true}) {
                if (!kind.make && !throughLink)
                    continue;
                SCOPED_TRACE(std::string(road.what) + ", " + kind.what + (throughLink ? " through a link" : ""));
                testutil::TempDir dir;
                ebEpubGenerator gen;
                MakeRealisticProject(dir, gen);
                road.arrange(dir, gen);
                gen.m_logLevel = 2;
                const wxString path = dir.File(road.path);
                const wxString thing =
                    !kind.make ? wxString("/dev/null") : throughLink ? dir.File("elsewhere/thing") : path;
                ASSERT_TRUE(wxDirExists(dir.File("elsewhere")) || wxMkdir(dir.File("elsewhere")));
                ASSERT_TRUE(wxDirExists(QuenlarkFileUtilities::GetFolderPart(path)) ||
                            wxMkdir(QuenlarkFileUtilities::GetFolderPart(path)));
                wxRemoveFile(path);
                if (kind.make) {
                    ASSERT_TRUE(kind.make(thing));
                }
                if (throughLink) {
                    ASSERT_EQ(0, symlink(thing.fn_str(), path.fn_str()));
                }
                const std::string before = testutil::KindAndIdentity(thing);

                const testutil::ChildResult child = testutil::RunInChild(
                    [&gen] {
                        const bool built = Build(gen);
                        return std::string(built ? "built" : "failed") + '\0' + std::string(gen.m_log.utf8_str());
                    },
                    0, testutil::kWaitLimitMs);
                ASSERT_FALSE(child.timedOut) << "the build was still waiting after " << testutil::kWaitLimitMs << " ms";
                ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
                const size_t split = child.report.find('\0');
                ASSERT_NE(std::string::npos, split) << child.report;
                const std::string log = child.report.substr(split + 1);
                EXPECT_EQ("failed", child.report.substr(0, split)) << log;
                wxString message = road.message;
                message.Replace("%w", (throughLink ? thing : wxString("it")) + " " + kind.words);
                message.Replace("%s", path);
                message.Replace("$", dir.Path());
                EXPECT_NE(std::string::npos, log.find(std::string(message.utf8_str()) + "\n")) << log;
                EXPECT_EQ(std::string::npos, log.find("successful")) << log;
                // That one reason, not another that contradicts it.
                EXPECT_EQ(std::string::npos, log.find("as it was")) << log;
                EXPECT_EQ(std::string::npos, log.find("Could not copy")) << log;
                EXPECT_EQ(before, testutil::KindAndIdentity(thing));
                if (throughLink) {
                    EXPECT_EQ(std::string(thing.utf8_str()), testutil::LinkText(path));
                }
            }
        }
    }
}

TEST(EpubBuild, FullDiskWhileCopyingNamesTheReason)
{
    // The disk fills up while a file of the project is copied into the
    // working folder, on each road that copies one: the step fails with the
    // file, its copy and the system's reason, and leaves no part of a copy.
    struct Row {
        const char* what;
        const char* source;   // made larger than the disk has room for
        const char* copy;     // in the working folder
        const char* step;     // the step's own words before the reason
        std::function<bool(ebEpubGenerator&)> run;
    };
    const Row rows[] = {
        {"page", "chapters/vier.html", "build/OPS/chapters/vier.html", "Could not copy %s to %s.",
         [](ebEpubGenerator& g) { return g.CreateHtmlFiles(); }},
        {"image", "images/small.gif", "build/OPS/images/small.gif", "Could not copy %s to %s.",
         [](ebEpubGenerator& g) { return g.GetImageFiles() && g.CopyImageFiles(); }},
        {"cover image", "images/cover.jpg", "build/OPS/images/cover.jpg", "Could not copy cover image file %s to %s.",
         [](ebEpubGenerator& g) { return g.CreateCoverPageFile(); }},
        {"style sheet", "style/book.css", "build/OPS/style/book.css", "Could not copy CSS file %s to %s.",
         [](ebEpubGenerator& g) { return g.CreateCSSFile(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        ASSERT_TRUE(Put(dir.File(r.source), testutil::ReadBytes(dir.File(r.source)) + std::string(70000, ' ')));
        wxCSConv utf8("UTF-8");
        ASSERT_TRUE(gen.ConvertTextFilesToHTML(0, utf8) && gen.InitialChecks()) << gen.m_log;
        bool done;
        {
            filefaults::FileSizeLimit full(65536);
            done = r.run(gen);
        }
        EXPECT_FALSE(done);
        const wxString source = dir.File(r.source), copy = dir.File(r.copy);
        EXPECT_EQ(testutil::Utf8(wxString::Format(r.step, source, copy) +
                                 wxString::Format(" Could not write %s: File too large.\n", copy)),
                  testutil::Utf8(gen.m_log));
        // Neither the copy nor a temporary file beside it.
        EXPECT_FALSE(wxFileExists(copy));
        for (const std::string& name : testutil::FolderEntries(wxFileName(copy).GetPath()))
            EXPECT_NE('.', name[0]) << name;
    }
}

TEST(EpubBuild, FullDiskWhileWritingGeneratedFilesNamesTheReason)
{
    // The disk fills up while the build writes a file of its own: the step
    // fails with the file and the system's reason, and leaves no part of it.
    // The generated style sheet replaces the author's own file: the build
    // says why it could not, and goes on with the sheet as it was.
    struct Row {
        const char* what;
        const char* file;   // what the step writes
        std::function<bool(ebEpubGenerator&)> run;
        bool styleSheet = false;
    };
    const Row rows[] = {
        {"mimetype", "build/mimetype", [](ebEpubGenerator& g) { return g.CreateMimeTypeFile(); }},
        {"container", "build/META-INF/container.xml", [](ebEpubGenerator& g) { return g.CreateContainerFile(); }},
        {"NCX", "build/OPS/toc.ncx", [](ebEpubGenerator& g) { return g.CreateNCXFile(); }},
        {"cover page", "build/OPS/CoverPage.html", [](ebEpubGenerator& g) { return g.CreateCoverPageFile(); }},
        {"title page", "build/OPS/TitlePage.html", [](ebEpubGenerator& g) { return g.CreateTitlePageFile(); }},
        {"contents page", "build/OPS/TableOfContents.html", [](ebEpubGenerator& g) { return g.CreateHTMLTOCFile(); }},
        {"package", "build/OPS/content.opf", [](ebEpubGenerator& g) { return g.CreateContentFile(); }},
        {"style sheet", "style/book.css", [](ebEpubGenerator& g) { return g.CreateCSSFile(); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        wxCSConv utf8("UTF-8");
        ASSERT_TRUE(gen.ConvertTextFilesToHTML(0, utf8) && gen.InitialChecks()) << gen.m_log;
        // What else the step writes (the copy of the cover image, of the
        // author's style sheet) is in place already: only the file is new.
        ASSERT_TRUE(r.run(gen)) << gen.m_log;
        const wxString file = dir.File(r.file);
        const std::string before = testutil::ReadBytes(file);
        if (r.styleSheet)
            gen.m_options.m_generateStyleSheet = true;
        else
            ASSERT_TRUE(wxRemoveFile(file));
        gen.m_log.clear();
        bool done;
        {
            filefaults::FileSizeLimit full(0);
            done = r.run(gen);
        }
        const wxString message = wxString::Format("Could not create %s. Could not write %s: File too large.", file, file);
        if (r.styleSheet) {
            EXPECT_TRUE(done);
            EXPECT_EQ(testutil::Utf8(message + " The book takes the style sheet as it was.\n"), testutil::Utf8(gen.m_log));
            EXPECT_EQ(before, testutil::ReadBytes(file));
        } else {
            EXPECT_FALSE(done);
            EXPECT_EQ(testutil::Utf8(message + "\n"), testutil::Utf8(gen.m_log));
            EXPECT_FALSE(wxFileExists(file));
        }
        // No temporary file beside it.
        for (const std::string& name : testutil::FolderEntries(wxFileName(file).GetPath()))
            EXPECT_NE('.', name[0]) << name;
    }
}

TEST(EpubBuild, DatesThatCheckersRefuseAreWarnedOf)
{
    // Every row's value is one date of the book; the build warns of each
    // value that EPUB checkers refuse, and goes on.  epubcheck, reading the
    // same package, refuses exactly those.
    const struct Row {
        const char* date;
        bool valid;
    } rows[] = {
        {"2024", true},
        {"2024-05", true},
        {"2024-05-01", true},
        {" 2024-05-02 ", true},
        {"2024-05-01T14:30", true},
        {"2024-05-01T14:30:15Z", true},
        {"2024-05-01T14:30:15.25+02:00", true},
        {"2024-02-29", true},
        {"1500-02-29", true},  // a Julian leap year
        {"/home/ada/books/lamp", false},
        {"May 2024", false},
        {"01/05/2024", false},
        {"20240501", false},
        {"12024", false},
        {"0000", false},
        {"2024-13", false},
        {"2023-02-29", false},
        {"1900-02-29", false},
        {"1582-10-10", false},  // dropped by the calendar reform
        {"2024-05-", false},
        {"2024-05-01T", false},
        {"2024-05-01 14:30", false},
        {"2024-05-01T24:00", false},
        {"2024-05-01T14:30+0200", false},
        {"2024-05-01T14:30Z later", false},
    };
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ebElementInstanceArray& dates = gen.m_basicInfo.m_date.m_instances;
    ASSERT_FALSE(dates.IsEmpty());
    const ebElementInstance first(dates[0]);
    dates.Clear();
    for (const Row& row : rows) {
        ebElementInstance date(first);
        date.SetAttributeValue("Value", wxString::FromUTF8(row.date));
        dates.Add(date);
    }
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    for (const Row& row : rows) {
        const std::string warning =
            std::string("The date \"") + row.date + "\" is not in a form that EPUB readers accept";
        EXPECT_EQ(!row.valid, gen.m_log.Find(wxString::FromUTF8(warning.c_str())) != wxNOT_FOUND)
            << row.date << "\n" << gen.m_log;
    }

    // A warning is no error: at log level 0 it is left out.
    ebEpubGenerator quiet;
    MakeRealisticProject(dir, quiet);
    quiet.m_basicInfo.m_date.m_instances = dates;
    quiet.m_logLevel = 0;
    ASSERT_TRUE(Build(quiet)) << quiet.m_log;
    EXPECT_EQ(wxNOT_FOUND, quiet.m_log.Find("The date")) << quiet.m_log;

    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    epubtest::EpubcheckFindsNoError(gen.m_locations.m_destinationFile, report);
    for (const Row& row : rows) {
        // epubcheck names each value it refuses.
        const std::string named = std::string("Date value \"") + row.date + "\" is not valid";
        EXPECT_EQ(!row.valid, report.Find(wxString::FromUTF8(named.c_str())) != wxNOT_FOUND)
            << row.date << "\n" << report;
    }
}

TEST(EpubBuild, WarningsQuoteTheBooksOwnTextByItsStart)
{
    // What a build quotes of a chapter's or the metadata's text (as an
    // imported book may hold a megabyte of it) is its first characters:
    // the whole would go into the log on every compile.
    const std::string mb(1 << 20, 'x');
    const std::string excerpt = mb.substr(0, 60) + "\xE2\x80\xA6";
    const struct {
        const char* what;
        std::function<void(const testutil::TempDir&, ebEpubGenerator&)> setUp;
        bool builds;
        std::string line;
    } rows[] = {
        {"a link to a file the book does not hold",
         [&mb](const testutil::TempDir& d, ebEpubGenerator&) {
             Put(d.File("chapters/vier.html"),
                 Page("Vier", "../style/book.css", "<p><a href=\"" + mb + ".html\">x</a></p>"));
         },
         true, "chapters/vier.html links to \"" + excerpt + "\", which does not exist."},
        {"a date in no form a reader takes",
         [&mb](const testutil::TempDir&, ebEpubGenerator& g) { g.m_basicInfo.m_date.SetAttributeValue("Value", mb); },
         true, "The date \"" + excerpt + "\" is not in a form that EPUB readers accept"},
        {"a section a level too deep",
         [&mb](const testutil::TempDir&, ebEpubGenerator& g) {
             g.m_locations.m_htmlFiles[1].m_level = 3;
             g.m_locations.m_htmlFiles[1].m_tocTitle = mb;
         },
         false, "Section " + excerpt + " has a level greater than the previous level plus one."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        row.setUp(dir, gen);
        EXPECT_EQ(row.builds, Build(gen));
        EXPECT_NE(wxNOT_FOUND, gen.m_log.Find(wxString::FromUTF8(row.line.c_str()))) << gen.m_log.Left(2000);
        EXPECT_LT(gen.m_log.length(), 10000u);
    }
}

// A path of the project that a build cannot use (a name of a megabyte, as a
// project from elsewhere may hold) is quoted by its excerpt: the whole went
// into the log once or twice for every message, megabytes that the Log page
// then took seconds to lay out.
TEST(EpubBuild, MessagesQuoteALongPathByItsExcerpt)
{
    const wxString mb(wxT('p'), 1u << 20);
    const struct {
        const char* what;
        std::function<void(ebEpubGenerator&)> setUp;
        const char* message;   // the log holds it, "$" standing for the quoted path
        wxString quoted;       // in the project folder
    } rows[] = {
        {"a content file that cannot be copied",
         [&mb](ebEpubGenerator& g) { g.m_locations.m_htmlFiles[3].m_location = wxT("chapters/") + mb + wxT(".html"); },
         "Could not copy $", wxT("chapters/") + mb + wxT(".html")},
        {"a content file whose name a book may not hold",
         [&mb](ebEpubGenerator& g) { g.m_locations.m_htmlFiles[3].m_location = wxT("chapters/") + mb + wxT("."); },
         "Could not add $ to the book", wxT("chapters/") + mb + wxT(".")},
        {"a style sheet that cannot be found",
         [&mb](ebEpubGenerator& g) { g.m_locations.m_styleSheetFile = mb + wxT(".css"); }, "Could not copy CSS file $",
         mb + wxT(".css")},
        {"a text chapter that cannot be read",
         [&mb](ebEpubGenerator& g) { g.m_locations.m_htmlFiles[2].m_location = wxT("text/") + mb + wxT(".txt"); },
         "Could not convert $ to HTML.", wxT("text/") + mb + wxT(".txt")},
        {"a working folder that cannot be made", [&mb](ebEpubGenerator& g) { g.m_locations.m_workingFolder = mb; },
         "Could not write $", mb},
        {"a book that cannot be written",
         [&mb](ebEpubGenerator& g) { g.m_locations.m_destinationFile = mb + wxT(".epub"); }, "Could not write $",
         mb + wxT(".epub")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        row.setUp(gen);
        EXPECT_FALSE(Build(gen));
        wxString expected = wxString::FromUTF8(row.message);
        expected.Replace(wxT("$"), pnPathExcerpt(dir.File(row.quoted)));
        EXPECT_NE(wxNOT_FOUND, gen.m_log.Find(expected)) << testutil::Utf8(gen.m_log.Left(300));
        EXPECT_EQ(wxNOT_FOUND, gen.m_log.Find(mb.Left(pnPATH_EXCERPT_LENGTH + 1)));
        EXPECT_LT(gen.m_log.length(), 4 * pnPATH_EXCERPT_LENGTH) << testutil::Utf8(gen.m_log.Left(300));
    }
}

TEST(EpubBuild, LinksToFilesTheBookDoesNotHoldAreWarnedOf)
{
    // A chapter's links, each row one link; the build warns of each that
    // leads to no file of the book (a page of the project left out of the
    // content files, a file that does not exist, a place outside the
    // project) and goes on.  epubcheck refuses the book for exactly those
    // that it reads as links.
    const char* const notHeld =
        "a file of the project that the book does not hold: add it to the content files, or change the link.";
    const struct Row {
        const char* link;     // as written in the page (an attribute value)
        const char* warning;  // the end of the warning; nullptr: none
        const char* missing;  // what epubcheck names as missing; nullptr: nothing
        // The markup that links it twice ("LINK" stands for the link);
        // nullptr: two links in a paragraph.
        const char* markup = nullptr;
    } rows[] = {
        {"appendix.html", notHeld, "OPS/chapters/appendix.html"},
        {"notes%20one.html#n1", notHeld, "OPS/chapters/notes one.html"},
        {"missing.html", "which does not exist.", "OPS/chapters/missing.html"},
        {"../images/none.png", "which does not exist.", "OPS/images/none.png"},
        {"../../outside.html", "which lies outside the project folder.", "outside.html"},
        // A path from the root names no file of the book (epubcheck takes it
        // from the page's folder).
        {"/appendix.html", "which lies outside the project folder.", "OPS/chapters/appendix.html"},
        {"zwei&amp;drei.html", nullptr, nullptr},
        {"01-intro.xhtml?from=vier", nullptr, nullptr},
        {"#top", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"../TitlePage.html", nullptr, nullptr},
        {"../TableOfContents.html", nullptr, nullptr},
        {"vier.html#top", nullptr, nullptr},
        {"https://example.org/more", nullptr, nullptr},
        {"mailto:verlag@example.org", nullptr, nullptr},
        // What a comment holds is no link.
        {"old.html", nullptr, nullptr, "<!-- <a href=\"LINK\">x</a> --><!--<a href=\"LINK\">y</a>-->"},
        {"older.html", nullptr, nullptr, "<!--\n<p><a href=\"LINK\">x</a>\n<a href=\"LINK\">y</a></p>\n-->"},
        {"after.html", "which does not exist.", "OPS/chapters/after.html",
         "<!-- <a href=\"gone.html\">g</a> --><p><a href=\"LINK\">x</a><!-- --> <a href=\"LINK\">y</a></p>"},
        // "<!-->" and "<!--->" are empty comments to HTML, which reads the
        // links after them; an XML reader such as epubcheck takes them for
        // the start of a comment that ends at the "-->" after the links.
        {"empty.html", "which does not exist.", nullptr,
         "<!--><p><a href=\"LINK\">x</a> <a href=\"LINK\">y</a></p>-->"},
        {"dash.html", "which does not exist.", nullptr,
         "<!---><p><a href=\"LINK\">x</a> <a href=\"LINK\">y</a></p>-->"},
    };
    // The chapter links every row twice, or only the rows that are fine.
    auto chapter = [&rows](bool all) {
        std::string body = "<h1 id=\"top\">Vier</h1>\n";
        for (const Row& r : rows) {
            if (all || !r.warning) {
                wxString markup(r.markup ? r.markup : "<p><a href=\"LINK\">x</a> <a href=\"LINK\">y</a></p>");
                markup.Replace("LINK", r.link);
                body += testutil::Utf8(markup) + "\n";
            }
        }
        return Page("Vier", "../style/book.css", body);
    };
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ASSERT_TRUE(Put(dir.File("chapters/vier.html"), chapter(true)));
    ASSERT_TRUE(Put(dir.File("chapters/appendix.html"), Page("Appendix", "../style/book.css", "<p>A.</p>")));
    ASSERT_TRUE(Put(dir.File("chapters/notes one.html"), Page("Notes", "../style/book.css", "<p id=\"n1\">N.</p>")));
    // A text chapter whose lines may hold markup links too, except in a
    // comment that spans its lines (and so its paragraphs).
    gen.m_options.m_allowHtmlInText = true;
    const std::string text = "Kapitel Drei\n\nSiehe <a href=\"../chapters/appendix.html\">Anhang</a>.\n"
                             "<!-- Alt: <a href=\"../chapters/alt.html\">alt</a>\n\n<a href=\"alt.html\">x</a> -->\n";
    ASSERT_TRUE(Put(dir.File("text/drei.txt"), text));
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    EXPECT_NE(wxNOT_FOUND,
              gen.m_log.Find(wxString("text/drei.txt links to \"../chapters/appendix.html\", ") + notHeld + "\n"))
        << gen.m_log;
    EXPECT_EQ(wxNOT_FOUND, gen.m_log.Find("alt.html")) << gen.m_log;
    EXPECT_EQ(wxNOT_FOUND, gen.m_log.Find("gone.html")) << gen.m_log;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.link);
        const wxString start = wxString::Format("chapters/vier.html links to \"%s\", ", r.link);
        wxString log = gen.m_log;
        // One warning for the page, however often it links there; none at
        // all for a link that is fine.
        if (r.warning)
            EXPECT_EQ(1, log.Replace(start + r.warning + "\n", "")) << gen.m_log;
        else
            EXPECT_EQ(wxNOT_FOUND, log.Find(start)) << gen.m_log;
    }
    // Kept aside for the checker, which looks at both books in one run.
    const wxString book = gen.m_locations.m_destinationFile;
    const wxString warnedBook = dir.File("warned.epub");
    ASSERT_TRUE(wxCopyFile(book, warnedBook));

    // A warning is no error: at log level 0 it is left out.
    gen.m_logLevel = 0;
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    EXPECT_EQ(wxNOT_FOUND, gen.m_log.Find(" links to ")) << gen.m_log;

    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    // Without the warned links the book is clean.
    ASSERT_TRUE(Put(dir.File("chapters/vier.html"), chapter(false)));
    ASSERT_TRUE(Put(dir.File("text/drei.txt"), "Kapitel Drei\n\nSiehe <a href=\"../chapters/vier.html\">Vier</a>.\n" +
                                                   text.substr(text.find("<!--"))));
    gen.m_logLevel = 2;
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    EXPECT_EQ(wxNOT_FOUND, gen.m_log.Find(" links to ")) << gen.m_log;

    const std::vector<testutil::EpubcheckReport> reports = testutil::Epubcheck({warnedBook, book});
    const wxString report = wxString::FromUTF8(reports[0].Text());
    EXPECT_TRUE(reports[0].FindsErrors());
    // One error for each warned link (the page has each twice), naming
    // what it misses.
    int warned = 1;   // the text chapter's link
    for (const Row& r : rows) {
        if (r.missing) {
            warned += 2;
            EXPECT_NE(wxNOT_FOUND, report.Find(wxString::Format("\"%s\" could not be found", r.missing)))
                << r.link << "\n" << report;
        }
    }
    EXPECT_EQ(warned, wxString("\n" + report).Replace("\nERROR", "\nERROR")) << report;
    EXPECT_TRUE(reports[1].Clean()) << reports[1].Text();
}

TEST(EpubBuild, ZipArchiveStep)
{
    testutil::TempDir dir;
    ASSERT_TRUE(Put(dir.File("w/mimetype"), "application/epub+zip"));
    ASSERT_TRUE(Put(dir.File("w/MimeType"), std::string(4000, 'a')));
    ASSERT_TRUE(Put(dir.File(wxString::FromUTF8("w/\xC3\xA4 b.txt")), std::string(300, 'x')));
    ASSERT_TRUE(Put(dir.File("old.zip"), "OLD"));
    ebEpubGenerator gen;
    gen.Init();
    wxArrayString sources, entries;
    sources.Add(dir.File("w/mimetype"));
    entries.Add("mimetype");
    sources.Add(dir.File("w/MimeType"));
    entries.Add("MimeType");
    sources.Add(dir.File(wxString::FromUTF8("w/\xC3\xA4 b.txt")));
    entries.Add(wxString::FromUTF8("OPS/\xC3\xA4 b.txt"));
    ASSERT_TRUE(gen.CreateZipArchive(dir.File("new.zip"), sources, entries, -1));
    wxArrayString argv, listing;
    argv.Add("unzip");
    argv.Add("-Z");
    argv.Add(dir.File("new.zip"));
    epubtest::Run(argv, &listing);
    const wxString all = wxJoin(listing, '\n');
    EXPECT_NE(wxNOT_FOUND, all.Find(wxString::FromUTF8("OPS/\xC3\xA4 b.txt"))) << all;
    // "mimetype" itself is the one stored entry; "MimeType" is not the
    // mimetype entry: it is deflated, as is every other entry.
    size_t files = 0;
    for (const wxString& line : listing) {
        if (!line.StartsWith("-"))
            continue;
        ++files;
        if (line.EndsWith(" mimetype")) {
            EXPECT_NE(wxNOT_FOUND, line.Find(" stor ")) << line;
        } else {
            EXPECT_NE(wxNOT_FOUND, line.Find(" def")) << line;
        }
    }
    EXPECT_EQ(3u, files) << all;

    // A listed file that has gone fails the step; the old zip stays.
    sources.Add(dir.File("w/gone.html"));
    entries.Add("OPS/gone.html");
    EXPECT_FALSE(gen.CreateZipArchive(dir.File("old.zip"), sources, entries, -1));
    EXPECT_EQ("OLD", testutil::ReadBytes(dir.File("old.zip")));
    EXPECT_EQ(wxString::Format("Could not add %s to epub archive.\n", dir.File("w/gone.html")), gen.m_log);
    // A destination folder that does not exist.
    EXPECT_FALSE(gen.CreateZipArchive(dir.File("no/such/book.epub"), sources, entries, -1));
}

TEST(EpubBuild, FullDiskFailsTheZipStepWithItsReason)
{
    // A book larger than the disk has room for: the step fails with the file
    // and the system's reason, the old book and the folder stay as they were,
    // and nothing crashes on the way out of the zip writer.
    testutil::TempDir dir;
    ASSERT_TRUE(Put(dir.File("w/mimetype"), "application/epub+zip"));
    std::string noise(300000, '\0');
    unsigned long seed = 12345;
    for (char& c : noise) {
        seed = seed * 1103515245UL + 12345UL;
        c = static_cast<char>(seed >> 16);
    }
    ASSERT_TRUE(Put(dir.File("w/OPS/noise.png"), noise));
    ASSERT_TRUE(Put(dir.File("out/book.epub"), "OLD"));

    const testutil::ChildResult child = testutil::RunInChild(
        [&dir]() {
            ebEpubGenerator gen;
            gen.Init();
            gen.m_locations.m_destinationFile = dir.File("out/book.epub");
            gen.m_sourcePaths.Add(dir.File("w/mimetype"));
            gen.m_entryNames.Add("mimetype");
            gen.m_sourcePaths.Add(dir.File("w/OPS/noise.png"));
            gen.m_entryNames.Add("OPS/noise.png");
            const bool built = gen.CreateEpubFile();
            return std::string(built ? "built\n" : "failed\n") + std::string(gen.m_log.utf8_str());
        },
        64 * 1024);
    ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
    EXPECT_EQ("failed\nCould not create epub zip file. Could not write " +
                  std::string(dir.File("out/book.epub").utf8_str()) + ": File too large.\n",
              child.report);
    EXPECT_EQ("OLD", testutil::ReadBytes(dir.File("out/book.epub")));
    EXPECT_EQ(1u, FilesIn(dir.File("out")).size()) << wxJoin(FilesIn(dir.File("out")), ' ');

    // A destination whose folder is missing names that folder.
    ebEpubGenerator gen;
    gen.Init();
    gen.m_locations.m_destinationFile = dir.File("gone/sub/book.epub");
    gen.m_sourcePaths.Add(dir.File("w/mimetype"));
    gen.m_entryNames.Add("mimetype");
    EXPECT_FALSE(gen.CreateEpubFile());
    EXPECT_EQ(wxString::Format("Could not create epub zip file. Could not write %s: the folder %s does not exist.\n",
                               dir.File("gone/sub/book.epub"), dir.File("gone")),
              gen.m_log);
}

TEST(EpubBuild, ClimbingLocationsStayInsideTheBook)
{
    // Content locations stored relative with "..": the build writes nothing
    // outside its working folder, and no entry name climbs.
    auto page = [](const std::string& title, const std::string& text) {
        return std::string(kXhtmlHead) + "<head><title>" + title + "</title></head>\n<body><p>" + text +
               "</p></body>\n</html>\n";
    };
    testutil::TempDir dir;
    const wxString project = dir.File("a/b");
    ASSERT_TRUE(Put(project + "/chapter1.html", page("Mine", "mine")));
    ASSERT_TRUE(Put(project + "/sub/keep", ""));
    ASSERT_TRUE(Put(project + "/inner.html", page("Inner", "inner")));
    ASSERT_TRUE(Put(dir.File("outside.html"), page("Outside", "outside")));
    const std::string mine = testutil::ReadBytes(project + "/chapter1.html");

    ebEpubGenerator gen;
    gen.Init();
    gen.m_locations.m_projectFolder = project;
    gen.m_locations.m_workingFolder = "build";
    gen.m_locations.m_destinationFile = "book.epub";
    gen.m_locations.m_htmlFiles.Add(Content("chapter1.html", "Mine"));
    gen.m_locations.m_htmlFiles.Add(Content("../../outside.html", "Outside"));
    gen.m_locations.m_htmlFiles.Add(Content("sub/../inner.html", "Inner"));
    gen.m_basicInfo.SetTitle("Climbing");
    gen.m_basicInfo.SetLanguage("en");
    gen.m_basicInfo.SetId("urn:uuid:6a1f0e1c-1a1b-4c5d-8e9f-0123456789ac");
    ASSERT_TRUE(Build(gen)) << gen.m_log;

    const wxArrayString names = epubtest::ZipNames(project + "/book.epub");
    for (const wxString& name : names)
        EXPECT_EQ(wxNOT_FOUND, name.Find("..")) << name;
    EXPECT_NE(wxNOT_FOUND, names.Index("OPS/outside.html"));
    EXPECT_NE(wxNOT_FOUND, names.Index("OPS/inner.html"));
    EXPECT_NE(std::string::npos,
              epubtest::ZipEntry(project + "/book.epub", "OPS/outside.html").find("<p>outside</p>"));
    EXPECT_EQ(mine, testutil::ReadBytes(project + "/chapter1.html"));
    EXPECT_FALSE(wxFileExists(project + "/outside.html"));
    EXPECT_FALSE(wxFileExists(dir.File("a/outside.html")));
    if (!HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString check;
    EXPECT_TRUE(EpubcheckClean(project + "/book.epub", check)) << check;
}

TEST(EpubBuild, EpubOffWritesNoBook)
{
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    gen.m_options.m_generateEpub = false;
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    EXPECT_FALSE(wxFileExists(gen.m_locations.m_destinationFile));
    EXPECT_EQ(wxNOT_FOUND, gen.m_log.Find("Epub compilation successful"));
    EXPECT_TRUE(wxFileExists(dir.File("build/OPS/content.opf")));
}

namespace {

// Puts a fake ebook-convert first on PATH for the life of the object.
class FakeConverter {
public:
    FakeConverter(const testutil::TempDir& dir, const std::string& script)
    {
        const wxString bin = dir.File("fakebin");
        Put(bin + "/ebook-convert", "#!/bin/sh\n" + script);
        wxFileName::FileName(bin + "/ebook-convert").SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE |
                                                                    wxPOSIX_USER_EXECUTE);
        m_hadPath = wxGetEnv("PATH", &m_oldPath);
        wxSetEnv("PATH", bin + ":" + m_oldPath);
    }
    ~FakeConverter()
    {
        if (m_hadPath)
            wxSetEnv("PATH", m_oldPath);
    }

private:
    bool m_hadPath = false;
    wxString m_oldPath;
};

wxString MobigenTool()
{
    return wxString(PIMBREL_SOURCE_DIR) + "/tools/pimbrel-mobigen";
}

} // namespace

TEST(EpubBuild, MobipocketThroughWrapper)
{
    struct Row { int logLevel; bool error, warning, plain; };
    const Row rows[] = {
        {0, true, false, false},
        {1, true, true, false},
        {2, true, true, true},
    };
    for (const Row& r : rows) {
        // A project folder with a blank and a quote: the package path must
        // reach the converter as one argument.
        testutil::TempDir top;
        testutil::TempDir dir;
        ebEpubGenerator gen;
        MakeRealisticProject(dir, gen);
        gen.m_locations.m_workingFolder = "work it's \"here\"";
        FakeConverter fake(top,
                           "printf 'args:%s|' \"$@\"; echo\n"
                           "echo 'WARNING: cover is small'\n"
                           "echo 'ERROR: something broke'\n"
                           "printf 'MOBI' > \"$2\"\n");
        gen.m_options.m_generateMobipocket = true;
        gen.m_mobigenCommand = MobigenTool();
        gen.m_logLevel = r.logLevel;
        ASSERT_TRUE(Build(gen)) << gen.m_log;
        const wxString mobi = gen.m_locations.m_destinationFile.BeforeLast('.') + ".mobi";
        EXPECT_EQ("MOBI", testutil::ReadBytes(mobi));
        EXPECT_FALSE(wxFileExists(gen.m_locations.m_workingFolder + "/OPS/content.mobi"));
        const wxString opf = gen.m_locations.m_workingFolder + "/OPS/content.opf";
        EXPECT_EQ(r.plain, gen.m_log.Find("args:" + opf + "|args:" + gen.m_locations.m_workingFolder +
                                          "/OPS/content.mobi|\n") != wxNOT_FOUND)
            << gen.m_log;
        EXPECT_EQ(r.warning, gen.m_log.Find("Warning(prcgen): WARNING: cover is small\n") != wxNOT_FOUND) << gen.m_log;
        EXPECT_EQ(r.error, gen.m_log.Find("Error(prcgen): ERROR: something broke\n") != wxNOT_FOUND) << gen.m_log;
        EXPECT_NE(wxNOT_FOUND, gen.m_log.Find("MobiPocket compilation successful at "));
        EXPECT_TRUE(gen.m_log.EndsWith("Created " + mobi + ".\n")) << gen.m_log;
    }
}

TEST(EpubBuild, MobipocketFailures)
{
    testutil::TempDir top;
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    gen.m_options.m_generateMobipocket = true;
    gen.m_options.m_generateEpub = false;
    ASSERT_TRUE(Put(dir.File(wxString::FromUTF8("out/stra\xC3\x9F" "e&sterne.mobi")), "OLD MOBI"));

    gen.m_mobigenCommand = "   ";
    EXPECT_FALSE(Build(gen));
    EXPECT_TRUE(gen.m_log.EndsWith("The mobigen command was empty. MobiPocket file not generated.\n")) << gen.m_log;

    {
        FakeConverter fake(top, "echo 'Traceback: no luck' >&2\nexit 1\n");
        gen.m_mobigenCommand = MobigenTool();
        EXPECT_FALSE(Build(gen));
        EXPECT_NE(wxNOT_FOUND, gen.m_log.Find("Error(prcgen): Traceback: no luck\n")) << gen.m_log;
        EXPECT_TRUE(gen.m_log.EndsWith("Could not create MobiPocket file.\n")) << gen.m_log;
    }
    gen.m_mobigenCommand = dir.File("no-such-program");
    EXPECT_FALSE(Build(gen));
    EXPECT_TRUE(gen.m_log.EndsWith("Could not create MobiPocket file.\n")) << gen.m_log;
    EXPECT_EQ("OLD MOBI", testutil::ReadBytes(dir.File(wxString::FromUTF8("out/stra\xC3\x9F" "e&sterne.mobi"))));
}

TEST(EpubBuild, MobipocketCompilerJudgedByItsResult)
{
    // Any compiler under the configured command: its exit code does not
    // count, only the result beside the package; its options come from the
    // configured text, the package path is one more argument.
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    ASSERT_TRUE(Put(dir.File("bin/compiler"),
                    "#!/bin/sh\n"
                    "[ \"$1\" = \"-c1\" ] && [ \"$2\" = \"two words\" ] || exit 9\n"
                    "printf 'M' > \"${3%.opf}.mobi\"\n"
                    "echo 'Info(prcgen): done'\n"
                    "exit 3\n"));
    wxFileName::FileName(dir.File("bin/compiler")).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_EXECUTE);
    gen.m_options.m_generateMobipocket = true;
    gen.m_mobigenCommand = dir.File("bin/compiler") + " -c1 'two words'";
    gen.m_locations.m_destinationFile = "out/book";   // no extension: ".mobi" is appended
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    EXPECT_EQ("M", testutil::ReadBytes(dir.File("out/book.mobi")));
    EXPECT_NE(wxNOT_FOUND, gen.m_log.Find("Info(prcgen): done\n"));
}

TEST(EpubBuild, MobipocketWithCalibre)
{
    if (pnFindProgram("ebook-convert").empty())
        GTEST_SKIP() << "calibre's ebook-convert is not installed";
    testutil::TempDir dir;
    ebEpubGenerator gen;
    MakeRealisticProject(dir, gen);
    gen.m_options.m_generateMobipocket = true;
    gen.m_mobigenCommand = MobigenTool();
    ASSERT_TRUE(Build(gen)) << gen.m_log;
    const std::string mobi = testutil::ReadBytes(gen.m_locations.m_destinationFile.BeforeLast('.') + ".mobi");
    ASSERT_GT(mobi.size(), 68u);
    EXPECT_EQ("BOOKMOBI", mobi.substr(60, 8));
}
