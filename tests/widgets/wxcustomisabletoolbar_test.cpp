// Toolbar descriptions and the customisable toolbar: the fill iteration, lookups,
// the configuration keys and the "Customise..." command.
#include "widgets/wxcustomisabletoolbar.h"

#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

// The tests check labels, ids and order but not pixels, so the bitmap only has to be valid and its
// contents are left unset.
wxBitmap Picture()
{
    return wxBitmap(24, 24, 24);
}

// A description from a compact text: "|" a separator, "-X" a disabled tool X, "#X" a
// control X, any other word a tool; ids count from 100.
std::unique_ptr<wxToolBarCustomisationInfo> Describe(const wxString& items)
{
    // Separators take no id, while buttons, disabled ones included, and controls do. "New | -Open
    // Save" therefore gives New 100, Open 101 and Save 102, and the lookups by id below depend on
    // that.
    auto info = std::make_unique<wxToolBarCustomisationInfo>(wxT("Main Toolbar"));
    int id = 100;
    for (wxString word : wxSplit(items, wxT(' '))) {
        if (word == wxT("|")) {
            info->AddSeparator();
        } else if (word.StartsWith(wxT("#"))) {
            info->AddControl(id++, word.Mid(1));
        } else {
            const bool disabled = word.StartsWith(wxT("-"));
            if (disabled)
                word = word.Mid(1);
            // The word serves as both name and label, which lets Tools() show a filled toolbar in
            // the words of the description. AddButton returns the new item, so it can be disabled
            // right here.
            info->AddButton(id++, word, word, Picture())->m_enabled = !disabled;
        }
    }
    return info;
}

// A frame with a toolbar to fill; records the customise commands that reach it.
struct ToolbarFrame {
    ToolbarFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Toolbars"), wxDefaultPosition, wxSize(500, 200));
        // The handler holds this object's address, so a ToolbarFrame has to stay where it was
        // built for as long as its frame lives.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { customised.push_back(e.GetString()); },
                    ID_CUSTOMISE_THIS_TOOLBAR);
    }
    ~ToolbarFrame()
    {
        // Destroy() on a frame only queues the deletion, and the pump gives it the chance to
        // happen. Members go after the destructor body, so customised still exists if a late event
        // arrives here.
        frame->Destroy();
        testutil::Pump(1);
    }
    wxCustomisableToolBar* AddToolbar(const wxString& name)
    {
        // The frame is the parent and deletes the toolbar with itself, so callers keep a plain
        // pointer and must not delete it.
        auto* toolbar = new wxCustomisableToolBar(frame, wxID_ANY);
        toolbar->SetCustomisationName(name);
        return toolbar;
    }
    wxFrame* frame;
    std::vector<wxString> customised;
};

// The toolbar's tools as text: names by label, "|" for separators.
wxString Tools(wxToolBarBase* toolbar)
{
    wxString text;
    for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (!text.empty())
            text += wxT(" ");
        // Separators are tested before controls, and a control shows as "#" whatever its name, so
        // "A | #Zoom" reads back as "A | #".
        text += tool->IsSeparator() ? wxString(wxT("|")) : tool->IsControl() ? wxString(wxT("#")) : tool->GetLabel();
    }
    return text;
}

// Fills the toolbar as the main window does: tools only, controls skipped.
void Fill(wxToolBarCustomisationInfo& info, wxToolBarBase* toolbar)
{
    // Reset names the toolbar and restarts the iteration. Each GetNextItem moves to the next item
    // to place, and IsButton and CreateTool act on that current item. Realize comes last because
    // tools added to a wxToolBar need it to take effect.
    info.Reset(toolbar);
    while (info.GetNextItem()) {
        if (info.IsButton())
            info.CreateTool();
    }
    toolbar->Realize();
}

// Every entry of the configuration below the group, as "full/key=value" lines.
void Entries(wxConfigBase& config, const wxString& group, wxArrayString& out)
{
    // GetFirstEntry and GetFirstGroup enumerate the current path, so the path must be set before
    // either is called. The root is special-cased when joining, to get "/Main Toolbar" and not
    // "//Main Toolbar".
    config.SetPath(group);
    wxString name;
    long cookie;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
        out.Add((group == wxT("/") ? wxT("/") : group + wxT("/")) + name + wxT("=") + config.Read(name, wxString()));
    // The group names are collected before descending, because the recursive calls change the
    // current path and would upset an enumeration still in progress.
    wxArrayString groups;
    for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
        groups.Add(name);
    for (const wxString& g : groups)
        Entries(config, (group == wxT("/") ? wxT("/") : group + wxT("/")) + g, out);
    config.SetPath(group);
}

