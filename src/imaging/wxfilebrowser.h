// The file browser: a folder tree beside a preview pane in one splitter.  What
// the pane shows for a file is decided by preview plug-ins; rendered previews
// are kept in a small cache keyed by path; the inner windows come from a
// replaceable factory; and the browser carries a table of named values for
// plug-ins and callers.
#pragma once

#include <wx/datetime.h>
#include <wx/dirctrl.h>
#include <wx/list.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

class wxDC;
class wxFileBrowserWindow;

// Browser styles, passed to the browser window and every factory operation.
enum {
    // The folder tree lists files as well as folders.
    wxFILEBROWSER_SHOW_FILES = 0x0100,
    // The folder tree shows its wildcard choice below the tree.
    wxFILEBROWSER_SHOW_FILTERS = 0x4000,
    // The style before Create (0x0200, 0x0400 and 0x0800 are kept but unused).
    wxFILEBROWSER_DEFAULT_STYLE = 0x0F00
};

enum {
    wxID_FILEBROWSER_PREVIEW = 6001,
    wxID_FILEBROWSER_DIRCTRL = 6002
};

// One entry of the preview cache: the file it was made from and that file's
// modification time at the time (0 when none was recorded).  Plug-ins derive
// their own entries holding what they rendered.
class wxFileBrowserCacheItem : public wxObject {
    wxDECLARE_CLASS(wxFileBrowserCacheItem);

public:
    explicit wxFileBrowserCacheItem(const wxString& path = wxString()) : m_filePath(path) {}

    // False only when a time was recorded and the file's time now differs.
    virtual bool IsCacheUpToDate() const;
    // Records the file's current modification time.
    virtual void SetModifiedTime();

    const wxString& GetFilePath() const { return m_filePath; }
    void SetFilePath(const wxString& path) { m_filePath = path; }
    time_t GetRecordedTime() const { return m_modifiedTime; }
    void SetRecordedTime(time_t time) { m_modifiedTime = time; }

    // Seconds since 1970 of the file's last change; 0 when it cannot be read.
    static time_t FileTime(const wxString& path);

private:
    wxString m_filePath;
    time_t m_modifiedTime = 0;
};

class wxFileBrowserCacheBase : public wxObject {
    wxDECLARE_ABSTRACT_CLASS(wxFileBrowserCacheBase);

public:
    virtual void ClearCache() = 0;
    // The entry stored under exactly this path, or null.
    virtual wxFileBrowserCacheItem* FindItem(const wxString& path) = 0;
    // Takes the entry over.
    virtual bool AddItem(wxFileBrowserCacheItem* item) = 0;
    // Removes and deletes the entry; false when it is not held.
    virtual bool RemoveItem(wxFileBrowserCacheItem* item) = 0;
};

// Holds at most the maximum plus one entries and drops the oldest added first
// (looking an entry up does not make it younger).
class wxFileBrowserCache : public wxFileBrowserCacheBase {
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserCache);

public:
    wxFileBrowserCache();
    ~wxFileBrowserCache() override;
    wxFileBrowserCache(const wxFileBrowserCache&) = delete;
    wxFileBrowserCache& operator=(const wxFileBrowserCache&) = delete;

    void ClearCache() override;
    wxFileBrowserCacheItem* FindItem(const wxString& path) override;
    bool AddItem(wxFileBrowserCacheItem* item) override;
    bool RemoveItem(wxFileBrowserCacheItem* item) override;

    int GetMaxItems() const { return m_maxItems; }
    int GetCount() const { return m_count; }
    // The entries, oldest first.
    std::vector<wxFileBrowserCacheItem*> GetItems() const;

private:
    int m_maxItems = 50;
    int m_count = 0;
    wxList m_items{wxKEY_STRING};
};

