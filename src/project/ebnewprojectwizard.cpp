// The new-project wizard frame: its pages, the choices they share and help.
#include "project/ebnewprojectwizard.h"

#include "epub/ebebookimporthelpers.h"
#include "preferences/ebsettings.h"
#include "project/ebcontentwizardpage.h"
#include "project/ebcoverwizardpage.h"
#include "project/ebdocument.h"
#include "project/ebimportchoicewizardpage.h"
#include "project/ebimportwizardpage.h"
#include "project/ebinitialwizardpage.h"
#include "project/eblocationswizardpage.h"
#include "project/ebprojecthost.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

// Builds the new-project wizard, holds the choices its pages share and cleans up or reports when
// it closes. Create stores the document, prepares the side picture, creates the frame and then has
// CreateControls make and chain the pages. Run starts at the first page among the children. Pages
// can reach the wizard and its document through the static Find functions, which climb the window
// parents. Cancelling removes the imported files, while finishing passes the collected import
// messages to the document window's log.
ebNewProjectWizard* ebNewProjectWizard::sm_wizard = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(ebNewProjectWizard, wxScrollingWizard);

// The help event carries the wizard's own window ID, so the help handler runs only if the wizard
// was created with ID_NEWPROJECTWIZARD. The other two accept any ID.
wxBEGIN_EVENT_TABLE(ebNewProjectWizard, wxScrollingWizard)
    EVT_WIZARD_HELP(ID_NEWPROJECTWIZARD, ebNewProjectWizard::OnNewprojectwizardHelp)
    EVT_WIZARD_CANCEL(wxID_ANY, ebNewProjectWizard::OnNewprojectwizardCancel)
    EVT_WIZARD_FINISHED(wxID_ANY, ebNewProjectWizard::OnNewprojectwizardFinished)
wxEND_EVENT_TABLE()

namespace {

const wxChar kSidePicture[] = wxT("wizard.png");

} // namespace

ebNewProjectWizard::ebNewProjectWizard() : m_document(nullptr)
{
    Init();
}

ebNewProjectWizard::ebNewProjectWizard(ebDocument* document, wxWindow* parent, int id, const wxPoint& pos)
    : m_document(nullptr)
{
    // The shared state must be ready before Create, whose pages bind their controls to it as they
    // are built.
    m_cssFilesFound.Clear();
    m_imageFilesFound.Clear();
    m_existingEbookFile.clear();
    Init();
    SetBitmapBackgroundColour(wxColour(90, 148, 222));
    SetBitmapPlacement(wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE);
    Create(document, parent, id, pos);
}

ebNewProjectWizard::~ebNewProjectWizard()
{
    // A wizard created later may have taken over the pointer; then it must stay as it is.
    if (sm_wizard == this)
        sm_wizard = nullptr;
}

