// The built program under a real window manager (openbox on an X server of
// the test's own): what the user sees first is the welcome dialog, or a
// message about the project opened at start-up, on top of the main window,
// also when the window starts maximized; the window is up
// without the toolkit's GL set-up, unless the user asks for it; and a start
// prints no toolkit warning beyond those of a bare toolkit frame.
#include "shelltestsupport.h"

#include "guitestutil.h"
#include "projectfilebytes.h"
#include "recordbytes.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using shelltest::XWindowIds;
using shelltest::Xprop;
using testutil::Utf8;

// The managed windows from the bottom of the stack to its top, by title and
// by the window each is a dialog of (empty for none), with the active one and
// whether the main window is maximized.
struct Stacking {
    std::vector<std::string> titles;
    std::vector<std::string> ownerTitles;
    std::string active;
    std::string activeOwner;   // the title of the window the active one is a dialog of
    bool mainMaximized = false;

    std::string Describe() const
    {
        std::string text = "bottom to top:";
        for (size_t i = 0; i < titles.size(); ++i)
            text += " [" + titles[i] + (ownerTitles[i].empty() ? "" : ", dialog of [" + ownerTitles[i] + "]") + "]";
        return text + "; active [" + active + (activeOwner.empty() ? "" : ", dialog of [" + activeOwner + "]") + "]"
               + (mainMaximized ? "; main window maximized" : "");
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
    for (const std::string& window : XWindowIds(Xprop(display, {"-root", "_NET_CLIENT_LIST_STACKING"}))) {
        const std::string title = Title(display, window);
        stacking.titles.push_back(title);
        const std::vector<std::string> owner = XWindowIds(Xprop(display, {"-id", window, "WM_TRANSIENT_FOR"}));
        stacking.ownerTitles.push_back(owner.empty() ? std::string() : Title(display, owner[0]));
        // The main window is no dialog, whatever a dialog's title is.
        if (title == mainTitle && owner.empty()) {
            stacking.mainMaximized = Xprop(display, {"-id", window, "_NET_WM_STATE"}).find(
                                         "_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
        }
    }
    const std::vector<std::string> active = XWindowIds(Xprop(display, {"-root", "_NET_ACTIVE_WINDOW"}));
    if (!active.empty()) {
        stacking.active = Title(display, active[0]);
        const std::vector<std::string> owner = XWindowIds(Xprop(display, {"-id", active[0], "WM_TRANSIENT_FOR"}));
        if (!owner.empty())
            stacking.activeOwner = Title(display, owner[0]);
    }
    return stacking;
}

// An X server of this test's own with openbox on it.
class ManagedDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string problem = m_managed.Start(m_user, m_screen);
        ASSERT_EQ("", problem);
        m_display = m_managed.Display();
    }

    std::string m_screen = shelltest::ManagedServer::kDefaultScreen;
    testutil::TempDir m_home;
    testutil::UserFolders m_user{m_home.Path()};
    shelltest::ManagedServer m_managed;
    std::string m_display;
};

// The same on a screen of the size given as the test's parameter.
class ManagedScreen : public ManagedDisplay, public ::testing::WithParamInterface<const char*> {
protected:
    ManagedScreen() { m_screen = GetParam(); }
};

// The toolkit's warnings in a program's standard error, each without the
// program's name, its process id and the time: "Gtk-CRITICAL **: text".
std::vector<std::string> ToolkitWarnings(const std::string& errors)
{
    static const std::regex warning(R"(^\([^():]+:[0-9]+\): (\S+-(CRITICAL|WARNING)) \*\*: (?:[0-9:.]+: )?(.*)$)");
    std::vector<std::string> warnings;
    std::istringstream lines(errors);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, warning))
            warnings.push_back(match[1].str() + " **: " + match[3].str());
    }
    return warnings;
}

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

