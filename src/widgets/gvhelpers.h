// Helpers that adapt dialogs to the user's screen and settings: small-screen
// test, framed-control border, help texts with optional tool tips.
#pragma once

#include <wx/string.h>

class wxClassInfo;
class wxWindow;

// True when the display is at most `height` pixels high.
bool gvHasSmallScreen(int height);

// The sunken border style used for framed controls.
long gvGetControlBorderStyle();

// The toolkit's message box, arguments passed unchanged.
int gvMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent, int x, int y);

// Gives the descendant of parent with the id its context help text and, while
// tool tips are switched on, its tool tip (the help text when toolTip is empty).
// Nothing happens when no such window exists.
void gvSetHelpText(wxWindow* parent, int id, const wxString& helpText, const wxString& toolTip);

// Whether windows show tool tips: the one question every dialog, page and
// panel asks (their ShowToolTips) and gvSetHelpText follows.  The installed
// interface customisation answers (wxUICustomization::UseToolTips; the
// application's follows its setting); without one the configuration key
// "Misc/ShowToolTips" is read (default true).
bool gvToolTipsShown();

// The window itself when it is shown on screen and of the class (or derived),
// else the first such descendant, depth first; null when there is none.
wxWindow* gvFindDescendantOfClass(wxWindow* win, wxClassInfo* classInfo);
