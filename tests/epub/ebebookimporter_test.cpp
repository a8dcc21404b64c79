// Importing existing e-books into a project folder: EPUBs from our own
// compiler and from other tools, converters, and books that try to reach
// outside their folder.
#include "epub/ebebookimporter.h"
#include "epub/ebebookimporthelpers.h"
#include "epub/ebepubgenerator.h"
#include "epub/ebepubparser.h"
#include "epub/ebimportedtexts.h"
#include "epubcheck.h"
#include "epubtestsupport.h"
#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/wxxmlparser.h"
#include "model/ebtextlimits.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using epubtest::Put;

namespace {

// A count as the Log gives it (the tests' C locale): a comma between each
// three digits.
std::string Grouped(size_t count)
{
    std::string digits = std::to_string(count);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

typedef std::vector<std::pair<std::string, std::string>> Entries;

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Le(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A plain zip writer of stored entries, names exactly as given: independent
// of the toolkit, which would tidy up the names of crafted archives.
std::string ZipBytes(const Entries& entries)
{
    std::string body, directory;
    for (const auto& entry : entries) {
        const uint32_t offset = static_cast<uint32_t>(body.size());
        const uint32_t crc = Crc32(entry.second);
        const uint32_t size = static_cast<uint32_t>(entry.second.size());
        std::string common;
        Le(common, 20, 2);       // version needed
        Le(common, 0x0800, 2);   // names in UTF-8
        Le(common, 0, 2);        // stored
        Le(common, 0, 4);        // time and date
        Le(common, crc, 4);
        Le(common, size, 4);
        Le(common, size, 4);
        Le(common, static_cast<uint32_t>(entry.first.size()), 2);
        Le(common, 0, 2);        // extra field
        body += "PK\x03\x04" + common + entry.first + entry.second;
        directory += std::string("PK\x01\x02", 4);
        Le(directory, 0x0314, 2);   // made on Unix
        directory += common;
        Le(directory, 0, 2);        // comment
        Le(directory, 0, 2);        // disk
        Le(directory, 0, 2);        // internal attributes
        Le(directory, 0100644u << 16, 4);
        Le(directory, offset, 4);
        directory += entry.first;
    }
    std::string end("PK\x05\x06", 4);
    Le(end, 0, 4);
    Le(end, static_cast<uint32_t>(entries.size()), 2);
    Le(end, static_cast<uint32_t>(entries.size()), 2);
    Le(end, static_cast<uint32_t>(directory.size()), 4);
    Le(end, static_cast<uint32_t>(body.size()), 4);
    Le(end, 0, 2);
    return body + directory + end;
}

const char* const kContainer =
    "<?xml version=\"1.0\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles>\n"
    "</container>\n";

const char* const kDoctype =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">";

// A package of the given version whose spine carries the given attributes.
std::string OpfWithManifest(const std::string& manifest, const std::string& spine,
                            const std::string& version = "2.0", const std::string& spineAttributes = " toc=\"ncx\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"" + version + "\" unique-identifier=\"uid\">\n"
           "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\">\n"
           "<dc:title>Foreign Book</dc:title>\n<dc:creator opf:role=\"aut\">Ann Other</dc:creator>\n"
           "<dc:identifier id=\"uid\">urn:uuid:0000</dc:identifier>\n<dc:language>en</dc:language>\n"
           "</metadata>\n<manifest>\n" + manifest + "</manifest>\n<spine" + spineAttributes + ">\n" + spine +
           "</spine>\n</package>\n";
}

// The book another tool would make: package in a subfolder, nested folders,
// an NCX, a cover page, pages in several states of declaration.
Entries ForeignBook()
{
    const std::string manifest =
        "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
        "<item id=\"cover\" href=\"Images/cover.jpg\" media-type=\"image/jpeg\"/>\n"
        "<item id=\"coverpage\" href=\"Text/cover.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"css\" href=\"Styles/book.css\" media-type=\"text/css\"/>\n"
        "<item id=\"ch3\" href=\"Text/part%202/ch3.html\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"ch1\" href=\"Text/ch1.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"ch2\" href=\"Text/ch2.html\" media-type=\"application/xhtml+xml\"/>\n";
    const std::string spine =
        "<itemref idref=\"coverpage\"/><itemref idref=\"ch1\"/><itemref idref=\"ch2\"/><itemref idref=\"ch3\"/>\n";
    std::string opf = OpfWithManifest(manifest, spine);
    opf.insert(opf.find("</metadata>"), "<meta name=\"generator\" content=\"x\"/>\n<meta name=\"cover\" content=\"cover\"/>\n");
    opf.insert(opf.find("</package>"),
               "<guide><reference type=\"cover\" title=\"Cover\" href=\"Text/cover.xhtml\"/>"
               "<reference type=\"text\" title=\"Begin\" href=\"Text/ch2.html\"/></guide>\n");
    return {
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml", kContainer},
        {"OEBPS/content.opf", opf},
        {"OEBPS/toc.ncx", "<?xml version=\"1.0\"?><ncx/>"},
        {"OEBPS/Images/cover.jpg", epubtest::Data("cover.jpg")},
        {"OEBPS/Styles/book.css", "p { margin: 0 }\n"},
        {"OEBPS/Text/cover.xhtml", "<?xml version=\"1.0\"?>\n<html><head><title>Cover</title></head>"
                                   "<body><img src=\"../Images/cover.jpg\"/></body></html>\n"},
        {"OEBPS/Text/ch1.xhtml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head>"
                                 "<title>Chapter &amp; <i>One</i></title></head><body><p>One</p></body></html>\n"},
        {"OEBPS/Text/ch2.html", std::string(kDoctype) + "\r\n<html><head></head><body><p>Two</p></body></html>\r\n"},
        {"OEBPS/Text/part 2/ch3.html",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"/></head>\n"
         "<body><h2>Caf\xE9</h2></body></html>\n"},
        {"OEBPS/.hidden/notes.txt", "hidden files go with the import folder"},
    };
}

// A project to import into, with data that must survive a failed import.
struct Project {
    testutil::TempDir dir;
    ebEpubGenerator gen;
    int importLogLevel = 2;
    wxString importLog;

    Project()
    {
        gen.Init();
        gen.m_locations.m_projectFolder = dir.File("project");
        wxMkdir(gen.m_locations.m_projectFolder);
        gen.m_locations.m_styleSheetFile = "old.css";
        gen.m_locations.m_htmlFiles.Add(ebHtmlFile("old.html"));
        gen.m_basicInfo.SetTitle("Old Title");
    }
    wxString ProjectFile(const wxString& name) const { return gen.m_locations.m_projectFolder + "/" + name; }
    wxString Book(const wxString& name, const Entries& entries) const
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(Put(path, ZipBytes(entries)));
        return path;
    }
    // Imports into the generator's locations and metadata, which then build
    // the imported book; the import's own log is kept apart.
    bool Import(const wxString& book, wxArrayString& errors, const wxString& utilities = wxString(),
                wxArrayString* written = nullptr)
    {
        ebEbookImporter importer(gen.m_locations, gen.m_basicInfo);
        importer.m_logLevel = importLogLevel;
        const bool imported = importer.ConvertFromExistingEbook(book, utilities, errors, written);
        importLog = importer.m_log;
        return imported;
    }
    // Builds the imported project (in the working folder "build") to
    // "out/again.epub" under its folder: the book's path, or empty (the test
    // fails with the build's log) when the build failed.
    wxString BuildAgain()
    {
        gen.m_locations.m_workingFolder = "build";
        gen.m_locations.m_destinationFile = "out/again.epub";
        if (!wxDirExists(ProjectFile("out")))
            wxMkdir(ProjectFile("out"));
        if (!gen.GenerateEpub()) {
            ADD_FAILURE() << gen.m_log;
            return wxString();
        }
        return ProjectFile("out/again.epub");
    }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(wxString("Old Title"), gen.m_basicInfo.GetTitle());
        EXPECT_EQ(wxString("old.css"), gen.m_locations.m_styleSheetFile);
        ASSERT_EQ(1u, gen.m_locations.m_htmlFiles.GetCount());
        EXPECT_EQ(wxString("old.html"), gen.m_locations.m_htmlFiles[0].m_location);
    }
};

std::vector<wxString> ContentList(const ebEpubGenerator& gen, std::vector<wxString>* titles = nullptr)
{
    std::vector<wxString> list;
    for (const ebHtmlFile* file : gen.m_locations.m_htmlFiles) {
        list.push_back(file->m_location);
        if (titles)
            titles->push_back(file->m_tocTitle);
    }
    return list;
}

// Every file under a folder, relative to it, sorted.
std::vector<wxString> Tree(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> list;
    for (const wxString& file : files)
        list.push_back(file.Mid(folder.length() + 1));
    std::sort(list.begin(), list.end());
    return list;
}

bool Contains(const wxArrayString& lines, const wxString& part)
{
    for (const wxString& line : lines)
        if (line.Find(part) != wxNOT_FOUND)
            return true;
    return false;
}

bool WriteScript(const wxString& path, const std::string& body)
{
    return Put(path, "#!/bin/sh\n" + body) && chmod(path.fn_str(), 0755) == 0;
}

// Puts a folder in front of PATH for the life of the object.
class PathPrefix {
public:
    explicit PathPrefix(const wxString& folder)
    {
        const char* old = getenv("PATH");
        m_old = old ? old : "";
        setenv("PATH", (std::string(folder.utf8_str()) + ":" + m_old).c_str(), 1);
    }
    ~PathPrefix() { setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

} // namespace

TEST(EbookImport, ForeignEpub)
{
    Project p;
    // Upper-case extension; a stale import folder from an earlier run is cleared.
    ASSERT_TRUE(Put(p.ProjectFile("tempoeb/stale.opf"), "<package/>"));
    const wxString book = p.Book("Foreign Book.EPUB", ForeignBook());
    wxArrayString errors;
    ASSERT_TRUE(p.Import(book, errors)) << wxJoin(errors, '\n');
    EXPECT_TRUE(errors.empty()) << wxJoin(errors, '\n');

    // Pages in spine order, paths relative to the package folder, the cover
    // page left to the build (which makes its own from the cover image).
    std::vector<wxString> titles;
    EXPECT_EQ((std::vector<wxString>{"Text/ch1.xhtml", "Text/ch2.html", "Text/part 2/ch3.html"}),
              ContentList(p.gen, &titles));
    // Title element as plain text; no title: the guide's; a heading.
    EXPECT_EQ((std::vector<wxString>{"Chapter & One", "Begin", wxString::FromUTF8("Caf\xC3\xA9")}), titles);
    EXPECT_EQ(wxString("text"), p.gen.m_locations.m_htmlFiles[1].m_guideType);
    EXPECT_EQ(wxString("Styles/book.css"), p.gen.m_locations.m_styleSheetFile);
    EXPECT_EQ(wxString("Images/cover.jpg"), p.gen.m_locations.m_coverImageFile);
    EXPECT_EQ(wxString("Foreign Book"), p.gen.m_basicInfo.GetTitle());
    EXPECT_EQ(wxString("Ann Other"), p.gen.m_basicInfo.GetAuthor());
    EXPECT_EQ(0u, p.gen.m_basicInfo.m_publisher.m_instances.GetCount());

    // Every file of the package but the NCX lands in the project folder; the
    // import folder is gone, hidden entries and all.
    EXPECT_EQ((std::vector<wxString>{"Images/cover.jpg", "Styles/book.css", "Text/ch1.xhtml", "Text/ch2.html",
                                     "Text/cover.xhtml", "Text/part 2/ch3.html"}),
              Tree(p.gen.m_locations.m_projectFolder));
    EXPECT_EQ(epubtest::Data("cover.jpg"), testutil::ReadBytes(p.ProjectFile("Images/cover.jpg")));

    // Pages: an XML declaration stays as it is; a page with a document type
    // gets only the declaration; one with neither gets both, in the character
    // set it declares, and keeps its bytes in that set.  A page without a
    // document type whose root is in no namespace is an Open eBook
    // document: it takes XHTML 1.1's document type and namespace.
    const Entries source = ForeignBook();
    const std::string inXhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\">";
    std::string ch1 = source[7].second;
    ch1.replace(ch1.find("<html>"), 6, std::string(kDoctype) + "\n" + inXhtml);
    EXPECT_EQ(ch1, testutil::ReadBytes(p.ProjectFile("Text/ch1.xhtml")));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n" + source[8].second,
              testutil::ReadBytes(p.ProjectFile("Text/ch2.html")));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n" + std::string(kDoctype) + "\n" + inXhtml +
                  source[9].second.substr(strlen("<html>")),
              testutil::ReadBytes(p.ProjectFile("Text/part 2/ch3.html")));
}

TEST(EbookImport, OwnBookRoundTrip)
{
    testutil::TempDir dir;
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + std::string(kDoctype) +
                             "\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>";
    const char* const chapters[][2] = {{"text/one.html", "The Beginning"},
                                       {"text/two.xhtml", "Fish & Chips"},
                                       {"more/three.html", "The End"}};
    ebEpubGenerator original;
    original.Init();
    ebFileLocations& loc = original.m_locations;
    loc.m_projectFolder = dir.File("original");
    loc.m_workingFolder = "build";
    loc.m_destinationFile = "out/book.epub";
    loc.m_styleSheetFile = "style/book.css";
    loc.m_coverImageFile = "images/cover.jpg";
    ASSERT_TRUE(Put(dir.File("original/images/cover.jpg"), epubtest::Data("cover.jpg")));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("original/out"), 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(Put(dir.File("original/style/book.css"), "p { text-indent: 1em }\n"));
    for (const auto& chapter : chapters) {
        std::string title = chapter[1];
        const size_t amp = title.find('&');
        if (amp != std::string::npos)
            title.replace(amp, 1, "&amp;");
        ASSERT_TRUE(Put(dir.File("original/") + chapter[0],
                        head + title + "</title></head><body><h1>" + title + "</h1><p>Text.</p></body></html>\n"));
        loc.m_htmlFiles.Add(epubtest::Content(chapter[0], chapter[1]));
    }
    ebBasicInfo& info = original.m_basicInfo;
    info.SetTitle("A Round Trip");
    info.SetAuthor("Jo Writer");
    info.m_author.SetAttributeValue("opf:file-as", "Writer, Jo");
    info.SetLanguage("en");
    info.SetId("urn:uuid:12345678-1234-1234-1234-123456789abc");
    info.SetPublisher("Small & Press");
    info.SetDate("2025-01-02");
    info.SetSubject("Travel");
    info.SetDescription("Out and back again.");
    info.SetRights("All rights reserved");
    original.m_options.m_generateTitlePage = true;
    ASSERT_TRUE(original.GenerateEpub()) << original.m_log;
    const wxString book = dir.File("original/out/book.epub");

    Project p;
    wxArrayString errors;
    ASSERT_TRUE(p.Import(book, errors)) << wxJoin(errors, '\n');
    std::vector<wxString> titles;
    EXPECT_EQ((std::vector<wxString>{"text/one.html", "text/two.xhtml", "more/three.html"}), ContentList(p.gen, &titles));
    EXPECT_EQ((std::vector<wxString>{"The Beginning", "Fish & Chips", "The End"}), titles);
    EXPECT_EQ(wxString("style/book.css"), p.gen.m_locations.m_styleSheetFile);
    EXPECT_EQ(wxString("images/cover.jpg"), p.gen.m_locations.m_coverImageFile);
    EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        const ebElement* before = original.m_basicInfo.GetElement(i);
        if (before->m_xmlName.empty())
            continue;
        EXPECT_EQ(before->GetValues(), p.gen.m_basicInfo.GetElement(i)->GetValues()) << before->m_xmlName;
    }
    EXPECT_EQ(wxString("Writer, Jo"), p.gen.m_basicInfo.m_author.GetAttributeValue("opf:file-as"));

    // Built again, the imported project gives the same book: metadata,
    // contents and reading order.
    p.gen.m_options.m_generateTitlePage = true;
    const wxString again = p.BuildAgain();
    ASSERT_FALSE(again.empty());
    auto metadata = [](const std::string& opf) {
        // The metadata section alone.
        return opf.substr(opf.find("<metadata"), opf.find("</metadata>") - opf.find("<metadata"));
    };
    EXPECT_EQ(metadata(epubtest::ZipEntry(book, "OPS/content.opf")), metadata(epubtest::ZipEntry(again, "OPS/content.opf")));
    EXPECT_EQ(epubtest::ZipEntry(book, "OPS/toc.ncx"), epubtest::ZipEntry(again, "OPS/toc.ncx"));
    EXPECT_EQ(epubtest::ZipNames(book), epubtest::ZipNames(again));
}

namespace {

std::string XhtmlPage(const std::string& title, const std::string& links, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + std::string(kDoctype) +
           "\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<title>" + title + "</title>\n" + links +
           "</head>\n<body>\n" + body + "\n</body>\n</html>\n";
}

std::string StyleLink(const std::string& href)
{
    return "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + href + "\"/>\n";
}

const char* const kNcx =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\"><head/><docTitle><text>T</text>"
    "</docTitle><navMap/></ncx>\n";

// What calibre makes: the package at the root beside the pages, two style
// sheets linked from every page, an embedded font, a second identifier
// carrying the package id, a cover page wrapping the cover image in SVG.
Entries CalibreLikeBook()
{
    const std::string links = StyleLink("stylesheet.css") + StyleLink("page_styles.css");
    const std::string opf =
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"uuid_id\" version=\"2.0\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\">\n"
        "<dc:title>Converted Tale</dc:title>\n<dc:creator opf:role=\"aut\" opf:file-as=\"Teller, Tom\">Tom Teller</dc:creator>\n"
        "<dc:identifier id=\"calibre_id\" opf:scheme=\"calibre\">4a5b6c7d-0000-4000-8000-000000000001</dc:identifier>\n"
        "<dc:identifier id=\"uuid_id\" opf:scheme=\"uuid\">4a5b6c7d-0000-4000-8000-000000000002</dc:identifier>\n"
        "<dc:language>en</dc:language>\n<dc:date>2024-03-01T00:00:00+00:00</dc:date>\n"
        "<meta name=\"calibre:timestamp\" content=\"2024-03-01T10:00:00+00:00\"/>\n"
        "<meta name=\"cover\" content=\"cover\"/>\n</metadata>\n<manifest>\n"
        "<item href=\"cover.jpeg\" id=\"cover\" media-type=\"image/jpeg\"/>\n"
        "<item href=\"index_split_000.html\" id=\"id1\" media-type=\"application/xhtml+xml\"/>\n"
        "<item href=\"index_split_001.html\" id=\"id2\" media-type=\"application/xhtml+xml\"/>\n"
        "<item href=\"fonts/Serif.ttf\" id=\"font\" media-type=\"application/x-font-truetype\"/>\n"
        "<item href=\"page_styles.css\" id=\"page_css\" media-type=\"text/css\"/>\n"
        "<item href=\"stylesheet.css\" id=\"css\" media-type=\"text/css\"/>\n"
        "<item href=\"titlepage.xhtml\" id=\"titlepage\" media-type=\"application/xhtml+xml\"/>\n"
        "<item href=\"toc.ncx\" id=\"ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
        "</manifest>\n<spine toc=\"ncx\">\n<itemref idref=\"titlepage\"/>\n<itemref idref=\"id1\"/>\n"
        "<itemref idref=\"id2\"/>\n</spine>\n"
        "<guide>\n<reference href=\"titlepage.xhtml\" title=\"Cover\" type=\"cover\"/>\n</guide>\n</package>\n";
    const std::string page =
        "<?xml version='1.0' encoding='utf-8'?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
        "<title>Unknown</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n" + links +
        "</head>\n<body class=\"calibre\">\n";
    return {
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml",
         "<?xml version=\"1.0\"?>\n<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
         "<rootfiles><rootfile full-path=\"content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles>\n"
         "</container>\n"},
        {"content.opf", opf},
        {"toc.ncx", kNcx},
        {"cover.jpeg", epubtest::Data("cover.jpg")},
        {"fonts/Serif.ttf", std::string("\0\1\0\0font data", 13)},
        {"stylesheet.css", "@font-face { font-family: \"Serif\"; src: url(fonts/Serif.ttf); }\n"
                           ".calibre { display: block; font-family: \"Serif\"; }\n"},
        {"page_styles.css", "@page { margin-bottom: 5pt; margin-top: 5pt }\n"},
        {"titlepage.xhtml",
         "<?xml version='1.0' encoding='utf-8'?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head><title>Cover</title>"
         "</head>\n<body><div><svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 600 800\"><image width=\"600\" height=\"800\" "
         "xlink:href=\"cover.jpeg\"/></svg></div></body>\n</html>\n"},
        {"index_split_000.html", page + "<h1 class=\"calibre1\">Chapter One</h1>\n<p>Once.</p>\n</body></html>\n"},
        {"index_split_001.html", page + "<h1 class=\"calibre1\">Chapter Two</h1>\n<p>Twice.</p>\n</body></html>\n"},
    };
}

// A package in a folder of its own whose items live in folders beside it
// ("../text/..."), with a ":" escaped in a file name, two style sheets and a
// font linked from the second.
Entries SiblingFoldersBook()
{
    const std::string links = StyleLink("../styles/base.css") + StyleLink("../styles/extra.css");
    const std::string manifest =
        "<item id=\"ncx\" href=\"../toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
        "<item id=\"intro\" href=\"../text/Chapter%201%3A%20Intro.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"ch2\" href=\"../text/ch2.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"base\" href=\"../styles/base.css\" media-type=\"text/css\"/>\n"
        "<item id=\"extra\" href=\"../styles/extra.css\" media-type=\"text/css\"/>\n"
        "<item id=\"font\" href=\"../fonts/Sans.otf\" media-type=\"application/vnd.ms-opentype\"/>\n"
        "<item id=\"pic\" href=\"../images/pic.png\" media-type=\"image/png\"/>\n";
    return {
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml",
         "<?xml version=\"1.0\"?>\n<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
         "<rootfiles><rootfile full-path=\"OEBPS/package/content.opf\" media-type=\"application/oebps-package+xml\"/>"
         "</rootfiles>\n</container>\n"},
        {"OEBPS/package/content.opf",
         OpfWithManifest(manifest, "<itemref idref=\"intro\"/><itemref idref=\"ch2\"/>\n")},
        {"OEBPS/toc.ncx", kNcx},
        {"OEBPS/text/Chapter 1: Intro.xhtml",
         XhtmlPage("Chapter 1: Intro", links,
                   "<h1>Chapter 1: Intro</h1>\n<p><img src=\"../images/pic.png\" alt=\"A picture\"/></p>\n"
                   "<p><a href=\"ch2.xhtml\">On</a></p>")},
        {"OEBPS/text/ch2.xhtml",
         XhtmlPage("Chapter 2", links, "<h1>Chapter 2</h1>\n<p><a href=\"./Chapter%201:%20Intro.xhtml\">Back</a></p>")},
        {"OEBPS/styles/base.css", "p { margin: 0; text-indent: 1em; }\n"},
        {"OEBPS/styles/extra.css", "@font-face { font-family: \"Sans\"; src: url(\"../fonts/Sans.otf\"); }\n"
                                   "h1 { font-family: \"Sans\"; }\n"},
        {"OEBPS/fonts/Sans.otf", std::string("OTTO\0\0font data", 15)},
        {"OEBPS/images/pic.png", epubtest::Data("figure.png")},
    };
}

} // namespace

TEST(EbookImport, BooksOfOtherToolsRebuildIntoValidBooks)
{
    // Each book is imported into a fresh project, which is then built: the
    // project keeps the book's layout (so its pages' links hold), and the
    // rebuilt book packs every style sheet and font the pages link.
    const struct {
        const char* name;
        Entries book;
        std::vector<wxString> pages;
        std::vector<wxString> files;
        const char* styleSheet;
        const char* cover;
        std::vector<wxString> packed;
    } rows[] = {
        {"calibre-like", CalibreLikeBook(),
         {"index_split_000.html", "index_split_001.html"},
         {"cover.jpeg", "fonts/Serif.ttf", "index_split_000.html", "index_split_001.html", "page_styles.css",
          "stylesheet.css", "titlepage.xhtml"},
         "stylesheet.css", "cover.jpeg",
         {"OPS/stylesheet.css", "OPS/page_styles.css", "OPS/fonts/Serif.ttf", "OPS/cover.jpeg"}},
        {"package beside its items", SiblingFoldersBook(),
         {"text/Chapter 1: Intro.xhtml", "text/ch2.xhtml"},
         {"fonts/Sans.otf", "images/pic.png", "styles/base.css", "styles/extra.css", "text/Chapter 1: Intro.xhtml",
          "text/ch2.xhtml"},
         "styles/extra.css", "",
         {"OPS/styles/base.css", "OPS/styles/extra.css", "OPS/fonts/Sans.otf", "OPS/images/pic.png"}},
    };
    testutil::EpubcheckBatch rebuilt;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", row.book), errors)) << wxJoin(errors, '\n');
        EXPECT_EQ(row.pages, ContentList(p.gen));
        EXPECT_EQ(row.files, Tree(p.gen.m_locations.m_projectFolder));
        EXPECT_EQ(wxString(row.styleSheet), p.gen.m_locations.m_styleSheetFile);
        if (*row.cover) {
            EXPECT_EQ(wxString(row.cover), p.gen.m_locations.m_coverImageFile);
        }

        p.gen.m_options.m_generateTitlePage = true;
        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        const wxArrayString names = epubtest::ZipNames(again);
        for (const wxString& name : row.packed)
            EXPECT_NE(wxNOT_FOUND, names.Index(name)) << name << "\n" << wxJoin(names, '\n');
        rebuilt.Add(again, testutil::EpubcheckBatch::NoError, row.name);
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    rebuilt.Check();
}

namespace {

std::string Item(const std::string& id, const std::string& href, const std::string& type,
                 const std::string& properties = std::string())
{
    return "<item id=\"" + id + "\" href=\"" + href + "\" media-type=\"" + type + "\"" +
           (properties.empty() ? std::string() : " properties=\"" + properties + "\"") + "/>\n";
}

std::string PageItem(const std::string& id, const std::string& href)
{
    return Item(id, href, "application/xhtml+xml");
}

std::string Spine(const std::vector<std::string>& ids)
{
    std::string spine;
    for (const std::string& id : ids)
        spine += "<itemref idref=\"" + id + "\"/>";
    return spine + "\n";
}

// A page whose title element says what the tool that made it put there.
std::string TitledPage(const std::string& title)
{
    return XhtmlPage(title, "", "<p>Text.</p>");
}

// One nav point of an NCX with the nav points nested in it.
std::string NavPoint(const std::string& label, const std::string& src, const std::string& nested = std::string())
{
    return "<navPoint id=\"p\" playOrder=\"1\"><navLabel><text>" + label + "</text></navLabel><content src=\"" + src +
           "\"/>" + nested + "</navPoint>\n";
}

std::string NcxWith(const std::string& navPoints)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\" \"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n"
           "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\"><head/>"
           "<docTitle><text>Book</text></docTitle>\n<navMap>\n" + navPoints + "</navMap></ncx>\n";
}

// An EPUB 3 navigation document: a landmarks list first, then the contents.
std::string NavDocument(const std::string& tocList)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\">\n"
           "<head><title>Contents</title></head>\n<body>\n"
           "<nav epub:type=\"landmarks\" hidden=\"hidden\"><ol><li><a href=\"Text/two.xhtml\">Start</a></li></ol></nav>\n"
           "<section><nav epub:type=\"toc\" id=\"toc\"><h1>Contents</h1>\n" + tocList + "</nav></section>\n"
           "</body>\n</html>\n";
}

// The package of OpfWithManifest with its elements under the prefix "opf:",
// as XML namespaces allow and some tools write it.
std::string PrefixedOpf(const std::string& manifest, const std::string& spine, const std::string& version = "2.0",
                        const std::string& spineAttributes = " toc=\"ncx\"")
{
    std::string opf = OpfWithManifest(manifest, spine, version, spineAttributes);
    for (const char* name : {"package", "metadata", "manifest", "item", "itemref", "spine"}) {
        for (const std::string& tag : {std::string("<") + name, std::string("</") + name}) {
            for (size_t at = opf.find(tag); at != std::string::npos; at = opf.find(tag, at + 1)) {
                const char next = opf[at + tag.size()];
                if (next == ' ' || next == '>' || next == '/')
                    opf.insert(at + tag.size() - strlen(name), "opf:");
            }
        }
    }
    const std::string bound = "<opf:package xmlns=\"http://www.idpf.org/2007/opf\"";
    opf.replace(opf.find(bound), bound.size(), "<opf:package xmlns:opf=\"http://www.idpf.org/2007/opf\"");
    return opf;
}

// What the import made of each chapter: "location = contents title (level)".
std::vector<std::string> Chapters(const ebEpubGenerator& gen)
{
    std::vector<std::string> rows;
    for (const ebHtmlFile* file : gen.m_locations.m_htmlFiles)
        rows.push_back(std::string((file->m_location + " = " + file->m_tocTitle).utf8_str()) + " (" +
                       std::to_string(file->m_level) + ")");
    return rows;
}

} // namespace

