// What the speech synthesizer and the MP3 encoder share about their child
// processes: starting from an argument array under a UTF-8 locale, reading
// their output lines without blocking, waiting a bounded time for a killed
// child, and the process object that follows one child for its wrapper.
#pragma once

#include <wx/arrstr.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/string.h>

#include <string>
#include <type_traits>
#include <vector>

// The arguments of a child as the bytes it receives, with the display form
// of the whole command line built beside them.
class pnChildCommand {
public:
    // Arguments for the display only are added with the display functions.
    void AddArg(const std::string& bytes) { m_args.push_back(bytes); }
    void AddText(const wxString& text);   // as UTF-8
    void AddPath(const wxString& path);   // in the file-name encoding
    void Display(const wxString& text) { m_display += text; }
    // A value (a path, a text to speak, a tag) between double quotes, cut to
    // its excerpt (pnPathExcerpt) when it is too long to quote whole: the
    // display goes into the log.
    void DisplayQuoted(const wxString& value);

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
// waiting, its output redirected into the process object, in the user's
// environment (pnChildEnvironmentMap) with LC_ALL set to "C.UTF-8" when
// pnChildNeedsUtf8Locale. The process id, or 0 when it could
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

// The process object of a wrapper that runs one child at a time (wxEspeak,
// wxMP3Encoder). The wrapper's public m_output receives the child's lines;
// its m_process and m_pid name the running child and are cleared at its end.
template <class Owner>
class pnOwnedChildProcess : public wxProcess {
public:
    explicit pnOwnedChildProcess(Owner* owner) : wxProcess(owner), m_owner(owner) { Redirect(); }

    // Drains the output, tells the owner the child has ended and lets the
    // toolkit delete this object.
    void OnTerminate(int pid, int status) override
    {
        m_reader.Finish(*this, Output());
        // A wrapper that has already started another child keeps that one.
        if (m_owner && m_owner->m_process == this) {
            m_owner->m_process = nullptr;
            m_owner->m_pid = 0;
        }
        // Nobody takes the end-of-process event, so the base deletes this object.
        const bool wasLogging = wxLog::EnableLogging(false);
        wxProcess::OnTerminate(pid, status);
        wxLog::EnableLogging(wasLogging);
    }
    // Reads what the child has written so far into the owner's output; true
    // when anything was read.
    virtual bool HasInput() { return m_reader.Read(*this, Output()); }
    // Cuts the link to the wrapper, which no longer follows this child; its
    // end is still handled (and this object deleted) by the toolkit.
    void Detach()
    {
        m_owner = nullptr;
        SetNextHandler(nullptr);
    }

    // The wrapper that started the child; null once the wrapper has gone.
    Owner* m_owner;

private:
    wxArrayString& Output() { return m_owner ? m_owner->m_output : m_orphanOutput; }

    pnChildOutput m_reader;
    wxArrayString m_orphanOutput;
};

// Before a wrapper starts a new child: kills the running one and awaits its
// end without running the event loop, for at most timeoutMs; then reads its
// last output and leaves its process object to the toolkit, which reports
// the end later. False when the child could not be killed or did not end in
// time (it is still the wrapper's then).
template <class Owner>
bool pnEndRunningChild(Owner& owner, int timeoutMs)
{
    const long previous = owner.m_pid;
    if (!owner.Stop() || !pnWaitForChildEnd(previous, timeoutMs))
        return false;
    if (owner.m_process) {
        owner.m_process->HasInput();
        owner.m_process->Detach();
        owner.m_process = nullptr;
    }
    return true;
}

// Starts the command under a new process object of the wrapper, kept in its
// m_process and m_pid. False, with no process object left, when it could not
// be started.
template <class Owner>
bool pnStartOwnedChild(Owner& owner, const pnChildCommand& command)
{
    using Process = std::remove_pointer_t<decltype(owner.m_process)>;
    owner.m_process = new Process(&owner);
    owner.m_pid = pnStartChild(command, owner.m_process);
    if (owner.m_pid != 0)
        return true;
    delete owner.m_process;
    owner.m_process = nullptr;
    return false;
}
