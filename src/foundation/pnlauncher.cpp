// Starting outside programs with fork and exec (the toolkit's asynchronous execute
// where the end of a program is followed from the event loop): arguments go to the
// program as they are, no shell ever sees them.
#include "foundation/pnlauncher.h"

#include "foundation/pnchildenvironment.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/process.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ToNative(const wxString& s)
{
    wxCharBuffer buf = wxSafeConvertWX2MB(s.wc_str());
    return buf.data() ? std::string(buf.data()) : std::string();
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindNative(const std::string& name)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    const char* env = getenv("PATH");
    std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = path.find(':', start);
        std::string dir = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty())
            dir = ".";  // an empty PATH entry means the current folder
        std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// Argument strings and environment, and the char* arrays exec needs, built before
// fork: the child may only call async-signal-safe functions.
struct NativeArgs {
    std::vector<std::string> strings;
    std::vector<char*> pointers;
    // The user's environment: what this program set for itself alone stays here.
    std::vector<std::string> environment = pnChildEnvironment();
    std::vector<char*> environmentPointers;

    explicit NativeArgs(const wxArrayString& argv)
    {
        for (const wxString& a : argv)
            strings.push_back(ToNative(a));
        for (std::string& s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
        for (std::string& entry : environment)
            environmentPointers.push_back(entry.data());
        environmentPointers.push_back(nullptr);
    }
};

// One line of a program's output without its end ("\n", or "\r\n").
wxString DecodeLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return wxString(wxSafeConvertMB2WX(line.c_str()));
}

