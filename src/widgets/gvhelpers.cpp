// Helpers that adapt dialogs to the user's screen and settings.
#include "widgets/gvhelpers.h"

#include "widgets/wxuicustomization.h"

#include <wx/config.h>
#include <wx/gdicmn.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

// The limit itself counts as small: for a height of 768, a display 768 pixels high gives true and
// one of 800 gives false.
bool gvHasSmallScreen(int height) { return wxGetDisplaySize().GetHeight() <= height; }

long gvGetControlBorderStyle() { return wxBORDER_SUNKEN; }

int gvMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent, int x, int y)
{
    return wxMessageBox(message, caption, style, parent, x, y);
}

bool gvToolTipsShown()
{
    if (const wxUICustomization* customization = wxUICustomization::Get())
        return customization->UseToolTips();
    // With false no configuration object is created on demand, so null is possible here and then
    // means tips are shown.
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->ReadBool(wxT("Misc/ShowToolTips"), true) : true;
}

void gvSetHelpText(wxWindow* parent, int id, const wxString& helpText, const wxString& toolTip)
{
    if (!parent)
        return;
    wxWindow* win = parent->FindWindow(id);
    if (!win)
        return;
    win->SetHelpText(helpText);
    // The setting is read at the time of the call; switching tips on later gives this window one
    // only when the call is made again.
    if (gvToolTipsShown())
        win->SetToolTip(toolTip.empty() ? helpText : toolTip);
}

wxWindow* gvFindDescendantOfClass(wxWindow* win, wxClassInfo* classInfo)
{
    if (!win || !classInfo)
        return nullptr;
    if (win->IsShownOnScreen() && win->IsKindOf(classInfo))
        return win;
    // The window was tested before its children. A hidden window is not a hit itself, but its
    // children are still searched.
    for (wxWindow* child : win->GetChildren()) {
        if (wxWindow* hit = gvFindDescendantOfClass(child, classInfo))
            return hit;
    }
    return nullptr;
}
