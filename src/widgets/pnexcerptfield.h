// Text fields over project texts of any length.  A field shows and edits a
// text whole when it can (pnFitsField); a longer text it shows read-only, by
// its start, with a note under it that says so and, in a field the user may
// edit, a Replace button that empties the field for a new text.  The part
// shown is never written back: the text stays whole until it is replaced.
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

// Shows project texts in text controls and combo boxes, and takes them back.
// The state of a field that shows part of a text lives with the field (in
// its note), so whoever binds the field again finds it.
class pnExcerptedField {
public:
    // Shows the text in the field (without a text-changed event): whole and
    // as editable as the field was made, or, when it does not fit, its start,
    // read-only, with the note.
    static void Show(wxWindow* field, const wxString& text);
    // The field's text into text, unless the field shows part of a text:
    // text is then left as it is.  True when text changed.
    static bool Take(wxWindow* field, wxString& text);
    // True while the field shows part of a text it keeps whole.
    static bool IsExcerpt(wxWindow* field);
    // The text the field stands for: the whole text while it shows a part.
    static wxString WholeText(wxWindow* field);
    // Puts a new text into the field as a user's choice does (a chooser's
    // pick), with a text-changed event: it replaces a text shown in part.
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
