#include "shelltestsupport.h"

#include "epubcheck.h"
#include "foundation/pnlauncher.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/colour.h>
#include <wx/window.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <thread>
#include <wx/filefn.h>
#include <wx/log.h>

namespace shelltest {

wxString ProgramPath()
{
    // build/tests/app/app_gui_tests -> build/src/pimbrel
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    exe.RemoveLastDir();
    exe.RemoveLastDir();
    exe.AppendDir(wxT("src"));
    exe.SetFullName(wxT("pimbrel"));
    return exe.GetFullPath();
}

namespace {

using testutil::Utf8;

// All the file holds, read from its start.
std::string ReadAll(int fd)
{
    std::string bytes;
    char buffer[8192];
    ssize_t got = 0;
    for (off_t at = 0; (got = pread(fd, buffer, sizeof buffer, at)) > 0; at += got)
        bytes.append(buffer, static_cast<size_t>(got));
    return bytes;
}

} // namespace

namespace {

// The strings as the null-ended array of pointers that exec and spawn take;
// valid while the strings are.
std::vector<char*> NullEnded(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs argv[0] (a full path) in the folder with exactly this environment.
RunResult Spawn(std::vector<std::string> argv, std::vector<std::string> envp, const std::string& cwd)
{
    RunResult result;
    // Nothing of them is left behind, however the test ends.
    const int outFd = testutil::NamelessFile();
    const int errFd = testutil::NamelessFile();
    if (outFd < 0 || errFd < 0) {
        for (int fd : {outFd, errFd})
            if (fd >= 0)
                close(fd);
        return result;
    }

    std::vector<char*> argvPointers = NullEnded(argv), envPointers = NullEnded(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data()) == 0) {
        // A program that waits for a person (a dialog nobody answers) is
        // ended after a generous time and reported as timed out.
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        pid_t ended = 0;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
        } else if (ended == pid && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        } else if (ended == pid && WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadAll(outFd);
    result.err = ReadAll(errFd);
    close(outFd);
    close(errFd);
    return result;
}

std::vector<std::string> InheritedEnvironment()
{
    std::vector<std::string> envp;
    // A sanitized build's program keeps the options (and leak suppressions)
    // the test run was given.
    for (const char* name : {"DISPLAY", "PATH", "XAUTHORITY", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            envp.push_back(std::string(name) + "=" + value);
    }
    return envp;
}

} // namespace

std::vector<std::string> ProgramEnvironment(const UserFolders& user, const std::string& display)
{
    std::vector<std::string> envp{"HOME=" + Utf8(user.home),
                                  "XDG_CONFIG_HOME=" + Utf8(user.config),
                                  "XDG_DATA_HOME=" + Utf8(user.data),
                                  "XDG_CACHE_HOME=" + Utf8(user.cache),
                                  "LANG=C.UTF-8",
                                  "LC_ALL=C.UTF-8",
                                  "NO_AT_BRIDGE=1",
                                  "GSETTINGS_BACKEND=memory"};
    for (const std::string& inherited : InheritedEnvironment()) {
        if (display.empty() || inherited.rfind("DISPLAY=", 0) != 0)
            envp.push_back(inherited);
    }
    if (!display.empty())
        envp.push_back("DISPLAY=" + display);
    return envp;
}

RunResult RunProgram(const std::vector<wxString>& args, const wxString& folder, const UserFolders& user,
                     const std::vector<wxString>& extraEnv)
{
    std::vector<std::string> argv{Utf8(ProgramPath())};
    for (const wxString& arg : args)
        argv.push_back(Utf8(arg));
    std::vector<std::string> envp = ProgramEnvironment(user);
    for (const wxString& extra : extraEnv)
        envp.push_back(Utf8(extra));
    return Spawn(argv, envp, Utf8(folder));
}

RunResult RunProgramWithoutDisplay(const std::vector<wxString>& args, const wxString& folder,
                                   const UserFolders& user)
{
    std::vector<std::string> argv{Utf8(ProgramPath())};
    for (const wxString& arg : args)
        argv.push_back(Utf8(arg));
    const wxString runtime = user.home + wxT("/no-display-runtime");
    wxMkdir(runtime, 0700);
    std::vector<std::string> envp{"XDG_RUNTIME_DIR=" + Utf8(runtime)};
    const auto leftOut = [](const std::string& variable) {
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "XAUTHORITY=", "XDG_RUNTIME_DIR="}) {
            if (variable.rfind(name, 0) == 0)
                return true;
        }
        return false;
    };
    for (const std::string& variable : ProgramEnvironment(user)) {
        if (!leftOut(variable))
            envp.push_back(variable);
    }
    return Spawn(argv, envp, Utf8(folder));
}

BackgroundProgram::~BackgroundProgram()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

void BackgroundProgram::Stop()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_pid = -1;
}

