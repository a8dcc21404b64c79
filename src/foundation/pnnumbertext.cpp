/*
 * Reads the decimal integer at the start of a text, after blanks and one optional sign, and
 * ignores what follows it. Values beyond the range of int are clamped to its ends, and a text
 * without leading digits gives 0.
 */
#include "foundation/pnnumbertext.h"

#include <climits>

int pnAtoi(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    const wxString::const_iterator end = text.end();
    // isspace() in the C locale: space, tab, line feed, vertical tab, form feed, carriage return.
    while (it != end && (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\v' || *it == '\f' || *it == '\r'))
        ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = (*it == '-');
        ++it;
    }
    long long value = 0;
    for (; it != end && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + (wxChar(*it) - '0');
        // Capping at each digit keeps long numbers from overflowing; the cap is INT_MAX + 1 so
        // that INT_MIN can still be reached.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}