// A project opened while the program starts (named on the command line or
// reopened as the last one) that is refused, or that asks whether to go on,
// and a path on the command line that is no file, are told of while the main
// window is still on its way to the screen: the message must end up above
// the main window and with the keyboard, or the program looks frozen.
TEST_F(ManagedDisplay, AMessageAtStartUpOpensOnTopOfTheMainWindow)
{
    const std::string intact = projectbytes::IntactFile();
    const std::string header = projectbytes::Header();
    ASSERT_EQ(header, intact.substr(0, header.size()));
    const std::string cut = intact.substr(0, intact.size() / 2);
    const std::string newer = recordbytes::Counted("ebookproject-utf8") + recordbytes::Extended(9.0)
                              + intact.substr(header.size());
    const std::string notProject = "A letter, not a project.\n";

    const wxString project = m_home.File(wxT("project.ebkproj"));
    const std::string noWelcome = "[Misc]\nShowWelcomeDialog=0\n";
    const std::string lastProject = "[FileHistory]\nfile1=" + Utf8(project) + "\n";
    const struct {
        const char* name;
        const std::string& bytes;
        bool onCommandLine;
        std::string settings;
        bool maximized;
    } rows[] = {
        {"cut short, named on the command line", cut, true, noWelcome, false},
        {"cut short, named on the command line, the window maximized", cut, true,
         noWelcome + "FrameStatus=3\n", true},
        {"cut short, reopened as the last project", cut, false, noWelcome + lastProject, false},
        {"cut short, reopened as the last project, the welcome dialog to follow", cut, false, lastProject,
         false},
        {"not a project, named on the command line", notProject, true, noWelcome, false},
        {"from a newer version, reopened as the last project", newer, false, noWelcome + lastProject, false},
        // An empty text stands for a folder in the project's place.
        {"a folder, named on the command line", std::string(), true, noWelcome, false},
    };
    ASSERT_TRUE(wxMkdir(m_user.config));
    const wxString folder = m_home.File(wxT("folder.ebkproj"));
    ASSERT_TRUE(wxMkdir(folder));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testutil::WriteBytes(project, row.bytes));
        ASSERT_TRUE(testutil::WriteBytes(m_user.ConfigFile(), row.settings));
        std::vector<std::string> argv{Utf8(shelltest::ProgramPath())};
        if (row.onCommandLine)
            argv.push_back(Utf8(row.bytes.empty() ? folder : project));
        shelltest::BackgroundProgram program;
        ASSERT_TRUE(program.Start(argv, shelltest::ProgramEnvironment(m_user, m_display)));

        // The message box has the program's name for its caption, and so has
        // the main window, which names no project until one is open.
        const std::string messageTitle = "Quenlark Pimbrel";
        const std::string mainTitle = "Quenlark Pimbrel";
        Stacking seen;
        const bool onTop = testutil::PumpUntil(
            [&] {
                seen = ReadStacking(m_display, mainTitle);
                const size_t count = seen.titles.size();
                return count >= 2 && seen.titles[count - 1] == messageTitle
                    && seen.ownerTitles[count - 1] == mainTitle && seen.Index(mainTitle) >= 0
                    && seen.active == messageTitle && seen.activeOwner == mainTitle
                    && seen.mainMaximized == row.maximized;
            },
            60000);
        EXPECT_TRUE(onTop) << seen.Describe();
        EXPECT_TRUE(program.Running());
        // The next row starts on an empty screen: the window manager may
        // otherwise still list this program's windows when the next one's
        // come up, and a new window may take an id that one of them had.
        program.Stop();
        EXPECT_TRUE(testutil::PumpUntil(
            [&] { return XWindowIds(Xprop(m_display, {"-root", "_NET_CLIENT_LIST_STACKING"})).empty(); }, 60000));
    }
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

// Runs on a large and on a small screen.  A frame of the toolkit alone
// prints some warnings under a window manager (its menu bar and toolbar are
// laid out once in a window the size of a dot while it waits for the
// manager's frame): those are the toolkit's, and the program may print them
// too, but nothing else.
TEST_P(ManagedScreen, AStartPrintsNoToolkitWarningOfItsOwn)
{
    std::vector<std::string> toolkits;
    {
        wxFileName bare(wxStandardPaths::Get().GetExecutablePath());
        bare.SetFullName(wxT("bare_toolkit_frame"));
        const wxString errors = m_home.File(wxT("bare-frame-errors.txt"));
        shelltest::BackgroundProgram frame;
        ASSERT_TRUE(frame.Start({Utf8(bare.GetFullPath())}, shelltest::ProgramEnvironment(m_user, m_display), -1,
                                Utf8(errors)));
        Stacking seen;
        ASSERT_TRUE(testutil::PumpUntil(
            [&] {
                seen = ReadStacking(m_display, "Bare toolkit frame");
                return seen.Index("Bare toolkit frame") >= 0;
            },
            60000))
            << seen.Describe();
        toolkits = ToolkitWarnings(testutil::ReadBytes(errors));
    }

    const wxString book = m_home.File(wxT("book"));
    ASSERT_TRUE(shelltest::CopySample(book));
    const struct {
        const char* name;
        wxString project;
        std::string mainTitle;
    } rows[] = {
        {"a first start", wxString(), "Quenlark Pimbrel"},
        {"a first start with a project", book + wxT("/sample.ebkproj"), "sample - Quenlark Pimbrel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> argv{Utf8(shelltest::ProgramPath())};
        if (!row.project.empty())
            argv.push_back(Utf8(row.project));
        const wxString errors = m_home.File(wxT("errors.txt"));
        shelltest::BackgroundProgram program;
        ASSERT_TRUE(program.Start(argv, shelltest::ProgramEnvironment(m_user, m_display), -1, Utf8(errors)));
        // Up and settled: the welcome dialog comes over the main window once
        // that has been shown, laid out and placed.
        const std::string welcomeTitle = "Welcome to Pimbrel";
        Stacking seen;
        EXPECT_TRUE(testutil::PumpUntil(
            [&] {
                seen = ReadStacking(m_display, row.mainTitle);
                return seen.active == welcomeTitle && seen.Index(row.mainTitle) >= 0
                    && seen.Index(welcomeTitle) > seen.Index(row.mainTitle);
            },
            60000))
            << seen.Describe();
        const std::string printed = testutil::ReadBytes(errors);
        std::vector<std::string> own;
        for (const std::string& warning : ToolkitWarnings(printed)) {
            if (std::find(toolkits.begin(), toolkits.end(), warning) == toolkits.end())
                own.push_back(warning);
        }
        EXPECT_EQ(std::vector<std::string>(), own) << printed;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ManagedScreen, ::testing::Values("1280x1024x24", "800x600x24"),
                         [](const ::testing::TestParamInfo<const char*>& screen) {
                             std::string name = screen.param;
                             return "Screen" + name.substr(0, name.rfind('x'));
                         });
