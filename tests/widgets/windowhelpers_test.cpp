// Window, menu and control helpers: accelerators from menu labels, menu
// copies, hit tests, notebooks, list controls, splitters, rectangles,
// association lists and edit-command redirection.
#include "widgets/pneditredirectionevthandler.h"
#include "widgets/pnwindowhelpers.h"
#include "widgets/quenlarkui.h"

#include "guitestutil.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

namespace {

using testutil::Utf8;

// Starts from an empty vector so that the size of the result is the number of entries this menu
// yields. The return value of AddAccelerators is dropped here because it counts menu items, not
// entries.
std::vector<wxAcceleratorEntry> Entries(wxMenu* menu)
{
    std::vector<wxAcceleratorEntry> entries;
    QuenlarkUI::AddAccelerators(entries, menu);
    return entries;
}

// A frame on the screen, destroyed at the end of the test.  Under a window
// manager it is framed and moved after Show() returns: the places of its
// windows on the screen hold only once it has been drawn.
struct ShownFrame {
    // A constructor cannot use the ASSERT macros, which return from the function, so a frame that
    // is not drawn in time is recorded as a failure and the test body still runs.
    ShownFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("helpers"), wxPoint(0, 0), wxSize(400, 300));
        frame->Show();
        EXPECT_TRUE(testutil::PumpUntilDrawn(frame));
    }
    // Destroy() on a top-level window only schedules the deletion; pumping events lets it happen
    // before the next test starts. The frame deletes its child windows, so the tests create
    // controls with new and do not delete them.
    ~ShownFrame()
    {
        frame->Destroy();
        testutil::Pump();
    }
    // Not owned in the C++ sense: wxWidgets deletes the frame after Destroy(), so it must not be
    // deleted by hand or used once this object is gone.
    wxFrame* frame;
};

} // namespace

TEST(MenuAccelerators, EntriesComeFromTheTextAfterTheTab)
{
    wxMenu menu;
    menu.Append(101, wxT("Copy\tCtrl+C"));
    menu.Append(102, wxT("Plain"));
    menu.Append(103, wxT("Find\tShift+F3"));
    auto* sub = new wxMenu;
    // The second argument does not reach the accelerator: the entry expected for 201 comes from
    // the third one.
    sub->Append(201, QuenlarkUI::MakeAccelerator(wxT("Deep"), wxT("ignored"), wxT("Ctrl+Alt+D")));
    sub->Append(202, wxT("No accel"));
    menu.AppendSubMenu(sub, wxT("More"));
    menu.AppendSeparator();

    std::vector<wxAcceleratorEntry> entries = Entries(&menu);
    // Five items sit directly in the menu: Copy, Plain, Find, More and the separator. The two
    // items of the submenu are not counted, and neither is the number of accelerators found, which
    // is three.
    EXPECT_EQ(5, QuenlarkUI::AddAccelerators(entries, &menu)) << "the menu's own item count";
    // The call above was handed the same vector, so it is filled afresh before its size is
    // checked.
    entries = Entries(&menu);
    // The loop below indexes rows by the entries found, so a wrong size has to end the test here.
    // Of the five commands, 102 and 202 have no text after a tab and yield nothing.
    ASSERT_EQ(3u, entries.size());
    struct Row {
        int command, flags, key;
    };
    // Entries are expected in menu order, with the one from the submenu last. Modifiers are
    // combined as flags, so Ctrl+Alt+D gives two of them joined and the bare key 'D'.
    const Row rows[] = {
        {101, wxACCEL_CMD, 'C'},
        {103, wxACCEL_SHIFT, WXK_F3},
        {201, wxACCEL_CMD | wxACCEL_ALT, 'D'},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].command, entries[i].GetCommand());
        EXPECT_EQ(rows[i].flags, entries[i].GetFlags());
        EXPECT_EQ(rows[i].key, entries[i].GetKeyCode());
        // An entry is tied to its command by id alone and holds no pointer to the menu item, so it
        // does not depend on the item's lifetime.
        EXPECT_EQ(nullptr, entries[i].GetMenuItem());
    }
    EXPECT_TRUE(QuenlarkUI::CreateAcceleratorTableForMenu(&menu).IsOk());
    wxMenu empty;
    // A menu that yields no accelerators gives an invalid table, not a valid empty one, so callers
    // have to check IsOk() before using it.
    EXPECT_FALSE(QuenlarkUI::CreateAcceleratorTableForMenu(&empty).IsOk());

    // Label and accelerator are joined by a tab. With an empty accelerator the label comes back
    // without a trailing tab.
    EXPECT_EQ(wxT("Copy\tCtrl+C"), pnMakeAccelerator(wxT("Copy"), wxT("x"), wxT("Ctrl+C")));
    EXPECT_EQ(wxT("Copy"), pnMakeAccelerator(wxT("Copy"), wxT("x"), wxEmptyString));
}

