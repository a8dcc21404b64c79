// The project location page of the new-project wizard.
#include "project/eblocationswizardpage.h"

#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "project/ebnewprojectwizard.h"
#include "widgets/pnexcerptfield.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Asks where the project lives, what the e-book file is called and which formats to produce.
// CreateControls binds the two text fields and two check boxes to the document's file locations
// and options. ChooseFolder changes only the text field, so a picked folder reaches the document
// with the next transfer. The page-changing handler makes that transfer itself, then checks the
// entries and vetoes a forward move that lacks one.
wxIMPLEMENT_DYNAMIC_CLASS(ebLocationsWizardPage, ebNewProjectWizardPage);

wxBEGIN_EVENT_TABLE(ebLocationsWizardPage, ebNewProjectWizardPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, ebLocationsWizardPage::OnNewprojectwizardLocationpagePageChanging)
    EVT_BUTTON(ID_LOCATIONSPAGE_PROJECTFOLDER_CHOOSE, ebLocationsWizardPage::OnFilesPageProjectFolderChooseClick)
wxEND_EVENT_TABLE()

void ebLocationsWizardPage::Init()
{
    m_fileNameCtrl = nullptr;
    m_projectFolderCtrl = nullptr;
}

void ebLocationsWizardPage::CreateControls()
{
    wxBoxSizer* column = CreatePageColumn(
        _("Project Location"),
        _("Now enter the desired file name for your e-book, and the project location. This location will be scanned for existing content files."));
    AddGap(column);

    // Four cells: a label and a nested row for the file name, then the same for the folder. The
    // nested row lets the folder field share its cell with the browse button, while growable
    // column 1 gives both fields the spare width.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    column->Add(grid, 0, wxGROW | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&The name of your epub file:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(nameRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL, 0);
    m_fileNameCtrl = new wxTextCtrl(this, ID_LOCATIONSPAGE_FILENAME);
    nameRow->Add(m_fileNameCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Folder for project files:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(folderRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL, 0);
    m_projectFolderCtrl = new wxTextCtrl(this, ID_LOCATIONSPAGE_PROJECTFOLDER);
    folderRow->Add(m_projectFolderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* choose = new wxButton(this, ID_LOCATIONSPAGE_PROJECTFOLDER_CHOOSE, wxT("..."), wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    folderRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    AddGap(column);
    AddHeading(column, _("Ebook Types"),
               _("You can choose to create Epub files, MobiPocket files, or both. Selecting MobiPocket requires you to download the third-party mobigen command-line tool, currently available on Windows and Linux only."));
    AddGap(column);

    auto* epub = new wxCheckBox(this, ID_LOCATIONSPAGE_EPUB, _("&Epub"));
    // Only a starting state. Once the validators below are set, a transfer to the window replaces
    // it with the document's option; the same holds for the MobiPocket box.
    epub->SetValue(false);
    column->Add(epub, 0, wxALIGN_LEFT | wxALL, 5);
    auto* mobi = new wxCheckBox(this, ID_LOCATIONSPAGE_MOBIPOCKET, _("&MobiPocket"));
    mobi->SetValue(false);
    column->Add(mobi, 0, wxALIGN_LEFT | wxALL, 5);

    SetHelp(m_fileNameCtrl, _("The name of the file, for example MyBook."));
    SetHelp(m_projectFolderCtrl, _("A folder that will contain the project's files."));
    SetHelp(choose, _("Click to choose a folder for project files."));
    SetHelp(epub, _("Check to create .epub files."));
    SetHelp(mobi, _("Check to create .mobi files."));

    // The text fields use the excerpt validator, in keeping with the pnExcerptedField calls in
    // ChooseFolder, and the boxes use the generic one. The validators are given the addresses of
    // the document's members, so the document has to outlive the page's controls.
    if (ebDocument* doc = GetDocument()) {
        m_fileNameCtrl->SetValidator(pnExcerptValidator(&doc->m_fileLocations.m_destinationFile));
        m_projectFolderCtrl->SetValidator(pnExcerptValidator(&doc->m_fileLocations.m_projectFolder));
        epub->SetValidator(wxGenericValidator(&doc->m_epubOptions.m_generateEpub));
        mobi->SetValidator(wxGenericValidator(&doc->m_epubOptions.m_generateMobipocket));
    }
}

void ebLocationsWizardPage::ChooseFolder(wxTextCtrl* field)
{
    // A chooser is given only a path the toolkit can hold whole; the field
    // names the project's folder, so a path it cannot hold leaves the chooser
    // in the user's documents folder, where new projects go.
    wxDirDialog dialog(wxGetTopLevelParent(this), _("Choose a directory"),
                       pnChooserStart(pnExcerptedField::WholeText(field), wxString()), wxDD_DEFAULT_STYLE);
    // The path goes in through pnExcerptedField, as it was read through WholeText above, and not
    // through the control's plain SetValue. The document is not touched here.
    if (dialog.ShowModal() == wxID_OK)
        pnExcerptedField::Replace(field, dialog.GetPath());
}

bool ebLocationsWizardPage::ShowToolTips()
{
    return ebNewProjectWizard::ShowToolTips();
}

void ebLocationsWizardPage::OnFilesPageProjectFolderChooseClick(wxCommandEvent&)
{
    ChooseFolder(m_projectFolderCtrl);
}

void ebLocationsWizardPage::OnNewprojectwizardLocationpagePageChanging(wxWizardEvent& event)
{
    // Going back is allowed with incomplete entries, so the user can return to the first page at
    // any time.
    if (!event.GetDirection())
        return;
    // Needed before the checks: the format test reads the document's flags, and these hold the
    // state of the check boxes only after the transfer.
    TransferDataFromWindow();
    ebDocument* doc = GetDocument();
    wxString message;
    // The tests form one chain, so only the first problem is reported. With no file name and no
    // format chosen, the user sees the file name message first and the format message on a later
    // try. Without a document the format test is skipped.
    if (m_fileNameCtrl->GetValue().empty())
        message = _("Please specify a file name for your e-book.");
    else if (m_projectFolderCtrl->GetValue().empty())
        message = _("Please specify a project folder.");
    else if (doc && !doc->m_epubOptions.m_generateEpub && !doc->m_epubOptions.m_generateMobipocket)
        message = _("Please specify either Epub or MobiPocket generation, or both.");
    // An empty message means that every test passed; otherwise the veto holds the wizard on this
    // page.
    if (!message.empty()) {
        ShowMessage(message, _("New Project Wizard"), wxICON_INFORMATION);
        event.Veto();
    }
}
