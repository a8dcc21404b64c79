/*
 * Helpers the tests share: temporary folders, snapshots of folder trees, captured log and error
 * output, bodies run in forked children, and measures of memory and processor time. TempDir
 * objects and the thread of EndBeforeTheTimeLimit share one locked set of folder names, so a run
 * cut short still removes its folders. RunWhileAPipeComesAndGoes builds on RunInChild, and
 * CompareCosts on BestOfTries, SecondsEach and CpuSeconds. Objects that change the process
 * (environment, standard error, log target) put back in their destructors what they found, so
 * nested ones have to end in reverse order.
 */
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <malloc.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace testutil {

namespace {

// The folders of the TempDir objects alive, for the end before the time
// limit, which runs on a thread of its own.
std::mutex g_foldersLock;
// Callers hold g_foldersLock for as long as they use the set. Being a local static, it is made on
// first use, whatever the order in which other static objects start.
std::set<std::string>& LiveFolders()
{
    static std::set<std::string> folders;
    return folders;
}

// Removes the folder and all it holds, whatever its permission bits; links
// are removed, never followed.
void RemoveFolder(const std::string& folder)
{
    // Make everything writable again so read-only fixtures can be removed.
    nftw(folder.c_str(), [](const char* p, const struct stat* st, int type, struct FTW*) {
        // chmod follows links, so a link is left out here: its target may lie outside the folder.
        if (type != FTW_SL && st)
            chmod(p, st->st_mode | S_IRWXU);
        return 0;
    }, 16, FTW_PHYS);
    // FTW_DEPTH visits a folder after its contents, since remove takes only an empty folder. A
    // failed remove returns non-zero, which ends the walk there.
    nftw(folder.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
}

} // namespace

TempDir::TempDir() : TempDir(wxFileName::GetTempDir())
{
}

TempDir::TempDir(const wxString& parent)
{
    wxString base = parent + wxT("/pimbrel-test-XXXXXX");
    std::string buf(base.utf8_str());
    // Held from before the folder is made until it is listed, so the thread that ends the run
    // cannot come between the two and leave an unlisted folder behind. mkdtemp writes the final
    // name over the X's in buf, which is why it gets a copy it may change.
    const std::lock_guard<std::mutex> lock(g_foldersLock);
    char* made = mkdtemp(buf.data());
    if (made) {
        m_path = wxString::FromUTF8(made);
        LiveFolders().insert(made);
    } else {
        ADD_FAILURE() << "mkdtemp failed";
    }
}

TempDir::~TempDir()
{
    if (m_path.empty())
        return;
    const std::string path(m_path.utf8_str());
    // Removed first and struck off the list after: should the time limit strike in between, the
    // folder is still listed and the other thread finishes the removal.
    RemoveFolder(path);
    const std::lock_guard<std::mutex> lock(g_foldersLock);
    LiveFolders().erase(path);
}

namespace {

// The processes this one started, and theirs, as /proc has them now.
std::vector<pid_t> Descendants()
{
    // One pass over /proc groups every process under its parent; the tree is then walked from this
    // process down. A process that ends during the pass has no readable line and is passed over.
    std::map<pid_t, std::vector<pid_t>> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return {};
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        // atoi gives 0 for entries such as "self" or "meminfo", which leaves the numbered folders,
        // one a process.
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const size_t end = line.rfind(')');
        // Reading starts after the last parenthesis: "42 (a) b) S 7 ..." leaves " S 7 ...", so the
        // state is S and 42 is filed under parent 7.
        std::istringstream rest(end == std::string::npos ? std::string() : line.substr(end + 1));
        std::string state;
        pid_t parent = 0;
        if (rest >> state >> parent)
            children[parent].push_back(pid);
    }
    closedir(proc);
    std::vector<pid_t> found;
    // This process starts the walk but is not put in the result, so the caller can signal all that
    // is found without stopping itself.
    std::vector<pid_t> look = {getpid()};
    while (!look.empty()) {
        const pid_t pid = look.back();
        look.pop_back();
        for (pid_t child : children[pid]) {
            found.push_back(child);
            look.push_back(child);
        }
    }
    return found;
}

} // namespace

void EndBeforeTheTimeLimit()
{
    // Without the variable, or with a value that is no positive number, no watch is set up and the
    // program may run on.
    const char* limit = std::getenv("PIMBREL_TEST_TIMEOUT");
    const long seconds = limit ? std::atol(limit) : 0;
    if (seconds <= 0)
        return;
    // The margin leaves time to tidy up before CTest's own limit strikes.
    const auto margin = std::chrono::seconds(std::max(10L, seconds / 20));
    // A limit of 600 s has a margin of 30 s and ends the run after 570 s; at 60 s a twentieth
    // would be only 3 s, so the margin of 10 s holds and the end comes after 50 s.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds) - margin;
    // The values are captured by copy, as this function has long returned when the detached thread
    // wakes.
    std::thread([end, seconds] {
        std::this_thread::sleep_until(end);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        fprintf(stderr, "\n%s%s%s ran out of its %ld s: ended before the test run kills it\n",
                test ? test->test_suite_name() : "the test program", test ? "." : "", test ? test->name() : "",
                seconds);
        // Stopped first, so that none starts another or writes on meanwhile.
        const std::vector<pid_t> started = Descendants();
        for (pid_t pid : started)
            kill(pid, SIGSTOP);
        for (pid_t pid : started)
            kill(pid, SIGKILL);
        // Kept until the process ends, so no TempDir can be made or struck off while the folders
        // go. _exit then skips the exit handlers and static destructors, which other threads may
        // still depend on.
        const std::lock_guard<std::mutex> lock(g_foldersLock);
        for (const std::string& folder : LiveFolders())
            RemoveFolder(folder);
        fflush(nullptr);
        _exit(1);
    }).detach();
}

std::vector<std::string> FolderEntries(const wxString& folder)
{
    std::vector<std::string> names;
    wxLogNull quiet;
    wxDir dir(folder);
    wxString name;
    // A folder that cannot be opened gives an empty list, with the toolkit's log message silenced.
    // The names are sorted below because a folder yields them in no fixed order.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(std::string(name.utf8_str()));
    std::sort(names.begin(), names.end());
    return names;
}

// Maps each path below the folder, relative to it, to a text that says what is there: a file's
// bytes, a link's target, "folder", or the kind and identity of anything else. Two such maps can
// be compared with TreeChanges.
std::map<std::string, std::string> TreeBelow(const wxString& folder)
{
    std::map<std::string, std::string> tree;
    std::map<std::pair<dev_t, ino_t>, std::string> firstName;
    const std::string top = Utf8(folder);
    // The empty name stands for the top folder itself, which gets no entry of its own.
    std::vector<std::string> pending{std::string()};
    while (!pending.empty()) {
        const std::string relative = pending.back();
        pending.pop_back();
        const std::string path = relative.empty() ? top : top + "/" + relative;
        DIR* d = opendir(path.c_str());
        if (!d)
            continue;
        std::vector<std::string> names;
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string child = relative.empty() ? name : relative + "/" + name;
            const std::string full = path + "/" + name;
            struct stat st;
            // lstat describes a link itself, so a link to a folder is recorded as a link and not
            // entered; a link that points back up the tree cannot make the walk endless.
            if (lstat(full.c_str(), &st) != 0)
                continue;
            const std::string identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
            if (S_ISLNK(st.st_mode)) {
                tree[child] = "link to " + LinkText(wxString::FromUTF8(full));
            } else if (S_ISDIR(st.st_mode)) {
                tree[child] = "folder";
                pending.push_back(child);
            } else if (S_ISREG(st.st_mode)) {
                // emplace succeeds only for the first name of a device and inode pair. With "a"
                // and "b" as two names of one file, "a" maps to the bytes and "b" to the bytes
                // followed by " (a second name of a)", so replacing a hard link by an equal copy
                // shows as a change.
                const auto first = firstName.emplace(std::make_pair(st.st_dev, st.st_ino), child);
                tree[child] = ReadBytes(wxString::FromUTF8(full)) +
                              (first.second ? std::string() : " (a second name of " + first.first->second + ")");
            } else {
                // These are not opened, since reading a pipe could block. The device and inode
                // numbers show when one was replaced by another of its kind.
                tree[child] = (S_ISFIFO(st.st_mode) ? "named pipe " : S_ISSOCK(st.st_mode) ? "socket " : "device ") +
                              identity;
            }
        }
    }
    return tree;
}

