// The image chooser with its timer-driven filling and the thumbnail cache.
#include "imaging/wxcachedimagebrowserdialog.h"

#include "foundation/pnimagetype.h"
#include "foundation/quenlarkfileutilities.h"
#include "imaging/lvjpeg.h"
#include "widgets/wximagebrowsersettings.h"
#include "imaging/wximagecache.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wximageblock.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Shows the picture files of a chosen folder as a grid of thumbnails and hands back the paths
// picked there. A selection in the folder tree leads to ShowFolder, which lists the folder as
// empty cells; a one-shot timer then fills them through LoadImage, from the cache or by decoding
// the file. The current folder, the index of the next cell to fill and the populating flag tie
// these steps together, so filling is ended before the folder changes or the dialog closes. The
// cache belongs to the caller and must outlive the dialog, whose destructor still uses it.
wxIMPLEMENT_CLASS(wxCachedImageBrowserDialog, wxDialog);

// Only the folder control's own selection event is handled: its inner tree's
// event reaches the dialog as well, and both would show each folder change.
wxBEGIN_EVENT_TABLE(wxCachedImageBrowserDialog, wxDialog)
    EVT_DIRCTRL_SELECTIONCHANGED(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_DIRCTRL,
                                 wxCachedImageBrowserDialog::OnImageBrowserDirctrlSelChanged)
    EVT_THUMBNAIL_LEFT_CLICK(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_BROWSER,
                             wxCachedImageBrowserDialog::OnLeftClick)
    EVT_THUMBNAIL_LEFT_DCLICK(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_BROWSER,
                              wxCachedImageBrowserDialog::OnLeftDClick)
    EVT_BUTTON(wxID_OK, wxCachedImageBrowserDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, wxCachedImageBrowserDialog::OnCancel)
    EVT_CLOSE(wxCachedImageBrowserDialog::OnCloseWindow)
    EVT_TIMER(wxID_ANY, wxCachedImageBrowserDialog::OnTimer)
    EVT_BUTTON(wxCachedImageBrowserDialog::ID_IMAGE_BROWSER_HOME, wxCachedImageBrowserDialog::OnGoHome)
wxEND_EVENT_TABLE()

namespace {

// The pause between two ticks of the filling, in which the event loop answers
// input and repaints before the next tick; the work itself is in the ticks.
const int kTickGap = 1;
// How long one tick may go on taking thumbnails from the cache.
const int kDefaultTickSlice = 15;

// The root folder already ends in a slash: "/" and "a.jpg" give "/a.jpg", while "/pics" and
// "a.jpg" give "/pics/a.jpg".
wxString JoinPath(const wxString& folder, const wxString& name)
{
    return folder.EndsWith(wxT("/")) ? folder + name : folder + wxT("/") + name;
}

// Null for a null item and for a cell of another class, so callers test the result before using
// it.
wxImageThumbnailItem* AsImageItem(wxThumbnailItem* item)
{
    return item ? wxDynamicCast(item, wxImageThumbnailItem) : nullptr;
}

// The bitmap itself marks a cell as filled; there is no separate flag. A cell whose picture failed
// to load therefore still counts as empty, and a click on it tries again.
bool HasPicture(const wxImageThumbnailItem* item)
{
    return item->GetCachedBitmap().IsOk();
}

// Plain character-code order, as the cells are listed.
bool CodeOrder(const wxString& a, const wxString& b)
{
    // Upper case sorts before lower case: "Z.jpg" comes before "a.jpg", since Z is 90 and a is 97.
    return a.compare(b) < 0;
}

} // namespace

// Leaves the dialog without windows, so that the sash position, the home folder and a selection
// can be set before Create builds the controls.
wxCachedImageBrowserDialog::wxCachedImageBrowserDialog() : m_timerId(wxWindow::NewControlId())
{
    Init();
}

