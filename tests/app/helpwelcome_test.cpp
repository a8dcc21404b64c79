// The user guide (the help book the build packs, its sections, the help
// window and the modal help over a dialog with its remembered place), the art
// provider's pictures, and the welcome dialog.
#include "mainwindowfixture.h"

#include "app/ebartprovider.h"
#include "app/ebhelp.h"
#include "app/ebpictures.h"
#include "cover/ebcoverdesigndialog.h"
#include "model/ebbasicinfo.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/wxcommandeditordialog.h"
#include "preferences/wxcommandeditorpanel.h"
#include "project/ebbasicinfopage.h"
#include "project/ebelementeditordialog.h"
#include "project/ebview.h"
#include "shelltestsupport.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "speechgui/ebgenerateaudiodialog.h"
#include "guiactions.h"
#include "modalanswerer.h"
#include "project/ebnewprojectwizard.h"
#include "recordingprogram.h"
#include "widgets/wxuicustomization.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// Rectangles in failure messages as x,y widthxheight.
void PrintTo(const wxRect& rect, std::ostream* out)
{
    *out << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

namespace {

using testutil::Utf8;

// The limit for what goes through the X server and the window manager: on a
// loaded machine a round trip can take seconds.
const int kSlowX = testutil::kWaitLimitMs;

// The help window's navigation tabs (Contents, Index, Search).
wxNotebook* NavigationTabs(wxHtmlHelpWindow* window)
{
    for (wxWindow* child : window->GetSplitterWindow()->GetWindow1()->GetChildren()) {
        if (auto* tabs = wxDynamicCast(child, wxNotebook))
            return tabs;
    }
    return nullptr;
}

// The middle of each page's tab, where a click reaches it: a tab scrolled
// out of its row has none.
std::map<int, wxPoint> TabPoints(wxNotebook* tabs)
{
    std::map<int, wxRect> hits;
    for (int y = 0; tabs && y < tabs->GetSize().y && y < 80; y += 2) {
        for (int x = 0; x < tabs->GetSize().x; x += 2) {
            const int page = tabs->HitTest(wxPoint(x, y));
            if (page == wxNOT_FOUND)
                continue;
            const auto found = hits.find(page);
            if (found == hits.end())
                hits.emplace(page, wxRect(x, y, 1, 1));
            else
                found->second.Union(wxRect(x, y, 1, 1));
        }
    }
    std::map<int, wxPoint> points;
    for (const auto& hit : hits)
        points.emplace(hit.first, hit.second.GetPosition() + hit.second.GetSize() / 2);
    return points;
}

// Which of the help window's navigation tabs can be clicked.
std::vector<std::string> ClickableTabs(wxHtmlHelpWindow* window)
{
    wxNotebook* tabs = NavigationTabs(window);
    std::vector<std::string> found;
    for (const auto& tab : TabPoints(tabs))
        found.push_back(Utf8(tabs->GetPageText(tab.first)));
    std::sort(found.begin(), found.end());
    return found;
}

// Whether the window lies wholly on the display that shows it.
bool OnItsDisplay(const wxWindow& window)
{
    const int display = wxDisplay::GetFromWindow(&window);
    return display != wxNOT_FOUND && wxDisplay(static_cast<unsigned>(display)).GetClientArea().Contains(window.GetRect());
}

// Whether the window's middle is the other's, give or take a few pixels of a
// window manager's frame.
bool CentredOver(const wxRect& window, const wxRect& over)
{
    const wxPoint a = window.GetPosition() + window.GetSize() / 2;
    const wxPoint b = over.GetPosition() + over.GetSize() / 2;
    return std::abs(a.x - b.x) <= 8 && std::abs(a.y - b.y) <= 8;
}

class UserGuide : public apptest::AppRun {
protected:
    UserGuide()
    {
        UseBuiltAppFolder();
        SkipWelcomeDialog();
    }
};

} // namespace

TEST_F(UserGuide, HelpBookHasEverySectionAndHelpContentsShowsIt)
{
    ASSERT_TRUE(Start({}));
    wxHtmlHelpController* help = m_app.m_helpController;
    ASSERT_NE(nullptr, help);
    ASSERT_EQ(1u, help->GetHelpData()->GetBookRecArray().size());
    EXPECT_EQ("Pimbrel User Guide", Utf8(help->GetHelpData()->GetBookRecArray()[0].GetTitle()));

    const struct {
        int section;
        const char* page;
    } sections[] = {
        {1001, "properties.htm"}, {1002, "preferences.htm"}, {1003, "wizard.htm"},    {1004, "commands.htm"},
        {1005, "cover.htm"},      {1006, "elements.htm"},    {1007, "pronunciations.htm"}, {1008, "audio.htm"},
        {1009, "translations.htm"},
    };
    for (const auto& row : sections)
        EXPECT_EQ(row.page, Utf8(help->GetHelpData()->FindPageById(row.section).AfterLast(wxT(':')))) << row.section;

    // The contents hold the guide once, at the top, with its chapters
    // beneath it.
    std::vector<std::string> top;
    int guideEntries = 0;
    const wxHtmlHelpDataItems& items = help->GetHelpData()->GetContentsArray();
    for (size_t i = 0; i < items.GetCount(); ++i) {
        const wxHtmlHelpDataItem& item = items[i];
        if (item.level == 0)
            top.push_back(Utf8(item.name));
        guideEntries += item.name == wxT("Pimbrel User Guide");
    }
    EXPECT_EQ((std::vector<std::string>{"Pimbrel User Guide"}), top);
    EXPECT_EQ(1, guideEntries);

    // Help Contents opens the help window beside the program, with the
    // guide's first page read as HTML and the program's icon.
    wxCommandEvent contents(wxEVT_MENU, wxID_HELP_CONTENTS);
    GetMainFrame()->ProcessWindowEvent(contents);
    wxHtmlHelpFrame* frame = help->GetFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(testutil::PumpUntil([frame] { return frame->IsShown(); }));
    EXPECT_EQ("Pimbrel User Guide", Utf8(frame->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle()));
    // On the screen, with every tab of its navigation in reach: read once
    // a window manager has placed it and given it its size.
    EXPECT_TRUE(testutil::PumpUntilDrawn(frame, kSlowX));
    EXPECT_TRUE(testutil::PumpUntil([frame] { return OnItsDisplay(*frame); }, kSlowX))
        << frame->GetRect().x << "," << frame->GetRect().y << " "
                                      << frame->GetRect().width << "x" << frame->GetRect().height;
    EXPECT_EQ((std::vector<std::string>{"Contents", "Index", "Search"}), ClickableTabs(frame->GetHelpWindow()));
    EXPECT_TRUE(frame->GetIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE).IsOk());
    frame->Close(true);
    testutil::Pump();
    Quit();
}

// On a screen smaller than the help windows' usual size both still fit it
// whole, their tabs in reach.
TEST_F(UserGuide, HelpWindowsFitASmallScreen)
{
    const wxSize screen = wxGetDisplaySize();
    if (screen.x > 640 || screen.y > 480) {
        EXPECT_EQ(0, testutil::RerunOnScreen(wxT("640x480x24"), wxT("UserGuide.HelpWindowsFitASmallScreen")));
        return;
    }
    ASSERT_TRUE(Start({}));
    wxCommandEvent contents(wxEVT_MENU, wxID_HELP_CONTENTS);
    GetMainFrame()->ProcessWindowEvent(contents);
    wxHtmlHelpFrame* frame = m_app.m_helpController->GetFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(testutil::PumpUntil([frame] { return frame->IsShown(); }));
    EXPECT_TRUE(testutil::PumpUntilDrawn(frame, kSlowX));
    EXPECT_TRUE(testutil::PumpUntil([frame] { return OnItsDisplay(*frame); }, kSlowX))
        << frame->GetRect().width << "x" << frame->GetRect().height;
    EXPECT_EQ((std::vector<std::string>{"Contents", "Index", "Search"}), ClickableTabs(frame->GetHelpWindow()));
    frame->Close(true);
    testutil::Pump();

    // The modal help dialog, with a size stored on a larger screen.
    m_app.m_config->Write(ebHELP_DIALOG_WIDTH_KEY, 1000);
    m_app.m_config->Write(ebHELP_DIALOG_HEIGHT_KEY, 700);
    wxDialog parent(nullptr, wxID_ANY, wxT("Cover Design"));
    bool onDisplay = false;
    std::vector<std::string> tabs;
    m_answerer.Then([&](wxDialog* dialog) {
        testutil::WhenModal(dialog, [&, dialog] {
            testutil::PumpUntil([dialog] { return dialog->IsShown(); });
            testutil::PumpUntilDrawn(dialog);
            onDisplay = testutil::PumpUntil([dialog] { return OnItsDisplay(*dialog); });
            if (auto* help = wxDynamicCast(dialog, wxHtmlHelpDialog))
                tabs = ClickableTabs(help->GetHelpWindow());
            dialog->Close();
        });
        return static_cast<int>(wxID_NONE);
    });
    EXPECT_TRUE(wxUICustomization::ShowHelpTopic(1005, &parent));
    EXPECT_TRUE(onDisplay);
    EXPECT_EQ((std::vector<std::string>{"Contents", "Index", "Search"}), tabs);
    Quit();
}

