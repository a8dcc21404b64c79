// Small pieces every page of the new-project wizard shares: the bold page
// heading, help texts with optional tool tips, and the message boxes of the
// page checks.
#pragma once

#include <wx/string.h>

class wxStaticText;
class wxWindow;

// A static text in the bold form of the system's default GUI font.
wxStaticText* ebCreateWizardHeading(wxWindow* parent, const wxString& text);

// Gives the control its context help text (unless helpText is false) and,
// while tool tips are switched on, the same text as its tool tip.
void ebSetWizardHelp(wxWindow* control, const wxString& text, bool helpText = true);

// A message box with an OK button over the page's top-level window.
void ebWizardMessage(wxWindow* page, const wxString& message, const wxString& caption, long icon);
