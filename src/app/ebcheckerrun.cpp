// The checkers of the Check command, run beside the event loop.
#include "app/ebcheckerrun.h"

#include "app/ebmainframe.h"
#include "app/ebmainpanel.h"
#include "project/ebview.h"

namespace {

void Log(ebMainFrame& frame, const wxString& text)
{
    // Without a current view the text is dropped.
    if (ebView* view = frame.GetCurrentView())
        view->Log(text);
}

void ShowLogPage(ebMainFrame& frame)
{
    if (frame.m_mainPanel)
        frame.m_mainPanel->ShowPage(ebLOG_PAGE);
}

} // namespace

ebCheckerRun::ebCheckerRun(ebDocument* project, const std::vector<ebCheckerStep>& steps)
    : m_project(project), m_steps(steps)
{
}

bool ebCheckerRun::Advance(ebMainFrame& frame)
{
    // Goes round again only when a checker has ended or could not start, so one call can pass
    // several failing steps.
    for (;;) {
        if (m_program.IsRunning()) {
            std::vector<pnRunningProgram::Line> lines;
            const bool running = m_program.Poll(lines);
            bool errors = false;
            for (const pnRunningProgram::Line& line : lines) {
                Log(frame, line.text);
                errors = errors || line.error;
            }
            if (errors)
                ShowLogPage(frame);
            // Tested after the lines are logged, so output handed over with the program's end
            // still comes before the finish text.
            if (running)
                return true;
            // Logs the ended step's text, then moves on: with two steps, m_current goes from 1 to
            // 2 and the next test returns false.
            Log(frame, m_steps[m_current++].m_finishText);
        }
        if (m_current >= m_steps.size())
            return false;
        const ebCheckerStep& step = m_steps[m_current];
        Log(frame, step.m_startText);
        // The announcing line is on screen before the checker starts.
        frame.Update();
        if (m_program.Start(step.m_arguments))
            return true;
        ShowLogPage(frame);
        Log(frame, step.m_failureMessage);
        // Without this the loop would try the same step forever.
        ++m_current;
    }
}
