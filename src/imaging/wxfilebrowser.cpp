// The file browser window, its preview pane, plug-ins, preview cache, window
// factory and property table.
#include "imaging/wxfilebrowser.h"

#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>

wxIMPLEMENT_CLASS(wxFileBrowserCacheItem, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(wxFileBrowserCacheBase, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserCache, wxFileBrowserCacheBase);
wxIMPLEMENT_ABSTRACT_CLASS(wxFileBrowserPlugin, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserPluginDefault, wxFileBrowserPlugin);
wxIMPLEMENT_DYNAMIC_CLASS(wxBrowserPropertyTable, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserPreviewWindow, wxScrolledWindow);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserWindowFactory, wxObject);
// GetBrowserWindow looks for its browser among the parents with wxDynamicCast, which depends on
// this class information.
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserWindow, wxSplitterWindow);

// --- Cache entries --------------------------------------------------------------

time_t wxFileBrowserCacheItem::FileTime(const wxString& path)
{
    struct stat info;
    // An empty path and a file that cannot be examined both give 0, which the cache entries use to
    // mean that no time is known.
    if (path.empty() || stat(path.fn_str(), &info) != 0)
        return 0;
    return info.st_mtime;
}

bool wxFileBrowserCacheItem::IsCacheUpToDate() const
{
    // An entry without a recorded time always counts as current. Otherwise the times must be
    // equal, not merely no newer: an entry stamped 1000 is stale when the file now says 1005, when
    // an older copy with 990 was put back, and when the file is gone and gives 0.
    return m_modifiedTime == 0 || m_modifiedTime == FileTime(m_filePath);
}

void wxFileBrowserCacheItem::SetModifiedTime()
{
    m_modifiedTime = FileTime(m_filePath);
}

// --- The preview cache ------------------------------------------------------------

wxFileBrowserCache::wxFileBrowserCache() = default;

wxFileBrowserCache::~wxFileBrowserCache()
{
    ClearCache();
}

void wxFileBrowserCache::ClearCache()
{
    // The entries are deleted one by one before the nodes are dropped. Pointers obtained earlier
    // from FindItem or GetItems are invalid afterwards.
    for (wxList::compatibility_iterator node = m_items.GetFirst(); node; node = node->GetNext())
        delete static_cast<wxFileBrowserCacheItem*>(node->GetData());
    m_items.Clear();
    m_count = 0;
}

wxFileBrowserCacheItem* wxFileBrowserCache::FindItem(const wxString& path)
{
    // The list is searched by its path key from the front, so if two entries share a path the
    // older one is found. The entry stays the cache's property.
    wxList::compatibility_iterator node = m_items.Find(path);
    return node ? static_cast<wxFileBrowserCacheItem*>(node->GetData()) : nullptr;
}

// Takes over the item. It does not look for an entry with the same path, so a caller that wants to
// replace one removes it first, as DrawPreview does.
bool wxFileBrowserCache::AddItem(wxFileBrowserCacheItem* item)
{
    if (!item)
        return false;
    if (int(m_items.GetCount()) > m_maxItems) {
        // The front of the list is the entry added longest ago, because new ones are appended;
        // looking an entry up does not move it. One entry leaves and one comes, so m_count stays
        // as it is.
        wxList::compatibility_iterator oldest = m_items.GetFirst();
        delete static_cast<wxFileBrowserCacheItem*>(oldest->GetData());
        m_items.Erase(oldest);
    } else {
        ++m_count;
    }
    m_items.Append(item->GetFilePath(), item);
    return true;
}

bool wxFileBrowserCache::RemoveItem(wxFileBrowserCacheItem* item)
{
    // The node holding this very entry: two entries may share a path, and
    // removing the other one's node would leave this one's node dangling.
    for (wxList::compatibility_iterator node = m_items.GetFirst(); node; node = node->GetNext()) {
        if (node->GetData() == item) {
            // The node is erased before its entry is deleted, and the loop ends at once because
            // the node can no longer be followed to the next. An entry that is not in the list is
            // not deleted and gives false.
            m_items.Erase(node);
            delete item;
            --m_count;
            return true;
        }
    }
    return false;
}

