// Starting outside programs from an argument array, never through a shell, and
// handing files, folders and URLs to the desktop's default application.  Every
// program starts in the user's environment (pnChildEnvironment).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

// Starts an outside program from an argument array (argv[0] is the program; looked up
// on PATH when it has no "/"). Never through a shell: every element reaches the program
// as one argument, whatever blanks, quotes or "$" it holds.
// wait=true: runs it to the end, collects its standard output and error lines (in the
// order written, without line ends) into *output when given, returns its exit code
// (128 + the signal number when a signal ended it), or -1 when it could not be started.
// wait=false: checks that the program exists and is an executable regular file, starts
// it without waiting (it is not left behind as a zombie), returns 0 on a start and -1
// otherwise.
int pnRunProgram(const wxArrayString& argv, bool wait, wxArrayString* output = nullptr);

// Runs an outside program from an argument array to its end, as pnRunProgram does,
// keeping what it writes to its standard output and its standard error apart (lines
// without their ends, in the order written to each). Its standard input is empty, so a
// program that asks for input cannot wait for it. Returns its exit code (128 + the
// signal number when a signal ended it), or -1 when it could not be started.
int pnRunProgramCapturing(const wxArrayString& argv, wxArrayString& outputLines,
                          wxArrayString& errorLines);

// An outside program running beside the caller, who polls it for what it writes
// instead of waiting: started from an argument array (never through a shell) with an
// empty standard input, in a process group of its own. Destroying it while the program
// runs ends the program and whatever it started, and reaps it.
class pnRunningProgram {
public:
    // One line the program wrote, without its end; error is true for its standard error.
    struct Line {
        wxString text;
        bool error;
    };

    pnRunningProgram() = default;
    ~pnRunningProgram();
    pnRunningProgram(const pnRunningProgram&) = delete;
    pnRunningProgram& operator=(const pnRunningProgram&) = delete;

    // False when the program could not be started (missing, not executable, exec
    // failed) or one already runs; nothing runs then.
    bool Start(const wxArrayString& argv);
    // Appends the complete lines written since the last call, without blocking: of
    // each stream in the order written, error lines first of what arrived together.
    // Once the program has ended its last unfinished lines follow and the result is
    // false; true while it runs.
    bool Poll(std::vector<Line>& lines);
    bool IsRunning() const { return m_pid > 0; }
    // Ends the program and its process group at once and reaps it; its unread output
    // is dropped. Nothing when it does not run.
    void Kill();
    // The exit code of the ended program (128 + the signal number when a signal ended
    // it); -1 before it has ended.
    int GetExitCode() const { return m_exitCode; }

private:
    // Reads what is waiting on the descriptor; closes it at its end.
    void ReadAvailable(int& fd, std::string& pending);
    void CloseStreams();

    int m_pid = -1;
    int m_outFd = -1;
    int m_errFd = -1;
    std::string m_outPending;
    std::string m_errPending;
    int m_exitCode = -1;
};

// The arguments of a configured command line: the line alone when it names an
// existing file (a program path with blanks, chosen without quotes), otherwise its
// words, split at white space with quotes grouping and a backslash taking the next
// character literally. Empty for a line without a word.
wxArrayString pnCommandArguments(const wxString& commandLine);

// Shows a file, folder or URL in the desktop's default application: runs "xdg-open"
// with the one argument, without waiting. False when it could not be started.
bool pnOpenWithSystem(const wxString& pathOrUrl);

// The same, following the opener without waiting for it: when it ends with a failure,
// failed is called with its exit status from the event loop, once the opener's end has
// been taken in (a program that opens the file and stays, such as a file manager that
// xdg-open runs in its place, is followed until it ends). False, and failed is never
// called, when the opener could not be started.
bool pnOpenWithSystem(const wxString& pathOrUrl, std::function<void(int status)> failed);

// What went wrong, by the opener's exit status, as words that follow "could not be
// opened:" ("no program on this system can open it (xdg-open ended with status 3)");
// -1 for an opener that could not be started.
wxString pnOpenerFailureReason(int status);

// The full path of the program that pnRunProgram would start for this name: the name
// itself when it holds a "/", else the first executable regular file of that name in
// a PATH folder. Empty when there is none.
wxString pnFindProgram(const wxString& name);
