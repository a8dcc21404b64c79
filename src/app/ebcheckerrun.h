// Check's run of the EPUB checker and, when asked, the preflight checker: one
// after the other, each started without waiting for it, their lines written to
// the Log page as they arrive, so that the window stays live while a checker
// (a Java program, slow to start) works.
#pragma once

#include "foundation/pnlauncher.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class ebDocument;
class ebMainFrame;

// One checker: its arguments (empty when its command holds no word) and the
// lines logged when it starts, when it has ended and when it cannot start.
struct ebCheckerStep {
    wxArrayString m_arguments;
    wxString m_startText;
    wxString m_finishText;
    wxString m_failureMessage;
};

class ebCheckerRun {
public:
    // Nothing runs before the first Advance.
    ebCheckerRun(ebDocument* project, const std::vector<ebCheckerStep>& steps);

    // Logs what the running checker wrote since the last call (a line of its
    // error stream brings the Log page to the front).  When it has ended its
    // finish text is logged and the next checker is started: its start text
    // is logged and shown before it starts; one that cannot start brings the
    // Log page to the front and logs its failure message.  False once the
    // last checker has ended.  Destroying the run ends a running checker.
    bool Advance(ebMainFrame& frame);

    // The project whose book is checked; the run belongs to it.
    ebDocument* GetProject() const { return m_project; }

private:
    ebDocument* m_project;
    std::vector<ebCheckerStep> m_steps;
    // The step that runs (m_program), or the next one to start.
    size_t m_current = 0;
    pnRunningProgram m_program;
};
