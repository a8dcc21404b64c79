/*
 * Lets tests run the speech code's child processes without an application's main loop, and writes
 * shell scripts that take the place of eSpeak and LAME. PumpUntil and PumpBatch turn the same
 * event loop in short steps until their goal or a time limit is reached. A script from WriteFake
 * appends each call to a log that ReadCalls takes apart again, so the log format must be changed
 * in both together.
 */
#include "speechtestsupport.h"

#include "speech/wxbatchtexttomp3encoder.h"
#include "testutil.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace speechtest {

namespace {

wxEventLoopBase& ActiveLoop()
{
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
        return *active;
    // Lives to the end of the run: the toolkit may still refer to it while
    // it shuts down.
    static wxConsoleEventLoop* loop = new wxConsoleEventLoop;
    wxEventLoopBase::SetActive(loop);
    return *loop;
}

void PumpOnce()
{
    // Waits at most 10 ms, so callers get to check their condition and time limit often without
    // keeping the processor busy.
    ActiveLoop().DispatchTimeout(10);
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

} // namespace

// Asks before the first turn and before looking at the clock, so a condition already met succeeds
// even with a limit of 0.
bool PumpUntil(const std::function<bool()>& done, int limitMs)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > limitMs)
            return false;
        PumpOnce();
    }
    return true;
}

// Ends in one of three ways: finished, timedOut, or neither of them when the encoder stops being
// busy without finishing. It doesn't stop the encoder on a timeout.
BatchRun PumpBatch(wxBatchTextToMP3Encoder& encoder, int limitMs)
{
    BatchRun run;
    wxStopWatch watch;
    for (;;) {
        PumpOnce();
        wxString log;
        bool finished = false;
        encoder.Process(&log, &finished);
        if (!log.empty())
            run.log.push_back(Utf8(log));
        if (finished) {
            run.finished = true;
            break;
        }
        // Comes after the check of finished, so a last step that also ends the work still counts
        // as finished.
        if (!encoder.IsBusy())
            break;
        if (watch.Time() > limitMs) {
            run.timedOut = true;
            break;
        }
    }
    return run;
}

wxString WriteFake(const wxString& folder, const wxString& name, Fake kind, FakeOptions options)
{
    const wxString path = folder + wxT("/") + name;
    // The shell expands $0 when the script runs, which puts the log next to the script. A log
    // given in the options can be shared by several scripts and then shows the order of their
    // calls.
    const std::string log = options.log.empty() ? std::string("$0.calls") : Utf8(options.log);
    // Each argument gets its own line through printf, as echo might take "-n" for an option or
    // change backslashes.
    std::string script =
        "#!/bin/sh\n"
        "{ echo '=== " + Utf8(name) + "'; echo \"LC_ALL=${LC_ALL-unset}\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >>\"" + log + "\"\n"
        "echo 'working'\n"
        "echo 'something went wrong' >&2\n"
        "echo '   ' >&2\n";
    // eSpeak's files are found by the option in front of them, -w for output and -f for input;
    // LAME's output is its last argument.
    if (kind == Fake::Espeak)
        script += "out=; in=; prev=\n"
                  "for a in \"$@\"; do [ \"$prev\" = -w ] && out=$a; [ \"$prev\" = -f ] && in=$a; prev=$a; done\n";
    else
        script += "out=\nfor a in \"$@\"; do out=$a; done\n";
    if (options.keepInput)
        script += "cat -- \"$in\" >\"$0.input\"; stat -c %a -- \"$in\" >\"$0.input-mode\"\n";
    // With exec the shell becomes the sleep, so ending the process leaves no child behind.
    if (options.hang)
        script += "exec sleep 60\n";
    // Writes only the first two bytes of the output before it hangs, which leaves a half-written
    // file for the matching name.
    if (options.stallOn) {
        script += std::string("case \"$out\" in *'") + options.stallOn + "'*) printf "
            + (kind == Fake::Espeak ? "RI" : "ID") + " >\"$out\"; exec sleep 60;; esac\n";
    }
    if (options.delay)
        script += std::string("sleep ") + options.delay + "\n";
    script += kind == Fake::Espeak ? "[ -n \"$out\" ] && printf RIFF >\"$out\"\n" : "printf ID3 >\"$out\"\n";
    // Needed for eSpeak without -w: the failed test in the line before would otherwise become the
    // exit status.
    script += "exit 0\n";
    testutil::WriteBytes(path, script);
    chmod(path.utf8_str(), 0755);
    return path;
}

// Takes the script's path or the log's own; a ".calls" file beside the given path wins. As the log
// is split into lines, an argument with a line break would come back as two.
std::vector<Call> ReadCalls(const wxString& scriptOrLog)
{
    std::vector<Call> calls;
    const wxString callsFile = scriptOrLog + wxT(".calls");
    const std::string bytes = testutil::ReadBytes(wxFileExists(callsFile) ? callsFile : scriptOrLog);
    size_t start = 0;
    bool header = false;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        if (line.compare(0, 4, "=== ") == 0) {
            calls.emplace_back();
            calls.back().program = line.substr(4);
            // The line after the name is LC_ALL and not an argument; the flag holds for just that
            // one line.
            header = true;
        } else if (!calls.empty() && header) {
            calls.back().lcAll = line;
            header = false;
        } else if (!calls.empty()) {
            calls.back().args.push_back(line);
        }
        start = end + 1;
    }
    return calls;
}

} // namespace speechtest