bool ebNewProjectWizard::Create(ebDocument* document, wxWindow* parent, int id, const wxPoint& pos)
{
    // Stored first because GetBitmapResource loads the picture through the document, and the pages
    // look for it while they are built.
    m_document = document;
    // The help button is made during the base Create, so the style has to be set before that call.
    SetExtraStyle(GetExtraStyle() | wxWIZARD_EX_HELPBUTTON);
    const wxBitmap picture = GetBitmapResource(kSidePicture);
    // The frame reserves the minimum width for a placed picture: the
    // picture must fit in it, or it would be drawn over the pages.
    if (picture.IsOk() && picture.GetWidth() > GetMinimumBitmapWidth())
        SetMinimumBitmapWidth(picture.GetWidth());
    wxScrollingWizard::Create(parent, id, _("New Project"), picture, pos,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateControls();
    return true;
}

void ebNewProjectWizard::Init()
{
    m_locationsPage = nullptr;
    m_importChoicePage = nullptr;
    m_importPage = nullptr;
    m_contentPage = nullptr;
    m_coverPage = nullptr;
    m_addTextFiles = true;
    m_convertTextFiles = false;
    m_addHtmlFiles = true;
    m_useExistingCss = true;
    // Exactly one of these three starts true, which makes the project folder's text and HTML files
    // the default source.
    m_fromScratch = false;
    m_importTextAndHtml = true;
    m_importExistingEbook = false;
    sm_wizard = this;
}

void ebNewProjectWizard::CreateControls()
{
    pnApplyWindowVariant(this);

    // The initial page has to be created first: Run takes the first wizard page in the list of
    // children, which follows the order of creation.
    auto* initialPage = new ebInitialWizardPage(this);
    m_locationsPage = new ebLocationsWizardPage(this);
    m_importChoicePage = new ebImportChoiceWizardPage(this);
    m_importPage = new ebImportWizardPage(this);
    m_contentPage = new ebContentWizardPage(this);
    m_coverPage = new ebCoverWizardPage(this);

    // All pages go into the sizer so that the page area fits the largest. Chaining six pages makes
    // five links, with i running from 0 to 4. These links are the default path; a page that
    // overrides GetNext, as the import choice page does, can lead elsewhere.
    wxWizardPageSimple* pages[] = {initialPage, m_locationsPage, m_importChoicePage,
                                   m_importPage, m_contentPage, m_coverPage};
    for (wxWizardPageSimple* page : pages)
        GetPageAreaSizer()->Add(page, 0, 0, 0);
    for (size_t i = 0; i + 1 < WXSIZEOF(pages); ++i) {
        if (pages[i] && pages[i + 1])
            wxWizardPageSimple::Chain(pages[i], pages[i + 1]);
    }
}

bool ebNewProjectWizard::Run()
{
    for (wxWindow* child : GetChildren()) {
        if (auto* page = wxDynamicCast(child, wxWizardPage))
            return RunWizard(page);
    }
    // Reached only when there is no page, as after default construction without Create.
    return false;
}

void ebNewProjectWizard::ClearArrays()
{
    m_cssFilesFound.Clear();
    m_imageFilesFound.Clear();
}

void ebNewProjectWizard::RemoveImportedFiles()
{
    ebRemoveImportedFiles(m_importedFiles);
    // Emptied after the removal so that a second call does not try the same files again.
    m_importedFiles.Clear();
}

bool ebNewProjectWizard::IsNewCoverDesignChosen() const
{
    // The page pointer is null until CreateControls has run; the answer is then false.
    return m_coverPage && m_coverPage->m_newDesignRadio && m_coverPage->m_newDesignRadio->GetValue();
}

bool ebNewProjectWizard::ShowToolTips()
{
    return gvToolTipsShown();
}

wxBitmap ebNewProjectWizard::GetBitmapResource(const wxString& name)
{
    if (name == kSidePicture) {
        // A missing picture leaves the wizard without one, unreported.
        wxLogNull quiet;
        wxBitmap bitmap;
        wxCHECK_MSG(m_document, bitmap, wxT("the new-project wizard has no project"));
        m_document->GetHost().Context().LoadBitmapResource(
            bitmap, wxString(wxT("Resources")) + wxT("/") + kSidePicture, wxBITMAP_TYPE_PNG);
        return bitmap;
    }
    // Any name other than the side picture's gives an empty bitmap.
    return wxNullBitmap;
}

void ebNewProjectWizard::OnNewprojectwizardHelp(wxWizardEvent&)
{
    wxCHECK_RET(m_document, wxT("the new-project wizard has no project"));
    m_document->GetHost().Dialogue().ShowHelp(ebHELP_NEW_PROJECT_WIZARD, nullptr);
}

void ebNewProjectWizard::OnNewprojectwizardCancel(wxWizardEvent& event)
{
    RemoveImportedFiles();
    // Skip lets the base wizard's own handling of the event run as well; the same applies on
    // finishing.
    event.Skip();
}

void ebNewProjectWizard::OnNewprojectwizardFinished(wxWizardEvent& event)
{
    // The messages wait until the wizard finishes, so a cancelled project writes none of them to
    // the log from here.
    if (!m_importMessages.empty() && m_document)
        m_document->GetWindow().AppendToLog(m_importMessages);
    event.Skip();
}

ebNewProjectWizard* ebNewProjectWizard::FindWizardOf(const wxWindow* window)
{
    // Starts with the window itself, so passing the wizard works too, and so does a control nested
    // at any depth. A null window gives null. The cast only removes const from the pointer; the
    // loop changes nothing.
    for (wxWindow* w = const_cast<wxWindow*>(window); w; w = w->GetParent()) {
        if (auto* wizard = wxDynamicCast(w, ebNewProjectWizard))
            return wizard;
    }
    return nullptr;
}

ebDocument* ebNewProjectWizard::FindDocumentOf(const wxWindow* window)
{
    ebNewProjectWizard* wizard = FindWizardOf(window);
    return wizard ? wizard->m_document : nullptr;
}