void SplitLines(const std::string& bytes, wxArrayString& lines)
{
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t stop = end == std::string::npos ? bytes.size() : end;
        lines.Add(DecodeLine(bytes.substr(start, stop - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Moves the complete lines of pending (all of it with all) to lines.
void TakeLines(std::string& pending, bool error, bool all, std::vector<pnRunningProgram::Line>& lines)
{
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back({DecodeLine(pending.substr(start, end - start)), error});
    pending.erase(0, start);
    if (all && !pending.empty()) {
        lines.push_back({DecodeLine(pending), error});
        pending.clear();
    }
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Reads the error pipe of a child: the errno of a failed exec, or 0 when exec took
// place (the pipe closed on exec).
int ReadExecError(int fd)
{
    int err = 0;
    ssize_t n;
    do {
        n = read(fd, &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// In the child: exec, or report errno on the error pipe and leave.
[[noreturn]] void ExecOrReport(const std::string& program, NativeArgs& args, int errFd)
{
    // Restore default signal handling the toolkit may have changed.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    execve(program.c_str(), args.pointers.data(), args.environmentPointers.data());
    int err = errno;
    ssize_t ignored = write(errFd, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

// Owns a file descriptor: closed when replaced or at the end of the scope.
class OwnedFd {
public:
    explicit OwnedFd(int fd = -1) : m_fd(fd) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() { Reset(); }

    int Get() const { return m_fd; }
    // Gives the descriptor up without closing it.
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Both ends close on exec: a child keeps only the copies it dup2's onto its
// standard streams.
struct Pipe {
    OwnedFd readEnd, writeEnd;

    bool Open()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        readEnd.Reset(fds[0]);
        writeEnd.Reset(fds[1]);
        return true;
    }
};

// Reads the pipes that are open (a descriptor below 0 is skipped) until the child
// has closed them, whichever it writes to: a child that fills one pipe while the
// parent waits on the other would block.
void DrainPipes(int outFd, int errFd, std::string& out, std::string& err)
{
    struct pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&out, &err};
    int open = (outFd >= 0) + (errFd >= 0);
    char buf[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fds[i].fd = -1;  // poll skips it from now on
                --open;
                continue;
            }
            targets[i]->append(buf, static_cast<size_t>(n));
        }
    }
}

// Runs the program to its end and returns its exit code, or -1 when it could not be
// started. Without outLines the child keeps this process's standard streams. With
// outLines alone its standard output and error go together into outLines. With both
// they are kept apart, and its standard input is empty so that it cannot wait for
// input.
int RunToEnd(const std::string& program, NativeArgs& args, wxArrayString* outLines,
             wxArrayString* errLines)
{
    Pipe execPipe, outPipe, errPipe;
    if (!execPipe.Open() || (outLines && !outPipe.Open()) || (errLines && !errPipe.Open()))
        return -1;
    // Opened before fork: the child may only call async-signal-safe functions.
    OwnedFd nullInput(errLines ? open("/dev/null", O_RDONLY | O_CLOEXEC) : -1);

    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies.
        if (nullInput.Get() >= 0)
            dup2(nullInput.Get(), STDIN_FILENO);
        if (outLines) {
            dup2(outPipe.writeEnd.Get(), STDOUT_FILENO);
            dup2((errLines ? errPipe : outPipe).writeEnd.Get(), STDERR_FILENO);
        }
        ExecOrReport(program, args, execPipe.writeEnd.Get());
    }

    // Only the child may hold the write ends now, or the reads below never end.
    nullInput.Reset();
    execPipe.writeEnd.Reset();
    outPipe.writeEnd.Reset();
    errPipe.writeEnd.Reset();
    std::string out, err;
    DrainPipes(outPipe.readEnd.Get(), errPipe.readEnd.Get(), out, err);
    int execError = ReadExecError(execPipe.readEnd.Get());
    int code = WaitFor(pid);
    if (execError != 0)
        return -1;
    if (outLines)
        SplitLines(out, *outLines);
    if (errLines)
        SplitLines(err, *errLines);
    return code;
}

// Starts the program in a grandchild so that init, not this process, reaps it.
// A non-blocking read with nothing to read yet.  The two codes are one on
// Linux; POSIX lets them differ.
bool WouldBlock(int error)
{
#if EWOULDBLOCK != EAGAIN
    if (error == EWOULDBLOCK)
        return true;
#endif
    return error == EAGAIN;
}

int StartDetached(const std::string& program, NativeArgs& args)
{
    Pipe errPipe;
    if (!errPipe.Open())
        return -1;
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        setsid();
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int err = errno;
            ssize_t ignored = write(errPipe.writeEnd.Get(), &err, sizeof err);
            (void)ignored;
            _exit(127);
        }
        if (grandchild > 0)
            _exit(0);
        ExecOrReport(program, args, errPipe.writeEnd.Get());
    }
    errPipe.writeEnd.Reset();
    WaitFor(pid);
    // The read ends when the grandchild has exec'd (pipe closed) or failed.
    return ReadExecError(errPipe.readEnd.Get()) == 0 ? 0 : -1;
}

} // namespace

pnRunningProgram::~pnRunningProgram()
{
    Kill();
}

bool pnRunningProgram::Start(const wxArrayString& argv)
{
    if (IsRunning() || argv.empty() || argv[0].empty())
        return false;
    NativeArgs args(argv);
    const std::string program = FindNative(args.strings[0]);
    if (program.empty())
        return false;
    Pipe execPipe, outPipe, errPipe;
    if (!execPipe.Open() || !outPipe.Open() || !errPipe.Open())
        return false;
    OwnedFd nullInput(open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (nullInput.Get() < 0)
        return false;

    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Its own group, so that ending it ends what it started too.
        setpgid(0, 0);
        dup2(nullInput.Get(), STDIN_FILENO);
        dup2(outPipe.writeEnd.Get(), STDOUT_FILENO);
        dup2(errPipe.writeEnd.Get(), STDERR_FILENO);
        ExecOrReport(program, args, execPipe.writeEnd.Get());
    }
    // Set on both sides: whichever runs first, the group exists before a kill.
    setpgid(pid, pid);
    execPipe.writeEnd.Reset();
    outPipe.writeEnd.Reset();
    errPipe.writeEnd.Reset();
    // Returns as soon as exec has happened or failed, not when the program ends.
    if (ReadExecError(execPipe.readEnd.Get()) != 0) {
        WaitFor(pid);
        return false;
    }
    m_pid = pid;
    m_exitCode = -1;
    m_outPending.clear();
    m_errPending.clear();
    m_outFd = outPipe.readEnd.Release();
    m_errFd = errPipe.readEnd.Release();
    fcntl(m_outFd, F_SETFL, O_NONBLOCK);
    fcntl(m_errFd, F_SETFL, O_NONBLOCK);
    return true;
}

void pnRunningProgram::ReadAvailable(int& fd, std::string& pending)
{
    char buffer[4096];
    while (fd >= 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            pending.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && WouldBlock(errno))
            return;
        close(fd);
        fd = -1;
    }
}

bool pnRunningProgram::Poll(std::vector<Line>& lines)
{
    if (!IsRunning())
        return false;
    // Whether it has ended is asked first: whatever it wrote before is in the pipes by
    // then and read below.
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(m_pid, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    ReadAvailable(m_errFd, m_errPending);
    ReadAvailable(m_outFd, m_outPending);
    TakeLines(m_errPending, true, ended != 0, lines);
    TakeLines(m_outPending, false, ended != 0, lines);
    if (ended == 0)
        return true;
    if (ended == m_pid && WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (ended == m_pid && WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
    m_pid = -1;
    // Whatever it started and left behind keeps the pipes open: they are not read on.
    CloseStreams();
    return false;
}

void pnRunningProgram::Kill()
{
    if (IsRunning()) {
        kill(-m_pid, SIGKILL);
        // The group may not exist yet when the kill came right after fork.
        kill(m_pid, SIGKILL);
        WaitFor(m_pid);
        m_pid = -1;
    }
    CloseStreams();
}

void pnRunningProgram::CloseStreams()
{
    for (int* fd : {&m_outFd, &m_errFd}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    m_outPending.clear();
    m_errPending.clear();
}

wxString pnFindProgram(const wxString& name)
{
    std::string found = FindNative(ToNative(name));
    return found.empty() ? wxString() : wxString(wxSafeConvertMB2WX(found.c_str()));
}

int pnRunProgram(const wxArrayString& argv, bool wait, wxArrayString* output)
{
    if (argv.empty() || argv[0].empty())
        return -1;
    NativeArgs args(argv);
    std::string program = FindNative(args.strings[0]);
    if (program.empty())
        return -1;
    return wait ? RunToEnd(program, args, output, nullptr) : StartDetached(program, args);
}

int pnRunProgramCapturing(const wxArrayString& argv, wxArrayString& outputLines,
                          wxArrayString& errorLines)
{
    if (argv.empty() || argv[0].empty())
        return -1;
    NativeArgs args(argv);
    std::string program = FindNative(args.strings[0]);
    if (program.empty())
        return -1;
    return RunToEnd(program, args, &outputLines, &errorLines);
}

wxArrayString pnCommandArguments(const wxString& commandLine)
{
    if (!commandLine.empty() && wxFileExists(commandLine))
        return wxArrayString(1, &commandLine);
    return QuenlarkFileUtilities::SplitCommand(commandLine);
}

namespace {

// The opener's arguments for a path or URL.
wxArrayString OpenerArguments(const wxString& pathOrUrl)
{
    wxString target = pathOrUrl;
    // A relative name that begins with "-" would be read by xdg-open as an option.
    if (target.StartsWith(wxT("-")))
        target = wxT("./") + target;
    wxArrayString argv;
    argv.Add(wxT("xdg-open"));
    argv.Add(target);
    return argv;
}

// Follows one opener to its end and deletes itself then.
class OpenerProcess : public wxProcess {
public:
    explicit OpenerProcess(std::function<void(int)> failed) : m_failed(std::move(failed)) {}

    void OnTerminate(int, int status) override
    {
        if (status != 0 && m_failed) {
            // Called once the toolkit is done with the ended child: the caller may
            // run a modal message, during which other children end.
            std::function<void(int)> failed = std::move(m_failed);
            // The application object as this base-only library knows it (wxTheApp
            // names the GUI class, whose type information lies in the GUI library).
            if (wxAppConsole* const app = wxAppConsole::GetInstance())
                app->CallAfter([failed, status] { failed(status); });
            else
                failed(status);
        }
        delete this;
    }

private:
    std::function<void(int)> m_failed;
};

} // namespace

bool pnOpenWithSystem(const wxString& pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    return pnRunProgram(OpenerArguments(pathOrUrl), false) == 0;
}

bool pnOpenWithSystem(const wxString& pathOrUrl, std::function<void(int status)> failed)
{
    if (pathOrUrl.empty())
        return false;
    const wxArrayString arguments = OpenerArguments(pathOrUrl);
    // The toolkit reports a start even when exec fails: the program must be there.
    const std::string program = FindNative(ToNative(arguments[0]));
    if (program.empty())
        return false;
    const std::string target = ToNative(arguments[1]);
    const char* const argv[] = {program.c_str(), target.c_str(), nullptr};
    wxExecuteEnv env;
    env.env = pnChildEnvironmentMap();
    auto* process = new OpenerProcess(std::move(failed));
    // A group of its own, as a detached start has: a signal meant for this program
    // (Ctrl+C in its terminal) does not reach the file manager.
    if (wxExecute(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process, &env) <= 0) {
        delete process;
        return false;
    }
    return true;
}

wxString pnOpenerFailureReason(int status)
{
    if (status == -1)
        return _("the desktop's opener, xdg-open, could not be started");
    // The exit statuses xdg-open documents, from 1.
    static const char* const kReasons[] = {
        wxTRANSLATE("the desktop's opener did not take the request"),
        wxTRANSLATE("it does not exist"),
        wxTRANSLATE("no program on this system can open it"),
        wxTRANSLATE("the program that should open it failed"),
    };
    const bool known = status >= 1 && status <= int(WXSIZEOF(kReasons));
    const wxString reason =
        known ? wxGetTranslation(kReasons[status - 1]) : wxString(_("the desktop's opener failed"));
    return wxString::Format(_("%s (xdg-open ended with status %d)"), reason, status);
}