wxCachedImageBrowserDialog::wxCachedImageBrowserDialog(wxImageCache* cache, wxWindow* parent, wxWindowID id,
                                                       const wxString& caption, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : m_timerId(wxWindow::NewControlId())
{
    Init();
    Create(cache, parent, id, caption, pos, size, style);
}

wxCachedImageBrowserDialog::~wxCachedImageBrowserDialog()
{
    // No tick may arrive once the members it uses are being torn down.
    m_timer.Stop();
    if (m_imageCache)
        m_imageCache->UpdateCache();
}

void wxCachedImageBrowserDialog::Init()
{
    // The null control pointers are what the selection, folder and sash methods test in order to
    // work before Create has run.
    m_dirCtrl = nullptr;
    m_imageBrowser = nullptr;
    m_fileLabel = nullptr;
    m_splitter = nullptr;
    m_sashPosition = 180;
    m_folderChangeDepth = 0;
    m_pendingSelection.clear();
    m_imageCache = nullptr;
    m_populating = false;
    // Ticks reach OnTimer only through this owner, so it is set before the timer can be started.
    m_timer.SetOwner(this, m_timerId);
    m_foundNames.clear();
    // -1 means that no cell is waiting to be filled.
    m_nextItem = -1;
    m_currentFolder.clear();
    m_tickSlice = kDefaultTickSlice;
}

bool wxCachedImageBrowserDialog::Create(wxImageCache* cache, wxWindow* parent, wxWindowID id,
                                        const wxString& caption, const wxPoint& pos, const wxSize& size,
                                        long style)
{
    // May be null: the dialog then decodes each picture from its file.
    m_imageCache = cache;
    wxSize initialSize = size;
    // A remembered size can be anything the configuration file holds.
    if (initialSize == wxDefaultSize || initialSize.x <= 0 || initialSize.y <= 0)
        initialSize = wxSize(500, 400);
    // Command events of the controls stop at this dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, initialSize, style, wxT("dialog")))
        return false;
    pnApplyWindowVariant(this);
    CreateControls();
    if (pos == wxDefaultPosition)
        CentreOnParent(wxBOTH);
    Layout();
    // Places the sash now rather than in idle time, so that the selection made below is scrolled
    // into view in a grid of its real size.
    m_splitter->UpdateSize();
    SetMinSize(wxSize(400, 300));
    // The minimum is also applied to the present size: a remembered 300 x 500 becomes 400 x 500.
    if (GetSize().x < 400 || GetSize().y < 300)
        SetSize(wxSize(std::max(400, GetSize().x), std::max(300, GetSize().y)));
    // Carries out a selection that was asked for before the tree and the grid existed.
    if (!m_pendingSelection.empty())
        SetSelection(m_pendingSelection);
    return true;
}

void wxCachedImageBrowserDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxGROW | wxALL, 5);

    m_splitter = new wxSplitterWindow(this, ID_IMAGE_BROWSER_SPLITTERWINDOW, wxDefaultPosition, wxSize(200, 100),
                                      wxSP_LIVE_UPDATE | wxNO_BORDER, wxT("splitter"));
    inner->Add(m_splitter, 1, wxGROW | wxALL, 5);

    // Folders only, so the filter never hides anything.
    m_dirCtrl = new wxGenericDirCtrl(m_splitter, ID_IMAGE_BROWSER_DIRCTRL, wxString(), wxDefaultPosition,
                                     wxSize(50, 50), wxDIRCTRL_DIR_ONLY | wxSIMPLE_BORDER, _("All files (*)|*"), 0,
                                     wxTreeCtrlNameStr);
    // Before the grid exists: showing hidden folders rebuilds the tree, and
    // the folder it selects then must not be listed.
    m_dirCtrl->ShowHidden(true);
    m_imageBrowser = new wxThumbnailCtrl(m_splitter, ID_IMAGE_BROWSER_BROWSER, wxDefaultPosition, wxSize(50, 50),
                                         wxVSCROLL | wxHSCROLL | wxSIMPLE_BORDER | wxTHUMBNAIL_MULTIPLE_SELECTION |
                                             wxTHUMBNAIL_FILENAME_LABEL | wxTHUMBNAIL_EXTENSION_LABEL | 0x40);
    m_splitter->SplitVertically(m_dirCtrl, m_imageBrowser, m_sashPosition);

    // Without automatic resizing a long path cannot change the label's width and upset the layout.
    m_fileLabel = new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    inner->Add(m_fileLabel, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxGROW, 0);
    // Read only once, here: the home label and folder must be set before Create, or the button is
    // not made.
    if (!m_homeLabel.empty() && !m_homeFolder.empty() && wxDirExists(m_homeFolder)) {
        buttons->Add(new wxButton(this, ID_IMAGE_BROWSER_HOME, wxString::Format(_("&Go to %s"), m_homeLabel)), 0,
                     wxALL, 5);
    }
    // The stretching spacer pushes OK and Cancel to the right edge, with or without the Home
    // button at the left.
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_imageBrowser->SetItemFrameStyle(1);
    m_imageBrowser->SetSpacing(0);
    const wxFont labelFont = pnGetDenseFont(m_imageBrowser->GetFont());
    if (labelFont != m_imageBrowser->GetFont())
        m_imageBrowser->SetFont(labelFont);
}

