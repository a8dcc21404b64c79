// Times the e-book import on books whose manifest lists one page many times
// under one id, to show that the import handles the file once and grows with
// the package, no faster:
//   pimbrel-importlarge FOLDER COUNT...
// For each COUNT it writes FOLDER/bookCOUNT.epub (a 13 KB page listed COUNT
// times in the manifest and the spine), imports it into a fresh project
// folder, and prints the import's time, the floor (unpacking the book and
// parsing its package as XML, which no import can skip), the import's time
// over the floor's, and the ratio of the import's time to that of the first
// COUNT beside the ratio of the counts (linear growth gives the same ratio).
// Two more jobs, one a process, so that a script can take the peak memory of
// each on its own:
//   pimbrel-importlarge huge-book BYTES OUT   writes an EPUB whose one page
//       is BYTES long (one paragraph repeated, a few hundred KB packed)
//   pimbrel-importlarge crafted-book KIND SIZE OUT   writes a small EPUB
//       (a few hundred KB packed at most) one of whose documents is
//       crafted.  For these kinds SIZE is the document's length in bytes:
//       KIND "label" an NCX with one label of that length, "description" a
//       package with one description of that length, "subjects" a package
//       of tiny dc:subject elements, "navpoints" an NCX of as many entries
//       as fit.  For these SIZE counts what is crafted: "folders" a
//       package whose manifest lists an image SIZE folders deep
//       ("a/a/.../x.png"), "href" a package whose manifest lists an image
//       whose name is SIZE bytes long, "ncxsrc" an NCX entry whose target
//       is SIZE bytes long, "name" a package holding an element whose name
//       is SIZE bytes long, "encoding" a package whose XML declaration
//       names an encoding SIZE bytes long, "doctype" a package whose
//       document type is named by SIZE bytes, "entities" a package whose
//       internal subset declares SIZE + 1 entities, each but the last
//       standing for the next, and names the first in an attribute,
//       "expansion" a package whose attribute names an entity of 1,000
//       bytes so often that it expands to SIZE bytes, "entitytitle" a
//       package whose title, made by entities that nest, is about SIZE
//       characters long (blanks before it make the package as long as the
//       title, as the XML reader asks of an expansion past its first 8 MB)
//   pimbrel-importlarge import BOOK FOLDER    imports the book into the new
//       project folder FOLDER and prints the chapters, or why it was refused
#include "epub/ebebookimporter.h"
#include "model/ebbasicinfo.h"
#include "model/ebfilelocations.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxxmlparser.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

double Seconds(const std::function<void(int)>& work)
{
    // The best of three runs: the machine is shared.
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work(run);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best)
            best = took.count();
    }
    return best;
}

std::string Package(int count)
{
    std::string manifest, spine;
    for (int i = 0; i < count; ++i) {
        manifest += "<item id=\"same\" href=\"Text/page.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
        spine += "<itemref idref=\"same\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"id\">\n"
           "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Large</dc:title>"
           "<dc:identifier id=\"id\">urn:uuid:1</dc:identifier></metadata>\n"
           "<manifest>\n" + manifest + "</manifest>\n<spine>\n" + spine + "</spine>\n</package>\n";
}

// A page of about 13 KB.
std::string Page()
{
    std::string body;
    while (body.size() < 13000)
        body += "<p>The quick brown fox jumps over the lazy dog, again and again.</p>\n";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
           "<head><title>Page</title></head><body>\n" + body + "</body></html>\n";
}

// An EPUB whose one page is the given number of bytes long, written as it is
// packed, never held whole.
bool WriteHugeBook(const wxString& path, unsigned long long bytes)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, 9, wxConvUTF8);
    const auto add = [&zip](const char* name, const std::string& text) {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(text.data(), text.size());
    };
    add("mimetype", "application/epub+zip");
    add("OEBPS/content.opf",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"id\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Huge</dc:title>"
        "<dc:identifier id=\"id\">urn:uuid:1</dc:identifier></metadata>\n"
        "<manifest><item id=\"page\" href=\"Text/page.xhtml\" media-type=\"application/xhtml+xml\"/></manifest>\n"
        "<spine><itemref idref=\"page\"/></spine>\n</package>\n");
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                             "<head><title>Huge</title></head><body>\n";
    const std::string tail = "</body></html>\n";
    const std::string paragraph = "<p>The quick brown fox jumps over the lazy dog, again and again.</p>\n";
    std::string block;
    while (block.size() < (1 << 20))
        block += paragraph;
    zip.PutNextEntry(wxT("OEBPS/Text/page.xhtml"));
    zip.Write(head.data(), head.size());
    unsigned long long left = bytes > head.size() + tail.size() ? bytes - head.size() - tail.size() : 0;
    while (left > 0) {
        const size_t n = static_cast<size_t>(std::min<unsigned long long>(left, block.size()));
        zip.Write(block.data(), n);
        left -= n;
    }
    zip.Write(tail.data(), tail.size());
    return zip.Close() && file.Close();
}

