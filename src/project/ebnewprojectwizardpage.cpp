// The common ground of the new-project wizard's pages.
#include "project/ebnewprojectwizardpage.h"

#include "project/ebnewprojectwizard.h"
#include "widgets/gvhelpers.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(ebNewProjectWizardPage, wxWizardPageSimple);

namespace {

// The width the pages' longer texts are wrapped to.
const int kTextWidth = 380;

wxStaticText* CreateHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    heading->SetFont(wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    // GTK measures a label in its new font only once the window is on
    // screen; until then it would be sized for the page's smaller font and
    // cut off.  The toolkit's own measure of the text holds from the start.
    heading->SetMinSize(heading->GetTextExtent(text));
    return heading;
}

} // namespace

bool ebNewProjectWizardPage::Create(wxWizard* parent)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    wxWizardPageSimple::Create(parent, nullptr, nullptr, wxNullBitmap);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

ebNewProjectWizard* ebNewProjectWizardPage::GetWizard() const
{
    return ebNewProjectWizard::FindWizardOf(this);
}

ebDocument* ebNewProjectWizardPage::GetDocument() const
{
    return ebNewProjectWizard::FindDocumentOf(this);
}

void ebNewProjectWizardPage::SetHelp(wxWindow* control, const wxString& text, bool helpText)
{
    if (helpText)
        control->SetHelpText(text);
    if (gvToolTipsShown())
        control->SetToolTip(text);
}

wxBoxSizer* ebNewProjectWizardPage::CreatePageColumn(const wxString& heading, const wxString& introduction)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    AddHeading(column, heading, introduction);
    return column;
}

void ebNewProjectWizardPage::AddHeading(wxSizer* column, const wxString& heading, const wxString& text)
{
    column->Add(CreateHeading(this, heading), 0, wxALIGN_LEFT | wxALL, 5);
    auto* body = new wxStaticText(this, wxID_STATIC, text);
    body->Wrap(kTextWidth);
    column->Add(body, 0, wxALIGN_LEFT | wxALL, 5);
}

void ebNewProjectWizardPage::AddGap(wxSizer* column)
{
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void ebNewProjectWizardPage::ShowMessage(const wxString& message, const wxString& caption, long icon)
{
    wxMessageBox(message, caption, wxOK | icon, wxGetTopLevelParent(this));
}
