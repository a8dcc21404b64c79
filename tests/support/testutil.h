// Helpers shared by every test: temporary folders, whole-file reads and writes,
// link texts, texts with line breaks, captured log messages, and the assert
// handler that turns a toolkit assertion into a test failure.
#pragma once

#include <wx/log.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testutil {

// A fresh folder under the system temporary folder (or under the given
// folder), removed with its content when the object goes out of scope, or
// when the test runs out of its time (EndBeforeTheTimeLimit).
class TempDir {
public:
    TempDir();
    explicit TempDir(const wxString& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    // Path of a child, joined with "/".
    wxString File(const wxString& name) const { return m_path + wxT("/") + name; }

private:
    wxString m_path;
};

std::string ReadBytes(const wxString& path);
bool WriteBytes(const wxString& path, const std::string& bytes);
// A file with no name in the temporary folder, open for reading and writing:
// it goes with its descriptor, however the test ends (a child program that
// inherits the descriptor reaches it as "/dev/fd/N").  -1 when none could be
// made.
int NamelessFile();
// The names of everything in the folder, hidden entries included, sorted:
// what a test compares to say that nothing else was left there.
std::vector<std::string> FolderEntries(const wxString& folder);

// Everything below the folder by its path there, as a test compares it to
// say that nothing was written: a regular file with its bytes (and, for a
// second name of one inode, which name it shares it with), a symbolic link
// with its text, a folder, and for anything else what it is and which one
// (a named pipe, a device, a socket: never opened).
std::map<std::string, std::string> TreeBelow(const wxString& folder);
// The paths whose entries differ between two such trees, one a line: "+"
// made, "-" gone, "~" changed.  Empty when they are the same.
std::string TreeChanges(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after);

// Makes a socket file at the path (bound, then closed: the file stays), as a
// target no writer may replace.  False when the path is too long for a
// socket's name or the socket cannot be bound.
bool MakeSocketFile(const wxString& path);

// The ways a test names what it made at a path: the path itself, a link to
// it, or a link to a link to it (links: how many on the way).
struct Naming {
    const char* what;
    int links;
};
const Naming kNamings[] = {
    {"named directly", 0},
    {"through a link", 1},
    {"through a chain of links", 2},
};

// What is at the path and which one it is, without following a link or
// opening anything: its kind, device, inode and device number, or "nothing".
std::string KindAndIdentity(const wxString& path);

// A named pipe held open, for reading and writing and without waiting, while
// the test runs code that must never open it: with this reader and writer
// there, no later open of the pipe waits, and a write of up to its (enlarged)
// capacity goes in without waiting, to be found by Pending afterwards.  A
// read of the empty pipe would still wait: the code must not read it either.
class HeldPipe {
public:
    explicit HeldPipe(const wxString& path);
    ~HeldPipe();
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;

    // False when the path is no pipe that could be opened.
    bool Ok() const { return m_fd >= 0; }
    // The bytes in the pipe now, read without waiting: "" when nothing went in.
    std::string Pending() const;

private:
    int m_fd;
};

// The text as UTF-8: what expectations compare and print readably.
std::string Utf8(const wxString& text);

// The text of a symbolic link; empty when the path is no link.
std::string LinkText(const wxString& path);

// A text with line breaks wherever a one-line field may bring them: each
// kind ("\n", "\r", "\r\n") at the start, in the middle (between head and
// tail), at the end and at both ends.  kept is what the pronunciation file
// keeps of it: no break at the ends, a blank for the one inside.
struct LineBreakCase {
    std::string what;
    std::string text;
    std::string kept;
    bool inside;  // a break in the middle
};
std::vector<LineBreakCase> LineBreakCases(const std::string& head, const std::string& tail);

// The active log target while it lives: it keeps every message logged
// meanwhile (as logged, without time or level prefix) with its level, and
// then gives the previous target back.
class LogCapture : public wxLog {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages at the level or a more severe one (wxLOG_Warning: errors
    // and warnings), in the order logged.
    std::vector<wxString> Messages(wxLogLevel level = wxLOG_Max) const;
    // The same messages, each followed by "\n".
    wxString Text(wxLogLevel level = wxLOG_Max) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    std::vector<std::pair<wxLogLevel, wxString>> m_records;
};

// What the process writes to its standard error while the object lives (the
// warnings of GLib's libraries, which write there themselves), kept in a
// temporary file in place of the standard error, which it then gives back.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // What was written so far.
    std::string Text() const;

private:
    int m_saved;   // the standard error's own descriptor
    int m_file;    // the temporary file's
};

// Sets environment variables for the life of the object and then puts the
// previous values (or their absence) back.
class EnvOverride {
public:
    EnvOverride() = default;
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

