// The extended message box: picture and buttons by style, return codes, the close
// box, the "Display next time" flag and the replaceable labels.
#include "widgets/wxmessagedialogex.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

namespace {

// Two invalid bitmaps do not count as the same, so a missing picture cannot pass as a match. Sizes
// are compared first because the byte count is taken from one image only: 32 x 32 pixels at 3
// bytes make 3072. Only the colours are compared, not a mask or transparency.
bool SamePicture(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    const size_t bytes = static_cast<size_t>(x.GetWidth()) * x.GetHeight() * 3;
    return memcmp(x.GetData(), y.GetData(), bytes) == 0;
}

// The labels of the dialog's buttons in the order they are placed.
std::vector<wxString> ButtonLabels(wxWindow* dialog)
{
    std::vector<wxString> labels;
    // These are the direct children in the order they were created; buttons inside a nested panel
    // would not be found. GetLabel keeps the mnemonic ampersands, so expected labels contain them.
    for (wxWindow* child : dialog->GetChildren()) {
        if (wxDynamicCast(child, wxButton))
            labels.push_back(child->GetLabel());
    }
    return labels;
}

// Runs wxMessageBoxEx and calls act on its dialog from inside the modal loop.
int RunMessageBox(int style, const std::function<void(wxMessageDialogEx&)>& act)
{
    ModalAnswerer answers;
    answers.PassThrough();
    // Queued before the box opens, because wxMessageBoxEx does not return until the box is closed;
    // the modal loop then runs the call. The function is captured by value, so the queued call
    // does not depend on the caller's object.
    wxTheApp->CallAfter([act] {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = wxDynamicCast(top, wxMessageDialogEx);
            if (dialog && dialog->IsModal()) {
                // Returns straight after acting, since act may close the dialog and the walk over
                // the top-level windows should not go on after that.
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no message box is running";
    });
    return wxMessageBoxEx(wxT("Replace the chapter file?"), wxT("Pimbrel"), style, nullptr);
}

} // namespace

// Without an icon bit the box shows info.xpm, and the hand and exclamation styles share one
// picture. The buttons come in a fixed order, with each "to All" answer right after its plain one,
// however the style bits are combined.
TEST(MessageDialogEx, StyleChoosesPictureAndButtons)
{
    const struct {
        const char* what;
        int style;
        const char* picture;
        std::vector<const wchar_t*> buttons;
    } rows[] = {
        {"all four answers with a question", wxYES | wxNO | wxYES_TO_ALL | wxNO_TO_ALL | wxICON_QUESTION,
         "question.xpm", {L"&Yes", L"Yes to &All", L"&No", L"No &to All"}},
        {"OK alone", wxOK, "info.xpm", {L"&OK"}},
        {"error with OK and Cancel", wxOK | wxCANCEL | wxICON_HAND, "exclamation.xpm", {L"&OK", L"&Cancel"}},
        {"warning", wxYES | wxNO | wxCANCEL | wxICON_EXCLAMATION, "exclamation.xpm", {L"&Yes", L"&No", L"&Cancel"}},
        {"no button at all", wxICON_QUESTION, "question.xpm", {}},
    };
    // Never created as a window; it only serves to look up bitmaps by name.
    wxMessageDialogEx pictures;
    // These two names give the same picture, so the rows below can tell a question from the
    // others, but not info from exclamation.
    EXPECT_TRUE(SamePicture(pictures.GetBitmapResource(wxT("info.xpm")),
                            pictures.GetBitmapResource(wxT("exclamation.xpm"))));
    EXPECT_FALSE(SamePicture(pictures.GetBitmapResource(wxT("info.xpm")),
                             pictures.GetBitmapResource(wxT("question.xpm"))));
    EXPECT_FALSE(pictures.GetBitmapResource(wxT("other.xpm")).IsOk());
    EXPECT_EQ(wxSize(32, 32), pictures.GetBitmapResource(wxT("question.xpm")).GetSize());

    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        wxMessageDialogEx dialog(nullptr, wxT("Message"), wxT("Caption"), r.style);
        EXPECT_EQ(wxT("Caption"), dialog.GetTitle());
        EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        ASSERT_TRUE(dialog.m_iconCtrl);
        EXPECT_TRUE(SamePicture(dialog.GetBitmapResource(r.picture), dialog.m_iconCtrl->GetBitmap()));
        // Turned into wxString so that the two vectors compare by text. For the row without
        // buttons both are empty.
        std::vector<wxString> expected(r.buttons.begin(), r.buttons.end());
        EXPECT_EQ(expected, ButtonLabels(&dialog));
        EXPECT_FALSE(wxDynamicCast(dialog.FindWindow(wxID_ANY), wxCheckBox));
    }
}

