/*
 * Keeps the main window's title in step with the document. View updates and file name changes both
 * rebuild the whole title through RefreshTitle, and the view itself paints nothing.
 */
#include "app/ebview.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(ebView, wxView);

void ebView::OnDraw(wxDC*)
{
    // The main window's own controls show the project.
}

void ebView::OnUpdate(wxView*, wxObject*)
{
    RefreshTitle();
}

void ebView::OnChangeFilename()
{
    RefreshTitle();
}

wxString ebView::MakeTitle() const
{
    const wxString appName = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    wxDocument* doc = GetDocument();
    if (!doc)
        return appName;
    // A modified document "Novel" in a program called "App" gives "Novel* - App".
    wxString name = doc->GetUserReadableName();
    if (doc->IsModified())
        name += wxT("*");
    return appName.empty() ? name : name + wxT(" - ") + appName;
}

void ebView::RefreshTitle()
{
    // Without a main frame there is no title to set, and the call does nothing.
    if (ebMainFrame* frame = GetMainFrame())
        frame->SetTitle(MakeTitle());
}
