// The modal dialog in which a project's cover design is edited: the designer
// panel above OK, Cancel and Help.  The caller puts a copy of its design into
// the panel, shows the dialog and copies the panel's working design back
// after OK only.
#pragma once

#include "widgets/wxscrollingdialog.h"

class cdCoverDesign;
class cdCoverDesignerPanel;
class cdDesignerServices;
class cdKeywordProvider;

// Window ids of the dialog and its panel, and the dialog's help topic.
const int ebID_COVER_DESIGN_DIALOG = 22000;
const int ebID_COVER_DESIGN_PANEL = 22001;
const int ebHELP_COVER_DESIGN = 1005;

class ebCoverDesignDialog : public wxScrollingDialog {
    wxDECLARE_CLASS(ebCoverDesignDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // Builds the panel and buttons; the panel asks for pictures and
    // templates through the services and takes their image browser settings
    // (when they have some).  The services are not owned and must outlive
    // the dialog.
    ebCoverDesignDialog(cdDesignerServices& services, wxWindow* parent, wxWindowID id = ebID_COVER_DESIGN_DIALOG,
                        const wxString& caption = _("Cover Design"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls();

    // The provider is not owned.
    void SetKeywordProvider(cdKeywordProvider* provider);
    cdKeywordProvider* GetKeywordProvider() const;
    void SetTemplateFolder(const wxString& folder);
    wxString GetTemplateFolder() const;
    cdCoverDesignerPanel* GetDesignerPanel() const { return m_designerPanel; }

    // The steps every caller takes: edits a copy of design in the dialog over
    // parent, working with the services, rendering with the provider (not
    // owned) and opening templates in templateFolder.  After OK design holds
    // the edited design and templateFolder the designer's last template
    // folder, and the result is true; otherwise both are untouched.
    static bool EditDesign(cdDesignerServices& services, wxWindow* parent, cdCoverDesign& design,
                           cdKeywordProvider* provider, wxString& templateFolder);

    // The application's tool-tip setting.
    static bool ShowToolTips();

    void OnHelpClick(wxCommandEvent& event);

private:
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    cdDesignerServices& m_services;
    cdCoverDesignerPanel* m_designerPanel;
};
