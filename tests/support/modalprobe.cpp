// Tests that raise modal dialogs with no answer queued.  Each must fail at
// once: the harness test runs this program and checks that it ends quickly
// with both failures reported.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

TEST(UnansweredDialog, MessageBox)
{
    wxMessageBox(wxT("Nobody answers this"), wxT("Probe"), wxYES_NO);
}

TEST(UnansweredDialog, OwnDialog)
{
    wxDialog dialog(nullptr, wxID_ANY, wxT("Probe dialog"));
    dialog.ShowModal();
}
