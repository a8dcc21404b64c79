// The book details page of the new-project wizard.
#include "project/ebinitialwizardpage.h"

#include "project/ebdocument.h"
#include "project/ebnewprojectwizard.h"
#include "widgets/wxgenericvariantvalidator.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Collects the book's basic metadata and refuses to move on while a mandatory field is empty.
// CreateControls builds the fields, and BindValidators then links them by window ID to the
// elements of the document's basic information. TransferDataToWindow repeats that binding before
// it shows values, so the links follow the document's current metadata. The page-changing handler
// reads the text controls directly and does not depend on a transfer having taken place.
wxIMPLEMENT_DYNAMIC_CLASS(ebInitialWizardPage, ebNewProjectWizardPage);

wxBEGIN_EVENT_TABLE(ebInitialWizardPage, ebNewProjectWizardPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, ebInitialWizardPage::OnNewprojectwizardInitialpagePageChanging)
wxEND_EVENT_TABLE()

void ebInitialWizardPage::Init()
{
    m_titleCtrl = nullptr;
    m_identifierCtrl = nullptr;
    m_authorCtrl = nullptr;
    m_publisherCtrl = nullptr;
}

void ebInitialWizardPage::CreateControls()
{
    wxBoxSizer* column = CreatePageColumn(
        _("Create a new Pimbrel project"),
        _("This wizard will help you fill in the details for your new epub book. First, please enter some basic information. The fields marked with an asterisk are mandatory."));
    AddGap(column);

    // Eight rows counted from 0: title, identifier, author with date, publisher, contributors,
    // subject, site and description. Growable row 7 is therefore the description, which takes the
    // spare height. A row added or removed above it changes both the row count and that index.
    auto* grid = new wxFlexGridSizer(8, 2, 0, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(7);
    column->Add(grid, 1, wxGROW | wxRIGHT, 5);

    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int fieldFlags = wxGROW | wxALIGN_CENTER_VERTICAL | wxALL;
    // Creates the label just before its field, because the label's mnemonic moves the focus to the
    // control that follows it. The lambda captures local variables by reference and must not be
    // kept beyond this method.
    auto addRow = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0, labelFlags, 5);
        auto* field = new wxTextCtrl(this, id);
        grid->Add(field, 1, fieldFlags, 5);
        return field;
    };

    m_titleCtrl = addRow(_("* &Book title:"), ID_INITIALPAGE_TITLE);
    m_identifierCtrl = addRow(_("* &Identifier:"), ID_INITIALPAGE_IDENTIFIER);

    // Built by hand because author and date share one grid cell: the author field stretches and
    // the date keeps its width of 90 pixels.
    grid->Add(new wxStaticText(this, wxID_STATIC, _("* &Author:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0, labelFlags, 5);
    auto* authorRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(authorRow, 1, wxGROW | wxALIGN_CENTER_VERTICAL, 0);
    m_authorCtrl = new wxTextCtrl(this, ID_INITIALPAGE_AUTHOR);
    authorRow->Add(m_authorCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    authorRow->Add(new wxStaticText(this, wxID_STATIC, _("&Date:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* date = new wxTextCtrl(this, ID_INITIALPAGE_DATE, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    authorRow->Add(date, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_publisherCtrl = addRow(_("&Publisher:"), ID_INITIALPAGE_PUBLISHER);
    wxTextCtrl* contributors = addRow(_("C&ontributor(s):"), ID_INITIALPAGE_CONTRIBUTORS);
    wxTextCtrl* subject = addRow(_("&Subject:"), ID_INITIALPAGE_SUBJECT);
    wxTextCtrl* site = addRow(_("Publisher si&te:"), ID_INITIALPAGE_SITE);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("D&escription:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0, wxALIGN_RIGHT | wxALIGN_TOP | wxALL, 5);
    auto* description = new wxTextCtrl(this, ID_INITIALPAGE_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                       wxSize(200, 50), wxTE_MULTILINE);
    grid->Add(description, 1, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);

    SetHelp(m_titleCtrl, _("The book's title."));
    SetHelp(m_identifierCtrl, _("A unique identifier for the book, such as an ISBN."));
    SetHelp(m_authorCtrl, _("The book's author."));
    SetHelp(date, _("The date of publication, for example 2008-12-28."));
    SetHelp(m_publisherCtrl, _("The book's publisher."));
    SetHelp(contributors, _("Contributor(s), if any."));
    SetHelp(subject, _("The book's subject."), false);
    SetHelp(site, _("The publisher's web site."), false);
    SetHelp(description, _("A description of the book."), false);

    // Comes last because the fields are looked up by ID and must already exist.
    BindValidators();
}

void ebInitialWizardPage::BindValidators()
{
    // Without a document the fields stay usable but are tied to nothing.
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    ebBasicInfo& info = doc->m_basicInfo;
    // Pairs each control with its element. The entries hold references, so the validators receive
    // the document's own values and not copies made for this table. A new field needs a control ID
    // and a row here.
    const struct {
        int id;
        ebElement& element;
    } fields[] = {
        {ID_INITIALPAGE_TITLE, info.m_title},
        {ID_INITIALPAGE_IDENTIFIER, info.m_identifier},
        {ID_INITIALPAGE_AUTHOR, info.m_author},
        {ID_INITIALPAGE_DATE, info.m_date},
        {ID_INITIALPAGE_PUBLISHER, info.m_publisher},
        {ID_INITIALPAGE_CONTRIBUTORS, info.m_contributors},
        {ID_INITIALPAGE_SUBJECT, info.m_subject},
        {ID_INITIALPAGE_SITE, info.m_url},
        {ID_INITIALPAGE_DESCRIPTION, info.m_description},
    };
    for (const auto& field : fields) {
        // An ID with no control is passed over. SetValidator stores a clone and deletes the
        // previous validator, so binding again on every showing leaves nothing behind.
        if (wxWindow* control = FindWindow(field.id))
            control->SetValidator(wxGenericVariantValidator(field.element.GetDefaultValueVariant()));
    }
}

bool ebInitialWizardPage::TransferDataToWindow()
{
    // Must precede the base call, which fills the fields through whatever validators are set at
    // that moment.
    BindValidators();
    return ebNewProjectWizardPage::TransferDataToWindow();
}

bool ebInitialWizardPage::ShowToolTips()
{
    return ebNewProjectWizard::ShowToolTips();
}

void ebInitialWizardPage::OnNewprojectwizardInitialpagePageChanging(wxWizardEvent& event)
{
    // Blanks count as filled in; only an empty field is refused.
    bool filled = !m_titleCtrl->GetValue().empty();
    // The checks stop at the first empty field, and one message serves all three. The direction of
    // the change is not consulted.
    if (filled)
        filled = !m_authorCtrl->GetValue().empty();
    if (filled)
        filled = !m_identifierCtrl->GetValue().empty();
    if (!filled) {
        ShowMessage(_("Please fill in mandatory fields."), _("New Project Wizard"), wxICON_INFORMATION);
        // The veto keeps the wizard on this page; the message alone would not.
        event.Veto();
    }
}