TEST(MenuAccelerators, MenuBarTablesUseOnlyTheNamedMenus)
{
    ShownFrame shown;
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_OPEN, wxT("&Open\tCtrl+O"));
    auto* edit = new wxMenu;
    edit->Append(wxID_COPY, wxT("&Copy\tCtrl+C"));
    bar->Append(file, wxT("&File"));
    bar->Append(edit, wxT("&Edit"));
    // The frame takes over the menu bar, and the bar its menus, so none of them is deleted here.
    shown.frame->SetMenuBar(bar);

    struct Row {
        std::vector<const wxChar*> titles;
        bool hasTable;
    };
    // Titles are matched without the mnemonic mark: "File" finds "&File". A title that matches no
    // menu is passed over, so Edit with Missing still gives a table, while no match at all gives
    // an invalid one.
    const Row rows[] = {
        {{}, false},
        {{wxT("Nothing"), wxT("Else")}, false},
        {{wxT("File")}, true},
        {{wxT("Edit"), wxT("Missing")}, true},
    };
    for (const Row& row : rows) {
        wxArrayString titles;
        for (const wxChar* t : row.titles)
            titles.Add(t);
        SCOPED_TRACE(Utf8(wxJoin(titles, wxT(','))));
        EXPECT_EQ(row.hasTable, pnCreateAcceleratorTableForMenuBar(bar, titles).IsOk());
    }
}

TEST(MenuBuilding, CopiesLeaveOutIdsAndKeepStructure)
{
    wxMenu menu;
    // The last argument chooses the kind of item: true makes a check item, as command 2 shows
    // below.
    pnMenuAppend(&menu, 1, wxT("One"), wxT("help one"), false);
    pnMenuAppend(&menu, 2, wxT("Two"), wxT("help two"), true);
    // Checked in the source so that the unchecked copy below proves the state was dropped.
    menu.Check(2, true);
    auto* sub = new wxMenu;
    pnMenuAppend(sub, 3, wxT("Three"), wxT("h3"), false);
    menu.Append(10, wxT("Sub"), sub, wxT("sub help"));

    wxArrayInt leaveOut;
    // Id 1 is at the top level and id 3 inside the submenu, so the list is tested at both depths.
    leaveOut.Add(1);
    leaveOut.Add(3);
    // The caller owns the copy, hence the unique_ptr.
    std::unique_ptr<wxMenu> copy(pnMenuCopy(&menu, leaveOut));
    // Three top-level items less id 1 leave two, and the rest move up: command 2 is now at
    // position 0 and the submenu at position 1.
    ASSERT_EQ(2u, copy->GetMenuItemCount());
    wxMenuItem* two = copy->FindItemByPosition(0);
    EXPECT_EQ(2, two->GetId());
    EXPECT_EQ(wxT("help two"), two->GetHelp());
    EXPECT_EQ(wxITEM_CHECK, two->GetKind());
    EXPECT_FALSE(two->IsChecked()) << "check marks are not copied";
    wxMenuItem* subItem = copy->FindItemByPosition(1);
    EXPECT_EQ(10, subItem->GetId());
    // The help text of an ordinary item is copied, but that of a submenu item is not: "sub help"
    // is lost.
    EXPECT_EQ(wxT(""), subItem->GetHelp());
    ASSERT_NE(nullptr, subItem->GetSubMenu());
    EXPECT_EQ(0u, subItem->GetSubMenu()->GetMenuItemCount()) << "its only item was left out";
    EXPECT_EQ(nullptr, pnMenuCopy(nullptr, leaveOut));

    wxUpdateUIEvent update(2);
    // The event is for id 2 while 99 is passed, and the label still ends up on the event.
    pnSetMenuLabelOptimally(update, 99, wxT("Label"));
    EXPECT_EQ(wxT("Label"), update.GetText());

    wxFileHistory history;
    history.AddFileToHistory(wxT("/a"));
    history.AddFileToHistory(wxT("/b"));
    EXPECT_TRUE(pnFileHistoryClear(history));
    EXPECT_EQ(0u, history.GetCount());
}

