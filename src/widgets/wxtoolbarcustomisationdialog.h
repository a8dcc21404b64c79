// The toolbar customisation dialog: for each description of a manager, whether the
// toolbar is shown, whether it shows text labels (where the description offers that)
// and which of its items appear. It edits the descriptions in place (there is no
// Cancel) and records, as lists of toolbar names, what was changed, so that the
// caller can rebuild or show its toolbars afterwards.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxToolBarCustomisationInfo;
class wxToolBarCustomisationManager;
class wxToolCheckListBox;
class wxUpdateUIEvent;

enum {
    ID_TOOLBAR_CUSTOMISATION_DIALOG = 10011,
    ID_TOOLBAR_CUST_TOOLBARS = 10012,
    ID_TOOLBAR_CUST_SHOW_TOOLBAR = 10000,
    ID_TOOLBAR_CUST_SHOW_LABELS = 10001,
    ID_TOOLBAR_CUST_TOOLS = 10013
};

#define SYMBOL_WXTOOLBARCUSTOMISATIONDIALOG_STYLE \
    (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
#define SYMBOL_WXTOOLBARCUSTOMISATIONDIALOG_SIZE wxSize(400, 300)

// Use: default-construct, set m_showToolTips and m_initialToolbar, Create, ShowModal
// (the result carries nothing: every change is already made), then read the lists.
class wxToolBarCustomisationDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(wxToolBarCustomisationDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxToolBarCustomisationDialog();
    wxToolBarCustomisationDialog(wxToolBarCustomisationManager* manager, wxWindow* parent,
                                 wxWindowID id = ID_TOOLBAR_CUSTOMISATION_DIALOG,
                                 const wxString& caption = _("Customise Toolbars"),
                                 const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = SYMBOL_WXTOOLBARCUSTOMISATIONDIALOG_SIZE,
                                 long style = SYMBOL_WXTOOLBARCUSTOMISATIONDIALOG_STYLE);
    ~wxToolBarCustomisationDialog() override = default;

    // The manager is edited in place and not owned.
    bool Create(wxToolBarCustomisationManager* manager, wxWindow* parent,
                wxWindowID id = ID_TOOLBAR_CUSTOMISATION_DIALOG,
                const wxString& caption = _("Customise Toolbars"),
                const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = SYMBOL_WXTOOLBARCUSTOMISATIONDIALOG_SIZE,
                long style = SYMBOL_WXTOOLBARCUSTOMISATIONDIALOG_STYLE);

    void Init();
    void CreateControls();

    // Shows the description of that name; nothing happens when there is none.
    void ShowToolbar(const wxString& name);

    bool ShowToolTips() { return m_showToolTips; }

    void OnCheckListBoxToggled(wxCommandEvent& event);
    void OnToolbarCustToolbarsSelected(wxCommandEvent& event);
    void OnShowToolBarCtrlClick(wxCommandEvent& event);
    void OnShowLabelsCtrlClick(wxCommandEvent& event);
    void OnShowLabelsCtrlUpdate(wxUpdateUIEvent& event);

    wxChoice* m_toolbarChoice;
    wxCheckBox* m_showToolbarCtrl;
    wxCheckBox* m_showLabelsCtrl;
    wxToolCheckListBox* m_toolList;
    wxToolBarCustomisationManager* m_manager;

    // Names of the toolbars changed in any respect, whose shown flag or using-labels
    // flag the user set, and of which an item was switched; each name at most once,
    // in the order of the first change.
    wxArrayString m_changedToolbars;
    wxArrayString m_shownChangedToolbars;
    wxArrayString m_labelsChangedToolbars;
    wxArrayString m_toolsChangedToolbars;

    // Set by the caller before Create.
    bool m_showToolTips;
    wxString m_initialToolbar;

private:
    // The description selected in the choice, or null.
    wxToolBarCustomisationInfo* SelectedInfo() const;
};
