/*
 * Puts a shell script in a temporary folder at the front of PATH, so that a program started by
 * that name runs the script instead. The script appends its arguments to a text file, one a line,
 * then a line holding byte 0x1E (octal 036). Calls reads that file afresh each time and
 * WaitForCalls polls it, so the file is all the two processes share.
 */
#include "recordingprogram.h"

#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace testutil {

namespace {

// Ends each recorded call; arguments never hold it.
const char kEndOfCall[] = "\x1e";

} // namespace

RecordingProgram::RecordingProgram(const wxString& name, int exitStatus) : m_folder(m_dir.Path())
{
    if (m_folder.empty())
        return;
    m_record = m_folder + wxT("/calls.txt");
    const wxString script = m_folder + wxT("/") + name;
    // One append per call, so a call is either recorded whole or not yet.
    std::string text = "#!/bin/sh\n"
                       "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; printf '\\036\\n'; } >> '" +
                       std::string(m_record.utf8_str()) + "'\n"
                       "exit " + std::to_string(exitStatus) + "\n";
    WriteBytes(script, text);
    chmod(script.utf8_str(), 0755);
    wxGetEnv(wxT("PATH"), &m_oldPath);
    wxSetEnv(wxT("PATH"), m_folder + wxT(":") + m_oldPath);
}

RecordingProgram::~RecordingProgram()
{
    // Puts back the PATH found at construction, so of two such objects the later one has to end
    // first.
    if (!m_folder.empty())
        wxSetEnv(wxT("PATH"), m_oldPath);
}

std::vector<wxArrayString> RecordingProgram::Calls() const
{
    std::vector<wxArrayString> calls;
    const wxString text = wxString::FromUTF8(ReadBytes(m_record));
    wxArrayString current;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find(wxT('\n'), start);
        if (end == wxString::npos)
            break;  // a line still being written
        const wxString line = text.substr(start, end - start);
        // Arguments become a call only when its closing line is read: "a", "b", 0x1E gives one
        // call of two arguments, while "a", "b" alone gives none yet.
        if (line == wxString::FromUTF8(kEndOfCall)) {
            calls.push_back(current);
            current.clear();
        } else {
            current.Add(line);
        }
        start = end + 1;
    }
    return calls;
}

bool RecordingProgram::WaitForCalls(size_t count, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Calls().size() < count) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        wxMilliSleep(5);
    }
    return true;
}

} // namespace testutil