TEST(WindowHitTest, FindsTheDeepestShownWindowOnTheSelectedPage)
{
    ShownFrame shown;
    auto* book = new wxNotebook(shown.frame, wxID_ANY);
    auto* page1 = new wxPanel(book);
    auto* page2 = new wxPanel(book);
    // Both buttons have the same place and size on their pages, so position alone cannot tell them
    // apart and the hit test has to respect which page is shown.
    auto* button1 = new wxButton(page1, wxID_ANY, wxT("one"), wxPoint(10, 10), wxSize(80, 30));
    auto* button2 = new wxButton(page2, wxID_ANY, wxT("two"), wxPoint(10, 10), wxSize(80, 30));
    book->AddPage(page1, wxT("First"));
    book->AddPage(page2, wxT("Second"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book, 1, wxEXPAND);
    shown.frame->SetSizer(sizer);
    shown.frame->Layout();
    book->SetSelection(0);
    // Under a window manager the frame is resized after it shows, and the
    // book is laid out again: wait until the button sits inside it.
    testutil::PumpUntil([&] {
        return button1->IsShownOnScreen() && book->GetScreenRect().Contains(button1->GetScreenRect());
    });

    // Screen coordinates, read only after the wait above because the frame may have moved. Five
    // pixels in from the corner is well inside the 80 by 30 button.
    wxPoint inButton = button1->GetScreenRect().GetPosition() + wxPoint(5, 5);
    // The last argument limits the depth of the search: -1 goes down to the deepest window, 0
    // stops at the starting window and 1 at its direct children, which gives the button, the frame
    // and the book in turn.
    EXPECT_EQ(button1, QuenlarkUI::ChildWindowFromPoint(shown.frame, inButton, false, -1));
    EXPECT_EQ(button1, QuenlarkUI::ChildWindowFromPoint(inButton, false, -1));
    EXPECT_EQ(shown.frame, QuenlarkUI::ChildWindowFromPoint(shown.frame, inButton, false, 0));
    EXPECT_EQ(book, QuenlarkUI::ChildWindowFromPoint(shown.frame, inButton, false, 1));
    // The hidden page's button lies at the same place but is not found...
    EXPECT_FALSE(button2->IsShownOnScreen());
    EXPECT_NE(button2, QuenlarkUI::ChildWindowFromPoint(shown.frame, inButton, false, -1));
    // ...and nothing is found outside every window.
    EXPECT_EQ(nullptr, QuenlarkUI::ChildWindowFromPoint(shown.frame, wxPoint(-500, -500), false, -1));

    EXPECT_EQ(1, pnFindNotebookPage(book, page2));
    EXPECT_EQ(1, pnFindNotebookPage(book, wxString(wxT("Second"))));
    // Page titles are compared with regard to case, and -1 means no such page.
    EXPECT_EQ(-1, pnFindNotebookPage(book, wxString(wxT("second"))));
    EXPECT_EQ(-1, pnFindNotebookPage(book, static_cast<wxWindow*>(shown.frame)));
    EXPECT_EQ(page1, pnNotebookGetSelectedPage(book));
    // Found by parentage, not visibility: button2 is on the hidden page, yet its chain of page2
    // and book still leads to the notebook.
    EXPECT_EQ(book, pnFindNotebookAncestor(button2));
    EXPECT_EQ(nullptr, pnFindAuiNotebookAncestor(button2));
    EXPECT_TRUE(pnHasDescendant(book, button2));
    // A window counts as its own descendant.
    EXPECT_TRUE(pnHasDescendant(button2, button2));
    EXPECT_FALSE(pnHasDescendant(page1, button2));
    // The result is the frame, not the immediate parent page2, so the climb goes past the panel
    // and the notebook.
    EXPECT_EQ(shown.frame, pnGetParentWindow(button2));
}

TEST(AuiNotebooks, EveryTabHoldingTheWindowIsBroughtToTheFront)
{
    ShownFrame shown;
    auto* outer = new wxAuiNotebook(shown.frame, wxID_ANY);
    auto* other = new wxPanel(outer);
    // The notebooks are nested: deep is in holder, holder is a page of inner, and inner is itself
    // a page of outer.
    auto* inner = new wxAuiNotebook(outer, wxID_ANY);
    outer->AddPage(other, wxT("Other"), true);
    outer->AddPage(inner, wxT("Inner"), false);
    auto* innerFirst = new wxPanel(inner);
    auto* holder = new wxPanel(inner);
    inner->AddPage(innerFirst, wxT("A"), true);
    inner->AddPage(holder, wxT("B"), false);
    // A window that takes no focus: the advanced notebook itself brings the
    // tab of a focused window to the front.
    auto* deep = new wxStaticText(holder, wxID_ANY, wxT("deep"));
    testutil::Pump();
    // Inner first: selecting a page may focus it, which brings the outer tab
    // that holds it to the front.
    inner->SetSelection(0);
    outer->SetSelection(0);
    // Both must start on page 0, or finding page 1 selected afterwards would prove nothing.
    ASSERT_EQ(0, outer->GetSelection());
    ASSERT_EQ(0, inner->GetSelection());

    // One call has to change both levels: tab B in the inner notebook and tab Inner in the outer
    // one.
    pnEnsureParentAuiTabSelected(deep);
    EXPECT_EQ(1, outer->GetSelection());
    EXPECT_EQ(1, inner->GetSelection());
    EXPECT_EQ(1, pnFindNotebookPage(outer, wxString(wxT("Inner"))));
    EXPECT_EQ(1, pnFindNotebookPage(inner, static_cast<wxWindow*>(holder)));
    // The nearest notebook is returned, not the outermost.
    EXPECT_EQ(inner, pnFindAuiNotebookAncestor(deep));
}

TEST(ListControls, SelectionColumnsAndCells)
{
    ShownFrame shown;
    // Columns exist only in report mode, so the style is needed for everything below.
    auto* list = new wxListCtrl(shown.frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT);
    list->InsertColumn(0, wxT("Name"), wxLIST_FORMAT_LEFT, 100);
    list->InsertColumn(1, wxT("Size"), wxLIST_FORMAT_LEFT, 50);
    for (int i = 0; i < 3; ++i) {
        long item = list->InsertItem(i, wxString::Format(wxT("item%d"), i));
        list->SetItem(item, 1, wxString::Format(wxT("%d kB"), i * 10));
    }
    testutil::Pump();

    EXPECT_EQ(-1, wxListCtrlGetSelection(list));
    EXPECT_TRUE(wxListCtrlSelectItem(list, 2, false));
    // With false as the last argument the earlier selection stays, so items 1 and 2 are both
    // selected.
    EXPECT_TRUE(wxListCtrlSelectItem(list, 1, false));
    EXPECT_EQ(2, list->GetSelectedItemCount());
    // With true the other items are deselected. Item 2 was selected already, so the count falls
    // from two to one and the selection found is 2.
    EXPECT_TRUE(wxListCtrlSelectItem(list, 2, true));
    EXPECT_EQ(1, list->GetSelectedItemCount());
    EXPECT_EQ(2, wxListCtrlGetSelection(list));

    struct Row {
        int x, column;
    };
    // The columns are 100 and 50 wide. Right edges count as inside, so x from 0 to 100 is column 0
    // and 101 to 150 is column 1. Past the last column, as at 151, the result is 0, the same as
    // for the first column.
    for (const Row& row : {Row{0, 0}, Row{100, 0}, Row{101, 1}, Row{150, 1}, Row{151, 0}}) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(row.column, wxListCtrlFindColumn(list, 2, row.x));
    }
    EXPECT_EQ(wxT("20 kB"), wxListCtrlGetItemTextColumn(list, 2, 1));
    EXPECT_EQ(wxT("item0"), wxListCtrlGetItemTextColumn(list, 0, 0));
    // A row or column that does not exist gives an empty string: the list has rows 0 to 2 and
    // columns 0 and 1.
    EXPECT_EQ(wxT(""), wxListCtrlGetItemTextColumn(list, 7, 0));
    EXPECT_EQ(wxT(""), wxListCtrlGetItemTextColumn(list, 0, 5));
}