std::vector<wxFileBrowserCacheItem*> wxFileBrowserCache::GetItems() const
{
    // A separate list of the pointers, oldest first. The caller can remove entries from the cache
    // while going through it, but does not own them.
    std::vector<wxFileBrowserCacheItem*> items;
    for (wxList::compatibility_iterator node = m_items.GetFirst(); node; node = node->GetNext())
        items.push_back(static_cast<wxFileBrowserCacheItem*>(node->GetData()));
    return items;
}

// --- Plug-ins ---------------------------------------------------------------------

bool wxFileBrowserPlugin::DrawFilename(wxFileBrowserWindow*, const wxString& name, wxDC& dc, const wxRect& area)
{
    // Having nothing to draw counts as done, so the caller does not go on to its fallback.
    if (name.empty() || area.width <= 0 || area.height <= 0)
        return true;
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(name, &width, &height);
    dc.SetClippingRegion(area);
    // Centred in both directions. In an area at x 5 and 190 wide, a name 100 wide starts at 5 + 90
    // / 2 = 50. A name 250 wide would give a negative margin, so it starts at the left edge and
    // the clipping cuts its end.
    dc.DrawText(name, area.x + std::max(0, area.width - width) / 2, area.y + std::max(0, area.height - height) / 2);
    dc.DestroyClippingRegion();
    return true;
}

// These hooks do nothing unless a plug-in overrides them. The preview pane and the selection
// handler call them without looking at the result, unlike that of DrawFilename.
bool wxFileBrowserPlugin::OnSelectFile(wxFileBrowserWindow*, const wxString&) { return false; }
bool wxFileBrowserPlugin::OnDeselectFile(wxFileBrowserWindow*, const wxString&) { return false; }
bool wxFileBrowserPlugin::OnLeftClickPreview(wxFileBrowserWindow*, const wxString&, const wxPoint&) { return false; }
bool wxFileBrowserPlugin::OnDLeftClickPreview(wxFileBrowserWindow*, const wxString&, const wxPoint&) { return false; }
bool wxFileBrowserPlugin::OnRightClickPreview(wxFileBrowserWindow*, const wxString&, const wxPoint&) { return false; }
bool wxFileBrowserPlugin::OnActivate(wxFileBrowserWindow*, const wxString&) { return false; }

bool wxFileBrowserPluginDefault::RecogniseFileType(wxFileBrowserWindow*, const wxString&) const
{
    // Accepts any path. This works as a last resort because Init puts this plug-in first in the
    // list and FindPlugin asks from the end.
    return true;
}

bool wxFileBrowserPluginDefault::RenderPreview(wxFileBrowserWindow*, const wxString&, wxDC& dc, const wxRect& area,
                                               wxFileBrowserCacheItem**)
{
    dc.SetLogicalFunction(wxCOPY);
    dc.SetPen(*wxBLACK_PEN);
    // A diagonal cross marks a file without a real preview. The far corner is one less than the
    // sum: an area at x 10 and 200 wide runs to 209. The cache entry argument is left alone, so
    // nothing is cached for such files.
    dc.DrawLine(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);
    dc.DrawLine(area.x, area.y + area.height - 1, area.x + area.width - 1, area.y);
    return true;
}

// --- Property table -----------------------------------------------------------------

wxBrowserPropertyTable::~wxBrowserPropertyTable()
{
    ClearProperties();
}

void wxBrowserPropertyTable::ClearProperties()
{
    m_properties.clear();
}

// The result points into the table and is null for an unknown name. Each variant is allocated on
// its own, so the pointer survives later additions, but not ClearProperties.
wxVariant* wxBrowserPropertyTable::FindProperty(const wxString& name) const
{
    for (const auto& property : m_properties) {
        if (property->GetName() == name)
            return property.get();
    }
    return nullptr;
}

wxVariant wxBrowserPropertyTable::GetProperty(const wxString& name) const
{
    const wxVariant* property = FindProperty(name);
    // Returns a copy, so changing it does not affect the table. An unknown name gives a null
    // variant, as does a property that AddProperty made and nobody has set yet.
    return property ? *property : wxNullVariant;
}