// An EPUB of a package, an NCX and one page, one of the first two filled to
// the given size with a unit repeated between its head and its tail.
bool WriteCraftedBook(const wxString& path, const std::string& kind, unsigned long long bytes)
{
    const std::string opfHead =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"id\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Crafted</dc:title>"
        "<dc:identifier id=\"id\">urn:uuid:1</dc:identifier>\n";
    const std::string opfTail =
        "</metadata>\n<manifest><item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
        "<item id=\"page\" href=\"Text/page.xhtml\" media-type=\"application/xhtml+xml\"/></manifest>\n"
        "<spine toc=\"ncx\"><itemref idref=\"page\"/></spine>\n</package>\n";
    const std::string ncxHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\"><head/>"
                                "<docTitle><text>Crafted</text></docTitle>\n<navMap>\n";
    const std::string ncxTail = "</navMap></ncx>\n";
    const std::string point = "<navPoint id=\"p\" playOrder=\"1\"><navLabel><text>";
    const std::string pointEnd = "</text></navLabel><content src=\"Text/page.xhtml\"/></navPoint>\n";
    const std::string opfItems =
        "</metadata>\n<manifest><item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
        "<item id=\"page\" href=\"Text/page.xhtml\" media-type=\"application/xhtml+xml\"/>";
    const std::string opfItemsTail = "</manifest>\n<spine toc=\"ncx\"><itemref idref=\"page\"/></spine>\n</package>\n";
    std::string entry, head, unit, tail;
    // Set for the kinds whose size counts units rather than bytes.
    bool countsUnits = false;
    if (kind == "folders" || kind == "href") {
        countsUnits = true;
        entry = "OEBPS/content.opf";
        head = opfHead + opfItems + "<item id=\"deep\" href=\"";
        unit = kind == "folders" ? "a/" : "a";
        tail = (kind == "folders" ? "x.png" : ".png") + std::string("\" media-type=\"image/png\"/>") + opfItemsTail;
    } else if (kind == "ncxsrc") {
        countsUnits = true;
        entry = "OEBPS/toc.ncx";
        head = ncxHead + point + "The Page</text></navLabel><content src=\"Text/";
        unit = "a";
        tail = ".xhtml\"/></navPoint>\n" + ncxTail;
    } else if (kind == "name") {
        countsUnits = true;
        entry = "OEBPS/content.opf";
        head = opfHead + "<";
        unit = "e";
        tail = "/>" + opfTail;
    } else if (kind == "encoding" || kind == "doctype") {
        countsUnits = true;
        entry = "OEBPS/content.opf";
        const size_t declared = opfHead.find("?>\n") + 3;
        head = kind == "encoding" ? "<?xml version=\"1.0\" encoding=\"" : opfHead.substr(0, declared) + "<!DOCTYPE ";
        unit = "n";
        tail = (kind == "encoding" ? "\"?>\n" : ">\n") + opfHead.substr(declared) + opfTail;
    } else if (kind == "entities") {
        // Each declaration differs, so the package is written whole.
        std::string declarations;
        for (unsigned long long i = 0; i < bytes; ++i)
            declarations += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">\n";
        declarations += "<!ENTITY e" + std::to_string(bytes) + " \"end\">\n";
        std::string opf = opfHead + opfTail;
        opf.insert(opf.find("<package"), "<!DOCTYPE package [\n" + declarations + "]>\n");
        opf.insert(opf.find("</metadata>"), "<meta name=\"entities\" content=\"&e0;\"/>\n");
        entry = "OEBPS/content.opf";
        head = opf;
        bytes = opf.size();
    } else if (kind == "expansion") {
        countsUnits = true;
        entry = "OEBPS/content.opf";
        head = opfHead + "<meta name=\"expansion\" content=\"";
        head.insert(head.find("<package"), "<!DOCTYPE package [<!ENTITY e \"" + std::string(1000, 'e') + "\">]>\n");
        unit = "&e;";
        tail = "\"/>\n" + opfTail;
        bytes /= 1000;
    } else if (kind == "entitytitle") {
        // e0 is a run of letters, each next entity sixteen of the one
        // before, the title four levels up.
        const std::string letters(static_cast<size_t>(std::max<unsigned long long>(1, bytes >> 16)), 't');
        std::string declarations = "<!ENTITY e0 \"" + letters + "\">\n";
        for (int level = 1; level <= 4; ++level) {
            declarations += "<!ENTITY e" + std::to_string(level) + " \"";
            for (int k = 0; k < 16; ++k)
                declarations += "&e" + std::to_string(level - 1) + ";";
            declarations += "\">\n";
        }
        std::string opf = opfHead + opfTail;
        opf.replace(opf.find("<dc:title>Crafted</dc:title>"), 28,
                    std::string(static_cast<size_t>(letters.size() << 16) + (1 << 20), ' ') +
                        "<dc:title>&e4;</dc:title>");
        opf.insert(opf.find("<package"), "<!DOCTYPE package [\n" + declarations + "]>\n");
        entry = "OEBPS/content.opf";
        head = opf;
        bytes = opf.size();
    } else if (kind == "label") {
        entry = "OEBPS/toc.ncx";
        head = ncxHead + point;
        unit = "a label that goes on ";
        tail = pointEnd + ncxTail;
    } else if (kind == "description") {
        entry = "OEBPS/content.opf";
        head = opfHead + "<dc:description>";
        unit = "a description that goes on ";
        tail = "</dc:description>" + opfTail;
    } else if (kind == "subjects") {
        entry = "OEBPS/content.opf";
        head = opfHead;
        unit = "<dc:subject>s</dc:subject>";
        tail = opfTail;
    } else if (kind == "navpoints") {
        entry = "OEBPS/toc.ncx";
        head = ncxHead;
        unit = point + "Entry" + pointEnd;
        tail = ncxTail;
    } else {
        return false;
    }
    if (countsUnits)
        bytes = head.size() + tail.size() + bytes * unit.size();
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, 9, wxConvUTF8);
    const auto add = [&zip](const std::string& name, const std::string& text) {
        zip.PutNextEntry(wxString::FromUTF8(name.c_str()));
        zip.Write(text.data(), text.size());
    };
    add("mimetype", "application/epub+zip");
    std::string block;
    while (!unit.empty() && block.size() < (1u << 20))
        block += unit;
    if (!unit.empty())
        block.resize(block.size() - block.size() % unit.size());
    const auto padded = [&](const std::string& name) {
        zip.PutNextEntry(wxString::FromUTF8(name.c_str()));
        zip.Write(head.data(), head.size());
        unsigned long long left =
            !unit.empty() && bytes > head.size() + tail.size() ? bytes - head.size() - tail.size() : 0;
        if (!unit.empty())
            left -= left % unit.size();
        while (left > 0) {
            const size_t n = static_cast<size_t>(std::min<unsigned long long>(left, block.size()));
            zip.Write(block.data(), n);
            left -= n;
        }
        zip.Write(tail.data(), tail.size());
    };
    if (entry == "OEBPS/content.opf")
        padded(entry);
    else
        add("OEBPS/content.opf", opfHead + opfTail);
    if (entry == "OEBPS/toc.ncx")
        padded(entry);
    else
        add("OEBPS/toc.ncx", ncxHead + point + "The Page" + pointEnd + ncxTail);
    add("OEBPS/Text/page.xhtml", Page());
    return zip.Close() && file.Close();
}

