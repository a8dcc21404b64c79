// A general validator like the toolkit's generic one (a bool, an int, a string or
// an array of ints between a variable and a standard control) that also translates
// choices: a choice or list box bound to a string shows translated labels while the
// variable holds the untranslated value of the selected item.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/validate.h>

class wxGenericTranslatedValidator : public wxValidator {
    wxDECLARE_CLASS(wxGenericTranslatedValidator);

public:
    explicit wxGenericTranslatedValidator(bool* value);
    explicit wxGenericTranslatedValidator(int* value);
    // values[i] is the untranslated value of the control's item i.
    wxGenericTranslatedValidator(wxString* value, const wxArrayString& values);
    explicit wxGenericTranslatedValidator(wxArrayInt* value);
    wxGenericTranslatedValidator(const wxGenericTranslatedValidator& other);

    bool Copy(const wxGenericTranslatedValidator& other);
    wxObject* Clone() const override { return new wxGenericTranslatedValidator(*this); }

    // Always true.
    bool Validate(wxWindow* parent) override;

    // True when the window is of a supported kind and a variable of a type that kind
    // takes is bound; false without a window, for another kind of window, or with
    // nothing suitable bound.
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    void Initialize();
    // Both transfers: the window's kind decides which variable moves and how.
    bool Transfer(bool toWindow);

    bool* m_pBool;
    int* m_pInt;
    wxString* m_pString;
    wxArrayInt* m_pArrayInt;
    wxArrayString m_values;
};