// Gives one line a difference, and an empty text for equal trees. Before {a: 1, b: 2} and after
// {b: 3, c: 4} give "- a", "~ b" and "+ c": first what went or changed, then what is new.
std::string TreeChanges(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after)
{
    std::string changes;
    for (const auto& entry : before) {
        const auto now = after.find(entry.first);
        if (now == after.end())
            changes += "- " + entry.first + "\n";
        else if (now->second != entry.second)
            changes += "~ " + entry.first + "\n";
    }
    for (const auto& entry : after) {
        if (!before.count(entry.first))
            changes += "+ " + entry.first + "\n";
    }
    return changes;
}

bool MakeSocketFile(const wxString& path)
{
    const std::string name = Utf8(path);
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The name has to fit with its closing zero: with the 108 bytes Linux gives sun_path, 107
    // bytes pass and 108 are refused.
    if (name.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // bind is what creates the file, and it stays after the socket is closed.
    const bool bound = bind(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// Describes the path itself, not what a link points to. The file type, device and inode change
// when something else takes the name; st_rdev tells device nodes apart.
std::string KindAndIdentity(const wxString& path)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0)
        return "nothing";
    return std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) +
           " " + std::to_string(st.st_rdev);
}

int OpensWhile(const wxString& path, const std::function<void()>& body)
{
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return -1;
    // The watch is in place before the body runs, so its first open is seen too. Without
    // IN_DONT_FOLLOW, a link at the path would have its target watched instead.
    if (inotify_add_watch(watch, path.fn_str(), IN_OPEN | IN_DONT_FOLLOW) < 0) {
        close(watch);
        return -1;
    }
    body();
    int opens = 0;
    alignas(struct inotify_event) char buffer[4096];
    ssize_t n;
    // The descriptor does not block, so once the queued events are read, read fails and the loop
    // ends.
    while ((n = read(watch, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            opens += (event->mask & IN_OPEN) != 0;
            // Events vary in length: each is followed by len bytes of name, and the next one
            // starts after those.
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
        }
    }
    close(watch);
    return opens;
}

HeldPipe::HeldPipe(const wxString& path) : m_fd(-1)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0 || !S_ISFIFO(st.st_mode))
        return;
    // Opened for both reading and writing, a pipe on Linux has a reader and a writer at once, so
    // neither this open nor one by the code under test waits for the other end. Anything but a
    // named pipe leaves m_fd at -1.
    m_fd = open(path.fn_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // Room for a whole picture or settings file, should one be written.
    if (m_fd >= 0)
        fcntl(m_fd, F_SETPIPE_SZ, 1 << 20);
}

