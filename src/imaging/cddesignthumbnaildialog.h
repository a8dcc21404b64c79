// The browser of cover design templates: the "*.dtempl" files of a folder as
// thumbnails (the picture stored in each template, else a rendering of it),
// a preview of the selected one rendered with the book's keywords, and a
// button to look in another folder.  It only chooses a file; the caller reads
// the template.
#pragma once

#include "imaging/wxthumbnailctrl.h"

#include <wx/dialog.h>

class cdKeywordProvider;
class wxPanel;
class wxStaticBitmap;
class wxTextCtrl;

// Window ids of the browser and its controls.
enum {
    ID_DESIGN_THUMBNAIL_DIALOG = 16500,
    ID_DESIGN_THUMBNAIL_CTRL = 16501,
    ID_DESIGN_THUMBNAIL_PREVIEW = 16502,
    ID_DESIGN_THUMBNAIL_FOLDER = 16503,
    ID_DESIGN_THUMBNAIL_FOLDER_BUTTON = 16504,
    ID_DESIGN_THUMBNAIL_PREVIEW_PANEL = 16505
};

// A thumbnail whose picture comes from a design template file.
class cdImageThumbnailItem : public wxImageThumbnailItem {
    wxDECLARE_CLASS(cdImageThumbnailItem);

public:
    explicit cdImageThumbnailItem(const wxString& filename = wxEmptyString) : wxImageThumbnailItem(filename) {}

    // The template's stored thumbnail, else a rendering of the design with the
    // keyword provider of the browser the control sits in, scaled down (never
    // up) to the control's image size.  False for a missing or unreadable
    // template; without reload an item that has a picture keeps it.
    bool Load(wxThumbnailCtrl* ctrl, bool reload) override;
};

class cdDesignThumbnailDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(cdDesignThumbnailDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // Create must follow.
    cdDesignThumbnailDialog() { Init(); }
    cdDesignThumbnailDialog(wxWindow* parent, wxWindowID id = ID_DESIGN_THUMBNAIL_DIALOG,
                            const wxString& caption = _("Design Templates"), const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(400, 300),
                            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
    {
        Init();
        Create(parent, id, caption, pos, size, style);
    }

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_DESIGN_THUMBNAIL_DIALOG,
                const wxString& caption = _("Design Templates"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // Makes the folder when it is missing (a failure leaves the grid empty),
    // then lists its templates ("dtempl" in any case) sorted by character
    // code, every thumbnail loaded at once.
    void ShowFolder(const wxString& folder);
    // The full path of the selected template; empty when none is selected.
    wxString GetSelection() const;
    wxArrayString GetSelections() const;
    // A folder becomes the current folder; a file's folder does, and its
    // thumbnail is selected.  Does not list the folder anew.
    void SetSelection(const wxString& path);

    wxThumbnailCtrl* GetThumbnailCtrl() const { return m_thumbnailCtrl; }
    wxStaticBitmap* GetPreviewBitmap() const { return m_previewBitmap; }
    wxPanel* GetPreviewPanel() const { return m_previewPanel; }

    static bool ShowToolTips() { return true; }

    // The steps of a command that offers templates: the browser over parent
    // starting in folder, previews rendered with the provider (not owned).
    // True after OK: selection is the chosen template (empty when none) and
    // folder the last folder shown; otherwise both are untouched.
    static bool ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                               wxString& selection);

    void OnThumbnailSelected(wxThumbnailEvent& event);
    void OnLeftDClick(wxThumbnailEvent& event);
    void OnDesignThumbnailFolderClick(wxCommandEvent& event);

    // The folder shown, and the provider of the previews (not owned; callers
    // set it before ShowFolder).
    wxString m_currentFolder;
    cdKeywordProvider* m_keywordProvider;

private:
    wxTextCtrl* m_folderCtrl;
    wxThumbnailCtrl* m_thumbnailCtrl;
    wxPanel* m_previewPanel;
    wxStaticBitmap* m_previewBitmap;
};
