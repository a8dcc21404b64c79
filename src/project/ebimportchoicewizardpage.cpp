// The import choice page of the new-project wizard, with the import of an
// existing e-book into the new project.
#include "project/ebimportchoicewizardpage.h"

#include "epub/ebebookimporter.h"
#include "epub/ebepubgenerator.h"
#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "preferences/ebsettings.h"
#include "project/ebcontentwizardpage.h"
#include "project/ebcoverwizardpage.h"
#include "project/ebdocument.h"
#include "project/ebimportwizardpage.h"
#include "project/ebnewprojectwizard.h"
#include "project/ebprojecthost.h"
#include "widgets/pnexcerptfield.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Offers the new-project wizard's three ways to fill a project, and carries out the e-book import
// when the user leaves the page forwards. The radio buttons decide the next page in GetNext, and
// validators copy them and the e-book path into the wizard. The page-changing handler first
// transfers that data, then clears what an earlier pass left behind, and only then calls
// ImportEbook, whose failure keeps the user on the page. The wizard found through sm_wizard, and
// the document it holds, are the state shared with the other pages.
const wxChar ebCALIBRE_DOWNLOAD_URL[] = wxT("https://calibre-ebook.com/download");
// A bare program name, not a path: IsCalibreInstalled leaves finding it to the program search.
const wxChar ebCALIBRE_CONVERTER[] = wxT("ebook-convert");

wxIMPLEMENT_DYNAMIC_CLASS(ebImportChoiceWizardPage, ebNewProjectWizardPage);

wxBEGIN_EVENT_TABLE(ebImportChoiceWizardPage, ebNewProjectWizardPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, ebImportChoiceWizardPage::OnNewprojectwizardImportchoicepagePageChanging)
    EVT_UPDATE_UI(ID_IMPORTCHOICE_EBOOKLOCATION, ebImportChoiceWizardPage::OnImportChoiceEbookLocationUpdate)
    EVT_BUTTON(ID_IMPORTCHOICE_EBOOKLOCATION_BROWSE, ebImportChoiceWizardPage::OnImportChoiceEbookLocationBrowseClick)
    EVT_UPDATE_UI(ID_IMPORTCHOICE_EBOOKLOCATION_BROWSE, ebImportChoiceWizardPage::OnImportChoiceEbookLocationBrowseUpdate)
wxEND_EVENT_TABLE()

namespace {

// Every extension stands between two semicolons, the first and the last included, so that a search
// for ";tif;" cannot hit "tiff". Keep both outer semicolons when adding one.
const wxChar kImageExtensions[] = wxT(";png;jpg;jpeg;tif;tiff;gif;svg;ico;bmp;");
const wxChar kStyleSheetExtensions[] = wxT(";css;xpgt;");
const wxChar kWorkingFolder[] = wxT("build");

// The import's reasons, one to a line, for the message that already opens
// with an apology: a reason's own leading "Sorry, " goes, and a sentence
// that then starts with a plain word gets its capital (a path or a file
// name is left as it is).
wxString ImportFailureReasons(const wxArrayString& errors)
{
    // The prefix is compared in its translated form, so it is recognised only where the translated
    // reason begins with exactly this translation.
    const wxString sorry = _("Sorry, ");
    wxArrayString reasons;
    for (const wxString& error : errors) {
        wxString reason;
        // A reason without the prefix is kept unchanged, and so is one that consists of the prefix
        // alone, which would otherwise leave an empty line and make the access to reason[0] below
        // invalid.
        if (!error.StartsWith(sorry, &reason) || reason.empty()) {
            reasons.Add(error);
            continue;
        }
        // The first word ends at a space or a line break, whichever comes first. "Sorry, the book
        // is damaged" gives "the", all lower case, and becomes "The book is damaged"; "Sorry,
        // book.epub is damaged" gives "book.epub", whose dot is not a lower-case letter, so the
        // name keeps its spelling.
        const wxString firstWord = reason.BeforeFirst(wxT(' ')).BeforeFirst(wxT('\n'));
        bool plainWord = true;
        for (const wxUniChar c : firstWord)
            plainWord = plainWord && wxIslower(c);
        if (plainWord)
            reason[0] = wxToupper(reason[0]);
        reasons.Add(reason);
    }
    // The null character switches off wxJoin's escaping. With the default escape character, a line
    // break inside a reason would get a backslash in front of it.
    return wxJoin(reasons, wxT('\n'), wxT('\0'));
}

} // namespace

