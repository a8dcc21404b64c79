// The content page of the new-project wizard.
#include "project/ebcontentwizardpage.h"

#include "project/ebdocument.h"
#include "project/ebimportchoicewizardpage.h"
#include "project/ebimportwizardpage.h"
#include "project/ebnewprojectwizard.h"
#include "widgets/pnexcerptfield.h"

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Builds a wizard page that lists the document's HTML files by name and carries the style sheet
// path in a hidden combo box. CreateControls makes the widgets and ties the combo to the
// document's string through a validator. TransferDataToWindow then moves that string to the combo
// and rebuilds the list from the document on each call. GetPrev reads the flags of the running
// wizard to choose where Back leads.
wxIMPLEMENT_DYNAMIC_CLASS(ebContentWizardPage, ebNewProjectWizardPage);

void ebContentWizardPage::Init()
{
    // CreateControls assigns both pointers, so this has to run before it; run later, it would lose
    // them.
    m_contentList = nullptr;
    m_cssCombo = nullptr;
}

void ebContentWizardPage::CreateControls()
{
    wxBoxSizer* column = CreatePageColumn(
        _("Content"),
        _("The following files have been found in your project folder, and will be used when generating your e-book.\n\nYou can add, remove and reorder content files from the Files tab in the main window."));
    AddGap(column);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Content files:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_contentList = new wxListBox(this, ID_CONTENTPAGE_LIST, wxDefaultPosition, wxSize(-1, 140), 0, nullptr,
                                  wxLB_SINGLE);
    column->Add(m_contentList, 1, wxGROW | wxALL, 5);

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(1);
    column->Add(grid, 0, wxGROW | wxALL, 5);
    auto* cssLabel = new wxStaticText(this, wxID_STATIC, _("&CSS file:"));
    // The label and the combo stay in the layout but hidden; the combo is needed as the holder of
    // the validator set below.
    cssLabel->Show(false);
    grid->Add(cssLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* cssRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(cssRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL, 0);
    m_cssCombo = new wxComboBox(this, ID_CONTENTPAGE_CSS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, wxCB_DROPDOWN);
    m_cssCombo->Show(false);
    cssRow->Add(m_cssCombo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cssRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    SetHelp(m_contentList, _("The HTML files imported or converted from text files."));
    SetHelp(m_cssCombo, _("The CSS file to use."));

    if (ebDocument* doc = GetDocument())
        m_cssCombo->SetValidator(pnExcerptValidator(&doc->m_fileLocations.m_styleSheetFile));
}

wxWizardPage* ebContentWizardPage::GetPrev() const
{
    ebNewProjectWizard* wizard = ebNewProjectWizard::sm_wizard;
    if (!wizard)
        return ebNewProjectWizardPage::GetPrev();
    // An e-book import goes back to the choice page, passing over the import page.
    if (wizard->m_importExistingEbook)
        return wizard->m_importChoicePage;
    return wizard->m_importPage;
}

bool ebContentWizardPage::TransferDataToWindow()
{
    if (GetValidator())
        GetValidator()->TransferToWindow();
    else
        ebNewProjectWizardPage::TransferDataToWindow();
    // Cleared first, so that coming back to the page does not list the files twice; without a
    // document the list stays empty.
    m_contentList->Clear();
    if (ebDocument* doc = GetDocument()) {
        const ebHtmlFileArray& files = doc->m_fileLocations.m_htmlFiles;
        wxArrayString names;
        // The folder is dropped: text/one.html is listed as one.html, so equal names from two
        // folders look alike here.
        for (size_t i = 0; i < files.GetCount(); ++i)
            names.Add(wxFileName(files[i].m_location).GetFullName());
        if (!names.IsEmpty())
            m_contentList->Append(names);
    }
    return true;
}

bool ebContentWizardPage::ShowToolTips()
{
    return ebNewProjectWizard::ShowToolTips();
}
