// The view of the project document: Compile, Project Properties, the Log page
// and the main window's title, all through the window it works in.
#include "project/ebview.h"

#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "project/ebfilespage.h"
#include "project/ebprojecthost.h"
#include "project/projectpreferences.h"

#include <wx/cmdproc.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(ebView, wxView);

wxBEGIN_EVENT_TABLE(ebView, wxView)
    EVT_MENU(ID_PROJECT_PREFERENCES, ebView::OnProjectPreferences)
    EVT_UPDATE_UI(ID_PROJECT_PREFERENCES, ebView::OnUpdateIfDocPresent)
    EVT_MENU(ID_COMPILE, ebView::OnCompile)
    EVT_UPDATE_UI(ID_COMPILE, ebView::OnUpdateIfDocPresent)
wxEND_EVENT_TABLE()

const ebProjectHost& ebView::GetHost() const
{
    if (const ebDocument* doc = wxDynamicCast(GetDocument(), ebDocument))
        return doc->GetHost();
    return ebMissingProjectHost("A project view without a project document");
}

ebProjectWindow& ebView::GetWindow() const
{
    // The frame counts only while it is still the host's parent window: a
    // main window already gone is not asked anything.
    wxWindow* frame = GetFrame();
    if (frame && frame == GetHost().Dialogue().GetParentWindow()) {
        if (auto* window = dynamic_cast<ebProjectWindow*>(frame))
            return *window;
    }
    return GetHost().Window();
}

bool ebView::OnCreate(wxDocument* doc, long)
{
    m_bound = true;
    SetFrame(GetHost().Dialogue().GetParentWindow());
    Activate(true);
    if (doc && doc->GetCommandProcessor())
        doc->GetCommandProcessor()->Initialize();
    return true;
}

bool ebView::OnClose(bool)
{
    GetWindow().CommitPendingEdits();
    if (GetDocument() && !GetDocument()->Close())
        return false;
    m_bound = false;
    GetWindow().UpdateTitle(ebTitleFor::NoProject);
    SetFrame(nullptr);
    Activate(false);
    return true;
}

void ebView::OnDraw(wxDC*)
{
    // The main window's own controls show the project.
}

void ebView::OnUpdate(wxView*, wxObject*)
{
    if (GetDocument() && m_bound)
        GetWindow().UpdateTitle(ebTitleFor::Project);
}

void ebView::OnChangeFilename()
{
    if (GetDocument() && m_bound)
        GetWindow().RefreshTitle();
}

void ebView::Log(const wxString& text)
{
    if (m_bound)
        GetWindow().AppendToLog(text);
}

void ebView::OnCompile(wxCommandEvent&)
{
    wxBusyCursor busy;
    ebDocument* doc = wxDynamicCast(GetDocument(), ebDocument);
    if (!doc)
        return;
    GetWindow().CommitPendingEdits();
    wxString log;
    bool built;
    if (!doc->CheckBuildOutputs(log, IsCoverMissing(*doc))) {
        built = false;
    } else if (!MakeMissingCover(*doc)) {
        // A book without its cover is no success, as in a batch build.
        log << _("The cover image could not be made from the cover design.") << wxT("\n")
            << _("*** Compilation failed.");
        built = false;
    } else {
        built = doc->Build(log);
    }
    Log(log);
    if (!built && m_bound)
        GetWindow().ShowLogPage();
}

bool ebView::IsCoverMissing(const ebDocument& doc)
{
    // An image that exists is packaged as it was last rendered.
    const ebFileLocations& locations = doc.m_fileLocations;
    return doc.m_autoGenerateCover &&
           (locations.m_coverImageFile.empty() ||
            !wxFileExists(QuenlarkFileUtilities::MakeAbsolute(locations.m_coverImageFile, locations.m_projectFolder)));
}

bool ebView::MakeMissingCover(ebDocument& doc)
{
    if (!IsCoverMissing(doc))
        return true;
    const ebFileLocations& locations = doc.m_fileLocations;
    const wxString named = locations.m_coverImageFile;
    if (!doc.RegenerateCoverDesign())
        return false;
    // Rendering names an unnamed image; the project now holds that name.
    if (locations.m_coverImageFile != named)
        doc.Modify(true);
    if (m_bound)
        GetWindow().UpdateMainPanel(ebPanelUpdate::Summary);
    return true;
}

void ebView::OnUpdateIfDocPresent(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void ebView::OnProjectPreferences(wxCommandEvent&)
{
    auto* doc = wxDynamicCast(GetDocument(), ebDocument);
    if (!doc)
        return;
    GetWindow().CommitPendingEdits();
    ProjectPreferences dialog(doc, GetHost().Dialogue().GetParentWindow(), ID_PROJECTPREFERENCES, _("Project Properties"),
                              wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // OK without a change leaves the project unmodified; rendering the cover
    // may name its image for the first time, which is a change.
    const wxString coverImage = doc->m_fileLocations.m_coverImageFile;
    if ((dialog.m_filesPage && dialog.m_filesPage->m_coverDesignChanged) || doc->m_autoGenerateCover)
        doc->RegenerateCoverDesign();
    if (dialog.m_projectChanged || doc->m_fileLocations.m_coverImageFile != coverImage)
        doc->Modify(true);
    GetWindow().UpdateTitle(ebTitleFor::Project);
}
