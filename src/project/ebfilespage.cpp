// The Files page: the working copy's locations, the choosers that fill them,
// and the buttons that show, open and design what they name.
#include "project/ebfilespage.h"

#include "cover/cdcoverdesign.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxeditorcommandmanager.h"
#include "preferences/ebsettings.h"
#include "project/ebcoverdesigneraccess.h"
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"
#include "project/projectpreferences.h"
#include "widgets/gvhelpers.h"
#include "widgets/pndialoguehost.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnshowfolder.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Builds a panel of five path boxes with their buttons and ties the boxes, through validators, to
// the file locations of the working document. The choosers read a box, run a toolkit dialog and
// write the result back into the box. Show reads the boxes too, while Launch, Edit and Design work
// on the document itself. The document is looked up afresh by each handler that needs it, and
// without one those buttons do nothing. Init has to run before Create, which makes the controls
// that the handlers rely on.
wxIMPLEMENT_DYNAMIC_CLASS(ebFilesPage, wxPanel);

namespace {

// A chosen path as stored: relative when it lies inside the project folder,
// absolute otherwise (also while there is no project folder to be inside).
wxString StoredForm(const wxString& chosen, const wxString& projectFolder)
{
    if (projectFolder.empty())
        return chosen;
    // With /p/book as the project folder, /p/book/css/main.css is stored as css/main.css, while
    // /p/other/main.css stays whole.
    return QuenlarkFileUtilities::MakeRelative(chosen, projectFolder);
}

// The viewer and editor commands of the project's host; none without a project.
wxEditorCommandManager* EditorCommandsOf(const ebDocument* doc)
{
    return doc ? doc->GetHost().Context().GetEditorCommandManager() : nullptr;
}

} // namespace

// The buttons are not kept in members, so the ID given in CreateControls is the only link between
// a button and its handler; a new button needs an entry here as well. The menu range includes both
// ends, 2100 to 2150, which leaves room for 51 commands.
wxBEGIN_EVENT_TABLE(ebFilesPage, wxPanel)
    EVT_BUTTON(ID_FILES_PROJECT_FOLDER_SHOW, ebFilesPage::OnFilesPageProjectFolderShowClick)
    EVT_BUTTON(ID_FILES_WORKING_FOLDER_CHOOSE, ebFilesPage::OnFilesPageWorkingFolderChooseClick)
    EVT_BUTTON(ID_FILES_WORKING_FOLDER_SHOW, ebFilesPage::OnFilesPageWorkingFolderShowClick)
    EVT_BUTTON(ID_FILES_EPUB_LOCATION_CHOOSE, ebFilesPage::OnFilesPageEpubLocationChooseClick)
    EVT_BUTTON(ID_FILES_EPUB_LOCATION_LAUNCH, ebFilesPage::OnFilesPageEpubLocationLaunchClick)
    EVT_BUTTON(ID_FILES_CSS_LOCATION_CHOOSE, ebFilesPage::OnFilesPageCssLocationChooseClick)
    EVT_BUTTON(ID_FILES_CSS_LOCATION_EDIT, ebFilesPage::OnFilesPageCssLocationEditClick)
    EVT_BUTTON(ID_FILES_COVER_IMAGE_LOCATION_CHOOSE, ebFilesPage::OnFilesPageCoverImageLocationChooseClick)
    EVT_BUTTON(ID_FILES_COVER_IMAGE_DESIGN, ebFilesPage::OnFilesPageCoverImageDesignClick)
    EVT_BUTTON(ID_FILES_COVER_IMAGE_LOCATION_EDIT, ebFilesPage::OnFilesPageCoverImageLocationEditClick)
    EVT_MENU_RANGE(ID_FILES_COMMAND_MENU_FIRST, ID_FILES_COMMAND_MENU_LAST, ebFilesPage::OnCommandMenu)
wxEND_EVENT_TABLE()

ebFilesPage::ebFilesPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Init comes first because Create can fail before any control exists, and the box pointers
    // must then be null rather than indeterminate.
    Init();
    Create(parent, id, pos, size, style);
}

// Second step of construction after the default constructor. When the panel itself cannot be made
// it returns false at once, with no controls created and the box pointers still null.
bool ebFilesPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Asks the toolkit to carry validation and data transfer down into nested child windows.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ebFilesPage::Init()
{
    m_projectFolderCtrl = nullptr;
    m_workingFolderCtrl = nullptr;
    m_epubLocationCtrl = nullptr;
    m_cssLocationCtrl = nullptr;
    m_coverImageLocationCtrl = nullptr;
    m_coverDesignChanged = false;
}

