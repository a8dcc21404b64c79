// A validator that binds a control to a wxVariant held elsewhere (the value of a
// book metadata element): the toolkit's generic validator moves the value between
// the control and a holder of the variant's type inside this validator, and the
// holder is copied from and to the variant. Variants of type "string", "long" and
// "bool" are handled.  A string in a text control goes through pnExcerptedField:
// shown whole where it fits, else in part, read-only, and kept whole.
#pragma once

#include "widgets/pnexcerptfield.h"

#include <wx/valgen.h>
#include <wx/variant.h>

class wxGenericVariantValidator : public wxGenericValidator {
    wxDECLARE_CLASS(wxGenericVariantValidator);

public:
    // The variant is not owned and must outlive the validator and every copy of it
    // (the window keeps a copy).
    explicit wxGenericVariantValidator(wxVariant* variant);
    // The copy binds a holder of its own, never the other validator's.
    wxGenericVariantValidator(const wxGenericVariantValidator& other);

    void Init();
    bool Copy(const wxGenericVariantValidator& other);
    wxObject* Clone() const override { return new wxGenericVariantValidator(*this); }

    // Always true.
    bool Validate(wxWindow* parent) override;

    // Both false, changing neither the control nor the variant, for a variant of
    // another type, a null variant or none.
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    // Binds the holder that matches the variant's type; false when none does.
    virtual bool InitializeFromVariant();

    wxVariant* GetVariant() const { return m_variant; }

private:
    wxVariant* m_variant;
    int m_longValue;
    bool m_boolValue;
    wxString m_stringValue;
};
