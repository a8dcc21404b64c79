// The toolbar customisation dialog and its tool list: selection of the first toolbar,
// row markup, check clicks, the check boxes and the lists of changed toolbars.
#include "widgets/wxcustomisabletoolbar.h"
#include "widgets/wxtoolbarcustomisationdialog.h"
#include "widgets/wxtoolchecklistbox.h"

#include "guiactions.h"
#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_mem.h>

#include <memory>

namespace {

// The application installs the memory file system handler at start-up.
void InstallMemoryFileSystem()
{
    // Handlers are global to the process and several tests call this, so the flag keeps a second
    // handler from being added. The file system owns the handler it is given.
    static bool installed = false;
    if (!installed) {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        installed = true;
    }
}

wxBitmap Picture(int side)
{
    return wxBitmap(side, side, 24);
}

// Two descriptions: "Other" (no labels offered) first, then "Main Toolbar" with
// New, a separator, Open and Save, which offers labels.
void Fill(wxToolBarCustomisationManager& manager, int pictureSide = 24)
{
    // Added first, so it has index 0 and "Main Toolbar" has index 1. A dialog that opens on index
    // 1 must therefore have looked the name up.
    auto* other = new wxToolBarCustomisationInfo(wxT("Other"));
    other->AddButton(200, wxT("Print"), wxT("Print"), Picture(pictureSide));
    manager.Add(other);
    auto* main = new wxToolBarCustomisationInfo(wxT("Main Toolbar"));
    main->AddButton(100, wxT("New"), wxT("New"), Picture(pictureSide));
    // The separator takes an index of its own: New is item 0, the separator 1, Open 2 and Save 3.
    // The tests address rows by these numbers.
    main->AddSeparator();
    main->AddButton(101, wxT("Open"), wxT("Open"), Picture(pictureSide));
    main->AddButton(102, wxT("Save"), wxT("Save"), Picture(pictureSide));
    main->m_labelsOffered = true;
    manager.Add(main);
}

// The dialog as the main window makes it, shown (not modally) for the test.
struct Dialog {
    Dialog(wxToolBarCustomisationManager& manager, const wxString& initial)
    {
        InstallMemoryFileSystem();
        // Made in two steps: the tooltip setting and the initial toolbar must be in place before
        // Create, which fills the controls and picks the selection.
        d = new wxToolBarCustomisationDialog;
        d->m_showToolTips = true;
        d->m_initialToolbar = initial;
        d->Create(&manager, nullptr, ID_TOOLBAR_CUSTOMISATION_DIALOG, wxT("Customise Toolbars"),
                  wxDefaultPosition, wxSize(400, 300),
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    }
    ~Dialog()
    {
        // Deletion of a top-level window is delayed, so events are pumped to finish it while the
        // manager, declared before the dialog in the tests, still exists.
        d->Destroy();
        testutil::Pump(1);
    }
    void Show()
    {
        d->Show();
        // Row positions are needed for the simulated clicks, so this waits until the list is
        // really on screen and then lets pending layout settle.
        testutil::PumpUntil([this] { return d->m_toolList->IsShownOnScreen(); });
        testutil::Pump(2);
    }
    // A left button press in the tool list at x, on the row's middle.
    void PressAt(int x, int row)
    {
        // The row must be laid out already, or its rectangle does not say where the row is. The
        // event goes straight to the list's handler, so the real pointer is not involved.
        const wxRect rect = d->m_toolList->GetItemRect(row);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.m_x = x;
        press.m_y = rect.y + rect.height / 2;
        press.m_leftDown = true;
        press.SetEventObject(d->m_toolList);
        d->m_toolList->GetEventHandler()->ProcessEvent(press);
    }
    wxToolBarCustomisationDialog* d;
};

wxArrayString Names(std::initializer_list<const char*> names)
{
    // Arrays are compared in order, so the names must be listed in the order in which the dialog
    // is expected to record them.
    wxArrayString a;
    for (const char* n : names)
        a.Add(n);
    return a;
}

// The tool list with its protected row markup reachable.
class MarkupList : public wxToolCheckListBox {
public:
    using wxToolCheckListBox::wxToolCheckListBox;
    using wxToolCheckListBox::OnGetItem;
};

} // namespace

TEST(ToolBarCustomisationDialog, OpensOnTheInitialToolbarOrTheFirst)
{
    wxToolBarCustomisationManager manager;
    Fill(manager);
    // The number of rows shows which description was loaded: four for "Main Toolbar", with its
    // separator, and one for "Other". The lower-case name falls back to the first entry, so the
    // match is case-sensitive.
    const struct {
        const char* initial;
        int selection;
        unsigned rows;
    } rows[] = {
        {"Main Toolbar", 1, 4},
        {"", 0, 1},
        {"No Such Toolbar", 0, 1},
        {"main toolbar", 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.initial);
        Dialog dialog(manager, wxString::FromUTF8(r.initial));
        EXPECT_EQ(wxT("Customise Toolbars"), dialog.d->GetTitle());
        EXPECT_EQ(2u, dialog.d->m_toolbarChoice->GetCount());
        EXPECT_EQ(r.selection, dialog.d->m_toolbarChoice->GetSelection());
        EXPECT_EQ(r.rows, dialog.d->m_toolList->GetItemCount());
        EXPECT_TRUE(dialog.d->ShowToolTips());
        EXPECT_TRUE(dialog.d->m_showToolbarCtrl->GetValue());
        // The button carries the OK id although it reads Close, because closing keeps the changes.
        EXPECT_EQ(wxT("Close"), dialog.d->FindWindow(wxID_OK)->GetLabel());
    }

    // A manager without descriptions leaves no selection, even though a toolbar name is asked for.
    // The dialog must still open, and its check box must cope with a click.
    wxToolBarCustomisationManager none;
    Dialog empty(none, wxT("Main Toolbar"));
    EXPECT_EQ(0u, empty.d->m_toolbarChoice->GetCount());
    EXPECT_EQ(0u, empty.d->m_toolList->GetItemCount());
    EXPECT_FALSE(empty.d->m_showToolbarCtrl->GetValue());
    testutil::Click(empty.d->m_showToolbarCtrl);
    EXPECT_TRUE(empty.d->m_changedToolbars.empty()) << "nothing to change";
}

TEST(ToolBarCustomisationDialog, RowsShowCheckPictureAndName)
{
    InstallMemoryFileSystem();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("List"));
    auto* list = new MarkupList(frame, wxID_ANY);
    EXPECT_TRUE(list->HasFlag(wxSUNKEN_BORDER));
    // Before a description is set, a row is plain numbered text, so the list can be asked for rows
    // at any index.
    EXPECT_EQ(wxT("<b>Item 3</b>"), list->OnGetItem(3));