// GetNext tests two of these pointers, so it can be asked for the next page even before the
// controls exist; it then answers with the import page, in line with the button selected by
// default.
void ebImportChoiceWizardPage::Init()
{
    m_existingFilesRadio = nullptr;
    m_fromScratchRadio = nullptr;
    m_existingEbookRadio = nullptr;
    m_ebookFileCtrl = nullptr;
}

void ebImportChoiceWizardPage::CreateControls()
{
    wxBoxSizer* column =
        CreatePageColumn(_("Choose Import Method"), _("Now choose how you'd like to create your project."));
    AddGap(column);
    // wxRB_GROUP opens the group, and the two radio buttons created after it without that flag
    // join it. A further method has to be created after this one, without the flag, to exclude the
    // others.
    m_existingFilesRadio = new wxRadioButton(this, ID_IMPORTCHOICE_EXISTINGFILES,
                                             _("From &existing text or HTML files in the project folder"),
                                             wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_existingFilesRadio->SetValue(true);
    column->Add(m_existingFilesRadio, 0, wxALIGN_LEFT | wxALL, 5);
    AddGap(column);
    m_fromScratchRadio = new wxRadioButton(this, ID_IMPORTCHOICE_FROMSCRATCH,
                                           _("From &scratch (an initially empty project)"));
    m_fromScratchRadio->SetValue(false);
    column->Add(m_fromScratchRadio, 0, wxALIGN_LEFT | wxALL, 5);
    AddGap(column);
    m_existingEbookRadio = new wxRadioButton(this, ID_IMPORTCHOICE_EXISTINGEBOOK,
                                             _("From an e&xisting Epub, Microsoft Reader, or MobiPocket file"));
    m_existingEbookRadio->SetValue(false);
    column->Add(m_existingEbookRadio, 0, wxALIGN_LEFT | wxALL, 5);

    auto* indentRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(indentRow, 0, wxGROW | wxALL, 5);
    // A spacer 5 wide with a border of 5 on each side moves the file controls 15 pixels to the
    // right, which shows that they belong to the e-book button above.
    indentRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* fileColumn = new wxBoxSizer(wxVERTICAL);
    indentRow->Add(fileColumn, 1, wxGROW | wxALL, 5);
    fileColumn->Add(new wxStaticText(this, wxID_STATIC, _("&File:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileColumn->Add(fileRow, 0, wxGROW | wxALL, 5);
    m_ebookFileCtrl = new wxTextCtrl(this, ID_IMPORTCHOICE_EBOOKLOCATION);
    fileRow->Add(m_ebookFileCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_IMPORTCHOICE_EBOOKLOCATION_BROWSE, _("B&rowse..."));
    fileRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    auto* noteColumn = new wxBoxSizer(wxVERTICAL);
    fileColumn->Add(noteColumn, 0, wxGROW | wxALL, 5);
    auto* note = new wxStaticText(this, wxID_STATIC,
                                  _("Converting from Microsoft Reader or MobiPocket requires conversion utilities from the Calibre software suite. You can download Calibre separately from"));
    // Without the wrap the long sentence would stay on one line and set the minimum width of the
    // page.
    note->Wrap(350);
    noteColumn->Add(note, 0, wxALIGN_LEFT | wxBOTTOM, 4);
    auto* link = new wxHyperlinkCtrl(this, ID_IMPORTCHOICE_CALIBRELINK, ebCALIBRE_DOWNLOAD_URL,
                                     ebCALIBRE_DOWNLOAD_URL, wxDefaultPosition, wxDefaultSize,
                                     wxNO_BORDER | wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT);
    noteColumn->Add(link, 0, wxALIGN_LEFT | wxRIGHT | wxBOTTOM, 2);

    SetHelp(m_existingFilesRadio, _("Click to add existing text or HTML files."));
    SetHelp(m_fromScratchRadio, _("Click to create a blank project."));
    SetHelp(m_existingEbookRadio, _("Click to import from an existing ebook."));
    SetHelp(m_ebookFileCtrl, _("An ebook to import from."));
    SetHelp(browse, _("Click to browse for an existing ebook."));

    // The validators point into the wizard object, which therefore has to outlive any transfer of
    // this page. A transfer to the window replaces the initial button states set above with the
    // wizard's own values.
    if (ebNewProjectWizard* wizard = ebNewProjectWizard::sm_wizard) {
        m_existingFilesRadio->SetValidator(wxGenericValidator(&wizard->m_importTextAndHtml));
        m_fromScratchRadio->SetValidator(wxGenericValidator(&wizard->m_fromScratch));
        m_existingEbookRadio->SetValidator(wxGenericValidator(&wizard->m_importExistingEbook));
        m_ebookFileCtrl->SetValidator(pnExcerptValidator(&wizard->m_existingEbookFile));
    }
}

// Asks the buttons themselves, because the wizard's flags follow only when the data is
// transferred, and the answer has to fit the current selection. An e-book brings its own content
// and goes to the content page, an empty project goes to the cover page, and anything else leads
// to the import page.
wxWizardPage* ebImportChoiceWizardPage::GetNext() const
{
    ebNewProjectWizard* wizard = ebNewProjectWizard::sm_wizard;
    if (!wizard)
        return ebNewProjectWizardPage::GetNext();
    if (m_existingEbookRadio && m_existingEbookRadio->GetValue())
        return wizard->m_contentPage;
    if (m_fromScratchRadio && m_fromScratchRadio->GetValue())
        return wizard->m_coverPage;
    return wizard->m_importPage;
}

bool ebImportChoiceWizardPage::ShowToolTips()
{
    return ebNewProjectWizard::ShowToolTips();
}

// The toolkit sends this event repeatedly, so the box follows the e-book button without a handler
// on the radio buttons. The Browse button is kept in step the same way below.
void ebImportChoiceWizardPage::OnImportChoiceEbookLocationUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_existingEbookRadio->GetValue());
}

void ebImportChoiceWizardPage::OnImportChoiceEbookLocationBrowseUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_existingEbookRadio->GetValue());
}

