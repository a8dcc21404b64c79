// The file browser: preview layout and cache rules, choosing plug-ins, the
// notifications of tree selections, the picture preview's sizes, positions
// and cache use, and the dialog around the browser.
#include "foundation/pnscopedinstall.h"
#include "imaging/wxfilebrowser.h"
#include "imaging/wxfilebrowserbitmapchooser.h"
#include "imaging/wxfilebrowserdialog.h"
#include "imaging/wxfilebrowserpluginimage.h"

#include "browserfixture.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "picturefixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/palette.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <sys/stat.h>
#include <utime.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testutil::Utf8;

// Claims the files with one extension and writes down what it is told.
class RecordingPlugin : public wxFileBrowserPlugin {
public:
    // The name opens each line of the log, as in "rec select photo.JPG", and so tells plug-ins
    // that share one log apart.
    RecordingPlugin(const wxString& extension, std::vector<std::string>& log, const std::string& name = "rec")
        : m_extension(extension), m_log(log), m_name(name)
    {
    }

    bool RecogniseFileType(wxFileBrowserWindow*, const wxString& path) const override
    {
        // Only the path is lowered, so the extension must be given in lower case. An empty
        // extension ends any path, which is how tests claim files without a dot such as README.
        return path.Lower().EndsWith(m_extension);
    }
    // Draws nothing and leaves the cache slot as it was; it only notes the call and reports
    // success.
    bool RenderPreview(wxFileBrowserWindow*, const wxString& path, wxDC&, const wxRect&,
                       wxFileBrowserCacheItem**) override
    {
        Note("render", path);
        return true;
    }
    bool OnSelectFile(wxFileBrowserWindow*, const wxString& path) override { return Note("select", path); }
    bool OnDeselectFile(wxFileBrowserWindow*, const wxString& path) override { return Note("deselect", path); }
    bool OnLeftClickPreview(wxFileBrowserWindow*, const wxString& path, const wxPoint&) override
    {
        return Note("click", path);
    }
    bool OnDLeftClickPreview(wxFileBrowserWindow*, const wxString& path, const wxPoint&) override
    {
        return Note("dclick", path);
    }
    bool OnRightClickPreview(wxFileBrowserWindow*, const wxString& path, const wxPoint&) override
    {
        return Note("rclick", path);
    }
    bool OnActivate(wxFileBrowserWindow*, const wxString& path) override { return Note("activate", path); }

private:
    // Leaves the folder out of the line, so that expected logs can be written as constants. It
    // returns true so that the handlers can pass its result straight on.
    bool Note(const char* what, const wxString& path)
    {
        m_log.push_back(m_name + " " + what + " " + Utf8(wxFileNameFromPath(path)));
        return true;
    }

    wxString m_extension;
    // A reference to the test's own vector. Tests declare the vector before the browser or dialog,
    // so it still exists if a note arrives while those are being torn down.
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A browser window in a frame of its own.
class BrowserFrame {
public:
    explicit BrowserFrame(long browserStyle = wxFILEBROWSER_DEFAULT_STYLE, const wxString& wildcard = wxT("*"))
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("browser"), wxDefaultPosition, wxSize(600, 400));
        browser = new wxFileBrowserWindow;
        // EXPECT and not ASSERT, because ASSERT contains a return statement that a constructor
        // does not accept.
        EXPECT_TRUE(browser->Create(frame, wxID_FILEBROWSER_WINDOW, wxDefaultPosition, wxSize(600, 400), wxSP_3D,
                                    browserStyle, wildcard));
        frame->Show();
        // Sizes and painting are only meaningful once the window is really on screen, so the
        // constructor waits for that.
        testutil::PumpUntil([this] { return browser->IsShownOnScreen(); });
    }
    ~BrowserFrame()
    {
        // Destroying a frame is put off until events are handled. The pumping lets it happen here,
        // before the log and the folder that a test declared earlier go away.
        frame->Destroy();
        testutil::Pump(2);
    }

    // Neither pointer is to be deleted by a test: the browser is a child of the frame and goes
    // with it, and the destructor disposes of the frame.
    wxFrame* frame;
    wxFileBrowserWindow* browser;
};

// Selects the folder's own node in the tree, as a click on it does (setting a
// folder as the path selects its first file: the tree has wxDIRCTRL_SELECT_FIRST).
void SelectFolderNode(wxFileBrowserWindow* browser, const wxString& folder)
{
    wxGenericDirCtrl* dirs = browser->GetDirCtrl();
    // From a file of the folder its node is one step up; otherwise going to
    // the folder selects its first file first.
    if (wxPathOnly(browser->GetSelection()) != folder)
        dirs->SetPath(folder);
    wxTreeCtrl* tree = dirs->GetTreeCtrl();
    wxTreeItemId item = tree->GetSelection();
    // Asking for the parent of an invalid item is an error in the tree control, so the helper
    // stops here first.
    ASSERT_TRUE(item.IsOk());
    // The folder's own node may already be selected, for instance when there is no file in it to
    // pick. Stepping up then would end in the folder above.
    if (browser->GetDirSelection() != folder)
        item = tree->GetItemParent(item);
    tree->SelectItem(item);
    ASSERT_EQ(folder, browser->GetDirSelection());
}

