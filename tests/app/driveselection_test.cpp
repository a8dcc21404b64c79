// The drive selection dialog of portable mode, driven as the user would.
#include "modalanswerer.h"
#include "portabletestsupport.h"
#include "guitestutil.h"
#include "widgets/pnexcerptfield.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>

using portabletest::Click;
using portabletest::FakeMountTable;
using portabletest::MountLine;
using portabletest::WhenDriveDialogShown;

namespace {

// Runs wxDriveSelectionDialog against a mount table faked for each test, so the volumes it lists
// do not depend on the machine. Two tests fill the dialog by hand and inspect its controls; the
// others set up a ModalAnswerer, register a callback with WhenDriveDialogShown and only then call
// ShowModal. The callback plays the user from inside the modal loop and must end the dialog, or
// ShowModal would not return. What it sees goes into locals that are checked afterwards. Items
// copies the combo box's list in its order, for a single comparison.
std::vector<wxString> Items(wxComboBox* combo)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        items.push_back(combo->GetString(i));
    return items;
}

} // namespace

TEST(DriveSelectionDialog, ListsVolumesAndShowsTheGivenDrive)
{
    // Three volumes are mounted but two are expected in the list: the root volume on /dev/vda is
    // left out.
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + MountLine(wxT("/media/ann/Stick"))
                         + MountLine(wxT("/mnt/backup")));
    wxDriveSelectionDialog dialog(wxT("/somewhere/else"), nullptr);
    EXPECT_EQ(ID_DRIVESELECTIONDIALOG, dialog.GetId());
    EXPECT_EQ(wxT("Drive Selection"), dialog.GetTitle());
    EXPECT_TRUE(dialog.m_notRequired);
    ASSERT_TRUE(dialog.m_driveCtrl);
    EXPECT_EQ(ID_DRIVESELECTIONDIALOG_DRIVE, dialog.m_driveCtrl->GetId());
    for (int id : {int(ID_DRIVESELECTIONDIALOG_BROWSE), int(ID_DRIVESELECTIONDIALOG_NOTREQUIRED),
                   int(wxID_OK), int(wxID_CANCEL)})
        EXPECT_TRUE(wxDynamicCast(dialog.FindWindow(id), wxButton)) << id;
    EXPECT_EQ(dialog.FindWindow(wxID_OK), dialog.GetDefaultItem());

    // ShowModal would fill the controls through the init event; this dialog is never shown, so the
    // transfer is called by hand.
    dialog.TransferDataToWindow();
    EXPECT_EQ((std::vector<wxString>{wxT("/media/ann/Stick"), wxT("/mnt/backup")}),
              Items(dialog.m_driveCtrl));
    // The given drive is shown even though it is not in the list.
    EXPECT_EQ(wxT("/somewhere/else"), dialog.m_driveCtrl->GetValue());

    dialog.m_notRequired = false;
    // Update events normally come in idle time. Sending them here makes the button follow
    // m_notRequired at once; without the recurse flag they would not reach the child button.
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(dialog.FindWindow(ID_DRIVESELECTIONDIALOG_NOTREQUIRED)->IsEnabled());
    dialog.m_notRequired = true;
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(dialog.FindWindow(ID_DRIVESELECTIONDIALOG_NOTREQUIRED)->IsEnabled());
}

TEST(DriveSelectionDialog, OkRefusesAMissingDriveAndAcceptsAnyFolder)
{
    testutil::TempDir folder;
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n");
    ModalAnswerer answers;
    answers.PassThrough();
    answers.AnswerMessage(wxID_OK); // empty field
    answers.AnswerMessage(wxID_OK); // missing folder
    bool stayedOpen = false;
    wxString shownAfterRefusal;
    // No real count: 99 would survive, and fail the check for 0, if the callback never ran.
    size_t listAfterRefusal = 99;
    const wxString existing = folder.Path();
    const wxString missing = folder.File(wxT("unplugged"));
    const auto dialogWatch = WhenDriveDialogShown([&](wxDriveSelectionDialog* dialog) {
        dialog->m_driveCtrl->SetValue(wxString());
        Click(dialog, wxID_OK);
        dialog->m_driveCtrl->SetValue(missing);
        Click(dialog, wxID_OK);
        // Read after two refused OKs: had either ended the dialog, IsModal would be false by now.
        stayedOpen = dialog->IsModal();
        shownAfterRefusal = dialog->m_driveCtrl->GetValue();
        listAfterRefusal = dialog->m_driveCtrl->GetCount();
        // A folder that is not the root of a volume is accepted.
        dialog->m_driveCtrl->SetValue(existing);
        Click(dialog, wxID_OK);
    });
    wxDriveSelectionDialog dialog(wxString(), nullptr);
    EXPECT_EQ(wxID_OK, dialog.ShowModal());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(missing, shownAfterRefusal);
    // Only the root volume is mounted, so the list starts empty, and the refused text must not
    // have been added to it.
    EXPECT_EQ(0u, listAfterRefusal);
    EXPECT_EQ(existing, dialog.m_drive);
    ASSERT_EQ(2u, answers.Messages().size());
    // The first message belongs to the empty field, so an empty drive gets the same words as a
    // missing one. The count of two also shows that the third OK raised no message.
    EXPECT_EQ(wxT("Sorry, this drive does not exist. Perhaps you forgot to plug it in."),
              answers.Messages()[0]);
}