// Makes one grid row for each location with the local helpers below, then binds the boxes to the
// document. It needs the finished panel, since that is the parent of every control, and it must
// run only once: a second call would create a second set of controls under the same IDs.
void ebFilesPage::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(inner, 1, wxGROW | wxALL, 5);
    // Zero rows means that the grid adds rows as items arrive. Cells fill from left to right, so
    // each row has to add exactly two items, the label and then the sizer with the box and its
    // buttons. Only the second column takes up extra width.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    inner->Add(grid, 0, wxGROW | wxBOTTOM, 5);

    // The help text is set in any case, the tooltip only when tooltips are switched on. The
    // setting is read once for the page, so a later change shows only on a page built after it.
    auto help = [tips](wxWindow* window, const wxString& text) {
        window->SetHelpText(text);
        if (tips)
            window->SetToolTip(text);
    };
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto row = [&](const wxString& label, int id, long style, const wxString& helpText) {
        // The label is created before its box because a mnemonic in a static text moves the focus
        // to the control that follows it in the tab order, and that order is the order of
        // creation.
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_RIGHT | centred, 5);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(sizer, 0, wxGROW, 0);
        auto* box = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
        help(box, helpText);
        sizer->Add(box, 1, centred, 5);
        // The caller keeps the box in a member and passes the sizer to the button helper, which
        // puts the buttons to the right of the box.
        return std::make_pair(box, sizer);
    };
    auto button = [&](wxSizer* sizer, int id, const wxString& label, long style, const wxString& helpText) {
        auto* b = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, style);
        help(b, helpText);
        sizer->Add(b, 0, centred, 5);
    };

    // Read-only and without a chooser: this page shows the project folder but does not let the
    // user type another one. The other paths are resolved against it.
    auto r = row(_("Current p&roject folder:"), ID_FILES_PROJECT_FOLDER, wxTE_READONLY,
                 _("The location for all the project files."));
    m_projectFolderCtrl = r.first;
    button(r.second, ID_FILES_PROJECT_FOLDER_SHOW, _("Show"), 0, _("Click to explore the project folder."));

    r = row(_("Folder for &working files:"), ID_FILES_WORKING_FOLDER, 0,
            _("The location for temporary files. Can be relative to the project folder."));
    m_workingFolderCtrl = r.first;
    button(r.second, ID_FILES_WORKING_FOLDER_CHOOSE, _("..."), wxBU_EXACTFIT,
           _("Click to choose a folder for temporary files."));
    button(r.second, ID_FILES_WORKING_FOLDER_SHOW, _("Show"), 0, _("Click to explore the temporary files location."));

    // An empty row takes two spacers, one for each column. With a single one the next label would
    // land in the second column and shift all the rows below it.
    grid->AddSpacer(5);
    grid->AddSpacer(5);

    r = row(_("&Compiled EPUB file:"), ID_FILES_EPUB_LOCATION, 0, _("The location of the generated epub file."));
    m_epubLocationCtrl = r.first;
    button(r.second, ID_FILES_EPUB_LOCATION_CHOOSE, _("..."), wxBU_EXACTFIT, _("Click to choose an epub file location."));
    button(r.second, ID_FILES_EPUB_LOCATION_LAUNCH, _("Launch"), 0, _("Click to launch the epub file."));

    r = row(_("C&SS file:"), ID_FILES_CSS_LOCATION, 0, _("The style sheet location, if any."));
    m_cssLocationCtrl = r.first;
    button(r.second, ID_FILES_CSS_LOCATION_CHOOSE, _("..."), wxBU_EXACTFIT, _("Click to choose a style file."));
    button(r.second, ID_FILES_CSS_LOCATION_EDIT, _("Edit"), 0, _("Click to edit the style file."));

    r = row(_("Cover i&mage file:"), ID_FILES_COVER_IMAGE_LOCATION, 0, _("The location of the cover image."));
    m_coverImageLocationCtrl = r.first;
    button(r.second, ID_FILES_COVER_IMAGE_LOCATION_CHOOSE, _("..."), wxBU_EXACTFIT,
           _("Click to choose a cover image file."));
    button(r.second, ID_FILES_COVER_IMAGE_DESIGN, _("Design"), 0, _("Click to show the cover designer."));
    button(r.second, ID_FILES_COVER_IMAGE_LOCATION_EDIT, _("Edit"), 0, _("Click to edit the cover image file."));

    // The validators are given the addresses of strings inside the working document, so that
    // document has to outlive any data transfer of this page. Without a document the boxes stay
    // empty and unbound.
    if (ebDocument* doc = GetDocument()) {
        ebFileLocations& loc = doc->m_fileLocations;
        m_projectFolderCtrl->SetValidator(pnExcerptValidator(&loc.m_projectFolder));
        m_workingFolderCtrl->SetValidator(pnExcerptValidator(&loc.m_workingFolder));
        m_epubLocationCtrl->SetValidator(pnExcerptValidator(&loc.m_destinationFile));
        m_cssLocationCtrl->SetValidator(pnExcerptValidator(&loc.m_styleSheetFile));
        m_coverImageLocationCtrl->SetValidator(pnExcerptValidator(&loc.m_coverImageFile));
    }
}

