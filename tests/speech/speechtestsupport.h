// Helpers of the speech tests: pumping the event loop while children run,
// recording stand-ins for eSpeak and LAME, and environment overrides.
#pragma once

#include "testutil.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class wxBatchTextToMP3Encoder;

namespace speechtest {

// Runs the event loop (child ends, pending events) until the condition
// holds or the time limit passes; true when it held.
bool PumpUntil(const std::function<bool()>& done, int limitMs = testutil::kWaitLimitMs);

// What the main window's idle handler does: one Process call per pass of the
// event loop until the batch reports it has finished or stops being busy.
// Every non-empty step text is appended to the log lines.
struct BatchRun {
    bool finished = false;
    bool timedOut = false;
    std::vector<std::string> log;
};
BatchRun PumpBatch(wxBatchTextToMP3Encoder& encoder, int limitMs = testutil::kWaitLimitMs);

// A recording stand-in: a shell script that appends one record per call to
// its log (by default <script>.calls): a line "=== <script name>", a line
// "LC_ALL=<value or 'unset'>", then each argument on a line of its own. It
// writes a line to standard output and two to standard error.
enum class Fake {
    Espeak,  // writes "RIFF" to the file after "-w"
    Lame     // writes "ID3" to its last argument
};
struct FakeOptions {
    // Never writes its output: sleeps for a minute in place of the script,
    // so a kill stops it at once.
    bool hang = false;
    // Seconds to wait before the output file is written.
    const char* delay = nullptr;
    // When the output path contains this text: writes only the first bytes
    // of the output file, then sleeps for a minute, so a kill leaves a
    // half-made file.
    const char* stallOn = nullptr;
    // Records go to this file instead, so several stand-ins share one log.
    wxString log;
    // Keeps what it was given to read: the content of the file after "-f"
    // goes to <script>.input and its permission bits (octal, as stat(1)
    // prints them) to <script>.input-mode.
    bool keepInput = false;
};
wxString WriteFake(const wxString& folder, const wxString& name, Fake kind, FakeOptions options = {});

struct Call {
    std::string program;  // the script's name
    std::string lcAll;    // "LC_ALL=..." as the child saw it
    std::vector<std::string> args;
};
// Every recorded call of a stand-in's log (a script's own, or a shared log
// file), in order.
std::vector<Call> ReadCalls(const wxString& scriptOrLog);

// Environment overrides and UTF-8 text are the shared test support's.
using testutil::EnvOverride;
using testutil::Utf8;

} // namespace speechtest
