// The program's message boxes: the toolkit's message box built from the
// toolkit's own controls, so that the box carries the window icon of its kind,
// is wide enough for its caption, wraps its text to fit the screen, and
// closes on Escape like on its close box;
// and the hook that shows it wherever the toolkit's native box was asked for.
#pragma once

#include <wx/artprov.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
// After the toolkit's message box, which it builds on.
#include <wx/generic/msgdlgg.h>

// The art of a message box's kind from its icon bits: error (wxICON_ERROR),
// warning (wxICON_WARNING), question (wxICON_QUESTION), else information.
// Empty for wxICON_NONE.
wxArtID pnMessageBoxArtId(long iconBits);

// Gives a message box the window icon of its kind from the art provider, in
// every size it has (nothing for an empty id).
void pnSetMessageBoxIcon(wxTopLevelWindow* box, const wxArtID& art);

// The client width a dialog needs so that the window manager can show its
// caption whole: the caption in the bold user interface font (title bars are
// drawn bold), with room for the window icon and three title-bar buttons.
int pnCaptionWidth(const wxString& caption);

// The widest a message box may be on the display that shows window (the
// first display when it is on none yet): the display's work area less a
// margin on either side, so that the whole box, frame included, stays on it.
int pnMessageBoxWidthLimit(const wxWindow* window);

// The widest a message box's text may run in font, in a box that needs
// otherWidth beside its text (borders and picture): what the display leaves
// (pnMessageBoxWidthLimit), and no more than a line of about eighty
// characters, which is as long as a line reads well.
int pnMessageTextWidth(const wxWindow* window, int otherWidth, const wxFont& font);

// The text with line feeds put in so that no line is wider than width in
// font: between words, the blank at the break left out; a word wider than
// the line on its own (a long file name or path) after its last slash that
// fits, else between two characters.
// The text's own line feeds stay where they are.
wxString pnWrapMessageText(const wxString& text, const wxFont& font, int width);

// The message box itself.  Escape and the close box end it with wxID_CANCEL,
// or with wxID_NO on a Yes/No question that has no Cancel button; the window
// icon is that of the box's icon style (none with wxICON_NONE).
class pnMessageDialog : public wxGenericMessageDialog {
public:
    pnMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption = wxMessageBoxCaptionStr,
                    long style = wxOK | wxCENTRE);

protected:
    // Called while the box lays out its controls, once the window exists: the
    // icon and the room for the caption are added here.
    void AddMessageDialogDetails(wxSizer* sizer) override;

private:
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
};

// While registered, shows every message box that asks for the toolkit's
// native one (wxMessageBox and wxMessageDialog, the toolkit's log messages
// included) as a pnMessageDialog with the same parent, texts, style and button
// labels, and gives back what that returned.
class pnMessageBoxHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// Registers the one pnMessageBoxHook of the process (true) or takes it away
// (false); returns whether it was registered before (for pnScopedInstall).
bool pnSetProgramMessageBoxes(bool shown);
