// Text fields over texts of any length: a field shows at most an excerpt of
// its text (the toolkit lays out all it is given, and a field of megabytes
// freezes its window), and an excerpt the user left alone gives back the whole
// text it stands for, so that showing a text never cuts it.
#pragma once

#include "foundation/pntextutilities.h"

#include <wx/string.h>
#include <wx/validate.h>

class wxTextEntry;
class wxWindow;

// What one field shows of its text.
class pnExcerptedField {
public:
    // Shows the text in the field, or its excerpt of length characters when
    // it is longer (without a text-changed event).
    void Show(wxTextEntry& field, const wxString& text, size_t length = pnSHOWN_FIELD_LENGTH);
    // The field's text into text, unless the field still shows the excerpt
    // that Show put there: text is then left whole.  True when text changed.
    bool Take(const wxTextEntry& field, wxString& text) const;
    // True while the field is meant to show an excerpt, not the whole text.
    bool IsExcerpt() const { return m_excerpt; }

    // The text entry of a text control or combo box; null for other windows.
    static wxTextEntry* EntryOf(wxWindow* window);

private:
    wxString m_shown;
    bool m_excerpt = false;
};

// Binds a text control (or combo box) to a string held elsewhere, as the
// toolkit's generic validator does, through a pnExcerptedField.
class pnExcerptValidator : public wxValidator {
public:
    // The string is not owned and must outlive the validator and its copies.
    explicit pnExcerptValidator(wxString* text, size_t length = pnSHOWN_FIELD_LENGTH);
    pnExcerptValidator(const pnExcerptValidator& other);

    wxObject* Clone() const override { return new pnExcerptValidator(*this); }
    // Always true.
    bool Validate(wxWindow* parent) override;
    // False, changing nothing, for a window that is not a text entry.
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* m_text;
    size_t m_length;
    pnExcerptedField m_field;
};