// Made on the heap to be handed to a cache; the tests below do not delete these entries
// themselves.
wxFileBrowserCacheItem* Entry(const wxString& path)
{
    return new wxFileBrowserCacheItem(path);
}

// Runs the drawing on a white bitmap off screen and gives back its pixels, so results do not
// depend on what covers a window. "Nothing was drawn" can then be checked as "still white".
wxImage Drawn(const std::function<void(wxDC&)>& draw, const wxSize& size = wxSize(200, 200))
{
    wxBitmap bitmap(size);
    {
        // The inner block ends the DC before the bitmap is read, because a bitmap should not be
        // converted while it is still selected into one.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Lets each channel differ by up to 7, so red 220 matches 213 to 227 and small rounding in drawing
// does no harm. The point must lie inside the image.
bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) < 8 && std::abs(image.GetGreen(x, y) - colour.Green()) < 8 &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) < 8;
}

// Sets the time outright instead of waiting between two writes, which could fall into the same
// second and look like no change. Access and modification time get the same value.
void SetFileTime(const wxString& path, time_t when)
{
    struct utimbuf times = {when, when};
    ASSERT_EQ(0, utime(path.fn_str(), &times));
}

} // namespace

// --- Layout and cache rules --------------------------------------------------------

TEST(FileBrowserRules, ThePictureAndItsNameStripAreCentredTogether)
{
    // The picture, a gap of 5 and a strip of 30 make 235 in height. For 400 x 335 the picture
    // starts at (400 - 200) / 2 = 100 and (335 - 235) / 2 = 50, and the strip at 50 + 200 + 5 =
    // 255 with a width of 400 - 10. One spare pixel is lost in halving, two move the picture by
    // one, and a window that is too small gives 0 and no negative start.
    const struct {
        wxSize client;
        wxRect picture;
        wxRect name;
    } rows[] = {
        {{201, 236}, {0, 0, 200, 200}, {5, 205, 191, 30}},
        {{202, 237}, {1, 1, 200, 200}, {5, 206, 192, 30}},
        {{400, 335}, {100, 50, 200, 200}, {5, 255, 390, 30}},
        {{100, 100}, {0, 0, 200, 200}, {5, 205, 90, 30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.client.x << " x " << row.client.y);
        wxRect picture, name;
        // This overload takes the client size as an argument, so the layout is checked without
        // making a window.
        wxFileBrowserPreviewWindow::DetermineRegions(row.client, wxSize(200, 200), picture, name);
        EXPECT_EQ(row.picture, picture);
        EXPECT_EQ(row.name, name);
    }
}

TEST(FileBrowserRules, TheCacheKeepsFiftyOneEntriesAndDropsTheOldestAdded)
{
    wxFileBrowserCache cache;
    for (int i = 1; i <= 51; ++i)
        cache.AddItem(Entry(wxString::Format(wxT("/p/%d.png"), i)));
    EXPECT_EQ(51, cache.GetCount());
    // Looking the first entry up does not make it younger.
    wxFileBrowserCacheItem* first = cache.FindItem(wxT("/p/1.png"));
    // The pointer is not used after the next AddItem, because that call drops the entry it points
    // to.
    ASSERT_TRUE(first);
    cache.AddItem(Entry(wxT("/p/52.png")));
    EXPECT_EQ(51, cache.GetCount());
    EXPECT_EQ(nullptr, cache.FindItem(wxT("/p/1.png")));
    EXPECT_TRUE(cache.FindItem(wxT("/p/2.png")));
    EXPECT_TRUE(cache.FindItem(wxT("/p/52.png")));
    // The count and the list are asked for separately and have to agree after an entry was
    // dropped.
    EXPECT_EQ(51u, cache.GetItems().size());
}

TEST(FileBrowserRules, RemovingAnEntryRemovesTheNodeThatHoldsIt)
{
    wxFileBrowserCache cache;
    // Two entries share one path, so removal must go by the pointer. A search by path could take
    // out the older one and leave the newer.
    wxFileBrowserCacheItem* older = Entry(wxT("/p/same.png"));
    wxFileBrowserCacheItem* newer = Entry(wxT("/p/same.png"));
    wxFileBrowserCacheItem* other = Entry(wxT("/p/other.png"));
    cache.AddItem(older);
    cache.AddItem(newer);
    cache.AddItem(other);

    EXPECT_TRUE(cache.RemoveItem(newer));
    EXPECT_EQ((std::vector<wxFileBrowserCacheItem*>{older, other}), cache.GetItems());
    EXPECT_EQ(older, cache.FindItem(wxT("/p/same.png")));
    EXPECT_EQ(2, cache.GetCount());

    // Has the path of an entry in the cache but was never added. Removing it must fail and leave
    // the real entry alone.
    wxFileBrowserCacheItem stranger(wxT("/p/other.png"));
    EXPECT_FALSE(cache.RemoveItem(&stranger));
    EXPECT_EQ(2u, cache.GetItems().size());
}

TEST(FileBrowserRules, AnEntryIsUpToDateWhileItsFileKeepsItsTime)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("a.png"));
    ASSERT_TRUE(testutil::WriteBytes(path, "x"));
    // A fixed time in the past, so that the later change to 2000000 differs from it for certain.
    SetFileTime(path, 1000000);
    wxFileBrowserCacheItem entry(path);
    EXPECT_TRUE(entry.IsCacheUpToDate()) << "no time recorded";
    // Records the file's present time in the entry; from here on the check compares against that.
    entry.SetModifiedTime();
    EXPECT_TRUE(entry.IsCacheUpToDate());
    SetFileTime(path, 2000000);
    EXPECT_FALSE(entry.IsCacheUpToDate());
}

