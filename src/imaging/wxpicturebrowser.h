// The picture browser: a frame that shows the pictures of a list of files one
// at a time, scaled down to fit, with previous and next navigation, a jump to
// any file, full screen, an optional information panel and a modal loop of
// its own.  The neighbours of the shown picture are loaded in idle time.  The
// list of files comes from a derived class (GetImageFilenames).
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

class wxEventLoopBase;
class wxHtmlWindow;
class wxMenu;

// Window and command identifiers of the picture browser.
enum {
    wxID_PICTUREBROWSER_PREVIOUS = 4001,
    wxID_PICTUREBROWSER_NEXT = 4002,
    wxID_PICTUREBROWSER_MAKE_PUZZLE = 4003,
    wxID_PICTUREBROWSER_BROWSE_DIR = 4005,
    wxID_PICTUREBROWSER_HTML = 4006,
    wxID_PICTUREBROWSER_PICTURE = 4007,
    wxID_PICTUREBROWSER_MORE = 4008,
    wxID_PICTUREBROWSER_FIRST = 4009,
    wxID_PICTUREBROWSER_LAST = 4010,
    wxID_PICTUREBROWSER_QUIT_FULLSCREEN = 4014,
    wxID_PICTUREBROWSER_GOTO_FILE = 4015,
    wxID_PICTUREBROWSER_SHOW_FULLSCREEN = 4040
};

// Option bits of the browser.
enum {
    wxPICTUREBROWSER_SHOW_HTML = 1,
    wxPICTUREBROWSER_BROWSE_DIR = 2,
    wxPICTUREBROWSER_GOTO_FILE = 4
};

// One loaded picture (already scaled to the picture window) and its file.
struct wxPictureBrowserCacheItem {
    wxPictureBrowserCacheItem() : m_image(new wxImage) {}
    ~wxPictureBrowserCacheItem() { delete m_image; }
    wxPictureBrowserCacheItem(const wxPictureBrowserCacheItem&) = delete;
    wxPictureBrowserCacheItem& operator=(const wxPictureBrowserCacheItem&) = delete;

    wxImage* m_image;
    // The file's name without folder and extension.
    wxString m_name;
    // Two texts a derived class may fill; left empty here.
    wxString m_title;
    wxString m_description;
    wxString m_path;
    // Loading failed; the item is never loaded again.
    bool m_failed = false;
};

// Paints the current picture centred on black (from the top-left corner when
// it is larger than the window).
class wxPictureBrowserWindow : public wxWindow {
    wxDECLARE_EVENT_TABLE();

public:
    wxPictureBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0);

    void SetBitmap(wxImage& image);
    void Clear();
    const wxBitmap& GetBitmap() const { return m_bitmap; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnRightUp(wxMouseEvent& event);

private:
    wxBitmap m_bitmap;
};