bool wxCachedImageBrowserDialog::CacheInUse() const
{
    return m_imageCache && m_imageCache->IsEnabled();
}

wxString wxCachedImageBrowserDialog::PathInCurrentFolder(const wxString& name) const
{
    // Follows m_currentFolder, so that must be set before any name of a new folder is joined.
    return JoinPath(m_currentFolder, name);
}

void wxCachedImageBrowserDialog::ShowFolder(const wxString& folder)
{
    // Choosing the folder already shown keeps its cells and lets a running fill go on.
    if (folder == m_currentFolder)
        return;
    // The fill counts by cell index, which means nothing once the grid is cleared.
    if (m_populating)
        EndPopulating();
    wxBusyCursor busy;
    if (CacheInUse()) {
        // Cache entries are looked up by bare file name, so the cache must be switched to this
        // folder before any cell asks for its thumbnail.
        m_imageCache->LoadFolderCache(folder);
        m_imageCache->PurgeCache(m_imageBrowser->GetThumbnailImageSize());
    }
    m_imageBrowser->Clear();
    m_foundNames.Clear();
    // Set before the listing, because the existence test below builds its paths from it.
    m_currentFolder = folder;

    {
        // A folder that cannot be read shows as an empty grid, without error messages popping up.
        wxLogNull noLog;
        wxDir dir;
        if (wxDir::Exists(folder) && dir.Open(folder)) {
            wxString name;
            for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
                // The name alone decides whether this is a picture; the existence test then drops
                // entries that lead to no file, such as a dangling link.
                if (wxImageBlock::DetermineImageType(name) != -1 && wxFileExists(PathInCurrentFolder(name)))
                    m_foundNames.Add(name);
            }
        }
    }
    // The directory delivers names in no dependable order, so they are sorted before the cells are
    // made.
    std::vector<wxString> names(m_foundNames.begin(), m_foundNames.end());
    std::sort(names.begin(), names.end(), CodeOrder);
    if (names.empty())
        return;

    // Keeps the grid from repainting for each added cell. No path may return between here and
    // Thaw.
    m_imageBrowser->Freeze();
    for (const wxString& name : names)
        AddImage(name, false);
    // Finds where the fill starts: the first cell without a picture. The index stays -1 when there
    // is none, and the timer is then not started.
    m_nextItem = -1;
    for (int i = 0; i < m_imageBrowser->GetCount(); ++i) {
        wxImageThumbnailItem* item = AsImageItem(m_imageBrowser->GetItem(i));
        if (item && !HasPicture(item)) {
            m_nextItem = i;
            break;
        }
    }
    m_foundNames.Clear();
    m_imageBrowser->Thaw();
    if (m_nextItem != -1)
        StartPopulating();
}

void wxCachedImageBrowserDialog::SetSelection(const wxString& path)
{
    if (!m_dirCtrl || !m_imageBrowser) {
        m_pendingSelection = path;
        return;
    }
    // The listing is skipped for nested folder events; starting from 0 makes sure the event caused
    // by SetPath counts as an outer one.
    m_folderChangeDepth = 0;
    if (wxDirExists(path)) {
        m_dirCtrl->SetPath(path);
        return;
    }
    // The search below relies on the selection event of SetPath having listed the folder through
    // ShowFolder. A file that is not in the grid leaves its folder shown and nothing selected.
    m_dirCtrl->SetPath(wxPathOnly(path));
    const int index = m_imageBrowser->FindItemForFilename(path);
    if (index == -1)
        return;
    m_imageBrowser->Select(index, true);
    m_imageBrowser->EnsureVisible(index);
    // The label is otherwise set by a click, which a selection made from code does not go through.
    m_fileLabel->SetLabelText(path);
}

