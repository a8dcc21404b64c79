// Times the readers of the program's files at two sizes, to show that they
// grow with the file and no faster:
//   pimbrel-readlarge FOLDER SMALL LARGE
// For each reader it writes a file of SMALL and of LARGE entries into FOLDER
// (a project file with that many content files, an OPF with that many items,
// one with that many items sharing one id, a "strings.dat" with that many
// strings, a thumbnail cache index of that many folders), reads each, and
// prints one line per file: the reader's time, the time to read the file's
// bytes alone (the floor), and the ratio of the large to the small reading
// time (linear growth gives LARGE / SMALL).
// Needs a display (the project file holds a cover design, which has fonts).
#include "epub/ebepubparser.h"
#include "foundation/wxstringtable.h"
#include "imaging/wximagecache.h"
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace {

double Seconds(const std::function<void()>& work)
{
    // The best of three runs: the machine is shared.
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best)
            best = took.count();
    }
    return best;
}

// The host of the documents made here: nobody answers, nothing is shown.
const ebProjectHost& QuietHost()
{
    static ebQuietProjectHost quiet;
    return quiet.Host();
}

void ReadBytes(const wxString& path)
{
    wxFFile file(path, wxT("rb"));
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    file.Read(&bytes[0], bytes.size());
}

bool WriteText(const wxString& path, const std::string& text)
{
    wxFFile file(path, wxT("wb"));
    return file.IsOpened() && file.Write(text.data(), text.size()) == text.size() && file.Close();
}

wxString ProjectFile(const wxString& folder, int count)
{
    const wxString path = folder + wxString::Format(wxT("/p%d.ebkproj"), count);
    ebDocument doc(QuietHost());
    for (int i = 0; i < count; ++i) {
        ebHtmlFile file(wxString::Format(wxT("chapters/ch%06d.html"), i));
        file.m_tocTitle = wxString::Format(wxT("Chapter %d"), i);
        doc.m_fileLocations.m_htmlFiles.Add(file);
    }
    wxFileOutputStream out(path);
    doc.Write(out);
    return path;
}

wxString Package(const wxString& folder, int count, bool sharedId)
{
    std::string manifest, spine;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string id = sharedId ? "same" : "i" + n;
        manifest += "<item id=\"" + id + "\" href=\"Text/p" + n + ".xhtml\" media-type=\"application/xhtml+xml\"/>\n";
        spine += "<itemref idref=\"" + id + "\"/>\n";
    }
    const wxString path =
        folder + wxString::Format(wxT("/%s%d.opf"), sharedId ? wxT("shared") : wxT("package"), count);
    WriteText(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"id\">\n"
                    "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Large</dc:title></metadata>\n"
                    "<manifest>\n" + manifest + "</manifest>\n<spine>\n" + spine + "</spine>\n</package>\n");
    return path;
}

wxString StringsFile(const wxString& folder, int count)
{
    std::string text = "[Table]\nTableName=large\n[Strings]\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "String" + n + "_Name=Word " + n + "\nString" + n + "_Value=Mot " + n + "\n";
    }
    const wxString path = folder + wxString::Format(wxT("/strings%d.dat"), count);
    WriteText(path, text);
    return path;
}

// A thumbnail cache index of that many folders, as the cache writes it: a
// 32-bit pair count, then each folder and its cache file name as 32-bit byte
// counts and UTF-8.
wxString CacheIndex(const wxString& folder, int count)
{
    auto put32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    auto putString = [&](std::string& out, const std::string& text) {
        put32(out, uint32_t(text.size()));
        out += text;
    };
    std::string bytes;
    put32(bytes, uint32_t(count));
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        putString(bytes, "/home/reader/Pictures/album" + n);
        putString(bytes, "images-album" + n + "-1.cache");
    }
    const wxString path = folder + wxString::Format(wxT("/index%d.idx"), count);
    WriteText(path, bytes);
    return path;
}

void Row(const char* what, const std::function<wxString(int)>& make,
         const std::function<void(const wxString&)>& read, int small, int large)
{
    const wxString smallFile = make(small), largeFile = make(large);
    const double smallTime = Seconds([&] { read(smallFile); });
    const double largeTime = Seconds([&] { read(largeFile); });
    const double floorTime = Seconds([&] { ReadBytes(largeFile); });
    printf("%-26s %9.4f s %9.4f s %9.4f s %8.1f\n", what, smallTime, largeTime, floorTime, largeTime / smallTime);
    fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: %s FOLDER SMALL LARGE\n", argv[0]);
        return 2;
    }
    // A GUI application object, so that the toolkit sets up its display.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    const int small = atoi(argv[2]), large = atoi(argv[3]);
    printf("%-26s %11s %11s %11s %8s\n", "reader", wxString::Format(wxT("%d"), small).utf8_str().data(),
           wxString::Format(wxT("%d"), large).utf8_str().data(), "floor", "ratio");
    Row("project file", [&](int n) { return ProjectFile(folder, n); },
        [](const wxString& path) {
            ebDocument doc(QuietHost());
            wxFileInputStream file(path);
            wxBufferedInputStream in(file);
            doc.Read(in);
        },
        small, large);
    auto readPackage = [](const wxString& path) {
        ebBasicInfo info;
        ebFileLocations locations;
        wxString cover, page;
        ebEpubParser().ReadOPF(path, info, locations, cover, page);
    };
    Row("OPF", [&](int n) { return Package(folder, n, false); }, readPackage, small, large);
    Row("OPF, items sharing an id", [&](int n) { return Package(folder, n, true); }, readPackage, small, large);
    Row("strings.dat", [&](int n) { return StringsFile(folder, n); },
        [](const wxString& path) {
            wxStringTable table;
            table.LoadFile(path);
        },
        small, large);
    Row("thumbnail cache index", [&](int n) { return CacheIndex(folder, n); },
        [&](const wxString& path) {
            wxImageCache cache;
            cache.SetCacheStorageFolder(folder);
            cache.SetIndexFilename(wxFileNameFromPath(path));
            cache.LoadCacheIndex();
        },
        small, large);
    wxEntryCleanup();
    return 0;
}