// Made as small as it goes, each help window still shows every tab of its
// navigation beside a page of a few words a line (and the dialog its Close
// button): with no least size the help frame shrank to a scrap.
TEST_F(UserGuide, HelpWindowsShrinkNoFurtherThanTheirTabsBesideAReadablePage)
{
    ASSERT_TRUE(Start({}));
    struct Shrunk {
        // Whether the X server took a smaller size than the window opened
        // with, and the size it has.
        bool shrank = false;
        wxSize onServer;
        std::vector<std::string> tabs;
        wxSize page;
        bool closeInside = true;
    };
    const auto shrink = [](wxTopLevelWindow* help, wxHtmlHelpWindow* window) {
        // The toolkit takes a size at once; the page is laid out for it
        // only once the X server (or the window manager) has applied it.
        // On a busy server the size the window opens with may come after
        // its first drawing: the shrinking starts from that size.
        const wxSize least = help->GetMinClientSize();
        wxSize before;
        testutil::PumpUntil([help, least, &before] {
            before = shelltest::SizeOnServer(help);
            return before.x > least.x && before.y > least.y;
        }, kSlowX);
        help->SetSize(60, 60);
        const auto shrunkOnServer = [help, before] {
            const wxSize now = shelltest::SizeOnServer(help);
            return now.x < before.x && now.y < before.y;
        };
        Shrunk shrunk;
        shrunk.shrank = testutil::PumpUntil(shrunkOnServer, kSlowX);
        shrunk.onServer = shelltest::SizeOnServer(help);
        testutil::Pump();
        shrunk.tabs = ClickableTabs(window);
        shrunk.page = window->GetHtmlWindow()->GetClientSize();
        if (wxWindow* close = help->FindWindow(wxID_CLOSE))
            shrunk.closeInside = wxRect(help->GetClientSize()).Contains(close->GetRect());
        return shrunk;
    };
    std::map<std::string, Shrunk> seen;
    wxCommandEvent contents(wxEVT_MENU, wxID_HELP_CONTENTS);
    GetMainFrame()->ProcessWindowEvent(contents);
    wxHtmlHelpFrame* frame = m_app.m_helpController->GetFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(testutil::PumpUntilDrawn(frame, kSlowX));
    seen["help window"] = shrink(frame, frame->GetHelpWindow());
    frame->Close(true);
    EXPECT_TRUE(testutil::PumpUntil([frame] { return !frame->IsShown(); }, kSlowX));

    wxDialog parent(nullptr, wxID_ANY, wxT("Cover Design"));
    testutil::RunNext(m_answerer, [&](wxDialog* dialog) {
        auto* help = wxDynamicCast(dialog, wxHtmlHelpDialog);
        ASSERT_TRUE(help) << dialog->GetClassInfo()->GetClassName();
        EXPECT_TRUE(testutil::PumpUntilDrawn(help, kSlowX));
        seen["help dialog"] = shrink(help, help->GetHelpWindow());
        help->Close();
    }, 4 * kSlowX);
    EXPECT_TRUE(wxUICustomization::ShowHelpTopic(1005, &parent));
    ASSERT_EQ(2u, seen.size());
    for (const auto& kind : seen) {
        SCOPED_TRACE(kind.first);
        EXPECT_TRUE(kind.second.shrank) << "still " << kind.second.onServer.x << "x" << kind.second.onServer.y
                                        << " on the X server";
        EXPECT_EQ((std::vector<std::string>{"Contents", "Index", "Search"}), kind.second.tabs);
        EXPECT_GE(kind.second.page.x, 250);
        EXPECT_GE(kind.second.page.y, 150);
        EXPECT_TRUE(kind.second.closeInside);
    }
    Quit();
}

// At its first size each help window's contents show every entry of the
// guide whole once its chapters are opened ("Viewer and editor commands",
// under Preferences, was cut), beside a page as wide as before.
TEST_F(UserGuide, HelpContentsShowEveryChapterWholeAtTheirFirstSize)
{
    ASSERT_TRUE(Start({}));
    struct Shown {
        std::vector<std::string> cut;
        int entries = 0;
        int pageWidth = 0;
    };
    const auto look = [](wxHtmlHelpWindow* window) {
        Shown shown;
        wxTreeCtrl* contents = window->GetTreeCtrl();
        // The guide, its chapters and their sections, all opened.
        std::vector<wxTreeItemId> entries;
        std::function<void(const wxTreeItemId&)> gather = [&](const wxTreeItemId& parent) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId item = contents->GetFirstChild(parent, cookie); item.IsOk();
                 item = contents->GetNextChild(parent, cookie)) {
                entries.push_back(item);
                if (contents->ItemHasChildren(item))
                    contents->Expand(item);
                gather(item);
            }
        };
        gather(contents->GetRootItem());
        testutil::Pump();
        const int width = contents->GetClientSize().x;
        for (const wxTreeItemId& item : entries) {
            wxRect text;
            ++shown.entries;
            if (!contents->GetBoundingRect(item, text, true) || text.GetRight() >= width)
                shown.cut.push_back(Utf8(contents->GetItemText(item)));
        }
        shown.pageWidth = window->GetHtmlWindow()->GetClientSize().x;
        return shown;
    };
    std::map<std::string, Shown> seen;
    wxCommandEvent contents(wxEVT_MENU, wxID_HELP_CONTENTS);
    GetMainFrame()->ProcessWindowEvent(contents);
    wxHtmlHelpFrame* frame = m_app.m_helpController->GetFrame();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(testutil::PumpUntilDrawn(frame, kSlowX));
    seen["help window"] = look(frame->GetHelpWindow());
    frame->Close(true);
    EXPECT_TRUE(testutil::PumpUntil([frame] { return !frame->IsShown(); }, kSlowX));

    wxDialog parent(nullptr, wxID_ANY, wxT("Cover Design"));
    testutil::RunNext(m_answerer, [&](wxDialog* dialog) {
        auto* help = wxDynamicCast(dialog, wxHtmlHelpDialog);
        ASSERT_TRUE(help) << dialog->GetClassInfo()->GetClassName();
        EXPECT_TRUE(testutil::PumpUntilDrawn(help, kSlowX));
        seen["help dialog"] = look(help->GetHelpWindow());
        help->Close();
    }, 4 * kSlowX);
    EXPECT_TRUE(wxUICustomization::ShowHelpTopic(1005, &parent));
    ASSERT_EQ(2u, seen.size());
    for (const auto& kind : seen) {
        SCOPED_TRACE(kind.first);
        EXPECT_GE(kind.second.entries, 10);
        EXPECT_EQ(std::vector<std::string>(), kind.second.cut);
        EXPECT_GE(kind.second.pageWidth, 380);
    }
    Quit();
}

TEST_F(UserGuide, ModalHelpOverADialogOpensTheSectionAndKeepsItsSize)
{
    // A window manager frames the help dialog otherwise than the dialog
    // before it, which the toolkit takes for its guess.
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    wxDialog parent(nullptr, wxID_ANY, wxT("Cover Design"), wxPoint(300, 200), wxSize(400, 300));
    parent.Show();
    // Help is asked for from a dialog on the screen: a window manager may
    // still move one that has only just been shown (openbox centres it).
    ASSERT_TRUE(testutil::PumpUntilDrawn(&parent));
    // Without a window manager GTK shows a new window in the corner of the
    // screen, whatever place it was given, and the toolkit reports that place
    // until the X server tells it otherwise (as it does once the dialog is
    // raised): moved once on the screen, the dialog is where it says.  The
    // toolkit skips a move to where it believes the window is.
    parent.Move(301, 200);
    parent.Move(300, 200);
    testutil::Pump();

    // A dialog of a lower library asks through the customisation hook.
    ASSERT_EQ(&m_app.m_uiCustomization, wxUICustomization::Get());
    struct Opening {
        wxString page;
        wxRect placed;
        std::vector<std::string> tabs;
    };
    const auto openHelp = [&] {
        Opening opening;
        testutil::RunNext(m_answerer, [&](wxDialog* dialog) {
            auto* help = wxDynamicCast(dialog, wxHtmlHelpDialog);
            EXPECT_TRUE(help) << dialog->GetClassInfo()->GetClassName();
            if (!help) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            opening.page = help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
            EXPECT_TRUE(help->GetIcon().IsOk());
            // Once the user sees it, the user closes it with the close box.
            EXPECT_TRUE(testutil::PumpUntilDrawn(help));
            // Under a window manager the toolkit may first size the dialog
            // by its guess of the frame, and corrects it once the manager
            // says what the frame is: read it once it has its size.
            testutil::PumpUntil([help, &parent] {
                return help->GetSize() == wxSize(700, 440) && CentredOver(help->GetRect(), parent.GetRect());
            });
            opening.placed = help->GetRect();
            opening.tabs = ClickableTabs(help->GetHelpWindow());
            help->Close();
        });
        EXPECT_TRUE(wxUICustomization::ShowHelpTopic(1005, &parent));
        return opening;
    };
    wxConfigBase* config = m_app.m_config;
    // Nothing stored yet: 700 x 440 over the dialog that asked, every tab
    // in reach; the second time the size the first one stored.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const Opening opening = openHelp();
        EXPECT_EQ("cover.htm", Utf8(opening.page.AfterLast(wxT(':'))));
        EXPECT_EQ(wxSize(700, 440), opening.placed.GetSize());
        EXPECT_TRUE(CentredOver(opening.placed, parent.GetRect()))
            << ::testing::PrintToString(opening.placed) << " over " << ::testing::PrintToString(parent.GetRect());
        EXPECT_EQ((std::vector<std::string>{"Contents", "Index", "Search"}), opening.tabs);
        // The place is stored for the next time.
        EXPECT_EQ(700, config->ReadLong(ebHELP_DIALOG_WIDTH_KEY, 0));
        EXPECT_EQ(440, config->ReadLong(ebHELP_DIALOG_HEIGHT_KEY, 0));
        EXPECT_TRUE(config->HasEntry(ebHELP_DIALOG_X_KEY));
        EXPECT_TRUE(config->HasEntry(ebHELP_DIALOG_Y_KEY));
        // And the closed dialog is gone.
        testutil::Pump();
        for (wxWindow* window : wxTopLevelWindows)
            EXPECT_FALSE(wxDynamicCast(window, wxHtmlHelpDialog));
    }

    // A size stored on a larger display fits this one.
    config->Write(ebHELP_DIALOG_WIDTH_KEY, 5000);
    config->Write(ebHELP_DIALOG_HEIGHT_KEY, 3000);
    bool onDisplay = false;
    testutil::RunNext(m_answerer, [&onDisplay](wxDialog* dialog) {
        EXPECT_TRUE(testutil::PumpUntilDrawn(dialog));
        onDisplay = testutil::PumpUntil([dialog] { return OnItsDisplay(*dialog); });
        dialog->Close();
    });
    EXPECT_TRUE(wxUICustomization::ShowHelpTopic(1005, &parent));
    EXPECT_TRUE(onDisplay);
    Quit();
}

