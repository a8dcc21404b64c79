// What the speech synthesizer and the MP3 encoder share about their child
// processes: starting from an argument array under a UTF-8 locale, reading
// their output lines without blocking, and waiting a bounded time for a
// killed child.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxProcess;

// The arguments of a child as the bytes it receives, with the display form
// of the whole command line built beside them.
class pnChildCommand {
public:
    // Arguments for the display only are added with the display functions.
    void AddArg(const std::string& bytes) { m_args.push_back(bytes); }
    void AddText(const wxString& text);   // as UTF-8
    void AddPath(const wxString& path);   // in the file-name encoding
    void Display(const wxString& text) { m_display += text; }

    const std::vector<std::string>& Args() const { return m_args; }
    const wxString& GetDisplay() const { return m_display; }

private:
    std::vector<std::string> m_args;
    wxString m_display;
};

// The bytes of a path as the file functions use them.
std::string pnPathBytes(const wxString& path);

// True when children started now would not get a UTF-8 character set from
// the environment (LC_ALL, else LC_CTYPE, else LANG, naming a locale that is
// installed and uses UTF-8).
bool pnChildNeedsUtf8Locale();

// Starts the command (its first argument the resolved program) without
// waiting, its output redirected into the process object, with LC_ALL set to
// "C.UTF-8" when pnChildNeedsUtf8Locale. The process id, or 0 when it could
// not be started (the caller still owns the process object then).
long pnStartChild(const pnChildCommand& command, wxProcess* process);

// Waits until the child has ended, without reaping it (the toolkit still
// reports its end later) and without running the event loop, for at most
// the time limit. True when it has ended.
bool pnWaitForChildEnd(long pid, int timeoutMs);

// Reads a redirected child's standard output and error without blocking and
// keeps complete lines: output lines unchanged, error lines that are not
// blank prefixed with "*** ".
class pnChildOutput {
public:
    // Reads what is waiting now; true when anything was read.
    bool Read(wxProcess& process, wxArrayString& output);
    // At the child's end: reads the rest and passes on unfinished last lines.
    void Finish(wxProcess& process, wxArrayString& output);

    // At most this many lines are kept in an output list; older ones go first.
    static const size_t kMaxLines = 2000;

private:
    void TakeLines(std::string& pending, bool isError, bool all, wxArrayString& output);

    std::string m_out;
    std::string m_err;
};