HeldPipe::~HeldPipe()
{
    if (m_fd >= 0)
        close(m_fd);
}

// Takes the bytes out of the pipe: a second call gives only what was written since. Without an
// open pipe the text is empty.
std::string HeldPipe::Pending() const
{
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while (m_fd >= 0 && (n = read(m_fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    return bytes;
}

StandardErrorCapture::StandardErrorCapture() : m_saved(-1), m_file(-1)
{
    std::string name = Utf8(wxFileName::GetTempDir()) + "/pimbrel-stderr-XXXXXX";
    m_file = mkstemp(&name[0]);
    if (m_file < 0) {
        ADD_FAILURE() << "no temporary file for the standard error";
        return;
    }
    // The file lives on through its descriptor, so nothing is left behind even if the process
    // dies.
    unlink(name.c_str());
    // What is buffered so far belongs to the old standard error, so it is written out before the
    // descriptor changes. Replacing the descriptor, not the stream, also captures what libraries
    // and child processes write.
    fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    if (m_saved < 0 || dup2(m_file, STDERR_FILENO) < 0)
        ADD_FAILURE() << "the standard error could not be captured";
}

StandardErrorCapture::~StandardErrorCapture()
{
    fflush(stderr);
    if (m_saved >= 0) {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    if (m_file >= 0)
        close(m_file);
}

std::string StandardErrorCapture::Text() const
{
    fflush(stderr);
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        // m_file and the standard error share one file position after dup2. pread leaves it alone,
        // so later output still goes to the end and the text can be asked for repeatedly.
        const ssize_t n = pread(m_file, buffer, sizeof buffer, at);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return text;
}

// Runs the body in a forked copy of this process and brings back its text through a pipe, with how
// the child ended. What the body changes in memory stays in the child. A failed pipe or fork gives
// back the result as first made.
ChildResult RunInChild(const std::function<std::string()>& body, unsigned long fileSizeLimit, int deadlineMs)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    // Text still buffered at the fork would exist in both processes and could be written twice.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        if (fileSizeLimit > 0) {
            // By default a write beyond the limit kills the process; with the signal ignored the
            // write fails with an error instead, which the body can meet and report.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::string report = body();
        size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
        // Ends without exit handlers or static destructors, which belong to the parent's run and
        // would otherwise act a second time.
        _exit(0);
    }
    // While the parent held a writing end open, its own read would never meet the end of the data.
    close(fds[1]);
    // The report is read until the child closes its end, which it does only
    // as it ends; past the deadline the child is killed instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    char buffer[4096];
    for (;;) {
        if (deadlineMs > 0) {
            // The time left is worked out anew each round, so a child that writes steadily cannot
            // stretch the deadline: with 200 ms in all and data at 150 ms, the next poll waits 50
            // ms at most. A deadline of zero or less skips the poll and waits without limit.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            struct pollfd ready = {fds[0], POLLIN, 0};
            const int polled = left > 0 ? poll(&ready, 1, static_cast<int>(left)) : 0;
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled == 0) {
                kill(pid, SIGKILL);
                result.timedOut = true;
                break;
            }
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.report.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Collected after a kill as well, so no dead child remains. A child killed here gives exited
    // false, status -1 and signal SIGKILL.
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

// Keeps one process exchanging the file with a named pipe while a second runs the body over and
// over, so the body may find either under the name at any moment. The exchange is a single step,
// so the name is never missing. A body that hangs on the pipe comes back as timed out; one that
// gets through all rounds reports "done".
ChildResult RunWhileAPipeComesAndGoes(const wxString& path, const std::function<void()>& body, int rounds)
{
    const std::string file = Utf8(path);
    const std::string pipe = file + "-pipe";
    if (mkfifo(pipe.c_str(), 0644) != 0) {
        ADD_FAILURE() << "no named pipe beside " << file;
        return ChildResult();
    }
    // A file system that cannot exchange names would leave the file alone
    // and the body untested.
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE) != 0 ||
        renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE) != 0) {
        ADD_FAILURE() << "the file system cannot exchange " << file << " and a pipe: " << strerror(errno);
        unlink(pipe.c_str());
        return ChildResult();
    }
    fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t swapper = fork();
    if (swapper == 0) {
        // Ends with the test program, whatever becomes of it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent ended before the death signal was asked for, that signal never comes; a
        // changed parent shows it.
        if (getppid() != parent)
            _exit(0);
        for (;;)
            renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
    }
    const ChildResult result = RunInChild(
        [&body, rounds] {
            for (int round = 0; round < rounds; ++round)
                body();
            return std::string("done");
        },
        0, kWaitLimitMs);
    if (swapper > 0) {
        kill(swapper, SIGKILL);
        waitpid(swapper, nullptr, 0);
    } else {
        ADD_FAILURE() << "no process to exchange the files";
    }
    struct stat st;
    // The swapper may be killed after an odd number of exchanges. The file is then under the
    // pipe's name, and the unlink below would delete it if the two were not exchanged back first.
    if (lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
        renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
    unlink(pipe.c_str());
    return result;
}

// False means the process is not root and nothing was done, so the caller carries on with the
// test. As root, the current test is run in a second process as another user and the answer is
// true, with any trouble recorded as a failure. In that second process this function answers
// false, so the test itself runs there.
bool RanAgainUnprivileged()
{
    if (geteuid() != 0)
        return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[4096];
    // readlink adds no closing zero; one byte is kept free for the one set below.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (!test || length <= 0) {
        ADD_FAILURE() << "cannot find this test program";
        return true;
    }
    self[length] = '\0';
    // A copy in a folder anyone may enter: the build folder need not be, nor
    // the temporary folder (TMPDIR may name a folder of root's own), so the
    // folder goes into the system's shared one. The run gets a temporary
    // folder there that only its user may use.
    const uid_t nobody = 65534;
    TempDir dir(wxT("/tmp"));
    const wxString copy = dir.File(wxT("test-program"));
    const wxString temp = dir.File(wxT("tmp"));
    if (chmod(dir.Path().utf8_str(), 0755) != 0 || !wxCopyFile(wxString::FromUTF8(self), copy)
        || chmod(copy.utf8_str(), 0755) != 0) {
        ADD_FAILURE() << "cannot copy this test program to " << copy.utf8_str().data();
        return true;
    }
    if (mkdir(temp.utf8_str(), 0700) != 0 || chown(temp.utf8_str(), nobody, nobody) != 0) {
        ADD_FAILURE() << "cannot make the temporary folder " << temp.utf8_str().data();
        return true;
    }
    const std::string tempBytes(temp.utf8_str());
    std::vector<std::string> args = {"setpriv", "--reuid=" + std::to_string(nobody),
                                     "--regid=" + std::to_string(nobody), "--clear-groups",
                                     std::string(copy.utf8_str()),
                                     std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()};
    // The pointers lead into the strings of args, which therefore must stay unchanged until the
    // exec. The null at the end marks where the list stops.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return true;
    }
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        ADD_FAILURE() << "fork failed";
        return true;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("TMPDIR", tempBytes.c_str(), 1);
        // Returns only on failure; 127 is the status a shell gives for a command it cannot find,
        // and it fails the check of the exit status below.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        // Everything is read before waitpid: a child whose output filled the pipe would otherwise
        // wait for a reader while this process waited for it.
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    const int exitStatus = waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_EQ(0, exitStatus) << "the run as an ordinary user failed:\n" << output;
    // The filter matched the test, and it ran to the end there.
    EXPECT_NE(std::string::npos, output.find("[  PASSED  ] 1 test.")) << output;
    EXPECT_EQ(std::vector<std::string>(), FolderEntries(temp)) << "left in the temporary folder of the run";
    return true;
}