TEST(FileBrowserRules, PropertiesAreNamedValues)
{
    wxBrowserPropertyTable table;
    table.AddProperty(wxT("Zoom"));
    EXPECT_TRUE(table.HasProperty(wxT("Zoom")));
    EXPECT_TRUE(table.GetProperty(wxT("Zoom")).IsNull());
    table.SetProperty(wxT("Zoom"), wxVariant(2L));
    // Adding a name that exists must neither reset its value to null nor make a second property;
    // the value 2 and the later count of two show both.
    table.AddProperty(wxT("Zoom"));
    EXPECT_EQ(2L, table.GetProperty(wxT("Zoom")).GetLong());
    EXPECT_EQ(wxT("Zoom"), table.FindProperty(wxT("Zoom"))->GetName());
    EXPECT_FALSE(table.HasProperty(wxT("zoom")));
    // An unknown name gives a null value, just like a property added without one. Only HasProperty
    // tells the two apart.
    EXPECT_TRUE(table.GetProperty(wxT("zoom")).IsNull());
    // Title was not added before, so setting a value has to create the property as well.
    table.SetProperty(wxT("Title"), wxVariant(wxT("Cover")));
    EXPECT_EQ(2u, table.GetPropertyCount());
    table.ClearProperties();
    EXPECT_FALSE(table.HasProperty(wxT("Title")));
}

// --- Plug-ins and tree selections ---------------------------------------------------

TEST(FileBrowser, TheLastAddedPluginThatKnowsAFileWins)
{
    std::vector<std::string> log;
    BrowserFrame f(wxFILEBROWSER_DEFAULT_STYLE);
    wxFileBrowserWindow* browser = f.browser;
    // Before a plug-in is added the browser already has its default one, which takes files that no
    // other plug-in claims.
    EXPECT_TRUE(browser->FindPlugin(wxT("/any/notes.txt"))->IsKindOf(wxCLASSINFO(wxFileBrowserPluginDefault)));
    auto* first = new RecordingPlugin(wxT(".png"), log, "first");
    auto* second = new RecordingPlugin(wxT(".png"), log, "second");
    browser->AddBrowserPlugin(first);
    browser->AddBrowserPlugin(new wxFileBrowserPluginImage);
    EXPECT_TRUE(browser->FindPlugin(wxT("/any/photo.JPG"))->IsKindOf(wxCLASSINFO(wxFileBrowserPluginImage)));
    // Both the recording plug-in and the picture plug-in know .png; the picture plug-in was added
    // later and so is found first.
    EXPECT_TRUE(browser->FindPlugin(wxT("/any/a.png"))->IsKindOf(wxCLASSINFO(wxFileBrowserPluginImage)));
    browser->AddBrowserPlugin(second);
    EXPECT_EQ(second, browser->FindPlugin(wxT("/any/a.png")));
    EXPECT_TRUE(browser->FindPlugin(wxT("/any/README"))->IsKindOf(wxCLASSINFO(wxFileBrowserPluginDefault)));
    // The default plug-in counts too: default, first, picture and second make four.
    EXPECT_EQ(4u, browser->GetPluginCount());
}

TEST(FileBrowser, SelectingFilesAndFoldersTellsThePlugins)
{
    fixtures::PictureFolder folder;
    std::vector<std::string> log;
    BrowserFrame f(wxFILEBROWSER_DEFAULT_STYLE);
    wxFileBrowserWindow* browser = f.browser;
    browser->AddBrowserPlugin(new RecordingPlugin(wxT(""), log));

    browser->SetSelection(folder.Photo());
    EXPECT_EQ(folder.Photo(), browser->GetSelection());
    EXPECT_EQ(folder.Photo(), browser->GetPreviewWindow()->GetFilename());
    SelectFolderNode(browser, folder.Path());
    // With a folder's node selected the file selection is empty, and only GetDirSelection names
    // the folder.
    EXPECT_EQ(wxString(), browser->GetSelection());
    EXPECT_EQ(folder.Path(), browser->GetDirSelection());
    EXPECT_EQ(wxString(), browser->GetPreviewWindow()->GetFilename());
    browser->SetSelection(folder.Readme());
    EXPECT_EQ(folder.Readme(), browser->GetPreviewWindow()->GetFilename());

    // The photo is deselected twice, although a folder was selected between the two files, and the
    // folder itself brings no select note. The order is part of the check.
    const std::vector<std::string> expected = {"rec select photo.JPG", "rec deselect photo.JPG",
                                               "rec deselect photo.JPG", "rec select README"};
    std::vector<std::string> notes;
    // Render notes depend on how often the window gets painted, so they are left out of the
    // comparison.
    for (const std::string& line : log) {
        if (line.find(" render ") == std::string::npos)
            notes.push_back(line);
    }
    EXPECT_EQ(expected, notes);
}