TEST_F(UserGuide, HelpButtonsOfTheDialogsOpenTheirSectionCentredOverThem)
{
    // As the user sees it on a bare X server and under a window manager.
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    ebMainFrame* frame = GetMainFrame();
    wxEditorCommandArray commands;
    wxArrayString titles;
    titles.Add(wxT("Chapter One"));
    const struct {
        const char* page;
        std::function<wxDialog*()> make;
    } rows[] = {
        {"pronunciations.htm",
         [&] { return new ebCustomPronunciationDialog(m_app.GetSpeechHost(), &m_app.m_pronunciationTable, frame); }},
        {"commands.htm",
         [&] {
             return new wxCommandEditorDialog(commands, wxT("Viewers for HTML files:"), frame, wxID_ANY,
                                              wxT("Command Editor"), wxDefaultPosition, wxSize(400, 300),
                                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, 1004);
         }},
        {"cover.htm", [&] { return new ebCoverDesignDialog(m_app.GetDesignerServices(), frame); }},
        {"elements.htm", [&] { return new ebElementEditorDialog(ebBasicInfo().m_author, frame); }},
        {"audio.htm",
         [&] {
             return new ebGenerateAudioDialog(m_app.GetPreferencesHost(), &m_app.GetPreferencesPages(), titles, frame);
         }},
    };
    // Away from the middle of the display and of the main window, where
    // help would also land if it were centred on either.
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxPoint middle(area.x + area.width * 3 / 5, area.y + area.height * 11 / 20);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        std::unique_ptr<wxDialog> dialog(row.make());
        dialog->Move(middle - dialog->GetSize() / 2);
        wxString opened;
        wxRect placed, opener;
        testutil::RunNext(m_answerer, [&](wxDialog* shown) {
            auto* help = wxDynamicCast(shown, wxHtmlHelpDialog);
            EXPECT_TRUE(help) << shown->GetClassInfo()->GetClassName();
            if (!help) {
                shown->EndModal(wxID_CANCEL);
                return;
            }
            opened = help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
            EXPECT_TRUE(testutil::PumpUntilDrawn(help));
            // A window manager may settle it a little later.
            testutil::PumpUntil([&] { return CentredOver(help->GetRect(), dialog->GetRect()); });
            placed = help->GetRect();
            opener = dialog->GetRect();
            help->Close();
        });
        testutil::RunModal(*dialog, [&] {
            EXPECT_TRUE(testutil::PumpUntilDrawn(dialog.get()));
            testutil::Click(dialog.get(), wxID_HELP);
            dialog->EndModal(wxID_CANCEL);
        }, &m_answerer);
        EXPECT_EQ(row.page, Utf8(opened.AfterLast(wxT('/')).AfterLast(wxT(':'))));
        EXPECT_TRUE(CentredOver(placed, opener)) << ::testing::PrintToString(placed) << " over " << ::testing::PrintToString(opener);
        EXPECT_NE(wxPoint(), placed.GetPosition());
        EXPECT_TRUE(area.Contains(placed)) << ::testing::PrintToString(placed);
    }
    Quit();
}

namespace {

// The help window on the screen: the help frame or a help dialog.
wxTopLevelWindow* ShownHelp()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if ((wxDynamicCast(window, wxHtmlHelpFrame) || wxDynamicCast(window, wxHtmlHelpDialog)) && window->IsShown())
            return static_cast<wxTopLevelWindow*>(window);
    }
    return nullptr;
}

// Waits for the help window to show, then to be drawn (the test fails when it
// is not); null when none shows.
wxTopLevelWindow* WaitForHelp()
{
    wxTopLevelWindow* help = nullptr;
    if (!testutil::PumpUntil([&help] { return (help = ShownHelp()) != nullptr; }, kSlowX))
        return nullptr;
    EXPECT_TRUE(testutil::PumpUntilDrawn(help, kSlowX)) << "the help window was never drawn";
    return help;
}

wxHtmlHelpWindow* HelpWindowOf(wxTopLevelWindow* help)
{
    if (auto* frame = wxDynamicCast(help, wxHtmlHelpFrame))
        return frame->GetHelpWindow();
    auto* dialog = wxDynamicCast(help, wxHtmlHelpDialog);
    return dialog ? dialog->GetHelpWindow() : nullptr;
}

// A click of the user's (through the X server) at the point of the screen.
void ClickAt(const wxPoint& point)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(point);
    testutil::Pump(3);
    mouse.MouseClick();
}

// The window manager's stacking list as xprop's -spy prints it, a line each
// time the manager sets the list.  The manager sets it again whenever it
// restacks the windows, changed or not, so a new line says that it has dealt
// with what the user did before.
class StackingSpy {
public:
    explicit StackingSpy(const std::string& display) : m_file(m_folder.File(wxT("stacking.txt")))
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.push_back(*entry);
        m_started = m_spy.Start({"xprop", "-display", display, "-root", "-spy", "_NET_CLIENT_LIST_STACKING"},
                                environment, -1, std::string(), Utf8(m_file));
    }
    ~StackingSpy() { m_spy.Stop(); }

    size_t Lines() const { return Read().size(); }
    // Waits for more than count lines; the windows from the bottom of the
    // stack to its top as the last line has them, or none after the time
    // limit.
    std::vector<std::string> WaitForMoreThan(size_t count) const
    {
        std::vector<std::string> lines;
        testutil::PumpUntil([&] { return m_started && (lines = Read()).size() > count; }, kSlowX);
        return lines.size() > count ? shelltest::XWindowIds(lines.back()) : std::vector<std::string>();
    }