// Decides whether it can show a file and draws its preview.  Every operation
// gets the browser window and the file's full path.
class wxFileBrowserPlugin : public wxObject {
    wxDECLARE_ABSTRACT_CLASS(wxFileBrowserPlugin);

public:
    virtual bool RecogniseFileType(wxFileBrowserWindow* window, const wxString& path) const = 0;
    // Draws the preview into the area.  The entry points to the cache entry
    // for the path (null when there is none): the plug-in may use it, refresh
    // it in place or put a new one there, which the preview window then adds
    // to the cache.  False when nothing could be drawn.
    virtual bool RenderPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc, const wxRect& area,
                               wxFileBrowserCacheItem** entry) = 0;
    // Draws the file name centred in the area, or from its left edge when it
    // is wider (clipped).  Nothing for an empty name.  True.
    virtual bool DrawFilename(wxFileBrowserWindow* window, const wxString& name, wxDC& dc, const wxRect& area);
    virtual bool OnSelectFile(wxFileBrowserWindow* window, const wxString& path);
    virtual bool OnDeselectFile(wxFileBrowserWindow* window, const wxString& path);
    virtual bool OnLeftClickPreview(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt);
    virtual bool OnDLeftClickPreview(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt);
    virtual bool OnRightClickPreview(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt);
    // Sent by the file browser dialog when it is shown or activated again.
    virtual bool OnActivate(wxFileBrowserWindow* window, const wxString& path);
};

// Accepts every file and draws a black diagonal cross.
class wxFileBrowserPluginDefault : public wxFileBrowserPlugin {
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserPluginDefault);

public:
    bool RecogniseFileType(wxFileBrowserWindow* window, const wxString& path) const override;
    bool RenderPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc, const wxRect& area,
                       wxFileBrowserCacheItem** entry) override;
};

// Named values, each an owned variant carrying its name; names compare exactly.
// (The toolkit's list is no object of its own here, so the class information
// comes from wxObject; the list part stays empty.)
class wxBrowserPropertyTable : public wxObject, public wxList {
    wxDECLARE_DYNAMIC_CLASS(wxBrowserPropertyTable);

public:
    wxBrowserPropertyTable() = default;
    ~wxBrowserPropertyTable() override;
    wxBrowserPropertyTable(const wxBrowserPropertyTable&) = delete;
    wxBrowserPropertyTable& operator=(const wxBrowserPropertyTable&) = delete;

    void ClearProperties();
    bool HasProperty(const wxString& name) const { return FindProperty(name) != nullptr; }
    // A copy of the value, or the null variant.
    wxVariant GetProperty(const wxString& name) const;
    wxVariant* FindProperty(const wxString& name) const;
    // Changes the value of an existing property (keeping its name) or appends one.
    void SetProperty(const wxString& name, const wxVariant& value);
    // Appends an empty property unless one of that name exists.
    void AddProperty(const wxString& name);
    size_t GetPropertyCount() const { return m_properties.size(); }

private:
    std::vector<std::unique_ptr<wxVariant>> m_properties;
};

// Paints the preview of one file and hands clicks to its plug-in.  Works only
// inside a wxFileBrowserWindow, which supplies plug-ins, cache and sizes.
class wxFileBrowserPreviewWindow : public wxScrolledWindow {
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserPreviewWindow);
    wxDECLARE_EVENT_TABLE();

public:
    wxFileBrowserPreviewWindow() { Init(); }
    wxFileBrowserPreviewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxNO_BORDER,
                               const wxString& name = wxT("fileBrowserPreviewWindow"))
    {
        Init();
        Create(parent, id, pos, size, style, name);
    }

    void Init() {}
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER,
                const wxString& name = wxT("fileBrowserPreviewWindow"));

    virtual void DrawBackground(wxDC& dc);
    // Draws the path's preview and its name; the plug-in's result (false
    // without a cache or plug-in).  Keeps what the plug-in rendered in the cache.
    virtual bool DrawPreview(wxDC& dc, const wxString& path);
    // The picture area (the browser's preview size) and the name strip below
    // it, centred together in the client area.
    virtual void DetermineRegions(wxRect& pictureArea, wxRect& nameArea);
    virtual bool DrawFilename(wxDC& dc, const wxString& name, const wxRect& area);

    // The layout rule on its own: client size and preview size in, areas out.
    static void DetermineRegions(const wxSize& clientSize, const wxSize& previewSize, wxRect& pictureArea,
                                 wxRect& nameArea);

    const wxString& GetFilename() const { return m_filename; }
    void SetFilename(const wxString& path) { m_filename = path; }

    // The nearest ancestor that is a browser window, or null.
    wxFileBrowserWindow* GetBrowserWindow() const;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);

