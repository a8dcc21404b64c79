// The built program under a real window manager (openbox on an X server of
// the test's own): what the user sees first is the welcome dialog on top of
// the main window, also when the window starts maximized; the window is up
// without the toolkit's GL set-up, unless the user asks for it.
#include "shelltestsupport.h"

#include "guitestutil.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using shelltest::Xprop;
using testutil::Utf8;

std::vector<std::string> WindowIds(const std::string& text)
{
    std::vector<std::string> ids;
    const std::regex id("0x[0-9a-f]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        ids.push_back(it->str());
    return ids;
}

// The managed windows from the bottom of the stack to its top, by title,
// with the active one and whether the main window is maximized.
struct Stacking {
    std::vector<std::string> titles;
    std::string active;
    bool mainMaximized = false;

    std::string Describe() const
    {
        std::string text = "bottom to top:";
        for (const std::string& title : titles)
            text += " [" + title + "]";
        return text + "; active [" + active + "]" + (mainMaximized ? "; main window maximized" : "");
    }
    int Index(const std::string& title) const
    {
        for (size_t i = 0; i < titles.size(); ++i) {
            if (titles[i] == title)
                return static_cast<int>(i);
        }
        return -1;
    }
};

std::string Title(const std::string& display, const std::string& window)
{
    const std::string text = Xprop(display, {"-id", window, "WM_NAME"});
    const size_t open = text.find('"');
    const size_t close = text.rfind('"');
    return open != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : std::string();
}

Stacking ReadStacking(const std::string& display, const std::string& mainTitle)
{
    Stacking stacking;
    for (const std::string& window : WindowIds(Xprop(display, {"-root", "_NET_CLIENT_LIST_STACKING"}))) {
        const std::string title = Title(display, window);
        stacking.titles.push_back(title);
        if (title == mainTitle) {
            stacking.mainMaximized = Xprop(display, {"-id", window, "_NET_WM_STATE"}).find(
                                         "_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
        }
    }
    const std::vector<std::string> active = WindowIds(Xprop(display, {"-root", "_NET_ACTIVE_WINDOW"}));
    if (!active.empty())
        stacking.active = Title(display, active[0]);
    return stacking;
}

// An X server of this test's own with openbox on it.
class ManagedDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string problem = m_managed.Start(m_user);
        ASSERT_EQ("", problem);
        m_display = m_managed.Display();
    }

    testutil::TempDir m_home;
    testutil::UserFolders m_user{m_home.Path()};
    shelltest::ManagedServer m_managed;
    std::string m_display;
};

} // namespace

TEST_F(ManagedDisplay, WelcomeDialogOpensOnTopOfTheMaximizedMainWindow)
{
    // A main window that the last run left maximized.
    ASSERT_TRUE(wxMkdir(m_user.config));
    ASSERT_TRUE(testutil::WriteBytes(m_user.ConfigFile(), "[Misc]\nFrameStatus=3\n"));
    shelltest::BackgroundProgram program;
    ASSERT_TRUE(program.Start({Utf8(shelltest::ProgramPath())}, shelltest::ProgramEnvironment(m_user, m_display)));

    // Once the window manager has settled both windows, the dialog is above
    // the main window and has the keyboard.
    const std::string mainTitle = "Quenlark Pimbrel";
    const std::string welcomeTitle = "Welcome to Pimbrel";
    Stacking seen;
    const bool onTop = testutil::PumpUntil(
        [&] {
            seen = ReadStacking(m_display, mainTitle);
            return seen.mainMaximized && seen.active == welcomeTitle
                && seen.Index(welcomeTitle) > seen.Index(mainTitle) && seen.Index(mainTitle) >= 0;
        },
        60000);
    EXPECT_TRUE(onTop) << seen.Describe();
    EXPECT_TRUE(program.Running());
}

TEST_F(ManagedDisplay, TheMainWindowComesUpWithoutGlUnlessTheUserAsksForIt)
{
    ASSERT_TRUE(wxMkdir(m_user.config));
    ASSERT_TRUE(testutil::WriteBytes(m_user.ConfigFile(), "[Misc]\nShowWelcomeDialog=0\n"));
    const struct {
        const char* user;  // GDK_GL as the user set it; null: not set
        bool glLoaded;
    } rows[] = {
        {nullptr, false},
        {"always", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.user ? row.user : "not set");
        std::vector<std::string> environment = shelltest::ProgramEnvironment(m_user, m_display);
        if (row.user)
            environment.push_back(std::string("GDK_GL=") + row.user);
        shelltest::BackgroundProgram program;
        ASSERT_TRUE(program.Start({Utf8(shelltest::ProgramPath())}, environment));
        Stacking seen;
        ASSERT_TRUE(testutil::PumpUntil(
            [&] {
                seen = ReadStacking(m_display, "Quenlark Pimbrel");
                return seen.Index("Quenlark Pimbrel") >= 0;
            },
            60000))
            << seen.Describe();
        // The GL libraries stay loaded in a program that has set GL up.
        const std::string maps = testutil::ReadBytes(wxString::Format(wxT("/proc/%d/maps"), program.Pid()));
        ASSERT_FALSE(maps.empty());
        EXPECT_EQ(row.glLoaded, maps.find("libGL") != std::string::npos);
    }
}
