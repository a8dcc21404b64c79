// The thumbnail browser dialog: listing a folder's images (once per folder
// change), selecting a file before and after creation, Alt-click tags and the
// double click that ends the dialog.
#include "imaging/wxthumbnailbrowserdialog.h"

#include "browserfixture.h"
#include "gridtestsupport.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dirctrl.h>
#include <wx/image.h>

#include <algorithm>
#include <set>

namespace {

// Returns base names in a set, so a comparison does not depend on the order of the grid. Two items
// with the same base name would merge into one, so a number of items has to be checked through
// GetCount.
std::set<std::string> ListedNames(wxThumbnailCtrl* ctrl)
{
    std::set<std::string> names;
    for (int i = 0; i < ctrl->GetCount(); ++i)
        names.insert(std::string(wxFileNameFromPath(ctrl->GetItem(i)->GetFilename()).utf8_str()));
    return names;
}

// Aims at the centre of the cell and hands the event straight to the grid's handler, so it is
// processed before this returns and the real pointer plays no part. A failed ASSERT_TRUE leaves
// only this helper; the calling test carries on.
void SendToGrid(wxThumbnailCtrl* ctrl, wxEventType type, int index, bool alt)
{
    wxRect rect;
    ASSERT_TRUE(ctrl->GetItemRect(index, rect, true));
    wxMouseEvent event(type);
    event.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    event.SetAltDown(alt);
    event.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(ThumbnailBrowser, ListsOnlyImageFilesOnceForEachFolderChange)
{
    testutil::TempDir dir;
    // Made before the dialog: the folder tree lists a folder's children once.
    testutil::TempDir other;
    fixtures::CountingHandlerInstalled counting;
    fixtures::WritePicture(dir.File(wxT("photo.JPG")), wxBITMAP_TYPE_JPEG);
    fixtures::WritePicture(dir.File(wxT("scan.Tiff")), wxBITMAP_TYPE_TIFF);
    fixtures::WritePicture(dir.File(wxT("icon.xpm")), wxBITMAP_TYPE_XPM);
    // These bytes come from the counting fixture, so counting.Loads() tells how often this file
    // was decoded, and with that how often its folder was listed.
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("probe.png")), counting.Picture()));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("notes.txt")), "text"));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("README")), "text"));
    // A folder whose name ends like a picture's must stay out of the list.
    ASSERT_TRUE(wxMkdir(dir.File(wxT("sub.png"))));

    wxThumbnailBrowserDialog dialog(nullptr);
    EXPECT_EQ(wxT("dialog"), dialog.GetName());
    dialog.SetSelection(dir.Path());
    wxThumbnailCtrl* grid = dialog.GetThumbnailCtrl();
    // Extensions count in either case, while icon.xpm is left out although it is a real picture.
    EXPECT_EQ((std::set<std::string>{"photo.JPG", "probe.png", "scan.Tiff"}), ListedNames(grid));
    EXPECT_EQ(1, counting.Loads());
    auto* photo = wxDynamicCast(grid->GetItem(grid->FindItemForFilename(dir.File(wxT("photo.JPG")))),
                                wxImageThumbnailItem);
    ASSERT_TRUE(photo);
    EXPECT_EQ(wxSize(80, 60), photo->GetCachedBitmap().GetSize());
    EXPECT_EQ(wxString(), dialog.GetSelection());

    // Moving to another folder replaces the list.
    dialog.SetSelection(other.Path());
    EXPECT_EQ(other.Path(), dialog.GetDirCtrl()->GetPath());
    EXPECT_EQ(0, grid->GetCount());
    // A file that is not listed opens its folder (listed once more) and selects nothing.
    dialog.SetSelection(dir.File(wxT("does-not-exist.png")));
    EXPECT_EQ(3, grid->GetCount());
    // One load belongs to the first listing and one to the return to this folder.
    EXPECT_EQ(2, counting.Loads());
    EXPECT_EQ(wxString(), dialog.GetSelection());
}

