// The picture browser: the three cached pictures as it steps, wrapping,
// scanning folders, the go-to menu and its private ids, full screen and
// Escape, its modal loop, and scaling.
#include "imaging/wxpicturebrowser.h"

#include "browserfixture.h"
#include "guitestutil.h"
#include "picturefixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testutil::Utf8;

// A browser over a list of files given by the test, which records what it
// loads, which folder chooser and pop-up menus it would have shown.
class TestBrowser : public wxPictureBrowser {
public:
    // The base is constructed before m_list, so the files can only reach it later, through
    // GetImageFilenames.
    explicit TestBrowser(const wxArrayString& files, long options = wxPICTUREBROWSER_SHOW_HTML |
                                                                     wxPICTUREBROWSER_BROWSE_DIR |
                                                                     wxPICTUREBROWSER_GOTO_FILE)
        : wxPictureBrowser(nullptr, wxID_ANY, wxT("Pictures"), wxDefaultPosition, wxSize(500, 400),
                           wxDEFAULT_FRAME_STYLE, options),
          m_list(files)
    {
    }

    void GetImageFilenames(wxArrayString& files) override
    {
        for (const wxString& file : m_list)
            files.Add(file);
    }
    // The index is noted before the real load runs, so failed attempts count as well. Tests use
    // this to tell a picture taken from a cached slot from one read again.
    bool LoadImage(int index, wxPictureBrowserCacheItem& item) override
    {
        loads.push_back(index);
        return wxPictureBrowser::LoadImage(index, item);
    }
    // An empty folderAnswer, the initial value, stands for a cancelled chooser.
    wxString ChooseFolder(const wxString& message, const wxString&) override
    {
        folderQuestions.push_back(message);
        return folderAnswer;
    }
    // Only records the pointer. Showing a real pop-up would wait for a user; tests read the
    // entries through GetGotoMenu and send their ids with Command.
    void ShowBrowserMenu(wxMenu* menu, const wxPoint&) override { popups.push_back(menu); }
    void SaveWindowSize(const wxRect& rect) override { savedRect = rect; }

    // Loads idle-time neighbours until all three slots are filled.
    void SettleNeighbours()
    {
        // Five idle events are more than there are slots, so the result does not hang on how many
        // neighbours one event loads.
        for (int i = 0; i < 5; ++i) {
            wxIdleEvent idle;
            ProcessWindowEvent(idle);
        }
    }

    // Handled before it returns. It goes to the frame directly and not through a button, so a
    // command works here even while its button is disabled.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }

    wxArrayString m_list;
    std::vector<int> loads;
    std::vector<wxString> folderQuestions;
    wxString folderAnswer;
    std::vector<wxMenu*> popups;
    wxRect savedRect;
};

// Owns a browser for the length of a test. The arrow operator reaches the browser, so tests write
// b-> for its methods and b.b where a plain pointer is needed.
struct Browser {
    // Shown, laid out (a resize discards the pictures), settled, and with
    // the loads so far forgotten.  A window manager frames the window and
    // gives it its size some time after it is shown; until then the picture
    // window may have no height.  Once drawn, it has its size.
    explicit Browser(const wxArrayString& files) : b(new TestBrowser(files))
    {
        b->Initialise();
        wxWindow* picture = b->GetPictureWindow();
        EXPECT_TRUE(testutil::PumpUntilDrawn(picture));
        EXPECT_TRUE(testutil::PumpUntil(
            [picture] { return picture->GetSize().x > 0 && picture->GetSize().y > 0; }))
            << picture->GetSize().x << "x" << picture->GetSize().y;
        testutil::Pump(3);
        b->SettleNeighbours();
        // Has to come last: laying out and settling load pictures themselves, and tests expect
        // loads to hold only what their own steps cause.
        b->loads.clear();
    }
    ~Browser()
    {
        // Destroy defers the deletion of a top-level window, so the events are pumped to let it
        // happen before the next test.
        b->Destroy();
        testutil::Pump(2);
    }
    TestBrowser* operator->() { return b; }
    TestBrowser* b;
};

