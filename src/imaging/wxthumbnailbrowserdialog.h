// A modal dialog for picking image files: a folder tree beside a grid of
// thumbnails, each decoded as its folder is listed.  No cache and no timer.
#pragma once

#include "imaging/wxthumbnailctrl.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/treectrl.h>

class wxGenericDirCtrl;
class wxSplitterWindow;

class wxThumbnailBrowserDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(wxThumbnailBrowserDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_IMAGE_BROWSER_SPLITTERWINDOW = 21501,
        ID_IMAGE_BROWSER_DIRCTRL = 21502,
        ID_IMAGE_BROWSER_BROWSER = 21503
    };

    // Create must follow.
    wxThumbnailBrowserDialog() = default;
    wxThumbnailBrowserDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Browse Images"),
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Browse Images"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // Lists the folder's image files (jpg, jpeg, gif, bmp, png, pcx, tif, tiff
    // in any case) with their pictures; a folder that cannot be read lists
    // nothing.
    void ShowFolder(const wxString& folder);
    // A folder is opened in the tree; a file opens its folder and selects its
    // thumbnail.  Before Create the path is kept and applied at its end.
    void SetSelection(const wxString& path);
    // The full path of the first selected thumbnail; empty when none is.
    wxString GetSelection() const;
    // The full paths of the selected thumbnails in the order they were selected.
    wxArrayString GetSelections() const;

    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }
    wxThumbnailCtrl* GetThumbnailCtrl() const { return m_imageBrowser; }

    static bool ShowToolTips() { return true; }

    void OnImageBrowserDirctrlSelChanged(wxTreeEvent& event);
    void OnLeftClick(wxThumbnailEvent& event);
    void OnLeftDClick(wxThumbnailEvent& event);

private:
    wxGenericDirCtrl* m_dirCtrl = nullptr;
    wxThumbnailCtrl* m_imageBrowser = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    // Keeps a folder change from being handled inside another one.
    int m_folderChangeDepth = -1;
    wxString m_pendingSelection;
};