private:
    std::vector<std::string> Read() const
    {
        std::vector<std::string> lines;
        std::istringstream text(testutil::ReadBytes(m_file));
        for (std::string line; std::getline(text, line);) {
            if (line.find("window id") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    testutil::TempDir m_folder;
    wxString m_file;
    shelltest::BackgroundProgram m_spy;
    bool m_started = false;
};

// A point of the window's title bar that no other window of the program
// covers; false when it has none.  The window manager's frame is drawn
// around the window's own (its extents, read from the manager's property),
// whose top the menu bar's marks.
bool UncoveredTitlePoint(const std::string& display, wxFrame* window, wxPoint& point)
{
    const std::string extents =
        shelltest::Xprop(display, {"-id", shelltest::XWindowOf(window), "_NET_FRAME_EXTENTS"});
    int left = 0, right = 0, top = 0, bottom = 0;
    const size_t equals = extents.find('=');
    if (equals == std::string::npos
        || std::sscanf(extents.c_str() + equals + 1, "%d, %d, %d, %d", &left, &right, &top, &bottom) != 4 || top < 6)
        return false;
    const wxRect inside = window->GetMenuBar()->GetScreenRect();
    point.y = inside.y - top / 2;
    // Clear of the window's icon at the left end, which opens the manager's
    // menu, and of the buttons at the right.
    for (point.x = inside.x + 4 * top; point.x < inside.GetRight() - 6 * top; point.x += 10) {
        bool covered = false;
        for (wxWindow* other : wxTopLevelWindows) {
            wxRect framed = other->GetRect();
            framed.Inflate(0, top);
            covered = covered || (other != window && other->IsShown() && framed.Contains(point));
        }
        if (!covered)
            return true;
    }
    return false;
}

// A road to the user guide: the main window's command, then the dialogs on
// the way to the one that asks for help.
struct HelpRoad {
    const char* name;
    int command;               // the main window's command that opens the first dialog
    std::vector<int> through;  // the buttons that open each further dialog
    bool helpIsADialog;        // help opens as a dialog of its own, else in the help window
    bool helpOpenBefore;       // the help window is open from Help Contents already
};

void PrintTo(const HelpRoad& road, std::ostream* out)
{
    *out << road.name;
}

// Whether the window holds the keyboard: itself or one of its controls.
bool HasKeyboard(wxWindow* window)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && wxGetTopLevelParent(focus) == window;
}

// Presses Escape as the user does; true when it reached the window (itself
// or one of its controls), which then does not act on it.
bool EscapeReaches(wxWindow* window)
{
    bool reached = false;
    const auto record = [&reached](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            reached = true;
        else
            event.Skip();
    };
    window->Bind(wxEVT_CHAR_HOOK, record);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    testutil::PumpUntil([&reached] { return reached; });
    window->Unbind(wxEVT_CHAR_HOOK, record);
    return reached;
}

// The kinds of help a keyboard user meets.
struct HelpKind {
    const char* kind;
    bool fromADialog;
    bool helpIsADialog;
};

// The program's help in its windows, as the user meets it.
class HelpWindowRun : public apptest::MainWindowRun {
protected:
    // What the user met in the help window.
    struct Seen {
        bool shown = false;
        // The window that the help window is transient for (WM_TRANSIENT_FOR).
        std::string transientFor;
        // Whether a window manager runs, and whether the help window is modal
        // for it (_NET_WM_STATE_MODAL).
        bool managed = false;
        bool modal = false;
        // Under a window manager, after a click on the main window's title
        // bar: the program's windows from the bottom of the stack to its
        // top, by title, and whether the help window is the top one.
        std::string stacking;
        bool onTop = false;
        // A click on its Index tab brought that page forward.
        bool tookInput = false;
        // Escape, pressed then, closed it.
        bool closedByEscape = false;
    };

    // Asks for help as ask does (a click on the asker's Help button, or a
    // command of the main window), looks at the help window once it shows,
    // then closes it with Escape.
    Seen AskForHelp(wxTopLevelWindow* asker, bool helpIsADialog, const std::function<void()>& ask)
    {
        auto seen = std::make_shared<Seen>();
        WhileHelpShows(asker, helpIsADialog, ask, [this, seen] { *seen = LookAtHelp(); });
        return *seen;
    }

    // Asks for help as ask does, and runs look, which closes the help window.
    void WhileHelpShows(wxTopLevelWindow* asker, bool helpIsADialog, const std::function<void()>& ask,
                        const std::function<void()>& look)
    {
        auto looked = std::make_shared<bool>(false);
        if (helpIsADialog)
            m_answerer.PassThrough();
        // Help asked for from a modal dialog keeps the program in its own loop
        // until it closes: the look is taken from within.
        asker->CallAfter([look, looked] {
            look();
            *looked = true;
        });
        ask();
        testutil::PumpUntil([looked] { return *looked; }, kSlowX * 2);
    }

    Seen LookAtHelp()
    {
        Seen seen;
        wxTopLevelWindow* help = WaitForHelp();
        if (!help)
            return seen;
        seen.shown = true;
        const std::string display = std::getenv("DISPLAY");
        const std::string helpWindow = shelltest::XWindowOf(help);
        const std::vector<std::string> owners =
            shelltest::XWindowIds(shelltest::Xprop(display, {"-id", helpWindow, "WM_TRANSIENT_FOR"}));
        seen.transientFor = owners.empty() ? std::string("none") : owners[0];
        // The manager keeps the window's state (a bare X server keeps only
        // what the window had as it was shown).
        seen.managed = shelltest::HasWindowManager(display);
        seen.modal = shelltest::Xprop(display, {"-id", helpWindow, "_NET_WM_STATE"}).find("_NET_WM_STATE_MODAL")
                     != std::string::npos;

        // The user clicks the main window's title bar, and the window manager
        // raises that window with the windows it keeps above it.
        if (seen.managed) {
            testutil::Pump(20);
            StackingSpy spy(display);
            spy.WaitForMoreThan(0);
            const size_t lines = spy.Lines();
            wxPoint title;
            EXPECT_TRUE(UncoveredTitlePoint(display, Frame(), title)) << "no title bar of the main window in sight";
            ClickAt(title);
            const std::vector<std::string> after = spy.WaitForMoreThan(lines);
            for (const std::string& id : after) {
                wxString name = wxT("?");
                for (wxWindow* window : wxTopLevelWindows) {
                    if (shelltest::XWindowOf(window) == id)
                        name = window->GetLabel();
                }
                seen.stacking += " [" + Utf8(name) + "]";
            }
            seen.onTop = !after.empty() && after.back() == helpWindow;
        }

        // The help window takes the user's input, also while the asker is
        // modal.
        wxNotebook* tabs = NavigationTabs(HelpWindowOf(help));
        const std::map<int, wxPoint> points = TabPoints(tabs);
        if (tabs && points.count(1) && tabs->GetSelection() != 1) {
            ClickAt(tabs->ClientToScreen(points.at(1)));
            seen.tookInput = testutil::PumpUntil([tabs] { return tabs->GetSelection() == 1; }, kSlowX);
        }
        wxUIActionSimulator().Char(WXK_ESCAPE);
        seen.closedByEscape = testutil::PumpUntil([help] { return ShownHelp() != help; });
        if (!seen.closedByEscape)
            help->Close(true);
        return seen;
    }

    // Opens the kind of help as the program does (Help Contents; help asked
    // for from a modal dialog, in the help window or as a help dialog of its
    // own), with the mouse pointer away from it, and runs look while it
    // shows (look closes it); then, once it has closed, back with the window
    // that asked, which is still open.
    void WithHelp(const HelpKind& kind, const std::function<void()>& look,
                  const std::function<void(wxTopLevelWindow* asker)>& back = nullptr)
    {
        // In a corner, away from where help opens.
        wxUIActionSimulator().MouseMove(wxDisplay(0u).GetClientArea().GetPosition() + wxPoint(2, 2));
        if (!kind.fromADialog) {
            WhileHelpShows(Frame(), false, [this] { Command(wxID_HELP_CONTENTS); }, look);
            if (back)
                back(Frame());
            return;
        }
        wxDialog asker(nullptr, wxID_ANY, wxT("Asker"), wxDefaultPosition, wxSize(400, 300));
        new wxTextCtrl(&asker, wxID_ANY);
        testutil::RunModal(asker, [&] {
            EXPECT_TRUE(testutil::PumpUntilDrawn(&asker, kSlowX));
            WhileHelpShows(&asker, kind.helpIsADialog, [&] {
                if (kind.helpIsADialog)
                    wxUICustomization::ShowHelpTopic(ebHELP_COVER_DESIGN, &asker);
                else
                    wxUICustomization::ShowHelpTopic(ebHELP_PREFERENCES, nullptr);
            }, look);
            if (back)
                back(&asker);
            asker.EndModal(wxID_CANCEL);
        }, &m_answerer, 8 * kSlowX);
    }
};

const HelpKind kHelpOverTheMainWindow{"help window over the main window", false, false};
const HelpKind kHelpOverADialog{"help window over a dialog", true, false};
const HelpKind kHelpDialog{"help dialog", true, true};

class HelpOverTheProgram : public HelpWindowRun, public ::testing::WithParamInterface<HelpRoad> {
};

} // namespace

// Help stays in sight above the window that asked for it: each dialog's Help
// button, reached from the main window as the user does, and Help Contents.
// The window manager keeps it above that window and the main window after a
// click on the main window, and it takes the user's input; help asked for from
// a modal dialog is modal itself (it holds the program's input until it
// closes), help from the main window is not.  Escape closes it, and the
// window that asked has the keyboard again.
TEST_P(HelpOverTheProgram, StaysAboveTheAskerAndTakesTheInput)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    const HelpRoad& road = GetParam();
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(OpenSample());
    // Generate Audio Files wants the book built first.
    if (road.command == ID_TEXT_TO_MP3)
        Command(ID_COMPILE);
    ASSERT_TRUE(testutil::PumpUntilDrawn(Frame(), kSlowX));
    if (road.helpOpenBefore) {
        Command(wxID_HELP_CONTENTS);
        ASSERT_TRUE(testutil::PumpUntil([] { return ShownHelp() != nullptr; }, kSlowX));
        EXPECT_TRUE(testutil::PumpUntilDrawn(ShownHelp(), kSlowX));
    }

    Seen seen;
    std::string askerWindow;
    bool askerHasKeyboard = false;
    bool askerTookKey = false;
    bool askerTookInput = false;
    // Once the help has closed, the asker holds the keyboard and a key
    // pressed reaches it.
    const auto pressKeyInAsker = [&](wxTopLevelWindow* asker) {
        askerHasKeyboard = testutil::PumpUntil([asker] { return HasKeyboard(asker); });
        askerTookKey = EscapeReaches(asker);
    };
    if (road.command == wxID_HELP_CONTENTS) {
        askerWindow = shelltest::XWindowOf(Frame());
        seen = AskForHelp(Frame(), false, [this] { Command(wxID_HELP_CONTENTS); });
        pressKeyInAsker(Frame());
        askerTookInput = true;
    } else {
        // Each dialog on the way opens the next; the last one asks for help,
        // then takes a key and a click on its Cancel (or Close) button.
        std::function<void(size_t)> expect = [&](size_t depth) {
            m_answerer.Then([&, depth](wxDialog* dialog) {
                testutil::WhenModal(dialog, [&, depth, dialog] {
                    EXPECT_TRUE(testutil::PumpUntilDrawn(dialog, kSlowX));
                    if (depth < road.through.size()) {
                        expect(depth + 1);
                        testutil::Click(dialog, road.through[depth]);
                    } else {
                        askerWindow = shelltest::XWindowOf(dialog);
                        seen = AskForHelp(dialog, road.helpIsADialog, [dialog] { testutil::Click(dialog, wxID_HELP); });
                        pressKeyInAsker(dialog);
                        wxWindow* button = dialog->FindWindow(wxID_CANCEL);
                        if (!button)
                            button = dialog->FindWindow(wxID_OK);
                        if (button) {
                            ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
                            askerTookInput = testutil::PumpUntil([dialog] { return !dialog->IsModal(); }, kSlowX);
                        }
                    }
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                });
                return static_cast<int>(wxID_NONE);
            });
        };
        expect(0);
        Command(road.command);
        EXPECT_TRUE(m_answerer.AllAnswered());
    }
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(askerWindow, seen.transientFor) << "the help window is not the asker's";
    if (seen.managed) {
        EXPECT_EQ(road.command != wxID_HELP_CONTENTS, seen.modal) << "modal only over a modal dialog";
        EXPECT_TRUE(seen.onTop) << "after a click on the main window, bottom to top:" << seen.stacking;
    }
    EXPECT_TRUE(seen.tookInput) << "the help window took no click";
    EXPECT_TRUE(seen.closedByEscape) << "Escape did not close the help window";
    EXPECT_TRUE(askerHasKeyboard) << "the asker did not have the keyboard once the help was closed";
    EXPECT_TRUE(askerTookKey) << "a key pressed once the help was closed did not reach the asker";
    EXPECT_TRUE(askerTookInput) << "the asker took no click once the help was closed";
    if (wxTopLevelWindow* help = ShownHelp())
        help->Close(true);
    testutil::Pump();
    Quit();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, HelpOverTheProgram,
    ::testing::Values(HelpRoad{"ProjectProperties", ID_PROJECT_PREFERENCES, {}, false, false},
                      HelpRoad{"ProjectPropertiesWithTheHelpWindowOpen", ID_PROJECT_PREFERENCES, {}, false, true},
                      HelpRoad{"Preferences", ID_SETTINGS, {}, false, false},
                      HelpRoad{"NewProjectWizard", wxID_NEW, {}, false, false},
                      HelpRoad{"CoverDesigner", ID_DESIGN_COVER, {}, true, false},
                      HelpRoad{"ElementEditor", ID_PROJECT_PREFERENCES, {ID_BASICS_TITLE_DETAILS}, true, false},
                      HelpRoad{"PronunciationEditor", ID_SHOW_PRONUNCIATIONS, {}, true, false},
                      HelpRoad{"CommandEditor", ID_SETTINGS, {ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS}, true, false},
                      HelpRoad{"GenerateAudioFiles", ID_TEXT_TO_MP3, {}, true, false},
                      HelpRoad{"HelpContents", wxID_HELP_CONTENTS, {}, false, false}),
    [](const ::testing::TestParamInfo<HelpRoad>& road) { return std::string(road.param.name); });