TEST(EbookImport, ContentsLabelsAsLongAsCalibreWritesImportWhole)
{
    // calibre names a chapter without a heading by its first paragraph, up
    // to 1,000 characters: a calibre 6.13 book that passes epubcheck has
    // four such labels, of 947 to 1,000 characters.  Each is its chapter's
    // contents title, whole, and nothing is said of it.
    const std::string prose = "Caf\xC3\xA9 lights came on along the quay \xE2\x80\x94 one, then another \xE2\x80\x94 "
                              "while the ferry turned slowly against the tide and the gulls settled on the rail. ";
    const auto label = [&prose](size_t characters) {
        std::string text;
        while (wxString::FromUTF8(text.c_str()).length() < characters - 1)
            text += prose;
        return std::string(wxString::FromUTF8(text.c_str()).Left(characters - 1).utf8_str()) + ".";
    };
    Entries book = CalibreLikeBook();
    std::string opf = book[2].second;
    const std::string firstPage = book[9].second;
    std::string navPoints;
    std::vector<std::string> expected;
    const size_t lengths[] = {947, 960, 985, 1000};
    for (size_t i = 0; i < 4; ++i) {
        const std::string page = "index_split_00" + std::to_string(i) + ".html";
        const std::string id = "id" + std::to_string(i + 1);
        if (i >= 2) {
            opf.insert(opf.find("<item href=\"page_styles.css\""),
                       "<item href=\"" + page + "\" id=\"" + id + "\" media-type=\"application/xhtml+xml\"/>\n");
            opf.insert(opf.find("</spine>"), "<itemref idref=\"" + id + "\"/>\n");
            book.push_back({page, firstPage});
        }
        navPoints += "<navPoint id=\"num_" + std::to_string(i + 1) + "\" playOrder=\"" + std::to_string(i + 1) +
                     "\" class=\"chapter\"><navLabel><text>" + label(lengths[i]) + "</text></navLabel><content src=\"" +
                     page + "\"/></navPoint>\n";
        expected.push_back(page + " = " + label(lengths[i]) + " (1)");
    }
    book[2].second = opf;
    book[3].second = NcxWith(navPoints);
    Project p;
    wxArrayString errors;
    ASSERT_TRUE(p.Import(p.Book("book.epub", book), errors)) << wxJoin(errors, '\n');
    std::vector<std::string> chapters = Chapters(p.gen);
    chapters.erase(std::remove_if(chapters.begin(), chapters.end(),
                                  [](const std::string& row) { return row.rfind("index_split_", 0) != 0; }),
                   chapters.end());
    EXPECT_EQ(expected, chapters);
    EXPECT_EQ(wxString(), p.importLog);
}

TEST(EbookImport, ChaptersTakeTheirTitlesAndLevelsFromTheBooksContents)
{
    // Each book's pages carry useless titles (the book's own on every page,
    // or the file name); its NCX, or an EPUB 3 book's navigation document,
    // names the chapters.  A page the contents do not name keeps its title.
    const std::string page = PageItem("p0", "index_split_000.html") + PageItem("p1", "index_split_001.html") +
                             PageItem("p2", "index_split_002.html") +
                             Item("ncx", "toc.ncx", "application/x-dtbncx+xml");
    const struct {
        const char* name;
        Entries book;
        std::vector<std::string> chapters;
    } rows[] = {
        {"calibre-like: the book's title on every page",
         {{"content.opf", OpfWithManifest(page, Spine({"p0", "p1", "p2"}))},
          {"toc.ncx", NcxWith(NavPoint("Getting  Started", "index_split_000.html") +
                              NavPoint("Installing &amp; Running", "index_split_001.html"))},
          {"index_split_000.html", TitledPage("Quick Start Guide")},
          {"index_split_001.html", TitledPage("Quick Start Guide")},
          {"index_split_002.html", TitledPage("Quick Start Guide")}},
         {"index_split_000.html = Getting Started (1)", "index_split_001.html = Installing & Running (1)",
          "index_split_002.html = Quick Start Guide (1)"}},
        {"pandoc-like: file names as titles, targets with fragments",
         {{"EPUB/content.opf",
           OpfWithManifest(Item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                               PageItem("title_page_xhtml", "text/title_page.xhtml") +
                               PageItem("ch001_xhtml", "text/ch001.xhtml") + PageItem("ch002_xhtml", "text/ch002.xhtml"),
                           Spine({"title_page_xhtml", "ch001_xhtml", "ch002_xhtml"}))},
          {"EPUB/toc.ncx", NcxWith(NavPoint("A Story", "text/title_page.xhtml") +
                                   NavPoint("Chapter 1: Intro", "text/ch001.xhtml#chapter-1-intro",
                                            NavPoint("Section 1.1", "text/ch001.xhtml#section-1.1")) +
                                   NavPoint("The End", "text/ch002.xhtml#the-end"))},
          {"EPUB/text/title_page.xhtml", TitledPage("A Story")},
          {"EPUB/text/ch001.xhtml", TitledPage("ch001.xhtml")},
          {"EPUB/text/ch002.xhtml", TitledPage("ch002.xhtml")}},
         {"text/title_page.xhtml = A Story (1)", "text/ch001.xhtml = Chapter 1: Intro (1)",
          "text/ch002.xhtml = The End (1)"}},
        {"nested contents (the NCX found by its media type)",
         {{"content.opf", OpfWithManifest(Item("toc", "toc.ncx", "application/x-dtbncx+xml") +
                                              PageItem("a", "part1.html") + PageItem("b", "one.html") +
                                              PageItem("c", "two.html") + PageItem("d", "three.html"),
                                          Spine({"a", "b", "c", "d"}), "2.0", "")},
          {"toc.ncx", NcxWith(NavPoint("Part One", "part1.html",
                                       NavPoint("One", "one.html", NavPoint("One, again", "two.html#x")) +
                                           NavPoint("Three", "three.html")))},
          {"part1.html", TitledPage("Book")}, {"one.html", TitledPage("Book")},
          {"two.html", TitledPage("Book")}, {"three.html", TitledPage("Book")}},
         {"part1.html = Part One (1)", "one.html = One (2)", "two.html = One, again (3)", "three.html = Three (2)"}},
        {"a file named twice takes the first name and its depth",
         {{"content.opf", OpfWithManifest(Item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                                              PageItem("a", "a.html") + PageItem("b", "b.html"),
                                          Spine({"a", "b"}))},
          {"toc.ncx", NcxWith(NavPoint("A", "a.html", NavPoint("", "b.html") + NavPoint("First", "b.html#one")) +
                              NavPoint("Second", "b.html"))},
          {"a.html", TitledPage("a")}, {"b.html", TitledPage("b")}},
         {"a.html = A (1)", "b.html = First (2)"}},
        {"a top entry whose page is no chapter: the level comes up",
         {{"content.opf", OpfWithManifest(Item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                                              PageItem("t", "TitlePage.html") + PageItem("a", "a.html") +
                                              PageItem("b", "b.html"),
                                          Spine({"t", "a", "b"}))},
          {"toc.ncx", NcxWith(NavPoint("Title", "TitlePage.html",
                                       NavPoint("A", "a.html", NavPoint("B", "b.html"))))},
          {"TitlePage.html", TitledPage("Title")}, {"a.html", TitledPage("a")}, {"b.html", TitledPage("b")}},
         {"a.html = A (1)", "b.html = B (2)"}},
        {"an NCX in a folder of its own (named by the spine), escaped targets",
         {{"OEBPS/content.opf", OpfWithManifest("<item id=\"ncx\" href=\"nav/toc.ncx\"/>\n" +
                                                    PageItem("a", "Text/Chapter%20One.xhtml"),
                                                Spine({"a"}))},
          {"OEBPS/nav/toc.ncx", NcxWith(NavPoint("Chapter One", "../Text/Chapter%20One.xhtml#top"))},
          {"OEBPS/Text/Chapter One.xhtml", TitledPage("Chapter%20One.xhtml")}},
         {"Text/Chapter One.xhtml = Chapter One (1)"}},
        {"no NCX: the EPUB 3 navigation document",
         {{"OEBPS/content.opf",
           OpfWithManifest(Item("nav", "nav.xhtml", "application/xhtml+xml", "scripted nav") +
                               PageItem("one", "Text/Chapter%20One.xhtml") + PageItem("two", "Text/two.xhtml") +
                               PageItem("three", "Text/three.xhtml"),
                           Spine({"one", "two", "three"}), "3.0", "")},
          {"OEBPS/nav.xhtml",
           NavDocument("<ol><li><a href=\"Text/Chapter%20One.xhtml#c1\"><span>Chapter</span>\n One</a>"
                       "<ol><li><a href=\"Text/two.xhtml\">Two</a></li></ol></li></ol>\n")},
          {"OEBPS/Text/Chapter One.xhtml", TitledPage("ch1")},
          {"OEBPS/Text/two.xhtml", TitledPage("ch2")},
          {"OEBPS/Text/three.xhtml", TitledPage("Three")}},
         {"Text/Chapter One.xhtml = Chapter One (1)", "Text/two.xhtml = Two (2)", "Text/three.xhtml = Three (1)"}},
        {"the package and the NCX with prefixed names",
         {{"content.opf", PrefixedOpf(Item("ncx", "toc.ncx", "application/x-dtbncx+xml") + PageItem("a", "a.html") +
                                          PageItem("b", "b.html"),
                                      Spine({"a", "b"}))},
          {"toc.ncx", "<?xml version=\"1.0\"?>\n<n:ncx xmlns:n=\"http://www.daisy.org/z3986/2005/ncx/\"><n:navMap>"
                      "<n:navPoint><n:navLabel><n:text>First</n:text></n:navLabel><n:content src=\"a.html\"/>"
                      "<n:navPoint><n:navLabel><n:text>Second</n:text></n:navLabel><n:content src=\"b.html\"/>"
                      "</n:navPoint></n:navPoint></n:navMap></n:ncx>\n"},
          {"a.html", TitledPage("a")}, {"b.html", TitledPage("b")}},
         {"a.html = First (1)", "b.html = Second (2)"}},
        {"a navigation document with prefixed names; a nav whose epub:type is another namespace's is no contents",
         {{"OEBPS/content.opf",
           PrefixedOpf(Item("nav", "nav.xhtml", "application/xhtml+xml", "nav") + PageItem("one", "one.xhtml") +
                           PageItem("two", "two.xhtml"),
                       Spine({"one", "two"}), "3.0", "")},
          {"OEBPS/nav.xhtml",
           "<?xml version=\"1.0\"?>\n<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\" "
           "xmlns:e=\"http://www.idpf.org/2007/ops\"><h:body>"
           "<h:nav xmlns:epub=\"http://example.org/other\" epub:type=\"toc\"><h:ol><h:li><h:a href=\"two.xhtml\">"
           "Wrong</h:a></h:li></h:ol></h:nav><h:nav e:type=\"toc\"><h:ol><h:li><h:a href=\"one.xhtml\">One</h:a>"
           "<h:ol><h:li><h:a href=\"two.xhtml\">Two</h:a></h:li></h:ol></h:li></h:ol></h:nav></h:body></h:html>\n"},
          {"OEBPS/one.xhtml", TitledPage("1")}, {"OEBPS/two.xhtml", TitledPage("2")}},
         {"one.xhtml = One (1)", "two.xhtml = Two (2)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", row.book), errors)) << wxJoin(errors, '\n');
        EXPECT_EQ(row.chapters, Chapters(p.gen));
    }
}

