// Filling a combo box with many items at once.
#include "widgets/pncomboboxitems.h"

#include "guitestutil.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include <gtk/gtk.h>

namespace {

wxArrayString Names(size_t count)
{
    wxArrayString names;
    for (size_t i = 0; i < count; ++i)
        names.Add(wxString::Format(wxT("Object %zu"), i));
    return names;
}

} // namespace

// Items replaced whole, in their order, nothing selected, and emptied again,
// in time that grows with their number, not its square (the toolkit's own
// filling, an item at a time into its pop-up menu, takes some hundred times
// as long for ten times the items, and its emptying as long again); the
// pop-up a menu again after.
TEST(ComboBoxItems, ManyItemsFillInTimeLinearInThemAndThePopUpStaysAMenu)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Combo box"));
    frame->Show();
    testutil::Pump();
    const auto combo = [frame] {
        return new wxComboBox(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY);
    };
    const auto fillAndEmpty = [&combo](const wxArrayString& names) {
        wxComboBox* box = combo();
        pnSetComboBoxItems(box, names);
        pnSetComboBoxItems(box, wxArrayString());
        delete box;
    };
    const wxArrayString many = Names(10000), fewer = Names(1000);
    // Some fifteen times as long (the menu made again takes a little longer
    // for each item the more it holds); item by item, some 170 times.
    const double most = 50;
    const testutil::Costs costs =
        testutil::CompareCosts([&] { fillAndEmpty(many); }, [&] { fillAndEmpty(fewer); }, most);
    EXPECT_LT(costs.Ratio(), most) << costs.Text();

    wxComboBox* box = combo();
    pnSetComboBoxItems(box, fewer);
    box->SetSelection(3);
    pnSetComboBoxItems(box, many);
    EXPECT_EQ(many, box->GetStrings());
    EXPECT_EQ(wxNOT_FOUND, box->GetSelection());
    gboolean asList = TRUE;
    gtk_widget_style_get(box->GetHandle(), "appears-as-list", &asList, nullptr);
    EXPECT_FALSE(asList);
    pnSetComboBoxItems(box, Names(3));
    EXPECT_EQ(Names(3), box->GetStrings());
    box->SetSelection(2);
    EXPECT_EQ("Object 2", testutil::Utf8(box->GetStringSelection()));
    frame->Destroy();
    testutil::Pump();
}