bool BackgroundProgram::Start(const std::vector<std::string>& argv, const std::vector<std::string>& envp, int keepFd,
                              const std::string& errorsFile, const std::string& outputFile)
{
    std::vector<std::string> args = argv, env = envp;
    std::vector<char*> argvPointers = NullEnded(args), envPointers = NullEnded(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    if (errorsFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const bool started =
        posix_spawnp(&pid, args[0].c_str(), &actions, &attributes, argvPointers.data(), envPointers.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started)
        m_pid = pid;
    return started;
}

bool BackgroundProgram::Running()
{
    if (m_pid <= 0)
        return false;
    if (waitpid(m_pid, nullptr, WNOHANG) == 0)
        return true;
    m_pid = -1;
    return false;
}

std::string Xprop(const std::string& display, const std::vector<std::string>& arguments)
{
    wxArrayString argv;
    argv.Add(wxT("xprop"));
    argv.Add(wxT("-display"));
    argv.Add(wxString::FromUTF8(display.c_str()));
    for (const std::string& argument : arguments)
        argv.Add(wxString::FromUTF8(argument.c_str()));
    wxArrayString output, errors;
    if (pnRunProgramCapturing(argv, output, errors) != 0)
        return std::string();
    std::string text;
    for (const wxString& line : output)
        text += Utf8(line) + "\n";
    return text;
}

std::vector<std::string> XWindowIds(const std::string& text)
{
    std::vector<std::string> ids;
    const std::regex id("0x[0-9a-f]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        ids.push_back(it->str());
    return ids;
}

// The toolkit keeps the X window, its size, the keyboard and the drawn pixels
// behind GTK's, whose functions are found in the libraries the toolkit has
// loaded.

namespace {

// The GDK window behind the window's widget; null when it has none.
void* GdkWindowOf(const wxWindow* window)
{
    static const auto getGdkWindow = testutil::Gtk<void* (*)(void* widget)>("gtk_widget_get_window");
    return window && window->GetHandle() && getGdkWindow ? getGdkWindow(window->GetHandle()) : nullptr;
}

} // namespace

std::string XWindowOf(const wxWindow* window)
{
    static const auto getXid = testutil::Gtk<unsigned long (*)(void* gdkWindow)>("gdk_x11_window_get_xid");
    void* gdkWindow = GdkWindowOf(window);
    if (!gdkWindow || !getXid)
        return std::string();
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", getXid(gdkWindow));
    return id;
}

wxSize SizeOnServer(const wxWindow* topLevel)
{
    static const auto width = testutil::Gtk<int (*)(void* gdkWindow)>("gdk_window_get_width");
    static const auto height = testutil::Gtk<int (*)(void* gdkWindow)>("gdk_window_get_height");
    void* gdkWindow = GdkWindowOf(topLevel);
    if (!gdkWindow || !width || !height)
        return wxSize();
    return wxSize(width(gdkWindow), height(gdkWindow));
}

wxWindow* KeyboardHolder(const wxWindow* topLevel)
{
    static const auto getFocus = testutil::Gtk<void* (*)(void* window)>("gtk_window_get_focus");
    static const auto isAncestor = testutil::Gtk<int (*)(void* widget, void* ancestor)>("gtk_widget_is_ancestor");
    void* focus = topLevel && topLevel->GetHandle() && getFocus ? getFocus(topLevel->GetHandle()) : nullptr;
    if (!focus || !isAncestor)
        return nullptr;
    wxWindow* holder = nullptr;
    for (const wxWindow* window = topLevel; window;) {
        wxWindow* inner = nullptr;
        for (wxWindow* child : window->GetChildren()) {
            void* widget = child->GetHandle();
            if (!child->IsTopLevel() && widget && (widget == focus || isAncestor(focus, widget))) {
                inner = child;
                break;
            }
        }
        if (inner)
            holder = inner;
        window = inner;
    }
    return holder;
}

wxColour PixelAt(wxWindow* window, const wxPoint& point)
{
    static const auto fromWindow = testutil::Gtk<void* (*)(void* gdkWindow, int x, int y, int width, int height)>(
        "gdk_pixbuf_get_from_window");
    static const auto pixels = testutil::Gtk<unsigned char* (*)(const void* pixbuf)>("gdk_pixbuf_get_pixels");
    static const auto unref = testutil::Gtk<void (*)(void* object)>("g_object_unref");
    void* drawn = window && fromWindow && pixels && unref ? window->GTKGetDrawingWindow() : nullptr;
    void* pixbuf = drawn ? fromWindow(drawn, point.x, point.y, 1, 1) : nullptr;
    if (!pixbuf)
        return wxColour();
    const unsigned char* rgb = pixels(pixbuf);
    const wxColour colour(rgb[0], rgb[1], rgb[2]);
    unref(pixbuf);
    return colour;
}

ManagedServer::~ManagedServer()
{
    m_windowManager.Stop();
    m_server.Stop();
}

namespace {

// How long the X server and the window manager may take to come up.  On a
// loaded machine (a sanitized build among other builds) they have taken over
// a minute; once they are up the wait ends, so an idle machine waits no
// longer than they need.
const auto kStartLimit = std::chrono::seconds(180);
// Between two looks at the display: each look runs xprop, which a loaded
// machine need not be given a thousand times a second.
const auto kLookInterval = std::chrono::milliseconds(50);

// Starts Xvfb for the user folders with the screen given, and waits until it
// has told its display (":N") or the deadline has passed; returns what went
// wrong, or an empty text.
std::string StartServer(BackgroundProgram& server, const UserFolders& user, const std::string& screen,
                        std::chrono::steady_clock::time_point deadline, std::string& display)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return "no pipe for the X server's display number";
    // The server writes the number it took: no race with other servers.
    // Without -noreset it resets each time its last client leaves, as every
    // xprop that looks for openbox does until openbox is in, and a client that
    // connects during a reset is refused: openbox then ends with "Failed to
    // open the display".
    const bool started =
        server.Start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                     ProgramEnvironment(user), fds[1]);
    close(fds[1]);
    std::string number;
    while (started && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline
           && server.Running()) {
        pollfd ready = {fds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    if (!started)
        return "Xvfb (package xvfb) could not be started";
    if (number.find('\n') == std::string::npos)
        return server.Running() ? "Xvfb gave no display number" : "Xvfb ended without giving a display number";
    display = ":" + number.substr(0, number.find('\n'));
    return std::string();
}

} // namespace

bool HasWindowManager(const std::string& display)
{
    return Xprop(display, {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
}

std::string ManagedServer::StartBare(const UserFolders& user)
{
    std::string display;
    const std::string problem =
        StartServer(m_server, user, kDefaultScreen, std::chrono::steady_clock::now() + kStartLimit, display);
    if (problem.empty())
        m_display = display;
    return problem;
}

std::string ManagedServer::Start(const UserFolders& user, const std::string& screen)
{
    // The server and the manager share the time they may take.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    std::string display;
    if (const std::string problem = StartServer(m_server, user, screen, deadline, display); !problem.empty())
        return problem;

    // The manager is up once it has announced itself; one that ends before
    // that is started again, and what it said is reported.
    const std::string errors = Utf8(user.home) + "/openbox-errors.txt";
    for (int attempt = 1;; ++attempt) {
        if (!m_windowManager.Start({"openbox"}, ProgramEnvironment(user, display), -1, errors))
            return "openbox (package openbox) could not be started";
        bool managed = false;
        while (!(managed = HasWindowManager(display)) && m_windowManager.Running()
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kLookInterval);
        if (managed)
            break;
        if (m_windowManager.Running() || attempt == 3) {
            m_windowManager.Stop();
            std::string said = testutil::ReadBytes(wxString::FromUTF8(errors.c_str()));
            while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back())))
                said.pop_back();
            const std::string problem =
                attempt == 3 ? "openbox kept ending before it took the display"
                             : "openbox did not take the display within "
                                   + std::to_string(std::chrono::seconds(kStartLimit).count()) + " s";
            return problem + (said.empty() ? std::string() : ": " + said);
        }
    }
    m_display = display;
    return std::string();
}

namespace {

// Set in the run of a test under the window manager (and by
// tests/support/under-openbox.sh), and in its run on a bare server.
const char kUnderWindowManager[] = "PIMBREL_TEST_UNDER_WINDOW_MANAGER";
const char kOnBareServer[] = "PIMBREL_TEST_ON_BARE_SERVER";

std::string ThisDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

} // namespace

bool IsRerun()
{
    return std::getenv(kUnderWindowManager) || std::getenv(kOnBareServer);
}

void RunThisTestOn(const std::string& display, const std::string& where, const std::string& variable)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (!test || length <= 0) {
        ADD_FAILURE() << "cannot find this test program";
        return;
    }
    self[length] = '\0';
    std::vector<std::string> argv = {self, std::string("--gtest_filter=") + test->test_suite_name() + "." +
                                               test->name()};
    std::vector<std::string> envp = {std::string("DISPLAY=") + display};
    if (!variable.empty())
        envp.push_back(variable);
    // Whichever run this one is, the new one is only what it is told.
    for (char** entry = environ; *entry; ++entry) {
        const std::string name = std::string(*entry).substr(0, std::string(*entry).find('='));
        if (name != "DISPLAY" && name != kUnderWindowManager && name != kOnBareServer)
            envp.push_back(*entry);
    }
    std::vector<char*> argvPointers = NullEnded(argv), envPointers = NullEnded(envp);
    fflush(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argvPointers.data(), envPointers.data()) != 0) {
        ADD_FAILURE() << "cannot run " << self << " again";
        return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test failed " << where << " on " << display;
}

bool RunBareAndUnderWindowManager()
{
    if (std::getenv(kUnderWindowManager))
        return true;
    if (std::getenv(kOnBareServer)) {
        // The server was started bare a moment ago: nothing may have come
        // in since.
        EXPECT_FALSE(HasWindowManager(ThisDisplay())) << "a window manager took the bare server " << ThisDisplay();
        return true;
    }
    testutil::TempDir home;
    const UserFolders user(home.Path());
    {
        ManagedServer managed;
        const std::string problem = managed.Start(user);
        if (problem.empty())
            RunThisTestOn(managed.Display(), "under openbox", std::string(kUnderWindowManager) + "=openbox");
        else
            ADD_FAILURE() << problem;
    }
    if (!HasWindowManager(ThisDisplay()))
        return true;
    // A desktop's window manager would do for the program what the bare run
    // is there to see it do itself.
    ManagedServer bare;
    const std::string problem = bare.StartBare(user);
    if (problem.empty())
        RunThisTestOn(bare.Display(), "on a bare X server", std::string(kOnBareServer) + "=1");
    else
        ADD_FAILURE() << problem;
    return false;
}

bool WriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
{
    wxFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& entry : entries) {
        if (!zip.PutNextEntry(entry.first))
            return false;
        zip.Write(entry.second.data(), entry.second.size());
    }
    return zip.Close() && file.Close();
}