TEST(MessageDialogEx, PressedButtonComesBackAsItsStyleBit)
{
    const int all = wxYES | wxNO | wxYES_TO_ALL | wxNO_TO_ALL | wxOK | wxCANCEL;
    const struct {
        const char* what;
        int style;
        int button;  // 0: the window is closed with its close box
        int result;
    } rows[] = {
        {"Yes", all, wxID_YES, wxYES},
        {"Yes to All", all, wxID_YESTOALL, wxYES_TO_ALL},
        {"No", all, wxID_NO, wxNO},
        {"No to All", all | wxICON_QUESTION, wxID_NOTOALL, wxNO_TO_ALL},
        {"OK", wxOK, wxID_OK, wxOK},
        {"Cancel", all, wxID_CANCEL, wxCANCEL},
        {"close box of an OK box", wxOK, 0, wxCANCEL},
        {"close box of a Yes/No box", wxYES | wxNO, 0, wxCANCEL},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const int button = r.button;
        // The caller gets the style bit and not the window ID: pressing wxID_YES returns wxYES.
        // The close box gives wxCANCEL even where the box has no Cancel button, so callers must
        // handle that value for every style.
        EXPECT_EQ(r.result, RunMessageBox(r.style, [button](wxMessageDialogEx& dialog) {
            if (button)
                testutil::Click(&dialog, button);
            else
                dialog.Close();
        }));
    }
}

TEST(MessageDialogEx, DisplayNextTimeFollowsTheCheckBoxUnlessCancelled)
{
    const struct {
        const char* what;
        int button;
        bool displayNextTime;
    } rows[] = {
        {"cleared, then Yes", wxID_YES, false},
        {"cleared, then No", wxID_NO, false},
        {"cleared, then Cancel", wxID_CANCEL, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A new dialog for each row, because the flag starts as true and the single click below is
        // meant to clear the box.
        wxMessageDialogEx dialog(nullptr, wxT("Remove the file?"), wxT("Pimbrel"),
                                 wxYES | wxNO | wxCANCEL | wxDISPLAY_NEXT_TIME);
        EXPECT_TRUE(dialog.m_displayNextTime);
        wxCheckBox* check = nullptr;
        // Keeps the first check box found and passes over other children, for which the cast gives
        // null.
        for (wxWindow* child : dialog.GetChildren())
            check = check ? check : wxDynamicCast(child, wxCheckBox);
        ASSERT_TRUE(check);
        EXPECT_EQ(wxT("&Display next time"), check->GetLabel());
        const int button = r.button;
        // The check box has to be clicked first, as the button ends the modal loop. Unlike
        // wxMessageBoxEx, this returns the button's ID. After Cancel the flag is still true
        // although the box was cleared, so a cancelled question does not silence later ones.
        EXPECT_EQ(button, testutil::RunModal(dialog, [&dialog, check, button] {
            testutil::Click(check);
            testutil::Click(&dialog, button);
        }));
        EXPECT_EQ(r.displayNextTime, dialog.m_displayNextTime);
    }
}

TEST(MessageDialogEx, TheMessageShowsItsAmpersands)
{
    // In a label a single & marks a mnemonic and && stands for one &. The text has both forms, and
    // GetLabelText strips the markup, so it matches only if the dialog escaped each ampersand:
    // "R&&D" must not shrink to "R&D".
    wxMessageDialogEx dialog(nullptr, wxT("Remove \"Simon & Schuster\" from R&&D.html?"), wxT("Pimbrel"), wxYES | wxNO);
    bool found = false;
    for (wxWindow* child : dialog.GetChildren()) {
        auto* text = wxDynamicCast(child, wxStaticText);
        // Empty text controls are skipped. The found flag catches a dialog with no message text at
        // all, where the loop would check nothing.
        if (text && !text->GetLabel().empty()) {
            EXPECT_EQ(wxT("Remove \"Simon & Schuster\" from R&&D.html?"), text->GetLabelText());
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(MessageDialogEx, CustomLabelsReplaceOnlyExistingButtons)
{
    wxMessageDialogEx withButtons;
    // The labels are set between default construction and Create, which is the step that makes the
    // buttons.
    withButtons.m_yesLabel = wxT("&Replace");
    withButtons.m_noLabel = wxT("&Keep");
    withButtons.Create(nullptr, wxT("Replace it?"), wxT("Pimbrel"), wxYES | wxNO);
    EXPECT_EQ((std::vector<wxString>{wxT("&Replace"), wxT("&Keep")}), ButtonLabels(&withButtons));

    wxMessageDialogEx without;
    // A label alone does not add a button: with the style wxOK there is no Yes button to rename,
    // and the box keeps its plain OK.
    without.m_yesLabel = wxT("&Replace");
    without.Create(nullptr, wxT("Done."), wxT("Pimbrel"), wxOK);
    EXPECT_EQ(std::vector<wxString>{wxT("&OK")}, ButtonLabels(&without));
}