TEST(Splitters, SplitAndUnsplitKeepTheSashVariable)
{
    ShownFrame shown;
    auto* splitter = new wxSplitterWindow(shown.frame, wxID_ANY);
    auto* left = new wxPanel(splitter);
    auto* right = new wxPanel(splitter);
    // Starts unsplit with left alone, so the first call below has to do a real split.
    splitter->Initialize(left);
    testutil::Pump();

    int sash = 120;
    // The first flag asks for a vertical split, and the two flags after the windows say whether
    // each should be shown. The sash position is passed in a variable.
    EXPECT_TRUE(pnSplitUnsplitWindow(splitter, true, left, right, true, true, sash));
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(wxSPLIT_VERTICAL, splitter->GetSplitMode());
    EXPECT_EQ(left, splitter->GetWindow1());

    // Hiding one side unsplits the window. The right panel is hidden but not destroyed, so it can
    // be split in again below.
    EXPECT_TRUE(pnSplitUnsplitWindow(splitter, true, left, right, true, false, sash));
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(left, splitter->GetWindow1());
    EXPECT_FALSE(right->IsShown());
    EXPECT_EQ(120, sash);

    // The direction can change from one split to the next, because the window was unsplit in
    // between.
    EXPECT_TRUE(pnSplitUnsplitWindow(splitter, false, left, right, true, true, sash));
    EXPECT_EQ(wxSPLIT_HORIZONTAL, splitter->GetSplitMode());
    // When the first window is hidden, the one that remains takes its place: an unsplit splitter
    // reports its single window as window 1.
    EXPECT_TRUE(pnSplitUnsplitWindow(splitter, false, left, right, false, true, sash));
    EXPECT_EQ(right, splitter->GetWindow1());
    EXPECT_FALSE(left->IsShown());
    EXPECT_TRUE(right->IsShown());
}