TEST(FileBrowser, ClicksReachThePluginOnlyWithAFileSelected)
{
    fixtures::PictureFolder folder;
    std::vector<std::string> log;
    BrowserFrame f(wxFILEBROWSER_DEFAULT_STYLE);
    f.browser->AddBrowserPlugin(new RecordingPlugin(wxT(""), log));
    wxFileBrowserPreviewWindow* preview = f.browser->GetPreviewWindow();
    // Hands the event straight to the window's handler, so it is dealt with before the call
    // returns and the real mouse pointer plays no part.
    auto click = [preview](wxEventType type) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(20, 20));
        event.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(event);
    };

    SelectFolderNode(f.browser, folder.Path());
    // Finding the folder's node may select a file on the way and leave notes, which are not what
    // is tested here.
    log.clear();
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN})
        click(type);
    EXPECT_TRUE(log.empty());

    f.browser->SetSelection(folder.Notes());
    log.clear();
    // Moving the mouse and releasing the button are sent as well, but must not add a note: five
    // events give three lines.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MOTION, wxEVT_LEFT_UP})
        click(type);
    EXPECT_EQ((std::vector<std::string>{"rec click notes.txt", "rec dclick notes.txt", "rec rclick notes.txt"}), log);
}

TEST(FileBrowser, TheDefaultPreviewIsACrossAndTheFileName)
{
    fixtures::PictureFolder folder;
    BrowserFrame f(wxFILEBROWSER_DEFAULT_STYLE);
    wxFileBrowserPreviewWindow* preview = f.browser->GetPreviewWindow();
    const wxSize client = preview->GetClientSize();
    // The picture, gap and strip need 200 x 235, so from 250 on the points read below lie inside
    // the image and the corner at (0, 0) lies outside the picture.
    ASSERT_GE(client.x, 250);
    ASSERT_GE(client.y, 250);
    wxRect picture, name;
    preview->DetermineRegions(picture, name);

    // With an empty path there is still a cross but no name; with a file both are drawn.
    for (const wxString& path : {wxString(), folder.Notes()}) {
        SCOPED_TRACE(Utf8(path));
        const wxImage image = Drawn(
            [&](wxDC& dc) {
                preview->DrawBackground(dc);
                EXPECT_TRUE(preview->DrawPreview(dc, path));
            },
            client);
        // Lines may be drawn smoothed: a pixel on them is dark, not black.
        auto dark = [&image](int x, int y) { return image.GetRed(x, y) + image.GetGreen(x, y) < 250; };
        // Three corners and the centre lie on the two diagonals. The point 50 to the right of the
        // corner is on the upper edge only, so it would be dark if an outline were drawn.
        EXPECT_TRUE(dark(picture.x, picture.y));
        EXPECT_TRUE(dark(picture.x + 100, picture.y + 100));
        EXPECT_TRUE(dark(picture.GetRight(), picture.y));
        EXPECT_TRUE(dark(picture.x, picture.GetBottom()));
        EXPECT_FALSE(dark(picture.x + 50, picture.y));
        EXPECT_TRUE(IsColour(image, 0, 0, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        // The name is drawn in black in its strip below the picture.
        bool nameDrawn = false;
        for (int x = name.x; x < name.GetRight(); ++x) {
            for (int y = name.y; y < name.GetBottom(); ++y)
                nameDrawn = nameDrawn || dark(x, y);
        }
        EXPECT_EQ(!path.empty(), nameDrawn);
    }
}

// --- The picture preview --------------------------------------------------------------

TEST(FileBrowserImagePreview, TypesComeFromTheLastExtensionInAnyCase)
{
    // Only what follows the last dot of the file's own name counts: photo.jpg.zip is no picture,
    // and the dot in the folder p.jpg says nothing about the README inside it. A type of -1 means
    // the plug-in does not claim the file.
    const struct {
        const wxChar* path;
        int type;
    } rows[] = {
        {wxT("/p/photo.JPG"), wxBITMAP_TYPE_JPEG}, {wxT("/p/a.jpeg"), wxBITMAP_TYPE_JPEG},
        {wxT("/p/scan.Tiff"), wxBITMAP_TYPE_TIFF}, {wxT("/p/a.tif"), wxBITMAP_TYPE_TIFF},
        {wxT("/p/a.gif"), wxBITMAP_TYPE_GIF},      {wxT("/p/a.BMP"), wxBITMAP_TYPE_BMP},
        {wxT("/p/a.png"), wxBITMAP_TYPE_PNG},      {wxT("/p/a.pnm"), wxBITMAP_TYPE_PNM},
        {wxT("/p/a.pcx"), wxBITMAP_TYPE_PCX},      {wxT("/p/a.xpm"), -1},
        {wxT("/p/photo.jpg.zip"), -1},             {wxT("/p/README"), -1},
        {wxT("/p.jpg/README"), -1},                {wxT(""), -1},
    };
    wxFileBrowserPluginImage plugin;
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.path));
        EXPECT_EQ(row.type, wxDetermineImageType(row.path));
        EXPECT_EQ(row.type != -1, plugin.RecogniseFileType(nullptr, row.path));
    }
}

