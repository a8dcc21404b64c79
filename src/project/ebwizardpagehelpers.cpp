// Headings, help texts and messages of the new-project wizard's pages.
#include "project/ebwizardpagehelpers.h"

#include "widgets/gvhelpers.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stattext.h>

wxStaticText* ebCreateWizardHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    heading->SetFont(wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    // GTK measures a label in its new font only once the window is on
    // screen; until then it would be sized for the page's smaller font and
    // cut off.  The toolkit's own measure of the text holds from the start.
    heading->SetMinSize(heading->GetTextExtent(text));
    return heading;
}

void ebSetWizardHelp(wxWindow* control, const wxString& text, bool helpText)
{
    if (helpText)
        control->SetHelpText(text);
    if (gvToolTipsShown())
        control->SetToolTip(text);
}

void ebWizardMessage(wxWindow* page, const wxString& message, const wxString& caption, long icon)
{
    wxMessageBox(message, caption, wxOK | icon, wxGetTopLevelParent(page));
}
