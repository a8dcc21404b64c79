// Text fields over project texts of any length.  A field shows and edits a
// text whole when it can (pnFitsField); a longer text it shows read-only, by
// its start, with a note under it that says so and, in a field the user may
// edit, a Replace button that empties the field for a new text.  The part
// shown is never written back: the text stays whole until a new one is put
// in.  Nothing put into a one-line field (a key, a paste, a drop) is cut:
// what would take it past what it holds is refused whole, and the field says
// why.
#pragma once

#include "foundation/pntextutilities.h"

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/validate.h>

#include <functional>

class wxButton;
class wxStaticText;
class wxTextEntry;
class wxWindow;

// The words that say what a window shows of a long text and, when the text
// may be replaced, the button that replaces it.
class pnLongTextNote : public wxPanel {
public:
    explicit pnLongTextNote(wxWindow* parent);

    // Shows the words; with a replace action, the Replace button runs it,
    // without one there is no button.  With a width, the words wrap to it (to
    // no less than a short line), so that a narrow field keeps its place.
    void SetNote(const wxString& words, std::function<void()> replace, int width = -1);

    // Lays the window out again after the note was shown or hidden: a dialog
    // grows to show it whole, a scrolled page scrolls further.
    void Relayout();

    wxStaticText* GetWords() const { return m_words; }
    wxButton* GetReplaceButton() const { return m_replace; }

private:
    wxStaticText* m_words;
    wxButton* m_replace;
    std::function<void()> m_action;
};

// The rule every window that edits a project text follows, whatever shows
// the text (a text field, a combo box, a row of a property grid): a text
// that fits a field (pnFitsField) is shown whole and edited; a longer one is
// shown by its start, read-only, and kept whole; Replace empties the window
// for a new text, and the whole text stays until the user puts one in, so
// that a Replace pressed by mistake loses nothing.  A plain object: the
// window that shows the text asks it what to show and what to give back.
class pnExcerptedText {
public:
    pnExcerptedText() = default;
    explicit pnExcerptedText(const wxString& text) { Show(text); }

    // Starts over on a text of the project.
    void Show(const wxString& text);
    // Starts over on a text the user chose (a chooser's or a list's pick):
    // shown as Show shows it, and given back by Take however long.
    void Choose(const wxString& text);
    // Empties what the window shows, for the user to put a new text in place
    // of the whole one.  Nothing when the window shows its text whole.
    void Replace();
    // The window now holds value (the user edited it): a value that holds a
    // text ends Replace.
    void Edited(const wxString& value);

    // The window shows part of the text, read-only.
    bool ShowsPart() const { return m_part; }
    // Replace emptied the window and no new text has come yet.
    bool IsReplacing() const { return m_replacing; }
    // What the window shows: the text whole, its start, or nothing while
    // replacing.
    wxString Shown() const;
    // The text the window stands for.
    const wxString& Whole() const { return m_whole; }
    // The words of the note beside the window; empty when it needs none.
    wxString NoteWords() const;
    // Reads back value, what the window holds, into text, unless the window
    // shows part of a text (text then stays, or takes the text the user
    // chose) or is still empty after Replace (text stays).  True when text
    // changed.
    bool Take(const wxString& value, wxString& text);

private:
    wxString m_whole;
    bool m_part = false;
    bool m_chosen = false;
    bool m_replacing = false;
};

// Shows project texts in text controls and combo boxes, and takes them back,
// as pnExcerptedText rules.  The state of a field that shows part of a text
// lives with the field (in its note), so whoever binds the field again finds
// it.  Every one-line field shown here is guarded (pnGuardEntry).
class pnExcerptedField {
public:
    // Shows the text in the field (without a text-changed event): whole and
    // as editable as the field was made, or, when it does not fit, its start,
    // read-only, with the note.
    static void Show(wxWindow* field, const wxString& text);
    // The field's text into text, unless the field shows part of a text or
    // was emptied by Replace and holds no new text yet: text is then left as
    // it is.  True when text changed.
    static bool Take(wxWindow* field, wxString& text);
    // True while the field shows part of a text it keeps whole.
    static bool IsExcerpt(wxWindow* field);
    // True while the field, emptied by Replace, waits for a new text.
    static bool IsReplacing(wxWindow* field);
    // Empties a field that shows part of a text, as its Replace button does:
    // it waits for a new text and keeps the whole one until then.  Nothing
    // for a field that shows its text whole or offers no Replace.
    static void AwaitNewText(wxWindow* field);
    // The text the field stands for: the whole text while it shows a part or
    // waits for a new one.
    static wxString WholeText(wxWindow* field);
    // Puts a new text into the field as a user's choice does (a chooser's
    // pick), with a text-changed event: it replaces a text shown in part,
    // and is itself shown in part, and given back whole, when it is long.
    static void Replace(wxWindow* field, const wxString& text);

    // The text entry of a text control or combo box; null for other windows.
    static wxTextEntry* EntryOf(wxWindow* window);
    // The note under the field, once it has shown part of a text (hidden
    // while it shows a text whole); null before.
    static pnLongTextNote* NoteOf(wxWindow* field);
};

// Binds a text control (or combo box) to a string held elsewhere, as the
// toolkit's generic validator does, through pnExcerptedField.
class pnExcerptValidator : public wxValidator {
public:
    // The string is not owned and must outlive the validator and its copies.
    explicit pnExcerptValidator(wxString* text);
    pnExcerptValidator(const pnExcerptValidator& other);

    wxObject* Clone() const override { return new pnExcerptValidator(*this); }
    // Always true.
    bool Validate(wxWindow* parent) override;
    // False, changing nothing, for a window that is not a text entry.
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* m_text;
};
