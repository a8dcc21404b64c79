// The handler for the toolkit's built-in variant types.
#pragma once

#include "foundation/wxvarianthandler.h"

// Value encodings:
//   "string", "datetime" (text in "%c" form, empty when invalid)  a string
//   "long"    64-bit integer, the 32-bit value sign-extended; read back as its low 32 bits
//   "double"  10-byte extended value          "bool"  one byte, 0 or 1
//   "char"    one byte, the low 8 bits of the code
//   "list"    16-bit count, then complete records
//   "arrstring", "stringlist"  16-bit count, then strings ("stringlist" is read only)
//   "null", "void*"  no bytes; reading keeps the variant's previous value
class wxStandardVariantHandler : public wxVariantHandler {
public:
    explicit wxStandardVariantHandler(const wxString& name = wxEmptyString) : wxVariantHandler(name) {}

    bool ReadValue(const wxString& type, wxVariant& variant, wxInputStream& stream,
                   wxDataInputStream& data) override;
    bool WriteValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data) override;
    bool CanHandle(const wxString& type) override;
    wxVariant GetDefaultValue(const wxString& type) override;

    // Lists inside lists deeper than this are refused when reading, so that a
    // damaged file cannot exhaust the stack.
    enum { MaxListDepth = 256 };

private:
    wxDECLARE_DYNAMIC_CLASS(wxStandardVariantHandler);
};
