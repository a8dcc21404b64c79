// The view of the project document: it keeps the main window's title, which
// the project host shows.
#include "project/ebview.h"

#include "project/ebprojecthost.h"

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
    const wxString appName = ebGetProjectHost().GetAppName();
    wxDocument* doc = GetDocument();
    if (!doc)
        return appName;
    wxString name = doc->GetUserReadableName();
    if (doc->IsModified())
        name += wxT("*");
    return appName.empty() ? name : name + wxT(" - ") + appName;
}

void ebView::RefreshTitle()
{
    ebGetProjectHost().RefreshMainWindow(MakeTitle());
}