wxString wxCachedImageBrowserDialog::GetSelection() const
{
    return m_imageBrowser ? m_imageBrowser->GetSelectedFilename() : wxString();
}

wxArrayString wxCachedImageBrowserDialog::GetSelections() const
{
    return m_imageBrowser ? m_imageBrowser->GetSelectedFilenames() : wxArrayString();
}

wxString wxCachedImageBrowserDialog::GetDir() const
{
    if (!m_dirCtrl)
        return wxString();
    const wxString path = m_dirCtrl->GetPath();
    // Should the tree's path be a file, its folder is returned: "/pics/a.jpg" gives "/pics".
    return wxFileExists(path) ? wxPathOnly(path) : path;
}

void wxCachedImageBrowserDialog::SetSashSize(int position)
{
    // Kept as well as applied: before the controls exist, CreateControls picks the position up
    // from here.
    m_sashPosition = position;
    if (m_splitter)
        m_splitter->SetSashPosition(position);
}

int wxCachedImageBrowserDialog::GetSashSize() const
{
    return m_splitter ? m_splitter->GetSashPosition() : m_sashPosition;
}

wxImageThumbnailItem* wxCachedImageBrowserDialog::AddImage(const wxString& name, bool loadNow)
{
    // With loadNow, only a thumbnail the cache already holds is loaded, never a decoded file. The
    // item is not in the grid yet, so the current count is the index it is about to get, and
    // nothing is repainted.
    auto* item = new wxImageThumbnailItem(PathInCurrentFolder(name));
    if (loadNow && CacheInUse() && m_imageCache->FindCacheItem(name))
        LoadImage(m_imageBrowser->GetCount(), item, false);
    m_imageBrowser->Append(item, false);
    return item;
}

// Tries the cache first, then the fast JPEG loader, then the item's own loader, and stores what
// had to be decoded. When all fail the cell stays empty and nothing is cached, so the file is
// tried anew another time.
void wxCachedImageBrowserDialog::LoadImage(int index, wxImageThumbnailItem* item, bool refresh)
{
    if (!item)
        return;
    const wxString path = item->GetFilename();
    const wxString key = wxFileNameFromPath(path);
    const wxSize box = m_imageBrowser->GetThumbnailImageSize();

    // The cache holds thumbnails as the files store their pictures, and they
    // are turned upright only to be shown, so thumbnails cached before
    // photographs were turned come out upright as well.
    int orientation = 1;
    lvReadJpegOrientation(path, orientation);
    // Takes the image by value: turning the copy leaves the caller's image as stored, which is the
    // form that goes into the cache below.
    const auto showUpright = [item, orientation](wxImage image) {
        lvApplyJpegOrientation(image, orientation);
        item->SetCachedBitmap(wxBitmap(image));
    };

    wxImageCacheItem* cached = CacheInUse() ? m_imageCache->FindCacheItem(key) : nullptr;
    if (cached) {
        wxImage image;
        if (cached->GetImageBlock().Load(image) && image.IsOk())
            showUpright(image);
    } else {
        wxImage image;
        // For orientation 6 and a box of 160 x 120, the picture is fitted into 120 x 160: a stored
        // 3000 x 2000 becomes 120 x 80 and, once turned, 80 x 120, which fits the box.
        if (pnDetermineImageType(path) == pnIMAGE_TYPE_JPEG) {
            // Fitted so that the picture fits the box once it is turned.
            lvLoadJpegThumbnailImage(path, lvOrientationSwapsSides(orientation) ? wxSize(box.y, box.x) : box, image);
            if (image.IsOk())
                showUpright(image);
        }
        const bool decodedJpeg = image.IsOk();
        // Reached by other picture types and also by a JPEG the fast loader could not read.
        if (!decodedJpeg) {
            // The item turns its picture upright itself; the cache takes it
            // back as stored.
            item->Load(m_imageBrowser, false);
            if (HasPicture(item)) {
                image = item->GetCachedBitmap().ConvertToImage();
                // For example, orientation 6 was shown with a quarter turn clockwise; its undo
                // value 8 turns the copy a quarter anticlockwise, back to the stored form.
                lvApplyJpegOrientation(image, lvUndoOrientation(orientation));
            }
        }
        if (image.IsOk() && CacheInUse())
            m_imageCache->AddCacheItem(image, key, box);
    }

    // The timer passes false and repaints all the cells of its tick in one go.
    if (refresh && HasPicture(item))
        RepaintCells(index, index);
}