class wxPictureBrowser : public wxFrame {
    wxDECLARE_ABSTRACT_CLASS(wxPictureBrowser);
    wxDECLARE_EVENT_TABLE();

public:
    wxPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE, long options = 0);
    ~wxPictureBrowser() override;

    // Fills the list, shows the first picture and the frame; the result of
    // showing the first picture.
    virtual bool Initialise();
    virtual bool InitialiseImages();
    // Lists the files of the folder matching the patterns (matched without
    // regard to case; no patterns means every file).  Of files that differ
    // only in their extension the first matched is kept.  False for a folder
    // that does not exist or cannot be read.
    virtual bool FindFiles(const wxString& folder, const wxArrayString& patterns);
    virtual bool ShowFirstFile();
    // Shows the file at the index; false when the index equals the previous
    // one, lies outside the list, or the file cannot be loaded.
    virtual bool ShowFile(int index, int previousIndex);
    virtual void ShowBlank();
    // Appends the full paths of the pictures to browse.
    virtual void GetImageFilenames(wxArrayString& files) = 0;
    // Called before a file is loaded; false skips it.
    virtual bool PreLoad(const wxString& path);
    virtual bool LoadImage(int index, wxPictureBrowserCacheItem& item);
    virtual int GetImageCount() const { return int(m_files.GetCount()); }
    virtual bool UsingTooltips() const { return true; }
    // Called with the frame's rectangle when the modal loop ends.
    virtual void SaveWindowSize(const wxRect& rect);
    virtual void CreateControls();
    // Scales the picture down to fit the picture window (never up).
    virtual void ScaleImage(wxImage& image);
    virtual void ClearImages(bool showBlank);
    virtual void ShowItem(wxPictureBrowserCacheItem& item);
    virtual void DoShowFullScreen(bool show, long style);
    virtual wxString GetCurrentImageFilename() const;

    // Asks for a folder of pictures (Browse for Folder); empty when cancelled.
    virtual wxString ChooseFolder(const wxString& message, const wxString& startFolder);
    // Pops up one of the browser's menus at a point of the browser (not named
    // DoPopupMenu, which would hide the toolkit's virtual of that name).
    virtual void ShowBrowserMenu(wxMenu* menu, const wxPoint& pos);

    // Shows the frame and runs until HideModal; the frame stays alive.
    // Returns 0 at once when a picture browser is already modal.
    int ShowModal();
    void HideModal(int returnCode);
    static bool IsShowingModal() { return sm_showingModal; }

    // The size of a picture scaled down to fit a window, never enlarged and
    // never below 1 on a side; the picture's own size when the window has no
    // area yet.
    static wxSize FitPicture(const wxSize& picture, const wxSize& window);

    const wxArrayString& GetFiles() const { return m_files; }
    wxArrayString& GetFiles() { return m_files; }
    int GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int index) { m_currentIndex = index; }
    const wxString& GetFolder() const { return m_folder; }
    wxPictureBrowserCacheItem* GetPreviousItem() const { return m_previous.get(); }
    wxPictureBrowserCacheItem* GetCurrentItem() const { return m_current.get(); }
    wxPictureBrowserCacheItem* GetNextItem() const { return m_next.get(); }
    wxPictureBrowserWindow* GetPictureWindow() const { return m_pictureWindow; }
    wxHtmlWindow* GetInfoPanel() const { return m_infoPanel; }
    wxMenu* GetMoreMenu() const { return m_moreMenu.get(); }
    wxMenu* GetFullScreenMenu() const { return m_fullScreenMenu.get(); }
    wxMenu* GetGotoMenu() const { return m_gotoMenu.get(); }
    long GetOptions() const { return m_options; }
    // The command of the go-to menu's first entry; the entries follow it.
    int GetFirstGotoId() const { return m_firstGotoId; }
    // Longer lists offer the entries around the current file.
    static constexpr int kMaxGotoEntries = 1000;

    void OnCancel(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnMakePuzzle(wxCommandEvent& event);
    void OnCancelFullscreen(wxCommandEvent& event);
    void OnBrowseDir(wxCommandEvent& event);
    void OnShowFirst(wxCommandEvent& event);
    void OnShowLast(wxCommandEvent& event);
    void OnShowFullScreen(wxCommandEvent& event);
    void OnGotoFile(wxCommandEvent& event);
    void OnDoGotoFile(wxCommandEvent& event);
    void OnMore(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnReturnToHost(wxCommandEvent& event);

protected:
    wxHtmlWindow* m_infoPanel = nullptr;
    wxPictureBrowserWindow* m_pictureWindow = nullptr;
    wxArrayString m_files;
    int m_currentIndex = 0;
    std::unique_ptr<wxPictureBrowserCacheItem> m_previous;
    std::unique_ptr<wxPictureBrowserCacheItem> m_current;
    std::unique_ptr<wxPictureBrowserCacheItem> m_next;
    wxString m_folder;
    std::unique_ptr<wxMenu> m_moreMenu;
    std::unique_ptr<wxMenu> m_fullScreenMenu;
    long m_options;
    std::unique_ptr<wxMenu> m_gotoMenu;

    static bool sm_showingModal;
    static int sm_returnCode;
    // The loop ShowModal runs, while it runs.
    static wxEventLoopBase* sm_modalLoop;

private:
    // Loads the item (busy cursor aside) unless it failed before.
    void LoadInto(int index, std::unique_ptr<wxPictureBrowserCacheItem>& item);

    // A private id range for the go-to menu, bound once.
    int m_firstGotoId = wxID_NONE;
    // The list index of the go-to menu's first entry.
    int m_gotoOffset = 0;
};