TEST(FileBrowserImagePreview, PicturesAreScaledDownByTheirLongerSide)
{
    // The frame takes 2 pixels on each side, so an area of 200 leaves 196. 400 x 200 becomes 196 x
    // 98, and 197 x 10 becomes 196 x 9, because 9.95 is cut off and not rounded. Pictures that fit
    // keep their size. An area of 4 leaves no room at all and gives wxDefaultSize.
    const struct {
        wxSize picture;
        wxSize area;
        wxSize drawn;
    } rows[] = {
        {{400, 200}, {200, 200}, {196, 98}},
        {{200, 400}, {200, 200}, {98, 196}},
        {{300, 300}, {200, 200}, {196, 196}},
        {{197, 10}, {200, 200}, {196, 9}},
        {{100, 50}, {200, 200}, {100, 50}},
        {{196, 196}, {200, 200}, {196, 196}},
        // A picture never shrinks to nothing, and an area without room inside
        // its frame is refused before anything is made.
        {{1000, 1}, {200, 200}, {196, 1}},
        {{1, 1000}, {200, 200}, {1, 196}},
        {{100, 50}, {4, 4}, wxDefaultSize},
        {{100, 50}, {3, 200}, wxDefaultSize},
        {{100, 50}, {-10, 200}, wxDefaultSize},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.picture.x << " x " << row.picture.y << " in " << row.area.x
                                        << " x " << row.area.y);
        EXPECT_EQ(row.drawn, wxFileBrowserPluginImage::PreviewSize(row.picture, row.area));
    }
}