namespace {

// The first window within parent (parent included) that is.
wxWindow* FindWithin(wxWindow* parent, const std::function<bool(wxWindow*)>& is)
{
    if (is(parent))
        return parent;
    for (wxWindow* child : parent->GetChildren()) {
        if (wxWindow* found = FindWithin(child, is))
            return found;
    }
    return nullptr;
}

template <class Control>
bool IsA(wxWindow* window)
{
    return wxDynamicCast(window, Control) != nullptr;
}

} // namespace

// Escape closes the help window whichever of its controls has the keyboard,
// and the window that asked for help has the keyboard again.
TEST_F(HelpWindowRun, EscapeClosesItWhicheverOfItsControlsHasTheKeyboard)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(testutil::PumpUntilDrawn(Frame(), kSlowX));
    const struct {
        const char* control;
        int tab;  // the navigation's page that holds it; -1: the page shown
        std::function<bool(wxWindow*)> is;
    } rows[] = {
        {"contents", 0, IsA<wxTreeCtrl>},
        {"index field", 1, IsA<wxTextCtrl>},
        {"index list", 1, IsA<wxListBox>},
        {"search field", 2, IsA<wxTextCtrl>},
        {"search results", 2, IsA<wxListBox>},
        {"page", -1, IsA<wxHtmlWindow>},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        Command(wxID_HELP_CONTENTS);
        wxTopLevelWindow* help = WaitForHelp();
        ASSERT_NE(nullptr, help) << "Help Contents showed no help window";
        wxHtmlHelpWindow* window = HelpWindowOf(help);
        wxNotebook* tabs = NavigationTabs(window);
        if (row.tab >= 0)
            tabs->SetSelection(static_cast<size_t>(row.tab));
        wxWindow* page = row.tab >= 0 ? tabs->GetPage(static_cast<size_t>(row.tab)) : window->GetHtmlWindow();
        wxWindow* control = FindWithin(page, row.is);
        ASSERT_NE(nullptr, control);
        // A new help window has the keyboard, as a window manager gives it.
        EXPECT_TRUE(testutil::PumpUntil([help] { return help->IsActive(); }, kSlowX))
            << "the help window never had the keyboard";
        control->SetFocus();
        EXPECT_TRUE(testutil::PumpUntil([control] { return wxWindow::FindFocus() == control; }));

        wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(testutil::PumpUntil([help] { return ShownHelp() != help; }))
            << "Escape did not close the help window";
        if (wxTopLevelWindow* left = ShownHelp())
            left->Close(true);
        EXPECT_TRUE(testutil::PumpUntil([this] { return HasKeyboard(Frame()); }))
            << "the main window did not have the keyboard once the help was closed";
        testutil::Pump();
    }
    Quit();
}