// GTK draws scroll bars over the contents and hides them until the pointer
// moves; a window made with scroll styles keeps them beside its contents.
TEST(ScrollBars, StayBesideTheContentsOfAWindowThatScrolls)
{
    ShownFrame shown;
    auto* scrolled = new wxScrolledWindow(shown.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxHSCROLL);
    auto* text = new wxTextCtrl(shown.frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxVSCROLL);
    auto* plain = new wxPanel(shown.frame);
    testutil::Pump();
    for (wxWindow* window : {static_cast<wxWindow*>(scrolled), static_cast<wxWindow*>(text)}) {
        // The cast and the GTK calls below need a scrolled window, so any other handle ends the
        // test.
        ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(window->GetHandle())) << window->GetClassInfo()->GetClassName();
        GtkScrolledWindow* gtk = GTK_SCROLLED_WINDOW(window->GetHandle());
        // Overlay scrolling is turned on first, so that finding it off afterwards can only be the
        // work of the helper.
        gtk_scrolled_window_set_overlay_scrolling(gtk, TRUE);
        pnKeepScrollbarsVisible(window);
        EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(gtk)) << window->GetClassInfo()->GetClassName();
    }
    // A window without scroll bars, and none at all, are left alone.
    pnKeepScrollbarsVisible(plain);
    pnKeepScrollbarsVisible(nullptr);
}

TEST(Rectangles, EdgesAreInclusive)
{
    // The result spans both rectangles: x runs from 0 to 20 + 5 = 25, and y from 0 to 10, since 5
    // + 5 does not go beyond the first one. In the next case the left edge is -5 and the right
    // edge 10, hence a width of 15.
    EXPECT_EQ(wxRect(0, 0, 25, 10), pnCombineRectangles(wxRect(0, 0, 10, 10), wxRect(20, 5, 5, 5)));
    EXPECT_EQ(wxRect(-5, -5, 15, 15), pnCombineRectangles(wxRect(0, 0, 10, 10), wxRect(-5, -5, 1, 1)));
    struct Row {
        wxPoint pt;
        bool inside;
    };
    // A rectangle of width 10 at 0 covers pixels 0 to 9, so 9 is inside and 10 is already outside.
    for (const Row& row : {Row{{9, 9}, true}, Row{{0, 0}, true}, Row{{10, 0}, false}, Row{{0, 10}, false},
                           Row{{-1, 5}, false}}) {
        SCOPED_TRACE(std::to_string(row.pt.x) + "," + std::to_string(row.pt.y));
        EXPECT_EQ(row.inside, pnPtInRect(wxRect(0, 0, 10, 10), row.pt));
    }
    // A rectangle contains one equal to itself.
    EXPECT_TRUE(pnWhollyContains(wxRect(0, 0, 10, 10), wxRect(0, 0, 10, 10)));
    EXPECT_TRUE(pnWhollyContains(wxRect(0, 0, 10, 10), wxRect(2, 2, 3, 3)));
    // Too wide by one: 5 + 6 = 11 passes the edge at 10, while the height, 5 + 5 = 10, still fits.
    EXPECT_FALSE(pnWhollyContains(wxRect(0, 0, 10, 10), wxRect(5, 5, 6, 5)));
}