bool ReadZipEntry(const wxString& zip, const wxString& name, std::string& bytes)
{
    wxFFileInputStream file(zip);
    if (!file.IsOk())
        return false;
    wxZipInputStream in(file, wxConvUTF8);
    for (std::unique_ptr<wxZipEntry> entry(in.GetNextEntry()); entry; entry.reset(in.GetNextEntry())) {
        if (entry->GetName(wxPATH_UNIX) != name)
            continue;
        bytes.clear();
        char buffer[8192];
        while (in.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, in.LastRead());
        return true;
    }
    return false;
}

bool CopySample(const wxString& folder)
{
    const wxString source = wxString::FromUTF8(PIMBREL_SOURCE_DIR) + wxT("/examples/sample");
    if (!QuenlarkFileUtilities::CopyDir(source, folder, false, wxT("*"), wxDIR_FILES | wxDIR_DIRS))
        return false;
    // Only the book itself: no output of an earlier build of the sample.
    if (wxDirExists(folder + wxT("/build")))
        QuenlarkFileUtilities::RemoveDirRecursively(folder + wxT("/build"));
    for (const wxChar* generated : {wxT("/images/cover.jpg"), wxT("/text/chapter3.html")}) {
        if (wxFileExists(folder + generated))
            wxRemoveFile(folder + generated);
    }
    return wxFileExists(folder + wxT("/sample.ebkproj"));
}

bool EpubCheck(const wxString& epub, std::string& report)
{
    const testutil::EpubcheckReport checked = testutil::Epubcheck({epub})[0];
    report = checked.Text();
    return checked.Clean();
}

} // namespace shelltest