void ebImportChoiceWizardPage::OnImportChoiceEbookLocationBrowseClick(wxCommandEvent&)
{
    wxString folder, name;
    // The project folder is left empty here, so the chooser's start depends on the typed path
    // alone, and the chosen path goes into the box just as the dialog returns it.
    pnFileChooserStart(pnExcerptedField::WholeText(m_ebookFileCtrl), wxString(), folder, name);
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose an ebook"), folder, name,
                        _("Epub files (*.epub)|*.epub|Microsoft Reader files (*.lit)|*.lit|MobiPocket files (*.prc;*.mobi)|*.prc;*.mobi|All files (*.*)|*.*"),
                        wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
        pnExcerptedField::Replace(m_ebookFileCtrl, dialog.GetPath());
}

// Looks for the converter program only; the folder in m_calibreDir plays no part. ImportEbook
// requires both for a book that is not an EPUB.
bool ebImportChoiceWizardPage::IsCalibreInstalled()
{
    return !pnFindProgram(ebCALIBRE_CONVERTER).empty();
}

void ebImportChoiceWizardPage::OnNewprojectwizardImportchoicepagePageChanging(wxWizardEvent& event)
{
    ebNewProjectWizard* wizard = ebNewProjectWizard::sm_wizard;
    // The direction is true for Next. Going back changes nothing, so the results of an import are
    // still there when the user returns to an earlier page.
    if (!event.GetDirection() || !wizard || !wizard->m_document)
        return;
    // The code below reads the chosen method and the e-book path from the wizard, not from the
    // controls, so they have to be copied there first.
    TransferDataFromWindow();

    // Whatever the method, the content found by an earlier pass goes, with
    // the files an earlier import wrote and what it had to say.
    wizard->RemoveImportedFiles();
    wizard->m_importMessages.clear();
    // The reset has to come before ImportEbook, which fills these same locations. It is not undone
    // when the import fails and the page change is vetoed.
    ebFileLocations& locations = wizard->m_document->m_fileLocations;
    locations.m_htmlFiles.Clear();
    locations.m_styleSheetFile.clear();
    locations.m_coverImageFile.clear();
    locations.m_workingFolder = kWorkingFolder;
    wizard->ClearArrays();

    // The other two methods need nothing more than the reset, and the page change goes ahead.
    if (!wizard->m_importExistingEbook)
        return;
    if (!ImportEbook())
        event.Veto();
}

