#include "shelltestsupport.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>
#include <wx/filefn.h>
#include <wx/log.h>
#include <fstream>
#include <sstream>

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

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

namespace {

// Runs argv[0] (a full path) in the folder with exactly this environment.
RunResult Spawn(std::vector<std::string> argv, std::vector<std::string> envp, const std::string& cwd)
{
    RunResult result;
    char outTemplate[] = "/tmp/pimbrel-out-XXXXXX";
    char errTemplate[] = "/tmp/pimbrel-err-XXXXXX";
    const int outFd = mkstemp(outTemplate);
    const int errFd = mkstemp(errTemplate);
    if (outFd < 0 || errFd < 0)
        return result;

    std::vector<char*> argvPointers, envPointers;
    for (std::string& a : argv)
        argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    for (std::string& e : envp)
        envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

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
    close(outFd);
    close(errFd);
    result.out = ReadFile(outTemplate);
    result.err = ReadFile(errTemplate);
    unlink(outTemplate);
    unlink(errTemplate);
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

BackgroundProgram::~BackgroundProgram()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool BackgroundProgram::Start(const std::vector<std::string>& argv, const std::vector<std::string>& envp, int keepFd,
                              const std::string& errorsFile)
{
    std::vector<std::string> args = argv, env = envp;
    std::vector<char*> argvPointers, envPointers;
    for (std::string& a : args)
        argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    for (std::string& e : env)
        envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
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
    if (!wxFileExists(wxT("/usr/share/java/epubcheck.jar")) || !wxFileExists(wxT("/usr/bin/java"))) {
        report = "epubcheck is not installed (packages epubcheck and default-jre-headless)";
        return false;
    }
    const RunResult run = Spawn({"/usr/bin/java", "-jar", "/usr/share/java/epubcheck.jar", Utf8(epub)},
                                InheritedEnvironment(), std::string());
    report = run.out + run.err;
    return run.status == 0 && report.find("No errors or warnings detected") != std::string::npos;
}

} // namespace shelltest
