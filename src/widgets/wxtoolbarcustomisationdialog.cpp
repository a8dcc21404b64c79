// The toolbar customisation dialog.
#include "widgets/wxtoolbarcustomisationdialog.h"

#include "widgets/pnwindowvariant.h"
#include "widgets/wxcustomisabletoolbar.h"
#include "widgets/wxtoolchecklistbox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxToolBarCustomisationDialog, wxDialog);

wxBEGIN_EVENT_TABLE(wxToolBarCustomisationDialog, wxDialog)
    EVT_CHECKLISTBOX(wxID_ANY, wxToolBarCustomisationDialog::OnCheckListBoxToggled)
    EVT_CHOICE(ID_TOOLBAR_CUST_TOOLBARS, wxToolBarCustomisationDialog::OnToolbarCustToolbarsSelected)
    EVT_CHECKBOX(ID_TOOLBAR_CUST_SHOW_TOOLBAR, wxToolBarCustomisationDialog::OnShowToolBarCtrlClick)
    EVT_CHECKBOX(ID_TOOLBAR_CUST_SHOW_LABELS, wxToolBarCustomisationDialog::OnShowLabelsCtrlClick)
    EVT_UPDATE_UI(ID_TOOLBAR_CUST_SHOW_LABELS, wxToolBarCustomisationDialog::OnShowLabelsCtrlUpdate)
wxEND_EVENT_TABLE()

namespace {

// Keeps the names in order of first change and compares them case-sensitively. Clicking one
// toolbar's box three times leaves a single entry.
void AddOnce(wxArrayString& names, const wxString& name)
{
    if (names.Index(name, true) == wxNOT_FOUND)
        names.Add(name);
}

} // namespace

wxToolBarCustomisationDialog::wxToolBarCustomisationDialog()
{
    Init();
}

wxToolBarCustomisationDialog::wxToolBarCustomisationDialog(wxToolBarCustomisationManager* manager,
                                                           wxWindow* parent, wxWindowID id,
                                                           const wxString& caption, const wxPoint& pos,
                                                           const wxSize& size, long style)
{
    Init();
    Create(manager, parent, id, caption, pos, size, style);
}

void wxToolBarCustomisationDialog::Init()
{
    m_toolbarChoice = nullptr;
    m_showToolbarCtrl = nullptr;
    m_showLabelsCtrl = nullptr;
    m_toolList = nullptr;
    m_manager = nullptr;
    m_showToolTips = false;
}