// The window that asks for help is the dialog that runs modally innermost,
// whichever of the dialogs that run was made first: help asked for from a
// dialog shown modally from a newer one goes to the older.  A dialog answered
// without being shown (as the tests answer one; the toolkit then reports no
// end of it) does not ask.
TEST_F(HelpWindowRun, GoesToTheInnermostModalDialogThoughANewerOneRuns)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(testutil::PumpUntilDrawn(Frame(), kSlowX));
    Seen seen;
    std::string earlierWindow;
    bool earlierHasKeyboard = false;
    {
        // Each with a control that can hold the keyboard.
        wxDialog earlier(nullptr, wxID_ANY, wxT("Earlier"), wxDefaultPosition, wxSize(300, 200));
        new wxTextCtrl(&earlier, wxID_ANY);
        wxDialog newer(nullptr, wxID_ANY, wxT("Newer"), wxDefaultPosition, wxSize(400, 300));
        new wxTextCtrl(&newer, wxID_ANY);
        testutil::RunModal(newer, [&] {
            EXPECT_TRUE(testutil::PumpUntilDrawn(&newer, kSlowX));
            testutil::RunModal(earlier, [&] {
                EXPECT_TRUE(testutil::PumpUntilDrawn(&earlier, kSlowX));
                earlierWindow = shelltest::XWindowOf(&earlier);
                wxDialog answered(nullptr, wxID_ANY, wxT("Answered"));
                m_answerer.Then([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
                EXPECT_EQ(wxID_CANCEL, answered.ShowModal());
                seen = AskForHelp(&earlier, false,
                                  [] { wxUICustomization::ShowHelpTopic(ebHELP_PREFERENCES, nullptr); });
                earlierHasKeyboard = testutil::PumpUntil([&earlier] { return HasKeyboard(&earlier); });
                earlier.EndModal(wxID_CANCEL);
            }, &m_answerer, 8 * kSlowX);
            newer.EndModal(wxID_CANCEL);
        }, &m_answerer, 10 * kSlowX);
    }
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(earlierWindow, seen.transientFor) << "the help window is not the asker's";
    if (seen.managed) {
        EXPECT_TRUE(seen.modal) << "modal over a modal dialog";
    }
    EXPECT_TRUE(seen.closedByEscape);
    EXPECT_TRUE(earlierHasKeyboard) << "the asker did not have the keyboard once the help was closed";
    if (wxTopLevelWindow* help = ShownHelp())
        help->Close(true);
    testutil::Pump();
    Quit();
}

namespace {

// What a keyboard user met in a help window.
struct KeyboardWalk {
    bool shown = false;
    // The help window had the keyboard once it showed.
    bool tookKeyboard = false;
    // Each key pressed on the walk, and where the keyboard went when that was
    // not a control of the help that takes keys, or the key that never
    // reached the help.
    std::vector<std::string> strandedAfter;
    bool reachedContents = false;
    bool reachedSearchField = false;
    bool searchPageChosen = false;
    // Where Tab went from the page.
    std::string afterPage;
    // Each time the page had the keyboard, whether it showed it: a ring of
    // the colour with which a text field shows it, just inside its edge.
    std::vector<bool> pageRinged;
};

std::string Describe(const wxWindow* window)
{
    if (!window)
        return "nothing";
    return Utf8(wxString(window->GetClassInfo()->GetClassName())) + " \"" + Utf8(window->GetLabel()) + "\"";
}

// Presses the key as the user does, and waits until the help window has
// dealt with it: the keyboard moves within the same delivery of the key.
// False when the key never reached the help window.
bool PressIn(wxTopLevelWindow* help, int key, int modifiers = wxMOD_NONE)
{
    bool delivered = false;
    const auto record = [&delivered](wxKeyEvent& event) {
        delivered = true;
        event.Skip();
    };
    help->Bind(wxEVT_CHAR_HOOK, record);
    wxUIActionSimulator().Char(key, modifiers);
    testutil::PumpUntil([&delivered] { return delivered; });
    help->Unbind(wxEVT_CHAR_HOOK, record);
    testutil::Pump(3);
    return delivered;
}

// A dozen Tabs, the navigation's Search page chosen with the arrow keys on
// its tabs, a dozen Shift+Tabs: after each key the keyboard is with a control
// of the help that takes keys (or with the page, which scrolls with them).
// The walk ends at the first key that does not reach the help, or that
// leaves the help without the keyboard: the keys after it would only wait
// for presses the help never gets.
KeyboardWalk WalkThroughHelp()
{
    KeyboardWalk walk;
    wxTopLevelWindow* help = WaitForHelp();
    if (!help)
        return walk;
    walk.shown = true;
    walk.tookKeyboard = testutil::PumpUntil([help] { return help->IsActive(); }, kSlowX);
    if (!walk.tookKeyboard) {
        help->Close();
        return walk;
    }
    wxNotebook* tabs = NavigationTabs(HelpWindowOf(help));
    wxWindow* searchPage = tabs->GetPage(2);
    bool lost = false;
    const auto press = [&](int key, int modifiers, const std::string& name) {
        if (lost)
            return;
        const bool fromPage = wxDynamicCast(shelltest::KeyboardHolder(help), wxHtmlWindow) != nullptr;
        if (!PressIn(help, key, modifiers)) {
            walk.strandedAfter.push_back(name + ": never reached the help, the keyboard was with "
                                         + Describe(wxWindow::FindFocus()));
            lost = true;
            return;
        }
        wxWindow* holder = shelltest::KeyboardHolder(help);
        if (fromPage && key == WXK_TAB && modifiers == wxMOD_NONE)
            walk.afterPage = Describe(holder);
        const bool takesKeys = holder && (wxDynamicCast(holder, wxControl) || wxDynamicCast(holder, wxHtmlWindow));
        if (!help->IsActive() || !takesKeys)
            walk.strandedAfter.push_back(name + ": " + Describe(holder));
        lost = !help->IsActive();
        if (wxDynamicCast(holder, wxHtmlWindow)) {
            const wxColour ring = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
            const wxPoint edge(1, holder->GetClientSize().y / 2);
            walk.pageRinged.push_back(testutil::PumpUntil(
                [holder, edge, ring] { return shelltest::PixelAt(holder, edge) == ring; }, kSlowX / 10));
        }
        walk.reachedContents = walk.reachedContents || wxDynamicCast(holder, wxTreeCtrl);
        walk.reachedSearchField = walk.reachedSearchField
                                  || (wxDynamicCast(holder, wxTextCtrl) && holder->GetParent() == searchPage);
    };
    for (int i = 1; i <= 12; ++i)
        press(WXK_TAB, wxMOD_NONE, "Tab " + std::to_string(i));
    // On to the tabs of the navigation, and to its Search page.
    for (int i = 1; i <= 12 && !lost && shelltest::KeyboardHolder(help) != tabs; ++i)
        press(WXK_TAB, wxMOD_NONE, "Tab to the tabs " + std::to_string(i));
    if (!lost && shelltest::KeyboardHolder(help) == tabs) {
        press(WXK_RIGHT, wxMOD_NONE, "Right");
        press(WXK_RIGHT, wxMOD_NONE, "Right");
        walk.searchPageChosen = tabs->GetCurrentPage() == searchPage;
    }
    for (int i = 1; i <= 12; ++i)
        press(WXK_TAB, wxMOD_SHIFT, "Shift+Tab " + std::to_string(i));
    help->Close();
    return walk;
}

} // namespace

// Each kind of help window takes the keyboard as it opens, wherever the
// pointer is (without a window manager the keyboard would follow it), and
// Tab and Shift+Tab move it through the help's controls, the contents and
// the search field among them, never onto a window that takes no keys.
TEST_F(HelpWindowRun, TheKeyboardGoesIntoTheHelpAndThroughItsControls)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(testutil::PumpUntilDrawn(Frame(), kSlowX));
    const struct {
        HelpKind help;
        const char* afterPage;  // the last control of the help's own
    } rows[] = {
        {kHelpOverTheMainWindow, "wxNotebook \"\""},
        {kHelpOverADialog, "wxNotebook \"\""},
        {kHelpDialog, "wxButton \"Close\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.help.kind);
        auto walk = std::make_shared<KeyboardWalk>();
        WithHelp(row.help, [walk] { *walk = WalkThroughHelp(); });
        ASSERT_TRUE(walk->shown);
        EXPECT_TRUE(walk->tookKeyboard) << "the help window never had the keyboard";
        EXPECT_EQ(std::vector<std::string>(), walk->strandedAfter) << "no control of the help had the keyboard";
        EXPECT_EQ(row.afterPage, walk->afterPage) << "Tab from the page";
        EXPECT_FALSE(walk->pageRinged.empty()) << "the page never had the keyboard";
        EXPECT_EQ(std::vector<bool>(walk->pageRinged.size(), true), walk->pageRinged) << "the page showed no ring";
        EXPECT_TRUE(walk->reachedContents);
        EXPECT_TRUE(walk->searchPageChosen);
        EXPECT_TRUE(walk->reachedSearchField);
        if (wxTopLevelWindow* help = ShownHelp())
            help->Close(true);
        testutil::Pump();
    }
    Quit();
}

namespace {

// The help's control of the toolkit's id.
template <class Control>
Control* HelpControl(wxTopLevelWindow* help, int id)
{
    wxWindow* found = help->FindWindow(id);
    EXPECT_NE(nullptr, wxDynamicCast(found, Control)) << "no control " << id << " in the help";
    return wxDynamicCast(found, Control);
}

// Gives the field the keyboard and types the text into it as the user does.
bool TypeInto(wxTextCtrl* field, const wxString& text)
{
    field->SetFocus();
    if (!testutil::PumpUntil([field] { return wxWindow::FindFocus() == field; }, kSlowX))
        return false;
    field->SelectAll();
    wxUIActionSimulator().Text(text.utf8_str());
    return testutil::PumpUntil([field, text] { return field->GetValue() == text; }, kSlowX);
}

// Gives the window the keyboard; true once it has it.
bool FocusOn(wxWindow* window)
{
    window->SetFocus();
    return testutil::PumpUntil([window] { return wxWindow::FindFocus() == window; }, kSlowX);
}

// Does what asks the control (a field or a button) to act, as the user does,
// and waits until the help has dealt with it: a search or a find ends
// within the delivery of the key or click.  False when it never acted.
bool Act(wxWindow* control, const std::function<void()>& ask)
{
    auto done = std::make_shared<bool>(false);
    const auto ended = [done](wxCommandEvent& event) {
        event.Skip();
        wxTheApp->CallAfter([done] { *done = true; });
    };
    const wxEventTypeTag<wxCommandEvent> type = wxDynamicCast(control, wxButton) ? wxEVT_BUTTON : wxEVT_TEXT_ENTER;
    control->Bind(type, ended);
    ask();
    const bool acted = testutil::PumpUntil([done] { return *done; }, kSlowX);
    control->Unbind(type, ended);
    return acted;
}

// What a keyboard user met after an action in help that keeps it busy for
// a moment (its search shows a progress window), and then in the window that
// asked for help.
struct AfterBusyHelp {
    bool acted = false;
    // Where the keyboard was once the action had ended, when that was not
    // in a control of the help in sight.
    std::string keyboardNotInSight;
    bool closedByEscape = false;
    bool askerHasKeyboard = false;
    bool askerTookEscape = false;
};

} // namespace

// In each kind of help, after a search (Return in its field, or its button)
// and after the index's Find and Show all, the keyboard is in a control of
// the help in sight, and Escape closes the help; then the window that asked
// for help has a control with the keyboard, and a second Escape reaches it.
// The toolkit disables every window while it searches, which took the
// keyboard from the controls of the help and of the window that asked.
TEST_F(HelpWindowRun, AfterASearchTheKeyboardStaysInTheHelpAndGoesBackToTheAsker)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(testutil::PumpUntilDrawn(Frame(), kSlowX));
    const struct {
        const char* action;
        int tab;     // the navigation's page that holds the field
        int field;   // typed into: "cover"
        int button;  // pressed then; wxID_NONE: Return in the field
    } actions[] = {
        {"Return in the search field", 2, wxID_HTML_SEARCHTEXT, wxID_NONE},
        {"the Search button", 2, wxID_HTML_SEARCHTEXT, wxID_HTML_SEARCHBUTTON},
        {"Return in the index field", 1, wxID_HTML_INDEXTEXT, wxID_NONE},
        {"the index's Find", 1, wxID_HTML_INDEXTEXT, wxID_HTML_INDEXBUTTON},
        {"the index's Show all", 1, wxID_HTML_INDEXTEXT, wxID_HTML_INDEXBUTTONALL},
    };
    for (const HelpKind& kind : {kHelpOverTheMainWindow, kHelpOverADialog, kHelpDialog}) {
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(kind.kind) + ", " + action.action);
            auto seen = std::make_shared<AfterBusyHelp>();
            const auto look = [seen, &action] {
                wxTopLevelWindow* help = WaitForHelp();
                if (!help)
                    return;
                if (!testutil::PumpUntil([help] { return help->IsActive(); }, kSlowX)) {
                    ADD_FAILURE() << "the help window never had the keyboard";
                    help->Close(true);
                    return;
                }
                wxHtmlHelpWindow* window = HelpWindowOf(help);
                if (!window) {
                    ADD_FAILURE() << "no help window";
                    return;
                }
                NavigationTabs(window)->SetSelection(static_cast<size_t>(action.tab));
                auto* field = HelpControl<wxTextCtrl>(help, action.field);
                wxWindow* sender = field;
                if (action.button != wxID_NONE)
                    sender = HelpControl<wxButton>(help, action.button);
                if (!field || !sender || !TypeInto(field, wxT("cover"))) {
                    ADD_FAILURE() << "could not type into the field";
                    help->Close(true);
                    return;
                }
                seen->acted = Act(sender, [sender, &action] {
                    if (action.button == wxID_NONE)
                        wxUIActionSimulator().Char(WXK_RETURN);
                    else
                        ClickAt(sender->GetScreenRect().GetPosition() + sender->GetSize() / 2);
                });
                wxWindow* holder = nullptr;
                const bool inSight = testutil::PumpUntil([help, &holder] {
                    holder = shelltest::KeyboardHolder(help);
                    return help->IsActive() && holder && holder->IsShownOnScreen() && holder->IsEnabled();
                });
                if (!inSight)
                    seen->keyboardNotInSight = (help->IsActive() ? "" : "help inactive, ") + Describe(holder);
                wxUIActionSimulator().Char(WXK_ESCAPE);
                seen->closedByEscape = testutil::PumpUntil([help] { return ShownHelp() != help; });
                if (wxTopLevelWindow* left = ShownHelp())
                    left->Close(true);
            };
            WithHelp(kind, look, [seen](wxTopLevelWindow* asker) {
                seen->askerHasKeyboard = testutil::PumpUntil(
                    [asker] { return HasKeyboard(asker) && shelltest::KeyboardHolder(asker) != nullptr; });
                seen->askerTookEscape = EscapeReaches(asker);
            });
            EXPECT_TRUE(seen->acted) << "the action never ended";
            EXPECT_EQ("", seen->keyboardNotInSight) << "no control of the help in sight had the keyboard";
            EXPECT_TRUE(seen->closedByEscape) << "Escape did not close the help";
            EXPECT_TRUE(seen->askerHasKeyboard) << "no control of the asker had the keyboard once the help closed";
            EXPECT_TRUE(seen->askerTookEscape) << "a second Escape did not reach the asker";
            if (wxTopLevelWindow* help = ShownHelp())
                help->Close(true);
            testutil::Pump();
        }
    }
    Quit();
}