TEST(EbookImport, Epub3BooksListNoNavigationDocumentAndSaySo)
{
    // The navigation document (also when the spine lists it) is neither a
    // chapter nor copied; the book's version is said at level 1 of the log,
    // and only for EPUB 3.
    const wxString said = "This book is EPUB 3";
    const auto book = [](const std::string& version) {
        return Entries{
            {"mimetype", "application/epub+zip"},
            {"EPUB/content.opf",
             OpfWithManifest(Item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                                 Item("nav", "nav.xhtml", "application/xhtml+xml", "nav") +
                                 PageItem("ch1", "text/ch1.xhtml"),
                             "<itemref idref=\"nav\" linear=\"no\"/>" + Spine({"ch1"}), version)},
            {"EPUB/toc.ncx", NcxWith(NavPoint("One", "text/ch1.xhtml"))},
            {"EPUB/nav.xhtml", NavDocument("<ol><li><a href=\"text/ch1.xhtml\">One</a></li></ol>")},
            {"EPUB/text/ch1.xhtml", TitledPage("ch1.xhtml")},
        };
    };
    const struct {
        const char* version;
        int logLevel;
        std::vector<wxString> chapters;
        bool says;
    } rows[] = {
        {"3.0", 1, {"text/ch1.xhtml"}, true},
        {"3.0", 0, {"text/ch1.xhtml"}, false},
        {"2.0", 2, {"text/ch1.xhtml"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " at log level " + std::to_string(row.logLevel));
        Project p;
        p.importLogLevel = row.logLevel;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", book(row.version)), errors)) << wxJoin(errors, '\n');
        EXPECT_TRUE(errors.empty()) << wxJoin(errors, '\n');
        EXPECT_EQ(row.says, p.importLog.Contains(said)) << p.importLog;
        EXPECT_EQ(row.chapters, ContentList(p.gen));
        EXPECT_EQ(row.chapters, Tree(p.gen.m_locations.m_projectFolder));
    }
}

TEST(EbookImport, EachFileIsCopiedOnceAndWhatTheImportWroteCanBeRemoved)
{
    // A manifest that lists its page a thousand times under one id, and its
    // style sheet under many ids and two spellings: each file is copied once,
    // and the import names what it wrote (the folders it made first) so that
    // it can be undone, leaving what was there before.
    std::string manifest, spine;
    for (int i = 0; i < 1000; ++i) {
        manifest += PageItem("same", "Text/page.xhtml");
        manifest += Item("s" + std::to_string(i), i % 2 ? "./style.css" : "style.css", "text/css");
        spine += "<itemref idref=\"same\"/>";
    }
    const Entries book = {{"content.opf", OpfWithManifest(manifest, spine)},
                          {"Text/page.xhtml", "<html><head><title>Page</title></head><body/></html>\n"},
                          {"style.css", "p { margin: 0 }\n"}};
    const struct {
        const char* name;
        const char* projectFolder;   // inside the test folder
        const char* existing;        // a file already there, or null
        std::vector<wxString> written;   // inside the test folder
    } rows[] = {
        {"an empty project folder", "project", nullptr,
         {"project/Text", "project/Text/page.xhtml", "project/style.css"}},
        {"a project folder the import makes", "new/deeper", nullptr,
         {"new", "new/deeper", "new/deeper/Text", "new/deeper/Text/page.xhtml", "new/deeper/style.css"}},
        {"a folder that holds the user's notes", "project", "project/Text/notes.txt",
         {"project/Text/page.xhtml", "project/style.css"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Project p;
        p.gen.m_locations.m_projectFolder = p.dir.File(row.projectFolder);
        if (row.existing) {
            ASSERT_TRUE(Put(p.dir.File(row.existing), "mine"));
        }
        const wxString path = p.Book("book.epub", book);
        wxArrayString errors, written;
        ASSERT_TRUE(p.Import(path, errors, wxString(), &written)) << wxJoin(errors, '\n');
        EXPECT_EQ((std::vector<wxString>{"Text/page.xhtml"}), ContentList(p.gen));
        EXPECT_EQ(wxString("style.css"), p.gen.m_locations.m_styleSheetFile);
        std::vector<wxString> inTest;
        for (const wxString& made : written)
            inTest.push_back(made.Mid(p.dir.Path().length() + 1));
        EXPECT_EQ(row.written, inTest);

        ebRemoveImportedFiles(written);
        std::vector<wxString> left = {"book.epub"};
        if (row.existing)
            left.push_back(row.existing);
        EXPECT_EQ(left, Tree(p.dir.Path()));
        // The folders the import made are gone; the ones that were there stay.
        EXPECT_EQ(row.projectFolder == std::string("project"), wxDirExists(p.dir.File(row.projectFolder)));
        EXPECT_EQ(row.existing != nullptr, wxDirExists(p.ProjectFile("Text")));
    }
}

namespace {

// A long run in one document of a book: open, the unit repeated, close, put
// before the first occurrence of before (an empty before: the document's
// last end tag).
struct Padding {
    std::string entry;
    std::string before;
    std::string open;
    std::string unit;
    std::string close;
};

// A package, an NCX and a page.
Entries SmallBook()
{
    return {
        {"OEBPS/content.opf",
         OpfWithManifest(Item("ncx", "toc.ncx", "application/x-dtbncx+xml") + PageItem("page", "Text/page.xhtml"),
                         Spine({"page"}))},
        {"OEBPS/toc.ncx", NcxWith(NavPoint("The Page", "Text/page.xhtml"))},
        {"OEBPS/Text/page.xhtml", TitledPage("Huge")},
    };
}

// SmallBook with names of 200 letters: its package, NCX and page.
Entries LongNamedBook()
{
    const std::string page = "Text/" + std::string(200, 'g') + ".xhtml";
    const std::string ncx = std::string(200, 'n') + ".ncx";
    return {
        {"OEBPS/" + std::string(200, 'p') + ".opf",
         OpfWithManifest(Item("ncx", ncx, "application/x-dtbncx+xml") + PageItem("page", page), Spine({"page"}))},
        {"OEBPS/" + ncx, NcxWith(NavPoint("The Page", page))},
        {"OEBPS/" + page, TitledPage("Huge")},
    };
}

// The first 60 characters of a name, as a message quotes a longer one.
std::string Excerpt(const std::string& name)
{
    return name.substr(0, 60) + "\xE2\x80\xA6";
}

// The book of the files with one of them padded to the given size: whole
// units, then blanks.  It is packed as it is written, so that a document of
// 64 MB takes a few hundred KB and never lies whole in memory.
wxString PaddedBook(const wxString& path, const Entries& files, const Padding& padding, unsigned long long bytes)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, 9, wxConvUTF8);
    zip.PutNextEntry(wxT("mimetype"));
    zip.Write("application/epub+zip", 20);
    std::string block;
    while (!padding.unit.empty() && block.size() < (1u << 20))
        block += padding.unit;
    for (const auto& f : files) {
        zip.PutNextEntry(wxString::FromUTF8(f.first.c_str()));
        if (f.first != padding.entry) {
            zip.Write(f.second.data(), f.second.size());
            continue;
        }
        const size_t at = padding.before.empty() ? f.second.rfind("</") : f.second.find(padding.before);
        EXPECT_NE(std::string::npos, at) << padding.before;
        zip.Write(f.second.data(), at);
        zip.Write(padding.open.data(), padding.open.size());
        unsigned long long left = bytes - std::min<unsigned long long>(
                                              bytes, f.second.size() + padding.open.size() + padding.close.size());
        const unsigned long long blanks = padding.unit.empty() ? 0 : left % padding.unit.size();
        for (left -= blanks; left > 0;) {
            const size_t n = static_cast<size_t>(std::min<unsigned long long>(left, block.size()));
            zip.Write(block.data(), n);
            left -= n;
        }
        zip.Write(std::string(blanks, ' ').data(), blanks);
        zip.Write(padding.close.data(), padding.close.size());
        zip.Write(f.second.data() + at, f.second.size() - at);
    }
    EXPECT_TRUE(zip.Close() && file.Close());
    return path;
}

// A small book (SmallBook unless given) one of whose documents (entry) is
// padded to the given size: a page with paragraphs, the others with an XML
// comment.
wxString PaddedBook(const wxString& path, const std::string& entry, unsigned long long bytes,
                    const Entries& files = SmallBook())
{
    if (entry.find(".xhtml") != std::string::npos)
        return PaddedBook(path, files, {entry, "", "", "<p>The quick brown fox jumps over the lazy dog.</p>\n", ""},
                          bytes);
    return PaddedBook(path, files, {entry, "", "<!--", "padding ", "-->"}, bytes);
}

// The reference of the guards of the import's cost: the processor time of
// importing a small book whose page is padded to the given size.  A page is
// copied as it is, never read as XML, so this is what the book's bytes cost
// the import to unpack and write.  Reading as many bytes of a package or a
// table of contents costs a few times as much, idle or on a busy machine;
// the faults these guards are for cost hundreds of times as much.
const double kMostOverPaddedPage = 40.0;
double PaddedPageImportSeconds(unsigned long long bytes)
{
    Project p;
    const wxString book = PaddedBook(p.dir.File("book.epub"), "OEBPS/Text/page.xhtml", bytes);
    wxArrayString errors;
    bool imported = false;
    const double took = testutil::CpuSeconds([&] { imported = p.Import(book, errors); });
    EXPECT_TRUE(imported) << wxJoin(errors, '\n');
    return took;
}

// What an import cost against a padded page of as many bytes, tried again
// while over kMostOverPaddedPage (testutil::BestOfTries).  timedImport makes
// its own project and book for each try, keeping the last, and gives the
// processor time of the import alone.  Each try imports the page afresh
// before and after the import and takes the larger of the two, as
// testutil::CompareCosts does: a burst of load over the import is as likely
// over one of the page's imports, so neither side is favoured.
testutil::Costs AgainstPaddedPage(unsigned long long bytes, const std::function<double()>& timedImport)
{
    return testutil::BestOfTries(
        [&] {
            testutil::Costs costs;
            const double before = PaddedPageImportSeconds(bytes);
            costs.work = timedImport();
            costs.reference = std::max(before, PaddedPageImportSeconds(bytes));
            return costs;
        },
        kMostOverPaddedPage);
}

// An EPUB 3 book without an NCX: a package, its navigation document naming
// the page "The Page", and the page.
Entries Epub3Book()
{
    return {
        {"OEBPS/content.opf", OpfWithManifest(Item("nav", "nav.xhtml", "application/xhtml+xml", "nav") +
                                                  PageItem("page", "Text/page.xhtml"),
                                              Spine({"page"}), "3.0", "")},
        {"OEBPS/nav.xhtml", NavDocument("<ol><li><a href=\"Text/page.xhtml\">The Page</a></li></ol>\n")},
        {"OEBPS/Text/page.xhtml", TitledPage("Huge")},
    };
}

// The book with one of its documents declaring the entities e0 (its text
// referring to e1) to e<declared - 1> (its text "end") in its document type,
// and holding use before the first occurrence of before.
Entries WithEntityChain(Entries book, size_t document, size_t declared, const std::string& before,
                        const std::string& use)
{
    std::string subset = " [\n";
    for (size_t i = 0; i + 1 < declared; ++i)
        subset += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">\n";
    subset += "<!ENTITY e" + std::to_string(declared - 1) + " \"end\">\n]";
    std::string& xml = book[document].second;
    const size_t doctype = xml.find("<!DOCTYPE");
    if (doctype != std::string::npos)
        xml.insert(xml.find('>', doctype), subset);
    else
        xml.insert(xml.find("?>\n") + 3, "<!DOCTYPE package" + subset + ">\n");
    xml.insert(xml.find(before), use);
    return book;
}

// The book with one of its documents declaring entities that nest: e0 is the
// unit, each next one refers fanout times to the one before, and use (which
// refers to the last, e<levels>) stands before the first occurrence of
// before.  A reference to the last gives unit's length times fanout to the
// power levels characters from a few hundred bytes.
Entries WithNestedEntities(Entries book, size_t document, const std::string& unit, size_t fanout, size_t levels,
                           const std::string& before, const std::string& use)
{
    std::string subset = " [\n<!ENTITY e0 \"" + unit + "\">\n";
    for (size_t i = 1; i <= levels; ++i) {
        subset += "<!ENTITY e" + std::to_string(i) + " \"";
        for (size_t k = 0; k < fanout; ++k)
            subset += "&e" + std::to_string(i - 1) + ";";
        subset += "\">\n";
    }
    subset += "]";
    std::string& xml = book[document].second;
    const size_t doctype = xml.find("<!DOCTYPE");
    if (doctype != std::string::npos)
        xml.insert(xml.find('>', doctype), subset);
    else
        xml.insert(xml.find("?>\n") + 3, "<!DOCTYPE package" + subset + ">\n");
    xml.insert(xml.find(before), use);
    return book;
}

using testutil::kSanitizerHeld;
using testutil::PeakGrowth;

// Checks that an import was refused with exactly these reasons ("$" stands
// for the project folder), the project kept as it was and its folder holding
// only what it held before (left).
void ExpectRefused(const Project& p, bool imported, const wxArrayString& errors, const std::vector<std::string>& refusal,
                   const std::vector<wxString>& left = std::vector<wxString>())
{
    EXPECT_FALSE(imported);
    std::vector<wxString> expected;
    for (const std::string& line : refusal) {
        wxString message = wxString::FromUTF8(line.c_str());
        message.Replace("$", p.gen.m_locations.m_projectFolder);
        expected.push_back(message);
    }
    EXPECT_EQ(expected, std::vector<wxString>(errors.begin(), errors.end()));
    EXPECT_EQ(left, Tree(p.gen.m_locations.m_projectFolder));
    EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
    p.ExpectUnchanged();
}

} // namespace

TEST(EbookImport, AHugePageTakesAFewTimesItsSizeAndOneAboveTheLimitIsRefused)
{
    // A small book may unpack to a huge page, package or table of contents.
    // The import reads each whole, and holds about one copy of a page; a file
    // above the limit is refused before it is read, the project kept as it was.
    const unsigned long long mb = 1 << 20;
    const unsigned long long over = static_cast<unsigned long long>(ebIMPORT_FILE_LIMIT) + mb;
    // The refusals quote the first characters of a long name.
    const Entries longNamed = LongNamedBook();
    const std::string longPage = "Sorry, the page " + Excerpt(longNamed[2].first.substr(6)) +
                                 " is too large to import: it is 65.0 MB, and a page may be at most 64.0 MB.";
    const std::string longPackage = "Sorry, the e-book package " + Excerpt(longNamed[0].first) +
                                    " is too large to import: it is 65.0 MB, and a package may be at most 64.0 MB.";
    const std::string longNcx = "Sorry, the table of contents " + Excerpt(longNamed[1].first.substr(6)) +
                                " is too large to import: it is 65.0 MB, and a table of contents may be at most "
                                "64.0 MB.";
    const struct {
        const char* what;
        std::string entry;
        unsigned long long bytes;
        const char* refusal;   // null: imports
        Entries book = SmallBook();
    } rows[] = {
        {"a 32 MB page", "OEBPS/Text/page.xhtml", 32 * mb, nullptr},
        {"a page above the limit", "OEBPS/Text/page.xhtml", over,
         "Sorry, the page Text/page.xhtml is too large to import: it is 65.0 MB, and a page may be at most 64.0 MB."},
        {"a package above the limit", "OEBPS/content.opf", over,
         "Sorry, the e-book package OEBPS/content.opf is too large to import: it is 65.0 MB, and a package may be "
         "at most 64.0 MB."},
        {"an NCX above the limit", "OEBPS/toc.ncx", over,
         "Sorry, the table of contents toc.ncx is too large to import: it is 65.0 MB, and a table of contents may "
         "be at most 64.0 MB."},
        // Just past the limit, the figures still differ.
        {"a page one byte above the limit", "OEBPS/Text/page.xhtml",
         static_cast<unsigned long long>(ebIMPORT_FILE_LIMIT) + 1,
         "Sorry, the page Text/page.xhtml is too large to import: it is 67108865 bytes, and a page may be at most "
         "67108864 bytes."},
        {"a page of a long name above the limit", longNamed[2].first, over, longPage.c_str(), longNamed},
        {"a package of a long name above the limit", longNamed[0].first, over, longPackage.c_str(), longNamed},
        {"an NCX of a long name above the limit", longNamed[1].first, over, longNcx.c_str(), longNamed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        const wxString book = PaddedBook(p.dir.File("book.epub"), row.entry, row.bytes, row.book);
        wxArrayString errors;
        bool imported = false;
        const unsigned long long growth = PeakGrowth([&] { imported = p.Import(book, errors); });
        EXPECT_LT(growth, 5 * 32 * mb + kSanitizerHeld) << "the peak grew by " << growth / mb << " MB";
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        if (row.refusal) {
            EXPECT_FALSE(imported);
            EXPECT_EQ(std::vector<wxString>{wxString::FromUTF8(row.refusal)},
                      std::vector<wxString>(errors.begin(), errors.end()));
            EXPECT_TRUE(Tree(p.gen.m_locations.m_projectFolder).empty());
            p.ExpectUnchanged();
            continue;
        }
        ASSERT_TRUE(imported) << wxJoin(errors, '\n');
        std::vector<wxString> titles;
        EXPECT_EQ(std::vector<wxString>{"Text/page.xhtml"}, ContentList(p.gen, &titles));
        EXPECT_EQ(std::vector<wxString>{"The Page"}, titles);
        // The page starts with its own declaration, so it is copied as it is.
        struct stat st;
        ASSERT_EQ(0, lstat(p.ProjectFile("Text/page.xhtml").fn_str(), &st));
        EXPECT_EQ(row.bytes, static_cast<unsigned long long>(st.st_size));
    }
}

// One long text in a package or a table of contents is read in time linear
// in its length (the toolkit's loader took minutes over a few MB), and so is
// one long comment or attribute value, which expat would parse again with
// every small piece it was handed.  The project takes a long text's start.
TEST(EbookImport, LongTextsImportInSeconds)
{
    const unsigned long long bytes = 4 << 20;
    const auto chapterTitle = [](const ebEpubGenerator& gen) {
        return gen.m_locations.m_htmlFiles.IsEmpty() ? wxString() : gen.m_locations.m_htmlFiles[0].m_tocTitle;
    };
    const auto description = [](const ebEpubGenerator& gen) { return gen.m_basicInfo.m_description.GetDefaultValue(); };
    const struct {
        const char* what;
        Entries book;
        Padding padding;
        std::function<wxString(const ebEpubGenerator&)> read;
        const char* starts;
        size_t length;   // what the project takes of it: the limit of its kind
    } rows[] = {
        {"an NCX label", SmallBook(), {"OEBPS/toc.ncx", "</text></navLabel>", " ", "a label that goes on ", ""},
         chapterTitle, "The Page a label that goes on a label", ebTEXT_LIMIT_NAME},
        {"a CDATA section in an NCX label", SmallBook(),
         {"OEBPS/toc.ncx", "The Page", "<![CDATA[", "a <label> & more ", "]]>"}, chapterTitle,
         "a <label> & more a <label>", ebTEXT_LIMIT_NAME},
        {"a navigation document's label", Epub3Book(), {"OEBPS/nav.xhtml", "Page</a>", " ", "a label ", ""},
         chapterTitle, "The a label a label", ebTEXT_LIMIT_NAME},
        {"a package's description", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "<dc:description>", "it goes on\n", "</dc:description>"}, description,
         "it goes on\nit goes on", ebTEXT_LIMIT_PROSE},
        {"a comment in an NCX", SmallBook(), {"OEBPS/toc.ncx", "</navMap>", "<!--", "a comment ", "-->"}, chapterTitle,
         "The Page", 8},
        {"an attribute value in a package", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "<meta name=\"long\" content=\"", "a value ", "\"/>"}, chapterTitle,
         "The Page", 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<Project> made;
        wxArrayString errors;
        bool imported = false;
        const testutil::Costs costs = AgainstPaddedPage(bytes, [&] {
            made.reset();
            made = std::make_unique<Project>();
            const wxString book = PaddedBook(made->dir.File("book.epub"), row.book, row.padding, bytes);
            errors.Clear();
            return testutil::CpuSeconds([&] { imported = made->Import(book, errors); });
        });
        Project& p = *made;
        ASSERT_TRUE(imported) << wxJoin(errors, '\n');
        // A few times a page of as many bytes; the toolkit's loader took
        // minutes.
        EXPECT_LT(costs.Ratio(), kMostOverPaddedPage) << costs.Text();
        const wxString text = row.read(p.gen);
        EXPECT_TRUE(text.StartsWith(wxString::FromUTF8(row.starts))) << text.Left(80);
        EXPECT_EQ(row.length, text.length());
    }
}

// A title or a label of megabytes (written out, or made by entities that
// nest, from a book of a few KB) imports in seconds, cut to the limit of its
// kind with a line that says so: the project never holds more (a title of
// 16 MB took 6.9 s and 262 MB to import, and froze the main window).
TEST(EbookImport, TextsOfMegabytesImportQuicklyCutToTheirLimits)
{
    const unsigned long long mb = 1 << 20;
    // No blank at either end: a title is trimmed.
    const std::string unit80 = "The quick brown fox jumps over the lazy dog, the lazy dog sleeps on and on, ok!!";
    const std::string unit244 = unit80 + unit80 + unit80 + "and.";
    const auto chapterTitle = [](const ebEpubGenerator& gen) {
        return gen.m_locations.m_htmlFiles.IsEmpty() ? wxString() : gen.m_locations.m_htmlFiles[0].m_tocTitle;
    };
    const auto title = [](const ebEpubGenerator& gen) { return gen.m_basicInfo.GetTitle(); };
    const auto titleCut = [&unit80](size_t length) {
        return "The e-book's title \"" + unit80.substr(0, 60) + "\u2026\" was " + std::to_string(length) +
               " characters long: only its first " + std::to_string(ebTEXT_LIMIT_NAME) + " were kept.";
    };
    const auto labelCut = [](size_t length) {
        return "The contents title of Text/page.xhtml was " + std::to_string(length) +
               " characters long: only its first " + std::to_string(ebTEXT_LIMIT_NAME) + " were kept.";
    };
    const std::string bookTitle = "<dc:title>Foreign Book</dc:title>";
    Entries untitled = SmallBook();
    untitled[0].second.erase(untitled[0].second.find(bookTitle), bookTitle.size());
    const struct {
        const char* what;
        Entries book;
        Padding padding;   // for a text written out
        size_t length;     // of the whole text
        std::function<wxString(const ebEpubGenerator&)> read;
        std::function<std::string(size_t)> line;
    } rows[] = {
        {"a title of 5 MB by entities",
         WithNestedEntities(untitled, 0, unit80, 16, 4, "</metadata>", "<dc:title>&e4;</dc:title>"), {}, 80 << 16,
         title, titleCut},
        // Past its first 8 MB the expansion may add no more than the
        // package holds: 17 MB of blanks, a few KB packed.
        {"a title of 16 MB by entities",
         WithNestedEntities(untitled, 0, unit244, 16, 4, "</metadata>", "<dc:title>&e4;</dc:title>"),
         {"OEBPS/content.opf", "<dc:creator", "", " ", ""}, 244 << 16, title, titleCut},
        {"a title of 5 MB written out", untitled, {"OEBPS/content.opf", "</metadata>", "<dc:title>", unit80, "</dc:title>"},
         80 << 16, title, titleCut},
        {"an NCX label of 5 MB by entities",
         WithNestedEntities(SmallBook(), 1, unit80, 16, 4, "<navPoint", NavPoint("&e4;", "Text/page.xhtml")), {},
         80 << 16, chapterTitle, labelCut},
        {"a navigation document's label of 5 MB by entities",
         WithNestedEntities(Epub3Book(), 1, unit80, 16, 4, "<li><a href=\"Text/page.xhtml\">The Page",
                            "<li><a href=\"Text/page.xhtml\">&e4;</a></li>"),
         {}, 80 << 16, chapterTitle,
         [&labelCut](size_t length) {
             return labelCut(length) + "\nThis book is EPUB 3: its pages are kept as they are and may need changes to "
                                       "pass an EPUB 2 check.";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const bool written = row.padding.unit == unit80;
        const std::string& first = row.length == (244 << 16) ? unit244 : unit80;
        const unsigned long long bytes = row.padding.unit.empty() ? 0
                                         : written          ? row.book[0].second.size() + row.length + 21
                                                            : 17 * mb;
        std::unique_ptr<Project> made;
        wxArrayString errors;
        bool imported = false;
        unsigned long long growth = 0;
        const testutil::Costs costs = AgainstPaddedPage(16 * mb, [&] {
            made.reset();
            made = std::make_unique<Project>();
            const wxString book = PaddedBook(made->dir.File("book.epub"), row.book, row.padding, bytes);
            errors.Clear();
            return testutil::CpuSeconds(
                [&] { growth = PeakGrowth([&] { imported = made->Import(book, errors); }); });
        });
        Project& p = *made;
        ASSERT_TRUE(imported) << wxJoin(errors, '\n');
        // A few times a page of the expanded text's size, and 250 MB here
        // (most of both the XML reader's); the title of 16 MB took 6.9 s and
        // 262 MB, and the project held it.
        EXPECT_LT(costs.Ratio(), kMostOverPaddedPage) << costs.Text();
        EXPECT_LT(growth, 300 * mb + kSanitizerHeld) << "the peak grew by " << growth / mb << " MB";
        const wxString text = row.read(p.gen);
        std::string expected;
        while (expected.size() < ebTEXT_LIMIT_NAME)
            expected += first;
        EXPECT_EQ(wxString::FromUTF8(expected.substr(0, ebTEXT_LIMIT_NAME)), text);
        EXPECT_EQ(row.line(row.length) + "\n", std::string(p.importLog.utf8_str()));
    }
}

namespace {

// A text of count characters that take one to four bytes in UTF-8 in turn
// ("a", "é", "€", "😀"), or only the first two when forName (a name may hold
// no emoji).
std::string Letters(size_t count, bool forName = false)
{
    static const char* const letters[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += letters[i % (forName ? 2 : 4)];
    return text;
}

} // namespace

// Every road by which the import hands a text of the book on to the project
// (the values of each of the package's Dublin Core elements, their
// attributes' values, a chapter's title from the NCX, the navigation
// document, the page, the guide or the manifest, its guide type) takes a
// text up to the limit of its kind whole, and cuts a longer one to that many
// characters (never in the middle of one, whatever bytes it takes) with one
// line in the import log naming it and its length.  The kinds' limits
// differ, so that an element given another kind's fails a row.
TEST(EbookImport, EveryTextTakenFromTheBookKeepsTheLimitOfItsKind)
{
    const std::string bookTitle = "<dc:title>Foreign Book</dc:title>";
    const std::string creator = "<dc:creator opf:role=\"aut\">";
    const auto inPackage = [](const std::string& from, const std::string& to) {
        return [from, to](const std::string& text) {
            Entries book = SmallBook();
            std::string& opf = book[0].second;
            std::string replacement = to;
            replacement.replace(replacement.find("TEXT"), 4, text);
            opf.replace(opf.find(from), from.size(), replacement);
            return book;
        };
    };
    // A book whose page the contents name by no label and whose page has no
    // title, so that its guide reference or manifest item names it.
    const auto untitledPage = [](const std::string& guide, const std::string& id) {
        return [guide, id](const std::string& text) {
            Entries book = SmallBook();
            std::string& opf = book[0].second;
            std::string reference = guide;
            std::string item = id;
            (reference.empty() ? item : reference).replace((reference.empty() ? item : reference).find("TEXT"), 4,
                                                           text);
            opf.replace(opf.find("id=\"page\""), 9, "id=\"" + item + "\"");
            opf.replace(opf.find("idref=\"page\""), 12, "idref=\"" + item + "\"");
            if (!reference.empty())
                opf.insert(opf.find("</package>"), "<guide>" + reference + "</guide>\n");
            book[1].second = NcxWith("");
            book[2].second = XhtmlPage("", "", "<p>Text.</p>");
            return book;
        };
    };
    const auto chapter = [](const ebEpubGenerator& gen) {
        return gen.m_locations.m_htmlFiles.IsEmpty() ? wxString() : gen.m_locations.m_htmlFiles[0].m_tocTitle;
    };
    const auto valueCut = [](const char* element) {
        return [element](size_t length, const std::string& excerpt, size_t limit) {
            return "The e-book's " + std::string(element) + " \"" + excerpt + "\" was " + std::to_string(length) +
                   " characters long: only its first " + std::to_string(limit) + " were kept.";
        };
    };
    struct Row {
        std::string what;
        size_t limit;
        std::function<Entries(const std::string&)> book;
        std::function<wxString(const ebEpubGenerator&)> read;
        std::function<std::string(size_t, const std::string&, size_t)> line;
    };
    // An element written last in the metadata (where the book has one of
    // its own, as a second instance): its last instance holds the text.
    const auto element = [&inPackage, &valueCut](const std::string& name, ebElement ebBasicInfo::*member,
                                                 size_t limit, const char* shown) {
        return Row{name, limit, inPackage("</metadata>", "<" + name + ">TEXT</" + name + "></metadata>"),
                   [member](const ebEpubGenerator& gen) {
                       const ebElement& read = gen.m_basicInfo.*member;
                       return read.m_instances.IsEmpty() ? wxString()
                                                         : read.m_instances.Last().GetAttributeValue("Value").GetString();
                   },
                   valueCut(shown)};
    };
    const auto chapterCut = [](const char* what) {
        return [what](size_t length, const std::string&, size_t limit) {
            return "The " + std::string(what) + " of Text/page.xhtml was " + std::to_string(length) +
                   " characters long: only its first " + std::to_string(limit) + " were kept.";
        };
    };
    const std::string epub3 =
        "This book is EPUB 3: its pages are kept as they are and may need changes to pass an EPUB 2 check.";
    const Row rows[] = {
        {"the title", ebTEXT_LIMIT_NAME, inPackage(bookTitle, "<dc:title>TEXT</dc:title>"),
         [](const ebEpubGenerator& gen) { return gen.m_basicInfo.GetTitle(); }, valueCut("title")},
        element("dc:creator", &ebBasicInfo::m_author, ebTEXT_LIMIT_NAME, "author"),
        element("dc:contributor", &ebBasicInfo::m_contributors, ebTEXT_LIMIT_NAME, "contributor"),
        element("dc:publisher", &ebBasicInfo::m_publisher, ebTEXT_LIMIT_NAME, "publisher"),
        element("dc:identifier", &ebBasicInfo::m_identifier, ebTEXT_LIMIT_NAME, "identifier"),
        element("dc:language", &ebBasicInfo::m_language, ebTEXT_LIMIT_NAME, "language"),
        element("dc:date", &ebBasicInfo::m_date, ebTEXT_LIMIT_NAME, "date"),
        element("dc:subject", &ebBasicInfo::m_subject, ebTEXT_LIMIT_NAME, "subject"),
        element("dc:type", &ebBasicInfo::m_type, ebTEXT_LIMIT_NAME, "type"),
        element("dc:format", &ebBasicInfo::m_format, ebTEXT_LIMIT_NAME, "format"),
        element("dc:description", &ebBasicInfo::m_description, ebTEXT_LIMIT_PROSE, "description"),
        element("dc:rights", &ebBasicInfo::m_rights, ebTEXT_LIMIT_PROSE, "rights statement"),
        element("dc:source", &ebBasicInfo::m_source, ebTEXT_LIMIT_REFERENCE, "source"),
        element("dc:relation", &ebBasicInfo::m_relation, ebTEXT_LIMIT_REFERENCE, "relation"),
        element("dc:coverage", &ebBasicInfo::m_coverage, ebTEXT_LIMIT_REFERENCE, "coverage"),
        {"an attribute's value", ebTEXT_LIMIT_NAME, inPackage(creator, "<dc:creator opf:role=\"aut\" opf:file-as=\"TEXT\">"),
         [](const ebEpubGenerator& gen) {
             return gen.m_basicInfo.m_author.m_instances[0].GetAttributeValue("opf:file-as").GetString();
         },
         [](size_t length, const std::string&, size_t limit) {
             return "The attribute \"opf:file-as\" of the e-book's author \"Ann Other\" was " +
                    std::to_string(length) +
                    " characters long: only its first " + std::to_string(limit) + " were kept.";
         }},
        {"an NCX label", ebTEXT_LIMIT_NAME, [](const std::string& text) {
             Entries book = SmallBook();
             book[1].second = NcxWith(NavPoint(text, "Text/page.xhtml"));
             return book;
         },
         chapter, chapterCut("contents title")},
        {"a navigation document's label", ebTEXT_LIMIT_NAME, [](const std::string& text) {
             Entries book = Epub3Book();
             book[1].second.replace(book[1].second.find(">The Page<"), 10, ">" + text + "<");
             return book;
         },
         chapter, chapterCut("contents title")},
        {"a page's title", ebTEXT_LIMIT_NAME, [](const std::string& text) {
             Entries book = SmallBook();
             book[1].second = NcxWith(NavPoint("", "Text/page.xhtml"));
             book[2].second = TitledPage(text);
             return book;
         },
         chapter, chapterCut("contents title")},
        {"a guide reference's title", ebTEXT_LIMIT_NAME,
         untitledPage("<reference type=\"text\" title=\"TEXT\" href=\"Text/page.xhtml\"/>", "page"), chapter,
         chapterCut("contents title")},
        {"a manifest item's id", ebTEXT_LIMIT_NAME, untitledPage("", "TEXT"), chapter, chapterCut("contents title")},
        {"a guide type", ebTEXT_LIMIT_NAME, untitledPage("<reference type=\"TEXT\" title=\"T\" href=\"Text/page.xhtml\"/>", "page"),
         [](const ebEpubGenerator& gen) {
             return gen.m_locations.m_htmlFiles.IsEmpty() ? wxString() : gen.m_locations.m_htmlFiles[0].m_guideType;
         },
         chapterCut("guide type")},
    };
    for (const auto& row : rows) {
        for (const size_t length : {row.limit, row.limit + 1}) {
            SCOPED_TRACE(row.what + ", " + std::to_string(length) + " characters");
            const std::string text = Letters(length);
            Project p;
            wxArrayString errors;
            ASSERT_TRUE(p.Import(p.Book("book.epub", row.book(text)), errors)) << wxJoin(errors, '\n');
            const bool cut = length > row.limit;
            const std::string kept = cut ? Letters(row.limit) : text;
            EXPECT_EQ(wxString::FromUTF8(kept), row.read(p.gen));
            std::string log = cut ? row.line(length, Letters(60) + "\u2026", row.limit) + "\n" : "";
            if (row.what == "a navigation document's label")
                log += epub3 + "\n";
            // The elements a built book does not hold are kept, and the log
            // says so.
            const std::map<std::string, std::string> keptOnly = {
                {"dc:type", "Type"}, {"dc:format", "Format"}, {"dc:source", "Source"}, {"dc:coverage", "Coverage"}};
            if (keptOnly.count(row.what))
                log += "The e-book's " + keptOnly.at(row.what)
                    + " is kept in the project, but the EPUB built from it does not hold it.\n";
            EXPECT_EQ(log, std::string(p.importLog.utf8_str()));
        }
    }
}

// Paths of any depth or length are looked at in time linear in them, each
// check stopping at the first folder that is not there (a manifest item
// 100,000 folders deep took a minute, one a million deep would take hours);
// a path no unpacking could have made is left out at once, as a file the
// book lacks is, and one that climbs out of the book is still refused.  A
// file as deep as an unpacking goes still imports.
TEST(EbookImport, PathsOfAnyDepthOrLengthAreCheckedInTimeLinearInThem)
{
    const auto withItems = [](const std::string& items, const std::string& ncxPoints = std::string()) {
        Entries book = SmallBook();
        book[0].second.insert(book[0].second.find("</manifest>"), items);
        if (!ncxPoints.empty())
            book[1].second = NcxWith(NavPoint("The Page", "Text/page.xhtml") + ncxPoints);
        return book;
    };
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "a/";
    std::string climbing = deep;
    for (int i = 0; i < 100002; ++i)
        climbing += "../";
    std::string deepest;
    for (size_t i = 0; i + 2 < pnUNPACK_MAX_PARTS; ++i)
        deepest += "d/";
    deepest += "deep.xhtml";
    const std::string longName = "Text/" + std::string(1 << 20, 'a');
    // Guide references to the page, else to no page at all: absolute and
    // relative, millions of folders deep.
    std::string guide = "<guide><reference type=\"text\" title=\"Guided\" href=\"Text/page.xhtml\"/>";
    for (const std::string& start : {std::string("/"), std::string()}) {
        std::string href = start;
        for (int i = 0; i < 4000000; ++i)
            href += "a/";
        guide += "<reference type=\"text\" title=\"Nowhere\" href=\"" + href + "x.xhtml\"/>";
    }
    guide += "</guide>";
    Entries guided = withItems("");
    guided[0].second.insert(guided[0].second.find("</package>"), guide);
    Entries deepestBook = withItems(PageItem("deep", deepest));
    deepestBook.push_back({"OEBPS/" + deepest, TitledPage("Deepest")});
    const struct {
        const char* what;
        Entries book;
        std::vector<std::string> chapters;   // empty: refused
        std::vector<std::string> refusal;
    } rows[] = {
        {"a manifest item 100,000 folders deep", withItems(Item("x", deep + "x.png", "image/png")),
         {"Text/page.xhtml = The Page (1)"}, {}},
        {"a manifest item with a name of 1 MB", withItems(Item("x", longName + ".png", "image/png")),
         {"Text/page.xhtml = The Page (1)"}, {}},
        {"a manifest page 100,000 folders deep", withItems(PageItem("x", deep + "x.xhtml")),
         {"Text/page.xhtml = The Page (1)"}, {}},
        {"NCX targets of 1 MB and 100,000 folders",
         withItems("", NavPoint("Long", longName + ".xhtml") + NavPoint("Deep", deep + "x.xhtml")),
         {"Text/page.xhtml = The Page (1)"}, {}},
        {"guide references millions of folders deep", guided, {"Text/page.xhtml = The Page (1)"}, {}},
        {"a page as deep as an unpacking goes", deepestBook,
         {"Text/page.xhtml = The Page (1)", deepest + " = Deepest (1)"}, {}},
        {"an item 100,000 folders deep that climbs out of the book", withItems(Item("x", climbing + "x.png", "image/png")),
         {}, {"Sorry, the e-book refers to \"" + Excerpt(climbing) + "\", which lies outside its own folder."}},
    };
    // The largest package here, the guide's, holds 16 MB.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<Project> made;
        wxArrayString errors;
        bool imported = false;
        unsigned long long growth = 0;
        const testutil::Costs costs = AgainstPaddedPage(16 << 20, [&] {
            made.reset();
            made = std::make_unique<Project>();
            const wxString book = made->Book("book.epub", row.book);
            errors.Clear();
            return testutil::CpuSeconds(
                [&] { growth = PeakGrowth([&] { imported = made->Import(book, errors); }); });
        });
        Project& p = *made;
        // A few times a page as large as the book's package; the
        // step-by-step checks took a minute.
        EXPECT_LT(costs.Ratio(), kMostOverPaddedPage) << costs.Text();
        // A few copies of the longest path at most: a folder-by-folder copy
        // of a path took gigabytes.
        EXPECT_LT(growth, (200ULL << 20) + kSanitizerHeld) << "the peak grew by " << (growth >> 20) << " MB";
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        if (row.chapters.empty()) {
            ExpectRefused(p, imported, errors, row.refusal);
            continue;
        }
        ASSERT_TRUE(imported) << wxJoin(errors, '\n').Left(300);
        EXPECT_EQ(row.chapters, Chapters(p.gen));
        // Only what the book has lands in the project.
        for (const wxString& file : Tree(p.gen.m_locations.m_projectFolder)) {
            EXPECT_TRUE(file.StartsWith("Text") || file.StartsWith("d")) << file.Left(80);
        }
    }
}

// Every reason that quotes a name taken from the book quotes at most its
// first 60 characters: a crafted name of megabytes would flood the message.
TEST(EbookImport, ReasonsQuoteTheFirstCharactersOfLongNames)
{
    const std::string page = "<?xml version=\"1.0\"?><html><head><title>T</title></head></html>";
    const auto book = [&page](const std::string& manifest, const std::string& spine) {
        return Entries{{"mimetype", "application/epub+zip"},
                       {"OEBPS/content.opf", OpfWithManifest(manifest, spine)},
                       {"OEBPS/a.html", page}};
    };
    const std::string outside = "../" + std::string(300, 'x') + ".html";
    const std::string inImportFolder = "tempoeb/" + std::string(200, 'x') + ".html";
    const std::string clash = "Text/" + std::string(200, 'c') + ".html";
    const std::string longElement = "dc:" + std::string(200, 'x');
    std::string manyLong;
    for (size_t i = 0; i <= ebMAX_METADATA_ELEMENTS; ++i)
        manyLong += "<" + longElement + ">s</" + longElement + ">";
    Entries manyLongBook = book(PageItem("a", "a.html"), Spine({"a"}));
    manyLongBook[1].second.insert(manyLongBook[1].second.find("</metadata>"), manyLong);
    Entries clashing = book(PageItem("a", "a.html") + PageItem("c", clash), Spine({"a"}));
    clashing.push_back({"OEBPS/" + clash, page});
    Entries brokenPackage = LongNamedBook();
    brokenPackage[0].second = "<package>";
    const Entries longNamed = LongNamedBook();
    const struct {
        const char* what;
        Entries book;
        Padding padding;         // with bytes: the book padded so
        unsigned long long bytes;
        bool clashes;            // the project folder has the clashing page
        std::vector<std::string> refusal;   // "$" stands for the project folder
    } rows[] = {
        {"an href outside the book", book(PageItem("a", "a.html") + PageItem("x", "../" + outside), Spine({"a"})),
         {}, 0, false,
         {"Sorry, the e-book refers to \"" + Excerpt("../" + outside) + "\", which lies outside its own folder."}},
        {"an entry outside the import folder", {{"mimetype", "application/epub+zip"}, {outside, page}}, {}, 0, false,
         {"Sorry, there was a problem unarchiving the epub file.",
          "The entry \"" + Excerpt(outside) + "\" would be written outside the import folder."}},
        {"an entry whose name is too long to unpack",
         {{"mimetype", "application/epub+zip"}, {"OEBPS/" + std::string(60000, 'x'), page}}, {}, 0, false,
         {"Sorry, there was a problem unarchiving the epub file.",
          "Not writing " + Excerpt("OEBPS/" + std::string(60000, 'x')) + ": a part of its name is longer than " +
              std::to_string(pnUNPACK_MAX_PART_BYTES) + " bytes."}},
        {"a page for the import folder", book(PageItem("a", "a.html") + PageItem("x", inImportFolder), Spine({"a"})),
         {}, 0,
         false,
         {"Sorry, the e-book refers to \"" + Excerpt(inImportFolder) +
          "\", which would be copied into the import folder \"tempoeb\"."}},
        {"a page the project folder has", clashing, {}, 0, true,
         {"Sorry, $/" + Excerpt(clash) + " is already in the project folder, and the import never replaces a file."}},
        {"a package that is not XML", brokenPackage, {}, 0, false,
         {"Sorry, the e-book package " + Excerpt(brokenPackage[0].first) + " could not be read.",
          "The XML is not well-formed: no element found (line 1, column 10)."}},
        {"a table of contents holding too much", longNamed,
         {longNamed[1].first, "</text></navLabel>", " ", "label ", ""}, 20 << 20, false,
         {"Sorry, the table of contents " + Excerpt(longNamed[1].first.substr(6)) + " could not be read.",
          "The XML holds more than 16.0 MB of text; \"text\" elements hold the most of it."}},
        {"too many Dublin Core elements of a long name", manyLongBook, {}, 0, false,
         {"Sorry, the e-book package OEBPS/content.opf could not be read.",
          "The package holds more than " + std::to_string(ebMAX_METADATA_ELEMENTS) + " Dublin Core elements; \"" +
              Excerpt(longElement) + "\" elements are the most of them."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        if (row.clashes) {
            ASSERT_TRUE(Put(p.ProjectFile(clash), "mine"));
        }
        const wxString path = row.bytes ? PaddedBook(p.dir.File("book.epub"), row.book, row.padding, row.bytes)
                                        : p.Book("book.epub", row.book);
        wxArrayString errors;
        const bool imported = p.Import(path, errors);
        ExpectRefused(p, imported, errors, row.refusal,
                      row.clashes ? std::vector<wxString>{wxString::FromUTF8(clash.c_str())} : std::vector<wxString>());
    }
}

// A place the import cannot use, named by a path of a megabyte (the book,
// the utility folder, the project folder), is quoted by its excerpt: the
// refusal goes into a message box, which lays out all it is given.
TEST(EbookImport, RefusalsQuoteALongPathByItsExcerpt)
{
    // In the paths "~" stands for the test's folder and "$" for the name of
    // a megabyte.
    const wxString mb(wxT('p'), 1u << 20);
    const struct {
        const char* what;
        const char* book;
        const char* utilities;
        const char* project;   // empty: the usual project folder
        const char* message;   // "@" for the path quoted
        const char* quoted;
    } rows[] = {
        {"a book that cannot be found", "~/$.epub", "", "", "Sorry, @ could not be found.", "~/$.epub"},
        {"a utility folder that cannot be found", "~/book.pdf", "~/$", "",
         "Sorry, the utility directory @ could not be found.", "~/$"},
        {"a project folder that is no full path", "~/book.epub", "", "relative/$",
         "Sorry, the project folder \"@\" is not a full path, so the e-book cannot be imported.", "relative/$"},
        {"a project folder that cannot be made", "~/book.epub", "", "~/$",
         "Sorry, the e-book cannot be imported into the project folder @: the folder \"tempoeb\" could not be made "
         "in it.",
         "~/$"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        ASSERT_TRUE(Put(p.dir.File("book.pdf"), "%PDF-1.4"));
        p.Book("book.epub", ForeignBook());
        const auto expand = [&p, &mb](const char* text) {
            wxString path = wxString::FromUTF8(text);
            path.Replace(wxT("~"), p.dir.Path());
            path.Replace(wxT("$"), mb);
            return path;
        };
        if (*row.project)
            p.gen.m_locations.m_projectFolder = expand(row.project);
        wxArrayString errors;
        EXPECT_FALSE(p.Import(expand(row.book), errors, expand(row.utilities)));
        wxString expected = wxString::FromUTF8(row.message);
        expected.Replace(wxT("@"), pnPathExcerpt(expand(row.quoted)));
        const wxString all = wxJoin(errors, wxT('|'));
        EXPECT_TRUE(Contains(errors, expected)) << all.Left(300);
        EXPECT_EQ(wxNOT_FOUND, all.Find(mb.Left(pnPATH_EXCERPT_LENGTH + 1)));
        EXPECT_LT(all.length(), 2 * pnPATH_EXCERPT_LENGTH) << all.Left(300);
    }
}

// A small book may unpack to a package or a table of contents of millions
// of tiny parts, of a text or a name too long to hold, of an encoding or a
// document type named longer than any real one, or of a chain of entities
// long enough to overflow the stack when expanded: the import
// refuses it in seconds, naming the document and what it holds too much of
// (a name by its first characters), within a few hundred MB; real books of
// that order (20,000 contents entries, a manifest of 100,000 items, a page
// declaring HTML's named characters) still import.
TEST(EbookImport, BooksHoldingTooMuchAreRefusedWithinTheirMemory)
{
    const unsigned long long mb = 1 << 20;
    const std::string parts = "The XML holds more than " + std::to_string(pnXML_MAX_PARTS) +
                              " elements, attributes and texts; ";
    std::string sameItems, sameRefs;
    for (int i = 0; i < 100000; ++i) {
        sameItems += PageItem("same", "Text/page.xhtml");
        sameRefs += "<itemref idref=\"same\"/>\n";
    }
    Entries hundredThousand = SmallBook();
    hundredThousand[0].second = OpfWithManifest(sameItems, sameRefs);
    // The size of the document of the book with count units in it.
    const auto holding = [](const Entries& book, size_t document, size_t count, const std::string& unit) {
        return static_cast<unsigned long long>(book[document].second.size() + count * unit.size());
    };
    const std::string subject = "<dc:subject>s</dc:subject>";
    const std::string dSubject = "<d:subject xmlns:d=\"http://purl.org/dc/elements/1.1/\">s</d:subject>";
    const auto tooManyDublinCore = [](const std::string& name) {
        return std::vector<std::string>{"Sorry, the e-book package OEBPS/content.opf could not be read.",
                                        "The package holds more than " + std::to_string(ebMAX_METADATA_ELEMENTS) +
                                            " Dublin Core elements; \"" + name + "\" elements are the most of them."};
    };
    const std::string navPoint = NavPoint("Entry", "Text/page.xhtml");
    const std::string listItem = "<li><a href=\"Text/page.xhtml\">Entry</a></li>\n";
    const std::string tooMuchText = "The XML holds more than 16.0 MB of text; ";
    const auto quoted = [](char letter) { return "\"" + std::string(pnEXCERPT_LENGTH, letter) + "\u2026\""; };
    // An element whose name alone is just within the limit.
    const std::string longName(pnXML_MAX_TEXT - 1000, 'n');
    const std::string entities =
        "The XML declares more than " + std::to_string(pnXML_MAX_ENTITIES) + " entities.";
    const std::string package = "Sorry, the e-book package OEBPS/content.opf could not be read.";
    const std::string ncx = "Sorry, the table of contents toc.ncx could not be read.";
    const std::string nav = "Sorry, the table of contents nav.xhtml could not be read.";
    const std::string unknownEncoding = "The XML declares the unknown encoding " + quoted('n') + ".";
    const std::string longDoctype = "The XML's document type declaration holds a name or identifier of more than " +
                                    std::to_string(pnXML_MAX_DOCTYPE_PART) + " bytes, " + quoted('n') + ".";
    const struct {
        const char* what;
        Entries book;
        Padding padding;
        unsigned long long bytes;
        std::vector<std::string> refusal;   // empty: imports, the chapter titled
        const char* title;
    } rows[] = {
        {"60 MB of tiny subjects in the package", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "", subject, ""}, 60 * mb,
         {"Sorry, the e-book package OEBPS/content.opf could not be read.",
          parts + "\"dc:subject\" elements hold the most of them."},
         nullptr},
        {"an NCX of 500,000 entries", SmallBook(),
         {"OEBPS/toc.ncx", "</navMap>", "", navPoint, ""}, holding(SmallBook(), 1, 500000, navPoint),
         {"Sorry, the table of contents toc.ncx could not be read.",
          parts + "\"navPoint\" elements hold the most of them."},
         nullptr},
        {"a navigation document of 500,000 entries", Epub3Book(),
         {"OEBPS/nav.xhtml", "</ol>", "", listItem, ""}, holding(Epub3Book(), 1, 500000, listItem),
         {"Sorry, the table of contents nav.xhtml could not be read.", parts + "\"a\" elements hold the most of them."},
         nullptr},
        {"an NCX label of 20 MB", SmallBook(), {"OEBPS/toc.ncx", "</text></navLabel>", " ", "label ", ""}, 20 * mb,
         {"Sorry, the table of contents toc.ncx could not be read.",
          "The XML holds more than 16.0 MB of text; \"text\" elements hold the most of it."},
         nullptr},
        {"an element named by 16 MB in the package", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "<", "e", "/>"}, holding(SmallBook(), 0, pnXML_MAX_TEXT + 3, "e"),
         {"Sorry, the e-book package OEBPS/content.opf could not be read.",
          tooMuchText + quoted('e') + " elements hold the most of it."},
         nullptr},
        {"an element named by nearly 16 MB, then its text", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "<" + longName + ">", "text ", "</" + longName + ">"},
         holding(SmallBook(), 0, 2 * longName.size() + 5 + 2000, "t"),
         {"Sorry, the e-book package OEBPS/content.opf could not be read.",
          tooMuchText + quoted('n') + " elements hold the most of it."},
         nullptr},
        {"a chain of 100,001 entities in an attribute in the package",
         WithEntityChain(SmallBook(), 0, 100001, "</metadata>", "<meta name=\"chain\" content=\"&e0;\"/>\n"), {}, 0,
         {"Sorry, the e-book package OEBPS/content.opf could not be read.", entities}, nullptr},
        {"a chain of 100,001 entities in a text in the package",
         WithEntityChain(SmallBook(), 0, 100001, "</metadata>", "<dc:description>&e0;</dc:description>\n"), {}, 0,
         {"Sorry, the e-book package OEBPS/content.opf could not be read.", entities}, nullptr},
        {"a chain of 100,001 entities in an NCX label",
         WithEntityChain(SmallBook(), 1, 100001, "</navMap>", NavPoint("&e0;", "Text/page.xhtml")), {}, 0,
         {"Sorry, the table of contents toc.ncx could not be read.", entities}, nullptr},
        {"more Dublin Core elements than a package may hold", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "", subject, ""},
         holding(SmallBook(), 0, ebMAX_METADATA_ELEMENTS + 1, subject), tooManyDublinCore("dc:subject"), nullptr},
        // Dublin Core is Dublin Core under any prefix.
        {"more Dublin Core elements under another prefix than a package may hold", SmallBook(),
         {"OEBPS/content.opf", "</metadata>", "", dSubject, ""},
         holding(SmallBook(), 0, ebMAX_METADATA_ELEMENTS + 1, dSubject), tooManyDublinCore("d:subject"), nullptr},
        {"an NCX of 20,000 entries", SmallBook(),
         {"OEBPS/toc.ncx", "</navMap>", "", navPoint, ""}, holding(SmallBook(), 1, 20000, navPoint), {}, "The Page"},
        // Without an NCX in its manifest: the page's own title.
        {"a manifest listing one page 100,000 times", hundredThousand, {}, 0, {}, "Huge"},
        {"an NCX that is not well-formed: the page's own title", SmallBook(),
         {"OEBPS/toc.ncx", "</navMap>", "<broken>", "", ""}, 0, {}, "Huge"},
        {"a navigation document declaring as many entities as HTML 4 names characters",
         WithEntityChain(Epub3Book(), 1, 253, "</body>", "<p title=\"&e0;\"/>\n"), {}, 0, {}, "The Page"},
        // A name of 60 MB at the head of a document (an encoding took 73 s
        // and 1.45 GB, a document type 12 s and 1 GB) is refused quoting its
        // first characters; a page, which the import does not parse, imports.
        {"an encoding name of 60 MB in the package", SmallBook(), {"OEBPS/content.opf", "UTF-8\"?>", "", "n", ""},
         holding(SmallBook(), 0, 60 * mb, "n"), {package, unknownEncoding}, nullptr},
        {"a document type name of 60 MB in the package", SmallBook(),
         {"OEBPS/content.opf", "<package", "<!DOCTYPE ", "n", ">\n"}, holding(SmallBook(), 0, 60 * mb, "n"),
         {package, longDoctype}, nullptr},
        {"an encoding name of 60 MB in the NCX", SmallBook(), {"OEBPS/toc.ncx", "utf-8\"?>", "", "n", ""},
         holding(SmallBook(), 1, 60 * mb, "n"), {ncx, unknownEncoding}, nullptr},
        {"a document type system identifier of 60 MB in the NCX", SmallBook(),
         {"OEBPS/toc.ncx", "http://www.daisy.org/z3986/2005/ncx-2005-1.dtd", "", "n", ""},
         holding(SmallBook(), 1, 60 * mb, "n"), {ncx, longDoctype}, nullptr},
        {"an encoding name of 60 MB in the navigation document", Epub3Book(),
         {"OEBPS/nav.xhtml", "UTF-8\"?>", "", "n", ""}, holding(Epub3Book(), 1, 60 * mb, "n"), {nav, unknownEncoding},
         nullptr},
        {"a document type name of 60 MB in the navigation document", Epub3Book(),
         {"OEBPS/nav.xhtml", "html>\n<html", "", "n", ""}, holding(Epub3Book(), 1, 60 * mb, "n"), {nav, longDoctype},
         nullptr},
        {"an encoding name of 60 MB in a page", SmallBook(), {"OEBPS/Text/page.xhtml", "utf-8\"?>", "", "n", ""},
         holding(SmallBook(), 2, 60 * mb, "n"), {}, "The Page"},
        {"a document type name of 60 MB in a page", SmallBook(), {"OEBPS/Text/page.xhtml", "html PUBLIC", "", "n", ""},
         holding(SmallBook(), 2, 60 * mb, "n"), {}, "The Page"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<Project> made;
        wxArrayString errors;
        bool imported = false;
        unsigned long long growth = 0;
        const testutil::Costs costs = AgainstPaddedPage(60 * mb, [&] {
            made.reset();
            made = std::make_unique<Project>();
            const wxString book = PaddedBook(made->dir.File("book.epub"), row.book, row.padding, row.bytes);
            errors.Clear();
            return testutil::CpuSeconds(
                [&] { growth = PeakGrowth([&] { imported = made->Import(book, errors); }); });
        });
        Project& p = *made;
        // A few times a page of the padded document's size; a name of 16 MB
        // took up to 45 s.
        EXPECT_LT(costs.Ratio(), kMostOverPaddedPage) << costs.Text();
        // Well within 600 MB for the whole program.
        EXPECT_LT(growth, 450 * mb + kSanitizerHeld) << "the peak grew by " << growth / mb << " MB";
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        if (row.refusal.empty()) {
            ASSERT_TRUE(imported) << wxJoin(errors, '\n');
            std::vector<wxString> titles;
            ContentList(p.gen, &titles);
            EXPECT_EQ(std::vector<wxString>{row.title}, titles);
            continue;
        }
        EXPECT_FALSE(imported);
        std::vector<wxString> expected;
        for (const std::string& line : row.refusal)
            expected.push_back(wxString::FromUTF8(line.c_str()));
        EXPECT_EQ(expected, std::vector<wxString>(errors.begin(), errors.end()));
        EXPECT_TRUE(Tree(p.gen.m_locations.m_projectFolder).empty());
        p.ExpectUnchanged();
    }
}

// Entities in the book's XML give their characters: those a package or a
// table of contents declares (some tools declare all of HTML's), and HTML's
// named characters in the title of a page whose contents entry gives none.
// The build writes each character once, escaped as text needs.
TEST(EbookImport, EntitiesInTheBooksXmlGiveTheirCharacters)
{
    Entries epub2 = SmallBook();
    std::string& opf = epub2[0].second;
    opf.replace(opf.find("<dc:title>Foreign Book</dc:title>"), 33, "<dc:title>An &t; Title</dc:title>");
    opf.insert(opf.find("<package"), "<!DOCTYPE package [<!ENTITY t \"Entity\">]>\n");
    opf.replace(opf.find("</manifest>"), 11, PageItem("two", "Text/two.xhtml") + "</manifest>");
    opf.replace(opf.find("</spine>"), 8, "<itemref idref=\"two\"/></spine>");
    std::string& table = epub2[1].second;
    table = NcxWith(NavPoint("Caf&eacute; &mdash; One", "Text/page.xhtml"));
    table.insert(table.find(".dtd\"") + 5, " [\n" + testutil::Html4EntityDeclarations() + "]");
    epub2.push_back({"OEBPS/Text/two.xhtml", TitledPage("One &mdash; Caf&eacute;&nbsp;Noir")});

    // A navigation document declaring as many entities as HTML 5 names.
    Entries epub3 = Epub3Book();
    std::string subset = testutil::Html4EntityDeclarations();
    for (size_t i = testutil::Html4Entities().size(); i < 2231; ++i)
        subset += "<!ENTITY x" + std::to_string(i) + " \"&#" + std::to_string(0x2000 + i) + ";\">\n";
    std::string& navigation = epub3[1].second;
    navigation.replace(navigation.find("<!DOCTYPE html>"), 15, "<!DOCTYPE html [\n" + subset + "]>");
    navigation.replace(navigation.find(">The Page<"), 10, ">&hellip;Caf&eacute; &x2230;<");

    const struct {
        const char* what;
        Entries book;
        std::vector<std::string> chapters;
        const char* title;
    } rows[] = {
        {"EPUB 2", epub2,
         {"Text/page.xhtml = Caf\u00E9 \u2014 One (1)", "Text/two.xhtml = One \u2014 Caf\u00E9 Noir (1)"},
         "An Entity Title"},
        {"EPUB 3", epub3, {"Text/page.xhtml = \u2026Caf\u00E9 \u28B6 (1)"}, "Foreign Book"},
    };
    testutil::EpubcheckBatch rebuilt;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", row.book), errors)) << wxJoin(errors, '\n');
        EXPECT_EQ(row.chapters, Chapters(p.gen));
        EXPECT_EQ(wxString::FromUTF8(row.title), p.gen.m_basicInfo.GetTitle());

        // The book has no style sheet: the project keeps its own.
        ASSERT_TRUE(Put(p.ProjectFile("old.css"), "p { margin: 0 }\n"));
        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        const std::string built = epubtest::ZipEntry(again, "OPS/toc.ncx");
        for (const std::string& chapter : row.chapters) {
            const size_t from = chapter.find(" = ") + 3;
            const std::string title = chapter.substr(from, chapter.rfind(" (") - from);
            EXPECT_NE(std::string::npos, built.find("<text>" + title + "</text>")) << title << "\n" << built;
        }
        EXPECT_EQ(std::string::npos, built.find("&amp;")) << built;
        rebuilt.Add(again, testutil::EpubcheckBatch::NoError, row.what);
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    rebuilt.Check();
}

// A page's title that holds a character XML 1.0 excludes, as a reference or
// as it stands, where the book's contents give the page no label: the
// chapter takes the title without it (a reference to it stays as written),
// and every XML file the build writes loads with expat.  The page itself is
// the book's, packed as the book has it.
TEST(EbookImport, CharactersXmlCannotHoldInAPageTitleNeverReachTheBuild)
{
    const struct {
        const char* what;
        const char* title;
        const char* chapter;
    } rows[] = {
        {"&#1;", "A&#1;B", "A&#1;B"},
        {"&#11;", "A&#11;B", "A&#11;B"},
        {"&#x1F;", "A&#x1F;B", "A&#x1F;B"},
        {"&#xFFFE;", "A&#xFFFE;B", "A&#xFFFE;B"},
        {"&#xFFFF;", "A&#xFFFF;B", "A&#xFFFF;B"},
        {"a raw 0x01", "A\x01" "B", "AB"},
        {"a raw 0x0B", "A\x0B" "B", "AB"},
        {"a surrogate written as UTF-8", "A\xED\xA0\x80" "B", "A\xEF\xBF\xBD" "B"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Entries book = SmallBook();
        book[1].second = NcxWith(NavPoint("", "Text/page.xhtml"));
        book[2].second = TitledPage(row.title);
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", book), errors)) << wxJoin(errors, '\n');
        EXPECT_EQ(std::vector<std::string>{"Text/page.xhtml = " + std::string(row.chapter) + " (1)"},
                  Chapters(p.gen));
        p.gen.m_locations.m_styleSheetFile.clear();   // the book has none
        p.gen.m_options.m_generateTitlePage = true;
        p.gen.m_options.m_generateContentsPage = true;
        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(std::vector<std::string>(), epubtest::IllFormedXml(again, {"OPS/Text/page.xhtml"}));
        EXPECT_EQ(book[2].second, epubtest::ZipEntry(again, "OPS/Text/page.xhtml"));
    }
}

namespace {

// The words of a command line, for the programs that make the books.
wxArrayString Command(std::initializer_list<wxString> words)
{
    wxArrayString argv;
    for (const wxString& word : words)
        argv.Add(word);
    return argv;
}

} // namespace

TEST(EbookImport, RealBooksOfOtherTools)
{
    // pandoc (EPUB 2 and its default EPUB 3) and, where installed, calibre:
    // a book each makes from the same text is imported with the chapter
    // names of its contents, rebuilt, and the EPUB 2 ones checked.
    const wxString pandoc = pnFindProgram("pandoc");
    ASSERT_FALSE(pandoc.empty()) << "pandoc is one of the packages scripts/setup.sh installs";
    const wxString calibre = pnFindProgram("ebook-convert");
    testutil::TempDir dir;
    ASSERT_TRUE(Put(dir.File("story.md"),
                    "---\ntitle: A Story & More\nauthor: Jo Writer\nlang: en\n---\n\n"
                    "# Chapter 1: Intro\n\nOnce upon a *time*.\n\n## Later\n\nThen.\n\n"
                    "# Chapter 2: The End\n\nThey lived.\n"));
    ASSERT_TRUE(Put(dir.File("story.html"),
                    "<html><head><title>A Story &amp; More</title></head><body><h1>Chapter 1: Intro</h1>"
                    "<p>Once upon a <i>time</i>.</p><h1>Chapter 2: The End</h1><p>They lived.</p></body></html>\n"));
    struct Maker {
        wxArrayString argv;
        std::vector<wxString> titles;
        bool epub3;
    };
    // pandoc's title page is named after the book.  Its EPUB 2 contents page
    // is an ordinary page outside the spine, which comes last under its title.
    const std::vector<wxString> pandocTitles = {"A Story & More", "Chapter 1: Intro", "Chapter 2: The End"};
    std::vector<wxString> pandoc2Titles = pandocTitles;
    pandoc2Titles.push_back("A Story & More");
    std::vector<Maker> makers = {
        {Command({pandoc, dir.File("story.md"), "-t", "epub2", "-o", dir.File("pandoc2.epub")}), pandoc2Titles, false},
        {Command({pandoc, dir.File("story.md"), "-o", dir.File("pandoc3.epub")}), pandocTitles, true},
    };
    if (!calibre.empty())
        makers.push_back({Command({calibre, dir.File("story.html"), dir.File("calibre.epub")}),
                          {"Chapter 1: Intro", "Chapter 2: The End"}, false});
    testutil::EpubcheckBatch rebuilt;
    for (const Maker& maker : makers) {
        const wxString book = maker.argv.Last();
        SCOPED_TRACE(book);
        wxArrayString output;
        ASSERT_EQ(0, pnRunProgram(maker.argv, true, &output)) << wxJoin(output, '\n');
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(book, errors)) << wxJoin(errors, '\n');
        std::vector<wxString> titles;
        const std::vector<wxString> pages = ContentList(p.gen, &titles);
        EXPECT_EQ(maker.titles, titles);
        EXPECT_EQ(maker.epub3, p.importLog.Contains("This book is EPUB 3")) << p.importLog;
        for (const wxString& file : Tree(p.gen.m_locations.m_projectFolder))
            EXPECT_FALSE(file.EndsWith("nav.xhtml") && maker.epub3) << file;
        EXPECT_EQ(wxString("A Story & More"), p.gen.m_basicInfo.GetTitle());
        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        // The rebuilt book's contents name the chapters as the book did.
        const std::string ncx = epubtest::ZipEntry(again, "OPS/toc.ncx");
        for (wxString title : maker.titles) {
            title.Replace("&", "&amp;");
            EXPECT_NE(std::string::npos, ncx.find("<text>" + std::string(title.utf8_str()) + "</text>")) << ncx;
        }
        if (!maker.epub3)
            rebuilt.Add(again, testutil::EpubcheckBatch::NoError, std::string(book.utf8_str()));
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    rebuilt.Check();
}

TEST(EbookImport, FilesTheBookLacksAreLeftOut)
{
    // The package names a cover image, a style sheet and a page that the
    // archive does not hold: the project keeps its own style sheet and cover.
    // A page listed twice is one chapter.  Files an EPUB 3 book lists at an
    // address (a font, a cover image), outside its spine, are no files of the
    // book: they are left out and the log says so.
    const std::string missing = "<item id=\"c\" href=\"cover.png\" media-type=\"image/png\"/>"
                                "<item id=\"s\" href=\"style.css\" media-type=\"text/css\"/>";
    const std::string remote =
        "<item id=\"c\" href=\"https://example.org/cover.png\" media-type=\"image/png\"/>"
        "<item id=\"f\" href=\"https://example.org/serif.otf\" media-type=\"font/otf\"/>";
    const struct {
        const char* what;
        std::string items;
        std::vector<std::string> logged;
    } rows[] = {
        {"files missing", missing, {}},
        {"files at addresses", remote,
         {"The e-book lists \"https://example.org/cover.png\", an address, not a file in the book: it is left out.",
          "The e-book lists \"https://example.org/serif.otf\", an address, not a file in the book: it is left out."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        p.gen.m_locations.m_coverImageFile = "old.jpg";
        const Entries book = {
            {"mimetype", "application/epub+zip"},
            {"content.opf", OpfWithManifest(row.items + "<item id=\"gone\" href=\"gone.html\"/>"
                                                        "<item id=\"here\" href=\"here.html\"/>"
                                                        "<item id=\"again\" href=\"./here.html\"/>",
                                            "<itemref idref=\"gone\"/><itemref idref=\"here\"/>")},
            {"here.html", "<?xml version=\"1.0\"?><html><head><title>Here</title></head></html>"},
        };
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", book), errors)) << wxJoin(errors, '|');
        EXPECT_EQ(std::vector<wxString>{"here.html"}, ContentList(p.gen));
        EXPECT_EQ(wxString("old.css"), p.gen.m_locations.m_styleSheetFile);
        EXPECT_EQ(wxString("old.jpg"), p.gen.m_locations.m_coverImageFile);
        EXPECT_EQ(std::vector<wxString>{"here.html"}, Tree(p.gen.m_locations.m_projectFolder));
        for (const std::string& line : row.logged)
            EXPECT_NE(wxNOT_FOUND, p.importLog.Find(wxString::FromUTF8(line.c_str()))) << p.importLog;
    }
}

TEST(EbookImport, FailuresKeepTheProject)
{
    Project p;
    ASSERT_TRUE(Put(p.dir.File("book.pdf"), "%PDF-1.4"));
    ASSERT_TRUE(Put(p.dir.File("broken.epub"), "not a zip file"));
    wxMkdir(p.dir.File("utilities"));
    const struct {
        const char* book;
        const char* utilities;
        const char* message;
    } rows[] = {
        {"missing.epub", "", "could not be found."},
        {"book.pdf", "", "Sorry, the utility directory  could not be found."},
        {"book.pdf", "no-such-folder", "could not be found."},
        {"book.pdf", "utilities", "has an extension of unknown type."},
        {"broken.epub", "", "Sorry, there was a problem unarchiving the epub file."},
    };
    for (const auto& row : rows) {
        // A folder left by an earlier import is cleared, and a failed import
        // leaves none behind.  (The missing book's row leaves the folder.)
        if (!wxDirExists(p.ProjectFile("tempoeb"))) {
            ASSERT_TRUE(wxMkdir(p.ProjectFile("tempoeb")));
        }
        Put(p.ProjectFile("tempoeb/old.html"), "left over");
        wxArrayString errors;
        const wxString utilities = *row.utilities ? p.dir.File(row.utilities) : wxString();
        EXPECT_FALSE(p.Import(p.dir.File(row.book), errors, utilities)) << row.book;
        EXPECT_TRUE(Contains(errors, row.message)) << row.book << ": " << wxJoin(errors, '|');
        EXPECT_EQ(wxString(row.book) == "missing.epub", wxDirExists(p.ProjectFile("tempoeb"))) << row.book;
        p.ExpectUnchanged();
    }
    wxFileName::Rmdir(p.ProjectFile("tempoeb"), wxPATH_RMDIR_RECURSIVE);

    // An EPUB without a package, or with one that is not XML, imports nothing
    // and says so; the import folder is cleared away.
    const Entries noPackage = {{"mimetype", "application/epub+zip"}, {"OEBPS/a.html", "<html/>"}};
    const Entries badPackage = {{"mimetype", "application/epub+zip"}, {"OEBPS/content.opf", "<package>"}};
    const std::pair<Entries, const char*> books[] = {{noPackage, "no e-book package"},
                                                     {badPackage, "could not be read"}};
    for (const auto& book : books) {
        wxArrayString errors;
        EXPECT_FALSE(p.Import(p.Book("book.epub", book.first), errors));
        EXPECT_TRUE(Contains(errors, book.second)) << wxJoin(errors, '|');
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        p.ExpectUnchanged();
    }
}

TEST(EbookImport, RefusedBooksLeaveTheProjectAsItWas)
{
    // Each book is refused with a message naming what stopped it; the files
    // already in the project folder keep their content, nothing of the book
    // is copied, and no import folder is left behind.
    const std::string page = "<?xml version=\"1.0\"?><html><head><title>T</title></head></html>";
    auto rootBook = [&](const std::string& href) {
        return Entries{{"mimetype", "application/epub+zip"},
                       {"content.opf", OpfWithManifest("<item id=\"x\" href=\"" + href + "\"/>", "")},
                       {href, page}};
    };
    std::string deep = OpfWithManifest("", "");
    deep.insert(deep.find("</metadata>"), std::string(3 * 200000, 'x'));
    for (size_t at = deep.find("xxx"); at != std::string::npos; at = deep.find("xxx", at + 3))
        deep.replace(at, 3, "<a>");
    std::string broken = OpfWithManifest("", "");
    broken.replace(broken.find("</metadata>"), 11, "</meta>");
    // A page whose bytes no longer match their checksum.
    std::string damagedZip = ZipBytes(ForeignBook());
    damagedZip[damagedZip.find("<p>One</p>") + 3] = 'X';
    // Books without a chapter to import: one whose only page is its cover
    // page (the build makes its own) and one whose pages are all missing.
    // One whose only page cannot be copied (a file of the user's stands where
    // its folder would go) is refused for the project folder's sake: what
    // was copied before it goes again.
    std::string coverOnly = OpfWithManifest(Item("c", "cover.jpg", "image/jpeg") + PageItem("cp", "cover.xhtml"),
                                            Spine({"cp"}));
    coverOnly.insert(coverOnly.find("</metadata>"), "<meta name=\"cover\" content=\"c\"/>");
    coverOnly.insert(coverOnly.find("</package>"),
                     "<guide><reference type=\"cover\" title=\"Cover\" href=\"cover.xhtml\"/></guide>");
    const Entries lacking = {{"mimetype", "application/epub+zip"},
                             {"content.opf", OpfWithManifest(PageItem("a", "a.html") + PageItem("b", "Text/b.html"),
                                                             Spine({"a", "b"}))}};
    const Entries blocked = {{"mimetype", "application/epub+zip"},
                             {"content.opf", OpfWithManifest(Item("s", "style.css", "text/css") +
                                                                 PageItem("p", "Text/page.xhtml"),
                                                             Spine({"p"}))},
                             {"style.css", "p { margin: 0 }\n"},
                             {"Text/page.xhtml", page}};
    const std::string noChapter = "/book.epub holds no chapter that could be imported.";
    const std::string address = "http://example.org/" + std::string(100, 'w') + ".html";
    const struct {
        const char* what;
        std::string book;             // zip bytes
        const char* existing;         // a file already in the project folder
        std::vector<std::string> messages;
    } rows[] = {
        {"a page the project folder already has", ZipBytes(ForeignBook()), "Text/ch1.xhtml",
         {"Text/ch1.xhtml is already in the project folder, and the import never replaces a file."}},
        {"the user's project file", ZipBytes(rootBook("mine.ebkproj")), "mine.ebkproj",
         {"mine.ebkproj is already in the project folder"}},
        {"a chapter in the import folder", ZipBytes(rootBook("tempoeb/ch.html")), nullptr,
         {"\"tempoeb/ch.html\", which would be copied into the import folder \"tempoeb\"."}},
        {"a package nested 200,000 deep", ZipBytes({{"mimetype", "application/epub+zip"}, {"content.opf", deep}}),
         nullptr, {"could not be read", "The XML nests its elements more than 256 levels deep."}},
        // Where expat stopped, so that the book's maker can mend it.
        {"a package that is not well-formed", ZipBytes({{"mimetype", "application/epub+zip"}, {"content.opf", broken}}),
         nullptr,
         {"Sorry, the e-book package content.opf could not be read.",
          "The XML is not well-formed: mismatched tag (line 8, column 3)."}},
        {"damaged page data", damagedZip, nullptr,
         {"Sorry, there was a problem unarchiving the epub file.",
          "Could not write OEBPS/Text/ch1.xhtml: its data in the archive is damaged."}},
        {"only a cover page",
         ZipBytes({{"mimetype", "application/epub+zip"}, {"content.opf", coverOnly},
                   {"cover.jpg", epubtest::Data("cover.jpg")}, {"cover.xhtml", page}}),
         nullptr, {noChapter}},
        {"no page the book lists is in it", ZipBytes(lacking), nullptr, {noChapter}},
        {"the only page cannot be copied", ZipBytes(blocked), "Text",
         {"Sorry, the e-book cannot be imported into the project folder ", ": its pages could not be copied there."}},
        {"a page that is an address",
         ZipBytes({{"mimetype", "application/epub+zip"},
                   {"content.opf", OpfWithManifest(PageItem("a", "a.html") + PageItem("w", address), Spine({"a", "w"}))},
                   {"a.html", page}}),
         nullptr, {"Sorry, the e-book lists \"" + Excerpt(address) + "\" among its files, which is an address, not a file "
                   "in the book."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        if (row.existing) {
            ASSERT_TRUE(Put(p.ProjectFile(row.existing), "mine"));
        }
        const wxString book = p.dir.File("book.epub");
        ASSERT_TRUE(Put(book, row.book));
        wxArrayString errors;
        EXPECT_FALSE(p.Import(book, errors));
        for (const std::string& message : row.messages)
            EXPECT_TRUE(Contains(errors, wxString::FromUTF8(message.c_str()))) << wxJoin(errors, '|');
        if (row.existing) {
            EXPECT_EQ("mine", testutil::ReadBytes(p.ProjectFile(row.existing)));
            EXPECT_EQ(std::vector<wxString>{row.existing}, Tree(p.gen.m_locations.m_projectFolder));
        } else {
            EXPECT_TRUE(Tree(p.gen.m_locations.m_projectFolder).empty());
        }
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        p.ExpectUnchanged();
    }
}

TEST(EbookImport, TheContainerNamesThePackage)
{
    // A stray package that the listing finds first ("A" comes before
    // "OEBPS"): the one the container names is read, wherever it names a
    // package of the book; else the listing's first stays the fallback.
    std::string stray = OpfWithManifest(PageItem("s", "stray.xhtml"), Spine({"s"}));
    stray.replace(stray.find("Foreign Book"), 12, "Stray Book");
    const std::string ns = "urn:oasis:names:tc:opendocument:xmlns:container";
    const auto container = [&ns](const std::string& rootfiles) {
        return "<?xml version=\"1.0\"?>\n<container version=\"1.0\" xmlns=\"" + ns + "\"><rootfiles>" + rootfiles +
               "</rootfiles></container>\n";
    };
    const auto rootfile = [](const std::string& path, const std::string& type = "application/oebps-package+xml") {
        return "<rootfile full-path=\"" + path + "\" media-type=\"" + type + "\"/>";
    };
    const struct {
        const char* what;
        std::string container;   // empty: none
        const char* title;
    } rows[] = {
        {"the container names the package", container(rootfile("OEBPS/content.opf")), "Foreign Book"},
        {"after a rendition of another type",
         container(rootfile("A/stray.opf", "application/pdf") + rootfile("OEBPS/content.opf")), "Foreign Book"},
        {"names under a prefix",
         "<c:container xmlns:c=\"" + ns + "\"><c:rootfiles><c:rootfile full-path=\"OEBPS/content.opf\"/>"
         "</c:rootfiles></c:container>",
         "Foreign Book"},
        {"an escaped path", container(rootfile("OEBPS/c%6Fntent.opf")), "Foreign Book"},
        {"no container", "", "Stray Book"},
        {"a container that is not XML", "<container", "Stray Book"},
        {"a container in another namespace",
         "<container xmlns=\"urn:other\"><rootfiles>" + rootfile("OEBPS/content.opf") + "</rootfiles></container>",
         "Stray Book"},
        {"a package the book lacks", container(rootfile("OEBPS/missing.opf")), "Stray Book"},
        {"a file that is no package", container(rootfile("OEBPS/Text/ch1.xhtml")), "Stray Book"},
        {"a path out of the book", container(rootfile("../OEBPS/content.opf")), "Stray Book"},
        {"a folder", container(rootfile("OEBPS")), "Stray Book"},
        // Only the first rootfile of the package type is the book's.
        {"a first package the book lacks", container(rootfile("OEBPS/missing.opf") + rootfile("OEBPS/content.opf")),
         "Stray Book"},
    };
    const auto withContainer = [&stray](const std::string& text, const Entries& more = Entries()) {
        Entries book = ForeignBook();
        book.erase(book.begin() + 1);   // its container
        if (!text.empty())
            book.insert(book.begin() + 1, {"META-INF/container.xml", text});
        book.push_back({"A/stray.opf", stray});
        book.push_back({"A/stray.xhtml", TitledPage("Stray")});
        book.insert(book.end(), more.begin(), more.end());
        return book;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", withContainer(row.container)), errors)) << wxJoin(errors, '\n');
        EXPECT_EQ(wxString(row.title), p.gen.m_basicInfo.GetTitle());
    }

    // A container listing 70,000 packages deep in folders the book has took
    // 45 s, each looked for in the book.
    std::string deep;
    for (int i = 0; i < 97; ++i)
        deep += "d/";
    std::string many;
    for (int i = 0; i < 70000; ++i)
        many += rootfile(deep + "missing.opf");
    std::unique_ptr<Project> made;
    wxArrayString errors;
    bool imported = false;
    // A few times a page as large as the container.
    const testutil::Costs costs = AgainstPaddedPage(many.size(), [&] {
        made.reset();
        made = std::make_unique<Project>();
        const wxString book = made->Book("book.epub", withContainer(container(many), {{deep + "x.txt", "x"}}));
        errors.Clear();
        return testutil::CpuSeconds([&] { imported = made->Import(book, errors); });
    });
    const Project& p = *made;
    ASSERT_TRUE(imported) << wxJoin(errors, '\n');
    EXPECT_LT(costs.Ratio(), kMostOverPaddedPage) << costs.Text();
    EXPECT_EQ(wxString("Stray Book"), p.gen.m_basicInfo.GetTitle());
}

TEST(EbookImport, PartsPassedOverAreNamedInTheLog)
{
    // A package in a namespace the program does not read is refused with
    // that reason; a table of contents or Dublin Core in one is passed
    // over with one line to the import's log naming it (here each one
    // character off the real one), and the book imports.  So is a table of
    // contents that is not well-formed, with the fault.
    const auto replaced = [](Entries book, size_t document, const std::string& from, const std::string& to) {
        std::string& xml = book[document].second;
        xml.replace(xml.find(from), from.size(), to);
        return book;
    };
    const std::string ncx = "http://www.daisy.org/z3986/2005/ncx/";
    const std::string xhtml = "http://www.w3.org/1999/xhtml";
    const std::string dc = "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    const struct {
        const char* what;
        Entries book;
        std::vector<std::string> refusal;   // empty: imports
        const char* logged;                 // the import log's one line
        std::vector<std::string> chapters;
        const char* title;
    } rows[] = {
        {"a package namespace with a trailing slash",
         replaced(SmallBook(), 0, "http://www.idpf.org/2007/opf\" version", "http://www.idpf.org/2007/opf/\" version"),
         {"Sorry, the e-book package OEBPS/content.opf could not be read.",
          "The package is in the namespace \"http://www.idpf.org/2007/opf/\", which this program does not read."},
         nullptr, {}, nullptr},
        {"an NCX namespace without its trailing slash", replaced(SmallBook(), 1, ncx, ncx.substr(0, ncx.size() - 1)),
         {},
         "The table of contents OEBPS/toc.ncx is in the namespace \"http://www.daisy.org/z3986/2005/ncx\", which this "
         "program does not read: its entries were not taken.",
         {"Text/page.xhtml = Huge (1)"}, "Foreign Book"},
        {"a navigation document in another namespace", replaced(Epub3Book(), 1, xhtml, xhtml + "/"), {},
         "The table of contents OEBPS/nav.xhtml is in the namespace \"http://www.w3.org/1999/xhtml/\", which this "
         "program does not read: its entries were not taken.",
         {"Text/page.xhtml = Huge (1)"}, "Foreign Book"},
        // The project keeps the title it had: the book gives none it reads.
        {"dc: bound to another namespace", replaced(SmallBook(), 0, dc, "xmlns:dc=\"http://purl.org/dc/elements/1.2/\""),
         {},
         "The package's \"dc:\" elements are in the namespace \"http://purl.org/dc/elements/1.2/\", which this "
         "program does not read as Dublin Core: the book's title, authors and other details in them were not "
         "imported.",
         {"Text/page.xhtml = The Page (1)"}, "Old Title"},
        {"an NCX that is not well-formed", replaced(SmallBook(), 1, "</navMap>", "<broken></navMap>"), {},
         "The table of contents OEBPS/toc.ncx was not read, so its entries were not taken. The XML is not "
         "well-formed: mismatched tag (line 6, column 11).",
         {"Text/page.xhtml = Huge (1)"}, "Foreign Book"},
        {"a navigation document that is not well-formed", replaced(Epub3Book(), 1, "</body>", "<p></body>"), {},
         "The table of contents OEBPS/nav.xhtml was not read, so its entries were not taken. The XML is not "
         "well-formed: mismatched tag (line 10, column 6).",
         {"Text/page.xhtml = Huge (1)"}, "Foreign Book"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        Entries book = row.book;
        book.insert(book.begin(), {"mimetype", "application/epub+zip"});
        wxArrayString errors;
        const bool imported = p.Import(p.Book("book.epub", book), errors);
        if (!row.refusal.empty()) {
            ExpectRefused(p, imported, errors, row.refusal);
            continue;
        }
        ASSERT_TRUE(imported) << wxJoin(errors, '\n');
        EXPECT_EQ(row.chapters, Chapters(p.gen));
        EXPECT_EQ(wxString(row.title), p.gen.m_basicInfo.GetTitle());
        wxString log = p.importLog;
        log.Replace("This book is EPUB 3: its pages are kept as they are and may need changes to pass an EPUB 2 check.\n",
                    "");
        EXPECT_EQ(std::string(row.logged) + "\n", log.utf8_string());
    }
}

TEST(EbookImport, OpenEbookPackagesGiveTheirMetadata)
{
    // What older converters leave: an Open eBook 1.0.1 package with its
    // document type, capitalised Dublin Core inside dc-metadata and the
    // cover meta inside x-metadata.
    const std::string opf =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0.1 Package//EN\" "
        "\"http://openebook.org/dtds/oeb-1.0.1/oebpkg101.dtd\">\n"
        "<package unique-identifier=\"id\"><metadata>"
        "<dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\" "
        "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\">"
        "<dc:Title>An Old Book</dc:Title><dc:Creator role=\"aut\">Ann Author</dc:Creator>"
        "<dc:Language>fr</dc:Language><dc:Identifier id=\"id\">urn:x</dc:Identifier></dc-metadata>"
        "<x-metadata><meta name=\"cover\" content=\"c\"/></x-metadata></metadata>"
        "<manifest><item id=\"p\" href=\"page.html\" media-type=\"text/x-oeb1-document\"/>"
        "<item id=\"c\" href=\"front.jpg\" media-type=\"image/jpeg\"/></manifest>"
        "<spine><itemref idref=\"p\"/></spine></package>\n";
    Project p;
    wxArrayString errors;
    ASSERT_TRUE(p.Import(p.Book("book.epub", {{"book.opf", opf}, {"page.html", TitledPage("Page")},
                                               {"front.jpg", epubtest::Data("cover.jpg")}}),
                         errors))
        << wxJoin(errors, '\n');
    EXPECT_EQ(wxString("An Old Book"), p.gen.m_basicInfo.GetTitle());
    EXPECT_EQ(wxString("Ann Author"), p.gen.m_basicInfo.GetAuthor());
    EXPECT_EQ(wxString("fr"), p.gen.m_basicInfo.GetLanguage());
    EXPECT_EQ(wxString("front.jpg"), p.gen.m_locations.m_coverImageFile);
    EXPECT_EQ(std::vector<std::string>{"page.html = Page (1)"}, Chapters(p.gen));
}

namespace {

// Reads the document with a namespace-aware reader, which names elements
// and attributes "namespace|local"; setUp gives it its handlers, which get
// data.  The reason when the document is not namespace-well-formed, else
// empty.
std::string ReadWithNamespaces(const std::string& document, void* data, void (*setUp)(XML_Parser))
{
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    XML_SetUserData(parser, data);
    setUp(parser);
    const bool parsed = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    const std::string error = parsed ? std::string() : XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return error;
}

// The attributes of the package's Dublin Core elements as a namespace-aware
// reader sees them ("element-namespace|local attribute-namespace|local"),
// or "not namespace-well-formed: REASON".
std::vector<std::string> DublinCoreAttributes(const std::string& package)
{
    std::vector<std::string> attributes;
    const std::string error = ReadWithNamespaces(package, &attributes, [](XML_Parser parser) {
        XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char** pairs) {
            const std::string element = name;
            if (element.rfind("http://purl.org/dc/elements/1.1/|", 0) != 0)
                return;
            for (const XML_Char** at = pairs; *at; at += 2)
                static_cast<std::vector<std::string>*>(data)->push_back(element + " " + at[0]);
        });
    });
    return error.empty() ? attributes : std::vector<std::string>{"not namespace-well-formed: " + error};
}

} // namespace

namespace {

// An Open eBook document as the converters of its day wrote it: the
// document type of its version ("" for none), an html root in no namespace,
// the style sheet linked under Open eBook's own type and, where a document
// type defines them, HTML's named characters.
std::string OebDocument(const std::string& version, bool declared, const std::string& title)
{
    std::string page = declared ? "<?xml version=\"1.0\"?>\n" : "";
    if (!version.empty()) {
        const std::string dtd = version == "1.0" ? "oeb-1.0/oebdoc1.dtd"
                                : version == "1.0.1" ? "oeb-1.0.1/oebdoc101.dtd" : "oeb-1.2/oebdoc12.dtd";
        page += "<!DOCTYPE html PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB " + version + " Document//EN\"\n"
                "  \"http://openebook.org/dtds/" + dtd + "\">\n";
    }
    return page + "<html>\n<head>\n<title>" + title + "</title>\n"
                  "<link rel=\"stylesheet\" href=\"style.css\" type=\"text/x-oeb1-css\"/>\n</head>\n<body>\n"
                  "<h1>" + title + "</h1>\n<p>It was late" + (version.empty() ? " - " : "&nbsp;&mdash; ") +
                  "the lamps were lit.</p>\n</body>\n</html>\n";
}

// An Open eBook package: its document type, its root's attributes, the
// metadata's content and the manifest of two pages (of the extension), a
// style sheet and the items given.
std::string OebPackage(const std::string& version, const std::string& rootAttributes, const std::string& metadata,
                       const std::string& extension, const std::string& items = std::string())
{
    const std::string dtd = version == "1.0" ? "oeb-1.0/oebpkg1.dtd"
                            : version == "1.0.1" ? "oeb-1.0.1/oebpkg101.dtd" : "oeb-1.2/oebpkg12.dtd";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB " + version +
           " Package//EN\"\n  \"http://openebook.org/dtds/" + dtd + "\">\n"
           "<package unique-identifier=\"BookId\"" + rootAttributes + ">\n<metadata>\n" + metadata + "</metadata>\n"
           "<manifest>\n<item id=\"ch1\" href=\"ch1." + extension + "\" media-type=\"text/x-oeb1-document\"/>\n"
           "<item id=\"ch2\" href=\"ch2." + extension + "\" media-type=\"text/x-oeb1-document\"/>\n"
           "<item id=\"css\" href=\"style.css\" media-type=\"text/x-oeb1-css\"/>\n" + items +
           "</manifest>\n<spine>\n<itemref idref=\"ch1\"/>\n<itemref idref=\"ch2\"/>\n</spine>\n"
           "<guide>\n<reference type=\"text\" title=\"Beginning\" href=\"ch1." + extension + "\"/>\n</guide>\n"
           "</package>\n";
}

const char* const kDublinCore10 = "xmlns:dc=\"http://purl.org/dc/elements/1.0/\" "
                                  "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\"";

// The element's attributes but "Value", instance by instance: "name=value".
std::vector<std::string> AttributesOf(const ebElement& element)
{
    std::vector<std::string> attributes;
    for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
        const rkProperties& list = element.m_instances[i].m_attributes;
        for (size_t a = 0; a < list.GetCount(); ++a) {
            const rkProperty* attribute = list.GetNth(static_cast<int>(a));
            if (attribute->GetName() != "Value")
                attributes.push_back(std::string((attribute->GetName() + "=" + attribute->m_value.MakeString()).utf8_str()));
        }
    }
    return attributes;
}

// A page as a namespace-aware reader sees it: its document type's public
// identifier and its root element ("namespace|name"), or "not
// well-formed: REASON".
std::string PageRoot(const std::string& page)
{
    struct Seen {
        std::string publicId;
        std::string root;
    } seen;
    const std::string error = ReadWithNamespaces(page, &seen, [](XML_Parser parser) {
        XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*,
                                                  const XML_Char* publicId, int) {
            static_cast<Seen*>(data)->publicId = publicId ? publicId : "";
        });
        XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char**) {
            Seen& s = *static_cast<Seen*>(data);
            if (s.root.empty())
                s.root = name;
        });
    });
    return error.empty() ? seen.publicId + " " + seen.root : "not well-formed: " + error;
}

} // namespace

TEST(EbookImport, OpenEbookBooksBuildIntoValidBooks)
{
    // Books of Open eBook 1.x, as older converters left them, imported and
    // built: the package takes their Dublin Core attributes under the names
    // OPF 2.0 gives them ("opf:role" for "role"), and their pages become the
    // XHTML 1.1 pages they stand for (XHTML's document type and namespace),
    // so that the book passes epubcheck.
    const std::string opf = "http://www.idpf.org/2007/opf|";
    const std::string dc = "http://purl.org/dc/elements/1.1/|";
    const std::string xhtml = "-//W3C//DTD XHTML 1.1//EN http://www.w3.org/1999/xhtml|html";
    const struct {
        const char* what;
        std::string package;
        std::string pages;      // their extension
        std::string first, second;
        Entries more;
        std::vector<std::string> author, identifier, date;   // in the project
        std::vector<std::string> written;                    // in the package built
    } rows[] = {
        {"1.0: dc-metadata, pages with the 1.0 document type after an XML declaration",
         OebPackage("1.0", "",
                    "<dc-metadata " + std::string(kDublinCore10) + ">\n<dc:Title>The Older Book</dc:Title>\n"
                    "<dc:Creator role=\"aut\" file-as=\"Older, Olga\">Olga Older</dc:Creator>\n"
                    "<dc:Identifier id=\"BookId\" scheme=\"ISBN\">0-9673008-1-9</dc:Identifier>\n"
                    "<dc:Language>en-US</dc:Language>\n</dc-metadata>\n",
                    "html"),
         "html", OebDocument("1.0", true, "Chapter One"), OebDocument("1.0", true, "Chapter Two"), {},
         {"opf:role=aut", "opf:file-as=Older, Olga"}, {"id=BookId", "opf:scheme=ISBN"}, {},
         {dc + "creator " + opf + "role", dc + "creator " + opf + "file-as", dc + "identifier id",
          dc + "identifier " + opf + "scheme"}},
        {"1.0.1: capitals in dc-metadata, pages with the 1.0.1 document type and no XML declaration",
         OebPackage("1.0.1", "",
                    "<dc-metadata " + std::string(kDublinCore10) + ">\n<dc:Title>The Older Book</dc:Title>\n"
                    "<dc:Creator file-as=\"Older, Olga\" role=\"aut\">Olga Older</dc:Creator>\n"
                    "<dc:Contributor role=\"edt\">Eddie Editor</dc:Contributor>\n"
                    "<dc:Date event=\"publication\">2001-04-01</dc:Date>\n"
                    "<dc:Identifier id=\"BookId\" scheme=\"URN\">urn:isbn:0967300819</dc:Identifier>\n"
                    "<dc:Language>en</dc:Language>\n</dc-metadata>\n",
                    "html"),
         "html", OebDocument("1.0.1", false, "Chapter One"), OebDocument("1.0.1", false, "Chapter Two"), {},
         {"opf:file-as=Older, Olga", "opf:role=aut"}, {"id=BookId", "opf:scheme=URN"}, {"opf:event=publication"},
         {dc + "creator " + opf + "file-as", dc + "creator " + opf + "role", dc + "contributor " + opf + "role",
          dc + "identifier id", dc + "identifier " + opf + "scheme", dc + "date " + opf + "event"}},
        {"1.0.1: capitals without dc-metadata, pages with no document type",
         OebPackage("1.0.1", " " + std::string(kDublinCore10),
                    "<dc:Title>The Older Book</dc:Title>\n<dc:Creator role=\"aut\">Olga Older</dc:Creator>\n"
                    "<dc:Identifier id=\"BookId\" scheme=\"ISBN\">0-9673008-1-9</dc:Identifier>\n"
                    "<dc:Language>en</dc:Language>\n",
                    "htm"),
         "htm", OebDocument("", true, "Chapter One"), OebDocument("", false, "Chapter Two"), {},
         {"opf:role=aut"}, {"id=BookId", "opf:scheme=ISBN"}, {},
         {dc + "creator " + opf + "role", dc + "identifier id", dc + "identifier " + opf + "scheme"}},
        {"1.2: the package's namespace, dc-metadata and x-metadata naming the cover",
         OebPackage("1.2", " xmlns=\"http://openebook.org/namespaces/oeb-package/1.0/\"",
                    "<dc-metadata " + std::string(kDublinCore10) + ">\n<dc:Title>The Older Book</dc:Title>\n"
                    "<dc:Creator role=\"aut\" file-as=\"Older, Olga\">Olga Older</dc:Creator>\n"
                    "<dc:Contributor role=\"ill\" file-as=\"Drawer, Dora\">Dora Drawer</dc:Contributor>\n"
                    "<dc:Date event=\"creation\">2003-10-05</dc:Date>\n"
                    "<dc:Identifier id=\"BookId\" scheme=\"ISBN\">0-9673008-1-9</dc:Identifier>\n"
                    "<dc:Language>en</dc:Language>\n</dc-metadata>\n"
                    "<x-metadata>\n<meta name=\"cover\" content=\"cover-image\"/>\n</x-metadata>\n",
                    "html", "<item id=\"cover-image\" href=\"cover.jpg\" media-type=\"image/jpeg\"/>\n"),
         "html", OebDocument("1.2", true, "Chapter One"), OebDocument("1.2", false, "Chapter Two"),
         {{"cover.jpg", epubtest::Data("cover.jpg")}},
         {"opf:role=aut", "opf:file-as=Older, Olga"}, {"id=BookId", "opf:scheme=ISBN"}, {"opf:event=creation"},
         {dc + "creator " + opf + "role", dc + "creator " + opf + "file-as", dc + "contributor " + opf + "role",
          dc + "contributor " + opf + "file-as", dc + "identifier id", dc + "identifier " + opf + "scheme",
          dc + "date " + opf + "event"}},
    };
    testutil::EpubcheckBatch rebuilt;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Entries book = {{"book.opf", row.package}, {"ch1." + row.pages, row.first}, {"ch2." + row.pages, row.second},
                        {"style.css", "p { text-indent: 1em; }\n"}};
        book.insert(book.end(), row.more.begin(), row.more.end());
        Project p;
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", book), errors)) << wxJoin(errors, '\n');
        EXPECT_EQ(wxString("The Older Book"), p.gen.m_basicInfo.GetTitle());
        const std::vector<std::string> chapters = {"ch1." + row.pages + " = Chapter One (1)",
                                                   "ch2." + row.pages + " = Chapter Two (1)"};
        EXPECT_EQ(chapters, Chapters(p.gen));
        EXPECT_EQ(row.author, AttributesOf(p.gen.m_basicInfo.m_author));
        EXPECT_EQ(row.identifier, AttributesOf(p.gen.m_basicInfo.m_identifier));
        EXPECT_EQ(row.date, AttributesOf(p.gen.m_basicInfo.m_date));

        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(row.written, DublinCoreAttributes(epubtest::ZipEntry(again, "OPS/content.opf")));
        for (const char* page : {"ch1", "ch2"})
            EXPECT_EQ(xhtml, PageRoot(epubtest::ZipEntry(again, "OPS/" + std::string(page) + "." + row.pages))) << page;
        rebuilt.Add(again, testutil::EpubcheckBatch::NoError, row.what);
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    rebuilt.Check();
}

namespace {

// The attributes of each Dublin Core element of a package as a
// namespace-aware reader sees them, by the element's text:
// "namespace|local=value" (no namespace: "local=value"), sorted.
std::map<std::string, std::vector<std::string>> AttributesByText(const std::string& package)
{
    struct Seen {
        std::map<std::string, std::vector<std::string>> byText;
        std::vector<std::string> open;   // the attributes of the element being read
        std::string text;
        bool inside = false;
    } seen;
    const std::string error = ReadWithNamespaces(package, &seen, [](XML_Parser parser) {
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char* name, const XML_Char** pairs) {
                Seen& s = *static_cast<Seen*>(data);
                s.inside = std::string(name).rfind("http://purl.org/dc/elements/1.1/|", 0) == 0;
                s.open.clear();
                s.text.clear();
                for (const XML_Char** at = pairs; s.inside && *at; at += 2)
                    s.open.push_back(std::string(at[0]) + "=" + at[1]);
            },
            [](void* data, const XML_Char*) {
                Seen& s = *static_cast<Seen*>(data);
                if (!s.inside)
                    return;
                std::sort(s.open.begin(), s.open.end());
                s.byText[s.text] = s.open;
                s.inside = false;
            });
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
            Seen& s = *static_cast<Seen*>(data);
            if (s.inside)
                s.text.append(text, static_cast<size_t>(length));
        });
    });
    EXPECT_EQ("", error);
    return seen.byText;
}

} // namespace