void wxBrowserPropertyTable::SetProperty(const wxString& name, const wxVariant& value)
{
    if (wxVariant* property = FindProperty(name)) {
        *property = value;
        // Assigning a variant also copies its name, so the property's own name must be put back or
        // later lookups would miss it.
        property->SetName(name);
        return;
    }
    auto property = std::make_unique<wxVariant>(value);
    // The copy still carries the name of the value passed in; lookups go by the name set here.
    property->SetName(name);
    m_properties.push_back(std::move(property));
}

void wxBrowserPropertyTable::AddProperty(const wxString& name)
{
    // A property that already exists keeps its value.
    if (HasProperty(name))
        return;
    auto property = std::make_unique<wxVariant>();
    property->SetName(name);
    m_properties.push_back(std::move(property));
}

// --- Preview window -------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxFileBrowserPreviewWindow, wxScrolledWindow)
    EVT_PAINT(wxFileBrowserPreviewWindow::OnPaint)
    EVT_ERASE_BACKGROUND(wxFileBrowserPreviewWindow::OnEraseBackground)
    EVT_SIZE(wxFileBrowserPreviewWindow::OnSize)
    EVT_MOUSE_EVENTS(wxFileBrowserPreviewWindow::OnMouseEvent)
wxEND_EVENT_TABLE()

bool wxFileBrowserPreviewWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                        long style, const wxString& name)
{
    // The pane paints all of itself; set before the window exists, as GTK asks.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The picture's place depends on the pane's size, so a resize must repaint everything and not
    // just the newly exposed strip.
    return wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name);
}

wxFileBrowserWindow* wxFileBrowserPreviewWindow::GetBrowserWindow() const
{
    // Climbs through all parents rather than taking the nearest, because a factory may put a
    // container window between the pane and the browser. Null when the pane is used outside a
    // browser.
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        if (auto* browser = wxDynamicCast(window, wxFileBrowserWindow))
            return browser;
    }
    return nullptr;
}

void wxFileBrowserPreviewWindow::OnPaint(wxPaintEvent&)
{
    // Drawn into a buffer and copied to the screen at the end. This kind of DC relies on the paint
    // background style set in Create.
    wxAutoBufferedPaintDC dc(this);
    PrepareDC(dc);
    DrawBackground(dc);
    DrawPreview(dc, m_filename);
}

// Left empty so the system does not clear the pane before OnPaint, which would flicker;
// DrawBackground fills it instead.
void wxFileBrowserPreviewWindow::OnEraseBackground(wxEraseEvent&) {}

void wxFileBrowserPreviewWindow::OnSize(wxSizeEvent&) {}

void wxFileBrowserPreviewWindow::DrawBackground(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
}

void wxFileBrowserPreviewWindow::DetermineRegions(const wxSize& clientSize, const wxSize& previewSize,
                                                  wxRect& pictureArea, wxRect& nameArea)
{
    const int spareWidth = clientSize.x - previewSize.x;
    // The 35 pixels are kept for the name: a gap of 5 and a height of 30. For a 300 x 300 pane and
    // a 200 x 200 preview, 100 and 65 are spare, so the picture goes to (50, 32) and the name to y
    // 237, 290 wide.
    const int spareHeight = clientSize.y - previewSize.y - 35;
    // Without spare room the picture starts at 0 and runs over the far edge; it is not scaled
    // down.
    pictureArea = wxRect(spareWidth > 1 ? spareWidth / 2 : 0, spareHeight > 1 ? spareHeight / 2 : 0, previewSize.x,
                         previewSize.y);
    // In a pane 10 pixels wide or less this width is not positive, and the standard DrawFilename
    // then draws nothing.
    nameArea = wxRect(5, pictureArea.y + previewSize.y + 5, clientSize.x - 10, 30);
}

void wxFileBrowserPreviewWindow::DetermineRegions(wxRect& pictureArea, wxRect& nameArea)
{
    wxFileBrowserWindow* browser = GetBrowserWindow();
    DetermineRegions(GetClientSize(), browser ? browser->GetPreviewSize() : wxSize(200, 200), pictureArea, nameArea);
}

