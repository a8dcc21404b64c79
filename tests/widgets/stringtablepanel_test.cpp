// The string table panel: one bound field per entry, filled and read back by
// the usual data transfer.
#include "widgets/wxstringtablepanel.h"
#include "widgets/pnwindowvariant.h"
#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The three entries cover a replaced text, one without a replacement and one with a letter outside
// ASCII.
struct StringTablePanelTest : testing::Test {
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("strings"), wxDefaultPosition, wxSize(400, 300));
        table.AddString(wxT("Table of Contents"), wxT("Inhalt"));
        table.AddString(wxT("Cover Page"), wxString());
        table.AddString(wxT("Contributions by"), wxT("Mit Beitr\u00E4gen von"));
    }
    void TearDown() override
    {
        // Destroying a top-level window is put off until events are handled. Pumping here removes
        // the panel while the table it points to still exists.
        frame->Destroy();
        testutil::Pump();
    }

    std::vector<wxTextCtrl*> Fields(wxWindow* panel)
    {
        // Takes direct children in the order of their creation, so field i belongs to entry i of
        // the table.
        std::vector<wxTextCtrl*> out;
        for (wxWindow* child : panel->GetChildren())
            if (auto* t = wxDynamicCast(child, wxTextCtrl))
                out.push_back(t);
        return out;
    }

    wxFrame* frame = nullptr;
    wxStringTable table;
};

} // namespace

TEST_F(StringTablePanelTest, ShowsNoRowsUntilGivenATableThenOneFieldPerEntry)
{
    // Without a table the panel has no rows, but its sizer is already there for the rows added
    // later.
    auto* panel = new wxStringTablePanel(nullptr, frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    testutil::Pump();

    EXPECT_EQ(wxT("panel"), panel->GetName());
    EXPECT_EQ(pnGetWindowVariant(), panel->GetWindowVariant());
    EXPECT_TRUE(panel->GetChildren().empty());
    ASSERT_NE(nullptr, panel->GetSizer());

    // The panel keeps the address of the table and makes no copy, which is why edits can be
    // checked in the fixture's own table below.
    panel->RebuildTable(&table);
    EXPECT_EQ(&table, panel->GetTable());
    ASSERT_EQ(6u, panel->GetChildren().size());
    const wxWindowList& children = panel->GetChildren();
    // Each entry adds a label and then a field, so three entries give six children. Child i
    // belongs to entry i / 2: children 4 and 5 are the label and the field of entry 2.
    size_t i = 0;
    for (wxWindow* child : children) {
        EXPECT_EQ(wxID_STATIC, child->GetId());
        if (i % 2 == 0) {
            auto* label = wxDynamicCast(child, wxStaticText);
            ASSERT_NE(nullptr, label);
            EXPECT_EQ(table.GetName(i / 2), label->GetLabel());
        } else {
            EXPECT_NE(nullptr, wxDynamicCast(child, wxTextCtrl));
        }
        ++i;
    }

    // Transfer shows the stored values, empty where nothing is replaced.
    ASSERT_TRUE(panel->TransferDataToWindow());
    std::vector<wxTextCtrl*> fields = Fields(panel);
    ASSERT_EQ(3u, fields.size());
    EXPECT_EQ(wxT("Inhalt"), fields[0]->GetValue());
    EXPECT_EQ(wxString(), fields[1]->GetValue());
    EXPECT_EQ(wxT("Mit Beitr\u00E4gen von"), fields[2]->GetValue());

    // Edits go straight into the table; an emptied field drops the replacement.
    fields[0]->SetValue(wxString());
    fields[1]->SetValue(wxT("Couverture"));
    ASSERT_TRUE(panel->TransferDataFromWindow());
    // An entry without a replacement gives its own name through GetString. Only GetStringRaw shows
    // that the stored text is empty.
    EXPECT_EQ(wxT("Table of Contents"), table.GetString(wxT("Table of Contents")));
    EXPECT_EQ(wxString(), table.GetStringRaw(0));
    EXPECT_EQ(wxT("Couverture"), table.GetString(wxT("Cover Page")));
    EXPECT_EQ(wxT("Mit Beitr\u00E4gen von"), table.GetStringRaw(2));
}

TEST_F(StringTablePanelTest, ManyEntriesScrollInsideTheGivenSpace)
{
    // With the three entries of the fixture this makes 43 fields, and 86 children once the labels
    // are counted.
    for (int n = 0; n < 40; ++n)
        table.AddString(wxString::Format(wxT("Word %d"), n), wxString());
    auto* panel = new wxStringTablePanel;
    // Given a table at creation, the panel builds and fills its rows at once.
    ASSERT_TRUE(panel->Create(&table, frame));
    // The fields are read with no transfer call before them, so Create itself must have filled
    // them.
    std::vector<wxTextCtrl*> fields = Fields(panel);
    ASSERT_EQ(43u, fields.size());
    EXPECT_EQ(wxT("Mit Beitr\u00E4gen von"), fields[2]->GetValue());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    testutil::Pump();

    EXPECT_EQ(86u, panel->GetChildren().size());
    // The rows are taller than the space the frame gives, so the panel has to scroll. The sizes
    // mean something only after the frame has been shown and laid out above.
    EXPECT_GT(panel->GetVirtualSize().y, panel->GetClientSize().y);
    int xUnit = 0, yUnit = 0;
    panel->GetScrollPixelsPerUnit(&xUnit, &yUnit);
    EXPECT_EQ(10, xUnit);
    EXPECT_EQ(10, yUnit);
}