// Repaints the cells from first to last as one band over the full width, from the top of the first
// cell's row to the bottom of the last one's. GetBottom is the last pixel row inside the cell,
// hence the 1 added: a top of 100 and a bottom of 399 give a height of 300.
void wxCachedImageBrowserDialog::RepaintCells(int first, int last)
{
    wxRect area, rect;
    if (!m_imageBrowser->GetItemRect(first, area, true))
        return;
    // The cells between run along whole rows.
    if (last != first && m_imageBrowser->GetItemRect(last, rect, true))
        area = wxRect(0, area.y, m_imageBrowser->GetClientSize().x, rect.GetBottom() - area.y + 1);
    m_imageBrowser->RefreshRect(area, true);
    // Paints at once, so that the new pictures are seen before the next tick starts a slow decode.
    m_imageBrowser->Update();
}

void wxCachedImageBrowserDialog::DisplayCachedImages(wxArrayString& names)
{
    if (!m_imageCache)
        return;
    while (!names.IsEmpty()) {
        // A copy, because the array element is gone after RemoveAt while the name is still needed.
        const wxString name = names[0];
        wxImageCacheItem* cached = m_imageCache->FindCacheItem(name);
        // Stops at the first name without an entry and leaves it and all after it in the list: of
        // a, b and c with only b missing, b and c remain.
        if (!cached)
            break;
        names.RemoveAt(0);
        auto* item = new wxImageThumbnailItem(PathInCurrentFolder(name));
        wxImage image;
        if (cached->GetImageBlock().Load(image) && image.IsOk())
            item->SetCachedBitmap(wxBitmap(image));
        m_imageBrowser->Append(item, true);
    }
}

void wxCachedImageBrowserDialog::StartPopulating()
{
    m_populating = true;
    // One shot only: OnTimer starts the next one when its work is done, so slow ticks cannot pile
    // up.
    m_timer.StartOnce(kTickGap);
}

// Cells not reached yet stay empty until they are clicked. Clearing the flag also makes OnTimer
// ignore a tick that was already on its way.
void wxCachedImageBrowserDialog::EndPopulating()
{
    m_nextItem = -1;
    m_foundNames.Clear();
    m_populating = false;
    m_timer.Stop();
}

bool wxCachedImageBrowserDialog::HasCachedThumbnail(const wxImageThumbnailItem* item) const
{
    return CacheInUse() && m_imageCache->FindCacheItem(wxFileNameFromPath(item->GetFilename()));
}

// Fills cells in grid order.  Thumbnails from the cache are cheap: a tick
// takes as many as fit in its slice, so that a folder seen before is shown at
// once while the dialog still answers between ticks.  A picture that must be
// decoded costs far more and gets a tick of its own.
void wxCachedImageBrowserDialog::OnTimer(wxTimerEvent&)
{
    if (!m_populating)
        return;
    const auto start = std::chrono::steady_clock::now();
    int loaded = 0, firstShown = -1, lastShown = -1;
    while (m_nextItem >= 0 && m_nextItem < m_imageBrowser->GetCount()) {
        wxImageThumbnailItem* item = AsImageItem(m_imageBrowser->GetItem(m_nextItem));
        if (item && !HasPicture(item)) {
            const bool mustDecode = !HasCachedThumbnail(item);
            // Leaves without advancing, so the next tick begins with this cell and decodes it
            // alone. With cells 0 to 9 cached and 10 not, one tick can take 0 to 9 and the next
            // takes only 10.
            if (mustDecode && loaded > 0)
                break;
            LoadImage(m_nextItem, item, false);
            ++loaded;
            if (HasPicture(item)) {
                if (firstShown == -1)
                    firstShown = m_nextItem;
                lastShown = m_nextItem;
            }
            if (mustDecode) {
                // The break skips the increment at the end of the loop; without this one, a
                // picture that cannot be decoded would be tried again on every tick.
                ++m_nextItem;
                break;
            }
        }
        ++m_nextItem;
        // Tested after a cell has been handled, so each tick makes progress however short the
        // slice is.
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(m_tickSlice))
            break;
    }
    if (firstShown != -1)
        RepaintCells(firstShown, lastShown);
    if (m_nextItem < 0 || m_nextItem >= m_imageBrowser->GetCount())
        EndPopulating();
    else
        m_timer.StartOnce(kTickGap);
}