bool wxFileBrowserPreviewWindow::DrawPreview(wxDC& dc, const wxString& path)
{
    wxBusyCursor busy;
    wxFileBrowserWindow* browser = GetBrowserWindow();
    // With no cache, as before the end of the browser's Create and after its Clear, only the
    // background is shown.
    if (!browser || !browser->GetPreviewCache())
        return false;
    wxFileBrowserPlugin* plugin = browser->FindPlugin(path);
    if (!plugin)
        return false;
    wxFileBrowserCacheBase* cache = browser->GetPreviewCache();
    // The old entry is remembered so that a changed pointer after rendering reveals that the
    // plug-in made a new one.
    wxFileBrowserCacheItem* const before = cache->FindItem(path);
    wxFileBrowserCacheItem* entry = before;
    wxRect pictureArea, nameArea;
    DetermineRegions(pictureArea, nameArea);

    // The plug-in receives the cached entry, or null, and may reuse it or put a new one in its
    // place. It must not delete the old one, which still belongs to the cache.
    const bool drawn = plugin->RenderPreview(browser, path, dc, pictureArea, &entry);
    if (drawn && entry && entry != before) {
        // The outdated entry goes first, so the path does not end up with two entries, of which
        // FindItem would return the older. AddItem then takes over the new one.
        if (before)
            cache->RemoveItem(before);
        cache->AddItem(entry);
    }
    // The name is drawn even when the plug-in could not render the picture.
    DrawFilename(dc, wxFileNameFromPath(path), nameArea);
    return drawn;
}

bool wxFileBrowserPreviewWindow::DrawFilename(wxDC& dc, const wxString& name, const wxRect& area)
{
    wxFileBrowserWindow* browser = GetBrowserWindow();
    // DrawPreview passes the bare file name, so here a plug-in has to recognise a file without its
    // folder.
    wxFileBrowserPlugin* plugin = browser ? browser->FindPlugin(name) : nullptr;
    if (plugin && plugin->DrawFilename(browser, name, dc, area))
        return true;
    wxFileBrowserPluginDefault fallback;
    // Naming the base class skips virtual dispatch and gives the standard drawing. The base is
    // abstract, hence the temporary default plug-in. This is reached without a browser or plug-in,
    // or when the plug-in returns false.
    return fallback.wxFileBrowserPlugin::DrawFilename(browser, name, dc, area);
}

void wxFileBrowserPreviewWindow::OnMouseEvent(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_DCLICK && type != wxEVT_RIGHT_DOWN)
        return;
    wxFileBrowserWindow* browser = GetBrowserWindow();
    if (!browser)
        return;
    // Asks the tree rather than using the pane's own file name; the answer is empty while a folder
    // is selected, and the click is then ignored.
    const wxString path = browser->GetSelection();
    if (path.empty())
        return;
    wxFileBrowserPlugin* plugin = browser->FindPlugin(path);
    if (!plugin)
        return;
    const wxPoint point = event.GetPosition();
    if (type == wxEVT_LEFT_DOWN)
        plugin->OnLeftClickPreview(browser, path, point);
    else if (type == wxEVT_LEFT_DCLICK)
        plugin->OnDLeftClickPreview(browser, path, point);
    else
        plugin->OnRightClickPreview(browser, path, point);
}

// --- Factory -------------------------------------------------------------------------

wxGenericDirCtrl* wxFileBrowserWindowFactory::CreateDirWindow(wxWindow* parent, long browserStyle,
                                                              const wxString& wildcard, int filterIndex)
{
    long style = wxSUNKEN_BORDER | wxDIRCTRL_SELECT_FIRST | wxDIRCTRL_3D_INTERNAL;
    // Without the show-files flag the tree holds folders only, and since selecting a folder blanks
    // the preview, no file ever reaches it from the tree.
    if (!(browserStyle & wxFILEBROWSER_SHOW_FILES))
        style |= wxDIRCTRL_DIR_ONLY;
    if (browserStyle & wxFILEBROWSER_SHOW_FILTERS)
        style |= wxDIRCTRL_SHOW_FILTERS;
    // Room for the filter list below the tree from the start: with the default
    // size the control would give its tree a negative height while it is made.
    return new wxGenericDirCtrl(parent, wxID_FILEBROWSER_DIRCTRL, wxString(), wxDefaultPosition, wxSize(100, 100),
                                style, wildcard, filterIndex, wxTreeCtrlNameStr);
}

wxFileBrowserPreviewWindow* wxFileBrowserWindowFactory::CreatePreviewWindow(wxWindow* parent, long)
{
    return new wxFileBrowserPreviewWindow(parent, wxID_FILEBROWSER_PREVIEW, wxDefaultPosition, wxDefaultSize,
                                          wxNO_BORDER, wxT("fileBrowserPreviewWindow"));
}