TEST(ThumbnailBrowser, ASelectionGivenBeforeCreationIsAppliedAfterIt)
{
    testutil::TempDir dir;
    for (const wxChar* name : {wxT("a.png"), wxT("b.png"), wxT("c.png")})
        fixtures::WritePicture(dir.File(name), wxBITMAP_TYPE_PNG);

    wxThumbnailBrowserDialog dialog;
    // There is no tree or grid yet, so the dialog has to keep the path until Create can open the
    // folder and select the file.
    dialog.SetSelection(dir.File(wxT("b.png")));
    ASSERT_TRUE(dialog.Create(nullptr, wxID_ANY, wxT("Pictures")));
    EXPECT_EQ(3, dialog.GetThumbnailCtrl()->GetCount());
    EXPECT_EQ(dir.File(wxT("b.png")), dialog.GetSelection());
    ASSERT_EQ(1u, dialog.GetSelections().GetCount());
    EXPECT_EQ(dir.File(wxT("b.png")), dialog.GetSelections()[0]);
    EXPECT_EQ(dir.Path(), dialog.GetDirCtrl()->GetPath());

    // Control adds to the selection; both come back in the order chosen.
    wxThumbnailCtrl* grid = dialog.GetThumbnailCtrl();
    grid->DoSelection(grid->FindItemForFilename(dir.File(wxT("a.png"))), wxTHUMBNAIL_CTRL_DOWN);
    const wxArrayString chosen = dialog.GetSelections();
    ASSERT_EQ(2u, chosen.GetCount());
    EXPECT_EQ(dir.File(wxT("b.png")), chosen[0]);
    EXPECT_EQ(dir.File(wxT("a.png")), chosen[1]);
}

TEST(ThumbnailBrowser, AltClickTogglesTheTagAndADoubleClickEndsWithOk)
{
    testutil::TempDir dir;
    for (const wxChar* name : {wxT("a.png"), wxT("b.png")})
        fixtures::WritePicture(dir.File(name), wxBITMAP_TYPE_PNG);
    wxThumbnailBrowserDialog dialog(nullptr);
    dialog.SetSelection(dir.Path());
    wxThumbnailCtrl* grid = dialog.GetThumbnailCtrl();
    // With two files the indices are 0 and 1, so 1 - b below is the other item whichever way the
    // grid sorts them.
    const int b = grid->FindItemForFilename(dir.File(wxT("b.png")));
    ASSERT_NE(-1, b);
    dialog.Show();
    testutil::PumpUntil([grid] { return grid->IsShownOnScreen(); });

    SendToGrid(grid, wxEVT_LEFT_DOWN, b, true);
    EXPECT_TRUE(grid->IsTagged(b));
    EXPECT_TRUE(grid->IsSelected(b));
    SendToGrid(grid, wxEVT_LEFT_DOWN, b, true);
    EXPECT_FALSE(grid->IsTagged(b));
    SendToGrid(grid, wxEVT_LEFT_DOWN, 1 - b, false);
    EXPECT_FALSE(grid->IsTagged(1 - b));
    // ShowModal shows the dialog itself, so the modeless showing ends first.
    dialog.Hide();

    ModalAnswerer answers;
    answers.PassThrough();
    // ShowModal blocks until the dialog ends, so the clicks are queued beforehand and run inside
    // its event loop. The single click comes first because it is what selects b; the double click
    // then ends the dialog with that selection in place.
    wxTheApp->CallAfter([grid, b] {
        SendToGrid(grid, wxEVT_LEFT_DOWN, b, false);
        SendToGrid(grid, wxEVT_LEFT_DCLICK, b, false);
    });
    EXPECT_EQ(wxID_OK, dialog.ShowModal());
    EXPECT_EQ(dir.File(wxT("b.png")), dialog.GetSelection());
}