private:
    wxString m_filename;
};

// Creates the windows inside a browser window.
class wxFileBrowserWindowFactory : public wxObject {
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserWindowFactory);

public:
    virtual wxGenericDirCtrl* CreateDirWindow(wxWindow* parent, long browserStyle, const wxString& wildcard,
                                              int filterIndex);
    virtual wxFileBrowserPreviewWindow* CreatePreviewWindow(wxWindow* parent, long browserStyle);
    // A window to hold the preview window, or null for none.
    virtual wxWindow* CreatePreviewContainerWindow(wxWindow* parent, long browserStyle);
};

class wxFileBrowserWindow : public wxSplitterWindow {
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserWindow);
    wxDECLARE_EVENT_TABLE();

public:
    wxFileBrowserWindow() { Init(); }
    ~wxFileBrowserWindow() override;

    void Init();
    // The cache is used, not owned; without one the window makes and owns its
    // own.  The factory is owned (a default one is made when null).  False,
    // with no children made, when the splitter cannot be created.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSP_3D,
                long browserStyle = wxFILEBROWSER_DEFAULT_STYLE, const wxString& wildcard = wxString(),
                int filterIndex = 0, wxFileBrowserCacheBase* cache = nullptr,
                wxFileBrowserWindowFactory* factory = nullptr, const wxString& name = wxT("fileBrowserWindow"));
    // Deletes the plug-ins, the owned cache and the factory.
    void Clear();

    // Takes the plug-in over.  Plug-ins added later take precedence.
    void AddBrowserPlugin(wxFileBrowserPlugin* plugin);
    // The last added plug-in that recognises the path, or null.
    wxFileBrowserPlugin* FindPlugin(const wxString& path) const;
    size_t GetPluginCount() const { return m_plugins.size(); }

    // The selected file (empty when a folder or nothing is selected).
    wxString GetSelection() const;
    wxString GetDirSelection() const;
    void SetSelection(const wxString& path);
    void SetDirSelection(const wxString& path);
    // Both list the folder tree anew by the new filter.
    void SetFilter(const wxString& wildcard);
    void SetFilterIndex(int index);
    const wxString& GetFilter() const { return m_wildcard; }
    int GetFilterIndex() const { return m_filterIndex; }

    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }
    wxFileBrowserPreviewWindow* GetPreviewWindow() const { return m_previewWindow; }
    wxWindow* GetPreviewPane() const { return m_previewPane; }
    wxFileBrowserCacheBase* GetPreviewCache() const { return m_cache; }
    bool OwnsCache() const { return m_ownsCache; }
    const wxSize& GetPreviewSize() const { return m_previewSize; }
    long GetBrowserStyle() const { return m_browserStyle; }
    const wxString& GetSelectedFile() const { return m_selectedFile; }

    void ClearProperties() { m_properties.ClearProperties(); }
    bool HasProperty(const wxString& name) const { return m_properties.HasProperty(name); }
    wxVariant GetProperty(const wxString& name) const { return m_properties.GetProperty(name); }
    wxVariant* FindProperty(const wxString& name) const { return m_properties.FindProperty(name); }
    void SetProperty(const wxString& name, const wxVariant& value) { m_properties.SetProperty(name, value); }
    void AddProperty(const wxString& name) { m_properties.AddProperty(name); }

    void SizeWindows() override { wxSplitterWindow::SizeWindows(); }

    void OnTreeSelChanged(wxTreeEvent& event);

private:
    void RefreshTree();

    long m_browserStyle;
    std::vector<std::unique_ptr<wxFileBrowserPlugin>> m_plugins;
    wxGenericDirCtrl* m_dirCtrl;
    wxFileBrowserPreviewWindow* m_previewWindow;
    wxFileBrowserCacheBase* m_cache;
    std::unique_ptr<wxFileBrowserWindowFactory> m_factory;
    wxWindow* m_previewPane;
    bool m_ownsCache;
    wxSize m_previewSize;
    wxString m_selectedFile;
    wxString m_wildcard;
    int m_filterIndex;
    wxBrowserPropertyTable m_properties;
};

// Repaints every direct child of the window, erasing its background.
void wxRefreshControls(wxWindow* window);
