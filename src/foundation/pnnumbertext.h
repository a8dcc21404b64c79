// Reading integers from text by the C library's atoi rules, without its
// undefined behaviour on overflow.
#pragma once

#include <wx/string.h>

// Leading blanks, an optional sign and the leading digits; no digits give 0.
// Values beyond the range of int are clamped to it.
int pnAtoi(const wxString& text);