TEST(FileBrowserImagePreview, PicturesAreCentredInASunkenFrame)
{
    testutil::TempDir dir;
    const wxColour red(220, 20, 20);
    // A picture of 100 x 50 starts at 2 + (196 - 100) / 2 = 50 and 2 + (196 - 50) / 2 = 75. One of
    // 400 x 200 is first scaled to 196 x 98 and then starts at 2 and 2 + (196 - 98) / 2 = 51.
    const struct {
        wxSize picture;
        wxRect drawn;
    } rows[] = {
        // The area is (0, 0, 200, 200); inside its frame (2, 2, 196, 196).
        {{100, 50}, {50, 75, 100, 50}},
        {{400, 200}, {2, 51, 196, 98}},
        {{200, 400}, {51, 2, 98, 196}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.picture.x << " x " << row.picture.y);
        const wxString path = dir.File(wxString::Format(wxT("p%dx%d.png"), row.picture.x, row.picture.y));
        fixtures::WritePicture(path, wxBITMAP_TYPE_PNG, row.picture, red);
        // A new plug-in for each row and a null cache slot, so nothing can carry over from the
        // picture before.
        wxFileBrowserPluginImage plugin;
        const wxImage image = Drawn([&](wxDC& dc) {
            EXPECT_TRUE(plugin.RenderPreview(nullptr, path, dc, wxRect(0, 0, 200, 200), nullptr));
        });
        const wxRect& r = row.drawn;
        // Two opposite corners must be red and the pixels just outside them on the four sides must
        // not be. That pins down position and size without scanning the image.
        EXPECT_TRUE(IsColour(image, r.x, r.y, red));
        EXPECT_TRUE(IsColour(image, r.GetRight(), r.GetBottom(), red));
        EXPECT_FALSE(IsColour(image, r.x - 1, r.y, red));
        EXPECT_FALSE(IsColour(image, r.x, r.y - 1, red));
        EXPECT_FALSE(IsColour(image, r.GetRight() + 1, r.GetBottom(), red));
        EXPECT_FALSE(IsColour(image, r.GetRight(), r.GetBottom() + 1, red));
        // The frame's shadow runs two pixels outside the picture.
        EXPECT_TRUE(IsColour(image, r.x - 2, r.y - 2, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    }
}

TEST(FileBrowserImagePreview, AFileThatDoesNotLoadDrawsNothing)
{
    testutil::TempDir dir;
    const wxString broken = dir.File(wxT("broken.png"));
    ASSERT_TRUE(testutil::WriteBytes(broken, "not a picture"));
    // A picture whose header claims more than the picture budget.
    const wxString claims = dir.File(wxT("claims.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(claims, testutil::ClaimingJpeg()));
    wxFileBrowserPluginImage plugin;
    // Stays null through four refusals: a file that cannot be read, one with too large a claim,
    // one that does not exist, and one whose extension is no picture type. A failed preview must
    // not leave an entry behind.
    wxFileBrowserCacheItem* entry = nullptr;
    const wxImage image = Drawn([&](wxDC& dc) {
        EXPECT_FALSE(plugin.RenderPreview(nullptr, broken, dc, wxRect(0, 0, 200, 200), &entry));
        EXPECT_FALSE(plugin.RenderPreview(nullptr, claims, dc, wxRect(0, 0, 200, 200), &entry));
        EXPECT_FALSE(plugin.RenderPreview(nullptr, dir.File(wxT("gone.png")), dc, wxRect(0, 0, 200, 200), &entry));
        EXPECT_FALSE(plugin.RenderPreview(nullptr, dir.File(wxT("notes.txt")), dc, wxRect(0, 0, 200, 200), &entry));
    });
    EXPECT_EQ(nullptr, entry);
    // The bitmap is still white at both points, so no frame or background was painted before the
    // load failed.
    EXPECT_TRUE(IsColour(image, 100, 100, *wxWHITE));
    EXPECT_TRUE(IsColour(image, 0, 0, *wxWHITE));
}

TEST(FileBrowserImagePreview, AnUnchangedFileIsDrawnFromItsCacheEntry)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("cover.png"));
    const wxColour red(220, 20, 20), blue(20, 20, 220);
    fixtures::WritePicture(path, wxBITMAP_TYPE_PNG, wxSize(300, 300), red);
    SetFileTime(path, 1000000);

    wxFileBrowserPluginImage plugin;
    // Used in both directions: null on the first call, which has the plug-in make an entry, and
    // that same entry on the later calls.
    wxFileBrowserCacheItem* entry = nullptr;
    auto render = [&] {
        return Drawn([&](wxDC& dc) {
            EXPECT_TRUE(plugin.RenderPreview(nullptr, path, dc, wxRect(0, 0, 200, 200), &entry));
        });
    };
    EXPECT_TRUE(IsColour(render(), 100, 100, red));
    auto* made = dynamic_cast<wxFileBrowserCacheItemImage*>(entry);
    ASSERT_TRUE(made);
    EXPECT_EQ(path, made->GetFilePath());
    EXPECT_EQ(wxSize(196, 196), made->GetImage().GetSize()) << "the scaled picture is kept";

    // The file changes but keeps its time: the entry is drawn, the file not read.
    fixtures::WritePicture(path, wxBITMAP_TYPE_PNG, wxSize(300, 300), blue);
    // Has to follow the write, since writing gives the file a new time. With the old time back,
    // blue pixels on disk and red ones on screen prove that the file was not read.
    SetFileTime(path, 1000000);
    EXPECT_TRUE(IsColour(render(), 100, 100, red));
    EXPECT_EQ(made, entry);

    // Saved anew: read again into the same entry.
    SetFileTime(path, 2000000);
    EXPECT_TRUE(IsColour(render(), 100, 100, blue));
    EXPECT_EQ(made, entry);
    // Reading the file again must also record its new time, or the next preview would load it once
    // more.
    EXPECT_TRUE(made->IsCacheUpToDate());
    // No cache took the entry over, so the test has to delete it. The other pointer, made, refers
    // to the same object.
    delete entry;
}

TEST(FileBrowserImagePreview, PreviewsGoIntoTheBrowsersCache)
{
    fixtures::PictureFolder folder;
    BrowserFrame f(wxFILEBROWSER_DEFAULT_STYLE);
    f.browser->AddBrowserPlugin(new wxFileBrowserPluginImage);
    wxFileBrowserPreviewWindow* preview = f.browser->GetPreviewWindow();
    auto* cache = dynamic_cast<wxFileBrowserCache*>(f.browser->GetPreviewCache());
    ASSERT_TRUE(cache);
    EXPECT_TRUE(f.browser->OwnsCache());

    // Four previews leave two entries: the second look at the photo finds the first one's entry,
    // and the notes go to the default plug-in, which adds none.
    for (const wxString& path : {folder.Photo(), folder.Scan(), folder.Photo(), folder.Notes()})
        Drawn([&](wxDC& dc) { preview->DrawPreview(dc, path); }, preview->GetClientSize());
    ASSERT_EQ(2, cache->GetCount());
    EXPECT_TRUE(cache->FindItem(folder.Photo()));
    EXPECT_TRUE(cache->FindItem(folder.Scan()));
}

TEST(FileBrowserImagePreview, OnAnEightBitDisplayThePictureKeepsAPalette)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("cover.png"));
    fixtures::WritePicture(path, wxBITMAP_TYPE_PNG, wxSize(60, 40), wxColour(200, 40, 40));
    // The setting is static and shared by the plug-ins, so its old value is kept to be put back.
    const bool wasEightBit = wxFileBrowserPluginImage::IsEightBitDisplay();
    wxFileBrowserPluginImage::SetEightBitDisplay(true);
    wxFileBrowserPluginImage plugin;
    Drawn([&](wxDC& dc) { EXPECT_TRUE(plugin.RenderPreview(nullptr, path, dc, wxRect(0, 0, 200, 200), nullptr)); });
    // Put back before the ASSERT below, which would leave the test at once and pass the setting on
    // to later tests.
    wxFileBrowserPluginImage::SetEightBitDisplay(wasEightBit);
    ASSERT_TRUE(plugin.GetPalette());
    EXPECT_TRUE(plugin.GetPalette()->IsOk());
    EXPECT_LE(plugin.GetPalette()->GetColoursCount(), 256);
}

// --- The dialog -----------------------------------------------------------------------