// A book's Dublin Core elements may carry any attribute: the import keeps
// those an OPF 2.0 package allows on the element, under the names the
// package gives them (Open eBook's unprefixed names in any case, the
// package's namespace under any prefix, XML's language and XML Schema's
// type where the element may have them), and names every other in its log.
// The book built from the project holds the same, and passes epubcheck.
TEST(EbookImport, AttributesOfTheBooksMetadataAreKeptAsAPackageAllows)
{
    const std::string opf = "http://www.idpf.org/2007/opf|";
    const std::string xsi = "http://www.w3.org/2001/XMLSchema-instance|";
    const std::string xml = "http://www.w3.org/XML/1998/namespace|";
    const auto carries = [](const char* element, const char* text, const char* name) {
        return "The e-book's " + std::string(element) + " \"" + text + "\" carries the attribute \"" + name +
               "\", which an EPUB 2 package does not allow there: it was left out.";
    };
    const auto both = [](const char* element, const char* text, const char* kept, const char* name,
                         const char* value) {
        return "The e-book's " + std::string(element) + " \"" + text + "\" carries both \"" + kept + "\" and \"" + name +
               "\", which an EPUB 2 package holds as one attribute: the value \"" + value + "\" of \"" + name +
               "\" was left out.";
    };
    const struct {
        const char* what;
        bool openEbook;                      // a line of the Open eBook book, else of the OPF 2.0 one
        std::string line;                    // in the metadata
        std::string text;                    // the element's
        std::vector<std::string> kept;       // "name=value", after "Value"
        std::vector<std::string> written;    // as AttributesByText gives them
        std::vector<std::string> logged;
    } rows[] = {
        {"Open eBook's names in capitals", true,
         "<dc:Creator ROLE=\"aut\" FILE-AS=\"Upper, Una\">Una Upper</dc:Creator>", "Una Upper",
         {"opf:role=aut", "opf:file-as=Upper, Una"}, {opf + "file-as=Upper, Una", opf + "role=aut"}, {}},
        {"in lower case", true, "<dc:Creator role=\"aut\" file-as=\"Lower, Lou\">Lou Lower</dc:Creator>", "Lou Lower",
         {"opf:role=aut", "opf:file-as=Lower, Lou"}, {opf + "file-as=Lower, Lou", opf + "role=aut"}, {}},
        {"in mixed case", true, "<dc:Contributor Role=\"ill\" File-As=\"Mixed, Max\">Max Mixed</dc:Contributor>",
         "Max Mixed", {"opf:role=ill", "opf:file-as=Mixed, Max"}, {opf + "file-as=Mixed, Max", opf + "role=ill"}, {}},
        {"the date's and the identifier's", true,
         "<dc:Date Event=\"publication\">2001-04-01</dc:Date>\n"
         "<dc:Identifier id=\"BookId\" SCHEME=\"ISBN\">0-9673008-1-9</dc:Identifier>",
         "0-9673008-1-9", {"id=BookId", "opf:scheme=ISBN"}, {"id=BookId", opf + "scheme=ISBN"}, {}},
        {"names OPF 2.0 does not know", true, "<dc:Subject FOO=\"x\" ID=\"y\">Unknown</dc:Subject>", "Unknown", {}, {},
         {carries("subject", "Unknown", "FOO"), carries("subject", "Unknown", "ID")}},
        {"the package's own prefix", false,
         "<dc:creator opf:role=\"edt\" opf:file-as=\"Pre, Pat\">Pat Pre</dc:creator>", "Pat Pre",
         {"opf:role=edt", "opf:file-as=Pre, Pat"}, {opf + "file-as=Pre, Pat", opf + "role=edt"}, {}},
        {"the package's namespace under another prefix, in capitals", false,
         "<dc:contributor o:Role=\"trl\">Otto Other</dc:contributor>", "Otto Other", {"opf:role=trl"},
         {opf + "role=trl"}, {}},
        {"XML's language, and XML Schema's type under another prefix", false,
         "<dc:description xml:lang=\"en\">Described</dc:description>\n"
         "<dc:type xs:type=\"dcterms:DCMIType\">Text</dc:type>",
         "Described", {"xml:lang=en"}, {xml + "lang=en"},
         {"The e-book's Type is kept in the project, but the EPUB built from it does not hold it."}},
        {"other namespaces, declared or not", false,
         "<dc:subject x:note=\"n\" calibre:y=\"1\" dc:z=\"2\">Other</dc:subject>", "Other", {}, {},
         {carries("subject", "Other", "x:note"), carries("subject", "Other", "calibre:y"),
          carries("subject", "Other", "dc:z")}},
        {"the package's attributes where OPF 2.0 gives the element none", false,
         "<dc:publisher opf:role=\"pbl\" opf:file-as=\"P\">Pub</dc:publisher>", "Pub", {}, {},
         {carries("publisher", "Pub", "opf:role"), carries("publisher", "Pub", "opf:file-as")}},
        {"XML's language where OPF 2.0 gives the element none", false,
         "<dc:date xml:lang=\"en\" opf:event=\"creation\">2003</dc:date>", "2003", {"opf:event=creation"},
         {opf + "event=creation"}, {carries("date", "2003", "xml:lang")}},
        {"the package's prefix bound to another namespace", false,
         "<dc:rights xmlns:opf=\"urn:o\" opf:role=\"aut\">Rights</dc:rights>", "Rights", {}, {},
         {carries("rights statement", "Rights", "opf:role")}},
        // Two that give one attribute of the package: the prefixed one is
        // kept before Open eBook's, else the first; the other, where it
        // says something else, is named.
        {"Open eBook's role before the package's own", false,
         "<dc:creator role=\"ill\" opf:role=\"aut\">Both Roles</dc:creator>", "Both Roles", {"opf:role=aut"},
         {opf + "role=aut"}, {both("author", "Both Roles", "opf:role", "role", "ill")}},
        {"the package's own empty, Open eBook's after it", false,
         "<dc:creator opf:role=\"\" ROLE=\"ill\">Empty Own</dc:creator>", "Empty Own", {"opf:role=ill"},
         {opf + "role=ill"}, {}},
        {"the same value twice", false,
         "<dc:contributor opf:file-as=\"Same, Sam\" FILE-AS=\"Same, Sam\">Sam Same</dc:contributor>", "Sam Same",
         {"opf:file-as=Same, Sam"}, {opf + "file-as=Same, Sam"}, {}},
        {"the package's namespace under two prefixes", false,
         "<dc:contributor o:role=\"trl\" opf:role=\"edt\">Two Prefixes</dc:contributor>", "Two Prefixes",
         {"opf:role=trl"}, {opf + "role=trl"}, {both("contributor", "Two Prefixes", "o:role", "opf:role", "edt")}},
        {"Open eBook's in two spellings", true, "<dc:Creator ROLE=\"aut\" role=\"ill\">Twice Told</dc:Creator>",
         "Twice Told", {"opf:role=aut"}, {opf + "role=aut"}, {both("author", "Twice Told", "ROLE", "role", "ill")}},
    };
    std::string oebMetadata = "<dc-metadata " + std::string(kDublinCore10) + ">\n<dc:Title>The Older Book</dc:Title>\n"
                              "<dc:Language>en</dc:Language>\n";
    std::string opfMetadata;
    for (const auto& row : rows)
        (row.openEbook ? oebMetadata : opfMetadata) += row.line + "\n";
    Entries oebBook = {{"book.opf", OebPackage("1.0.1", "", oebMetadata + "</dc-metadata>\n", "html")},
                       {"ch1.html", OebDocument("1.0.1", false, "Chapter One")},
                       {"ch2.html", OebDocument("1.0.1", false, "Chapter Two")},
                       {"style.css", "p { text-indent: 1em; }\n"}};
    Entries opfBook = SmallBook();
    std::string& package = opfBook[0].second;
    package.insert(package.find("</metadata>"), opfMetadata);
    package.replace(package.find("<metadata "), 10,
                    "<metadata xmlns:o=\"" + opf.substr(0, opf.size() - 1) + "\" xmlns:x=\"urn:x\" xmlns:xs=\"" +
                        xsi.substr(0, xsi.size() - 1) + "\" ");
    std::vector<wxString> built;
    std::vector<std::unique_ptr<Project>> projects;   // the books checked at the end live in them
    for (const bool openEbook : {true, false}) {
        SCOPED_TRACE(openEbook ? "the Open eBook book" : "the OPF 2.0 book");
        projects.emplace_back(new Project);
        Project& p = *projects.back();
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.Book("book.epub", openEbook ? oebBook : opfBook), errors)) << wxJoin(errors, '\n');
        std::vector<std::string> logged;
        for (const wxString& line : wxSplit(p.importLog, '\n', 0))
            if (!line.empty())
                logged.push_back(std::string(line.utf8_str()));
        std::vector<std::string> expectedLog;
        for (const auto& row : rows)
            if (row.openEbook == openEbook)
                expectedLog.insert(expectedLog.end(), row.logged.begin(), row.logged.end());
        std::sort(logged.begin(), logged.end());
        std::sort(expectedLog.begin(), expectedLog.end());
        EXPECT_EQ(expectedLog, logged);

        if (!openEbook)
            p.gen.m_locations.m_styleSheetFile.clear();   // the book has none
        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(wxNOT_FOUND, p.gen.m_log.Find("left out")) << p.gen.m_log;
        const auto written = AttributesByText(epubtest::ZipEntry(again, "OPS/content.opf"));
        for (const auto& row : rows) {
            if (row.openEbook != openEbook)
                continue;
            SCOPED_TRACE(row.what);
            std::vector<std::string> kept;
            for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
                const ebElement& element = *p.gen.m_basicInfo.GetElement(e);
                for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
                    if (element.m_instances[i].GetAttributeValue("Value").GetString() != row.text)
                        continue;
                    ebElement one(element.m_xmlName);
                    one.m_instances.Clear();
                    one.AddInstance(element.m_instances[i]);
                    kept = AttributesOf(one);
                }
            }
            EXPECT_EQ(row.kept, kept);
            const auto found = written.find(row.text);
            ASSERT_NE(written.end(), found);
            std::vector<std::string> expected = row.written;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(expected, found->second);
        }
        built.push_back(again);
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    EXPECT_TRUE(epubtest::EpubcheckFindsNoErrorInAny(built, report)) << report;
}

