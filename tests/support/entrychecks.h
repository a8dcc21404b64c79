// The check that every one-line field of a window takes a text whole or
// refuses it whole: each editable one-line text control, combo box and combo
// control in the window's tree is guarded (pnGuardEntry).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class wxWindow;

namespace testutil {

// The one-line entries of the tree (the top one included) a user can type or
// paste into: one-line text controls not made read-only (a field that shows
// part of a long text is read-only only for now), combo boxes and combo
// controls with an entry.  A combo control's own text control counts as the
// combo control.
std::vector<wxWindow*> EditableEntries(wxWindow* top);

// Whether a tree without an entry fails the check: a walk that finds none
// looked in the wrong window, unless the window has none today (every one of
// its fields read-only) and one added later is to be guarded too.
enum EntriesExpected { EntriesMustBeThere, EntriesMayBeNone };

// Fails the test, naming where and each entry, for every entry of the tree
// that is not guarded, and, unless told otherwise, when the tree holds no
// entry at all.  Returns the number of entries seen.
size_t ExpectEntriesGuarded(wxWindow* top, const std::string& where, EntriesExpected expected = EntriesMustBeThere);

} // namespace testutil