// The number in each name equals its index in the returned list, so pic02 is the file at index 2.
// The directory has to outlive the browser that reads from it.
wxArrayString MakePictures(const testutil::TempDir& dir, int count, const wxSize& size = wxSize(60, 40))
{
    wxArrayString files;
    for (int i = 0; i < count; ++i) {
        const wxString path = dir.File(wxString::Format(wxT("pic%02d.png"), i));
        fixtures::WritePicture(path, wxBITMAP_TYPE_PNG, size);
        files.Add(path);
    }
    return files;
}

std::string Names(const wxArrayString& files)
{
    std::vector<std::string> names;
    for (const wxString& file : files)
        names.push_back(Utf8(wxFileNameFromPath(file)));
    // A folder may be listed in any order, so the names are sorted to give one comparable string.
    // Capitals sort before small letters: README comes ahead of a.jpg.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

bool Enabled(TestBrowser* b, int id)
{
    // Runs the update handlers now; otherwise the button could still show the state from before
    // the last command.
    b->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return b->FindWindow(id)->IsEnabled();
}

} // namespace

TEST(PictureBrowser, SteppingMovesCachedPicturesAndJumpsDiscardThem)
{
    testutil::TempDir dir;
    Browser b(MakePictures(dir, 3));
    EXPECT_EQ(0, b->GetCurrentIndex());
    EXPECT_EQ(nullptr, b->GetPreviousItem());
    ASSERT_TRUE(b->GetCurrentItem());
    // The pointer is kept so that the checks below can show that the same item moves from slot to
    // slot, not merely an equal picture.
    wxPictureBrowserCacheItem* second = b->GetNextItem();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->m_image->IsOk());

    b->Command(wxID_PICTUREBROWSER_NEXT);
    EXPECT_EQ(second, b->GetCurrentItem());
    EXPECT_TRUE(b->loads.empty()) << "the second picture came from the next slot";
    b->SettleNeighbours();
    // Stepping to index 1 moved the first two pictures along and left only the next slot open, so
    // idle time loads just index 2.
    EXPECT_EQ((std::vector<int>{2}), b->loads);
    wxPictureBrowserCacheItem* third = b->GetNextItem();
    ASSERT_TRUE(third);
    b->Command(wxID_PICTUREBROWSER_NEXT);
    EXPECT_EQ(third, b->GetCurrentItem());
    EXPECT_EQ(second, b->GetPreviousItem());
    EXPECT_EQ(wxT("pic02"), b->GetCurrentItem()->m_name);
    // Still the single load of index 2: this step also took its picture from the next slot.
    EXPECT_EQ(1u, b->loads.size());

    // Go To File on the first entry from the third discards all three slots.
    b->Command(wxID_PICTUREBROWSER_GOTO_FILE);
    ASSERT_EQ(1u, b->popups.size());
    // The ids are in use once the menu has been built by the command above, and the first one
    // stands for index 0.
    b->Command(b->GetFirstGotoId());
    EXPECT_EQ(0, b->GetCurrentIndex());
    EXPECT_EQ(nullptr, b->GetPreviousItem());
    // No idle event has been sent since the jump, so the neighbours are still empty and index 0 is
    // the only new load.
    EXPECT_EQ(nullptr, b->GetNextItem());
    EXPECT_EQ((std::vector<int>{2, 0}), b->loads);
    EXPECT_EQ(dir.File(wxT("pic00.png")), b->GetCurrentImageFilename());
}