// A stored drive longer than the field holds (a "startup.cnf" written
// elsewhere) is shown by its start, read-only, and given back whole on OK:
// it names no drive there is, so OK says so and shows it again the same way.
TEST(DriveSelectionDialog, AStoredDriveLongerThanTheFieldHoldsIsKeptWhole)
{
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + MountLine(wxT("/media/ann/Stick")));
    // 7 characters of prefix and 70000 of name, 70007 in all.
    const wxString drive = wxT("/media/") + wxString(wxT('d'), 70000);
    ModalAnswerer answers;
    answers.PassThrough();
    answers.AnswerMessage(wxID_OK);
    bool excerpt = false, excerptAgain = false;
    wxString taken;
    const auto dialogWatch = WhenDriveDialogShown([&](wxDriveSelectionDialog* dialog) {
        excerpt = pnExcerptedField::IsExcerpt(dialog->m_driveCtrl) && !dialog->m_driveCtrl->IsEditable();
        Click(dialog, wxID_OK);
        // Read after the refused OK, when m_drive must hold all 70007 characters and not the
        // excerpt on show.
        taken = dialog->m_drive;
        excerptAgain = pnExcerptedField::IsExcerpt(dialog->m_driveCtrl);
        Click(dialog, wxID_CANCEL);
    });
    wxDriveSelectionDialog dialog(drive, nullptr);
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    EXPECT_TRUE(excerpt);
    // Compared outside EXPECT_EQ, so that a failure prints a length and not two texts of 70007
    // characters.
    EXPECT_TRUE(taken == drive) << taken.length() << " characters";
    EXPECT_TRUE(excerptAgain);
    ASSERT_EQ(1u, answers.Messages().size());
    EXPECT_EQ(wxT("Sorry, this drive does not exist. Perhaps you forgot to plug it in."), answers.Messages()[0]);
}

TEST(DriveSelectionDialog, EndCodes)
{
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n");
    struct Row {
        int button; // 0 = the close box
        int result;
    };
    const Row rows[] = {
        {ID_DRIVESELECTIONDIALOG_NOTREQUIRED, ID_DRIVESELECTIONDIALOG_NOTREQUIRED},
        {wxID_CANCEL, wxID_CANCEL},
        {0, wxID_CANCEL},
    };
    for (const Row& row : rows) {
        ModalAnswerer answers;
        answers.PassThrough();
        // The button id is copied into the callback; 0 is no id to click, so that row calls Close,
        // which must end in wxID_CANCEL like the Cancel button.
        const auto dialogWatch = WhenDriveDialogShown([button = row.button](wxDriveSelectionDialog* dialog) {
            if (button)
                Click(dialog, button);
            else
                dialog->Close();
        });
        wxDriveSelectionDialog dialog(wxT("/media/x"), nullptr);
        EXPECT_EQ(row.result, dialog.ShowModal()) << row.button;
        // None of the three ways out may change the drive the dialog was given.
        EXPECT_EQ(wxT("/media/x"), dialog.m_drive);
    }
}

TEST(DriveSelectionDialog, BrowseCancelledKeepsTheText)
{
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n");
    ModalAnswerer answers;
    answers.PassThrough();
    answers.CancelChooser();
    wxString after;
    const auto dialogWatch = WhenDriveDialogShown([&](wxDriveSelectionDialog* dialog) {
        // Differs from the empty drive given to the constructor, so a field reset to its first
        // value would be noticed too.
        dialog->m_driveCtrl->SetValue(wxT("/media/typed"));
        Click(dialog, ID_DRIVESELECTIONDIALOG_BROWSE);
        after = dialog->m_driveCtrl->GetValue();
        Click(dialog, wxID_CANCEL);
    });
    wxDriveSelectionDialog dialog(wxString(), nullptr);
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    EXPECT_EQ(wxT("/media/typed"), after);
}

TEST(DriveSelectionDialog, LayoutFitsItsContent)
{
    FakeMountTable table("/dev/vda / ext4 rw 0 0\n" + MountLine(wxT("/media/ann/Stick")));
    wxDriveSelectionDialog dialog(wxT("/media/ann/Stick"), nullptr);
    dialog.TransferDataToWindow();
    dialog.Show();
    // Measured as shown: once a window manager has given it its size.
    EXPECT_TRUE(testutil::PumpUntilDrawn(&dialog));
    testutil::Pump();
    // A child's GetRect is relative to the client area, so the rectangle to hold it starts at 0,0.
    const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
    // Every control lies inside the dialog and the buttons' row is below the drive row.
    for (wxWindow* child : dialog.GetChildren())
        EXPECT_TRUE(client.Contains(child->GetRect())) << child->GetLabel();
    EXPECT_GT(dialog.FindWindow(wxID_OK)->GetPosition().y, dialog.m_driveCtrl->GetPosition().y);
    EXPECT_GT(dialog.FindWindow(wxID_OK)->GetPosition().x,
              dialog.FindWindow(ID_DRIVESELECTIONDIALOG_NOTREQUIRED)->GetPosition().x);
    dialog.Hide();
}
