// The Viewers page of the Preferences dialog.
#include "preferences/ebapplicationsettingsviewerspage.h"

#include "preferences/ebpreferenceshost.h"
#include "preferences/wxcommandeditorpanel.h"
#include "widgets/gvhelpers.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

// As on the other pages, the class gets run-time type information but no dynamic creation, since
// its constructor needs a host.
wxIMPLEMENT_CLASS(ebApplicationSettingsViewersPage, wxPanel);

ebApplicationSettingsViewersPage::ebApplicationSettingsViewersPage(ebPreferencesHost& host, wxWindow* parent,
                                                                   wxWindowID id, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : m_host(host)
{
    // Init takes the copy of the commands before Create builds the panel that is to edit it.
    Init();
    Create(parent, id, pos, size, style);
}

void ebApplicationSettingsViewersPage::Init()
{
    // The snapshot is taken once, at construction. Commands changed in the host while the page is
    // open do not appear here, and OK replaces them with this copy.
    m_commandManager.Copy(m_host.GetCommandManager());
    m_commandEditorPanel = nullptr;
}

bool ebApplicationSettingsViewersPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                              const wxSize& size, long style)
{
    // Makes validation and data transfer go down into the children of child windows. The command
    // editor is a panel of its own, so its inner controls would otherwise be passed over.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ebApplicationSettingsViewersPage::CreateControls()
{
    auto* box = ebCreateSettingsPageColumn(
        this, _("Viewers and editors"),
        _("It can be useful to override system file associations and also to be able to specify multiple commands "
          "for viewing or editing files (for example, to test your epub files with multiple readers).\n\nIf you "
          "wish, you can disable the system command for a given file type.\n\nWhen there are multiple commands "
          "available, you will be presented with a menu."));

    // The panel is built without a command manager and gets its pointer only below, so it is not
    // filled here. TransferDataToWindow does that once the pointer is set.
    m_commandEditorPanel = new wxCommandEditorPanel(this, ID_VIEWERSPAGE_COMMAND_EDITOR, wxDefaultPosition,
                                                    wxDefaultSize, wxTAB_TRAVERSAL, ebHELP_COMMAND_EDITOR);
    box->Add(m_commandEditorPanel, 1, wxEXPAND | wxALL, 5);
    // From now on the panel edits this page's copy.
    m_commandEditorPanel->m_commandManager = &m_commandManager;
}

bool ebApplicationSettingsViewersPage::TransferDataToWindow()
{
    wxPanel::TransferDataToWindow();
    // The commands have no validator, so the plain transfer does not show them and the panel is
    // filled explicitly. The pointer is null only until CreateControls has run.
    if (m_commandEditorPanel)
        m_commandEditorPanel->PopulateFileTypes();
    return true;
}

bool ebApplicationSettingsViewersPage::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    // The copy goes the opposite way to the one in Init. Nothing else on this page writes to the
    // host's commands, so leaving this call out on Cancel is enough to drop the edits.
    m_host.GetCommandManager().Copy(m_commandManager);
    return true;
}

bool ebApplicationSettingsViewersPage::ShowToolTips()
{
    return gvToolTipsShown();
}