// SmallBook with nothing in its metadata but the given elements, so that
// they are the first of their kind.
Entries BookOfMetadata(const std::string& metadata)
{
    Entries book = SmallBook();
    std::string& opf = book[0].second;
    const size_t from = opf.find(">\n", opf.find("<metadata ")) + 2;
    opf.replace(from, opf.find("</metadata>") - from, metadata);
    return book;
}

// The lines of an import's log about what it left out of the book's texts
// or cut from them.
std::vector<std::string> LeftOutLines(const wxString& log)
{
    std::vector<std::string> lines;
    for (const wxString& line : wxSplit(log, '\n', 0)) {
        if (line.Find("left out") != wxNOT_FOUND || line.Find("characters long") != wxNOT_FOUND)
            lines.push_back(std::string(line.utf8_str()));
    }
    return lines;
}

// The import log names every item of the book's metadata that lost an
// attribute, or the value of one that gave way to another of the same
// package name, or a refinement: each by its text, or by its position among
// its element's items where it has none.  Over every element a package's
// metadata holds: one item or several losing, the second only, items with
// and without text, a value given twice in either order.
TEST(EbookImport, TheLogNamesEveryItemThatLostAnAttributeOrAValue)
{
    // What a line calls one item of each element, and the attribute an
    // OPF 2.0 package holds under one name for both its spellings (Open
    // eBook's unprefixed one and the package's own), where it allows one.
    const struct {
        const char* element;
        const char* word;
        const char* twoSpellings;   // null: "role", which the element may not carry at all
    } elements[] = {
        {"dc:title", "title", nullptr},
        {"dc:creator", "author", "role"},
        {"dc:contributor", "contributor", "role"},
        {"dc:publisher", "publisher", nullptr},
        {"dc:subject", "subject", nullptr},
        {"dc:description", "description", nullptr},
        {"dc:date", "date", "event"},
        {"dc:type", "type", nullptr},
        {"dc:format", "format", nullptr},
        {"dc:identifier", "identifier", "scheme"},
        {"dc:source", "source", nullptr},
        {"dc:language", "language", nullptr},
        {"dc:relation", "relation", nullptr},
        {"dc:coverage", "coverage", nullptr},
        {"dc:rights", "rights statement", nullptr},
    };
    // Every element the import reads is in the table (the publisher's web
    // site is none of a package's).
    std::set<std::string> listed, read;
    for (const auto& e : elements)
        listed.insert(e.element);
    const ebBasicInfo model;
    for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
        if (!model.GetElement(e)->m_xmlName.empty())
            read.insert(std::string(model.GetElement(e)->m_xmlName.utf8_str()));
    }
    EXPECT_EQ(read, listed);

    const auto carries = [](const std::string& item, const std::string& name) {
        return "The e-book's " + item + " carries the attribute \"" + name +
               "\", which an EPUB 2 package does not allow there: it was left out.";
    };
    const auto both = [](const std::string& item, const std::string& kept, const std::string& name,
                         const std::string& value) {
        return "The e-book's " + item + " carries both \"" + kept + "\" and \"" + name +
               "\", which an EPUB 2 package holds as one attribute: the value \"" + value + "\" of \"" + name +
               "\" was left out.";
    };
    const auto refined = [](const std::string& item, const std::string& property, const std::string& value) {
        return "The e-book's " + item + " has the refinement \"" + property + "\" (\"" + value +
               "\"), which an EPUB 2 package cannot hold: it was left out.";
    };
    const std::string longId(ebTEXT_LIMIT_NAME + 1, 'i');
    const std::string idCut = " was " + std::to_string(longId.size()) + " characters long: only its first " +
                              std::to_string(ebTEXT_LIMIT_NAME) + " were kept.";

    for (const auto& e : elements) {
        const std::string name = e.element;
        const std::string word = e.word;
        const auto item = [&name](const std::string& attributes, const std::string& text) {
            return "<" + name + attributes + ">" + text + "</" + name + ">\n";
        };
        const std::string alpha = word + " \"Alpha\"", beta = word + " \"Beta\"";
        struct Case {
            std::string what, metadata;
            std::vector<std::string> logged;
        };
        std::vector<Case> cases = {
            {"one item", item(" dir=\"ltr\"", "Alpha"), {carries(alpha, "dir")}},
            {"two items, both losing it", item(" dir=\"ltr\"", "Alpha") + item(" dir=\"rtl\"", "Beta"),
             {carries(alpha, "dir"), carries(beta, "dir")}},
            {"the second of two only", item("", "Alpha") + item(" dir=\"rtl\"", "Beta"), {carries(beta, "dir")}},
            {"items without text around one with text",
             item(" dir=\"ltr\"", "") + item(" dir=\"rtl\"", "Beta") + item(" dir=\"auto\"", " \n "),
             {carries("first " + word, "dir"), carries(beta, "dir"), carries("third " + word, "dir")}},
            {"the twelfth of twelve items, without text",
             [&item] {
                 std::string eleven;
                 for (int i = 0; i < 11; ++i)
                     eleven += item("", "Item");
                 return eleven;
             }() + "<" + name + " dir=\"ltr\"/>\n",
             {carries("12th " + word, "dir")}},
            {"refinements of two items without text",
             "<" + name + " id=\"r1\"/>\n<" + name + " id=\"r2\"/>\n" +
                 "<meta refines=\"#r2\" property=\"display-seq\">2</meta>\n"
                 "<meta refines=\"#r1\" property=\"display-seq\">2</meta>\n",
             {refined("second " + word, "display-seq", "2"), refined("first " + word, "display-seq", "2")}},
            {"an attribute cut from an item without text",
             item("", "Alpha") + "<" + name + " id=\"" + longId + "\"/>\n",
             {"The attribute \"id\" of the e-book's second " + word + idCut}},
        };
        if (e.twoSpellings) {
            const std::string own = e.twoSpellings, opf = "opf:" + own;
            cases.push_back({"a value given twice, the package's spelling first",
                             item(" " + opf + "=\"aut\" " + own + "=\"ill\"", "Alpha") +
                                 item(" " + opf + "=\"aut\" " + own + "=\"trl\"", "Beta") +
                                 item(" " + opf + "=\"aut\" " + own + "=\"edt\"", ""),
                             {both(alpha, opf, own, "ill"), both(beta, opf, own, "trl"),
                              both("third " + word, opf, own, "edt")}});
            cases.push_back({"a value given twice, Open eBook's spelling first",
                             item(" " + own + "=\"ill\" " + opf + "=\"aut\"", "Alpha") +
                                 item(" " + own + "=\"trl\" " + opf + "=\"aut\"", "Beta") +
                                 item(" " + own + "=\"edt\" " + opf + "=\"aut\"", ""),
                             {both(alpha, opf, own, "ill"), both(beta, opf, own, "trl"),
                              both("third " + word, opf, own, "edt")}});
            cases.push_back({"the second of two only gives a value twice",
                             item(" " + own + "=\"aut\" " + opf + "=\"aut\"", "Alpha") +
                                 item(" " + own + "=\"ill\" " + opf + "=\"aut\"", ""),
                             {both("second " + word, opf, own, "ill")}});
        } else {
            cases.push_back({"both spellings of a role, in either order",
                             item(" opf:role=\"aut\" role=\"ill\"", "Alpha") +
                                 item(" role=\"trl\" opf:role=\"aut\"", ""),
                             {carries(alpha, "opf:role"), carries(alpha, "role"), carries("second " + word, "role"),
                              carries("second " + word, "opf:role")}});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            Project p;
            wxArrayString errors;
            ASSERT_TRUE(p.Import(p.Book("book.epub", BookOfMetadata(c.metadata)), errors)) << wxJoin(errors, '\n');
            EXPECT_EQ(c.logged, LeftOutLines(p.importLog));
        }
    }
}

