// The main window's size and place at start-up: a first start shows every tool
// and as much of the Files page as the display holds, a stored size and place
// win but stay on the display, and the Files page's buttons keep their padding.
#include "mainwindowfixture.h"

#include "app/ebmainframe.h"
#include "app/ebmainpanel.h"
#include "guiactions.h"
#include "layoutchecks.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

std::string Describe(const wxRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

class MainWindowSize : public apptest::MainWindowRun {
protected:
    // A configuration without the welcome dialog and with the given lines in
    // its "Windows" group.
    void WriteConfig(const std::string& windowsGroup)
    {
        wxMkdir(m_user.config);
        ASSERT_TRUE(testutil::WriteBytes(m_user.ConfigFile(),
                                         "[Misc]\nShowWelcomeDialog=0\n[Windows]\n" + windowsGroup));
    }
};

} // namespace

TEST(MainWindowStartRect, AStoredSizeAndPlaceWinAndEverythingStaysOnTheDisplay)
{
    const wxRect large(0, 0, 1280, 1024);
    const wxRect small(0, 0, 800, 600);
    const wxRect defaults(365, 287, 550, 450); // the settings' defaults on the large display
    const struct {
        const char* name;
        wxRect settings;
        bool sizeStored, positionStored;
        wxSize fitting;
        wxRect area;
        wxRect expected;
    } rows[] = {
        {"first start grows to fit, centred", defaults, false, false, wxSize(850, 740), large,
         wxRect(215, 142, 850, 740)},
        {"first start on a small display", wxRect(125, 75, 550, 450), false, false, wxSize(560, 720), small,
         wxRect(120, 0, 560, 600)},
        {"a layout smaller than the default keeps the default", defaults, false, false, wxSize(500, 400), large,
         defaults},
        {"a stored size and place win", wxRect(30, 40, 600, 500), true, true, wxSize(850, 740), large,
         wxRect(30, 40, 600, 500)},
        {"a stored size without a place is centred", wxRect(365, 287, 600, 500), true, false, wxSize(850, 740),
         large, wxRect(340, 262, 600, 500)},
        {"a stored place without a size grows the window", wxRect(10, 20, 550, 450), false, true,
         wxSize(850, 740), large, wxRect(10, 20, 850, 740)},
        {"a stored size larger than the display shrinks", wxRect(-200, -100, 3000, 3000), true, true,
         wxSize(850, 740), small, small},
        {"a stored place off the display comes back", wxRect(2000, 1500, 600, 500), true, true, wxSize(850, 740),
         large, wxRect(680, 524, 600, 500)},
        {"a display that does not start at the origin", wxRect(0, 0, 600, 500), true, true, wxSize(850, 740),
         wxRect(1280, 24, 800, 576), wxRect(1280, 24, 600, 500)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const wxRect rect =
            ebMainFrameStartRect(row.settings, row.sizeStored, row.positionStored, row.fitting, row.area);
        EXPECT_EQ(Describe(row.expected), Describe(rect));
    }
}

// Runs at the test display's size, then once more on a screen of 800 x 600.
TEST_F(MainWindowSize, FirstStartShowsEveryToolAndAsMuchOfTheFilesPageAsTheDisplayHolds)
{
    WriteConfig("");
    ASSERT_TRUE(Start({}));
    ASSERT_NE(nullptr, OpenSample());
    Panel()->ShowPage(ebFILES_PAGE);
    // Measured once a window manager has placed the window and given it its
    // size: before, it can read as a sliver.
    EXPECT_TRUE(testutil::PumpUntilDrawn(Frame()));
    testutil::Pump(3);
    const wxRect area = wxDisplay(0u).GetClientArea();
    SCOPED_TRACE("display " + Describe(area));

    EXPECT_TRUE(area.Contains(Frame()->GetRect())) << Describe(Frame()->GetRect());
    wxToolBar* toolbar = Frame()->GetToolBar();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_LE(toolbar->GetBestSize().x, toolbar->GetClientSize().x) << "tools are hidden behind the arrow";

    wxScrolledWindow* page = Panel()->m_filesPage;
    const wxSize whole = page->GetSizer()->GetMinSize();
    if (Frame()->GetFittingSize().y <= area.height) {
        EXPECT_GE(page->GetClientSize().x, whole.x);
        EXPECT_GE(page->GetClientSize().y, whole.y) << "the Files page scrolls";
    } else {
        EXPECT_EQ(area.height, Frame()->GetSize().y) << "the window could be taller";
        EXPECT_GT(page->GetSize().x - page->GetClientSize().x, 0) << "the page scrolls with no scrollbar in sight";
    }
    EXPECT_EQ(Strings{}, testutil::SquashedButtons(Frame()));
    EXPECT_EQ(Strings{}, testutil::ClippedLabels(Frame()));

    // The text buttons beside the picture buttons fit their labels with the
    // same padding around the text, and the same height.
    auto* pictureButton = wxDynamicCast(page->FindWindow(ID_FILES_ADD), wxBitmapButton);
    ASSERT_NE(nullptr, pictureButton);
    const int padding = pictureButton->GetSize().x - pictureButton->GetBitmapLabel().GetWidth();
    for (int id : {ID_FILES_VIEW, ID_FILES_EDIT, ID_FILES_IMPORT}) {
        wxWindow* button = page->FindWindow(id);
        ASSERT_NE(nullptr, button) << id;
        SCOPED_TRACE(testutil::Utf8(button->GetLabel()));
        EXPECT_GE(button->GetSize().x - button->GetTextExtent(wxControl::RemoveMnemonics(button->GetLabel())).x, padding);
        EXPECT_EQ(pictureButton->GetSize().y, button->GetSize().y);
    }

    if (!testutil::DisplayNarrowerThan(1000)) {
        EXPECT_EQ(0, testutil::RerunOnScreen(wxT("800x600x24"),
                                             wxT("MainWindowSize.FirstStartShowsEveryToolAndAsMuchOfTheFilesPage*")));
    }
}

TEST_F(MainWindowSize, AStoredSizeAndPlaceWinButStayOnTheDisplay)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    const struct {
        const char* name;
        const char* windows;
        wxRect expected;
    } rows[] = {
        {"stored", "WindowX=30\nWindowY=40\nWindowWidth=600\nWindowHeight=500\n", wxRect(30, 40, 600, 500)},
        {"larger than the display", "WindowX=-200\nWindowY=-100\nWindowWidth=5000\nWindowHeight=5000\n", area},
        {"off the display", "WindowX=9000\nWindowY=9000\nWindowWidth=600\nWindowHeight=500\n",
         wxRect(area.GetRight() + 1 - 600, area.GetBottom() + 1 - 500, 600, 500)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteConfig(row.windows);
        ASSERT_TRUE(Start({}));
        // Where the window manager puts it, once it has.
        EXPECT_TRUE(testutil::PumpUntilDrawn(Frame()));
        testutil::PumpUntil([this, &row] { return Frame()->GetRect() == row.expected; });
        EXPECT_EQ(Describe(row.expected), Describe(Frame()->GetRect()));
        Quit();
    }
}