wxString SavedKeys(const wxToolBarCustomisationInfo& info, const wxString& path)
{
    // A configuration read from a stream has no file behind it, so the test neither sees nor
    // changes stored settings.
    wxStringInputStream empty(wxEmptyString);
    wxFileConfig config(empty);
    info.Save(path, config);
    wxArrayString entries;
    Entries(config, wxT("/"), entries);
    // Sorting makes the expected text independent of the order in which Save writes its keys.
    entries.Sort();
    return wxJoin(entries, wxT('\n'));
}

} // namespace

// In the first row the outer separators vanish, and the three between A and C become one because
// the disabled B between them yields nothing. With every button disabled, not even a separator is
// left.
TEST(ToolBarCustomisation, FillingDropsDisabledItemsAndMergesSeparators)
{
    const struct {
        const char* items;
        const char* toolbar;
    } rows[] = {
        {"| A | | -B | C |", "A | C"},
        {"A B | C", "A B | C"},
        {"-A | -B", ""},
        {"", ""},
        {"A | #X B", "A | B"},  // a skipped control keeps the pending separator
        {"A #X | B", "A | B"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.items);
        ToolbarFrame f;
        auto info = Describe(wxString::FromUTF8(r.items));
        wxCustomisableToolBar* toolbar = f.AddToolbar(wxT("Main Toolbar"));
        Fill(*info, toolbar);
        EXPECT_EQ(wxString::FromUTF8(r.toolbar), Tools(toolbar));
    }

    // The iteration itself works without a toolbar, so a null one shows that GetNextItem already
    // fails on the first call when nothing is enabled.
    auto empty = Describe(wxT("-A | -B"));
    empty->Reset(nullptr);
    EXPECT_FALSE(empty->GetNextItem());
    auto unfilled = Describe(wxT("A"));
    unfilled->Reset(nullptr);
    // CreateTool works on the current item, so the test must stop here if there is none.
    ASSERT_TRUE(unfilled->GetNextItem());
    EXPECT_FALSE(unfilled->CreateTool()) << "no toolbar to add to";
}

TEST(ToolBarCustomisation, ControlItemsGetTheOwnersControl)
{
    ToolbarFrame f;
    auto info = Describe(wxT("A | #Zoom"));
    wxCustomisableToolBar* toolbar = f.AddToolbar(wxT("Main Toolbar"));
    info->Reset(toolbar);
    while (info->GetNextItem()) {
        // A wxToolBar accepts only controls that are its own children, hence the toolbar as
        // parent. The id comes from the current item, so control and description agree.
        if (info->IsControl())
            EXPECT_TRUE(info->CreateTool(new wxChoice(toolbar, info->GetCurrentItem()->m_id)));
        else
            EXPECT_TRUE(info->CreateTool());
    }
    toolbar->Realize();
    EXPECT_EQ(wxT("A | #"), Tools(toolbar));
}

TEST(ToolBarCustomisation, ItemsAndDescriptionsAreFoundByExactName)
{
    auto info = Describe(wxT("New | -Open Save"));
    // The items are New, the separator, Open and Save, which makes four. Leaving out the disabled
    // Open gives three.
    EXPECT_EQ(4, info->GetTotalItemCount());
    EXPECT_EQ(3, info->GetEnabledItemCount()) << "separators count";
    EXPECT_EQ(wxT("New"), info->Find(wxT("New"))->m_name);
    EXPECT_EQ(nullptr, info->Find(wxT("new")));
    EXPECT_EQ(wxT("Save"), info->Find(102)->m_name);
    EXPECT_EQ(nullptr, info->Find(999));
    EXPECT_EQ(wxT("New"), info->Find(wxT("New"))->m_shortHelp) << "empty help becomes the name";
    // Besides checking explicit help text, this adds a fifth item, which the count on the copy
    // below includes.
    EXPECT_EQ(wxT("Starts a book"), info->AddButton(1, wxT("Start"), wxT("Start"), Picture(), wxT("Starts a book"))->m_shortHelp);
    const wxToolBarCustomisationInfoItem* separator = info->GetItem(1);
    EXPECT_EQ(wxID_SEPARATOR, separator->m_id);
    EXPECT_TRUE(separator->m_name.empty() && separator->m_shortHelp.empty());

    wxToolBarCustomisationManager manager;
    // release() hands the description over to the manager and leaves info null, so from here on it
    // is reached through GetNth(0).
    manager.Add(info.release());
    manager.Add(new wxToolBarCustomisationInfo(wxT("Second")));
    EXPECT_EQ(1, manager.FindIndex(wxT("Second")));
    // Names are matched with their case. A miss is a null pointer from Find and -1 from FindIndex.
    EXPECT_EQ(nullptr, manager.Find(wxT("main toolbar")));
    EXPECT_EQ(-1, manager.FindIndex(wxT("main toolbar")));
    EXPECT_EQ(manager.GetNth(0), manager.Find(wxT("Main Toolbar")));

    wxToolBarCustomisationInfo copy(*manager.GetNth(0));
    EXPECT_EQ(wxT("Main Toolbar"), copy.m_name);
    EXPECT_EQ(5, copy.GetTotalItemCount());
    EXPECT_NE(manager.GetNth(0)->GetItem(0), copy.GetItem(0)) << "items are copied, not shared";
}

