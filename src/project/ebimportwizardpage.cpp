// The text and HTML import page of the new-project wizard and its folder scan.
#include "project/ebimportwizardpage.h"

#include "epub/ebepubutils.h"
#include "epub/ebepubgenerator.h"
#include "epub/ebhtmlscan.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "project/ebnewprojectwizard.h"
#include "project/wxencodingenumerator.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/strconv.h>
#include <wx/valgen.h>

#include <memory>

// Offers the options for taking text and HTML files from the project folder and, on the way
// forward, turns that folder into the document's content list. CreateControls ties the check boxes
// to the wizard's flags and the document's options, so Scan reads the choices there and not from
// the controls. The encoding travels through m_encodingIndex, which TransferDataFromWindow must
// turn into a name before Scan creates its converter. Scan gathers candidates, settles the style
// sheet, adds text files, drops repeats and gives each remaining file a title.
wxIMPLEMENT_DYNAMIC_CLASS(ebImportWizardPage, ebNewProjectWizardPage);

wxBEGIN_EVENT_TABLE(ebImportWizardPage, ebNewProjectWizardPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, ebImportWizardPage::OnNewprojectwizardImportpagePageChanging)
wxEND_EVENT_TABLE()

namespace {

// In these three lists each extension stands between semicolons, the first and last included; a
// new entry needs its own closing semicolon.
const wxChar kImageExtensions[] = wxT(";png;jpg;jpeg;tif;tiff;gif;svg;ico;bmp;");
const wxChar kPageExtensions[] = wxT(";htm;html;xhtml;");
const wxChar kStyleSheetExtensions[] = wxT(";css;xpgt;");
const wxChar kWorkingFolder[] = wxT("build");
const wxChar kStyleSheet[] = wxT("style.css");

wxString Join(const wxString& folder, const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

} // namespace

void ebImportWizardPage::Init()
{
    m_encodingChoice = nullptr;
    // The index is a member, not a local of CreateControls, because the choice's validator keeps
    // its address for as long as the control exists.
    m_encodingIndex = 0;
}

void ebImportWizardPage::CreateControls()
{
    wxBoxSizer* column = CreatePageColumn(
        _("Convert text files"),
        _("Choose whether to find .txt files in the project location and convert them to HTML automatically. You can import individual files later.\nIf you choose not to convert plain text files immediately, you can continue to edit them and they will be converted on demand."));

    auto* group = new wxBoxSizer(wxVERTICAL);
    column->Add(group, 0, wxGROW | wxALL, 5);

    auto* addText = new wxCheckBox(this, ID_IMPORTPAGE_ADDTEXTFILES,
                                   _("Add any plain text &files found (.txt extension only)"));
    group->Add(addText, 0, wxALIGN_LEFT | wxALL, 5);

    // The 20 pixel spacer indents the options for text files under their check box. The grid has
    // two columns and as many rows as it needs, so its three boxes take two rows.
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(textRow, 0, wxGROW, 0);
    textRow->Add(20, 5, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto* textColumn = new wxBoxSizer(wxVERTICAL);
    textRow->Add(textColumn, 1, wxGROW, 0);
    auto* textGrid = new wxFlexGridSizer(0, 2, 0, 0);
    textColumn->Add(textGrid, 0, wxGROW, 0);
    auto* convert = new wxCheckBox(this, ID_IMPORTPAGE_CONVERTTEXTFILES, _("Convert to HTML immediately"));
    textGrid->Add(convert, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* allowHtml = new wxCheckBox(this, ID_IMPORTPAGE_ALLOWHTML, _("Allow HTML in plain text"));
    textGrid->Add(allowHtml, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* titleFromFirstLine = new wxCheckBox(this, ID_IMPORTPAGE_TITLEFROMFIRSTLINE,
                                              _("Take &title from first line of each file"));
    textGrid->Add(titleFromFirstLine, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* encodingRow = new wxBoxSizer(wxHORIZONTAL);
    textColumn->Add(encodingRow, 0, wxALIGN_LEFT, 0);
    encodingRow->Add(new wxStaticText(this, wxID_STATIC, _("&Import encoding:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_encodingChoice = new wxChoice(this, ID_IMPORTPAGE_ENCODING, wxDefaultPosition, wxSize(200, -1));
    encodingRow->Add(m_encodingChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* addHtml = new wxCheckBox(this, ID_IMPORTPAGE_ADDHTMLFILES, _("Add any HT&ML files found (.html, .htm, .xhtml)"));
    group->Add(addHtml, 0, wxALIGN_LEFT | wxALL, 5);
    auto* useCss = new wxCheckBox(this, ID_IMPORTPAGE_USEEXISTINGCSS, _("Use an existing C&SS style file if found"));
    group->Add(useCss, 0, wxALIGN_LEFT | wxALL, 5);

    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(noteRow, 0, wxGROW, 0);
    noteRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* note = new wxStaticText(this, wxID_STATIC,
                                  _("Note: if you clear this option, or a CSS file is not found, a CSS file will be generated. To stop (re)generation, clear the CSS option in document settings after you've created this project."));
    note->Wrap(350);
    noteRow->Add(note, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    SetHelp(addText, _("Check to finds and convert text files to HTML."));
    SetHelp(convert, _("Chek to import as HTML (no plain text editing later)."));
    SetHelp(allowHtml, _("Check to allow HTML commands."));
    SetHelp(titleFromFirstLine, _("Check to use the first line as the title."));
    SetHelp(m_encodingChoice, _("The encoding used when importing text files."));
    SetHelp(addHtml, _("Check to import existing HTML files."));
    SetHelp(useCss, _("Check to use and keep an existing CSS file if found."));

    // wxGenericValidator keeps a pointer to the variable, so the wizard and the document must
    // outlive these controls. Choices that only steer the import live in the wizard; the others
    // are options of the document itself. If either object is not found, its controls stay
    // unbound.
    ebNewProjectWizard* wizard = GetWizard();
    ebDocument* doc = GetDocument();
    if (wizard) {
        addText->SetValidator(wxGenericValidator(&wizard->m_addTextFiles));
        convert->SetValidator(wxGenericValidator(&wizard->m_convertTextFiles));
        addHtml->SetValidator(wxGenericValidator(&wizard->m_addHtmlFiles));
        useCss->SetValidator(wxGenericValidator(&wizard->m_useExistingCss));
    }
    if (doc) {
        allowHtml->SetValidator(wxGenericValidator(&doc->m_epubOptions.m_allowHtmlInText));
        titleFromFirstLine->SetValidator(wxGenericValidator(&doc->m_epubOptions.m_titleFromFirstLine));
        // Turns the stored name into a list position; TransferDataFromWindow does the reverse.
        // Without a document the index stays 0, the first entry.
        m_encodingIndex = wxEncodingEnumerator::FindEncodingForName(doc->m_epubOptions.m_importEncoding);
    }
    m_encodingChoice->SetValidator(wxGenericValidator(&m_encodingIndex));
    m_encodingChoice->Append(wxEncodingEnumerator::GetEncodingDescriptions());
}

bool ebImportWizardPage::TransferDataFromWindow()
{
    // A validator set on the page itself replaces the base class's transfer. The result is dropped
    // in both cases, so the encoding is stored regardless.
    if (GetValidator())
        GetValidator()->TransferFromWindow();
    else
        ebNewProjectWizardPage::TransferDataFromWindow();
    // Has to follow the transfer above, which puts the selected position into m_encodingIndex. The
    // old name is both an input and the place for the result.
    if (ebDocument* doc = GetDocument()) {
        wxString& encoding = doc->m_epubOptions.m_importEncoding;
        encoding = wxEncodingEnumerator::GetEncodingNameForChoice(encoding, static_cast<unsigned>(m_encodingIndex));
    }
    return true;
}

bool ebImportWizardPage::ShowToolTips()
{
    return ebNewProjectWizard::ShowToolTips();
}

void ebImportWizardPage::OnNewprojectwizardImportpagePageChanging(wxWizardEvent& event)
{
    // Going back leaves the content list alone. Each move forward rebuilds it, so changes made to
    // the list on a later page do not survive a return to this one and another step forward.
    if (event.GetDirection())
        Scan();
}

void ebImportWizardPage::Scan()
{
    ebNewProjectWizard* wizard = GetWizard();
    ebDocument* doc = GetDocument();
    if (!wizard || !doc)
        return;
    ebFileLocations& locations = doc->m_fileLocations;
    const ebEpubOptions& options = doc->m_epubOptions;
    const wxString folder = locations.m_projectFolder;

    // Empties the results of an earlier pass first, or files of a previously chosen folder would
    // stay listed.
    wizard->ClearArrays();
    locations.m_htmlFiles.Clear();
    wxArrayString candidates;
    // Set before the scans because they are given this name together with the project folder. It
    // is a bare name, not a full path.
    locations.m_workingFolder = kWorkingFolder;

    if (!wxDirExists(folder)) {
        QuenlarkFileUtilities::MkDirRecursively(folder);
        return;
    }

    if (wizard->m_addHtmlFiles) {
        ebEpubGenerator::GetFilesUnder(wizard->m_imageFilesFound, folder, locations.m_workingFolder, kImageExtensions);
        ebEpubGenerator::GetFilesUnder(candidates, folder, locations.m_workingFolder, kPageExtensions);
        ebEpubGenerator::GetFilesUnder(wizard->m_cssFilesFound, folder, locations.m_workingFolder,
                                       kStyleSheetExtensions);
    }

    // The file name and the generate flag change together, so that a sheet the user already has is
    // not marked for generation. The list was emptied above and is refilled only when HTML files
    // are added; with that option off, the else branch is taken. When several sheets are found,
    // the first one is used.
    if (wizard->m_useExistingCss && !wizard->m_cssFilesFound.IsEmpty()) {
        locations.m_styleSheetFile = wizard->m_cssFilesFound[0];
        doc->m_epubOptions.m_generateStyleSheet = false;
    } else {
        locations.m_styleSheetFile = Join(folder, kStyleSheet);
        doc->m_epubOptions.m_generateStyleSheet = true;
    }

    if (wizard->m_addTextFiles)
        doc->ConvertTextFilesToHTML(folder, candidates, !wizard->m_convertTextFiles);

    // Sorted by character code; a page that both the scan and a conversion
    // produced is listed once.
    candidates.Sort();
    // Compares normalised paths but stores the candidate as it was spelled. Each entry is checked
    // only against the last one kept, which is why the list is sorted first.
    wxArrayString unique;
    wxString previous;
    for (const wxString& candidate : candidates) {
        const wxString normal = QuenlarkFileUtilities::NormalisePath(candidate);
        // The test for an empty list keeps the first candidate from being compared with the
        // initial empty string.
        if (!unique.IsEmpty() && normal == previous)
            continue;
        previous = normal;
        unique.Add(candidate);
    }

    // One converter serves the whole loop; the unique_ptr frees it when Scan ends.
    std::unique_ptr<wxMBConv> conv = wxEncodingEnumerator::CreateConverter(options.m_importEncoding);
    for (size_t i = 0; i < unique.GetCount(); ++i) {
        const wxString& candidate = unique[i];
        // The full path is only for reading the title. The content list keeps the candidate's own
        // form, relative or absolute.
        const wxString full = QuenlarkFileUtilities::IsAbsolutePath(candidate) ? candidate : Join(folder, candidate);
        ebHtmlFile file;
        file.Init();
        file.m_location = candidate;
        wxString title;
        if (file.IsHtmlFile())
            title = ebPlainTitle(ebFindTitle(full));
        else if (options.m_titleFromFirstLine)
            ebEpubGenerator::GetTextFileTitle(full, title, *conv);
        // Reached when a page has no title, a text file gives none, or first-line titles are off.
        // The number is the position in the list, not a count of untitled files: if only the third
        // file lacks a title, i is 2 and it becomes "Chapter 3". The cast matches %d, since size_t
        // may be wider than int.
        if (title.empty())
            title = wxString::Format(_("Chapter %d"), static_cast<int>(i + 1));
        file.m_tocTitle = title;
        locations.m_htmlFiles.Add(file);
    }
}