TEST(PictureBrowser, PreviousAndNextWrapAround)
{
    testutil::TempDir dir;
    Browser b(MakePictures(dir, 3));
    // The buttons stop at the ends of the list while the commands wrap: at index 0 Previous is
    // disabled, yet its command leads to index 2.
    EXPECT_FALSE(Enabled(b.b, wxID_PICTUREBROWSER_PREVIOUS));
    EXPECT_TRUE(Enabled(b.b, wxID_PICTUREBROWSER_NEXT));
    b->Command(wxID_PICTUREBROWSER_PREVIOUS);
    EXPECT_EQ(2, b->GetCurrentIndex());
    EXPECT_TRUE(Enabled(b.b, wxID_PICTUREBROWSER_PREVIOUS));
    EXPECT_FALSE(Enabled(b.b, wxID_PICTUREBROWSER_NEXT));
    b->Command(wxID_PICTUREBROWSER_NEXT);
    EXPECT_EQ(0, b->GetCurrentIndex());
    b->Command(wxID_PICTUREBROWSER_LAST);
    EXPECT_EQ(2, b->GetCurrentIndex());
    b->Command(wxID_PICTUREBROWSER_FIRST);
    EXPECT_EQ(0, b->GetCurrentIndex());
}

TEST(PictureBrowser, AnEmptyListShowsNoPicture)
{
    // Braces are needed, since with parentheses this line would declare a function.
    Browser b{wxArrayString()};
    EXPECT_FALSE(b->GetPictureWindow()->GetBitmap().IsOk());
    EXPECT_FALSE(Enabled(b.b, wxID_PICTUREBROWSER_PREVIOUS));
    EXPECT_FALSE(Enabled(b.b, wxID_PICTUREBROWSER_NEXT));
    EXPECT_EQ(wxString(), b->GetCurrentImageFilename());
    // With no files there is nothing to step to, so these commands must neither load a picture nor
    // open an empty menu.
    b->Command(wxID_PICTUREBROWSER_NEXT);
    b->Command(wxID_PICTUREBROWSER_LAST);
    b->Command(wxID_PICTUREBROWSER_GOTO_FILE);
    b->SettleNeighbours();
    EXPECT_TRUE(b->popups.empty());
    EXPECT_TRUE(b->loads.empty());
    // The information panel starts as a white page.
    ASSERT_TRUE(b->GetInfoPanel());
    EXPECT_EQ(*wxWHITE, b->GetInfoPanel()->GetBackgroundColour());
}

TEST(PictureBrowser, FilesThatCannotBeShownAreNotTriedAgain)
{
    testutil::TempDir dir;
    wxArrayString files = MakePictures(dir, 1);
    files.Add(dir.File(wxT("notes.txt")));
    // This file is never written, so loading it fails because it is missing, while notes.txt
    // exists but holds no picture.
    files.Add(dir.File(wxT("gone.png")));
    ASSERT_TRUE(testutil::WriteBytes(files[1], "text"));
    Browser b(files);
    EXPECT_TRUE(b->GetPictureWindow()->GetBitmap().IsOk());
    // notes.txt was tried once as the next neighbour and failed.
    ASSERT_TRUE(b->GetNextItem());
    // A failed load still fills its slot with an item marked m_failed. That mark is what tells a
    // file already tried from a slot not yet loaded.
    EXPECT_TRUE(b->GetNextItem()->m_failed);
    b->Command(wxID_PICTUREBROWSER_NEXT);
    EXPECT_TRUE(b->GetCurrentItem()->m_failed);
    EXPECT_TRUE(b->GetPictureWindow()->GetBitmap().IsOk()) << "the previous picture stays";
    // Settling twice gives ten idle events, ample chance for a repeated attempt at index 1 to show
    // up in loads.
    b->SettleNeighbours();
    b->SettleNeighbours();
    // Only gone.png, the new next neighbour, was tried; the failed one not again.
    EXPECT_EQ((std::vector<int>{2}), b->loads);
}

