// The image chooser: empty cells first, filled by the timer from the file or
// the thumbnail cache, clicks before the timer, folder changes while filling,
// the home button, the selection, sizes, and the settings round trip.
#include "imaging/wxcachedimagebrowserdialog.h"
#include "widgets/wximagebrowsersettings.h"
#include "imaging/wximagecache.h"

#include "browserfixture.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Names come in cell order with the folder part cut off, so a test compares both the listing and
// its sorting.
std::vector<std::string> ListedNames(wxThumbnailCtrl* grid)
{
    std::vector<std::string> names;
    for (int i = 0; i < grid->GetCount(); ++i)
        names.push_back(std::string(wxFileNameFromPath(grid->GetItem(i)->GetFilename()).utf8_str()));
    return names;
}

// Gives null when the cell holds another class of item; the counting helpers below check for that,
// while the tests that use the result directly rely on the cell being a picture.
wxImageThumbnailItem* ImageItem(wxThumbnailCtrl* grid, int index)
{
    return wxDynamicCast(grid->GetItem(index), wxImageThumbnailItem);
}

// Counts cells whose item already has a bitmap. A cell of another class fails the test and is left
// out, and the loop goes on so that the remaining cells are still checked.
int PictureCount(wxThumbnailCtrl* grid)
{
    int count = 0;
    for (int i = 0; i < grid->GetCount(); ++i) {
        wxImageThumbnailItem* item = ImageItem(grid, i);
        if (!item) {
            ADD_FAILURE() << "item " << i << " is not a picture";
            continue;
        }
        count += item->GetCachedBitmap().IsOk() ? 1 : 0;
    }
    return count;
}

// A thumbnail cache kept in a folder of the test's own.
class TestCache {
public:
    TestCache() { Reset(); }
    // Replaces the cache object with a new one over the same folder and reads the index again.
    // Whatever a test finds after this was written to disk, not left in memory. The old object is
    // deleted, so a dialog that was given its pointer must be gone by then.
    void Reset()
    {
        cache = std::make_unique<wxImageCache>();
        cache->SetCacheStorageFolder(storage.Path());
        cache->SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
        cache->LoadCacheIndex();
    }

    // Declared before the cache so that it is built first and destroyed last: the folder still
    // exists while the cache is being destroyed.
    testutil::TempDir storage;
    std::unique_ptr<wxImageCache> cache;
};

bool FillingEnds(wxCachedImageBrowserDialog& dialog)
{
    return testutil::PumpUntil([&dialog] { return !dialog.IsPopulating(); });
}

// Hands a left press at the middle of the cell straight to the grid's handler, so its effects can
// be checked as soon as this returns. The assertion leaves this helper alone; the calling test
// goes on after it.
void ClickCell(wxThumbnailCtrl* grid, int index)
{
    wxRect rect;
    ASSERT_TRUE(grid->GetItemRect(index, rect, true));
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    event.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(event);
}

// Which cells have a picture: each cell's first letter, "." for an empty one.
std::string Filled(wxThumbnailCtrl* grid)
{
    std::string cells;
    for (int i = 0; i < grid->GetCount(); ++i) {
        wxImageThumbnailItem* item = ImageItem(grid, i);
        if (!item) {
            ADD_FAILURE() << "item " << i << " is not a picture";
            cells += '?';
            continue;
        }
        const char letter = char(wxFileNameFromPath(item->GetFilename())[0]);
        cells += item->GetCachedBitmap().IsOk() ? letter : '.';
    }
    return cells;
}