// In each kind of help the contents show when they have the keyboard (as
// the page does), and the keyboard moved onto the search results or the
// index list with Tab opens none of their entries in place of the page being
// read; the first Down then opens the second entry, as in any list.
TEST_F(HelpWindowRun, TheContentsShowTheKeyboardAndTheListsOpenNoEntryWhenItComes)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(testutil::PumpUntilDrawn(Frame(), kSlowX));
    struct Met {
        bool shown = false;
        bool contentsRinged = false;
        // For the search results and the index list: the page read before
        // the list had the keyboard, after, and after Down; and the entry
        // Down chose.
        std::map<std::string, std::vector<std::string>> pages;
        std::map<std::string, int> chosenByDown;
    };
    for (const HelpKind& kind : {kHelpOverTheMainWindow, kHelpOverADialog, kHelpDialog}) {
        SCOPED_TRACE(kind.kind);
        auto seen = std::make_shared<Met>();
        WithHelp(kind, [seen] {
            wxTopLevelWindow* help = WaitForHelp();
            if (!help)
                return;
            wxHtmlHelpWindow* window = HelpWindowOf(help);
            if (!window)
                return;
            seen->shown = true;
            wxNotebook* tabs = NavigationTabs(window);
            wxHtmlWindow* page = window->GetHtmlWindow();
            EXPECT_TRUE(testutil::PumpUntil([help] { return help->IsActive(); }, kSlowX));

            // The contents with the keyboard show a ring of the colour with
            // which a text field shows it, just inside their edge, and
            // without it none.
            tabs->SetSelection(0);
            wxTreeCtrl* contents = window->GetTreeCtrl();
            const wxColour ring = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
            const wxPoint edge(1, contents->GetClientSize().y / 2);
            EXPECT_TRUE(FocusOn(page));
            EXPECT_TRUE(testutil::PumpUntilDrawn(contents, kSlowX));
            const bool ringedWithout = shelltest::PixelAt(contents, edge) == ring;
            EXPECT_TRUE(FocusOn(contents));
            seen->contentsRinged = !ringedWithout && testutil::PumpUntil(
                [contents, edge, ring] { return shelltest::PixelAt(contents, edge) == ring; }, kSlowX / 10);

            // Each finds a few entries, none of them the page read.  The
            // index's Find chooses its first entry itself; Show all and the
            // search choose none.
            const struct {
                const char* list;
                int tab;
                int field;
                const wxChar* text;
                int button;   // pressed then; wxID_NONE: Return in the field
                int listId;
            } lists[] = {
                {"search results", 2, wxID_HTML_SEARCHTEXT, wxT("cover"), wxID_NONE, wxID_HTML_SEARCHLIST},
                {"index list after Find", 1, wxID_HTML_INDEXTEXT, wxT("pro"), wxID_NONE, wxID_HTML_INDEXLIST},
                {"index list after Show all", 1, wxID_HTML_INDEXTEXT, wxT("pro"), wxID_HTML_INDEXBUTTONALL,
                 wxID_HTML_INDEXLIST},
            };
            for (const auto& row : lists) {
                tabs->SetSelection(static_cast<size_t>(row.tab));
                auto* list = HelpControl<wxListBox>(help, row.listId);
                auto* field = HelpControl<wxTextCtrl>(help, row.field);
                wxWindow* sender = field;
                if (row.button != wxID_NONE)
                    sender = HelpControl<wxButton>(help, row.button);
                if (!list || !field || !sender || !TypeInto(field, row.text))
                    continue;
                EXPECT_TRUE(Act(sender, [sender, &row] {
                    if (row.button == wxID_NONE)
                        wxUIActionSimulator().Char(WXK_RETURN);
                    else
                        ClickAt(sender->GetScreenRect().GetPosition() + sender->GetSize() / 2);
                })) << row.list;
                EXPECT_GT(list->GetCount(), 1u) << row.list;
                // The user reads another page, then moves the keyboard onto
                // the list with Tab from the field.
                window->Display(ebHELP_TRANSLATIONS);
                std::vector<std::string>& pages = seen->pages[row.list];
                pages.push_back(Utf8(page->GetOpenedPage().AfterLast(wxT(':'))));
                EXPECT_TRUE(FocusOn(field));
                for (int presses = 0; presses < 8 && wxWindow::FindFocus() != list; ++presses)
                    PressIn(help, WXK_TAB);
                EXPECT_EQ(list, wxWindow::FindFocus()) << row.list << ": Tab never reached the list";
                testutil::Pump(3);
                pages.push_back(Utf8(page->GetOpenedPage().AfterLast(wxT(':'))));
                // The first Down goes on from the first entry, which the
                // keyboard made current, to the second, and opens that.
                PressIn(help, WXK_DOWN);
                testutil::PumpUntil([page, &pages] { return Utf8(page->GetOpenedPage().AfterLast(wxT(':'))) != pages[0]; });
                pages.push_back(Utf8(page->GetOpenedPage().AfterLast(wxT(':'))));
                seen->chosenByDown[row.list] = list->GetSelection();
            }
            help->Close();
        });
        ASSERT_TRUE(seen->shown);
        EXPECT_TRUE(seen->contentsRinged) << "the contents showed no ring as they took the keyboard";
        for (const auto& list : seen->pages) {
            SCOPED_TRACE(list.first);
            ASSERT_EQ(3u, list.second.size());
            EXPECT_EQ("translations.htm", list.second[0]);
            EXPECT_EQ(list.second[0], list.second[1]) << "the keyboard's coming opened an entry";
            EXPECT_NE(list.second[0], list.second[2]) << "Down opened no entry";
            EXPECT_EQ(1, seen->chosenByDown[list.first]) << "Down chose another entry than the second";
        }
        EXPECT_EQ(3u, seen->pages.size());
        if (wxTopLevelWindow* help = ShownHelp())
            help->Close(true);
        testutil::Pump();
    }
    Quit();
}

// The help tests run on a bare X server as under a window manager, which
// gives a new window the keyboard and gives it back as one closes: the bare
// run is there to see the program do that itself.  Run from a desktop's
// display (openbox on a server of this test's own stands for one), the bare
// run still has no window manager.
TEST(HelpTestPasses, TheBareRunHasNoWindowManagerEvenFromADesktop)
{
    if (!shelltest::RunBareAndUnderWindowManager())
        return;
    const std::string display = std::getenv("DISPLAY");
    const bool underWindowManager = std::getenv("PIMBREL_TEST_UNDER_WINDOW_MANAGER") != nullptr;
    EXPECT_EQ(underWindowManager, shelltest::HasWindowManager(display));
    // The run from the desktop starts none of its own.
    const char fromADesktop[] = "PIMBREL_TEST_FROM_A_DESKTOP";
    if (underWindowManager || shelltest::IsRerun() || std::getenv(fromADesktop))
        return;
    testutil::TempDir home;
    shelltest::ManagedServer desktop;
    const std::string problem = desktop.Start(shelltest::UserFolders(home.Path()));
    ASSERT_EQ("", problem);
    shelltest::RunThisTestOn(desktop.Display(), "from a desktop", std::string(fromADesktop) + "=1");
}

// The help controller follows the dialogs that run modally.  A message box
// that a hook answers without showing it (as the tests' answerer does) starts
// and never ends: answered outside any dialog, each one stayed listed for
// the rest of the session.
TEST(HelpController, LetsGoOfMessageBoxesAnsweredWithoutBeingShown)
{
    struct Followed : public ebHelpController {
        using ebHelpController::FollowedDialogCount;
    } controller;
    ModalAnswerer answers;
    const struct {
        long style;
        int button;
        int answer;
    } rows[] = {
        {wxOK, wxID_OK, wxOK},
        {wxYES_NO, wxID_NO, wxNO},
        {wxYES_NO | wxCANCEL, wxID_CANCEL, wxCANCEL},
        {wxOK | wxCANCEL | wxICON_WARNING, wxID_OK, wxOK},
    };
    for (int round = 1; round <= 3; ++round) {
        for (const auto& row : rows) {
            answers.AnswerMessage(row.button);
            EXPECT_EQ(row.answer, wxMessageBox(wxT("The book was built."), wxT("Pimbrel"), row.style));
            // At most the last one, until the next dialog starts.
            EXPECT_LE(controller.FollowedDialogCount(), 1u) << "round " << round;
        }
    }
    // Answered from a dialog that runs: the dialog is followed, and they go
    // with it when it ends.
    wxDialog running(nullptr, wxID_ANY, wxT("Running"));
    testutil::RunModal(running, [&] {
        for (int time = 1; time <= 4; ++time) {
            answers.AnswerMessage(wxID_OK);
            wxMessageBox(wxT("The book was built."), wxT("Pimbrel"), wxOK, &running);
        }
        EXPECT_LE(controller.FollowedDialogCount(), 2u);
        running.EndModal(wxID_OK);
    }, &answers);
    EXPECT_EQ(0u, controller.FollowedDialogCount());
}

TEST(HelpDialogPlace, CentredOverTheAskingWindowAndOnTheDisplay)
{
    const wxRect display(0, 0, 1440, 900);
    const wxRect dialog(400, 200, 500, 400);  // centre (650, 400)
    const struct {
        wxSize stored;
        int leastWidth;
        wxRect over;
        wxRect placed;
    } rows[] = {
        {{0, 0}, 0, dialog, {300, 180, 700, 440}},                   // nothing stored
        {{99, 99}, 0, dialog, {300, 180, 700, 440}},                 // too small to use
        {{800, 600}, 0, dialog, {250, 100, 800, 600}},
        {{800, 600}, 900, dialog, {200, 100, 900, 600}},             // wide enough for its tabs
        {{800, 600}, 0, {1200, 700, 300, 200}, {640, 300, 800, 600}},  // near the corner: kept on the display
        {{800, 600}, 0, {-500, -300, 300, 200}, {0, 0, 800, 600}},     // partly off the display
        {{2000, 1200}, 0, dialog, {0, 0, 1440, 900}},                // larger than the display
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.placed, ebPlaceHelpDialog(row.stored, row.leastWidth, row.over, display))
            << row.stored.x << "x" << row.stored.y << " over " << row.over.x << "," << row.over.y;
    // A display that does not start at the origin (the second of two).
    EXPECT_EQ(wxRect(1440, 100, 800, 500), ebKeepOnDisplay(wxRect(1000, 100, 800, 500), wxRect(1440, 0, 1280, 1024)));
    EXPECT_EQ(wxRect(1680, 262, 800, 500),
              ebCentreOver(wxSize(800, 500), wxRect(1880, 312, 400, 400), wxRect(1440, 0, 1280, 1024)));
}