int ImportOnce(const wxString& book, const wxString& folder)
{
    ebFileLocations locations;
    locations.m_projectFolder = folder;
    ebBasicInfo info;
    wxArrayString errors;
    if (!ebEbookImporter(locations, info).ConvertFromExistingEbook(book, wxString(), errors)) {
        printf("refused: %s\n", static_cast<const char*>(wxJoin(errors, ' ', wxT('\0')).utf8_str()));
        return 0;
    }
    printf("imported %zu chapter(s)", locations.m_htmlFiles.GetCount());
    if (!locations.m_htmlFiles.IsEmpty())
        printf(", the first titled in %zu characters", locations.m_htmlFiles[0].m_tocTitle.length());
    printf(", the book titled in %zu characters\n", info.GetTitle().length());
    return 0;
}

wxString WriteBook(const wxString& folder, int count)
{
    const wxString path = folder + wxString::Format(wxT("/book%d.epub"), count);
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    const auto add = [&zip](const char* name, const std::string& text) {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(text.data(), text.size());
    };
    add("mimetype", "application/epub+zip");
    add("OEBPS/content.opf", Package(count));
    add("OEBPS/Text/page.xhtml", Page());
    zip.Close();
    file.Close();
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s FOLDER COUNT... | huge-book BYTES OUT | crafted-book KIND BYTES OUT | import BOOK FOLDER\n",
                argv[0]);
        return 2;
    }
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        fprintf(stderr, "cannot start the toolkit\n");
        return 1;
    }
    if (strcmp(argv[1], "huge-book") == 0 && argc == 4)
        return WriteHugeBook(wxString::FromUTF8(argv[3]), strtoull(argv[2], nullptr, 10)) ? 0 : 1;
    if (strcmp(argv[1], "crafted-book") == 0 && argc == 5)
        return WriteCraftedBook(wxString::FromUTF8(argv[4]), argv[2], strtoull(argv[3], nullptr, 10)) ? 0 : 1;
    if (strcmp(argv[1], "import") == 0 && argc == 4)
        return ImportOnce(wxString::FromUTF8(argv[2]), wxString::FromUTF8(argv[3]));
    const wxString folder = wxString::FromUTF8(argv[1]);
    printf("%-10s %11s %11s %8s %8s %8s\n", "entries", "import", "floor", "/floor", "ratio", "entries");
    double first = 0;
    int firstCount = 0;
    for (int a = 2; a < argc; ++a) {
        const int count = atoi(argv[a]);
        const wxString book = WriteBook(folder, count);
        bool imported = true;
        size_t chapters = 0;
        const double importTime = Seconds([&](int run) {
            ebFileLocations locations;
            locations.m_projectFolder = folder + wxString::Format(wxT("/project%d-%d"), count, run);
            ebBasicInfo info;
            wxArrayString errors;
            imported = ebEbookImporter(locations, info).ConvertFromExistingEbook(book, wxString(), errors) && imported;
            chapters = locations.m_htmlFiles.GetCount();
        });
        const double floorTime = Seconds([&](int run) {
            const wxString unpacked = folder + wxString::Format(wxT("/floor%d-%d"), count, run);
            QuenlarkArchiveUtilities::UnzipTo(book, unpacked);
            wxFileInputStream in(unpacked + wxT("/OEBPS/content.opf"));
            wxXmlDocument doc;
            wxXMLParser::LoadDocument(doc, in);
        });
        if (a == 2) {
            first = importTime;
            firstCount = count;
        }
        printf("%-10d %9.3f s %9.3f s %8.1f %8.2f %8.2f%s\n", count, importTime, floorTime, importTime / floorTime,
               importTime / first, static_cast<double>(count) / firstCount,
               imported && chapters == 1 ? "" : "  (import failed)");
        fflush(stdout);
    }
    return 0;
}