wxWindow* wxFileBrowserWindowFactory::CreatePreviewContainerWindow(wxWindow*, long)
{
    // Null tells Create to put the preview straight into the splitter. A derived factory can
    // return a window here, which then becomes the preview's parent and the splitter's right side.
    return nullptr;
}

// --- Browser window --------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxFileBrowserWindow, wxSplitterWindow)
    // The folder control's own event only: its inner tree's selection event
    // passes through here too, and handling both would notify plug-ins twice.
    EVT_DIRCTRL_SELECTIONCHANGED(wxID_ANY, wxFileBrowserWindow::OnTreeSelChanged)
wxEND_EVENT_TABLE()

void wxFileBrowserWindow::Init()
{
    m_browserStyle = wxFILEBROWSER_DEFAULT_STYLE;
    m_plugins.clear();
    m_dirCtrl = nullptr;
    m_previewWindow = nullptr;
    // Pointers are simply reset and nothing is deleted, so Init is only for a window that does not
    // own a cache yet; Clear is the one that releases it.
    m_cache = nullptr;
    m_factory.reset();
    m_previewPane = nullptr;
    m_ownsCache = false;
    m_previewSize = wxSize(200, 200);
    m_wildcard.clear();
    m_filterIndex = 0;
    // Must stay the first plug-in, as it accepts every file: those added later are asked before
    // it.
    m_plugins.push_back(std::make_unique<wxFileBrowserPluginDefault>());
}

wxFileBrowserWindow::~wxFileBrowserWindow()
{
    Clear();
}

bool wxFileBrowserWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 long browserStyle, const wxString& wildcard, int filterIndex,
                                 wxFileBrowserCacheBase* cache, wxFileBrowserWindowFactory* factory,
                                 const wxString& name)
{
    // Takes ownership at once, so the caller's factory is deleted even if the window cannot be
    // created.
    std::unique_ptr<wxFileBrowserWindowFactory> ownFactory(factory);
    if (!wxSplitterWindow::Create(parent, id, pos, size, style, name))
        return false;
    m_wildcard = wildcard;
    m_filterIndex = filterIndex;
    m_factory = ownFactory ? std::move(ownFactory) : std::make_unique<wxFileBrowserWindowFactory>();
    m_browserStyle = browserStyle;

    m_dirCtrl = m_factory->CreateDirWindow(this, m_browserStyle, m_wildcard, m_filterIndex);
    m_dirCtrl->ShowHidden(true);
    wxWindow* container = m_factory->CreatePreviewContainerWindow(this, m_browserStyle);
    // The container has to exist first, since it becomes the preview's parent when there is one.
    m_previewWindow = m_factory->CreatePreviewWindow(container ? container : this, m_browserStyle);
    m_previewPane = container ? container : static_cast<wxWindow*>(m_previewWindow);

    m_dirCtrl->SetHelpText(_("Shows files and folders."));
    m_previewWindow->SetHelpText(_("Shows a preview of the selected file."));
    SplitVertically(m_dirCtrl, m_previewPane, 200);

    if (cache) {
        // A cache passed in is only borrowed and must outlive this window's use of it. One made
        // here is deleted in Clear.
        m_cache = cache;
        m_ownsCache = false;
    } else {
        m_cache = new wxFileBrowserCache;
        m_ownsCache = true;
    }
    return true;
}

void wxFileBrowserWindow::Clear()
{
    // Runs from the destructor while the child windows still exist. With the plug-ins gone and the
    // cache pointer null, DrawPreview returns early if the pane should still paint.
    m_plugins.clear();
    if (m_ownsCache)
        delete m_cache;
    m_cache = nullptr;
    // Resetting the pointer and the flag lets Clear be called twice without a second delete.
    m_ownsCache = false;
    m_factory.reset();
}

void wxFileBrowserWindow::AddBrowserPlugin(wxFileBrowserPlugin* plugin)
{
    // The window owns the plug-in from here on, so it must come from new and belong to no other
    // browser. Null is ignored.
    if (plugin)
        m_plugins.emplace_back(plugin);
}

