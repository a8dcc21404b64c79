// The cover designer's commands on a design, without a window: the guards
// that make a command leave the design alone, and the path a template is
// saved to.
#include "covertestutil.h"
#include "testutil.h"

#include "cover/cdcoverdesigncommands.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace covertest;
using testutil::Utf8;

TEST(DesignCommands, CommandsThatAreNotAllowedLeaveTheDesignAlone)
{
    // The locked "Background" first, then two objects of the user's.
    cdCoverDesign design = MakeDefaultDesign();
    design.m_objects.Add(MakeObject(wxT("Box"), 0, 0, 100, 100));
    design.m_objects.Add(MakeObject(wxT("Band"), 0, 700, 600, 100));
    cdCoverDesignCommands commands(design);

    const struct {
        int index;
        int step;
        bool allowed;
    } moves[] = {{0, -1, false}, {0, 1, true}, {2, -1, true}, {2, 1, false},
                 {-1, 1, false}, {3, -1, false}, {1, 2, false}};
    for (const auto& row : moves)
        EXPECT_EQ(row.allowed, commands.CanMove(row.index, row.step)) << row.index << " by " << row.step;
    EXPECT_FALSE(commands.CanChange(0)) << "the background is locked";
    EXPECT_TRUE(commands.CanChange(2));
    EXPECT_FALSE(commands.CanChange(3));

    const std::string before = RecordBytes(design, false);
    commands.Delete(0);
    commands.Delete(3);
    commands.Rename(0, wxT("Canvas"));
    commands.Rename(-1, wxT("Nothing"));
    EXPECT_EQ(0, commands.Move(0, -1));
    EXPECT_EQ(2, commands.Move(2, 1));
    EXPECT_FALSE(commands.PasteImage(3, wxImage(4, 4)));
    EXPECT_EQ(before, RecordBytes(design, false));

    // Allowed, a move gives the object's new place.
    EXPECT_EQ(1, commands.Move(2, -1));
    EXPECT_EQ("Band", Utf8(design.m_objects[1].m_name));
    EXPECT_EQ(700, design.m_objects[1].m_y);
}

// A design holds at most cdMAX_DESIGN_OBJECTS objects (a project file with
// more is refused): each way to add one stops there, with the design as it
// was and the bound as the reason.
TEST(DesignCommands, NoObjectIsAddedBeyondTheBound)
{
    testutil::TempDir dir;
    const wxString picture = dir.File(wxT("picture.png"));
    ASSERT_TRUE(wxImage(8, 6).SaveFile(picture, wxBITMAP_TYPE_PNG));
    cdCoverDesign design = MakeDefaultDesign();
    while (design.m_objects.GetCount() < size_t(cdMAX_DESIGN_OBJECTS) - 1)
        design.m_objects.Add(MakeObject(wxString::Format(wxT("Box %d"), int(design.m_objects.GetCount())), 0, 0, 1, 1));
    cdCoverDesignCommands commands(design);
    ASSERT_TRUE(commands.CanAdd());
    EXPECT_EQ(cdMAX_DESIGN_OBJECTS - 1, commands.AddText(wxT("Last")));
    EXPECT_FALSE(commands.CanAdd());

    wxString problem;
    EXPECT_EQ(-1, commands.AddText(wxT("Text")));
    EXPECT_EQ(-1, commands.AddBox(wxT("Box")));
    EXPECT_EQ(-1, commands.AddImage(wxT("Image"), picture, problem));
    EXPECT_EQ("A cover design holds at most 10,000 objects.", Utf8(problem));
    ASSERT_EQ(size_t(cdMAX_DESIGN_OBJECTS), design.m_objects.GetCount());
    EXPECT_EQ("Last", Utf8(design.m_objects.Last().m_name));
}

TEST(DesignCommands, SavedTemplatesGetTheirExtension)
{
    const struct {
        const char* chosen;
        const char* saved;
    } rows[] = {
        {"/t/mycover", "/t/mycover.dtempl"},    {"/t/mycover.", "/t/mycover.dtempl"},
        {"/t/a.dtempl", "/t/a.dtempl"},         {"/t/a.DTEMPL", "/t/a.DTEMPL"},
        {"/t/my.cover", "/t/my.cover"},         {"/t.d/plain", "/t.d/plain.dtempl"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.saved, Utf8(cdCoverDesignCommands::TemplateSavePath(wxString::FromUTF8(row.chosen))));
}