namespace {

// The chooser as the colour swatch opens it.
bool CreateChooser(wxFileBrowserDialog& dialog, const wxString& message = wxT("Please choose a bitmap."))
{
    if (!dialog.Create(nullptr, wxT("File Selector"), message, wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE, 0x4F00, wxT("All files (*)|*"), 0))
        return false;
    // Only possible after Create, which makes the browser window that the plug-in is added to.
    dialog.GetBrowserWindow()->AddBrowserPlugin(new wxFileBrowserPluginImage);
    return true;
}

} // namespace

TEST(FileBrowserDialog, OkWaitsForAFileToBeSelected)
{
    fixtures::PictureFolder folder;
    wxFileBrowserDialog dialog;
    ASSERT_TRUE(CreateChooser(dialog));
    // Selects the folder's node, so the dialog starts out with no file chosen.
    SelectFolderNode(dialog.GetBrowserWindow(), folder.Sub());
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_OK);
    bool stayedOpen = false;
    // The lambda acts while the dialog is modal. The first OK must be refused with a message, the
    // second, with a file selected, must close the dialog.
    const int result = testutil::RunModal(
        dialog,
        [&] {
            testutil::Click(&dialog, wxID_OK);
            // Noted now and checked after the run, when IsModal could no longer tell the two
            // clicks apart.
            stayedOpen = dialog.IsModal();
            dialog.SetSelection(folder.Inner());
            testutil::Click(&dialog, wxID_OK);
        },
        &answers);
    EXPECT_TRUE(stayedOpen);
    // Comparing the whole list also shows that the second OK brought no further message.
    EXPECT_EQ(std::vector<wxString>{wxT("Please select a file.")}, answers.Messages());
    EXPECT_EQ(wxID_OK, result);
    EXPECT_EQ(folder.Inner(), dialog.GetSelection());
}