ebDocument* ebFilesPage::GetDocument() const
{
    return ProjectPreferences::FindWorkingDocument(this);
}

wxString ebFilesPage::MakeWildcard(const wxString& description, const wxArrayString& extensions)
{
    // GTK matches patterns case-sensitively, so each extension is offered in
    // both cases; "*" rather than "*.*" keeps names without a dot visible.
    wxString shown, patterns;
    // For png and gif, shown becomes "*.png;*.gif" and patterns becomes "*.png;*.PNG;*.gif;*.GIF":
    // the user reads the short list while the dialog filters with the long one.
    for (const wxString& extension : extensions) {
        const wxString lower = extension.Lower();
        const wxString upper = extension.Upper();
        shown += (shown.empty() ? wxT("") : wxT(";")) + wxString(wxT("*.")) + lower;
        patterns += (patterns.empty() ? wxT("") : wxT(";")) + wxString(wxT("*.")) + lower;
        // An extension without letters is the same in both cases and is listed once.
        if (upper != lower)
            patterns += wxT(";*.") + upper;
    }
    // The toolkit reads the string as pairs of description and pattern separated by bars. The css
    // extension gives "CSS files (*.css)|*.css;*.CSS|All files (*)|*", which is two pairs.
    return wxString::Format(wxT("%s (%s)|%s|%s|*"), description, shown, patterns, _("All files (*)"));
}

void ebFilesPage::ChooseFolder(wxTextCtrl* box)
{
    // The project folder is the base for the other paths, so it could not be stored relative to
    // itself; for that box both conversions below are skipped.
    const bool relative = box != m_projectFolderCtrl;
    const wxString projectFolder = pnExcerptedField::WholeText(m_projectFolderCtrl);
    wxString start = pnExcerptedField::WholeText(box);
    if (relative)
        start = QuenlarkFileUtilities::MakeAbsolute(start, projectFolder);
    // A chooser is given only a path the toolkit can hold whole; else it
    // starts in the project's folder.
    wxDirDialog dialog(wxGetTopLevelParent(this), _("Choose a directory"), pnChooserStart(start, projectFolder),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString chosen = dialog.GetPath();
    if (relative)
        chosen = StoredForm(chosen, projectFolder);
    pnExcerptedField::Replace(box, chosen);
}

void ebFilesPage::ChooseFile(wxTextCtrl* box, const wxString& wildcard, const wxString& extension)
{
    // The project folder is read from its box, not from the document, and serves twice: to make
    // the current path absolute for the dialog and to bring the chosen one into its stored form.
    const wxString projectFolder = pnExcerptedField::WholeText(m_projectFolderCtrl);
    const wxString current = QuenlarkFileUtilities::MakeAbsolute(pnExcerptedField::WholeText(box), projectFolder);
    wxString folder, name;
    pnFileChooserStart(current, projectFolder, folder, name);
    // The dialog is not told to insist on an existing file.
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose a file"), folder, name, wildcard, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString chosen = dialog.GetPath();
    // The extension is settled while the path is still as the dialog gave it, before the
    // conversion to the stored form. Callers that accept several extensions pass an empty one to
    // skip this.
    if (!extension.empty())
        pnEnsureExtension(chosen, extension);
    pnExcerptedField::Replace(box, StoredForm(chosen, projectFolder));
}

// The type name is a lookup key for the command manager, so callers pass it untranslated, although
// the same words are translated when they appear in a chooser's wildcard.
void ebFilesPage::LaunchFile(const wxString& file, const wxString& typeName, bool edit)
{
    if (wxEditorCommandManager* manager = EditorCommandsOf(GetDocument()))
        manager->LaunchFile(this, file, typeName, edit, wxEDITOR_LOOKUP_BY_NAME);
}

// Takes the location from the document rather than from a box. A missing document, an empty
// location or a file that does not exist ends the call without a message; a folder does not count
// as a file here.
void ebFilesPage::LaunchStoredFile(const wxString& location, const wxString& typeName, bool edit)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    const wxString file = doc->m_fileLocations.GetAbsoluteLocation(location);
    if (!file.empty() && wxFileExists(file))
        LaunchFile(file, typeName, edit);
}

bool ebFilesPage::RunCoverDesigner(cdDesignerServices& services, wxWindow* parent, cdCoverDesign& design,
                                   wxString& templateFolder, cdKeywordProvider* provider)
{
    return ebEditCoverDesign(services, parent, design, provider, templateFolder);
}

