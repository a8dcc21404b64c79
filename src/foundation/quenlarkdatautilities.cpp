// Small helpers over the toolkit's containers.
#include "foundation/quenlarkdatautilities.h"

// Sorting puts equal strings side by side, so comparing with the last kept one suffices: b, a, b
// becomes a, b.
bool QuenlarkDataUtilities::Dedupe(wxArrayString& list)
{
    list.Sort();
    const size_t before = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (kept == 0 || list[i] != list[kept - 1])
            list[kept++] = list[i];
    }
    if (kept < list.size())
        list.RemoveAt(kept, list.size() - kept);
    return list.size() < before;
}
