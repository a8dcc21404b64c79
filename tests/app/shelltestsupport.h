// Helpers of the start-up, settings, locale and resource tests: environment
// overrides, running the built program as a child process, and small zips.
#pragma once

#include "testutil.h"

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class wxColour;
class wxPoint;
class wxSize;
class wxWindow;

namespace shelltest {

// The environment and user-folder helpers live in the shared test support.
using testutil::EnvOverride;
using testutil::UserFolders;

struct RunResult {
    int status = -1;        // the exit status; -1 when it did not exit
    int signal = 0;         // the signal that ended it
    bool timedOut = false;  // still running after two minutes, and killed
    std::string out;
    std::string err;
};

// The built program (beside the build tree's src folder).
wxString ProgramPath();
// Runs the program with the arguments in the folder, with a clean
// environment: the user folders, this process's DISPLAY, LANG=C.UTF-8,
// PATH and sanitizer options.  Output and errors are captured separately.
RunResult RunProgram(const std::vector<wxString>& args, const wxString& folder,
                     const UserFolders& user, const std::vector<wxString>& extraEnv = {});

// RunProgram on a machine without a display: no DISPLAY, no WAYLAND_DISPLAY,
// and a runtime folder of its own without the socket of a Wayland display.
RunResult RunProgramWithoutDisplay(const std::vector<wxString>& args, const wxString& folder,
                                   const UserFolders& user);

// A program left running beside the test (an X server, a window manager,
// the built program on that server): started in a process group of its own
// with exactly the given environment, its output thrown away unless asked
// for; the group is killed and the program reaped when the object goes.
class BackgroundProgram {
public:
    BackgroundProgram() = default;
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // argv[0] is looked up on this process's PATH.  With keepFd at 0 or above that
    // descriptor reaches the program as descriptor 3; with an errors file the
    // program's standard error goes there instead, and with an output file its
    // standard output.  False when it could not be started.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& envp, int keepFd = -1,
               const std::string& errorsFile = std::string(), const std::string& outputFile = std::string());
    // Whether it still runs (it is reaped when it has ended).
    bool Running();
    // Its process id; -1 when it was not started.
    int Pid() const { return m_pid; }
    // Asks its process group to end (SIGTERM), so that it can tidy up (an X
    // server removes its lock file and socket), and waits for it; after ten
    // seconds the group is killed.
    void Stop();

private:
    int m_pid = -1;
};

// What xprop says about the display (":N"), as one text; empty when it fails.
std::string Xprop(const std::string& display, const std::vector<std::string>& arguments);
// The X window ids ("0x...", as xprop writes them) in a text, in order.
std::vector<std::string> XWindowIds(const std::string& text);
// The X window of a top-level window of this program that is on the screen,
// as xprop writes it; empty when it has none.
std::string XWindowOf(const wxWindow* window);

// The size of the top-level window as the X server last reported it, without
// a window manager's frame.  GetSize() takes a new size as soon as it is set;
// this one only once the server (or the window manager) has applied it.  An
// empty size when the window has no X window.
wxSize SizeOnServer(const wxWindow* topLevel);

// The program's window that holds the keyboard within the top-level window,
// as GTK has it: the innermost one whose widget is or holds GTK's focus (a
// part of a control, such as the button of a combo box, that the toolkit does
// not report as focused, counts as that control); null when none does.
wxWindow* KeyboardHolder(const wxWindow* topLevel);

// The colour of the pixel at the point of the window's client area, as the X
// server has it; an invalid colour when it cannot be read.
wxColour PixelAt(wxWindow* window, const wxPoint& point);

// An X server of its own (Xvfb) with openbox managing it, or bare; both are
// ended when the object goes.
class ManagedServer {
public:
    // The screen ("WxHxDepth") unless another is asked for.
    static constexpr const char kDefaultScreen[] = "1280x1024x24";

    ManagedServer() = default;
    // Ends openbox, then the server.
    ~ManagedServer();
    ManagedServer(const ManagedServer&) = delete;
    ManagedServer& operator=(const ManagedServer&) = delete;

    // Starts the server for the user folders with the screen given, then
    // openbox, and waits until openbox has taken the display; returns what
    // went wrong, or an empty text.
    std::string Start(const UserFolders& user, const std::string& screen = kDefaultScreen);
    // Starts the server alone, with the default screen and no window manager.
    std::string StartBare(const UserFolders& user);
    // ":N"; empty until Start or StartBare succeeded.
    const std::string& Display() const { return m_display; }

private:
    BackgroundProgram m_server;
    BackgroundProgram m_windowManager;
    std::string m_display;
};

// Whether a window manager has announced itself on the display (":N").
bool HasWindowManager(const std::string& display);

// For GUI tests that must hold on a bare X server as under a window manager
// (which does some of the program's work for it: it gives a new window the
// keyboard, and gives it back to another as one closes).  Unless this run is
// one it started or already has a window manager (the pass of a whole test
// program under openbox), runs the current test again in this test
// program on a ManagedServer (its output joins this one's) and fails the
// test unless that run passed.  On a display that has a window manager of
// its own (a desktop) it then runs the test once more on a bare ManagedServer
// in the same way, and returns false: the caller ends, its run here would be
// a third under a window manager.  Otherwise it returns true, and the caller
// goes on with its own run, which is then either the run under the window
// manager or one on a display without any.
bool RunBareAndUnderWindowManager();

// Whether this run is one that RunBareAndUnderWindowManager started.
bool IsRerun();

// Runs the current test again in this test program on the display (":N"),
// with the variable (NAME=VALUE, when given) in its environment besides this
// one's; its output joins this one's.  Fails the test, saying where it ran,
// unless that run passed.
void RunThisTestOn(const std::string& display, const std::string& where, const std::string& variable = std::string());

// The environment the built program gets from RunProgram, for the user
// folders, on the display given (":N"; empty: this process's DISPLAY).
std::vector<std::string> ProgramEnvironment(const UserFolders& user, const std::string& display = std::string());

// Writes a zip with the given entries (name, bytes).
bool WriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries);

// The bytes of one entry of a zip; false when the zip cannot be read or
// has no such entry.
bool ReadZipEntry(const wxString& zip, const wxString& name, std::string& bytes);

// Copies the source tree's sample book into the folder; its project file
// is folder + "/sample.ebkproj".
bool CopySample(const wxString& folder);

// Checks an EPUB with epubcheck; true when it reports neither errors nor
// warnings.  The report is returned in report.  A test of several books
// checks them in one run (testutil::EpubcheckBatch).
bool EpubCheck(const wxString& epub, std::string& report);

} // namespace shelltest