// Needs a wizard with a document, which the page-changing handler has checked. It returns true
// only after a successful import; every other way out returns false, mostly after a message, but
// silently when the user cancels the folder dialog.
bool ebImportChoiceWizardPage::ImportEbook()
{
    ebNewProjectWizard* wizard = ebNewProjectWizard::sm_wizard;
    ebDocument& doc = *wizard->m_document;
    const wxString path = wizard->m_existingEbookFile;
    if (path.empty() || !wxFileExists(path)) {
        ShowMessage(_("Please enter a valid existing ebook path."), _("Import Ebook"), wxICON_EXCLAMATION);
        return false;
    }

    ebSettings& settings = doc.GetHost().Context().GetEditableSettings();
    // The comparison ignores case, so Book.EPUB goes straight to the import. Any other extension
    // needs an existing Calibre folder and the converter program first.
    if (QuenlarkFileUtilities::GetExtension(path).Lower() != wxT("epub")) {
        if (settings.m_calibreDir.empty() || !wxDirExists(settings.m_calibreDir)) {
            wxDirDialog dialog(wxGetTopLevelParent(this), _("Select the Calibre directory"),
                               pnChooserStart(settings.m_calibreDir, wxString()), wxDD_DEFAULT_STYLE);
            if (dialog.ShowModal() != wxID_OK)
                return false;
            // The choice goes into the settings at once, whatever becomes of this import, so a
            // later one does not ask again as long as the folder exists.
            settings.m_calibreDir = dialog.GetPath();
            if (settings.m_calibreDir.empty() || !wxDirExists(settings.m_calibreDir)) {
                ShowMessage(_("Please install Calibre first."), _("Import Ebook"), wxICON_EXCLAMATION);
                return false;
            }
        }
        // The converters in the folder hand the book to Calibre: without it
        // they could only fail.
        if (!IsCalibreInstalled()) {
            ShowMessage(_("Please install Calibre first."), _("Import Ebook"), wxICON_EXCLAMATION);
            return false;
        }
    }

    // The import replaces the project's content list, style sheet, cover
    // image and metadata only when it succeeds.
    ebEbookImporter importer(doc.m_fileLocations, doc.m_basicInfo);
    importer.m_logLevel = settings.m_verbosity;
    // The generated pages and style sheet would stand beside the book's own;
    // they are put back as they were when the import fails.
    const ebEpubOptions optionsBefore = doc.m_epubOptions;
    doc.m_epubOptions.m_generateTitlePage = false;
    doc.m_epubOptions.m_generateCoverPage = false;
    doc.m_epubOptions.m_generateStyleSheet = false;
    doc.m_epubOptions.m_generateContentsPage = false;

    wxArrayString errors;
    bool imported;
    {
        // The busy window stays up as long as this object lives. The block ends before any message
        // box is shown, so the two never overlap; the result is declared outside because it is
        // tested afterwards.
        wxBusyInfo busy(_("Please wait, importing..."), wxGetTopLevelParent(this));
        // The wizard receives the list of files written, which is what lets RemoveImportedFiles
        // take them away when the user comes back and leaves the page again.
        imported = importer.ConvertFromExistingEbook(path, settings.m_calibreDir, errors,
                                                     &wizard->m_importedFiles);
    }
    if (!imported) {
        // Only the four flags changed above are put back, one by one; the other options are not
        // touched.
        doc.m_epubOptions.m_generateTitlePage = optionsBefore.m_generateTitlePage;
        doc.m_epubOptions.m_generateCoverPage = optionsBefore.m_generateCoverPage;
        doc.m_epubOptions.m_generateStyleSheet = optionsBefore.m_generateStyleSheet;
        doc.m_epubOptions.m_generateContentsPage = optionsBefore.m_generateContentsPage;
        ShowMessage(wxString::Format(_("Sorry, could not import from this book.\n\n%s"), ImportFailureReasons(errors)),
                    _("Ebook Import"), wxICON_EXCLAMATION);
        return false;
    }

    // What the import has to say about the book goes where the build's
    // messages go, once the wizard finishes (ebNewProjectWizard).
    wxString log = importer.m_log;
    // One final line break is removed, so a log of "a\nb\n" becomes the heading followed by the
    // lines a and b, with no blank line at the end. A log holding just a line break becomes empty
    // and leaves no message at all.
    if (log.EndsWith(wxT("\n")))
        log.RemoveLast();
    if (!log.empty())
        wizard->m_importMessages = wxString::Format(_("Imported %s:"), pnPathExcerpt(path)) + wxT("\n") + log;

    // The search runs only now because the importer has just written its files and set the
    // locations. Images and style sheets go into separate lists of the wizard.
    const ebFileLocations& locations = doc.m_fileLocations;
    ebEpubGenerator::GetFilesUnder(wizard->m_imageFilesFound, locations.m_projectFolder, locations.m_workingFolder,
                                   kImageExtensions);
    ebEpubGenerator::GetFilesUnder(wizard->m_cssFilesFound, locations.m_projectFolder, locations.m_workingFolder,
                                   kStyleSheetExtensions);
    return true;
}