TEST(FileBrowserDialog, DoubleClickingAPicturesPreviewChoosesIt)
{
    fixtures::PictureFolder folder;
    wxFileBrowserDialog dialog;
    ASSERT_TRUE(CreateChooser(dialog));
    dialog.SetSelection(folder.Photo());
    const int result = testutil::RunModal(dialog, [&] {
        wxFileBrowserPreviewWindow* preview = dialog.GetBrowserWindow()->GetPreviewWindow();
        // No button is pressed in this test, so the double click alone has to end the dialog with
        // OK.
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(wxID_OK, result);
    EXPECT_EQ(folder.Photo(), dialog.GetSelection());
}

TEST(FileBrowserDialog, TheSelectedFilesPluginIsActivatedWhenShownAndOnActivation)
{
    fixtures::PictureFolder folder;
    std::vector<std::string> log;
    wxFileBrowserDialog dialog;
    ASSERT_TRUE(CreateChooser(dialog));
    dialog.GetBrowserWindow()->AddBrowserPlugin(new RecordingPlugin(wxT(".txt"), log));
    dialog.SetSelection(folder.Notes());
    auto activations = [&log] { return std::count(log.begin(), log.end(), "rec activate notes.txt"); };
    testutil::RunModal(dialog, [&] {
        // The first activation comes from showing the dialog and may need some events to arrive.
        EXPECT_TRUE(testutil::PumpUntil([&] { return activations() >= 1; }));
        // Showing may activate the dialog more than once, so the checks below count from here and
        // not from zero. The events are sent by hand with no pumping between, so exactly one note
        // can be expected.
        const auto before = activations();
        wxActivateEvent activate(wxEVT_ACTIVATE, true, dialog.GetId());
        dialog.GetEventHandler()->ProcessEvent(activate);
        EXPECT_EQ(before + 1, activations());
        wxActivateEvent deactivate(wxEVT_ACTIVATE, false, dialog.GetId());
        dialog.GetEventHandler()->ProcessEvent(deactivate);
        EXPECT_EQ(before + 1, activations());
        // Nothing else in this test closes the dialog.
        dialog.EndModal(wxID_CANCEL);
    });
}

namespace {

class DialogWithExtraButton : public wxFileBrowserDialog {
public:
    // Called while Create lays the dialog out. Create runs after construction is complete, so the
    // virtual call reaches this override.
    void OnAddCustomButtons(wxBoxSizer* sizer) override
    {
        extra = new wxButton(this, wxID_APPLY, wxT("Apply"));
        sizer->Add(extra, 0, wxALL, 8);
    }
    // Stays null if the hook was not called, which the layout test checks. The button is a child
    // of the dialog and is deleted with it.
    wxButton* extra = nullptr;
};

template <class T>
int CountChildren(wxWindow* parent)
{
    int count = 0;
    // Looks at direct children only, and the cast also accepts classes derived from T.
    for (wxWindow* child : parent->GetChildren())
        count += wxDynamicCast(child, T) ? 1 : 0;
    return count;
}

} // namespace

TEST(FileBrowserDialog, LayoutWithAndWithoutMessageAndCustomButtons)
{
    {
        wxFileBrowserDialog dialog;
        ASSERT_TRUE(CreateChooser(dialog));
        EXPECT_EQ(wxID_FILEBROWSER_DIALOG, dialog.GetId());
        EXPECT_EQ(wxID_FILEBROWSER_WINDOW, dialog.GetBrowserWindow()->GetId());
        // One of the two lines belongs to the message: without a message, as in the second dialog
        // below, only one line and no text remain.
        EXPECT_EQ(2, CountChildren<wxStaticLine>(&dialog));
        EXPECT_EQ(1, CountChildren<wxStaticText>(&dialog));
        EXPECT_GE(dialog.GetBrowserWindow()->GetSize().x, 450);
        dialog.SetBrowserSize(wxSize(520, 300));
        // At least and not exactly, because the layout may give the browser more room than was
        // asked for.
        EXPECT_GE(dialog.GetBrowserWindow()->GetSize().x, 520);
        EXPECT_GE(dialog.GetBrowserWindow()->GetSize().y, 300);
    }
    DialogWithExtraButton dialog;
    ASSERT_TRUE(CreateChooser(dialog, wxString()));
    EXPECT_EQ(1, CountChildren<wxStaticLine>(&dialog));
    EXPECT_EQ(0, CountChildren<wxStaticText>(&dialog));
    ASSERT_TRUE(dialog.extra);
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
    // From left to right the buttons run cancel, OK, extra, so custom buttons come after the
    // standard pair.
    EXPECT_LT(cancel->GetPosition().x, ok->GetPosition().x);
    EXPECT_LT(ok->GetPosition().x, dialog.extra->GetPosition().x);
}

// --- The swatch's picture chooser ------------------------------------------------------

TEST(SwatchPictureChooser, OffersPicturesWhateverTheCaseOfTheirExtension)
{
    fixtures::PictureFolder folder;
    const wxString cover = folder.File(wxT("Cover.JPG"));
    fixtures::WritePicture(cover, wxBITMAP_TYPE_JPEG);
    wxFileBrowserBitmapChooser chooser;
    // Held by a pointer so that the installation can be ended by hand right after the click. The
    // chooser is declared before it and therefore outlives it.
    std::unique_ptr<pnScopedInstall<pnBitmapChooser*>> installed(
        new pnScopedInstall<pnBitmapChooser*>(pnColourSwatch::SetBitmapChooser, &chooser));

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("swatch"));
    auto* swatch = new pnColourSwatch(frame, wxID_ANY, wxDefaultPosition, wxSize(40, 30));
    swatch->SetSwatchMode(pnSWATCH_MODE_BITMAP);
    swatch->SetImageFolder(folder.Path());

    // Collects what is seen inside the dialog, to be checked once it has closed. The flags start
    // as false, so a dialog that never opens fails the test.
    struct {
        wxString title, message;
        bool coverListed = false, readmeHidden = false, readmeListedWithAll = false;
    } seen;
    ModalAnswerer answers;
    answers.Then([&](wxDialog* dialog) {
        auto* chooserDialog = wxDynamicCast(dialog, wxFileBrowserDialog);
        EXPECT_TRUE(chooserDialog);
        if (!chooserDialog)
            return int(wxID_CANCEL);
        seen.title = chooserDialog->GetTitle();
        // Queued to run once the dialog is modal. The dialog's pointer and the cover's path are
        // copied, while seen and folder live in the test, which waits for the dialog to close.
        wxTheApp->CallAfter([&seen, chooserDialog, &folder, cover] {
            wxFileBrowserWindow* browser = chooserDialog->GetBrowserWindow();
            // Under the first filter README is not listed, so asking for it must leave something
            // else, or nothing, selected.
            chooserDialog->SetSelection(folder.Readme());
            seen.readmeHidden = chooserDialog->GetSelection() != folder.Readme();
            // Index 4 is the filter for "*". Under it the same README can be selected, which shows
            // that it was the filter that kept it out before.
            browser->SetFilterIndex(4);
            chooserDialog->SetSelection(folder.Readme());
            seen.readmeListedWithAll = chooserDialog->GetSelection() == folder.Readme();
            // Back to the first filter, so that Cover.JPG has to pass the picture patterns and not
            // just "*".
            browser->SetFilterIndex(0);
            chooserDialog->SetSelection(cover);
            seen.coverListed = chooserDialog->GetSelection() == cover;
            // Moved to a known place just before OK, to see that the chooser remembers it after
            // the dialog is gone.
            browser->SetSashPosition(230);
            testutil::Click(chooserDialog, wxID_OK);
        });
        return int(wxID_NONE);
    });
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(swatch);
    // Opens the dialog and returns only when it has closed, so the queued steps above have run by
    // the next line.
    swatch->GetEventHandler()->ProcessEvent(click);
    installed.reset();

    EXPECT_EQ(wxT("File Selector"), seen.title);
    EXPECT_TRUE(seen.readmeHidden);
    EXPECT_TRUE(seen.readmeListedWithAll) << "\"*\" lists names without a dot";
    EXPECT_TRUE(seen.coverListed) << "\"Cover.JPG\" is a JPEG file too";
    EXPECT_EQ(cover, swatch->GetFilename());
    EXPECT_TRUE(swatch->GetBitmap().IsOk());
    EXPECT_EQ(230, wxFileBrowserBitmapChooser::s_SashPosition);
    frame->Destroy();
    testutil::Pump(1);
}