bool wxToolBarCustomisationDialog::Create(wxToolBarCustomisationManager* manager, wxWindow* parent,
                                          wxWindowID id, const wxString& caption, const wxPoint& pos,
                                          const wxSize& size, long style)
{
    // Stored before CreateControls, which fills the toolbar choice from it.
    m_manager = manager;
    // SetExtraStyle replaces the whole set, so the flag that keeps command events from travelling
    // on to the parent is named again beside the context help one. The help flag has to be set
    // before the window is created.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxASCII_STR(wxDialogNameStr));
    CreateControls();
    // Needs the finished controls to work out the smallest size, and comes before Centre so that
    // the final size is the one centred.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxToolBarCustomisationDialog::CreateControls()
{
    // Comes before the first child is made, since children inherit the font at creation.
    pnApplyWindowVariant(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);

    auto* toolbarRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(toolbarRow, 0, wxEXPAND, 5);
    auto* toolbarColumn = new wxBoxSizer(wxVERTICAL);
    toolbarRow->Add(toolbarColumn, 0, wxALIGN_CENTER_VERTICAL, 5);
    toolbarColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Toolbar:")), 0,
                       wxLEFT | wxRIGHT | wxTOP, 5);
    m_toolbarChoice = new wxChoice(this, ID_TOOLBAR_CUST_TOOLBARS, wxDefaultPosition,
                                   wxSize(300, -1), wxArrayString(), 0);
    toolbarColumn->Add(m_toolbarChoice, 1, wxEXPAND | wxALL, 5);

    // A 5 pixel spacer with a 5 pixel border on each side: a gap 15 pixels high.
    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(checkRow, 0, wxEXPAND, 5);
    m_showToolbarCtrl = new wxCheckBox(this, ID_TOOLBAR_CUST_SHOW_TOOLBAR, _("&Show this toolbar"));
    m_showToolbarCtrl->SetValue(false);
    checkRow->Add(m_showToolbarCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_showLabelsCtrl = new wxCheckBox(this, ID_TOOLBAR_CUST_SHOW_LABELS, _("Show &labels"));
    m_showLabelsCtrl->SetValue(false);
    checkRow->Add(m_showLabelsCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    inner->Add(new wxStaticText(this, wxID_STATIC, _("T&ools:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_toolList = new wxToolCheckListBox(this, ID_TOOLBAR_CUST_TOOLS, wxDefaultPosition,
                                        wxSize(100, 220), 0);
    inner->Add(m_toolList, 1, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttonRow, 0, wxEXPAND, 5);
    // The only item of the row with a proportion, so it takes the spare width and pushes Close to
    // the right.
    buttonRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    if (m_manager) {
        for (int i = 0; i < m_manager->GetCount(); ++i)
            m_toolbarChoice->Append(m_manager->GetNth(i)->m_name);
    }
    // Entries come only from the manager, so a count above zero also proves that m_manager is not
    // null for the calls below.
    if (m_toolbarChoice->GetCount() > 0) {
        int selection = 0;
        if (!m_initialToolbar.empty()) {
            // The choice was filled in the manager's order and is unsorted, so an index in one is
            // valid in the other. With three toolbars, the name of the last gives 2; an unknown
            // name leaves 0, the first.
            const int found = m_manager->FindIndex(m_initialToolbar);
            if (found != -1)
                selection = found;
        }
        m_toolbarChoice->SetSelection(selection);
        // SetSelection sends no event, so the controls are filled by an explicit call.
        ShowToolbar(m_manager->GetNth(selection)->m_name);
    }
}

void wxToolBarCustomisationDialog::ShowToolbar(const wxString& name)
{
    // A name the manager does not know, or no manager, leaves the controls as they were.
    wxToolBarCustomisationInfo* info = m_manager ? m_manager->Find(name) : nullptr;
    if (!info)
        return;
    m_toolList->UseCustomisation(info);
    // SetValue sends no click event, so displaying a toolbar is not recorded as a change to it.
    m_showToolbarCtrl->SetValue(info->m_shown);
    // A toolbar that offers no labels shows an empty box even if its m_usingLabels is true; the
    // stored flag is left alone.
    m_showLabelsCtrl->SetValue(info->m_labelsOffered && info->m_usingLabels);
}

// Looks the record up afresh by the selected name at each call. The result is null without a
// manager, a choice control or a selection, so callers test it.
wxToolBarCustomisationInfo* wxToolBarCustomisationDialog::SelectedInfo() const
{
    if (!m_manager || !m_toolbarChoice || m_toolbarChoice->GetSelection() == wxNOT_FOUND)
        return nullptr;
    return m_manager->Find(m_toolbarChoice->GetStringSelection());
}

void wxToolBarCustomisationDialog::OnToolbarCustToolbarsSelected(wxCommandEvent&)
{
    if (m_toolbarChoice->GetSelection() != wxNOT_FOUND)
        ShowToolbar(m_toolbarChoice->GetStringSelection());
}

void wxToolBarCustomisationDialog::OnShowToolBarCtrlClick(wxCommandEvent&)
{
    wxToolBarCustomisationInfo* info = SelectedInfo();
    if (!info)
        return;
    // Written to the manager's record at the click, not when the dialog closes. The name then goes
    // into the list for any change and the list for this kind of change.
    info->m_shown = m_showToolbarCtrl->GetValue();
    AddOnce(m_changedToolbars, info->m_name);
    AddOnce(m_shownChangedToolbars, info->m_name);
}

void wxToolBarCustomisationDialog::OnShowLabelsCtrlClick(wxCommandEvent&)
{
    wxToolBarCustomisationInfo* info = SelectedInfo();
    // Without offered labels neither the record nor the change lists are touched.
    if (!info || !info->m_labelsOffered)
        return;
    info->m_usingLabels = m_showLabelsCtrl->GetValue();
    AddOnce(m_changedToolbars, info->m_name);
    AddOnce(m_labelsChangedToolbars, info->m_name);
}

// The toolkit asks for this repeatedly in idle time, so the box is enabled or greyed after a new
// selection without ShowToolbar having to do it.
void wxToolBarCustomisationDialog::OnShowLabelsCtrlUpdate(wxUpdateUIEvent& event)
{
    wxToolBarCustomisationInfo* info = SelectedInfo();
    event.Enable(info && info->m_labelsOffered);
}

// Notes only which toolbar had its tools changed; the tool states are not written here. Ticking a
// tool and unticking it again still leaves the toolbar listed.
void wxToolBarCustomisationDialog::OnCheckListBoxToggled(wxCommandEvent&)
{
    if (!m_toolbarChoice || m_toolbarChoice->GetSelection() == wxNOT_FOUND)
        return;
    const wxString name = m_toolbarChoice->GetStringSelection();
    AddOnce(m_changedToolbars, name);
    AddOnce(m_toolsChangedToolbars, name);
}