TEST(ToolBarCustomisation, SaveAndLoadUseTheDescriptionsKeys)
{
    auto info = Describe(wxT("New | -Open"));
    // Set so that UsingLabels=1 shows up in the saved keys, and so that the loads below can show
    // the flag surviving when its key is absent.
    info->m_usingLabels = true;
    EXPECT_EQ(wxT("/Main Toolbar/Enabled=1\n/Main Toolbar/New Enabled=1\n")
              wxT("/Main Toolbar/Open Enabled=0\n/Main Toolbar/UsingLabels=1"),
              SavedKeys(*info, wxEmptyString));
    // A non-empty path becomes a group above the description's own. The separator writes no key in
    // either case.
    EXPECT_EQ(wxT("/Toolbars/Main Toolbar/Enabled=1\n/Toolbars/Main Toolbar/New Enabled=1\n")
              wxT("/Toolbars/Main Toolbar/Open Enabled=0\n/Toolbars/Main Toolbar/UsingLabels=1"),
              SavedKeys(*info, wxT("Toolbars")));
    EXPECT_EQ(wxT("Toolbars/Main Toolbar"), wxToolBarCustomisationInfo::GetKey(wxT("Toolbars"), wxT("Main Toolbar")));

    {
        wxStringInputStream empty(wxEmptyString);
        wxFileConfig config(empty);
        // Load reports success even when it finds no keys, so its result does not tell whether
        // anything was stored.
        EXPECT_TRUE(info->Load(wxEmptyString, config));
        EXPECT_TRUE(info->m_shown && info->m_usingLabels);
        EXPECT_FALSE(info->Find(wxT("Open"))->m_enabled) << "missing keys change nothing";
    }
    {
        // Only two keys are stored. "Enabled" without a button name sets m_shown for the whole
        // toolbar, while "Open Enabled" turns on the one button. UsingLabels and New keep the
        // values they had.
        wxStringInputStream stored(wxT("[Main Toolbar]\nEnabled=0\nOpen Enabled=1\n"));
        wxFileConfig config(stored);
        wxToolBarCustomisationManager manager;
        manager.Add(info.release());
        EXPECT_TRUE(manager.Load(wxEmptyString, config));
        const wxToolBarCustomisationInfo* loaded = manager.GetNth(0);
        EXPECT_FALSE(loaded->m_shown);
        EXPECT_TRUE(loaded->m_usingLabels);
        EXPECT_TRUE(loaded->Find(wxT("Open"))->m_enabled);
        EXPECT_TRUE(loaded->Find(wxT("New"))->m_enabled);
    }
}

TEST(CustomisableToolBar, ParentWidthStretchesOnlyRealWidths)
{
    ToolbarFrame f;
    f.frame->SetClientSize(480, 200);
    wxCustomisableToolBar* toolbar = f.AddToolbar(wxT("Main Toolbar"));
    EXPECT_EQ(wxT("toolbar"), toolbar->GetName());
    toolbar->SetSize(0, 0, 200, 30);
    EXPECT_EQ(200, toolbar->GetSize().x) << "the flag starts clear";

    toolbar->SetUseParentWidth(true);
    toolbar->SetSize(0, 0, -1, 30, wxSIZE_USE_EXISTING);
    EXPECT_EQ(200, toolbar->GetSize().x) << "-1 keeps the current width";
    // With the flag set, a real width is replaced by the parent's client width, so 200 becomes
    // 480.
    toolbar->SetSize(0, 0, 200, 30);
    EXPECT_EQ(480, toolbar->GetSize().x);

    // A parent without width yet leaves the width asked for.
    auto* holder = new wxWindow(f.frame, wxID_ANY, wxDefaultPosition, wxSize(0, 0));
    holder->SetSize(0, 0);
    auto* inner = new wxCustomisableToolBar(holder, wxID_ANY);
    inner->SetUseParentWidth(true);
    inner->SetSize(0, 0, 150, 30);
    EXPECT_EQ(150, inner->GetSize().x);
}

