// A recording stand-in for an outside program: a script of the given name, first on
// PATH while the object lives, that records the arguments of every call and ends
// with the given exit status.
#pragma once

#include "testutil.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

namespace testutil {

class RecordingProgram {
public:
    explicit RecordingProgram(const wxString& name, int exitStatus = 0);
    ~RecordingProgram();
    RecordingProgram(const RecordingProgram&) = delete;
    RecordingProgram& operator=(const RecordingProgram&) = delete;

    // The calls recorded so far, each as its arguments (without the program name).
    std::vector<wxArrayString> Calls() const;
    // Waits until at least count calls are recorded (a started program may still be
    // on its way); false when the time limit passes first.
    bool WaitForCalls(size_t count, int timeoutMs = kWaitLimitMs) const;

    const wxString& Folder() const { return m_folder; }

private:
    TempDir m_dir;
    wxString m_folder;
    wxString m_record;
    wxString m_oldPath;
};

} // namespace testutil