wxFileBrowserPlugin* wxFileBrowserWindow::FindPlugin(const wxString& path) const
{
    // Asked from the newest to the oldest, so with the default plug-in, then A, then B, the order
    // is B, A, default. A later plug-in can thus take over a type that an earlier one handles.
    for (auto it = m_plugins.rbegin(); it != m_plugins.rend(); ++it) {
        if ((*it)->RecogniseFileType(const_cast<wxFileBrowserWindow*>(this), path))
            return it->get();
    }
    return nullptr;
}

wxString wxFileBrowserWindow::GetSelection() const
{
    // Only a file counts: the folder control gives an empty path when a folder is selected.
    return m_dirCtrl ? m_dirCtrl->GetFilePath() : wxString();
}

wxString wxFileBrowserWindow::GetDirSelection() const
{
    // Gives the path of whatever is selected, so for a file it is the file's full path, not its
    // folder.
    return m_dirCtrl ? m_dirCtrl->GetPath() : wxString();
}

void wxFileBrowserWindow::SetSelection(const wxString& path)
{
    // Before Create there is no tree, and the path is dropped, not kept for later.
    if (m_dirCtrl)
        m_dirCtrl->SetPath(path);
}

void wxFileBrowserWindow::SetDirSelection(const wxString& path)
{
    SetSelection(path);
}

void wxFileBrowserWindow::SetFilter(const wxString& wildcard)
{
    // Kept even without a tree, though Create replaces it with its own argument.
    m_wildcard = wildcard;
    if (m_dirCtrl) {
        m_dirCtrl->SetFilter(wildcard);
        RefreshTree();
    }
}

void wxFileBrowserWindow::SetFilterIndex(int index)
{
    m_filterIndex = index;
    if (m_dirCtrl) {
        m_dirCtrl->SetFilterIndex(index);
        // The filter list exists only when the browser was made with the show-filters flag, and it
        // is moved here to match the new index.
        if (m_dirCtrl->GetFilterListCtrl())
            m_dirCtrl->GetFilterListCtrl()->SetSelection(index);
        RefreshTree();
    }
}

void wxFileBrowserWindow::RefreshTree()
{
    // The folder control lists files by the new filter only once its tree
    // is made again; the selection goes back where it was.
    const wxString path = m_dirCtrl->GetPath();
    // The callers have checked m_dirCtrl. The path has to be read before this call, as remaking
    // the tree loses the selection.
    m_dirCtrl->ReCreateTree();
    if (!path.empty())
        m_dirCtrl->SetPath(path);
}

void wxFileBrowserWindow::OnTreeSelChanged(wxTreeEvent& event)
{
    // Selections made while Create builds the windows wait for the preview.
    if (!m_dirCtrl || !m_previewWindow || !m_dirCtrl->GetTreeCtrl() || !event.GetItem().IsOk())
        return;
    auto* data = dynamic_cast<wxDirItemData*>(m_dirCtrl->GetTreeCtrl()->GetItemData(event.GetItem()));
    if (!m_selectedFile.empty()) {
        // The plug-in of the previous file is told first, while m_selectedFile still names that
        // file.
        if (wxFileBrowserPlugin* plugin = FindPlugin(m_selectedFile))
            plugin->OnDeselectFile(this, m_selectedFile);
    }
    // A folder, or an item without the folder control's data, empties the preview and informs no
    // plug-in of a selection.
    if (!data || data->m_isDir) {
        m_previewWindow->SetFilename(wxString());
        m_previewWindow->Refresh(true);
        return;
    }
    m_selectedFile = data->m_path;
    if (wxFileBrowserPlugin* plugin = FindPlugin(m_selectedFile)) {
        // The plug-in hears of the file before the pane gets its name, so it can prepare. Refresh
        // only asks for a repaint, and the rendering happens later in OnPaint.
        plugin->OnSelectFile(this, m_selectedFile);
        m_previewWindow->SetFilename(m_selectedFile);
    } else {
        m_previewWindow->SetFilename(wxString());
    }
    m_previewWindow->Refresh(true);
}

void wxRefreshControls(wxWindow* window)
{
    if (!window)
        return;
    // Goes through the direct children only; the window itself is not refreshed.
    for (wxWindow* child : window->GetChildren())
        child->Refresh(true);
}