void wxCachedImageBrowserDialog::OnLeftClick(wxThumbnailEvent& event)
{
    const int index = event.GetIndex();
    wxImageThumbnailItem* item = AsImageItem(m_imageBrowser->GetItem(index));
    if (!item)
        return;
    // A click need not wait for the fill to get here; the fill later passes over the cell because
    // it has its picture.
    if (!HasPicture(item))
        LoadImage(index, item, true);
    m_fileLabel->SetLabelText(item->GetFilename());
    if (event.GetFlags() & wxTHUMBNAIL_ALT_DOWN)
        m_imageBrowser->Tag(index, !m_imageBrowser->IsTagged(index));
}

void wxCachedImageBrowserDialog::OnLeftDClick(wxThumbnailEvent&)
{
    if (m_populating)
        EndPopulating();
    // EndModal is only valid while the dialog runs modally; otherwise it is hidden and the return
    // code left for its owner to read.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void wxCachedImageBrowserDialog::OnOK(wxCommandEvent& event)
{
    if (m_populating)
        EndPopulating();
    // Skipping passes the event on to the dialog class, whose own handling closes the dialog.
    event.Skip();
}

void wxCachedImageBrowserDialog::OnCancel(wxCommandEvent& event)
{
    if (m_populating)
        EndPopulating();
    event.Skip();
}

void wxCachedImageBrowserDialog::OnCloseWindow(wxCloseEvent& event)
{
    if (m_populating)
        EndPopulating();
    event.Skip();
}

void wxCachedImageBrowserDialog::OnImageBrowserDirctrlSelChanged(wxTreeEvent& event)
{
    // The tree can report selections while CreateControls is still running, when there is no grid
    // to fill yet.
    if (!m_dirCtrl || !m_imageBrowser || !event.GetItem().IsOk())
        return;
    auto* data = dynamic_cast<wxDirItemData*>(m_dirCtrl->GetTreeCtrl()->GetItemData(event.GetItem()));
    if (data && data->m_path == m_currentFolder)
        return;
    if (m_populating)
        EndPopulating();
    m_fileLabel->SetLabelText(wxString());
    // Counts the handlers now running: a folder event raised while ShowFolder is at work sees a
    // depth of 2 and lists nothing, so one listing cannot start inside another.
    ++m_folderChangeDepth;
    if (m_folderChangeDepth <= 1 && data && data->m_isDir && !data->m_path.empty())
        ShowFolder(data->m_path);
    --m_folderChangeDepth;
}

void wxCachedImageBrowserDialog::OnGoHome(wxCommandEvent&)
{
    // Only moves the tree; its selection event then lists the folder as for a click.
    if (m_currentFolder != m_homeFolder && m_dirCtrl)
        m_dirCtrl->SetPath(m_homeFolder);
}

wxString wxCachedImageBrowserDialog::ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings,
                                                 const wxString& startPath)
{
    // Built in two steps because the home folder and the sash position must be in place before
    // Create.
    wxCachedImageBrowserDialog dialog;
    dialog.m_homeLabel = _("Home");
    dialog.m_homeFolder = settings.GetHomeFolder();
    dialog.SetSashSize(settings.GetImageBrowserSashSize());
    const wxRect rect = settings.GetImageBrowserRect();
    dialog.Create(settings.GetImageCache(), parent, wxID_ANY, _("Select Image"), rect.GetPosition(), rect.GetSize(),
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // The chooser is given only a path the toolkit can hold whole.
    dialog.SetSelection(pnChooserStart(startPath, settings.GetImageDir()));
    const int result = dialog.ShowModal();
    // Read while the controls still exist, and kept after Cancel too: only the returned path
    // depends on the answer, and it is empty unless OK or a double click ended the dialog.
    settings.SetImageBrowserSashSize(dialog.GetSashSize());
    settings.SetImageDir(dialog.GetDir());
    settings.SetImageBrowserRect(dialog.GetRect());
    return result == wxID_OK ? dialog.GetSelection() : wxString();
}