// A picture whose header claims more than the picture budget fails like a
// damaged one instead of being decoded (the toolkit would fill it with grey).
TEST(PictureBrowser, APictureBeyondTheBudgetIsNotDecoded)
{
    testutil::TempDir dir;
    const wxString claims = dir.File(wxT("claims.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(claims, testutil::ClaimingJpeg()));
    Browser b(wxArrayString(1, &claims));
    ASSERT_TRUE(b->GetCurrentItem());
    EXPECT_TRUE(b->GetCurrentItem()->m_failed);
    EXPECT_FALSE(b->GetCurrentItem()->m_image->IsOk());
    // Unlike in the test above there was no earlier picture to keep, so the window stays without a
    // bitmap.
    EXPECT_FALSE(b->GetPictureWindow()->GetBitmap().IsOk());
}

TEST(PictureBrowser, ScanningAFolderKeepsOneFilePerNameAndIgnoresCase)
{
    // The files cover one case each: a.jpg and a.png share a name, photo.JPG and scan.Tiff have
    // capitals in their extensions, README has no extension, and sub.png is a folder with a
    // picture's name.
    testutil::TempDir dir;
    fixtures::WritePicture(dir.File(wxT("a.jpg")), wxBITMAP_TYPE_JPEG);
    fixtures::WritePicture(dir.File(wxT("a.png")), wxBITMAP_TYPE_PNG);
    fixtures::WritePicture(dir.File(wxT("photo.JPG")), wxBITMAP_TYPE_JPEG);
    fixtures::WritePicture(dir.File(wxT("scan.Tiff")), wxBITMAP_TYPE_TIFF);
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("README")), "text"));
    ASSERT_TRUE(wxMkdir(dir.File(wxT("sub.png"))));

    Browser b{wxArrayString()};
    wxArrayString browsePatterns;
    for (const wxChar* pattern : {wxT("*.jpg"), wxT("*.jpeg"), wxT("*.png"), wxT("*.bmp")})
        browsePatterns.Add(pattern);
    // Of the six entries two remain. a.png gives way to a.jpg, sub.png is a folder, and neither
    // scan.Tiff nor README matches a pattern.
    const struct {
        const char* what;
        wxArrayString patterns;
        std::string names;
    } rows[] = {
        {"browse patterns", browsePatterns, "a.jpg photo.JPG"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(b->FindFiles(dir.Path(), row.patterns));
        EXPECT_EQ(row.names, Names(b->GetFiles()));
        EXPECT_EQ(dir.Path(), b->GetFolder());
    }
    // With every file, whichever of a.jpg and a.png comes first is kept.
    EXPECT_TRUE(b->FindFiles(dir.Path(), wxArrayString()));
    // An empty pattern list takes every file, so README and scan.Tiff now appear, but the folder
    // sub.png still does not.
    const std::string every = Names(b->GetFiles());
    EXPECT_TRUE(every == "README a.jpg photo.JPG scan.Tiff" || every == "README a.png photo.JPG scan.Tiff") << every;
    // A failed scan returns false but still makes the missing path the current folder. The command
    // below therefore has to bring the browser back to the real one.
    EXPECT_FALSE(b->FindFiles(dir.File(wxT("missing")), browsePatterns));
    EXPECT_EQ(dir.File(wxT("missing")), b->GetFolder());

    // Browse for Folder asks for the folder and scans it with its patterns.
    b->folderAnswer = dir.Path();
    b->Command(wxID_PICTUREBROWSER_BROWSE_DIR);
    EXPECT_EQ(std::vector<wxString>{wxT("Choose a folder of image files")}, b->folderQuestions);
    EXPECT_EQ("a.jpg photo.JPG", Names(b->GetFiles()));
    EXPECT_EQ(0, b->GetCurrentIndex());
    EXPECT_TRUE(b->GetPictureWindow()->GetBitmap().IsOk());
    b->folderAnswer.clear();
    // The chooser now answers with an empty string, so the two files found before must remain.
    b->Command(wxID_PICTUREBROWSER_BROWSE_DIR);
    EXPECT_EQ(2u, b->GetFiles().GetCount()) << "a cancelled chooser changes nothing";
}