// An EPUB 3 book gives a person's sort name and role as refinements of its
// element ("meta" elements that refine its id), where EPUB 2 gives them as
// attributes: the import carries them over where an EPUB 2 package holds
// the same fact, and names in its log every refinement it cannot carry.
// The book built from the project holds them, and passes epubcheck.
TEST(EbookImport, RefinementsOfAnEpub3BookBecomeTheAttributesEpub2Holds)
{
    const std::string opf = "http://www.idpf.org/2007/opf|";
    const std::string marc = " scheme=\"marc:relators\"";
    const auto refine = [](const std::string& id, const std::string& property, const std::string& value,
                           const std::string& more = std::string()) {
        return "<meta refines=\"" + id + "\" property=\"" + property + "\"" + more + ">" + value + "</meta>\n";
    };
    const auto says = [](const std::string& element, const std::string& text) {
        return "The e-book's " + element + " \"" + text + "\" has ";
    };
    const auto notHeld = [&says](const std::string& element, const std::string& text, const std::string& property,
                                 const std::string& value) {
        return says(element, text) + "the refinement \"" + property + "\" (\"" + value +
               "\"), which an EPUB 2 package cannot hold: it was left out.";
    };
    const auto second = [&says](const std::string& element, const std::string& text, const std::string& property,
                                const std::string& value, const std::string& kept) {
        return says(element, text) + "the refinement \"" + property + "\" (\"" + value + "\") beside \"" + kept +
               "\": an EPUB 2 package holds only one, so it was left out.";
    };
    const std::string onlyMarc = "an EPUB 2 package holds only MARC relator codes (\"marc:relators\"), so it was left out.";
    const std::string longSort(ebTEXT_LIMIT_NAME + 1, 'x');
    const struct {
        const char* what;
        std::string lines;                 // in the metadata
        std::string text;                  // of the element refined
        std::vector<std::string> kept;     // its attributes, "name=value", after "Value"
        std::vector<std::string> logged;
    } rows[] = {
        {"calibre's author sort and role", "<dc:creator id=\"c1\">Ada Penhallow</dc:creator>\n" +
             refine("#c1", "role", "aut", marc) + refine("#c1", "file-as", "Penhallow, Ada"),
         "Ada Penhallow", {"id=c1", "opf:role=aut", "opf:file-as=Penhallow, Ada"}, {}},
        {"a contributor's, refined before it stands", refine("#e1", "file-as", "Itor, Ed") +
             "<dc:contributor id=\"e1\">Ed Itor</dc:contributor>\n" + refine("#e1", "role", "edt", marc),
         "Ed Itor", {"id=e1", "opf:file-as=Itor, Ed", "opf:role=edt"}, {}},
        {"several roles: the first is kept, one said twice is no other",
         "<dc:creator id=\"c2\">Bo Drawer</dc:creator>\n" + refine("#c2", "role", "ill", marc) +
             refine("#c2", "role", "aut", marc) + refine("#c2", "role", "ill", marc),
         "Bo Drawer", {"id=c2", "opf:role=ill"}, {second("author", "Bo Drawer", "role", "aut", "ill")}},
        {"roles of no scheme, of another, and none of MARC's codes: the first of MARC's is kept",
         "<dc:creator id=\"c3\">Cy Coder</dc:creator>\n" + refine("#c3", "role", "aut") +
             refine("#c3", "role", "A01", " scheme=\"onix:codelist17\"") + refine("#c3", "role", "author", marc) +
             refine("#c3", "role", "trl", marc),
         "Cy Coder", {"id=c3", "opf:role=trl"},
         {says("author", "Cy Coder") + "the role \"aut\" without a scheme: " + onlyMarc,
          says("author", "Cy Coder") + "the role \"A01\" of the scheme \"onix:codelist17\": " + onlyMarc,
          says("author", "Cy Coder") +
              "the role \"author\", which is no MARC relator code an EPUB 2 package allows: it was left out."}},
        {"the EPUB 2 form the book gives as well stays",
         "<dc:creator id=\"c4\" opf:file-as=\"Old, Form\" opf:role=\"aut\">Dee Form</dc:creator>\n" +
             refine("#c4", "file-as", "New, Form") + refine("#c4", "role", "aut", marc),
         "Dee Form", {"id=c4", "opf:file-as=Old, Form", "opf:role=aut"},
         {second("author", "Dee Form", "file-as", "New, Form", "Old, Form")}},
        {"what EPUB 2 cannot hold of a person",
         "<dc:creator id=\"c5\">Eve Script</dc:creator>\n" +
             refine("#c5", "alternate-script", "\xE3\x82\xA4\xE3\x83\xB4", " xml:lang=\"ja\"") +
             refine("#c5", "display-seq", "2") + refine("#c5", "meta-auth", "https://example.org/"),
         "Eve Script", {"id=c5"},
         {notHeld("author", "Eve Script", "alternate-script", "\xE3\x82\xA4\xE3\x83\xB4"),
          notHeld("author", "Eve Script", "display-seq", "2"),
          notHeld("author", "Eve Script", "meta-auth", "https://example.org/")}},
        {"what EPUB 2 cannot hold of other elements, a sort name and a role among them",
         "<dc:title id=\"t1\">Refined Title</dc:title>\n" + refine("#t1", "title-type", "main") +
             refine("#t1", "file-as", "Title, Refined") + "<dc:publisher id=\"p1\">Pub House</dc:publisher>\n" +
             refine("#p1", "role", "pbl", marc) + refine("#uid", "identifier-type", "15", " scheme=\"onix:codelist5\""),
         "Refined Title", {"id=t1"},
         {notHeld("title", "Refined Title", "title-type", "main"),
          notHeld("title", "Refined Title", "file-as", "Title, Refined"),
          notHeld("publisher", "Pub House", "role", "pbl"),
          notHeld("identifier", "urn:uuid:0000", "identifier-type", "15")}},
        {"refinements of what is no Dublin Core element, counted by property",
         refine("#nowhere", "file-as", "Lost, Sort") + refine("#page", "media:duration", "0:01:00") +
             refine("c1", "media:duration", "0:02:00") + "<dc:creator id=\"c6\">Fay Plain</dc:creator>\n",
         "Fay Plain", {"id=c6"},
         {"The e-book's refinement \"file-as\" of \"#nowhere\", which is none of its Dublin Core elements, was left "
          "out: an EPUB 2 package cannot hold it.",
          "The e-book's 2 refinements \"media:duration\" of \"#page\" and other parts that are none of its Dublin "
          "Core elements were left out: an EPUB 2 package cannot hold them."}},
        {"a sort name longer than the import keeps",
         "<dc:creator id=\"c7\">Long Sort</dc:creator>\n" + refine("#c7", "file-as", longSort), "Long Sort",
         {"id=c7", "opf:file-as=" + longSort.substr(0, ebTEXT_LIMIT_NAME)},
         {"The attribute \"opf:file-as\" of the e-book's author \"Long Sort\" was " + std::to_string(longSort.size()) +
          " characters long: only its first " + std::to_string(ebTEXT_LIMIT_NAME) + " were kept."}},
        {"empty refinements say nothing",
         "<dc:contributor id=\"e2\">Quiet One</dc:contributor>\n" + refine("#e2", "file-as", "") +
             refine("#e2", "role", "", marc) + refine("#e2", "display-seq", " "),
         "Quiet One", {"id=e2"}, {}},
    };
    Entries book = Epub3Book();
    std::string& package = book[0].second;
    std::vector<std::string> expectedLog = {
        "This book is EPUB 3: its pages are kept as they are and may need changes to pass an EPUB 2 check."};
    for (const auto& row : rows) {
        package.insert(package.find("</metadata>"), row.lines);
        expectedLog.insert(expectedLog.end(), row.logged.begin(), row.logged.end());
    }
    Project p;
    wxArrayString errors;
    ASSERT_TRUE(p.Import(p.Book("book.epub", book), errors)) << wxJoin(errors, '\n');
    std::vector<std::string> logged;
    for (const wxString& line : wxSplit(p.importLog, '\n', 0))
        if (!line.empty())
            logged.push_back(std::string(line.utf8_str()));
    std::sort(logged.begin(), logged.end());
    std::sort(expectedLog.begin(), expectedLog.end());
    EXPECT_EQ(expectedLog, logged);

    p.gen.m_locations.m_styleSheetFile.clear();   // the book has none
    const wxString again = p.BuildAgain();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(wxNOT_FOUND, p.gen.m_log.Find("left out")) << p.gen.m_log;
    const auto written = AttributesByText(epubtest::ZipEntry(again, "OPS/content.opf"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> kept;
        const ebElement* element = nullptr;
        for (size_t e = 0; e < ebBasicInfo::ElementCount && kept.empty(); ++e) {
            element = p.gen.m_basicInfo.GetElement(e);
            for (size_t i = 0; i < element->m_instances.GetCount(); ++i) {
                if (element->m_instances[i].GetAttributeValue("Value").GetString() != row.text)
                    continue;
                ebElement one(element->m_xmlName);
                one.m_instances.Clear();
                one.AddInstance(element->m_instances[i]);
                kept = AttributesOf(one);
            }
        }
        EXPECT_EQ(row.kept, kept);
        // In the book, under the package's namespace.
        std::vector<std::string> expected;
        for (const std::string& attribute : row.kept)
            expected.push_back(attribute.rfind("opf:", 0) == 0 ? opf + attribute.substr(4) : attribute);
        std::sort(expected.begin(), expected.end());
        const auto found = written.find(row.text);
        ASSERT_NE(written.end(), found);
        EXPECT_EQ(expected, found->second);
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck is not installed: the rebuilt book was not checked";
    wxString report;
    EXPECT_TRUE(epubtest::EpubcheckFindsNoErrorInAny({again}, report)) << report;
}

// A crafted package may hold hundreds of thousands of refinements: each is
// carried over, named or counted, and the work grows with their number, not
// its square.  As many creators as a package may hold, each with an id, are
// refined a few times each: finding the refined creator by a walk over the
// elements' instances would cost a step for every creator, for every
// refinement.
TEST(EbookImport, ManyRefinementsAreCountedInTimeLinearInThem)
{
    // Each creator has a sort name and a role, which the project keeps, and
    // a property an EPUB 2 package cannot hold, which the log names; as
    // many more metas refine what the book does not have.  The reference
    // book has the same creators, and as many metas of the same size that
    // refine nothing, so that both pay the same reading.
    const Entries base = Epub3Book();
    size_t others = 0;
    for (size_t at = 0; (at = base[0].second.find("<dc:", at)) != std::string::npos; ++at)
        ++others;
    const size_t creators = ebMAX_METADATA_ELEMENTS - others;
    const auto bookOf = [&base, creators](bool refining) {
        Entries book = base;
        std::string metadata;
        const std::string attribute = refining ? "refines" : "dir=\"ltr\" class";
        const auto meta = [&attribute](const std::string& id, const std::string& property, const std::string& value,
                                       const std::string& more) {
            return "<meta " + attribute + "=\"" + id + "\" property=\"" + property + "\"" + more + ">" + value +
                   "</meta>\n";
        };
        for (size_t i = 0; i < creators; ++i) {
            const std::string n = std::to_string(i);
            metadata += "<dc:creator id=\"c" + n + "\">Creator " + n + "</dc:creator>\n" +
                        meta("#c" + n, "file-as", "Sort " + n, "") +
                        meta("#c" + n, "role", "aut", " scheme=\"marc:relators\"") +
                        meta("#c" + n, "display-seq", n, "") + meta("#x" + n, "q", "v", "");
        }
        book[0].second.insert(book[0].second.find("</metadata>"), metadata);
        return book;
    };
    const auto import = [](const Entries& book, std::string& log, ebBasicInfo& info) {
        Project p;
        const wxString path = p.Book("book.epub", book);
        wxArrayString errors;
        EXPECT_TRUE(p.Import(path, errors)) << wxJoin(errors, '\n');
        log = std::string(p.importLog.utf8_str());
        info = p.gen.m_basicInfo;
    };
    const Entries refining = bookOf(true);
    const Entries plain = bookOf(false);
    std::string manyLog, plainLog;
    ebBasicInfo many, none;
    // Each found at once they cost about as much as the plain metas; found
    // by a walk over the creators, many times as much.
    const double most = 4;
    const testutil::Costs costs = testutil::CompareCosts([&] { import(refining, manyLog, many); },
                                                         [&] { import(plain, plainLog, none); }, most);
    EXPECT_LT(costs.Ratio(), most) << costs.Text();
    // After the book's own author.
    ASSERT_EQ(1 + creators, many.m_author.m_instances.GetCount());
    for (size_t i = 0; i < creators; ++i) {
        const ebElementInstance& creator = many.m_author.m_instances[1 + i];
        const wxString sort = creator.GetAttributeValue(wxT("opf:file-as")).MakeString();
        const wxString role = creator.GetAttributeValue(wxT("opf:role")).MakeString();
        if (sort != wxString::Format(wxT("Sort %zu"), i) || role != wxT("aut")) {
            ADD_FAILURE() << "creator " << i << " has the sort name \"" << sort << "\" and the role \"" << role
                          << "\"";
            break;
        }
    }
    EXPECT_NE(std::string::npos,
              manyLog.find("The e-book's " + std::to_string(creators) + " refinements \"q\" of \"#x0\" and other "
                           "parts that are none of its Dublin Core elements were left out"))
        << manyLog;
    EXPECT_NE(std::string::npos,
              manyLog.find(Grouped(creators + 1 - ebImportedTexts::kMaxLines) +
                           " more refinements of the e-book's metadata were left out as well"))
        << manyLog;
}

// A crafted package may hold as many items losing attributes as it may hold
// Dublin Core elements, each losing several: the log names the first, one
// line for each attribute, and counts the rest by reason, and the work grows
// with their number, not its square (nothing left out is looked for among
// those listed before it).  Each creator loses EPUB 3's "dir", eight
// attributes of a prefix declared nowhere and a role given twice, 100,000
// attributes in all; the reference book has the same creators and as many
// attribute bytes, all namespace declarations, which the import passes over
// without a word.
TEST(EbookImport, ManyItemsLosingAttributesTakeAFewLinesInTimeLinearInThem)
{
    const Entries base = SmallBook();
    size_t others = 0;
    for (size_t at = 0; (at = base[0].second.find("<dc:", at)) != std::string::npos; ++at)
        ++others;
    const size_t creators = ebMAX_METADATA_ELEMENTS - others;
    const char* const notAllowed[] = {"dir", "x:a", "x:b", "x:c", "x:d", "x:e", "x:f", "x:g", "x:h"};
    const auto bookOf = [&](bool losing) {
        Entries book = base;
        std::string attributes;
        for (const char* name : notAllowed)
            attributes += losing ? " " + std::string(name) + "=\"1\"" : " xmlns:n" + std::string(name + 2) + "=\"1\"";
        attributes += losing ? " role=\"ill\" opf:role=\"aut\"" : " xmlns:r=\"ill\" xmlns:o=\"aut\"";
        std::string metadata;
        for (size_t i = 0; i < creators; ++i) {
            // Every other one without text, named by its position.
            const std::string text = i % 2 ? std::string() : "Creator " + std::to_string(i);
            metadata += "<dc:creator" + attributes + ">" + text + "</dc:creator>\n";
        }
        book[0].second.insert(book[0].second.find("</metadata>"), metadata);
        return book;
    };
    const auto import = [](const Entries& book, std::string& log) {
        Project p;
        const wxString path = p.Book("book.epub", book);
        wxArrayString errors;
        EXPECT_TRUE(p.Import(path, errors)) << wxJoin(errors, '\n');
        log = std::string(p.importLog.utf8_str());
    };
    const Entries losing = bookOf(true);
    const Entries plain = bookOf(false);
    std::string losingLog, plainLog;
    // Listed one by one, an attribute left out costs a few times a
    // declaration passed over; looked for among those listed before it, the
    // whole costs tens of times the reference.
    const double most = 8;
    const testutil::Costs costs =
        testutil::CompareCosts([&] { import(losing, losingLog); }, [&] { import(plain, plainLog); }, most);
    EXPECT_LT(costs.Ratio(), most) << costs.Text();
    EXPECT_EQ(std::vector<std::string>(), LeftOutLines(plainLog));

    // The book's own author comes first: the first creator is its second
    // author, and the first two creators fill the lines.
    ASSERT_EQ(20u, size_t(ebImportedTexts::kMaxLines));
    std::vector<std::string> expected;
    for (const std::string item : {"author \"Creator 0\"", "third author"}) {
        for (const char* name : notAllowed)
            expected.push_back("The e-book's " + item + " carries the attribute \"" + name +
                               "\", which an EPUB 2 package does not allow there: it was left out.");
        expected.push_back("The e-book's " + item + " carries both \"opf:role\" and \"role\", which an EPUB 2 "
                           "package holds as one attribute: the value \"ill\" of \"role\" was left out.");
    }
    expected.push_back(Grouped(9 * (creators - 2)) + " more attributes of the e-book's metadata were left "
                       "out as well: an EPUB 2 package does not allow them there.");
    expected.push_back(Grouped(creators - 2) + " more attributes of the e-book's metadata were left out as "
                       "well: another of the same name in an EPUB 2 package was kept in their place.");
    EXPECT_EQ(expected, LeftOutLines(wxString::FromUTF8(losingLog.c_str())));
}

// Real EPUB 3 books whose people have sort names and roles: pandoc's, and
// calibre's where it is installed.  The project takes them as EPUB 2 holds
// them, the log names what EPUB 2 cannot hold (pandoc's title and
// identifier types), and the package of the book rebuilt from the project
// passes epubcheck (its pages stay EPUB 3's, which an EPUB 2 check refuses).
TEST(EbookImport, RealEpub3BooksGiveTheirPeoplesSortNamesAndRoles)
{
    const wxString pandoc = pnFindProgram("pandoc");
    ASSERT_FALSE(pandoc.empty()) << "pandoc is one of the packages scripts/setup.sh installs";
    const wxString calibre = pnFindProgram("ebook-convert");
    testutil::TempDir dir;
    ASSERT_TRUE(Put(dir.File("story.md"),
                    "---\ntitle:\n- type: main\n  text: A Story\n- type: subtitle\n  text: And More\n"
                    "creator:\n- role: author\n  text: Ada Penhallow\n  file-as: Penhallow, Ada\n"
                    "- role: illustrator\n  text: Bo Drawer\n"
                    "contributor:\n- role: editor\n  text: Ed Itor\n  file-as: Itor, Ed\n"
                    "identifier:\n- scheme: ISBN-13\n  text: 978-3-16-148410-0\nlang: en\n---\n\n"
                    "# Chapter 1\n\nOnce upon a time.\n"));
    ASSERT_TRUE(Put(dir.File("story.html"), "<html><head><title>A Story</title></head><body><h1>Chapter 1</h1>"
                                            "<p>Once upon a time.</p></body></html>\n"));
    struct Maker {
        wxArrayString argv;
        // Each person's text, then the attributes expected of it
        // ("name=value"), in the order the project holds them, but its id.
        std::map<std::string, std::vector<std::string>> people;
        std::vector<std::string> logged;   // in the import's log
    };
    std::vector<Maker> makers = {
        {Command({pandoc, dir.File("story.md"), "-t", "epub3", "-o", dir.File("pandoc.epub")}),
         {{"Ada Penhallow", {"opf:file-as=Penhallow, Ada", "opf:role=aut"}},
          {"Bo Drawer", {"opf:role=ill"}},
          {"Ed Itor", {"opf:file-as=Itor, Ed", "opf:role=edt"}}},
         {"The e-book's title \"A Story\" has the refinement \"title-type\" (\"main\"), which an EPUB 2 package "
          "cannot hold: it was left out.",
          "The e-book's title \"And More\" has the refinement \"title-type\" (\"subtitle\"), which an EPUB 2 package "
          "cannot hold: it was left out."}},
    };
    if (!calibre.empty())
        makers.push_back({Command({calibre, dir.File("story.html"), dir.File("calibre.epub"), "--epub-version", "3",
                                   "--authors", "Ada Penhallow", "--author-sort", "Penhallow, Ada"}),
                          {{"Ada Penhallow", {"opf:role=aut", "opf:file-as=Penhallow, Ada"}}},
                          {"The e-book's title \"A Story\" has the refinement \"title-type\" (\"main\"), which an "
                           "EPUB 2 package cannot hold: it was left out."}});
    std::vector<wxString> rebuilt;
    std::vector<std::unique_ptr<Project>> projects;   // the books checked at the end live in them
    for (const Maker& maker : makers) {
        const wxString book = maker.argv[maker.argv[0] == pandoc ? maker.argv.GetCount() - 1 : 2];
        SCOPED_TRACE(book);
        wxArrayString output;
        ASSERT_EQ(0, pnRunProgram(maker.argv, true, &output)) << wxJoin(output, '\n');
        projects.emplace_back(new Project);
        Project& p = *projects.back();
        wxArrayString errors;
        ASSERT_TRUE(p.Import(book, errors)) << wxJoin(errors, '\n');
        for (const std::string& line : maker.logged)
            EXPECT_TRUE(p.importLog.Contains(wxString::FromUTF8(line.c_str()))) << line << "\n" << p.importLog;
        for (const auto& person : maker.people) {
            SCOPED_TRACE(person.first);
            std::vector<std::string> attributes;
            for (const ebElement* element : {&p.gen.m_basicInfo.m_author, &p.gen.m_basicInfo.m_contributors}) {
                for (size_t i = 0; i < element->m_instances.GetCount(); ++i) {
                    if (element->m_instances[i].GetAttributeValue("Value").GetString() != person.first)
                        continue;
                    ebElement one(element->m_xmlName);
                    one.m_instances.Clear();
                    one.AddInstance(element->m_instances[i]);
                    for (const std::string& attribute : AttributesOf(one))
                        if (attribute.rfind("id=", 0) != 0)
                            attributes.push_back(attribute);
                }
            }
            EXPECT_EQ(person.second, attributes);
        }
        const wxString again = p.BuildAgain();
        ASSERT_FALSE(again.empty());
        const auto written = AttributesByText(epubtest::ZipEntry(again, "OPS/content.opf"));
        for (const auto& person : maker.people) {
            const auto found = written.find(person.first);
            ASSERT_NE(written.end(), found) << person.first;
            for (const std::string& attribute : person.second)
                EXPECT_NE(found->second.end(), std::find(found->second.begin(), found->second.end(),
                                                         "http://www.idpf.org/2007/opf|" + attribute.substr(4)))
                    << person.first << ": " << attribute;
        }
        rebuilt.push_back(again);
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck is not installed: the rebuilt books were not checked";
    const std::vector<testutil::EpubcheckReport> reports = testutil::Epubcheck(rebuilt);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_LE(0, reports[i].status) << reports[i].Text();
        for (const std::string& line : reports[i].lines)
            EXPECT_FALSE((line.rfind("ERROR", 0) == 0 || line.rfind("FATAL", 0) == 0) &&
                         line.find("content.opf") != std::string::npos)
                << rebuilt[i] << ": " << line;
    }
}

namespace {

// A document of a built book as the toolkit loads it; null when it is not
// well-formed.
std::unique_ptr<wxXmlDocument> LoadXml(const std::string& text)
{
    wxMemoryInputStream stream(text.data(), text.size());
    std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
    wxLogNull quiet;
    return doc->Load(stream) && doc->GetRoot() ? std::move(doc) : nullptr;
}

// The first child element of that name; the parent itself when there is none,
// so that a missing one is seen as empty.
const wxXmlNode* ChildNamed(const wxXmlNode* parent, const wxString& name)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    ADD_FAILURE() << "no " << name;
    return parent;
}

} // namespace

// OPF 2.0 requires a title, an identifier and a language.  However one is
// missing, in a book imported or in a project (no element, no instance, an
// empty or a blank one, or one of characters a package cannot hold, which
// its writer drops), the build either supplies it as for an empty one (the
// language "en"; the identifier from the title) or, for the title, for
// which nothing sound stands in, stops with a message; every book it calls
// a success passes epubcheck.
TEST(RequiredMetadata, EveryShapeOfAMissingOneIsSuppliedOrStopsTheBuild)
{
    // Each element by its line in the book, empty and blank there.
    const struct {
        const wxChar* xmlName;
        std::string line, empty, blank;
    } elements[] = {
        {wxT("dc:title"), "<dc:title>Foreign Book</dc:title>", "<dc:title/>", "<dc:title> \n\t</dc:title>"},
        {wxT("dc:identifier"), "<dc:identifier id=\"uid\">urn:uuid:0000</dc:identifier>",
         "<dc:identifier id=\"uid\"/>", "<dc:identifier id=\"uid\">\n </dc:identifier>"},
        {wxT("dc:language"), "<dc:language>en</dc:language>", "<dc:language/>", "<dc:language> </dc:language>"},
    };
    // The project's element as a new project has it, or with one instance
    // of that value, or with none.
    const auto asNew = [](ebElement& element) {
        const ebBasicInfo fresh;
        for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e)
            if (fresh.GetElement(e)->m_xmlName == element.m_xmlName)
                element = *fresh.GetElement(e);
    };
    const auto withValue = [](const wxString& value) {
        return [value](ebElement& element) {
            element.m_instances.Clear();
            ebElementInstance instance;
            instance.SetAttributeValue("Value", value);
            element.AddInstance(instance);
        };
    };
    const auto noInstance = [](ebElement& element) { element.m_instances.Clear(); };
    const struct {
        const char* what;
        std::string (*inBook)(const std::string& line, const std::string& empty, const std::string& blank);
        std::function<void(ebElement&)> inProject;   // null: as imported
    } shapes[] = {
        {"missing from the book", [](const std::string&, const std::string&, const std::string&) { return std::string(); },
         nullptr},
        {"empty in the book", [](const std::string&, const std::string& empty, const std::string&) { return empty; },
         nullptr},
        {"blank in the book", [](const std::string&, const std::string&, const std::string& blank) { return blank; },
         nullptr},
        {"as a new project has it", nullptr, asNew},
        {"of no instance in the project", nullptr, noInstance},
        {"blank in the project", nullptr, withValue(" \t\n")},
        {"of characters the writer drops", nullptr, withValue(wxString(wxUniChar(0x1)) + wxUniChar(0xB) + wxT(" "))},
    };
    std::vector<wxString> built;
    std::vector<std::unique_ptr<Project>> projects;   // the books checked at the end live in them
    for (const auto& element : elements) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(wxString(element.xmlName).ToStdString() + " " + shape.what);
            Entries book = SmallBook();
            if (shape.inBook) {
                std::string& package = book[0].second;
                package.replace(package.find(element.line), element.line.size(),
                                shape.inBook(element.line, element.empty, element.blank));
            }
            projects.emplace_back(new Project);
            Project& p = *projects.back();
            p.gen.m_basicInfo.SetTitle("");   // nothing typed for the new project
            wxArrayString errors;
            ASSERT_TRUE(p.Import(p.Book("book.epub", book), errors)) << wxJoin(errors, '\n');
            for (size_t e = 0; shape.inProject && e < ebBasicInfo::ElementCount; ++e)
                if (p.gen.m_basicInfo.GetElement(e)->m_xmlName == element.xmlName)
                    shape.inProject(*p.gen.m_basicInfo.GetElement(e));
            p.gen.m_locations.m_styleSheetFile.clear();   // the book has none
            p.gen.m_locations.m_workingFolder = "build";
            p.gen.m_locations.m_destinationFile = "again.epub";
            const bool ok = p.gen.GenerateEpub();
            if (wxString(element.xmlName) == wxT("dc:title")) {
                EXPECT_FALSE(ok);
                EXPECT_NE(wxNOT_FOUND, p.gen.m_log.Find("The book has no title: give it one in the project's properties."))
                    << p.gen.m_log;
                EXPECT_EQ(wxNOT_FOUND, p.gen.m_log.Find("Epub compilation successful")) << p.gen.m_log;
                EXPECT_FALSE(wxFileExists(p.ProjectFile("again.epub")));
                continue;
            }
            EXPECT_TRUE(ok) << p.gen.m_log;
            if (!ok)
                continue;
            const wxString again = p.ProjectFile("again.epub");
            built.push_back(again);
            std::unique_ptr<wxXmlDocument> package = LoadXml(epubtest::ZipEntry(again, "OPS/content.opf"));
            std::unique_ptr<wxXmlDocument> ncx = LoadXml(epubtest::ZipEntry(again, "OPS/toc.ncx"));
            ASSERT_TRUE(package && ncx);
            // The one identifier the package names, and the language.
            const wxString unique = package->GetRoot()->GetAttribute("unique-identifier");
            std::vector<wxString> identifiers, languages;
            for (const wxXmlNode* node = ChildNamed(package->GetRoot(), "metadata")->GetChildren(); node;
                 node = node->GetNext()) {
                if (node->GetName() == "dc:identifier" && node->GetAttribute("id") == unique)
                    identifiers.push_back(node->GetNodeContent());
                if (node->GetName() == "dc:language")
                    languages.push_back(node->GetNodeContent());
            }
            const bool identifierShape = wxString(element.xmlName) == wxT("dc:identifier");
            EXPECT_EQ(std::vector<wxString>{identifierShape ? "Foreign Book" : "urn:uuid:0000"}, identifiers);
            EXPECT_EQ(std::vector<wxString>{"en"}, languages);
            EXPECT_EQ("en", ncx->GetRoot()->GetAttribute("xml:lang"));
            wxString uid;
            for (const wxXmlNode* meta = ChildNamed(ncx->GetRoot(), "head")->GetChildren(); meta; meta = meta->GetNext())
                if (meta->GetAttribute("name") == "dtb:uid")
                    uid = meta->GetAttribute("content");
            EXPECT_EQ(identifiers.empty() ? wxString() : identifiers[0], uid);
        }
    }
    if (!epubtest::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    wxString report;
    EXPECT_TRUE(epubtest::EpubcheckFindsNoErrorInAny(built, report)) << report;
}