    wxToolBarCustomisationInfo info(wxT("Main Toolbar"));
    info.AddButton(100, wxT("New"), wxT("New"), Picture(24));
    info.AddSeparator();
    // Covers two cases in one row: no picture, which leaves the cell empty but keeps its width,
    // and a disabled item, which gets the unchecked picture.
    info.AddButton(101, wxT("Open"), wxT("Open"), wxNullBitmap)->m_enabled = false;
    list->UseCustomisation(&info);
    // 24-pixel pictures give 32-pixel cells and the 48-pixel one below gives 48, so 32 is a
    // minimum and not a margin added to the picture.
    EXPECT_EQ(32, list->GetImageWidth());
    EXPECT_EQ(32, list->GetImageHeight());
    // The check picture has a cell 16 pixels wide at the left of the row. The click tests rely on
    // this: x = 10 falls on it and x = 30 beside it.
    EXPECT_EQ(wxT("<table border=0><tr><td valign=center width=16 height=32><img src=\"memory:checked.png\"></td>")
              wxT("<td valign=center width=32 height=32><img src=\"memory:New\"></td><td valign=center>New</td></tr></table>"),
              list->OnGetItem(0));
    EXPECT_EQ(wxT("<hr>"), list->OnGetItem(1));
    EXPECT_EQ(wxT("<table border=0><tr><td valign=center width=16 height=32><img src=\"memory:unchecked.png\"></td>")
              wxT("<td valign=center width=32 height=32></td><td valign=center>Open</td></tr></table>"),
              list->OnGetItem(2));

