// The Project Properties dialog over a working copy of the project.
#include "project/projectpreferences.h"

#include "preferences/ebsettings.h"
#include "project/ebbasicinfopage.h"
#include "project/ebdocument.h"
#include "project/ebfilespage.h"
#include "project/eboptionspage.h"
#include "project/ebprojecthost.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"

#include <wx/bookctrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>

namespace {

// The project as its file holds it.
std::string ProjectBytes(ebDocument& document)
{
    wxMemoryOutputStream out;
    // Writing to memory through the same Write that saves a project gives bytes that can be
    // compared without touching the disk.
    document.Write(out);
    std::string bytes(out.GetLength(), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectPreferences, wxScrollingPropertySheetDialog);

wxBEGIN_EVENT_TABLE(ProjectPreferences, wxScrollingPropertySheetDialog)
    EVT_BUTTON(wxID_OK, ProjectPreferences::OnOK)
    EVT_BUTTON(wxID_HELP, ProjectPreferences::OnHelp)
wxEND_EVENT_TABLE()

ProjectPreferences::ProjectPreferences(ebDocument* document, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Init();
    Create(document, parent, id, caption, pos, size, style);
}

ProjectPreferences::~ProjectPreferences()
{
    // The base class would destroy the pages only in its own destructor, which runs after the
    // members of this class are gone. Destroying them by hand keeps the working copy alive until
    // the last page has let go of it.
    DestroyChildren();
    m_workingDocument.reset();
}

void ProjectPreferences::Init()
{
    m_filesPage = nullptr;
    m_document = nullptr;
    m_projectChanged = false;
}

bool ProjectPreferences::Create(ebDocument* document, wxWindow* parent, wxWindowID id, const wxString& caption,
                                const wxPoint& pos, const wxSize& size, long style)
{
    m_document = document;
    // The pages work on the copy with the project's own settings, commands
    // and designer services.
    if (document) {
        // The copy is built on the same host as the project. The flag false copies the
        // content-file list as well; OnOK passes true on the way back and leaves that list out.
        m_workingDocument.reset(new ebDocument(document->GetHost()));
        m_workingDocument->Copy(*document, false);
    } else {
        // With no project the pages still get a document to work on, but OnOK has nothing to copy
        // it back to.
        m_workingDocument.reset(new ebDocument);
    }

    pnApplyWindowVariant(this);
    // Recursive validation lets TransferDataFromWindow reach controls nested below the dialog, and
    // blocking events stops command events of the pages from climbing on to the parent window.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    // The sheet style must be set before the base Create, which builds the book control according
    // to it.
    SetSheetStyle(wxPROPSHEET_DEFAULT);
    if (!wxPropertySheetDialog::Create(parent, id, caption.empty() ? _("Project Properties") : caption, pos, size,
                                       style))
        return false;
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    CreateControls();
    MeasureControlsAgain();
    // The layout fits the dialog to its pages, so it has to follow CreateControls, and centring
    // needs the final size.
    LayoutDialog(wxBOTH);
    Centre(wxBOTH);
    return true;
}

void ProjectPreferences::CreateControls()
{
    wxBookCtrlBase* book = GetBookCtrl();
    // The book needs the flag too, so that validation and transfer pass from the dialog through
    // the book to the controls on the pages.
    book->SetExtraStyle(book->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);

    auto* basics = new ebBasicInfoPage(book, ID_BASICINFOPAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    book->AddPage(basics, _("Basics"), false);

    m_filesPage =
        new ebFilesPage(book, ID_FILESPAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    book->AddPage(m_filesPage, _("Files"), false);

    auto* options =
        new ebOptionsPage(book, ID_OPTIONSPAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    book->AddPage(options, _("Options"), false);
}

void ProjectPreferences::OnOK(wxCommandEvent&)
{
    // A failed transfer leaves the dialog open and the project untouched, though values
    // transferred before the failure stay in the working copy.
    if (!TransferDataFromWindow())
        return;
    const ebEpubOptions& options = m_workingDocument->m_epubOptions;
    if (options.m_generateMobipocket || options.m_generateEpub) {
        if (m_document) {
            // Comparing the written form before and after the copy covers whatever Write stores,
            // with no list of fields to maintain. Pressing OK without an edit gives equal bytes
            // and leaves m_projectChanged false.
            const std::string before = ProjectBytes(*m_document);
            m_document->Copy(*m_workingDocument, true);
            m_projectChanged = ProjectBytes(*m_document) != before;
        }
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(_("Please select at least one format out of Epub and MobiPocket."), _("Project Properties"),
                 wxOK | wxICON_INFORMATION, this);
}

void ProjectPreferences::OnHelp(wxCommandEvent&)
{
    m_workingDocument->GetHost().Dialogue().ShowHelp(ebHELP_PROJECT_PROPERTIES, nullptr);
}

bool ProjectPreferences::ShowToolTips()
{
    return gvToolTipsShown();
}

ebDocument* ProjectPreferences::FindWorkingDocument(const wxWindow* window)
{
    // The cast relies on the toolkit's class information, hence the dynamic class macros of the
    // dialog. The pointer returned belongs to the dialog and is valid only while the dialog lives.
    for (const wxWindow* win = window; win; win = win->GetParent()) {
        if (const auto* dialog = wxDynamicCast(win, ProjectPreferences))
            return dialog->m_workingDocument.get();
    }
    return nullptr;
}