EnvOverride::~EnvOverride()
{
    for (const auto& entry : m_previous) {
        if (entry.second.had)
            wxSetEnv(entry.first, entry.second.value);
        else
            wxUnsetEnv(entry.first);
    }
}

// Only the value from before the first change is kept: with "a" at the start, then Set to "b" and
// to "c", the destructor brings back "a". A variable that was not set is noted as such, so it is
// unset again and not left empty.
void EnvOverride::Remember(const wxString& name)
{
    if (m_previous.count(name))
        return;
    Previous previous;
    previous.had = wxGetEnv(name, &previous.value);
    m_previous[name] = previous;
}

void EnvOverride::Set(const wxString& name, const wxString& value)
{
    Remember(name);
    wxSetEnv(name, value);
}

void EnvOverride::Unset(const wxString& name)
{
    Remember(name);
    wxUnsetEnv(name);
}

UserFolders::UserFolders(const wxString& h)
    : home(h), config(h + wxT("/.config")), data(h + wxT("/.local/share")), cache(h + wxT("/.cache"))
{
}

// A missing file and an empty one both give an empty text.
std::string ReadBytes(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int NamelessFile()
{
    std::string name = std::string(wxFileName::GetTempDir().utf8_str()) + "/pimbrel-nameless-XXXXXX";
    const int fd = mkstemp(name.data());
    // With its name gone the file lasts as long as its descriptor, which the caller has to close;
    // -1 means none could be made.
    if (fd >= 0)
        unlink(name.c_str());
    return fd;
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(std::string(path.utf8_str()), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the answer covers a failure at that last step
    // too.
    out.close();
    return bool(out);
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string LinkText(const wxString& path)
{
    char buffer[4096];
    const ssize_t length = readlink(path.fn_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, size_t(length));
}

// Four cases for each kind of break. For head "a" and tail "b", LF gives "\nab", "a\nb", "ab\n"
// and "\nab\n\n", paired with "ab", "a b", "ab" and "ab": breaks at the ends vanish and one in the
// middle becomes a single blank, CR LF included. Only the middle case carries true.
std::vector<LineBreakCase> LineBreakCases(const std::string& head, const std::string& tail)
{
    std::vector<LineBreakCase> cases;
    const std::string whole = head + tail;
    for (const std::string breaks : {"\n", "\r", "\r\n"}) {
        const std::string name = breaks == "\n" ? "LF" : breaks == "\r" ? "CR" : "CR LF";
        cases.push_back({name + " at the start", breaks + whole, whole, false});
        cases.push_back({name + " in the middle", head + breaks + tail, head + " " + tail, true});
        cases.push_back({name + " at the end", whole + breaks, whole, false});
        cases.push_back({name + " at both ends", breaks + whole + breaks + breaks, whole, false});
    }
    return cases;
}

LogCapture::LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(m_previous);
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&)
{
    // Records are kept here and not handed on to the previous target.
    m_records.emplace_back(level, message);
}

std::vector<wxString> LogCapture::Messages(wxLogLevel level) const
{
    std::vector<wxString> messages;
    for (const auto& record : m_records) {
        // Graver levels have lower numbers, so asking for warnings gives errors as well.
        if (record.first <= level)
            messages.push_back(record.second);
    }
    return messages;
}

wxString LogCapture::Text(wxLogLevel level) const
{
    wxString text;
    for (const wxString& message : Messages(level))
        text += message + wxT("\n");
    return text;
}

// Turns a failed toolkit assertion into a test failure at the place of the assertion, and the test
// goes on.
static void OnAssert(const wxString& file, int line, const wxString& func,
                     const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
}

void InstallAssertHandler()
{
    wxSetAssertHandler(OnAssert);
}

wxString DataDir()
{
#ifdef PIMBREL_TEST_DATA_DIR
    return wxString::FromUTF8(PIMBREL_TEST_DATA_DIR);
#else
    return wxString();
#endif
}

} // namespace testutil

namespace testutil {

namespace {

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
unsigned long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        // The colon has to follow at once, so a longer field name with the same start does not
        // match. "VmRSS: 1024 kB" gives 1024 * 1024 = 1048576; a field not found gives 0.
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stoull(line.substr(length + 1)) * 1024;
    }
    return 0;
}

} // namespace

