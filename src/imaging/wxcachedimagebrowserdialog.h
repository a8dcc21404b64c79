// The image chooser: a folder tree beside a grid of thumbnails.  A folder is
// shown at once as empty cells, then a one-shot timer fills them in, tick by
// tick: thumbnails from the on-disk thumbnail cache as many as fit in a short
// slice, else one picture decoded (JPEG files at reduced size) and added to
// the cache.
#pragma once

#include "imaging/wxthumbnailctrl.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/windowid.h>

class wxGenericDirCtrl;
class wxImageBrowserSettings;
class wxImageCache;
class wxSplitterWindow;
class wxStaticText;

class wxCachedImageBrowserDialog : public wxDialog {
    wxDECLARE_CLASS(wxCachedImageBrowserDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_IMAGE_BROWSER_SPLITTERWINDOW = 21501,
        ID_IMAGE_BROWSER_DIRCTRL = 21502,
        ID_IMAGE_BROWSER_BROWSER = 21503,
        ID_IMAGE_BROWSER_HOME = 21504
    };

    // Create must follow.
    wxCachedImageBrowserDialog();
    wxCachedImageBrowserDialog(wxImageCache* cache, wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxString& caption = _("Select Image"), const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize,
                               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // Stops the timer and has the cache write what changed.  Never deletes
    // the cache.
    ~wxCachedImageBrowserDialog() override;

    void Init();
    // The cache may be null.  A default size, or one with a side of 0 or
    // less, becomes 500 x 400; the dialog cannot be made smaller than
    // 400 x 300.
    bool Create(wxImageCache* cache, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Select Image"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    void CreateControls();

    // Lists the folder's image files as empty cells and starts filling them
    // in; nothing happens for the folder already shown.
    void ShowFolder(const wxString& folder);
    // A folder is opened in the tree; a file opens its folder, selects its
    // thumbnail and shows its path.  Before Create the path is kept and
    // applied at its end.
    void SetSelection(const wxString& path);
    // The full path of the first selected thumbnail; empty when none is.
    wxString GetSelection() const;
    wxArrayString GetSelections() const;
    // The folder selected in the tree (a file's folder when a file is).
    wxString GetDir() const;
    void SetSashSize(int position);
    int GetSashSize() const;

    // A new cell for the name in the current folder, appended without
    // loading; with loadNow it takes its cached thumbnail at once when the
    // cache has one.
    wxImageThumbnailItem* AddImage(const wxString& name, bool loadNow);
    // Gives the item its picture: the cached thumbnail when there is one,
    // else decoded from the file (and added to the cache).  With refresh the
    // cell is repainted at once.
    void LoadImage(int index, wxImageThumbnailItem* item, bool refresh);
    // Appends, in order, the names from the front of the list that have a
    // cached thumbnail (removing them from the list), up to the first that
    // has none.
    void DisplayCachedImages(wxArrayString& names);

    // Starts filling the cells from the next item; each tick of the timer
    // takes as many thumbnails from the cache as fit in the tick slice, or
    // decodes one picture.
    void StartPopulating();
    void EndPopulating();
    // How long, in milliseconds, one tick may go on taking thumbnails from the
    // cache (15 unless set); one thumbnail is always taken.
    void SetTickSlice(int milliseconds) { m_tickSlice = milliseconds; }
    bool IsPopulating() const { return m_populating; }
    int GetNextItem() const { return m_nextItem; }

    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }
    wxThumbnailCtrl* GetThumbnailCtrl() const { return m_imageBrowser; }
    wxStaticText* GetFileLabel() const { return m_fileLabel; }
    wxSplitterWindow* GetSplitter() const { return m_splitter; }
    wxImageCache* GetImageCache() const { return m_imageCache; }
    const wxString& GetCurrentFolder() const { return m_currentFolder; }
    wxTimer& GetTimer() { return m_timer; }

    static bool ShowToolTips() { return true; }

    // Runs the chooser as its users do: home button to the settings' home
    // folder, the settings' sash, rectangle and cache, opening at startPath
    // (else the settings' folder).  Whatever the answer, the sash, folder and
    // rectangle go back into the settings.  The chosen path, or empty after
    // Cancel.
    static wxString ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings, const wxString& startPath);

    // Name shown on the home button and the folder it leads to; set before Create.
    wxString m_homeLabel;
    wxString m_homeFolder;

    void OnImageBrowserDirctrlSelChanged(wxTreeEvent& event);
    void OnLeftClick(wxThumbnailEvent& event);
    void OnLeftDClick(wxThumbnailEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnGoHome(wxCommandEvent& event);

private:
    wxString PathInCurrentFolder(const wxString& name) const;
    bool CacheInUse() const;
    bool HasCachedThumbnail(const wxImageThumbnailItem* item) const;
    // Repaints the cells from first to last at once.
    void RepaintCells(int first, int last);

    wxGenericDirCtrl* m_dirCtrl;
    wxThumbnailCtrl* m_imageBrowser;
    wxStaticText* m_fileLabel;
    wxSplitterWindow* m_splitter;
    int m_sashPosition;
    int m_folderChangeDepth;
    wxString m_pendingSelection;
    wxImageCache* m_imageCache;
    bool m_populating;
    wxWindowIDRef m_timerId;
    wxTimer m_timer;
    wxArrayString m_foundNames;
    int m_nextItem;
    wxString m_currentFolder;
    int m_tickSlice;
};