    // The pictures are in the memory file system while the list shows them.
    wxFileSystem fs;
    // OpenFile returns null for an unknown name, and otherwise a file that the caller must delete,
    // hence the unique_ptr.
    for (const char* name : {"memory:checked.png", "memory:unchecked.png", "memory:New"})
        EXPECT_TRUE(std::unique_ptr<wxFSFile>(fs.OpenFile(name))) << name;

    wxToolBarCustomisationInfo large(wxT("Large"));
    large.AddButton(1, wxT("Wide"), wxT("Wide"), Picture(48));
    // Switching descriptions has to remove the pictures of the old one. Names in the memory file
    // system are shared by the whole process, and adding one that still exists fails.
    list->UseCustomisation(&large);
    EXPECT_EQ(48, list->GetImageWidth());
    EXPECT_EQ(48, list->GetImageHeight());
    EXPECT_FALSE(std::unique_ptr<wxFSFile>(fs.OpenFile(wxT("memory:New")))) << "the old description's pictures go";

    // Destroying the frame takes the list with it, and the list's check pictures have to go too,
    // or the next list would find their names in use.
    frame->Destroy();
    testutil::Pump(1);
    EXPECT_FALSE(std::unique_ptr<wxFSFile>(fs.OpenFile(wxT("memory:checked.png"))));
}

TEST(ToolBarCustomisationDialog, ClickOnTheCheckPictureSwitchesTheItem)
{
    wxToolBarCustomisationManager manager;
    Fill(manager);
    wxToolBarCustomisationInfo* main = manager.Find(wxT("Main Toolbar"));
    Dialog dialog(manager, wxT("Main Toolbar"));
    dialog.Show();

    // Row 2 is Open, which starts out enabled, so the first press unchecks it.
    dialog.PressAt(10, 2);
    EXPECT_FALSE(main->GetItem(2)->m_enabled);
    dialog.PressAt(10, 2);
    EXPECT_TRUE(main->GetItem(2)->m_enabled) << "a second click checks it again";
    // The toolbar is listed once after two presses and stays listed although the item is back in
    // its first state: the lists record that something was touched, not a net difference.
    EXPECT_EQ(Names({"Main Toolbar"}), dialog.d->m_changedToolbars);
    EXPECT_EQ(Names({"Main Toolbar"}), dialog.d->m_toolsChangedToolbars);
    EXPECT_TRUE(dialog.d->m_shownChangedToolbars.empty());

    dialog.PressAt(30, 3);
    EXPECT_TRUE(main->GetItem(3)->m_enabled) << "beside the check picture only selects";
    EXPECT_EQ(3, dialog.d->m_toolList->GetSelection());
    // Item 1 is the separator. Its enabled flag starts out true, and a press on the place of the
    // check picture must leave it so.
    dialog.PressAt(10, 1);
    EXPECT_TRUE(main->GetItem(1)->m_enabled) << "a separator has nothing to switch";
    EXPECT_EQ(1u, dialog.d->m_toolsChangedToolbars.size());
}