// One tick of the chooser's timer, delivered as the timer delivers it.
void Tick(wxCachedImageBrowserDialog& dialog)
{
    // The handler runs inside this call, so a test can look at the cells after exactly one tick
    // without waiting for the clock.
    wxTimerEvent event(dialog.GetTimer());
    dialog.GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(ImageChooser, ShowsEmptyCellsAtOnceAndFillsThemFromTheTimer)
{
    fixtures::PictureFolder folder;
    TestCache store;
    {
        // The dialog lives in its own scope because the checks after it read what its closing
        // wrote.
        wxCachedImageBrowserDialog dialog(store.cache.get(), nullptr);
        dialog.Show();
        dialog.SetSelection(folder.Path());
        wxThumbnailCtrl* grid = dialog.GetThumbnailCtrl();
        EXPECT_EQ((std::vector<std::string>{"photo.JPG", "scan.Tiff"}), ListedNames(grid));
        // No events have been pumped since the folder was set, so the timer has not had its turn
        // and both cells are still empty.
        EXPECT_EQ(0, PictureCount(grid));
        EXPECT_TRUE(dialog.IsPopulating());

        // The second cell, clicked before the timer reached it, gets its picture at once.
        ClickCell(grid, 1);
        EXPECT_TRUE(ImageItem(grid, 1)->GetCachedBitmap().IsOk());
        EXPECT_EQ(folder.Scan(), dialog.GetFileLabel()->GetLabel());
        EXPECT_EQ(folder.Scan(), dialog.GetSelection());

        ASSERT_TRUE(FillingEnds(dialog));
        EXPECT_EQ(2, PictureCount(grid));
        // The JPEG was decoded into the 80 x 80 box: 120 x 90 becomes 80 x 60.
        EXPECT_EQ(wxSize(80, 60), ImageItem(grid, 0)->GetCachedBitmap().GetSize());
        EXPECT_EQ(wxSize(60, 80), ImageItem(grid, 1)->GetCachedBitmap().GetSize());
        EXPECT_EQ(folder.Path(), dialog.GetDir());
        // With nothing left to fill, the next item is -1 rather than the count.
        EXPECT_EQ(-1, dialog.GetNextItem());
    }

    // Closing the chooser wrote the folder's cache file and the index.
    const wxString index = store.storage.File(wxT("pimbrel-image-cache-index.idx"));
    ASSERT_TRUE(wxFileExists(index));
    // A new cache object makes the folder and item counts below come from the files on disk.
    store.Reset();
    ASSERT_EQ(1u, store.cache->GetIndexFolders().GetCount());
    EXPECT_EQ(folder.Path(), store.cache->GetIndexFolders()[0]);
    ASSERT_TRUE(store.cache->LoadFolderCache(folder.Path()));
    EXPECT_TRUE(wxFileExists(store.cache->GetCacheFilename()));
    ASSERT_EQ(2u, store.cache->GetCount());
    for (const wxChar* name : {wxT("photo.JPG"), wxT("scan.Tiff")}) {
        wxImageCacheItem* item = store.cache->FindCacheItem(name);
        ASSERT_TRUE(item) << wxString(name);
        // The item records the box the thumbnail was made for, not the fitted size: the 120 x 90
        // photo has an 80 x 60 bitmap but is stored under 80 x 80.
        EXPECT_EQ(wxSize(80, 80), item->GetThumbnailSize());
        wxImage thumbnail;
        EXPECT_TRUE(item->GetImageBlock().Load(thumbnail));
    }
    EXPECT_EQ(nullptr, store.cache->FindCacheItem(wxT("inner.png"))) << "the subfolder is not listed";
}

TEST(ImageChooser, CachedThumbnailsAreUsedInsteadOfTheFiles)
{
    testutil::TempDir dir;
    fixtures::CountingHandlerInstalled counting;
    for (const wxChar* name : {wxT("a.png"), wxT("b.png"), wxT("c.png")})
        ASSERT_TRUE(testutil::WriteBytes(dir.File(name), counting.Picture()));
    TestCache store;
    {
        wxCachedImageBrowserDialog dialog(store.cache.get(), nullptr);
        dialog.SetSelection(dir.Path());
        ASSERT_TRUE(FillingEnds(dialog));
        // Three files, three decodes. The end of this scope writes the thumbnails that the next
        // dialog is to find.
        EXPECT_EQ(3, counting.Loads());
    }
    // Reopening the cache from disk shows that the thumbnails outlive the object that made them.
    store.Reset();
    {
        wxCachedImageBrowserDialog dialog(store.cache.get(), nullptr);
        dialog.SetSelection(dir.Path());
        ASSERT_TRUE(FillingEnds(dialog));
        EXPECT_EQ(3, PictureCount(dialog.GetThumbnailCtrl()));
        EXPECT_EQ(3, counting.Loads()) << "every thumbnail came from the cache";
    }
    // Without a cache every picture is decoded each time.
    {
        wxCachedImageBrowserDialog dialog(nullptr, nullptr);
        dialog.SetSelection(dir.Path());
        ASSERT_TRUE(FillingEnds(dialog));
        EXPECT_EQ(3, PictureCount(dialog.GetThumbnailCtrl()));
        // The count runs on through all three dialogs: 3 from the first, 0 from the second, and 3
        // more here make 6.
        EXPECT_EQ(6, counting.Loads());
    }
}

TEST(ImageChooser, TheTimerPassesOverACellAlreadyClicked)
{
    testutil::TempDir dir;
    fixtures::CountingHandlerInstalled counting;
    for (const wxChar* name : {wxT("a.png"), wxT("b.png"), wxT("c.png"), wxT("d.png")})
        ASSERT_TRUE(testutil::WriteBytes(dir.File(name), counting.Picture()));
    wxCachedImageBrowserDialog dialog(nullptr, nullptr);
    dialog.Show();
    dialog.SetSelection(dir.Path());
    ASSERT_TRUE(dialog.IsPopulating());
    // Cell 3 is the last, the one the timer would come to at the end. The click decodes it at
    // once, which makes 1; the timer then decodes cells 0 to 2, which makes 4. Filling the clicked
    // cell again would give 5.
    ClickCell(dialog.GetThumbnailCtrl(), 3);
    EXPECT_EQ(1, counting.Loads());
    ASSERT_TRUE(FillingEnds(dialog));
    EXPECT_EQ(4, counting.Loads());
}

TEST(ImageChooser, AnotherFolderStopsTheFillingAndTheSameFolderIsNotReloaded)
{
    testutil::TempDir first;
    testutil::TempDir second;
    fixtures::CountingHandlerInstalled counting;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(testutil::WriteBytes(first.File(wxString::Format(wxT("p%d.png"), i)), counting.Picture()));
    for (const wxChar* name : {wxT("x.png"), wxT("y.png")})
        ASSERT_TRUE(testutil::WriteBytes(second.File(name), counting.Picture()));

    wxCachedImageBrowserDialog dialog(nullptr, nullptr);
    dialog.SetSelection(first.Path());
    ASSERT_TRUE(dialog.IsPopulating());
    EXPECT_EQ(0, counting.Loads());
    // The folder changes before any event is pumped, so the first folder is still waiting with its
    // six cells empty.
    dialog.SetSelection(second.Path());
    EXPECT_EQ(0, counting.Loads()) << "nothing of the first folder was filled in";
    EXPECT_EQ((std::vector<std::string>{"x.png", "y.png"}), ListedNames(dialog.GetThumbnailCtrl()));
    EXPECT_EQ(0, dialog.GetNextItem()) << "the new folder is filled from its first cell";
    ASSERT_TRUE(FillingEnds(dialog));
    EXPECT_EQ(2, counting.Loads());

    // Both ways of asking for the folder already shown are tried. A reload would start the filling
    // again and raise the count above 2.
    dialog.SetSelection(second.Path());
    dialog.ShowFolder(second.Path());
    EXPECT_FALSE(dialog.IsPopulating());
    EXPECT_EQ(2, counting.Loads());
}

TEST(ImageChooser, TheFileLabelShowsTheNameAsWritten)
{
    testutil::TempDir dir;
    // A label takes a single ampersand as the mark of a shortcut key and drops it from its text.
    // GetLabelText gives the text with such marks resolved, so it equals the path when the dialog
    // has escaped the ampersand.
    const wxString picture = dir.File(wxT("Tom & Jerry.png"));
    ASSERT_TRUE(wxImage(4, 4).SaveFile(picture, wxBITMAP_TYPE_PNG));
    wxCachedImageBrowserDialog dialog;
    dialog.SetSelection(picture);
    ASSERT_TRUE(dialog.Create(nullptr, nullptr));
    EXPECT_EQ(picture, dialog.GetFileLabel()->GetLabelText());
}

TEST(ImageChooser, ASelectionGivenBeforeCreateOpensTheFileAfterIt)
{
    fixtures::PictureFolder folder;
    wxCachedImageBrowserDialog dialog;
    // The dialog has no controls yet, so the selection has to be kept until Create can open the
    // folder and select the file.
    dialog.SetSelection(folder.Scan());
    ASSERT_TRUE(dialog.Create(nullptr, nullptr));
    EXPECT_EQ(folder.Scan(), dialog.GetSelection());
    EXPECT_EQ(folder.Scan(), dialog.GetFileLabel()->GetLabel());
    EXPECT_EQ(folder.Path(), dialog.GetCurrentFolder());
    EXPECT_EQ(folder.Path(), dialog.GetDir());
    // A file that is not listed opens its folder and selects nothing.
    dialog.SetSelection(folder.Sub());
    // The chooser has just been sent to the subfolder, so this call has to change folder again.
    // The two cells counted next are photo.JPG and scan.Tiff, and the text file is neither listed
    // nor selected.
    dialog.SetSelection(folder.Notes());
    EXPECT_EQ(2, dialog.GetThumbnailCtrl()->GetCount());
    EXPECT_EQ(wxString(), dialog.GetSelection());
}

TEST(ImageChooser, TheHomeButtonIsOfferedOnlyForAnExistingFolder)
{
    fixtures::PictureFolder folder;
    // A button needs both a label and a folder that exists. Each of the first three rows takes
    // away one condition, and the last one meets them all.
    const struct {
        const char* what;
        wxString label;
        wxString home;
        bool button;
    } rows[] = {
        {"no home", wxT("Home"), wxString(), false},
        {"home missing", wxT("Home"), folder.File(wxT("gone")), false},
        {"no label", wxString(), folder.Sub(), false},
        {"home exists", wxT("Home"), folder.Sub(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxCachedImageBrowserDialog dialog;
        // Label and folder are set before Create, since the button is looked for as soon as Create
        // has returned.
        dialog.m_homeLabel = row.label;
        dialog.m_homeFolder = row.home;
        ASSERT_TRUE(dialog.Create(nullptr, nullptr));
        auto* home = wxDynamicCast(dialog.FindWindow(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_HOME), wxButton);
        EXPECT_EQ(row.button, home != nullptr);
        if (!home)
            continue;
        EXPECT_EQ(wxT("&Go to Home"), home->GetLabel());
        // Starting from the parent folder makes the click a real change, so the listing checked
        // below must come from the button.
        dialog.SetSelection(folder.Path());
        testutil::Click(home);
        EXPECT_EQ(folder.Sub(), dialog.GetCurrentFolder());
        EXPECT_EQ((std::vector<std::string>{"inner.png"}), ListedNames(dialog.GetThumbnailCtrl()));
    }
}

TEST(ImageChooser, SizesAreNeverBelowTheMinimum)
{
    // A bad size is replaced whole, not side by side: for -20 x 300 the height equals the minimum
    // of 300, yet 500 x 400 is expected. A size of 640 x 480 is kept as it is.
    const struct {
        wxSize asked;
        wxSize expected;
    } rows[] = {
        {wxDefaultSize, {500, 400}},
        {{0, 0}, {500, 400}},
        {{-20, 300}, {500, 400}},
        {{640, 480}, {640, 480}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.asked.x << " x " << row.asked.y);
        wxCachedImageBrowserDialog dialog(nullptr, nullptr, wxID_ANY, wxT("Select Image"), wxDefaultPosition,
                                          row.asked);
        EXPECT_EQ(row.expected, dialog.GetSize());
        EXPECT_EQ(wxSize(400, 300), dialog.GetMinSize());
        EXPECT_EQ(wxT("dialog"), dialog.GetName());
    }
}

// The chooser starts from the path it is handed only when the toolkit can
// hold it whole: else in the settings' image folder, not in the folder the
// path would name.
TEST(ImageChooser, StartsFromAPathOnlyWhenTheToolkitHoldsItWhole)
{
    fixtures::PictureFolder folder;
    TestCache store;
    // All three paths lead into the subfolder while the settings name its parent, so the folder
    // shown tells which of the two was used. The long name has 2 << 20, that is 2,097,152,
    // characters.
    const struct {
        const char* what;
        wxString start;
        wxString folder;
    } rows[] = {
        {"a picture of another folder", folder.Inner(), folder.Sub()},
        {"2 Mi characters in another folder", folder.Sub() + wxT("/") + wxString(wxT('p'), 2u << 20), folder.Path()},
        {"a surrogate alone in another folder", folder.Sub() + wxT("/") + wxString(wxUniChar(0xD800)),
         folder.Path()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxImageBrowserSettings settings;
        settings.SetImageDir(folder.Path());
        settings.SetImageCache(store.cache.get());
        ModalAnswerer answers;
        answers.PassThrough();
        // This text stays if the queued code finds no chooser, and the comparison with the folder
        // then fails.
        wxString shown = wxT("no chooser");
        // ChooseImage does not return until the chooser closes, so the code that looks at it and
        // cancels is queued first and runs in the modal loop. It may hold the locals by reference
        // because they outlive that loop.
        wxTheApp->CallAfter([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* chooser = wxDynamicCast(window, wxCachedImageBrowserDialog)) {
                    shown = chooser->GetDir();
                    testutil::Click(chooser, wxID_CANCEL);
                }
            }
        });
        EXPECT_EQ(wxString(), wxCachedImageBrowserDialog::ChooseImage(nullptr, settings, row.start));
        EXPECT_EQ(testutil::Utf8(row.folder), testutil::Utf8(shown));
    }
}

TEST(ImageChooser, ChoosingThroughTheSettingsStoresTheWindowBackEvenOnCancel)
{
    fixtures::PictureFolder folder;
    TestCache store;
    wxImageBrowserSettings settings;
    EXPECT_EQ(wxRect(0, 0, 500, 400), settings.GetImageBrowserRect());
    EXPECT_EQ(180, settings.GetImageBrowserSashSize());
    settings.SetHomeFolder(folder.Sub());
    settings.SetImageDir(folder.Path());
    settings.SetImageBrowserRect(wxRect(40, 30, 620, 460));
    settings.SetImageBrowserSashSize(150);
    settings.SetImageCache(store.cache.get());

    // Cancel comes first and the double click second, both on the same settings, so the second
    // pass starts from what the first one stored.
    for (bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "double click" : "cancel");
        ModalAnswerer answers;
        answers.PassThrough();
        wxString chosen = wxT("unchanged");
        bool homeOffered = false;
        // Read anew in each pass because the pass before has changed it: the first goes from 150
        // to 180, the second from 180 to 210.
        const int sash = settings.GetImageBrowserSashSize();
        wxTheApp->CallAfter([&] {
            wxCachedImageBrowserDialog* dialog = nullptr;
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* chooser = wxDynamicCast(window, wxCachedImageBrowserDialog))
                    dialog = chooser;
            }
            ASSERT_TRUE(dialog);
            homeOffered = dialog->FindWindow(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_HOME) != nullptr;
            EXPECT_EQ(sash, dialog->GetSashSize());
            EXPECT_EQ(store.cache.get(), dialog->GetImageCache());
            // Moving the sash by 30 makes the value stored back differ from the one handed in, so
            // a missing store would show.
            dialog->GetSplitter()->SetSashPosition(sash + 30);
            if (!choose) {
                testutil::Click(dialog, wxID_CANCEL);
                return;
            }
            wxThumbnailCtrl* grid = dialog->GetThumbnailCtrl();
            // The press selects the cell before the double click is sent, the order in which a
            // real mouse delivers them.
            ClickCell(grid, 0);
            wxRect rect;
            grid->GetItemRect(0, rect, true);
            wxMouseEvent event(wxEVT_LEFT_DCLICK);
            event.SetPosition(rect.GetPosition() + wxPoint(4, 4));
            event.SetEventObject(grid);
            grid->GetEventHandler()->ProcessEvent(event);
        });
        chosen = wxCachedImageBrowserDialog::ChooseImage(nullptr, settings, wxString());
        EXPECT_TRUE(homeOffered);
        EXPECT_EQ(choose ? folder.Photo() : wxString(), chosen);
        // Checked in both passes: the sash is stored back on cancel as well, though no picture is
        // returned then.
        EXPECT_EQ(sash + 30, settings.GetImageBrowserSashSize());
        EXPECT_EQ(folder.Path(), settings.GetImageDir());
        EXPECT_EQ(wxSize(620, 460), settings.GetImageBrowserRect().GetSize());
    }
}

