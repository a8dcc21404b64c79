// The GUI harness itself: queued answers reach message boxes and choosers.
#include "foundation/pnlauncher.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <string>

TEST(GuiHarness, AnswersMessageBoxesAndChoosersFromTheQueue)
{
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_NO);
    answers.CancelChooser();
    EXPECT_EQ(wxID_NO, wxMessageDialog(nullptr, wxT("Save?"), wxT("t"), wxYES_NO).ShowModal());
    wxFileDialog chooser(nullptr, wxT("Open"));
    EXPECT_EQ(wxID_CANCEL, chooser.ShowModal());
    ASSERT_EQ(1u, answers.Messages().size());
    EXPECT_EQ(wxT("Save?"), answers.Messages()[0]);
}

TEST(GuiHarness, ShowsARealFrame)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Pimbrel test"));
    frame->Show();
    EXPECT_TRUE(testutil::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Destroy();
    testutil::Pump();
}

// A step meant for a dialog runs inside its modal loop, also when the
// program runs a loop of its own before the dialog turns modal (as a dialog
// at start-up waits there for the main window to be placed).  That loop
// must end: a step that looked for the modal loop by posting itself again
// kept the loop from ever ending.
TEST(GuiHarness, AStepRunsInsideTheModalLoopWhenALoopRunsBeforeIt)
{
    class LoopBeforeModal : public wxModalDialogHook {
    public:
        LoopBeforeModal() { Register(); }
        ~LoopBeforeModal() override { Unregister(); }
        bool m_ended = false;

    protected:
        int Enter(wxDialog*) override
        {
            wxGUIEventLoop loop;
            wxTimer end;
            end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
            end.StartOnce(200);
            loop.Run();
            m_ended = true;
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
    };
    enum Road { RunModal, RunNext, WhenModal };
    for (const Road road : {RunModal, RunNext, WhenModal}) {
        LoopBeforeModal loopFirst;
        ModalAnswerer answers;
        wxDialog dialog(nullptr, wxID_ANY, wxT("Step probe"));
        std::string seen = "no step";
        const auto step = [&] {
            seen = std::string(loopFirst.m_ended ? "after the loop" : "inside the loop")
                   + (dialog.IsModal() ? ", modal" : ", not modal");
            dialog.EndModal(wxID_OK);
        };
        int result = wxID_NONE;
        switch (road) {
        case RunModal:
            result = testutil::RunModal(dialog, step, &answers);
            break;
        case RunNext:
            testutil::RunNext(answers, [&step](wxDialog*) { step(); });
            result = dialog.ShowModal();
            break;
        case WhenModal:
            answers.Then([&step](wxDialog* shown) {
                testutil::WhenModal(shown, step);
                return int(wxID_NONE);
            });
            result = dialog.ShowModal();
            break;
        }
        EXPECT_EQ(wxID_OK, result) << "road " << road;
        EXPECT_EQ("after the loop, modal", seen) << "road " << road;
    }
}

// A dialog that no test answers must fail that test at once, not wait for the
// test run's time limit: the probe's two tests each raise one (a message box
// and a dialog of its own) with nothing queued.  Each fails as its dialog
// comes up, before it is shown, so the probe never waits for anyone; the
// time limit only ends a probe that does (it takes a second or two, more on a
// loaded machine).
TEST(GuiHarness, UnansweredDialogFailsTheTestWithinSeconds)
{
    wxArrayString argv;
    argv.Add(wxT("timeout"));
    argv.Add(wxT("120"));
    argv.Add(wxT(PIMBREL_MODAL_PROBE));
    wxArrayString output;
    const int status = pnRunProgram(argv, true, &output);

    std::string text;
    for (const wxString& line : output)
        text += std::string(line.utf8_str()) + "\n";
    EXPECT_EQ(1, status) << text;   // gtest's status for failed tests; 124 would be the time limit
    EXPECT_NE(std::string::npos, text.find("[  FAILED  ] UnansweredDialog.MessageBox")) << text;
    EXPECT_NE(std::string::npos, text.find("[  FAILED  ] UnansweredDialog.OwnDialog")) << text;
    // Failed by the guard as each came up, naming it.
    const std::string unanswered = "unexpected modal dialog with no answer queued: ";
    EXPECT_NE(std::string::npos, text.find(unanswered + "wxMessageDialog \"Probe\": Nobody answers this")) << text;
    EXPECT_NE(std::string::npos, text.find(unanswered + "wxDialog \"Probe dialog\"")) << text;
}
