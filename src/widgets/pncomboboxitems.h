// Filling a combo box with many items at once.
#pragma once

class wxArrayString;
class wxComboBox;

// Replaces the items of the combo box by these, in this order, as Clear and
// Append would, and leaves nothing selected.  The toolkit's combo box takes
// longer for each item the more it holds (its pop-up menu looks through all
// its entries for every item added or removed): here the pop-up is a list
// while the items change, and a menu again after, so that the work grows with
// the number of items, not its square.
void pnSetComboBoxItems(wxComboBox* combo, const wxArrayString& items);