TEST(AssociationLists, ParallelPositionsAndFirstMatch)
{
    // The lists store pointers and do not delete what they point to by default, so objects on the
    // stack will do.
    wxObject a, b, x, y, z;
    wxList first, second;
    pnAddAssociation(first, second, &a, &x);
    pnAddAssociation(first, second, &b, &y);
    // Key a is added a second time. The lists are now a, b, a and x, y, z, and the position alone
    // links a key to its value.
    pnAddAssociation(first, second, &a, &z);
    // With a key present twice the first position wins, so x is found and not z. The reverse
    // search still reaches the second pair through z.
    EXPECT_EQ(&x, pnFindAssociation(first, second, &a));
    EXPECT_EQ(&y, pnFindAssociation(first, second, &b));
    // Each search looks in one list only: x is a value and not a key, so it is not found here.
    EXPECT_EQ(nullptr, pnFindAssociation(first, second, &x));
    EXPECT_EQ(&a, pnFindReverseAssociation(first, second, &z));
    EXPECT_EQ(nullptr, pnFindReverseAssociation(first, second, &a));

    wxList copy;
    copy.Append(&z);
    // The copy appends and does not clear the target: z followed by a, b, a makes four, with b at
    // index 2.
    pnCopyList(first, copy);
    ASSERT_EQ(4u, copy.GetCount());
    EXPECT_EQ(&z, copy.Item(0)->GetData());
    EXPECT_EQ(&b, copy.Item(2)->GetData());
}

TEST(EditRedirection, StandardEditCommandsReachTheTarget)
{
    ShownFrame shown;
    auto* text = new wxTextCtrl(shown.frame, wxID_ANY, wxT("hello world"));
    testutil::Pump();

    // Declared after the frame and so destroyed before it, while the text control it refers to
    // still exists.
    pnEditRedirectionEvtHandler redirect(text);
    // Selects "hello", so that the cut leaves " world" with its leading space.
    text->SetSelection(0, 5);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    EXPECT_TRUE(redirect.ProcessEvent(cut));
    EXPECT_EQ(wxT(" world"), text->GetValue());

    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    // Checks that the command is taken, not what the undo does to the text.
    EXPECT_TRUE(redirect.ProcessEvent(undo));

    wxUpdateUIEvent canPaste(wxID_PASTE);
    // Whether pasting is possible depends on the clipboard, so the test checks that the update
    // event is handled and not which state it reports.
    EXPECT_TRUE(redirect.ProcessEvent(canPaste));

    // Without a target the command is skipped so normal processing goes on.
    pnEditRedirectionEvtHandler idle;
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    EXPECT_FALSE(idle.ProcessEvent(copy));
    // Other commands are not redirected.
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    EXPECT_FALSE(redirect.ProcessEvent(open));
}

TEST(SmallHelpers, CastsBordersAndCharacterSets)
{
    ShownFrame shown;
    auto* text = new wxTextCtrl(shown.frame, wxID_ANY);
    EXPECT_EQ(text, wxDynamicCastTextCtrlBase(text));
    // A window of another class gives null, as a null pointer does, so the result can be tested
    // directly.
    EXPECT_EQ(nullptr, wxDynamicCastTextCtrlBase(shown.frame));
    EXPECT_EQ(nullptr, wxDynamicCastTextCtrlBase(nullptr));
    EXPECT_FALSE(wxTextCtrlSuppressUndo(text, true));
    EXPECT_TRUE(wxHeapCheck());
    EXPECT_EQ(0x08000000L, QuenlarkUI::GetControlBorderStyle());

    wxArrayString names;
    names.Add(wxT("kept"));
    EXPECT_TRUE(QuenlarkUI::GetCharacterSetNames(names));
    // The names are added after those already in the array: "kept" stays at index 0 and 37 names
    // follow, up to index 37. The size must hold before that index is read.
    ASSERT_EQ(38u, names.size());
    EXPECT_EQ(wxT("kept"), names[0]);
    // The order is part of the contract checked here: a name inserted or moved in the middle would
    // shift the later ones and fail these positions.
    EXPECT_EQ(wxT("utf-8"), names[1]);
    EXPECT_EQ(wxT("iso-8859-15"), names[15]);
    EXPECT_EQ(wxT("windows-437"), names[16]);
    EXPECT_EQ(wxT("koi8-r-u"), names[37]);
}