TEST(PictureBrowser, TheGoToMenuUsesIdsOfItsOwn)
{
    testutil::TempDir dir;
    const wxArrayString few = MakePictures(dir, 25, wxSize(8, 8));
    Browser b(few);
    b->Command(wxID_PICTUREBROWSER_GOTO_FILE);
    wxMenu* menu = b->GetGotoMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(25u, menu->GetMenuItemCount());
    EXPECT_EQ(wxT("pic20"), menu->FindItemByPosition(20)->GetItemLabelText());
    // No entry takes the id of another command or of the toolkit's own.
    for (wxMenuItem* item : menu->GetMenuItems()) {
        EXPECT_TRUE(item->GetId() < wxID_LOWEST || item->GetId() > wxID_HIGHEST) << item->GetId();
        EXPECT_FALSE(item->GetId() >= 4001 && item->GetId() <= 4040) << item->GetId();
    }
    // The 21st entry shows the 21st file; full screen is not touched.
    b->Command(menu->FindItemByPosition(20)->GetId());
    EXPECT_EQ(20, b->GetCurrentIndex());
    EXPECT_FALSE(b->IsFullScreen());
    b->Command(wxID_PICTUREBROWSER_SHOW_FULLSCREEN);
    EXPECT_EQ(20, b->GetCurrentIndex());
    b->Command(wxID_PICTUREBROWSER_QUIT_FULLSCREEN);
}

TEST(PictureBrowser, TheGoToMenuShowsNamesAsWritten)
{
    // Neither file exists; the menu is built from the names alone.
    wxArrayString files;
    files.Add(wxT("/nowhere/Tom & Jerry.png"));
    files.Add(wxT("/nowhere/R&&D.png"));
    Browser b(files);
    b->Command(wxID_PICTUREBROWSER_GOTO_FILE);
    wxMenu* menu = b->GetGotoMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(2u, menu->GetMenuItemCount());
    // In a menu label a single ampersand marks the shortcut letter and a doubled one shows as one.
    // GetItemLabelText undoes this, so the names only come back whole if the browser doubled each
    // ampersand: "Tom && Jerry" and "R&&&&D".
    EXPECT_EQ(wxT("Tom & Jerry"), menu->FindItemByPosition(0)->GetItemLabelText());
    EXPECT_EQ(wxT("R&&D"), menu->FindItemByPosition(1)->GetItemLabelText());
}

TEST(PictureBrowser, ALongListOffersTheFilesAroundTheCurrentOne)
{
    wxArrayString many;
    for (int i = 0; i < 2500; ++i)
        many.Add(wxString::Format(wxT("/nowhere/f%04d.png"), i));
    Browser b(many);
    // Index 2000 lies near enough to the end that the entries reach the last file: 1000 of them
    // starting 500 before it run from 1500 to 2499.
    b->SetCurrentIndex(2000);
    b->Command(wxID_PICTUREBROWSER_GOTO_FILE);
    wxMenu* menu = b->GetGotoMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(size_t(wxPictureBrowser::kMaxGotoEntries), menu->GetMenuItemCount());
    EXPECT_EQ(wxT("f1500"), menu->FindItemByPosition(0)->GetItemLabelText());
    EXPECT_EQ(wxT("f2499"), menu->FindItemByPosition(999)->GetItemLabelText());
    // Position 999 has to lead to index 2499, so the id must be mapped through the first file
    // offered, 1500, and not be taken as an index.
    b->Command(menu->FindItemByPosition(999)->GetId());
    EXPECT_EQ(2499, b->GetCurrentIndex());
}

