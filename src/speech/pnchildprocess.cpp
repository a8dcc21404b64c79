// Child processes of the speech and audio classes.
#include "speech/pnchildprocess.h"

#include "foundation/pnchildenvironment.h"
#include "foundation/pntextutilities.h"

#include <wx/process.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Prepares a child's arguments and environment, starts it through wxExecute and turns the bytes it
// writes into lines of text. Arguments gather as bytes in a pnChildCommand, and pnStartChild
// passes them on, adding a UTF-8 locale where IsUtf8Locale finds none in the environment. While
// the child runs, pnChildOutput::Read takes what is waiting and keeps an unfinished line in one
// buffer per stream. Finish must come last, since it also gives out what those buffers still hold.
bool IsUtf8Locale(const char* name)
{
    if (!name || !*name)
        return false;
    // Fails for a locale that is not installed, so a name ending in "UTF-8" does not count by its
    // spelling alone.
    locale_t loc = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (!loc)
        return false;
    const char* codeset = nl_langinfo_l(CODESET, loc);
    const bool utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
    freelocale(loc);
    return utf8;
}

wxString DecodeLine(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString line = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for invalid bytes. ISO 8859-1 has a character for each byte
    // value, so the line is kept, if perhaps with wrong letters.
    if (line.empty())
        line = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return line;
}

bool ReadAvailable(wxInputStream* stream, std::string& pending)
{
    if (!stream)
        return false;
    bool any = false;
    char buffer[4096];
    // Asking first keeps Read from blocking on a child that is silent but still running.
    while (stream->CanRead()) {
        stream->Read(buffer, sizeof buffer);
        const size_t got = stream->LastRead();
        if (got == 0)
            break;
        pending.append(buffer, got);
        any = true;
    }
    return any;
}

} // namespace

void pnChildCommand::AddText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    m_args.emplace_back(bytes.data(), bytes.length());
}

void pnChildCommand::AddPath(const wxString& path)
{
    m_args.push_back(pnPathBytes(path));
}

void pnChildCommand::DisplayQuoted(const wxString& value)
{
    m_display << wxT("\"") << pnPathExcerpt(value) << wxT("\"");
}

std::string pnPathBytes(const wxString& path)
{
    const wxCharBuffer bytes = path.fn_str();
    // An empty result for a path that is not empty means the conversion failed; the UTF-8 bytes
    // are used then.
    if (bytes.data() && (bytes.length() > 0 || path.empty()))
        return std::string(bytes.data(), bytes.length());
    const wxScopedCharBuffer utf8 = path.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

bool pnChildNeedsUtf8Locale()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = getenv(name);
        // The first variable with a value decides alone: LC_ALL=C with LANG=en_US.UTF-8 returns
        // true, as LANG is not reached.
        if (value && *value)
            return !IsUtf8Locale(value);
    }
    return true;
}

long pnStartChild(const pnChildCommand& command, wxProcess* process)
{
    const std::vector<std::string>& args = command.Args();
    if (args.empty())
        return 0;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // wxExecute finds the end of the array by this null. The other pointers lead into the
    // command's own strings, so the command must outlive the call.
    argv.push_back(nullptr);

    // The user's environment, without what this program set for itself.
    wxExecuteEnv env;
    env.env = pnChildEnvironmentMap();
    // Without a UTF-8 character set LAME cuts tag text at the first
    // non-ASCII letter and eSpeak misreads accented words.
    if (pnChildNeedsUtf8Locale())
        env.env[wxT("LC_ALL")] = wxT("C.UTF-8");
    return wxExecute(argv.data(), wxEXEC_ASYNC, process, &env);
}

bool pnWaitForChildEnd(long pid, int timeoutMs)
{
    if (pid <= 0)
        return true;
    const int stepMs = 2;
    for (int waited = 0;; waited += stepMs) {
        siginfo_t info;
        // With WNOHANG, waitid also returns 0 while the child still runs. Only si_pid tells the
        // cases apart, so it must start as 0.
        std::memset(&info, 0, sizeof info);
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return errno == ECHILD;  // already reaped
        if (info.si_pid == static_cast<pid_t>(pid))
            return true;
        if (waited >= timeoutMs)
            return false;
        wxMilliSleep(stepMs);
    }
}

bool pnChildOutput::Read(wxProcess& process, wxArrayString& output)
{
    const bool readOut = ReadAvailable(process.GetInputStream(), m_out);
    const bool readErr = ReadAvailable(process.GetErrorStream(), m_err);
    TakeLines(m_out, false, false, output);
    TakeLines(m_err, true, false, output);
    return readOut || readErr;
}

void pnChildOutput::Finish(wxProcess& process, wxArrayString& output)
{
    while (Read(process, output)) {
    }
    TakeLines(m_out, false, true, output);
    TakeLines(m_err, true, true, output);
}

void pnChildOutput::TakeLines(std::string& pending, bool isError, bool all, wxArrayString& output)
{
    size_t start = 0;
    for (;;) {
        size_t end = pending.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            // Text without a line break stays in the buffer until the last call, where "abc"
            // becomes a line of its own.
            if (!all || start >= pending.size())
                break;
            end = pending.size();
        }
        // "\r" at the very end may be the first half of "\r\n": wait for more.
        if (!all && pending[end] == '\r' && end + 1 == pending.size())
            break;
        wxString line = DecodeLine(pending.substr(start, end - start));
        // For "a\r\nb", end is 1 and next goes from 2 to 3, so the pair ends one line and no empty
        // line follows "a".
        size_t next = end + 1;
        if (end < pending.size() && pending[end] == '\r' && next < pending.size() && pending[next] == '\n')
            ++next;
        start = next;
        if (isError) {
            wxString trimmed = line;
            trimmed.Trim(true);
            if (!trimmed.empty())
                line = wxT("*** ") + line;
        }
        output.Add(line);
        if (output.GetCount() > kMaxLines)
            output.RemoveAt(0, output.GetCount() - kMaxLines);
    }
    // After an unfinished last line start is one past the size, which erase would answer with an
    // exception.
    pending.erase(0, std::min(start, pending.size()));
}