TEST(EbookImport, ProjectFolderMustBeAFullPath)
{
    Project p;
    const wxString book = p.Book("book.epub", ForeignBook());
    const bool rootHadIt = wxDirExists("/tempoeb");
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(p.dir.Path()));
    for (const wxString& folder : {wxString(), wxString("relative")}) {
        p.gen.m_locations.m_projectFolder = folder;
        wxArrayString errors;
        EXPECT_FALSE(p.Import(book, errors)) << folder;
        EXPECT_TRUE(Contains(errors, "is not a full path")) << wxJoin(errors, '|');
    }
    wxSetWorkingDirectory(cwd);
    EXPECT_EQ(rootHadIt, wxDirExists("/tempoeb"));
    EXPECT_FALSE(wxDirExists(p.dir.File("relative")));
    EXPECT_FALSE(wxDirExists(p.dir.File("tempoeb")));
}

TEST(EbookImport, NothingOutsideTheBookIsReadOrWritten)
{
    const std::string page = "<?xml version=\"1.0\"?><html><head><title>T</title></head></html>";
    // An address outside the spine is no file of the book and left out
    // (FilesTheBookLacksAreLeftOut); the spine's is refused.
    auto bookWithHref = [&](const std::string& href) {
        Entries book = {{"mimetype", "application/epub+zip"},
                        {"OEBPS/content.opf",
                         OpfWithManifest("<item id=\"a\" href=\"Text/a.html\" media-type=\"application/xhtml+xml\"/>"
                                         "<item id=\"x\" href=\"" + href + "\" media-type=\"application/xhtml+xml\"/>",
                                         "<itemref idref=\"a\"/><itemref idref=\"x\"/>")},
                        {"OEBPS/Text/a.html", page}};
        return book;
    };
    const struct {
        const char* name;
        Entries entries;
        const char* message;
    } rows[] = {
        {"entry climbing out", {{"mimetype", "application/epub+zip"}, {"../escape.html", page}}, "../escape.html"},
        {"entry climbing out later", {{"OEBPS/ok.html", page}, {"OEBPS/../../escape.html", page}}, "escape.html"},
        {"absolute entry", {{"mimetype", "application/epub+zip"}, {"/tmp/escape.html", page}}, "/tmp/escape.html"},
        {"drive letter entry", {{"C:/escape.html", page}}, "C:/escape.html"},
        {"href climbing out of the project", bookWithHref("../../escape.html"), "../../escape.html"},
        {"href climbing out of the book through a folder", bookWithHref("Text/../../../escape.html"),
         "Text/../../../escape.html"},
        {"absolute href", bookWithHref("/etc/hostname"), "/etc/hostname"},
        {"href with a scheme", bookWithHref("file:///etc/hostname"), "file:///etc/hostname"},
    };
    for (const auto& row : rows) {
        Project p;
        wxArrayString errors;
        EXPECT_FALSE(p.Import(p.Book("book.epub", row.entries), errors)) << row.name;
        EXPECT_TRUE(Contains(errors, row.message)) << row.name << ": " << wxJoin(errors, '|');
        // Nothing beside the book and the project folder, nothing in the project.
        EXPECT_EQ((std::vector<wxString>{"book.epub"}), Tree(p.dir.Path())) << row.name;
        p.ExpectUnchanged();
    }
}