unsigned long long PeakGrowth(const std::function<void()>& work)
{
    // What earlier work freed goes back to the system first: left resident,
    // it would be reused unseen.
    malloc_trim(0);
    {
        // Starts the peak afresh at what is resident now.
        std::ofstream reset("/proc/self/clear_refs");
        // The text reaches the kernel when the stream closes at the end of this block, which must
        // be before the readings below.
        reset << "5";
    }
    const unsigned long long before = StatusBytes("VmRSS");
    EXPECT_LT(StatusBytes("VmHWM"), before + (1 << 20)) << "the peak could not be started afresh";
    work();
    const unsigned long long peak = StatusBytes("VmHWM");
    // The values are unsigned, so a peak below the start would wrap round to a huge number; it
    // counts as no growth.
    return peak > before ? peak - before : 0;
}

namespace {

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// This process's processor time and that of its children it waited for.
double ProcessorTime()
{
    timespec own{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
    // A child's time is added only once it has been waited for, so work that starts processes has
    // to wait for them to have them counted.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return static_cast<double>(own.tv_sec) + static_cast<double>(own.tv_nsec) / 1e9 + Seconds(children.ru_utime)
           + Seconds(children.ru_stime);
}

} // namespace

double CpuSeconds(const std::function<void()>& work)
{
    const double before = ProcessorTime();
    work();
    return ProcessorTime() - before;
}

double Costs::Ratio() const
{
    // A reference too short to measure gives infinity, which stays above every limit, instead of a
    // division by zero.
    return reference > 0 ? work / reference : std::numeric_limits<double>::infinity();
}

std::string Costs::Text() const
{
    char text[200];
    snprintf(text, sizeof text, "%.3f s of processor time against %.3f s for the reference: %.2f times", work,
             reference, Ratio());
    std::string said = text;
    if (tries > 1)
        said += " (the best of " + std::to_string(tries) + " tries)";
    return said;
}

// Noise from a busy machine can raise a ratio, so the lowest one counts, and trying stops at the
// first below the limit. With a limit of 2, ratios of 2.6 and then 1.8 end after two tries with
// 1.8.
Costs BestOfTries(const std::function<Costs()>& measure, double most)
{
    Costs best;
    for (int tried = 1; tried <= kCostTries; ++tried) {
        const Costs costs = measure();
        if (tried == 1 || costs.Ratio() < best.Ratio())
            best = costs;
        // Set after the copy above, which overwrites the whole record, and on each round, so it
        // counts the tries made and not the number of the best one.
        best.tries = tried;
        if (best.Ratio() < most)
            break;
    }
    return best;
}

namespace {

// The processor time of one run of the reference, over as many runs as
// reach the least time a reference is measured over.
double SecondsEach(const std::function<void()>& reference)
{
    // Repeating a short reference lessens the effect of the clock's grain: for a least time of 0.1
    // s, runs of 0.03 s are repeated four times and 0.12 / 4 is returned. At least one run is
    // made, so the division has no zero.
    double total = 0;
    unsigned long runs = 0;
    do {
        total += CpuSeconds(reference);
        ++runs;
    } while (total < kLeastReferenceSeconds);
    return total / static_cast<double>(runs);
}

} // namespace

Costs CompareCosts(const std::function<void()>& work, const std::function<void()>& reference, double most)
{
    return BestOfTries(
        [&] {
            Costs costs;
            const double before = SecondsEach(reference);
            costs.work = CpuSeconds(work);
            // The reference is timed on both sides of the work and the slower result counts, so a
            // machine that slows down meanwhile is not held against the work: 0.10 s before, 0.12
            // s after and 0.24 s of work give a ratio of 2, not 2.4.
            costs.reference = std::max(before, SecondsEach(reference));
            return costs;
        },
        most);
}

std::vector<std::pair<std::string, unsigned long>> Html4Entities()
{
    std::vector<std::pair<std::string, unsigned long>> entities;
    for (const char* set : {"HTMLlat1", "HTMLsymbol", "HTMLspecial"}) {
        const std::string path = std::string("/usr/share/sgml/html/entities/") + set + ".ent";
        std::ifstream file(path);
        EXPECT_TRUE(file.good()) << path << " is missing: scripts/setup.sh installs the package sgml-data";
        // <!ENTITY nbsp   CDATA "&#160;" -- no-break space ... -->
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string open, name, kind, value;
            if (!(words >> open >> name >> kind >> value) || open != "<!ENTITY" || kind != "CDATA" ||
                value.compare(0, 3, "\"&#") != 0)
                continue;
            // Skipping the quote, the ampersand and the hash leaves "160;" and a quote of the
            // example above; stoul stops at the semicolon and gives 160.
            entities.emplace_back(name, std::stoul(value.substr(3)));
        }
    }
    return entities;
}

// Writes the entities as declarations for a document type, such as <!ENTITY nbsp "&#160;">,
// without the CDATA keyword of the source files.
std::string Html4EntityDeclarations()
{
    std::string declarations;
    for (const auto& entity : Html4Entities())
        declarations += "<!ENTITY " + entity.first + " \"&#" + std::to_string(entity.second) + ";\">\n";
    return declarations;
}

} // namespace testutil