TEST(PictureBrowser, EscapeLeavesFullScreenThenCloses)
{
    testutil::TempDir dir;
    Browser b(MakePictures(dir, 2));
    wxButton* more = wxDynamicCast(b->FindWindow(wxID_PICTUREBROWSER_MORE), wxButton);
    ASSERT_TRUE(more);
    // Goes to the picture window, not the frame, and is handled before the call returns, so its
    // effect can be checked on the next line.
    auto escape = [&b] {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_ESCAPE;
        b->GetPictureWindow()->GetEventHandler()->ProcessEvent(key);
    };

    int result = -1;
    bool wasFullScreen = false, buttonsHidden = false, stillModal = false, secondResult = true;
    // ShowModal blocks until its loop ends, so the steps are queued beforehand and run inside that
    // loop. Capturing locals by reference is fine, as this scope lasts until ShowModal returns.
    wxTheApp->CallAfter([&] {
        b->Command(wxID_PICTUREBROWSER_SHOW_FULLSCREEN);
        wasFullScreen = b->IsFullScreen();
        buttonsHidden = !more->IsShown() && !b->GetInfoPanel()->IsShown();
        escape();
        // The first Escape only leaves full screen: the buttons are back and the loop still runs.
        stillModal = wxPictureBrowser::IsShowingModal() && !b->IsFullScreen() && more->IsShown();
        // Must return 0 at once. If it started a nested loop, the Escape below, which ends the
        // outer one, would not be reached.
        secondResult = b->ShowModal() == 0;
        escape();
    });
    result = b->ShowModal();
    EXPECT_TRUE(wasFullScreen);
    EXPECT_TRUE(buttonsHidden);
    EXPECT_TRUE(stillModal);
    EXPECT_TRUE(secondResult) << "a second modal browser is refused";
    EXPECT_EQ(wxID_CANCEL, result);
    EXPECT_FALSE(b->IsShown());
    // The rectangle handed to SaveWindowSize has to be the one the hidden window still has.
    EXPECT_EQ(b->GetRect(), b->savedRect);

    // Closing the window ends the loop too, and the frame stays alive.
    wxTheApp->CallAfter([&b] { b->Close(); });
    // Running the loop again on the same object shows that closing hid the frame and did not
    // destroy it.
    EXPECT_EQ(wxID_CANCEL, b->ShowModal());
    wxTheApp->CallAfter([&b] { b->Command(wxID_PICTUREBROWSER_MAKE_PUZZLE); });
    // This command ends the loop with its own id, so the caller can tell it from a cancel.
    EXPECT_EQ(wxID_PICTUREBROWSER_MAKE_PUZZLE, b->ShowModal());
}

TEST(PictureBrowser, PicturesAreScaledDownKeepingTheirProportions)
{
    // The smaller of the two side ratios sets the scale, and pictures are not enlarged. 800 x 200
    // in 400 x 300 has ratios 0.5 and 1.5, so it becomes 400 x 100; 300 x 900 is bound by its
    // height, 300 / 900, and becomes 100 x 300. 4000 x 3 scaled by 0.1 would be 0.3 high and is
    // held at one pixel.
    const struct {
        wxSize picture;
        wxSize window;
        wxSize shown;
    } rows[] = {
        {{60, 40}, {400, 300}, {60, 40}},
        {{800, 600}, {400, 300}, {400, 300}},
        {{800, 200}, {400, 300}, {400, 100}},
        {{300, 900}, {400, 300}, {100, 300}},
        // Never below one pixel, and not scaled for a window without area.
        {{4000, 3}, {400, 300}, {400, 1}},
        {{800, 600}, {0, 0}, {800, 600}},
        {{800, 600}, {-5, 300}, {800, 600}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.picture.x << " x " << row.picture.y << " in " << row.window.x << " x "
                                        << row.window.y);
        EXPECT_EQ(row.shown, wxPictureBrowser::FitPicture(row.picture, row.window));
    }

    testutil::TempDir dir;
    Browser b(MakePictures(dir, 1, wxSize(2000, 1000)));
    // The size is read from the window and not assumed, since the frame's other parts and the
    // window manager decide how much room the picture gets.
    const wxSize window = b->GetPictureWindow()->GetSize();
    const wxSize shown = b->GetPictureWindow()->GetBitmap().GetSize();
    EXPECT_EQ(wxPictureBrowser::FitPicture(wxSize(2000, 1000), window), shown);
    EXPECT_LE(shown.x, window.x);
    EXPECT_LE(shown.y, window.y);
}