namespace {

// Gives a folder the permission bits for the life of the object, and then
// its owner's full ones back, so that it can be removed.
class FolderMode {
public:
    FolderMode(const wxString& folder, mode_t mode) : m_folder(folder) { chmod(m_folder.fn_str(), mode); }
    ~FolderMode() { chmod(m_folder.fn_str(), 0755); }
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;

private:
    wxString m_folder;
};

// Whether the permission bits of a folder without any keep this process
// out of it: not for the superuser, nor for one holding its powers.  Makes
// the folder (which must not exist) and removes it again.
bool KeptOut(const wxString& folder)
{
    if (mkdir(folder.fn_str(), 0) != 0)
        return false;
    const int fd = open((folder + "/.").fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        close(fd);
    rmdir(folder.fn_str());
    return fd < 0;
}

} // namespace

TEST(EbookImport, AProjectFolderTheImportCannotWriteSafelyIsNamedAsTheCause)
{
    // A project whose page folder is a link (to another folder, where the
    // import would write, or round in a loop), cannot be looked into (it
    // may hold a link) or written, or a project folder that cannot be
    // written: the book is refused, and the reason
    // names the project folder, not the book, which is sound.  Permission bits stop
    // everyone but the superuser: as root the test runs again as an
    // ordinary user.
    if (testutil::RanAgainUnprivileged())
        return;
    const std::string link = "\" in it is a symbolic link, and the import never writes through one.";
    const struct {
        const char* what;
        const char* target;   // of the link "Text"; none: a folder of the mode
        mode_t mode;
        const char* folder;   // the folder given the mode, in the project folder
        std::string reason;   // after the project folder
    } rows[] = {
        {"a link to another folder", "../elsewhere", 0, nullptr, ": \"Text" + link},
        {"a link to itself", "Text", 0, nullptr, ": \"Text" + link},
        {"a link to the project folder", ".", 0, nullptr, ": \"Text" + link},
        {"a folder that cannot be looked into", nullptr, 0, "Text", ": \"Text\" in it could not be read."},
        // The import looks in, and cannot copy a page there.
        {"a folder that cannot be written", nullptr, 0555, "Text", ": its pages could not be copied there."},
        {"a project folder that cannot be written", nullptr, 0555, "",
         ": the folder \"tempoeb\" could not be made in it."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Project p;
        const wxString book = p.Book("book.epub", ForeignBook());
        const wxString text = p.ProjectFile("Text");
        ASSERT_TRUE(wxMkdir(p.dir.File("elsewhere")));
        std::unique_ptr<FolderMode> locked;
        if (row.target) {
            ASSERT_EQ(0, symlink(row.target, text.fn_str()));
        } else {
            const wxString folder = *row.folder ? p.ProjectFile(row.folder) : p.gen.m_locations.m_projectFolder;
            ASSERT_TRUE(wxDirExists(folder) || wxMkdir(folder));
            locked.reset(new FolderMode(folder, row.mode));
            if (!KeptOut(p.dir.File("probe")))
                GTEST_SKIP() << "permission bits do not keep this user out of a folder";
        }
        wxArrayString errors;
        EXPECT_FALSE(p.Import(book, errors));
        EXPECT_EQ("Sorry, the e-book cannot be imported into the project folder " +
                      testutil::Utf8(p.gen.m_locations.m_projectFolder) + row.reason,
                  testutil::Utf8(wxJoin(errors, '|')));
        // Nothing was written, through the link or beside it.
        EXPECT_EQ(row.folder && !*row.folder ? std::vector<std::string>() : std::vector<std::string>{"Text"},
                  testutil::FolderEntries(p.gen.m_locations.m_projectFolder));
        EXPECT_TRUE(Tree(p.dir.File("elsewhere")).empty());
        p.ExpectUnchanged();
    }
}

TEST(EbookImport, SymbolicLinksAreNotFollowed)
{
    // A converter that leaves a link in its output: the page behind it is
    // not read.
    {
        Project p;
        ASSERT_TRUE(Put(p.dir.File("secret/page.html"), "<html><title>Secret</title></html>"));
        ASSERT_TRUE(WriteScript(p.dir.File("tools/html2oeb"),
                                "out=$2\nmkdir -p \"$out\"\nln -s \"" + std::string(p.dir.File("secret").utf8_str()) +
                                    "\" \"$out/Text\"\ncat > \"$out/book.opf\" <<'OPF'\n" +
                                    OpfWithManifest("<item id=\"s\" href=\"Text/page.html\"/>", "") + "OPF\n"));
        ASSERT_TRUE(Put(p.dir.File("in.html"), "<html/>"));
        wxArrayString errors;
        EXPECT_FALSE(p.Import(p.dir.File("in.html"), errors, p.dir.File("tools")));
        EXPECT_TRUE(Contains(errors, "Text/page.html")) << wxJoin(errors, '|');
        EXPECT_FALSE(wxFileExists(p.ProjectFile("Text/page.html")));
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        p.ExpectUnchanged();
    }
    // One whose container names a package behind a linked folder, which
    // reaches its pages without one ("../Text"): the package is not read,
    // and no other is found.
    {
        Project p;
        ASSERT_TRUE(Put(p.dir.File("secret/content.opf"),
                        OpfWithManifest("<item id=\"p\" href=\"../Text/page.html\" media-type=\"application/xhtml+xml\"/>",
                                        "<itemref idref=\"p\"/>")));
        ASSERT_TRUE(WriteScript(p.dir.File("tools/html2oeb"),
                                "out=$2\nmkdir -p \"$out/META-INF\" \"$out/Text\"\nln -s \"" +
                                    std::string(p.dir.File("secret").utf8_str()) + "\" \"$out/OEBPS\"\n"
                                    "echo '<html><head><title>Page</title></head></html>' > \"$out/Text/page.html\"\n"
                                    "cat > \"$out/META-INF/container.xml\" <<'XML'\n" + std::string(kContainer) + "XML\n"));
        ASSERT_TRUE(Put(p.dir.File("in.html"), "<html/>"));
        wxArrayString errors;
        EXPECT_FALSE(p.Import(p.dir.File("in.html"), errors, p.dir.File("tools")));
        EXPECT_TRUE(Contains(errors, "no e-book package (OPF file) was found")) << wxJoin(errors, '|');
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb")));
        p.ExpectUnchanged();
    }
}

TEST(EbookImport, ConverterChoiceAndArguments)
{
    Project p;
    // Each fake converter records its arguments and writes a package whose
    // title is its own name.
    const wxString tools = p.dir.File("my tools");
    for (const char* name : {"lit2oeb", "mobi2oeb", "html2oeb"}) {
        ASSERT_TRUE(WriteScript(tools + "/" + name,
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
                                "mkdir -p \"$2/OEBPS/Text\"\n"
                                "printf '<html><title>Page</title></html>' > \"$2/OEBPS/Text/p.html\"\n"
                                "cat > \"$2/OEBPS/content.opf\" <<'OPF'\n" +
                                    OpfWithManifest("<item id=\"p\" href=\"Text/p.html\"/>", "") + "OPF\n"
                                "sed -i \"s/Foreign Book/" + std::string(name) + "/\" \"$2/OEBPS/content.opf\"\n"));
    }
    const struct {
        const char* book;
        const char* converter;
    } rows[] = {
        {"a.lit", "lit2oeb"}, {"b \"quoted\" $HOME.MOBI", "mobi2oeb"}, {"c.prc", "mobi2oeb"},
        {"d.htm", "html2oeb"}, {"e.html", "html2oeb"}, {"f.XHTML", "html2oeb"},
    };
    for (const auto& row : rows) {
        const wxString book = p.dir.File(wxString::FromUTF8(row.book));
        ASSERT_TRUE(Put(book, "book"));
        // The import never replaces a file: the previous row's page goes first.
        wxFileName::Rmdir(p.ProjectFile("Text"), wxPATH_RMDIR_RECURSIVE);
        wxArrayString errors;
        ASSERT_TRUE(p.Import(book, errors, tools)) << row.book << ": " << wxJoin(errors, '|');
        EXPECT_EQ(wxString(row.converter), p.gen.m_basicInfo.GetTitle()) << row.book;
        EXPECT_EQ(std::vector<wxString>{"Text/p.html"}, ContentList(p.gen));
        EXPECT_EQ("-o\n" + std::string(p.ProjectFile("tempoeb").utf8_str()) + "\n" + std::string(book.utf8_str()) + "\n",
                  testutil::ReadBytes(tools + "/args"))
            << row.book;
    }
}

TEST(EbookImport, ConverterOutputAndFailures)
{
    Project p;
    ASSERT_TRUE(Put(p.dir.File("in.mobi"), "book"));
    const wxString tools = p.dir.File("tools");
    const std::string package = "mkdir -p \"$2\"\ncat > \"$2/x.opf\" <<'OPF'\n" +
                                OpfWithManifest("<item id=\"p\" href=\"p.html\"/>", "") + "OPF\n"
                                "printf '<html><title>P</title></html>' > \"$2/p.html\"\n";
    const struct {
        const char* name;
        std::string script;
        bool ok;
        std::vector<const char*> messages;
    } rows[] = {
        {"progress lines", "echo 'Converting 50%'\necho 'warning on stderr' >&2\n" + package, true,
         {"Converting 50%", "warning on stderr"}},
        {"no package", "echo 'Cannot read the book'\nexit 1\n", false,
         {"Cannot read the book", "no e-book package"}},
        {"unreadable package", "mkdir -p \"$2\"\necho '<package' > \"$2/x.opf\"\necho 'done'\n", false,
         {"done", "could not be read"}},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(WriteScript(tools + "/mobi2oeb", row.script));
        wxArrayString errors;
        EXPECT_EQ(row.ok, p.Import(p.dir.File("in.mobi"), errors, tools)) << row.name;
        for (const char* message : row.messages)
            EXPECT_TRUE(Contains(errors, message)) << row.name << ": " << wxJoin(errors, '|');
        EXPECT_FALSE(wxDirExists(p.ProjectFile("tempoeb"))) << row.name;
    }
    // A converter that is missing or cannot be run.
    wxRemoveFile(tools + "/mobi2oeb");
    wxArrayString errors;
    EXPECT_FALSE(p.Import(p.dir.File("in.mobi"), errors, tools));
    EXPECT_TRUE(Contains(errors, "could not be started")) << wxJoin(errors, '|');
    EXPECT_TRUE(Contains(errors, "no e-book package")) << wxJoin(errors, '|');
}

TEST(EbookImport, WrappersAroundEbookConvert)
{
    const wxString tools = wxString(PIMBREL_SOURCE_DIR) + "/tools";
    Project p;
    // A stand-in for calibre's converter: writes a small EPUB at its second
    // argument, or fails for a book named "bad".
    const wxString bin = p.dir.File("bin");
    ASSERT_TRUE(WriteScript(bin + "/ebook-convert",
                            "case \"$1\" in *bad*) echo 'ebook-convert: unsupported input'; exit 2;; esac\n"
                            "work=$(mktemp -d)\nmkdir -p \"$work/META-INF\" \"$work/OEBPS/Text\"\n"
                            "printf 'application/epub+zip' > \"$work/mimetype\"\n"
                            "cat > \"$work/OEBPS/content.opf\" <<'OPF'\n" +
                                OpfWithManifest("<item id=\"c\" href=\"Text/c.html\"/>", "") + "OPF\n"
                            "printf '<html><head><title>Converted</title></head></html>' > \"$work/OEBPS/Text/c.html\"\n"
                            "echo 'Output saved'\n"
                            "(cd \"$work\" && zip -q -r book.epub mimetype OEBPS) && mv \"$work/book.epub\" \"$2\"\n"
                            "rm -rf \"$work\"\n"));
    PathPrefix path(bin);
    for (const char* name : {"good book.lit", "good.mobi", "-good.html"}) {
        ASSERT_TRUE(Put(p.dir.File(name), "input"));
        wxFileName::Rmdir(p.ProjectFile("Text"), wxPATH_RMDIR_RECURSIVE);
        wxArrayString errors;
        ASSERT_TRUE(p.Import(p.dir.File(name), errors, tools)) << name << ": " << wxJoin(errors, '|');
        EXPECT_TRUE(errors.empty()) << wxJoin(errors, '|');
        std::vector<wxString> titles;
        EXPECT_EQ(std::vector<wxString>{"Text/c.html"}, ContentList(p.gen, &titles));
        EXPECT_EQ(std::vector<wxString>{"Converted"}, titles);
        EXPECT_EQ(wxString("Foreign Book"), p.gen.m_basicInfo.GetTitle());
    }
    ASSERT_TRUE(Put(p.dir.File("bad.mobi"), "input"));
    wxArrayString errors;
    EXPECT_FALSE(p.Import(p.dir.File("bad.mobi"), errors, tools));
    EXPECT_TRUE(Contains(errors, "ebook-convert: unsupported input")) << wxJoin(errors, '|');
    EXPECT_TRUE(Contains(errors, "could not convert")) << wxJoin(errors, '|');
}

TEST(EbookImport, RealEbookConvert)
{
    const wxString converter = pnFindProgram("ebook-convert");
    if (converter.empty())
        GTEST_SKIP() << "calibre's ebook-convert is not installed";
    testutil::TempDir books;
    ASSERT_TRUE(Put(books.File("story.html"),
                    "<html><head><title>A Story</title></head><body><h1>A Story</h1><p>Once upon a time.</p>"
                    "</body></html>\n"));
    // A Mobipocket book made from it, to import through the other wrapper.
    wxArrayString argv, output;
    argv.Add(converter);
    argv.Add(books.File("story.html"));
    argv.Add(books.File("story.mobi"));
    ASSERT_EQ(0, pnRunProgram(argv, true, &output)) << wxJoin(output, '\n');
    // Each book goes into a project folder of its own: a folder that already
    // holds an imported book is refused.
    for (const char* book : {"story.html", "story.mobi"}) {
        Project p;
        wxArrayString errors, written;
        ASSERT_TRUE(p.Import(books.File(book), errors, wxString(PIMBREL_SOURCE_DIR) + "/tools", &written))
            << book << ": " << wxJoin(errors, '\n');
        ASSERT_GE(p.gen.m_locations.m_htmlFiles.GetCount(), 1u) << book;
        EXPECT_TRUE(wxFileExists(p.ProjectFile(p.gen.m_locations.m_htmlFiles[0].m_location))) << book;
        EXPECT_EQ(wxString("A Story"), p.gen.m_basicInfo.GetTitle()) << book;
        ebRemoveImportedFiles(written);
        EXPECT_TRUE(Tree(p.gen.m_locations.m_projectFolder).empty()) << book;
    }
}

TEST(EbookImportHelpers, RelativePaths)
{
    const struct {
        const char* path;
        bool ok;
        const char* relative;
    } rows[] = {
        {"Text/ch1.html", true, "Text/ch1.html"},
        {"./Text//ch1.html", true, "Text/ch1.html"},
        {"Text/../Images/a.png", true, "Images/a.png"},
        {"Text\\ch1.html", true, "Text/ch1.html"},
        {"a:b/c.html", false, ""},   // a scheme, as a URI reads it
        {"Text/a:b.html", true, "Text/a:b.html"},
        {"", false, ""},
        {".", false, ""},
        {"..", false, ""},
        {"../a.html", false, ""},
        {"Text/../../a.html", false, ""},
        {"/etc/passwd", false, ""},
        {"\\share\\a.html", false, ""},
        {"C:/a.html", false, ""},
        {"http://example.org/a.html", false, ""},
    };
    for (const auto& row : rows) {
        wxString relative;
        EXPECT_EQ(row.ok, ebImportRelativePath(row.path, relative)) << row.path;
        EXPECT_EQ(wxString(row.relative), relative) << row.path;
    }
}

TEST(EbookImportHelpers, BookPathsLinksAndCommonFolders)
{
    // An href resolved against the package's folder; as a file of the book,
    // a path no unpacking could make there is not even built ("-" here).
    const std::string e255(255, 'e');
    std::string accents127, accents128;
    for (int i = 0; i < 128; ++i)
        (i < 127 ? accents127 : accents128) += "\xC3\xA9";
    accents128 = accents127 + accents128;
    std::string parts100, parts101;
    for (int i = 0; i < 99; ++i)
        parts100 += "d/";
    parts101 = parts100 + "d/x";
    parts100 += "x";
    const struct {
        const char* packageDir;
        std::string href;
        bool ok;
        std::string inBook;   // as ebResolveBookFile gives it below a short root
    } rows[] = {
        {"OEBPS", "../Text/a.html", true, "Text/a.html"},
        {"OEBPS/x", "../../a.html", true, "a.html"},
        {"OEBPS", "../../a.html", false, ""},
        {"", "a/./b//c\\d", true, "a/b/c/d"},
        {"OEBPS", ".", true, "OEBPS"},
        {"OEBPS", "C:/a.html", false, ""},
        {"OEBPS", "a:b.html", false, ""},
        {"OEBPS", "Text/a:b.html", true, "OEBPS/Text/a:b.html"},
        {"OEBPS", "/etc/passwd", false, ""},
        {"", e255, true, e255},
        {"", e255 + "e", true, "-"},
        {"", accents127, true, accents127},
        {"", accents128, true, "-"},
        {"", parts100, true, parts100},
        {"", parts101, true, "-"},
        {"", parts101 + "/../..", true, parts100.substr(0, parts100.size() - 2)},
    };
    for (const auto& row : rows) {
        const wxString href = wxString::FromUTF8(row.href.c_str());
        SCOPED_TRACE(row.href.substr(0, 60));
        wxString path, file;
        EXPECT_EQ(row.ok, ebResolveBookPath(row.packageDir, href, path));
        EXPECT_EQ(row.ok, ebResolveBookFile("/tmp", row.packageDir, href, file));
        EXPECT_EQ(row.inBook == "-" ? wxString() : wxString::FromUTF8(row.inBook.c_str()), file);
        if (row.inBook != "-") {
            EXPECT_EQ(file, path);
        }
    }

    // The "/" after the root counts: 4095 bytes in all is the most.
    for (const size_t rootBytes : {size_t(4093), size_t(4094)}) {
        wxString file;
        EXPECT_TRUE(ebResolveBookFile("/" + wxString('r', rootBytes - 1), "", "a", file));
        EXPECT_EQ(rootBytes + 2 <= 4095 ? wxString("a") : wxString(), file) << rootBytes;
    }

    const struct {
        const char* first;
        const char* second;
        const char* common;
    } folders[] = {
        {"Text", "Texts", ""}, {"a/b/c", "a/b", "a/b"}, {"a/b", "a/b", "a/b"}, {"", "a", ""}, {"a/bc/d", "a/b", "a"},
    };
    for (const auto& row : folders)
        EXPECT_EQ(wxString(row.common), ebCommonFolder(row.first, row.second)) << row.first << " " << row.second;

    // A link anywhere along the path is found; the look stops where the
    // path stops being there.
    testutil::TempDir dir;
    ASSERT_TRUE(Put(dir.File("a/b/file"), "x"));
    ASSERT_EQ(0, symlink(dir.File("a/b").fn_str(), dir.File("a/link").fn_str()));
    const struct {
        const char* relative;
        bool link;
    } links[] = {
        {"a/b/file", false}, {"a/link", true}, {"a/link/file", true}, {"a/b/file/x", false},
        {"missing/link", false}, {"a/missing/x", false}, {"", false},
        // Beneath a part that is not there, the look stops: "a/link" is a
        // link, "a/missing/link" is nothing.
        {"a/missing/link", false},
    };
    for (const auto& row : links)
        EXPECT_EQ(row.link, ebImportPathHasLink(dir.Path(), row.relative)) << row.relative;
    // The folders a folder would need, outermost first (a file in the way
    // is named too: making the folder fails there).
    const auto missing = [](const wxString& folder) {
        const wxArrayString list = ebMissingFolders(folder);
        return std::vector<wxString>(list.begin(), list.end());
    };
    EXPECT_EQ((std::vector<wxString>{dir.File("a/b/c"), dir.File("a/b/c/d")}), missing(dir.File("a/b/c/d")));
    EXPECT_TRUE(missing(dir.File("a/link")).empty());
    EXPECT_EQ((std::vector<wxString>{dir.File("a/b/file"), dir.File("a/b/file/x")}), missing(dir.File("a/b/file/x")));
}

TEST(EbookImportHelpers, AContainerNamesNoPackageThroughALink)
{
    // A package reached through a link (or a container reached through
    // one) could lie anywhere: the container's word is not taken, as for a
    // package the book lacks.  Paths below the test's folder; "book" is the
    // unpacked book.
    const std::string named = "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
                              "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                              "<rootfile full-path=\"OEBPS/Pkg/content.opf\" "
                              "media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n";
    const std::string package = OpfWithManifest("", "");
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::string>> files;
        std::vector<std::pair<const char*, const char*>> links;   // link, its target
        const char* found;                                       // "": none
    } rows[] = {
        {"no link on the way", {{"book/META-INF/container.xml", kContainer}, {"book/OEBPS/content.opf", package}},
         {}, "book/OEBPS/content.opf"},
        {"its folder a link out of the book",
         {{"book/META-INF/container.xml", kContainer}, {"outside/content.opf", package}},
         {{"book/OEBPS", "outside"}}, ""},
        {"its folder a link to a folder of the book",
         {{"book/META-INF/container.xml", kContainer}, {"book/real/content.opf", package}},
         {{"book/OEBPS", "book/real"}}, ""},
        {"a folder further up a link",
         {{"book/META-INF/container.xml", named}, {"outside/Pkg/content.opf", package}},
         {{"book/OEBPS", "outside"}}, ""},
        {"the package a link",
         {{"book/META-INF/container.xml", kContainer}, {"book/real/content.opf", package}},
         {{"book/OEBPS/content.opf", "book/real/content.opf"}}, ""},
        {"the container's folder a link",
         {{"outside/container.xml", kContainer}, {"book/OEBPS/content.opf", package}},
         {{"book/META-INF", "outside"}}, ""},
        {"the container a link",
         {{"outside/container.xml", kContainer}, {"book/OEBPS/content.opf", package}},
         {{"book/META-INF/container.xml", "outside/container.xml"}}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::TempDir dir;
        for (const auto& file : row.files)
            ASSERT_TRUE(Put(dir.File(file.first), file.second));
        for (const auto& link : row.links) {
            wxFileName::Mkdir(wxFileName(dir.File(link.first)).GetPath(), 0777, wxPATH_MKDIR_FULL);
            ASSERT_EQ(0, symlink(dir.File(link.second).fn_str(), dir.File(link.first).fn_str()));
        }
        EXPECT_EQ(*row.found ? testutil::Utf8(dir.File(row.found)) : std::string(),
                  testutil::Utf8(ebContainerPackageFile(dir.File("book"))));
    }
}

namespace {

// Runs work in a child process whose open-file limit leaves spare
// descriptors above those open now (so 0: none can be opened), and gives
// its exit status (-1 when it did not exit).  The test's own limit stays
// as it was.
int WithSpareDescriptors(int spare, const std::function<int()>& work)
{
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Every descriptor below the lowest free one is taken.
        const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowest < 0)
            _exit(100);
        close(lowest);
        rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(101);
        limit.rlim_cur = static_cast<rlim_t>(lowest + spare);
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(102);
        _exit(work());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(EbookImportHelpers, PathChecksRefuseWhatTheyCannotLookAt)
{
    // The check holds two descriptors at most, so it answers the same
    // however often it runs with few to spare (one leaked per step would
    // use them up within a few runs); with too few to open the folders it
    // cannot tell, and answers "link" (the book is refused, never trusted).
    testutil::TempDir dir;
    ASSERT_TRUE(Put(dir.File("a/b/c/d/file"), "x"));
    ASSERT_EQ(0, symlink(dir.File("a/b").fn_str(), dir.File("a/b/c/d/link").fn_str()));
    const struct {
        const char* relative;
        int spare;
        bool link;
    } rows[] = {
        {"a/b/c/d/file", 4, false},
        {"a/b/c/d/link/c", 4, true},
        {"a/b/c/missing/link", 4, false},
        {"a/b/c/d/file", 1, true},   // the root opens, the folder below not
        {"a/b/c/d/file", 0, true},
        {"", 0, false},              // the root alone is not looked at
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.relative) + " with " + std::to_string(row.spare) + " descriptors to spare");
        const int wrong = WithSpareDescriptors(row.spare, [&] {
            int count = 0;
            for (int i = 0; i < 500; ++i)
                count += ebImportPathHasLink(dir.Path(), row.relative) != row.link;
            return std::min(count, 99);
        });
        EXPECT_EQ(0, wrong) << "answers wrong out of 500 (-1: the check did not end)";
    }
    // The folders an import would make: where it cannot look, none, so
    // that undoing the import never removes a folder that was there.
    const wxString deeper = dir.File("a/b/c/d/e/f");
    const struct {
        int spare;
        size_t missing;
    } folders[] = {{4, 2}, {0, 0}};
    for (const auto& row : folders) {
        SCOPED_TRACE(std::to_string(row.spare) + " descriptors to spare");
        EXPECT_EQ(0, WithSpareDescriptors(row.spare, [&] {
            int count = 0;
            for (int i = 0; i < 500; ++i)
                count += ebMissingFolders(deeper).size() != row.missing ||
                         !ebMissingFolders(dir.File("a/b")).empty();
            return std::min(count, 99);
        }));
    }
}

TEST(EbookImportHelpers, PathChecksRefuseFoldersTheyMayNotLookInto)
{
    // Permission bits stop everyone but the superuser: as root the test runs
    // again as an ordinary user.  A folder that cannot be looked into may
    // hold a link, or the folders an import would make: the path counts as
    // a link, and none of the folders is named.
    if (testutil::RanAgainUnprivileged())
        return;
    testutil::TempDir dir;
    for (const char* folder : {"a/open", "a/locked", "a/closed"})
        ASSERT_TRUE(Put(dir.File(wxString(folder) + "/b/file"), "x"));
    ASSERT_EQ(0, symlink(dir.File("a/open/b").fn_str(), dir.File("a/open/link").fn_str()));
    // No permission at all; and readable but not to be entered.
    const FolderMode locked(dir.File("a/locked"), 0);
    const FolderMode closed(dir.File("a/closed"), 0600);
    if (!KeptOut(dir.File("probe")))
        GTEST_SKIP() << "permission bits do not keep this user out of a folder";
    const struct {
        const char* root;   // below the test's folder
        const char* relative;
        bool link;
        const char* at;     // where the look stopped
        bool unreadable;
    } rows[] = {
        {"", "a/open/b/file", false, "", false},
        {"", "a/open/link/file", true, "a/open/link", false},
        {"", "a/locked/b/file", true, "a/locked", true},
        {"", "a/closed/b/file", true, "a/closed", true},
        {"", "a/locked/missing", true, "a/locked", true},
        // The folder itself is looked at, not into.
        {"", "a/locked", false, "", false},
        // The root is entered, never looked at.
        {"a/locked", "b/file", true, "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.root) + " " + row.relative);
        const wxString root = *row.root ? dir.File(row.root) : dir.Path();
        ebPathLinkFinding finding;
        EXPECT_EQ(row.link, ebImportPathHasLink(root, row.relative, &finding));
        if (row.link) {
            EXPECT_EQ(row.at, testutil::Utf8(finding.at));
            EXPECT_EQ(row.unreadable, finding.unreadable);
        }
    }
    const struct {
        const char* folder;
        std::vector<const char*> missing;
    } folders[] = {
        {"a/open/b/c/d", {"a/open/b/c", "a/open/b/c/d"}},
        {"a/locked/b/c/d", {}},
        {"a/locked/c", {}},
        {"a/closed/b/c", {}},
    };
    for (const auto& row : folders) {
        SCOPED_TRACE(row.folder);
        std::vector<std::string> expected, missing;
        for (const char* folder : row.missing)
            expected.push_back(testutil::Utf8(dir.File(folder)));
        for (const wxString& folder : ebMissingFolders(dir.File(row.folder)))
            missing.push_back(testutil::Utf8(folder));
        EXPECT_EQ(expected, missing);
    }
}

TEST(EbookImportHelpers, PreparingPages)
{
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    const std::string doctype = std::string(kDoctype) + "\n";
    // A root "html" in no namespace is an Open eBook document's, and goes
    // into XHTML's when the page takes XHTML 1.1's document type.
    const std::string html = "<html xmlns=\"http://www.w3.org/1999/xhtml\"";
    const std::string oeb101 = "<!DOCTYPE html PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0.1 Document//EN\" "
                               "\"http://openebook.org/dtds/oeb-1.0.1/oebdoc101.dtd\">\n";
    // Another namespace the page's root declares under a prefix ("o:"), as
    // pages saved by word processors do.
    const std::string office = " xmlns:o=\"urn:schemas-microsoft-com:office:office\"";
    // UTF-16 after its byte-order mark; each byte of latin1 is one letter.
    const auto utf16 = [](const std::string& latin1, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : latin1)
            bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return bytes;
    };
    const struct {
        const char* name;
        std::string page;
        std::string expected;   // empty: left as it is
    } rows[] = {
        {"declared", "<?xml version=\"1.0\"?>\n" + html + "/>\n", ""},
        {"declared, in no namespace", "<?xml version=\"1.0\"?>\n<html/>\n",
         "<?xml version=\"1.0\"?>\n" + doctype + html + "/>\n"},
        {"document type only", "<!doctype html>\n<html/>\n", decl + "<!doctype html>\n<html/>\n"},
        {"document type on a later line", "\n" + doctype + "<html/>", decl + "\n" + doctype + "<html/>"},
        {"neither", "<html>\r\n<p>x</p>\r\n</html>", decl + doctype + html + ">\r\n<p>x</p>\r\n</html>"},
        {"neither, in XHTML's namespace", html + "><p>x</p></html>", decl + doctype + html + "><p>x</p></html>"},
        {"document type only quoted in the text", "<html><p>&lt;!DOCTYPE</p>\n<pre><!DOCTYPE x></pre></html>\n",
         decl + doctype + html + "><p>&lt;!DOCTYPE</p>\n<pre><!DOCTYPE x></pre></html>\n"},
        {"byte-order mark", "\xEF\xBB\xBF<html/>\n", decl + doctype + html + "/>\n"},
        {"byte-order mark before a declaration", "\xEF\xBB\xBF<?xml version=\"1.0\"?><html/>\n",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + doctype + html + "/>\n"},
        {"Open eBook 1.0.1 after a declaration", "<?xml version=\"1.0\"?>\n" + oeb101 + "<html>\n<head/>\n</html>\n",
         "<?xml version=\"1.0\"?>\n" + doctype + html + ">\n<head/>\n</html>\n"},
        {"Open eBook 1.2 without a declaration, over two lines",
         "<!DOCTYPE html PUBLIC '+//ISBN 0-9673008-1-9//DTD OEB 1.2 Document//EN'\n"
         "  'http://openebook.org/dtds/oeb-1.2/oebdoc12.dtd'>\n<html xml:lang=\"en\">\n</html>\n",
         decl + doctype + html + " xml:lang=\"en\">\n</html>\n"},
        {"Open eBook with an internal subset",
         "<!DOCTYPE html PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Document//EN\" "
         "\"http://openebook.org/dtds/oeb-1.0/oebdoc1.dtd\" [\n<!ENTITY co \"Company > Firm\">\n]>\n<html>&co;</html>",
         decl + std::string(kDoctype).substr(0, strlen(kDoctype) - 1) +
             " [\n<!ENTITY co \"Company > Firm\">\n]>\n" + html + ">&co;</html>"},
        {"Open eBook in XHTML's namespace", oeb101 + html + "/>", decl + doctype + html + "/>"},
        {"declared, with a comment and an instruction before the root",
         "<?xml version=\"1.0\"?>\n<!-- <html> -->\n<?xml-stylesheet href=\"a.css\" type=\"text/css\"?>\n<html lang='en'/>",
         "<?xml version=\"1.0\"?>\n<!-- <html> -->\n<?xml-stylesheet href=\"a.css\" type=\"text/css\"?>\n" + doctype +
             html + " lang='en'/>"},
        {"HTML 4", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><BODY>x</BODY></HTML>",
         decl + "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><BODY>x</BODY></HTML>"},
        {"a root that only begins with html", "<?xml version=\"1.0\"?>\n<htmlx/>\n", ""},
        // Only "xmlns" itself declares the default namespace: one under a
        // prefix leaves the page in none.
        {"a namespace under a prefix only", "<html" + office + ">\n<p>x</p></html>\n",
         decl + doctype + html + office + ">\n<p>x</p></html>\n"},
        {"elements under the prefix", oeb101 + "<html" + office + "><o:p>x</o:p></html>",
         decl + doctype + html + office + "><o:p>x</o:p></html>"},
        {"a root under a prefix", "<x:html xmlns:x=\"http://www.w3.org/1999/xhtml\"><x:p/></x:html>",
         decl + doctype + "<x:html xmlns:x=\"http://www.w3.org/1999/xhtml\"><x:p/></x:html>"},
        {"a namespace under a prefix and the default one",
         "<?xml version=\"1.0\"?>\n<html" + office + " xmlns=\"http://www.w3.org/1999/xhtml\"><o:p/></html>", ""},
        // An instruction whose name begins with "xml" is no declaration.
        {"a style sheet instruction first", "<?xml-stylesheet href=\"a.css\" type=\"text/css\"?>\n<html/>\n",
         decl + doctype + "<?xml-stylesheet href=\"a.css\" type=\"text/css\"?>\n" + html + "/>\n"},
        {"a style sheet instruction after a declaration",
         "<?xml version=\"1.0\"?><?xml-stylesheet href=\"a.css\"?>\n" + html + "/>\n", ""},
        // A page in UTF-16 names its set by its byte-order mark, which stays
        // in front.
        {"Open eBook in UTF-16 after a declaration",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + oeb101 + "<html>\n<p>\xE9</p></html>\n", false),
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + doctype + html + ">\n<p>\xE9</p></html>\n", false)},
        {"UTF-16, big-endian, without a declaration", utf16("<html>\n<p>\xE9</p></html>\n", true),
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n" + doctype + html + ">\n<p>\xE9</p></html>\n", true)},
        {"UTF-16 declared, in XHTML's namespace",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + html + "/>\n", false), ""},
        {"Open eBook in Shift_JIS",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n" + oeb101 +
             "<html><head><meta content=\"text/html; charset=Shift_JIS\"/></head><p>\x93\xFA\x96\x7B \x5C</p></html>",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n" + doctype + html +
             "><head><meta content=\"text/html; charset=Shift_JIS\"/></head><p>\x93\xFA\x96\x7B \x5C</p></html>"},
        {"Latin-1",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"/>\n<p>\xE9</p>\n",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n" + doctype +
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"/>\n<p>\xE9</p>\n"},
        {"unknown character set", "<meta charset=no-such-set>\n<p/>\n", ""},
        // A name the character set goes by that an XML declaration cannot
        // hold (a ":"): no declaration could name it.
        {"a character set named as XML cannot name it",
         "<meta content=\"text/html; charset=ISO_8859-1:1987\"/>\n<p>\xE9</p>\n", ""},
        {"not UTF-8 after all", "<p>\xE9\xFF</p>\n", ""},
        // UTF-8 by the system converter's rules: no surrogates, overlong
        // forms or code points above U+10FFFF.
        {"a surrogate in UTF-8", "<p>\xED\xA0\x80</p>\n", ""},
        {"an overlong form in UTF-8", "<p>\xE0\x80\xAF</p>\n", ""},
        {"beyond U+10FFFF in UTF-8", "<p>\xF4\x90\x80\x80</p>\n", ""},
        {"UTF-8 cut short", "<p>\xF0\x9F\x98", ""},
        {"four-byte UTF-8", "<p>\xF0\x9F\x98\x80</p>", decl + doctype + "<p>\xF0\x9F\x98\x80</p>"},
        // A set in which ASCII bytes may stand for other characters (here
        // the backslash, which is the yen sign) is read decoded.
        {"Shift_JIS", "<meta content=\"text/html; charset=Shift_JIS\"/>\n<p>\x93\xFA\x96\x7B \x5C</p>\n",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\n" + doctype +
             "<meta content=\"text/html; charset=Shift_JIS\"/>\n<p>\x93\xFA\x96\x7B \x5C</p>\n"},
        {"empty", "", ""},
    };
    testutil::TempDir dir;
    for (const auto& row : rows) {
        const wxString path = dir.File("page.html");
        ASSERT_TRUE(testutil::WriteBytes(path, row.page));
        EXPECT_EQ(!row.expected.empty(), ebPrepareImportedPage(path)) << row.name;
        EXPECT_EQ(row.expected.empty() ? row.page : row.expected, testutil::ReadBytes(path)) << row.name;
    }
}

TEST(EbookImportHelpers, TitlesOfImportedPagesAreReadInTheirCharacterSet)
{
    const struct {
        const char* name;
        std::string page;
        const char* title;   // UTF-8
    } rows[] = {
        {"UTF-8 without a declaration", "<title>Caf\xC3\xA9</title>", "Caf\xC3\xA9"},
        {"Latin-1", "<meta content=\"text/html; charset=ISO-8859-1\"/><title>Caf\xE9</title>", "Caf\xC3\xA9"},
        {"Latin-1 in a heading", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"/>\r\n"
                                 "<h2>Cr\xE8me\r\nbr\xFBl\xE9" "e</h2>",
         "Cr\xC3\xA8me\nbr\xC3\xBBl\xC3\xA9" "e"},
        {"Shift_JIS", "<meta content=\"text/html; charset=Shift_JIS\"/><title>\x93\xFA\x96\x7B</title>", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"an unknown set: read as UTF-8", "<meta content=\"text/html; charset=no-such-set\"/><title>Caf\xC3\xA9</title>", "Caf\xC3\xA9"},
        {"declared UTF-8 but not", "<meta content=\"text/html; charset=utf-8\"/><title>Caf\xE9</title>", ""},
        {"empty", "", ""},
    };
    testutil::TempDir dir;
    for (const auto& row : rows) {
        const wxString path = dir.File("page.html");
        ASSERT_TRUE(testutil::WriteBytes(path, row.page));
        EXPECT_EQ(wxString::FromUTF8(row.title), ebImportedPageTitle(path)) << row.name;
    }
}

TEST(EbookImportHelpers, BasicInfoAndEntriesOfAnEpub)
{
    testutil::TempDir dir;
    const wxString book = dir.File("book.epub");
    ASSERT_TRUE(Put(book, ZipBytes(ForeignBook())));
    ebEpubParser parser;
    ebBasicInfo info;
    wxString cover;
    ASSERT_TRUE(parser.ReadBasicInfo(book, info, cover));
    EXPECT_EQ(wxString("Foreign Book"), info.GetTitle());
    EXPECT_EQ(wxString("OEBPS/Images/cover.jpg"), cover);
    // Not an EPUB, or one without a package: false, nothing changed.
    ASSERT_TRUE(Put(dir.File("plain.zip"), ZipBytes({{"a.txt", "a"}})));
    for (const wxString& path : {dir.File("plain.zip"), dir.File("missing.epub"), dir.File("plain.zip") + "x"}) {
        EXPECT_FALSE(parser.ReadBasicInfo(path, info, cover)) << path;
        EXPECT_EQ(wxString("Foreign Book"), info.GetTitle());
        EXPECT_EQ(wxString("OEBPS/Images/cover.jpg"), cover);
    }

    const wxString target = dir.File("out.css");
    ASSERT_TRUE(ebEpubParser::ExtractFileFromArchive(book, "OEBPS/Styles/book.css", target));
    EXPECT_EQ("p { margin: 0 }\n", testutil::ReadBytes(target));
    // A name that is not in the archive (names compare exactly) leaves the file as it was.
    EXPECT_FALSE(ebEpubParser::ExtractFileFromArchive(book, "oebps/styles/book.css", target));
    EXPECT_EQ("p { margin: 0 }\n", testutil::ReadBytes(target));
}