// An empty or missing folder is ignored silently; only a failure to open an existing one reaches
// the project's dialogue.
void ebFilesPage::ShowFolder(const wxString& folder)
{
    ebDocument* doc = GetDocument();
    if (doc && !folder.empty() && wxDirExists(folder))
        pnShowFolder(folder, this, doc->GetHost().Dialogue());
}

void ebFilesPage::OnFilesPageProjectFolderShowClick(wxCommandEvent&)
{
    ShowFolder(pnExcerptedField::WholeText(m_projectFolderCtrl));
}

void ebFilesPage::OnFilesPageWorkingFolderChooseClick(wxCommandEvent&)
{
    ChooseFolder(m_workingFolderCtrl);
}

void ebFilesPage::OnFilesPageWorkingFolderShowClick(wxCommandEvent&)
{
    // The working folder may be stored relative to the project folder. It has to be absolute
    // before ShowFolder tests it, or the test would run against the current directory of the
    // process.
    ShowFolder(ebMakePathAbsolute(pnExcerptedField::WholeText(m_workingFolderCtrl),
                                  pnExcerptedField::WholeText(m_projectFolderCtrl)));
}

void ebFilesPage::OnFilesPageEpubLocationChooseClick(wxCommandEvent&)
{
    ChooseFile(m_epubLocationCtrl, MakeWildcard(_("Epub files"), wxSplit(wxT("epub"), ';')), wxT("epub"));
}

void ebFilesPage::OnFilesPageEpubLocationLaunchClick(wxCommandEvent&)
{
    if (ebDocument* doc = GetDocument())
        LaunchStoredFile(doc->m_fileLocations.m_destinationFile, wxT("Epub files"), false);
}

void ebFilesPage::OnFilesPageCssLocationChooseClick(wxCommandEvent&)
{
    ChooseFile(m_cssLocationCtrl, MakeWildcard(_("CSS files"), wxSplit(wxT("css"), ';')), wxT("css"));
}

void ebFilesPage::OnFilesPageCssLocationEditClick(wxCommandEvent&)
{
    if (ebDocument* doc = GetDocument())
        LaunchStoredFile(doc->m_fileLocations.m_styleSheetFile, wxT("CSS files"), true);
}

void ebFilesPage::OnFilesPageCoverImageLocationChooseClick(wxCommandEvent&)
{
    // Four extensions are acceptable here, so none is forced on the chosen file: a .jpg must not
    // be turned into a .png.
    ChooseFile(m_coverImageLocationCtrl, MakeWildcard(_("Image files"), wxSplit(wxT("png;gif;jpg;jpeg"), ';')),
               wxEmptyString);
}

// Runs the designer on the working copy's cover design. The default image name is filled in before
// the designer opens, so it stays even when the designer is cancelled; the design, the changed
// flag and the template folder are touched only after OK.
void ebFilesPage::OnFilesPageCoverImageDesignClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    // Edit then looks for the image the design will be rendered to.
    if (doc->m_fileLocations.m_coverImageFile.empty())
        doc->m_fileLocations.m_coverImageFile = ebDEFAULT_COVER_IMAGE_FILE;
    // The designer edits a copy. On Cancel the copy is dropped, and the document's design is
    // exactly what it was.
    cdCoverDesign design;
    design.Copy(doc->m_coverDesign);
    ebProjectContext& context = doc->GetHost().Context();
    ebSettings& settings = context.GetEditableSettings();
    // A local string for the same reason: the designer may change it, and the setting takes the
    // new value only after OK.
    wxString templateFolder = settings.m_templateDir;
    if (!RunCoverDesigner(context.GetDesignerServices(), wxGetTopLevelParent(this), design, templateFolder,
                          &doc->m_keywordProvider))
        return;
    doc->m_coverDesign.Copy(design);
    m_coverDesignChanged = true;
    // The folder is kept even when the properties are cancelled later.
    settings.m_templateDir = templateFolder;
}

void ebFilesPage::OnFilesPageCoverImageLocationEditClick(wxCommandEvent&)
{
    if (ebDocument* doc = GetDocument())
        LaunchStoredFile(doc->m_fileLocations.m_coverImageFile, wxT("Image files"), true);
}

// Passes a choice from the viewer and editor menu on to the command manager, which knows what the
// ID stands for; without a document the event is dropped.
void ebFilesPage::OnCommandMenu(wxCommandEvent& event)
{
    if (wxEditorCommandManager* manager = EditorCommandsOf(GetDocument()))
        manager->DoMenuCommand(event);
}

bool ebFilesPage::ShowToolTips()
{
    return gvToolTipsShown();
}
