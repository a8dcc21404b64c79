// Small helpers over the toolkit's containers.
#pragma once

#include <wx/arrstr.h>

class QuenlarkDataUtilities {
public:
    // Sorts the list (case-sensitive, character-code order) and keeps one of each
    // value. True when anything was removed.
    static bool Dedupe(wxArrayString& list);
};