TEST(CustomisableToolBar, RightClickOffersCustomiseToThatToolbarOnly)
{
    // Starts without a menu from an earlier test, otherwise the null check after the unnamed
    // toolbar's click would prove nothing.
    wxCustomisableToolBar::CleanUpMenu();
    // What the pop-up showed; outlives the toolbars whose handlers fill it.
    struct {
        bool opened = false;
        wxMenu* menu = nullptr;
        wxString itemText;
    } popup;
    ToolbarFrame f;
    wxCustomisableToolBar* unnamed = f.AddToolbar(wxEmptyString);
    wxCustomisableToolBar* first = f.AddToolbar(wxT("Main Toolbar"));
    wxCustomisableToolBar* second = f.AddToolbar(wxT("Second Toolbar"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxCustomisableToolBar* t : {unnamed, first, second}) {
        t->AddTool(wxID_ANY, wxT("Tool"), Picture());
        t->Realize();
        sizer->Add(t, 0, wxEXPAND);
    }
    f.frame->SetSizer(sizer);
    f.frame->Show();
    // The clicks below go where the X server has the toolbars: it must have
    // mapped and placed the frame first.
    ASSERT_TRUE(testutil::PumpUntilDrawn(f.frame));
    const int commandId = wxCustomisableToolBar::GetMenuCommandId();
    EXPECT_NE(-1, commandId);

    // The event goes straight to the handler and is processed before the call returns, so the
    // result can be checked without pumping.
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetEventObject(unnamed);
    unnamed->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(nullptr, wxCustomisableToolBar::GetMenu()) << "no menu without a name";

    // A real right click on a tool; once the pop-up is open, its item is chosen and
    // it is closed with Escape.
    for (wxCustomisableToolBar* toolbar : {second, first}) {
        SCOPED_TRACE(toolbar->GetCustomisationName());
        // Both are reset for each toolbar, or the second round would pass on what the first one
        // left behind.
        f.customised.clear();
        popup.opened = false;
        toolbar->Bind(wxEVT_MENU_OPEN, [&popup, commandId](wxMenuEvent& e) {
            e.Skip();
            // Only the first opening in a round queues a choice. Another would send the command
            // twice and break the check for exactly one.
            if (popup.opened)
                return;
            popup.opened = true;
            // The choice is put off until the opening event has been handled. Escape is needed
            // because showing a pop-up menu returns only once it is closed.
            wxTheApp->CallAfter([&popup, commandId] {
                popup.menu = wxCustomisableToolBar::GetMenu();
                if (popup.menu) {
                    popup.itemText = popup.menu->GetLabelText(commandId);
                    popup.menu->SendEvent(commandId);
                }
                wxUIActionSimulator().Char(WXK_ESCAPE);
            });
        });
        wxUIActionSimulator sim;
        sim.MouseMove(toolbar->GetScreenRect().GetPosition() + wxPoint(12, 12));
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(testutil::PumpUntil([&] { return !f.customised.empty(); }));
        ASSERT_TRUE(popup.menu);
        EXPECT_EQ(wxT("Customise..."), popup.itemText);
        ASSERT_EQ(1u, f.customised.size());
        EXPECT_EQ(toolbar->GetCustomisationName(), f.customised[0]);
    }
    EXPECT_EQ(popup.menu, wxCustomisableToolBar::GetMenu()) << "one menu for all toolbars";
    // The shared menu outlives any single toolbar. Destroying the toolbar it points to must clear
    // that pointer, or the menu would refer to a deleted window.
    popup.menu->SetInvokingWindow(second);
    second->Destroy();
    testutil::Pump(1);
    EXPECT_EQ(nullptr, wxCustomisableToolBar::GetMenu()->GetInvokingWindow());
}
