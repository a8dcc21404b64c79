// Makes and times projects that hold many metadata items, for
// bench/many-items.sh:
//   pimbrel-manyitems make attributes|instances COUNT PROJECTFILE CHAPTER...
//     writes a project whose author has one instance carrying COUNT
//     attributes, or COUNT instances of one attribute each, as the program's
//     own document saves it; the chapters are its content files, relative to
//     the project file's folder.
//   pimbrel-manyitems time PROJECTFILE
//     prints, in seconds, the time to read the file's bytes (the floor), to
//     open the project (the document's own opening), to save it (the safe
//     save, beside the file) and to build its book: the best of three runs,
//     or the one run when that took more than ten seconds.
// Needs a display (the cover design holds fonts), as the program itself does.
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

const ebProjectHost& QuietHost()
{
    static ebQuietProjectHost quiet;
    return quiet.Host();
}

double Seconds(const std::function<void()>& work)
{
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best)
            best = took.count();
        if (took.count() > 10)
            break;
    }
    return best;
}

bool Make(const char* kind, long count, const wxString& path, int chapters, char** names)
{
    ebDocument doc(QuietHost());
    doc.SetFilename(path, false);
    doc.m_fileLocations.m_projectFolder = wxFileName(path).GetPath();
    doc.m_fileLocations.m_workingFolder = wxT("build");
    doc.m_fileLocations.m_destinationFile = wxFileName(path).GetName() + wxT(".epub");
    for (int i = 0; i < chapters; ++i) {
        ebHtmlFile file(wxString::FromUTF8(names[i]));
        file.m_tocTitle = wxFileName(file.m_location).GetName();
        doc.m_fileLocations.m_htmlFiles.Add(file);
    }
    ebBasicInfo& info = doc.m_basicInfo;
    info.SetTitle(wxT("Benchmark"));
    info.SetLanguage(wxT("en"));
    info.SetId(wxT("urn:uuid:3b1c1f0e-0000-4000-8000-00000000beef"));
    doc.m_epubOptions.m_generateCoverPage = false;
    ebElement& author = info.m_author;
    author.m_instances.Clear();
    if (strcmp(kind, "attributes") == 0) {
        auto instance = std::make_unique<ebElementInstance>();
        instance->SetAttributeValue(wxT("Value"), wxT("Bench Writer"));
        for (long i = 0; i < count; ++i)
            instance->SetAttributeValue(wxString::Format(wxT("a%06ld"), i),
                                        wxString::Format(wxT("value of attribute %06ld"), i));
        author.m_instances.Add(std::move(instance));
    } else if (strcmp(kind, "instances") == 0) {
        for (long i = 0; i < count; ++i) {
            auto instance = std::make_unique<ebElementInstance>();
            instance->SetAttributeValue(wxT("Value"), wxString::Format(wxT("Bench Writer %06ld"), i));
            author.m_instances.Add(std::move(instance));
        }
    } else {
        fprintf(stderr, "unknown kind %s\n", kind);
        return false;
    }
    wxFileOutputStream out(path);
    return out.IsOk() && doc.Write(out) && out.Close();
}

bool Time(const wxString& path)
{
    const double floor = Seconds([&] {
        wxFFile file(path, wxT("rb"));
        std::string bytes(static_cast<size_t>(file.Length()), '\0');
        file.Read(&bytes[0], bytes.size());
    });
    bool ok = true;
    std::unique_ptr<ebDocument> doc;
    const double open = Seconds([&] {
        doc = std::make_unique<ebDocument>(QuietHost());
        doc->SetFilename(path, false);
        if (!doc->OnOpenDocument(path)) {
            ok = false;
            fprintf(stderr, "could not open %s\n", static_cast<const char*>(path.utf8_str()));
        }
    });
    const wxString saved = path + wxT(".saved");
    const double save = Seconds([&] {
        if (!doc->DoSaveDocument(saved, false)) {
            ok = false;
            fprintf(stderr, "could not save %s\n", static_cast<const char*>(saved.utf8_str()));
        }
    });
    wxRemoveFile(saved);
    wxString log;
    const double build = Seconds([&] {
        log.clear();
        if (!doc->Build(log)) {
            ok = false;
            fprintf(stderr, "%s\n", static_cast<const char*>(log.utf8_str()));
        }
    });
    printf("%.4f %.4f %.4f %.4f\n", floor, open, save, build);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool make = argc >= 5 && strcmp(argv[1], "make") == 0;
    const bool time = argc == 3 && strcmp(argv[1], "time") == 0;
    if (!make && !time) {
        fprintf(stderr,
                "usage: %s make attributes|instances COUNT PROJECTFILE CHAPTER...\n"
                "       %s time PROJECTFILE\n",
                argv[0], argv[0]);
        return 2;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) {
        fprintf(stderr, "%s: the toolkit cannot start (no display?)\n", argv[0]);
        return 2;
    }
    wxFileName project(wxString::FromUTF8(argv[make ? 4 : 2]));
    project.MakeAbsolute();
    bool ok;
    if (make)
        ok = Make(argv[2], strtol(argv[3], nullptr, 10), project.GetFullPath(), argc - 5, argv + 5);
    else
        ok = Time(project.GetFullPath());
    wxEntryCleanup();
    if (!ok)
        fprintf(stderr, "%s: failed\n", argv[0]);
    return ok ? 0 : 1;
}
