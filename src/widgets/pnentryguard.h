// One-line text entries that never keep part of what is put into them.  The
// toolkit's entry holds at most pnFIELD_TEXT_BYTES bytes of UTF-8 and cuts,
// without a word, whatever would take it further: a paste, a drop, a
// middle-click paste, an input method's text, a key.  A guarded entry refuses
// such an insertion whole instead, is left as it was (a selection the
// insertion was to replace comes back), and tells the user why.
#pragma once

#include <wx/string.h>

class wxWindow;

// Guards the entry of a one-line text control, a combo box or a combo control
// (its text control), every road a text takes into it; a multi-line text
// control, which holds any length, and every other window are left alone.
// Guarding an entry again changes nothing.  True when the window has a
// guarded entry.  The message comes once the event being handled is done,
// over the window's top-level window.
bool pnGuardEntry(wxWindow* window);

// Whether the window's entry is guarded (pnGuardEntry): a one-line text
// control, a combo box or a combo control whose entry is, or, for the text
// control a combo control types into, its combo control's.  False for every
// other window.
bool pnIsEntryGuarded(wxWindow* window);

// Asks for a one-line text in the toolkit's text entry dialog, as
// wxGetTextFromUser does, with its entry guarded: the text typed, or empty
// after Cancel.  A starting value the entry cannot hold whole is not
// offered (the entry would cut it, and OK would give the cut back): the
// entry starts empty, and an empty answer is the caller's "keep it".
wxString pnGetTextFromUser(const wxString& message, const wxString& caption, const wxString& value,
                           wxWindow* parent);