TEST(ArtProvider, GivesTheHelpWindowItsPictures)
{
    struct Probe : public ebArtProvider {
        using ebArtProvider::CreateBitmap;
    } provider;
    const struct {
        const char* id;
        const char* client;
        int width, height;  // 0: no picture, the toolkit's providers answer
    } rows[] = {
        {"wxART_HELP_SIDE_PANEL", "wxART_TOOLBAR_C", 16, 15},
        {"wxART_HELP_SETTINGS", "wxART_TOOLBAR_C", 16, 16},
        {"wxART_HELP_BOOK", "wxART_HELP_BROWSER_C", 16, 16},
        {"wxART_HELP_FOLDER", "wxART_HELP_BROWSER_C", 16, 16},
        {"wxART_HELP_PAGE", "wxART_OTHER_C", 16, 16},
        {"wxART_PRINT", "wxART_TOOLBAR_C", 16, 16},
        {"wxART_FILE_OPEN", "wxART_TOOLBAR_C", 16, 16},
        {"wxART_GO_BACK", "wxART_TOOLBAR_C", 16, 15},
        {"wxART_GO_FORWARD", "wxART_TOOLBAR_C", 16, 15},
        {"wxART_GO_UP", "wxART_TOOLBAR_C", 16, 15},
        {"wxART_GO_DOWN", "wxART_TOOLBAR_C", 16, 15},
        {"wxART_GO_TO_PARENT", "wxART_TOOLBAR_C", 16, 15},
        {"wxART_HELP", "wxART_HELP_BROWSER_C", 32, 32},
        {"wxART_HELP", "wxART_OTHER_C", 0, 0},
        {"wxART_ERROR", "wxART_HELP_BROWSER_C", 0, 0},
        {"wxart_print", "wxART_TOOLBAR_C", 0, 0},
    };
    for (const auto& row : rows) {
        const wxBitmap picture = provider.CreateBitmap(row.id, row.client, wxSize(48, 48));
        if (row.width == 0) {
            EXPECT_FALSE(picture.IsOk()) << row.id << " " << row.client;
            continue;
        }
        ASSERT_TRUE(picture.IsOk()) << row.id;
        EXPECT_EQ(wxSize(row.width, row.height), picture.GetSize()) << row.id;
    }
}

TEST(BuiltInPictures, EveryPictureTheWindowsNameExists)
{
    const struct {
        const char* name;
        int side, height;
    } rows[] = {
        {"new_large", 24, 24},   {"open_large", 24, 24},   {"save_large", 24, 24},   {"editdoc24x24", 24, 24},
        {"coverdesign24x24", 24, 24}, {"compile24x24", 24, 24}, {"tick24x24", 24, 24}, {"launch24x24", 24, 24},
        {"spanner_large", 24, 24}, {"up16x16", 16, 16},     {"down16x16", 16, 16},    {"addnote", 16, 16},
        {"deletenote", 16, 16},  {"reload16x16", 16, 16},  {"pimbrel32x32", 32, 32}, {"blankcover", 70, 100},
    };
    for (const auto& row : rows) {
        const wxBitmap picture = ebGetPicture(row.name);
        ASSERT_TRUE(picture.IsOk()) << row.name;
        EXPECT_EQ(wxSize(row.side, row.height), picture.GetSize()) << row.name;
    }
    EXPECT_FALSE(ebGetPicture(wxT("no such picture")).IsOk());
    EXPECT_EQ(wxSize(), ebFitThumbnailSize(wxSize(0, 10), 100));
}

// ---------------------------------------------------------------------------
// The welcome dialog

TEST(WelcomePage, PlaceholdersAndArchivePicturesAreFilledIn)
{
    const wxString url = wxT("file:///opt/pimbrel/pimbrel.bin");
    const struct {
        const char* page;
        const char* shown;
    } rows[] = {
        {"<p>Plain</p>", "<p>Plain</p>"},
        {"$VERSION$ and $VERSION$ of $DATE$ (c) $COPYRIGHTYEAR$", "1.05 and 1.05 of Feb 13 2009 (c) 2009"},
        {"<img src=\"pimbrel.bin#zip:Resources/logo.png\"><img src=\"pimbrel.bin#zip:a.png\">",
         "<img src=\"file:///opt/pimbrel/pimbrel.bin#zip:Resources/logo.png\">"
         "<img src=\"file:///opt/pimbrel/pimbrel.bin#zip:a.png\">"},
        {"<img src=\"other.png\">", "<img src=\"other.png\">"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.shown, Utf8(ebWelcomeDialog::PreparePage(wxString::FromUTF8(row.page), wxT("Feb 13 2009"),
                                                               wxT("1.05"), url)));
    }
    const wxString warning = ebWelcomeDialog::WarningPage();
    EXPECT_EQ(Utf8(warning), Utf8(ebWelcomeDialog::PreparePage(warning, wxT("Feb 13 2009"), wxT("1.05"), url)));
}

TEST(WelcomePage, MissingPageWarnsAndLinksOpenInTheBrowserWithoutAnchor)
{
    testutil::TempDir empty;
    wxGetApp().m_appResources.Init(empty.Path(), wxT("pimbrel.bin"));
    testutil::RecordingProgram opener(wxT("xdg-open"));
    ebWelcomeDialog dialog(nullptr);
    EXPECT_EQ("Warning", Utf8(dialog.m_pageWindow->GetOpenedPageTitle()));
    EXPECT_EQ(static_cast<wxWindow*>(dialog.m_closeButton), dialog.GetDefaultItem());

    dialog.m_pageWindow->OnLinkClicked(wxHtmlLinkInfo(wxT("https://example.org/guide.html#part-2")));
    ASSERT_TRUE(opener.WaitForCalls(1));
    ASSERT_EQ(1u, opener.Calls()[0].size());
    EXPECT_EQ("https://example.org/guide.html", Utf8(opener.Calls()[0][0]));
}

class WelcomeDialogRun : public apptest::AppRun {
protected:
    WelcomeDialogRun()
    {
        UseBuiltAppFolder();
        m_answerWelcome = false;
    }

    // Queues what the user does in the next welcome dialog once it shows:
    // the check box's state, then the button.
    void Answer(bool showOnStartup, int button)
    {
        m_answerer.Then([this, showOnStartup, button](wxDialog* dialog) {
            auto* welcome = wxDynamicCast(dialog, ebWelcomeDialog);
            EXPECT_TRUE(welcome);
            if (!welcome)
                return static_cast<int>(wxID_CANCEL);
            testutil::WhenModal(welcome, [this, welcome, showOnStartup, button] {
                m_pageTitle = welcome->m_pageWindow->GetOpenedPageTitle();
                auto* check = wxDynamicCast(welcome->FindWindow(ID_WELCOMEDIALOG_SHOW_ON_STARTUP), wxCheckBox);
                m_shownChecked = check->GetValue();
                if (check->GetValue() != showOnStartup)
                    testutil::Click(check);
                testutil::Click(welcome, button);
            });
            return static_cast<int>(wxID_NONE);
        });
    }

    wxString m_pageTitle;
    bool m_shownChecked = false;
};

TEST_F(WelcomeDialogRun, NewProjectKeepsTheSettingAndCloseStoresIt)
{
    // Unchecked, then New Project: the new-project wizard starts (and is
    // cancelled here, leaving no project) and the dialog stays on.
    Answer(false, ID_WELCOMEDIALOG_NEW_PROJECT);
    bool wizardShown = false;
    m_answerer.Then([&wizardShown](wxDialog* dialog) {
        wizardShown = wxDynamicCast(dialog, ebNewProjectWizard) != nullptr;
        return static_cast<int>(wxID_CANCEL);
    });
    ASSERT_TRUE(Start({}));
    EXPECT_EQ("Welcome to Pimbrel", Utf8(m_pageTitle));
    EXPECT_TRUE(m_shownChecked);
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ("", Utf8(OpenProject()));
    EXPECT_TRUE(m_app.m_settings.m_showWelcomeDialog);
    Quit();

    // Unchecked, then Close: the dialog is off from now on.
    Answer(false, wxID_CANCEL);
    ASSERT_TRUE(Start({}));
    EXPECT_FALSE(m_app.m_settings.m_showWelcomeDialog);
    Quit();
    EXPECT_NE(std::string::npos, testutil::ReadBytes(m_user.ConfigFile()).find("ShowWelcomeDialog=0"));

    // The next start shows none (an unexpected dialog would fail the test).
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(m_answerer.AllAnswered());
    Quit();
}

// On a display at most 600 pixels high the toolbar has no text labels and
// the welcome page keeps its 550 x 250 and scrolls with its scrollbar in
// sight; on a taller one the labels show and the page is fitted to its text.
TEST(ScreenHeight, ToolbarLabelsAndWelcomePageFollowIt)
{
    // The built program's own welcome page, which is longer than 250 pixels.
    wxString binary;
    ASSERT_TRUE(wxGetEnv(wxT("PIMBREL_BINARY_DIR"), &binary));
    wxGetApp().m_appResources.Init(binary + wxT("/src"), wxT("pimbrel.bin"));
    const bool small = wxGetDisplaySize().y <= 600;
    wxToolBarCustomisationInfo info(wxT("Main Toolbar"));
    ebMainFrame::CreateCustomisation(&info);
    EXPECT_TRUE(info.m_labelsOffered);
    EXPECT_EQ(!small, info.m_usingLabels);
    {
        ebWelcomeDialog dialog(nullptr);
        EXPECT_EQ(small, dialog.m_pageWindow->GetSize() == wxSize(550, 250));
        // The page that scrolls shows its scrollbar: GTK's overlaid one shows
        // only under a moving pointer and takes no room.
        dialog.Show();
        EXPECT_TRUE(testutil::PumpUntilDrawn(dialog.m_pageWindow));
        wxHtmlWindow* page = dialog.m_pageWindow;
        const bool scrolls = page->GetInternalRepresentation()->GetHeight() > page->GetClientSize().y;
        EXPECT_EQ(small, scrolls);
        EXPECT_EQ(scrolls, page->GetSize().x - page->GetClientSize().x > 0) << "scrollbar in sight";
        dialog.Hide();
    }
    if (!small) {
        EXPECT_EQ(0, testutil::RerunOnScreen(wxT("800x600x24"), wxT("ScreenHeight.*")));
    }
}