TEST(ToolBarCustomisationDialog, CheckBoxesChangeTheSelectedDescription)
{
    wxToolBarCustomisationManager manager;
    Fill(manager);
    wxToolBarCustomisationInfo* main = manager.Find(wxT("Main Toolbar"));
    wxToolBarCustomisationInfo* other = manager.Find(wxT("Other"));
    // An empty name selects the first description, "Other", which offers no labels.
    Dialog dialog(manager, wxEmptyString);
    wxCheckBox* labels = dialog.d->m_showLabelsCtrl;

    // The check box is enabled or disabled by update events, which normally come in idle time.
    // Sending them by hand, down to the children, makes the state current before it is tested.
    dialog.d->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(labels->IsEnabled()) << "\"Other\" offers no labels";
    // A click on the disabled box must not reach the description.
    testutil::Click(labels);
    EXPECT_FALSE(other->m_usingLabels);

    // Choosing the other toolbar refills the list and reloads the check boxes, so later clicks
    // change "Main Toolbar" and leave "Other" alone.
    testutil::Choose(dialog.d->m_toolbarChoice, 1);
    EXPECT_EQ(4u, dialog.d->m_toolList->GetItemCount());
    dialog.d->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(labels->IsEnabled());
    EXPECT_FALSE(labels->GetValue());

    testutil::Click(labels);
    EXPECT_TRUE(main->m_usingLabels);
    // Hides the toolbar and shows it again, so the flag ends where it began while the name still
    // goes into the list of shown changes, once.
    testutil::Click(dialog.d->m_showToolbarCtrl);
    EXPECT_FALSE(main->m_shown);
    testutil::Click(dialog.d->m_showToolbarCtrl);
    EXPECT_TRUE(main->m_shown);
    EXPECT_TRUE(other->m_shown);
    // The general list holds the toolbar once although two kinds of change were made, and the
    // separate lists tell which. No tool was switched, so the tools list stays empty.
    EXPECT_EQ(Names({"Main Toolbar"}), dialog.d->m_changedToolbars);
    EXPECT_EQ(Names({"Main Toolbar"}), dialog.d->m_shownChangedToolbars);
    EXPECT_EQ(Names({"Main Toolbar"}), dialog.d->m_labelsChangedToolbars);
    EXPECT_TRUE(dialog.d->m_toolsChangedToolbars.empty());
}

TEST(ToolBarCustomisationDialog, EscapeClosesAndKeepsTheChanges)
{
    wxToolBarCustomisationManager manager;
    Fill(manager);
    Dialog dialog(manager, wxT("Main Toolbar"));
    wxToolBarCustomisationDialog* d = dialog.d;
    const int result = testutil::RunModal(*d, [&dialog, d] {
        testutil::PumpUntil([d] { return d->m_toolList->IsShownOnScreen(); });
        // Unchecks New before Escape is sent, so there is a change that closing could lose.
        dialog.PressAt(10, 0);
        // Escape is sent as a character hook event to the dialog, the form in which a top-level
        // window sees a key before the focused control does.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(escape);
    });
    // Escape gives the same result as the Close button. There is no separate cancel path, so the
    // caller applies the changes either way.
    EXPECT_EQ(wxID_OK, result);
    EXPECT_FALSE(manager.Find(wxT("Main Toolbar"))->GetItem(0)->m_enabled);
    EXPECT_EQ(Names({"Main Toolbar"}), d->m_toolsChangedToolbars);
}

TEST(ToolBarCustomisationDialog, MoreToolsThanTheListHoldsShowItsScrollbar)
{
    wxToolBarCustomisationManager manager;
    auto* many = new wxToolBarCustomisationInfo(wxT("Main Toolbar"));
    // Each row is at least 32 pixels high because of its picture cell, so 12 rows need 384 or
    // more, while the whole dialog is asked to be 300 high.
    for (int i = 0; i < 12; ++i)
        many->AddButton(100 + i, wxString::Format(wxT("Tool %d"), i), wxT("Tool"), Picture(24));
    manager.Add(many);
    Dialog dialog(manager, wxT("Main Toolbar"));
    dialog.Show();
    // Measured as shown: once a window manager has given it its size.
    EXPECT_TRUE(testutil::PumpUntilDrawn(dialog.d));
    wxToolCheckListBox* list = dialog.d->m_toolList;
    // Checks the premise first: if the rows fitted, a missing scrollbar would be correct. All rows
    // hold one tool with a picture of the same size, so the first row's height stands for the
    // others.
    ASSERT_GT(list->GetItemCount() * list->GetItemRect(0).height, list->GetClientSize().y) << "the tools all fit";
    // GTK's overlaid scrollbar shows only while the pointer moves over the
    // list, and takes no room; a bar in sight does.
    EXPECT_GT(list->GetSize().x - list->GetClientSize().x, 0) << "the list is cut with no scrollbar in sight";
}
