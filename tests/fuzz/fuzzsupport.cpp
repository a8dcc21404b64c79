// Toolkit start-up, scratch folder and file helpers of the fuzz drivers.
#include "fuzzsupport.h"

#ifdef PIMBREL_FUZZ_GUI
#include "displaywait.h"
#endif

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

namespace {

void IgnoreAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

// remove() takes files and empty folders alike. A nonzero result stops nftw, so the first entry
// that cannot be removed ends the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

void RemoveScratch()
{
    RemoveTree(ScratchFolder());
}

} // namespace

void StartToolkit(bool gui)
{
    (void)gui;
    static bool started = false;
    if (started)
        return;
    // Set before the work is done: each failure below exits the process, so no later call meets a
    // half-started toolkit.
    started = true;
    // Static because the toolkit can keep using argc and argv after this function returns.
    static int argc = 1;
    static char name[] = "pimbrel-fuzz";
    static char* argv[] = {name, nullptr};
#ifdef PIMBREL_FUZZ_GUI
    if (gui) {
        const testutil::DisplayHold display;
        if (!display.Ok()) {
            fprintf(stderr, "cannot start the toolkit: %s\n", display.Problem());
            exit(1);
        }
        // wxEntryStart uses the application object already set, so this has to come first.
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv)) {
            fprintf(stderr, "cannot start the toolkit (is DISPLAY set? run under xvfb-run)\n");
            exit(1);
        }
    } else
#endif
    if (!wxInitialize(argc, argv)) {
        fprintf(stderr, "cannot start the toolkit\n");
        exit(1);
    }
    wxSetAssertHandler(IgnoreAssertion);
    // Readers log what they refuse; a fuzzer has no one to read it.
    delete wxLog::SetActiveTarget(nullptr);
    wxLog::EnableLogging(false);
}

const wxString& ScratchFolder()
{
    static wxString folder;
    if (folder.empty()) {
        std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/pimbrel-fuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) {
            perror("mkdtemp");
            exit(1);
        }
        folder = wxString::FromUTF8(pattern.c_str());
        // Registered after the static folder is constructed, so at exit the handler runs before
        // that string is destroyed and can still read the path.
        atexit(RemoveScratch);
    }
    return folder;
}

wxString ScratchPath(const wxString& name)
{
    return ScratchFolder() + wxT("/") + name;
}

bool WriteFile(const wxString& path, const uint8_t* data, size_t size)
{
    FILE* file = fopen(path.utf8_str(), "wb");
    if (!file)
        return false;
    const bool ok = fwrite(data, 1, size, file) == size;
    // The file is closed even after a short write, and a failed close counts as a failed write
    // because buffered bytes may be lost there. Empty input gives an empty file and true.
    return fclose(file) == 0 && ok;
}

void RemoveTree(const wxString& folder)
{
    // Folders made unreadable or unwritable by an archive's permission bits
    // are opened up first.
    nftw(folder.utf8_str(), [](const char* path, const struct stat* st, int type, struct FTW*) {
        // chmod follows links, so links are skipped to leave the modes of their targets alone.
        if (type != FTW_SL && st && S_ISDIR(st->st_mode))
            chmod(path, 0700);
        return 0;
    }, 16, FTW_PHYS);
    // FTW_DEPTH visits a folder after its contents, when it is empty and can be removed; FTW_PHYS
    // reports a link itself, not its target.
    nftw(folder.utf8_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace fuzz
