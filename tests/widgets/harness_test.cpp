// The GUI harness itself: queued answers reach message boxes and choosers.
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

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