    void Set(const wxString& name, const wxString& value);
    void Unset(const wxString& name);

private:
    void Remember(const wxString& name);
    struct Previous {
        bool had;
        wxString value;
    };
    std::map<wxString, Previous> m_previous;
};

// The per-user folders of a run, all inside one folder: HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME and XDG_CACHE_HOME.
struct UserFolders {
    explicit UserFolders(const wxString& home);
    wxString home, config, data, cache;
    // "Pimbrel" in the data folder, and the configuration file.
    wxString UserDataDir() const { return data + wxT("/Pimbrel"); }
    wxString ConfigFile() const { return config + wxT("/Pimbrel.conf"); }
};

// Installs the handler that reports toolkit assertions as test failures.
void InstallAssertHandler();

// For the test mains.  When the test run gave this program a time limit
// (PIMBREL_TEST_TIMEOUT, in seconds: CTest's TIMEOUT, after which CTest
// kills the program and everything it started, leaving their files behind),
// ends it a little before: says which test ran out of time, ends the
// programs it started, removes the folders of every TempDir still there, and
// exits with status 1.  Without the variable it does nothing.
void EndBeforeTheTimeLimit();

// What a body run in a child process did: how the child ended, and the text
// the body returned (its report to the parent).
struct ChildResult {
    bool exited = false;   // ended by exit, not by a signal
    int status = -1;       // the exit status, when exited
    int signal = 0;        // the signal that ended it, otherwise
    bool timedOut = false; // still running at the deadline, and killed then
    std::string report;
};
// Runs the body in a forked child whose files may not grow beyond
// fileSizeLimit bytes (0: no limit; writes past the limit fail with "File too
// large", as on a full disk). A crash of the body ends only the child.  With
// a deadline (milliseconds, 0: none) a child still running then is killed
// and the result says so: a body that blocks (on a pipe, say) fails its test
// at once instead of holding the test program until its time limit.
ChildResult RunInChild(const std::function<std::string()>& body, unsigned long fileSizeLimit = 0,
                       int deadlineMs = 0);

// Runs the body the given number of rounds in a child with a deadline (as
// RunInChild) while another child keeps exchanging, in one step each time, the
// regular file at the path with a named pipe, so the path always names one of
// them.  A body that looks at what the path is and then opens it may open
// the pipe, and with no writer ever coming waits until the deadline.  The
// regular file is back at the path afterwards.
ChildResult RunWhileAPipeComesAndGoes(const wxString& path, const std::function<void()>& body, int rounds);

// How many times what is at the path (a named pipe, say) was opened while the
// body ran, by anyone, as the kernel tells it; -1 when it cannot be watched.
int OpensWhile(const wxString& path, const std::function<void()>& body);

// For tests of permission bits, which stop everyone but the superuser: as
// root, runs the current test again in a copy of this test program as the
// user "nobody" (through setpriv), with a temporary folder of that user's
// own, fails the test unless that run passed and left nothing in that
// folder, and returns true; for anyone else it returns false and the test
// goes on.
bool RanAgainUnprivileged();

// Folder of checked-in test data for the calling test executable.
wxString DataDir();

// What AddressSanitizer may hold back of the memory freed (up to 256 MB)
// before it gives it out again, on top of a peak.
#if defined(__SANITIZE_ADDRESS__)
const unsigned long long kSanitizerHeld = 256ULL << 20;
#else
const unsigned long long kSanitizerHeld = 0;
#endif

// How many times as long the work of a test takes in the sanitized build (a
// Debug build under AddressSanitizer and UBSan: some six to seven times as
// long as in the release build), for a test that does less there.
#if defined(__SANITIZE_ADDRESS__)
const double kSanitizerSlowdown = 10.0;
#else
const double kSanitizerSlowdown = 1.0;
#endif

// The time limit of a wait for what another program does for a test: the X
// server or a window manager (a window mapped, placed or given the keyboard,
// simulated input delivered) or a child program the test started.  Idle that
// takes milliseconds; on a machine loaded four times over its cores, or under
// the sanitizers, it can take seconds.  A wait ends as soon as what it waits
// for has happened, so only a test that fails waits this long.
const int kWaitLimitMs = 60000;

// How far this process's peak resident memory rose above its resident memory
// while the work ran, in bytes.
unsigned long long PeakGrowth(const std::function<void()>& work);

// The processor time, in seconds, that the work took: this process's (all
// its threads, user and system) and that of the child programs it started
// and waited for meanwhile.
double CpuSeconds(const std::function<void()>& work);

// What a work cost against a reference: a smaller or cheaper case of the same
// kind, run in the same test.  A test that guards a cost (a freeze, a
// quadratic loop, a runaway expansion) compares the two, never the work with
// a number of seconds.  Not even seconds of processor time hold on a busy
// machine: work that streams memory takes more of it while other programs
// share the caches and the memory bus (fresh memory, which the system fills
// in page by page, most of all), but the reference takes more alike.  A
// fault the guard is for costs the work tens of times its reference, so a
// limit of a few times what the work costs idle leaves room on both sides.
struct Costs {
    double work = 0;        // seconds of processor time
    double reference = 0;   // the reference's, in the same measure
    int tries = 1;          // how many comparisons these are the best of
    // How many times its reference the work cost (infinite when the
    // reference took no measurable time).
    double Ratio() const;
    // Both figures and the ratio, for a failure message.
    std::string Text() const;
};

// How many times a comparison is made at most before its guard fails.
const int kCostTries = 3;

// Makes the comparison (measure runs the work and its reference and gives
// both figures) and, while its ratio is not below most, makes it again, up
// to kCostTries times in all; gives the try of the smallest ratio.  Load on
// the machine moves a ratio either way: a burst of other work over the work
// raises it, one over the reference (CompareCosts takes the larger of two
// measures of it) lowers it, and a program beside the test may start or end
// between the two.  Taking the smallest of a few ratios can so hide a little
// of what the work costs, but not a fault the guard is for: that costs the
// work tens of times its reference in every try, far over the bound, and
// load moves a ratio by a few times at most.  Each try runs measure whole
// again: it must start afresh (its inputs made anew, its results assigned,
// not added to) and measure the work and the reference alike.  Every guard
// of a cost goes through this.
Costs BestOfTries(const std::function<Costs()>& measure, double most);

// The comparison of BestOfTries over a work and its reference that both run
// in this process and can run again.  Each try runs the reference, the work,
// and the reference once more, and gives the processor time of the work and
// the larger of the reference's: a burst of load over the work is as likely
// over one of the reference's runs, which also pays whatever a first use
// costs.  A reference of a few milliseconds measures little more than the
// clock's grain and whatever else the processor did meanwhile, so each of its
// measures runs it again until it has taken kLeastReferenceSeconds and gives
// the time of one run: the reference must cost the same however often it
// runs.  The work runs once a try.
Costs CompareCosts(const std::function<void()>& work, const std::function<void()>& reference, double most);
// The least processor time over which CompareCosts measures its reference.
const double kLeastReferenceSeconds = 0.05;

// The named characters of HTML 4 as its DTDs declare them (Debian's
// sgml-data package): name and character, in the files' order.  Fails the
// test, giving none, when the files cannot be read.
std::vector<std::pair<std::string, unsigned long>> Html4Entities();
// The same as XML entity declarations ("<!ENTITY eacute "&#233;">"), one a
// line, for a document type's internal subset.
std::string Html4EntityDeclarations();

} // namespace testutil