TEST(ImageChooser, ATickTakesCachedThumbnailsUpToThePictureThatMustBeDecoded)
{
    testutil::TempDir dir;
    fixtures::CountingHandlerInstalled counting;
    for (const wxChar* name : {wxT("a.png"), wxT("b.png"), wxT("c.png"), wxT("d.png"), wxT("e.png"), wxT("f.png")})
        ASSERT_TRUE(testutil::WriteBytes(dir.File(name), counting.Picture()));

    // With 3,600,000 the slice does not run out during the test, so a tick ends for another
    // reason: it has come to a picture that must be decoded, or to the last cell.
    const int forever = 3600 * 1000;
    // With full slices the first tick takes a and b from the cache and stops before c. The second
    // decodes c and ends, the third takes d and e, and the fourth decodes f: four ticks, two
    // decodes. A slice of 0 needs six ticks, one for each cell, with the same two decodes. Without
    // a cache each tick decodes one file.
    const struct {
        const char* what;
        bool cache;
        int slice;
        // The cells with a picture after each tick, and the files decoded by then.
        std::vector<std::pair<std::string, int>> ticks;
    } rows[] = {
        {"full slices",
         true,
         forever,
         {{"ab....", 0}, {"abc...", 1}, {"abcde.", 1}, {"abcdef", 2}}},
        {"a slice of nothing still takes one",
         true,
         0,
         {{"a.....", 0}, {"ab....", 0}, {"abc...", 1}, {"abcd..", 1}, {"abcde.", 1}, {"abcdef", 2}}},
        {"nothing cached: one decode a tick",
         false,
         forever,
         {{"a.....", 1}, {"ab....", 2}, {"abc...", 3}, {"abcd..", 4}, {"abcde.", 5}, {"abcdef", 6}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The cache holds a, b, d and e; c and f must be decoded.
        TestCache store;
        // Nothing is stored for this folder yet, so the result is not checked. The call sets the
        // folder that the thumbnails added next belong to.
        store.cache->LoadFolderCache(dir.Path());
        // These images are made in memory without the decoder. They are stored for the 80 x 80
        // box, the size the chooser itself uses.
        for (const wxChar* name : {wxT("a.png"), wxT("b.png"), wxT("d.png"), wxT("e.png")})
            ASSERT_TRUE(store.cache->AddCacheItem(wxImage(8, 8), name, wxSize(80, 80)));
        // Written out and then read back through a new cache object, so the dialog starts with
        // thumbnails from disk.
        ASSERT_TRUE(store.cache->UpdateCache());
        store.Reset();
        // The counting decoder is installed once for all rows, so each row measures from the count
        // it starts with.
        const int before = counting.Loads();
        wxCachedImageBrowserDialog dialog(row.cache ? store.cache.get() : nullptr, nullptr);
        dialog.SetTickSlice(row.slice);
        dialog.Show();
        dialog.SetSelection(dir.Path());
        wxThumbnailCtrl* grid = dialog.GetThumbnailCtrl();
        EXPECT_EQ("......", Filled(grid));
        for (size_t i = 0; i < row.ticks.size(); ++i) {
            ASSERT_TRUE(dialog.IsPopulating()) << "tick " << i;
            // The loop pumps no events itself, so the filling moves on by the ticks sent here. The
            // check before each one makes sure the chooser has not finished early.
            Tick(dialog);
            EXPECT_EQ(row.ticks[i].first, Filled(grid)) << "tick " << i;
            EXPECT_EQ(row.ticks[i].second, counting.Loads() - before) << "tick " << i;
        }
        // The tick that fills the last cell also ends the filling and stops the timer; no further
        // empty tick is needed.
        EXPECT_FALSE(dialog.IsPopulating());
        EXPECT_FALSE(dialog.GetTimer().IsRunning());
        // A picture smaller than the box is not enlarged: 8 x 8 stays 8 x 8, whether it was cached
        // or decoded.
        for (int i = 0; i < grid->GetCount(); ++i)
            EXPECT_EQ(wxSize(8, 8), ImageItem(grid, i)->GetCachedBitmap().GetSize()) << i;
    }
}

TEST(ImageChooser, ClosingWhileFillingStopsTheTimerAndKeepsTheThumbnailsMade)
{
    testutil::TempDir dir;
    fixtures::CountingHandlerInstalled counting;
    for (const wxChar* name : {wxT("a.png"), wxT("b.png"), wxT("c.png"), wxT("d.png"), wxT("e.png")})
        ASSERT_TRUE(testutil::WriteBytes(dir.File(name), counting.Picture()));
    const struct {
        const char* what;
        int button; // 0: the window's close box
        int result;
    } rows[] = {
        {"Cancel", wxID_CANCEL, wxID_CANCEL},
        {"close box", 0, wxID_CANCEL},
        {"OK", wxID_OK, wxID_OK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TestCache store;
        ModalAnswerer answers;
        answers.PassThrough();
        {
            wxCachedImageBrowserDialog dialog(store.cache.get(), nullptr);
            std::string filled;
            // ShowModal blocks, so the folder, the ticks and the closing are queued to run inside
            // its loop.
            wxTheApp->CallAfter([&] {
                dialog.SetSelection(dir.Path());
                // The cache is empty for this folder, so each tick ends after one decode and two
                // ticks give a and b.
                Tick(dialog);
                Tick(dialog);
                // Noted just before closing; the same string is expected after ShowModal, which
                // shows that closing filled no further cell.
                filled = Filled(dialog.GetThumbnailCtrl());
                if (row.button)
                    testutil::Click(&dialog, row.button);
                else
                    dialog.Close();
            });
            EXPECT_EQ(row.result, dialog.ShowModal());
            EXPECT_EQ("ab...", filled);
            EXPECT_FALSE(dialog.IsPopulating());
            EXPECT_FALSE(dialog.GetTimer().IsRunning());
            EXPECT_EQ("ab...", Filled(dialog.GetThumbnailCtrl()));
        }
        // Closing wrote the two thumbnails made.
        store.Reset();
        ASSERT_TRUE(store.cache->LoadFolderCache(dir.Path()));
        // Two of the five, also after Cancel: the answer given to the dialog does not decide
        // whether its thumbnails are kept.
        EXPECT_EQ(2u, store.cache->GetCount());
        EXPECT_TRUE(store.cache->FindCacheItem(wxT("a.png")));
        EXPECT_TRUE(store.cache->FindCacheItem(wxT("b.png")));
    }
}
