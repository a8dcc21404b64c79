// The cover designer panel: binding of the controls to the selected object,
// the enabling rules, the preview with its refresh and clicks, and the
// commands on the object list.
#include "covertestutil.h"
#include "designertestutil.h"
#include "templatenotescheck.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "picturefixtures.h"
#include "testutil.h"

#include "cover/cdcoverdesignercontrols.h"
#include "cover/cdcoverdesignviewer.h"
#include "foundation/pnimagetype.h"
#include "foundation/pntextutilities.h"
#include "model/cdkeywordprovider.h"
#include "widgets/pnfontselectorcontrol.h"
#include "widgets/wximagebrowsersettings.h"

#include "foundation/pnscopedinstall.h"
#include "widgets/pnmessagedialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>

using namespace covertest;

namespace {

cdGraphicObject Relative(const wxString& name, const wxString& relativeTo)
{
    cdGraphicObject object = MakeObject(name, 10, 10, 50, 50);
    object.m_relativeTo = relativeTo;
    return object;
}

// Takes its argument by value and returns the changed copy, so it can wrap a MakeObject call
// inside an initialiser list and leaves an object the caller still holds unlocked.
cdGraphicObject Locked(cdGraphicObject object)
{
    object.m_locked = true;
    return object;
}

} // namespace

// Runs each Add command once with a background to measure by and once without. With the 600 x 800
// background a new object takes its width of 600, and a box a height of 266, which is 800 / 3 in
// whole numbers. Without one the width is 300 and the box height 200; text is 80 high either way.
TEST(DesignerPanel, AddCommandsAndResetMakeTheirObjects)
{
    struct Row {
        const char* what;
        int command;
        const char* caption;
        bool withBackground;
        int width, height, type, style;
    };
    const Row rows[] = {
        {"text on 600 x 800", ID_COVERDESIGNERPANEL_ADD_TEXT, "New Text Object", true, 600, 80, 1,
         cdBACKGROUND_TRANSPARENT},
        {"text on no background", ID_COVERDESIGNERPANEL_ADD_TEXT, "New Text Object", false, 300, 80, 1,
         cdBACKGROUND_TRANSPARENT},
        {"box on 600 x 800", ID_COVERDESIGNERPANEL_ADD_BOX, "New Box Object", true, 600, 266, 0,
         cdBACKGROUND_COLOUR},
        {"box on no background", ID_COVERDESIGNERPANEL_ADD_BOX, "New Box Object", false, 300, 200, 0,
         cdBACKGROUND_COLOUR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cdCoverDesign design = MakeDefaultDesign();
        // With no objects at all there is no background, so the count before the command is 0 here
        // and 1 in the other rows. That is why the checks below go by the count read beforehand
        // and not by a fixed index.
        if (!row.withBackground)
            design.m_objects.Clear();
        PanelHost host(design);
        const int before = host.Count();
        ModalAnswerer answers;
        // The answer has to be queued before the command is sent: the prompt is modal, and the
        // command does not return until something has closed it.
        AnswerPrompt(answers, wxString::FromUTF8(row.caption), wxT("Title"));
        host.Command(row.command);

        // An ASSERT, since the next line takes a reference to the last object; with an empty
        // design the index would be -1.
        ASSERT_EQ(before + 1, host.Count());
        const cdGraphicObject& added = host.Object(host.Count() - 1);
        EXPECT_EQ("Title", Utf8(added.m_name));
        EXPECT_EQ(wxRect(0, 0, row.width, row.height), wxRect(added.m_x, added.m_y, added.m_width, added.m_height));
        EXPECT_EQ(row.type, added.m_type);
        EXPECT_EQ(row.style, added.m_style.m_backgroundStyle);
        EXPECT_EQ(*wxWHITE, added.m_style.m_backgroundColour);
        EXPECT_EQ(cdBORDER_NONE, added.m_style.m_borderMode);
        EXPECT_EQ("<none>", Utf8(added.m_relativeTo));
        EXPECT_FALSE(added.m_locked);
        EXPECT_TRUE(added.m_enabled);
        EXPECT_EQ(100, added.m_scale);
        // Selected, listed last and bound: the controls show its size.
        EXPECT_EQ("Title", Utf8(host.Selected()));
        EXPECT_EQ("Title", Utf8(host.Panel()->GetObjectList()->GetString(unsigned(host.Count() - 1))));
        // The height tells whether the new object is really bound: it is 80, 266 or 200 depending
        // on the row, so a control still showing the background's 800 fails here.
        EXPECT_EQ(row.height, host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_HEIGHT)->GetValue());
        EXPECT_TRUE(host.Panel()->IsDirty());
    }

    // Reset keeps nothing but a fresh locked white background.
    PanelHost host(DesignWith({MakeObject(wxT("Box"), 0, 0, 10, 10)}));
    // Makes the old background differ from the fresh one. If Reset merely dropped the other
    // objects and kept the background, the width would still be 1200 and the check for 600 x 800
    // would fail.
    host.Object(0).m_width = 1200;
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_YES);
    host.Command(ID_COVERDESIGNERPANEL_RESET);
    ASSERT_EQ(1, host.Count());
    // Compares every stored field with what MakeResetDesign gives. The checks after it pin the
    // main values as plain numbers, so a change inside MakeResetDesign itself, which would alter
    // both sides of this comparison, is noticed too.
    ExpectStoredFieldsEqual(cdCoverDesignCommands::MakeResetDesign(), host.Panel()->m_coverDesign);
    const cdGraphicObject& background = host.Object(0);
    EXPECT_EQ(wxSize(600, 800), wxSize(background.m_width, background.m_height));
    EXPECT_TRUE(background.m_locked);
    EXPECT_EQ(cdBORDER_SINGLE, background.m_style.m_borderMode);
    EXPECT_EQ(2, background.m_style.m_firstBorder.m_width);
    EXPECT_EQ(*wxBLACK, background.m_style.m_firstBorder.m_colour);
    EXPECT_EQ("Background", Utf8(host.Selected()));
}

// A design at the bound on its objects: each Add says so before it asks for
// a name, and adds nothing.  The objects up to the bound are put into the
// panel's design behind its list's back: listed and drawn, ten thousand
// would only make the test slow.
TEST(DesignerPanel, AddCommandsStopAtTheBoundOnObjects)
{
    // Holds just the background, so the loop below starts counting at 1 and its first object is
    // "Box 1".
    PanelHost host(DesignWith({}));
    cdGraphicObjectArray& objects = host.Panel()->m_coverDesign.m_objects;
    while (objects.GetCount() < size_t(cdMAX_DESIGN_OBJECTS))
        objects.Add(MakeObject(wxString::Format(wxT("Box %d"), int(objects.GetCount())), 0, 0, 1, 1));
    const struct {
        int command;
        const char* caption;
    } rows[] = {
        {ID_COVERDESIGNERPANEL_ADD_TEXT, "New Text Object"},
        {ID_COVERDESIGNERPANEL_ADD_BOX, "New Box Object"},
        {ID_COVERDESIGNERPANEL_ADD_IMAGE, "New Image Object"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        ModalAnswerer answers;
        // Filled in while the box is up, because the dialog can be asked for its text and caption
        // just as long as it exists. Both are compared after the command has returned.
        std::string message, caption;
        answers.Then([&](wxDialog* dialog) {
            auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
            // EXPECT and a test for null in place of ASSERT: gtest's ASSERT leaves by a bare
            // return, which a function that returns a value, as this lambda does, cannot compile.
            EXPECT_NE(nullptr, box) << "a message box, not a prompt";
            if (box) {
                message = Utf8(box->GetMessage());
                caption = Utf8(box->GetCaption());
            }
            return static_cast<int>(wxID_OK);
        });
        host.Command(row.command);
        // Shows that the queued answer was used up, that is, that a dialog did appear. One answer
        // is queued, so a name prompt coming before the box would take it and fail the cast above.
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ("Sorry, this design has no room for another object.\n\nA cover design holds at most 10,000 objects.",
                  message);
        EXPECT_EQ(row.caption, caption);
        EXPECT_EQ(cdMAX_DESIGN_OBJECTS, host.Count());
        // For the image command the refusal must also come before the image chooser; for the other
        // two rows the list is empty in any case.
        EXPECT_TRUE(host.Services().m_imageRequests.empty());
    }
}

// Sends the Add and Rename commands with names already taken and with empty answers. Three
// objects, "Background", "Title" and "Box", must remain in each case, and "Box" must keep its
// name. The background's name counts as taken like the others.
TEST(DesignerPanel, NamesInUseAreRefusedAndCancelledPromptsChangeNothing)
{
    PanelHost host(DesignWith({MakeObject(wxT("Title"), 0, 0, 10, 10), MakeObject(wxT("Box"), 0, 0, 10, 10)}));
    const std::string refusal = "An object with this name already exists. Please choose another name.";
    struct Row {
        int command;
        const char* caption;
        const char* answer;
        bool refused;
    };
    const Row rows[] = {
        {ID_COVERDESIGNERPANEL_ADD_TEXT, "New Text Object", "Title", true},
        {ID_COVERDESIGNERPANEL_ADD_BOX, "New Box Object", "Background", true},
        {ID_COVERDESIGNERPANEL_ADD_IMAGE, "New Image Object", "Box", true},
        {ID_COVERDESIGNERPANEL_ADD_TEXT, "New Text Object", "", false},
        {ID_COVERDESIGNERPANEL_RENAME, "Rename Graphic Object", "Title", true},
        {ID_COVERDESIGNERPANEL_RENAME, "Rename Graphic Object", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.caption) + " " + row.answer);
        // Selected afresh for each row, since Rename acts on the selection: the rename rows must
        // meet "Box" whatever the rows before them did.
        host.Panel()->ShowObject(2, true);  // "Box"
        ModalAnswerer answers;
        AnswerPrompt(answers, wxString::FromUTF8(row.caption), wxString::FromUTF8(row.answer));
        // Queued after the prompt's answer, in the order the dialogs come up. Rows with an empty
        // answer expect no refusal, so they queue nothing more.
        if (row.refused)
            answers.AnswerMessage(wxID_OK);
        host.Command(row.command);
        EXPECT_EQ(3, host.Count());
        EXPECT_EQ("Box", Utf8(host.Object(2).m_name));
        if (row.refused) {
            ASSERT_EQ(1u, answers.Messages().size());
            EXPECT_EQ(refusal, Utf8(answers.Messages()[0]));
        }
    }
}

// The design is Background 0, Box 1, Caption 2, Badge 3, Other 4. Caption and Badge refer to Box
// and must follow its new name; Other refers to Caption and shows that an unrelated reference is
// left alone through both the rename and the deletion.
TEST(DesignerPanel, RenameAndDeleteRepairTheReferencesOfOtherObjects)
{
    PanelHost host(DesignWith({MakeObject(wxT("Box"), 0, 0, 100, 100), Relative(wxT("Caption"), wxT("Box")),
                               Relative(wxT("Badge"), wxT("Box")), Relative(wxT("Other"), wxT("Caption"))}));
    host.Panel()->ShowObject(1, true);
    {
        ModalAnswerer answers;
        AnswerPrompt(answers, wxT("Rename Graphic Object"), wxT("Panel"));
        host.Command(ID_COVERDESIGNERPANEL_RENAME);
    }
    EXPECT_EQ("Panel", Utf8(host.Object(1).m_name));
    EXPECT_EQ("Panel", Utf8(host.Panel()->GetObjectList()->GetString(1)));
    EXPECT_EQ("Panel", Utf8(host.Selected()));
    EXPECT_EQ("Panel", Utf8(host.Object(2).m_relativeTo));
    EXPECT_EQ("Panel", Utf8(host.Object(3).m_relativeTo));
    EXPECT_EQ("Caption", Utf8(host.Object(4).m_relativeTo));
    auto* relativeTo = host.Control<wxComboBox>(ID_COVERDESIGNERPANEL_RELATIVE_TO);
    // The true asks for a match with case. The box's list must be brought up to date with the
    // rename: the new name is offered and the old one is gone, or the user could pick a name that
    // no object bears.
    EXPECT_NE(wxNOT_FOUND, relativeTo->FindString(wxT("Panel"), true));
    EXPECT_EQ(wxNOT_FOUND, relativeTo->FindString(wxT("Box"), true));

    // Bound to "Caption", then deleting "Panel": the edit in the controls is
    // kept, the references to "Panel" are emptied and the first object is bound.
    host.Panel()->ShowObject(2, true);
    // Put into the control without an explicit transfer. Showing object 1 next has to store the 77
    // in Caption first, and the deletion must then not lose it.
    host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_X_POS)->SetValue(77);
    host.Panel()->ShowObject(1, true);
    {
        ModalAnswerer answers;
        // The refusal is tried first, on the same object, so that the count of 5 after it shows
        // that the question is really heeded.
        answers.AnswerMessage(wxID_NO);
        host.Command(ID_COVERDESIGNERPANEL_DELETE);
        EXPECT_EQ("Delete object Panel?", Utf8(answers.Messages().at(0)));
    }
    EXPECT_EQ(5, host.Count());
    {
        ModalAnswerer answers;
        answers.AnswerMessage(wxID_YES);
        host.Command(ID_COVERDESIGNERPANEL_DELETE);
    }
    ASSERT_EQ(4, host.Count());
    // Everything behind the deleted object has moved up by one: Caption is now 1, Badge 2 and
    // Other 3.
    EXPECT_EQ("Caption", Utf8(host.Object(1).m_name));
    EXPECT_EQ(77, host.Object(1).m_x);
    EXPECT_EQ("", Utf8(host.Object(1).m_relativeTo));
    EXPECT_EQ("", Utf8(host.Object(2).m_relativeTo));
    EXPECT_EQ("Caption", Utf8(host.Object(3).m_relativeTo));
    EXPECT_EQ("Background", Utf8(host.Selected()));
    EXPECT_EQ(4u, host.Panel()->GetObjectList()->GetCount());
}

// The question before an object goes quotes its name by the excerpt, also
// a name of many kilobytes from a template made elsewhere: a message box
// lays out all it is given.
TEST(DesignerPanel, TheDeleteQuestionQuotesALongNameByItsExcerpt)
{
    // 65,536 characters, far more than the question may show.
    const wxString name(wxT('n'), 1u << 16);
    PanelHost host(DesignWith({MakeObject(name, 0, 0, 100, 100)}));
    host.Panel()->ShowObject(1, true);
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_NO);
    host.Command(ID_COVERDESIGNERPANEL_DELETE);
    // The cut keeps a failure's printout short and still catches a name quoted whole: the first
    // 300 characters would then be the opening words and a run of "n" with no closing question
    // mark.
    EXPECT_EQ("Delete object " + Utf8(pnExcerpt(name)) + "?", Utf8(answers.Messages().at(0).Left(300)));
    EXPECT_EQ(2, host.Count());
}

// Walks the selection through each kind of object, and none, and compares the controls' state with
// a table. Stamp and Background are both locked, yet Stamp's placement controls are enabled: the
// lock governs Rename and Delete, while being first in the list governs the placement controls.
TEST(DesignerPanel, EnablingRulesFollowTheSelectedObject)
{
    cdGraphicObject picture = MakeObject(wxT("Picture"), 0, 0, 10, 10);
    picture.m_style.m_backgroundStyle = cdBACKGROUND_TILED_IMAGE;
    PanelHost host(DesignWith({Locked(MakeObject(wxT("Stamp"), 0, 0, 10, 10)), picture,
                               MakeObject(wxT("Last"), 0, 0, 10, 10)}));
    const int movable[] = {ID_COVERDESIGNERPANEL_ENABLED,     ID_COVERDESIGNERPANEL_X_POS,
                           ID_COVERDESIGNERPANEL_X_MODE,      ID_COVERDESIGNERPANEL_Y_POS,
                           ID_COVERDESIGNERPANEL_Y_MODE,      ID_COVERDESIGNERPANEL_WIDTH_MODE,
                           ID_COVERDESIGNERPANEL_HEIGHT_MODE, ID_COVERDESIGNERPANEL_RELATIVE_TO};
    // Width and height belong to this group and not to the one above, so the background, whose
    // place is fixed, can still be given another size.
    const int anySelected[] = {ID_COVERDESIGNERPANEL_NAME,    ID_COVERDESIGNERPANEL_WIDTH,
                               ID_COVERDESIGNERPANEL_HEIGHT,  ID_COVERDESIGNERPANEL_TEXT,
                               ID_COVERDESIGNERPANEL_KEYWORD, ID_COVERDESIGNERPANEL_TEXT_FONT,
                               ID_COVERDESIGNERPANEL_TEXT_COLOUR};
    struct Row {
        int selection;
        // up and down follow the position in the list: index 0 has no way up and index 3, the
        // last, no way down. paste asks for a background style that uses a picture, which here is
        // Picture's tiled image alone.
        bool renameDelete, up, down, movable, selected, paste;
    };
    const Row rows[] = {
        {0, false, false, true, false, true, false},  // Background: locked, first
        {1, false, true, true, true, true, false},    // Stamp: locked
        {2, true, true, true, true, true, true},      // Picture: a tiled image
        {3, true, true, false, true, true, false},    // Last
        {-1, false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selection);
        // An index of -1 takes the selection away, and the last row expects all these controls to
        // be disabled then.
        host.Panel()->ShowObject(row.selection, true);
        // The rules are applied through update events, which wxWidgets otherwise sends in idle
        // time. Sending them to the panel and its children at once makes the states read below
        // those of the new selection.
        host.Panel()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        // The pointer from FindWindow is used unchecked, so an id added to the lists above must
        // belong to a control inside the panel.
        auto enabled = [&](int id) { return host.Panel()->FindWindow(id)->IsEnabled(); };
        EXPECT_EQ(row.renameDelete, enabled(ID_COVERDESIGNERPANEL_RENAME));
        EXPECT_EQ(row.renameDelete, enabled(ID_COVERDESIGNERPANEL_DELETE));
        EXPECT_EQ(row.up, enabled(ID_COVERDESIGNERPANEL_UP));
        EXPECT_EQ(row.down, enabled(ID_COVERDESIGNERPANEL_DOWN));
        EXPECT_EQ(row.paste, enabled(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE));
        for (int id : movable)
            EXPECT_EQ(row.movable, enabled(id)) << id;
        for (int id : anySelected)
            EXPECT_EQ(row.selected, enabled(id)) << id;
        // The name box is enabled or disabled with the others but stays hidden for every
        // selection; names are changed by the Rename command.
        EXPECT_FALSE(host.Panel()->FindWindow(ID_COVERDESIGNERPANEL_NAME)->IsShown());
    }
}

// Changes five kinds of control while "Title" is bound and then selects "Author". No transfer is
// called for here, so the change of selection itself must store the values in the old object
// before it binds the new one.
TEST(DesignerPanel, EditsInTheControlsSurviveAChangeOfSelection)
{
    PanelHost host(DesignWith({MakeObject(wxT("Title"), 0, 0, 10, 10), MakeObject(wxT("Author"), 0, 0, 10, 10)}));
    auto* list = host.Panel()->GetObjectList();
    testutil::Choose(list, 1);
    host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_X_POS)->SetValue(123);
    host.Control<wxTextCtrl>(ID_COVERDESIGNERPANEL_TEXT)->SetValue(wxT("%TITLE%"));
    testutil::Choose(host.Control<wxChoice>(ID_COVERDESIGNERPANEL_Y_MODE), cdPOSITION_CENTRE);
    host.Control<wxCheckBox>(ID_COVERDESIGNERPANEL_ENABLED)->SetValue(false);
    // The 3 counts in the box's own list; in the design "Author" is object 2.
    testutil::Choose(host.Control<wxComboBox>(ID_COVERDESIGNERPANEL_RELATIVE_TO), 3);  // "Author"
    // The step under test. In the wrong order, binding first and storing afterwards, the edits
    // would be lost or land in "Author".
    testutil::Choose(list, 2);

    const cdGraphicObject& title = host.Object(1);
    EXPECT_EQ(123, title.m_x);
    EXPECT_EQ("%TITLE%", Utf8(title.m_text));
    EXPECT_EQ(cdPOSITION_CENTRE, title.m_vertPositionMode);
    EXPECT_FALSE(title.m_enabled);
    EXPECT_EQ("Author", Utf8(title.m_relativeTo));
    // The controls now show the other object.
    EXPECT_EQ(0, host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_X_POS)->GetValue());
    EXPECT_EQ("", Utf8(host.Control<wxTextCtrl>(ID_COVERDESIGNERPANEL_TEXT)->GetValue()));
    // "Author" is enabled, while the box was left unticked for "Title", so a control that was not
    // refreshed would show here.
    EXPECT_TRUE(host.Control<wxCheckBox>(ID_COVERDESIGNERPANEL_ENABLED)->GetValue());
}

// Loads numbers outside the range of the spin controls and a mode with no entry in its list. The
// controls show the nearest they can, and storing them back must leave the object's values alone
// as long as the user has changed nothing.
TEST(DesignerPanel, ValuesTheControlsCannotShowAreKept)
{
    // The x of -150000 and the width of 250000 both lie beyond the 100,000 either way that the
    // controls show. The height of 3000 is within it.
    cdGraphicObject photo = MakeObject(wxT("Photo"), -150000, 2500, 250000, 3000);
    photo.m_horizSizeMode = 7;  // written by something newer: no such entry
    photo.m_style.m_firstBorder.m_width = 0;
    photo.m_scale = 5000;
    cdGraphicObject wide = MakeObject(wxT("Wide"), 0, 0, 4000, 3000);
    PanelHost host(DesignWith({photo, wide}));
    testutil::Choose(host.Panel()->GetObjectList(), 1);
    // The control stops at its limit. Storing what it shows would quietly move the object from
    // -150000 to -100000.
    EXPECT_EQ(-100000, host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_X_POS)->GetValue());
    EXPECT_EQ(100000, host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_WIDTH)->GetValue());
    // Mode 7 leaves the choice with no selection. Written back blindly, that would store
    // wxNOT_FOUND, which is -1, in place of the 7.
    EXPECT_EQ(wxNOT_FOUND, host.Control<wxChoice>(ID_COVERDESIGNERPANEL_WIDTH_MODE)->GetSelection());

    // The values are stored twice, here by hand and again by the change of selection on the next
    // line, so keeping them must also work when repeated.
    host.Panel()->TransferDataFromWindow();
    testutil::Choose(host.Panel()->GetObjectList(), 2);
    const cdGraphicObject& kept = host.Object(1);
    EXPECT_EQ(-150000, kept.m_x);
    EXPECT_EQ(250000, kept.m_width);
    EXPECT_EQ(7, kept.m_horizSizeMode);
    EXPECT_EQ(0, kept.m_style.m_firstBorder.m_width);
    EXPECT_EQ(5000, kept.m_scale);
    // A photograph's natural size fits the controls and stays as it is.
    EXPECT_EQ(4000, host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_WIDTH)->GetValue());
    host.Panel()->TransferDataFromWindow();
    EXPECT_EQ(wxSize(4000, 3000), wxSize(host.Object(2).m_width, host.Object(2).m_height));

    // A value the user sets is stored.
    testutil::Choose(host.Panel()->GetObjectList(), 1);
    // Within the range, and different from the 100000 the control shows, so it counts as an edit
    // and replaces the 250000. The panel stores a negative width as it is given.
    host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_WIDTH)->SetValue(-90000);
    host.Panel()->TransferDataFromWindow();
    EXPECT_EQ(-90000, host.Object(1).m_width);
}

TEST(DesignerPanel, RelativeToShowsNoneForAnEmptyOrUnknownName)
{
    PanelHost host(DesignWith({Relative(wxT("Framed"), wxT("Background")), Relative(wxT("Loose"), wxT("")),
                               Relative(wxT("Orphan"), wxT("Gone")), Relative(wxT("Plain"), wxT("<none>"))}));
    auto* relativeTo = host.Control<wxComboBox>(ID_COVERDESIGNERPANEL_RELATIVE_TO);
    const struct {
        int index;
        const char* shown;
        const char* stored;
    } rows[] = {
        {1, "Background", "Background"}, {2, "<none>", ""}, {3, "<none>", "Gone"}, {4, "<none>", "<none>"},
    };
    // Each row follows one that showed another name: nothing is carried over.
    for (const auto& row : rows) {
        testutil::Choose(host.Panel()->GetObjectList(), row.index);
        EXPECT_EQ(row.shown, Utf8(relativeTo->GetStringSelection())) << row.index;
    }
    // Moves off the last row, so that its object too has been stored back from the controls before
    // the stored names are compared. During the loop above just the first three had been left.
    testutil::Choose(host.Panel()->GetObjectList(), 0);
    for (const auto& row : rows)
        EXPECT_EQ(row.stored, Utf8(host.Object(row.index).m_relativeTo)) << row.index;
}

// Clicks on a preview half the size of the canvas. The position has to be scaled up before it is
// compared with the objects, and the object drawn last, the topmost, wins where several overlap.
TEST(DesignerPanel, AClickOnThePreviewSelectsTheObjectUnderIt)
{
    // Covers 280 to 320 across and 380 to 420 down, inside "Under". Both hold the point (300,
    // 400), and "Hidden" comes later in the list.
    cdGraphicObject hidden = MakeObject(wxT("Hidden"), 280, 380, 40, 40);
    hidden.m_enabled = false;
    PanelHost host(DesignWith({MakeObject(wxT("Decoy"), 140, 190, 20, 20), MakeObject(wxT("Under"), 250, 350, 100, 100),
                               hidden}));
    ASSERT_TRUE(host.Panel()->UpdateDesign());
    cdStaticBitmap* preview = host.Panel()->GetPreviewBitmap();
    // Set by hand so that the scale is a round number: 600 / 300 and 800 / 400 are both 2.
    preview->SetSize(300, 400);

    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(preview);
    // Twice this is (300, 400). "Decoy" covers 140 to 160 by 190 to 210 and so holds the unscaled
    // point: it would be selected if the scaling were left out.
    click.SetPosition(wxPoint(150, 200));
    preview->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ("Hidden", Utf8(host.Selected())) << "the topmost at (300, 400), disabled or not";

    // Scaled to (10, 10), where nothing but the background lies.
    click.SetPosition(wxPoint(5, 5));
    preview->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ("Background", Utf8(host.Selected()));

    // Outside the canvas nothing is hit and the selection stays.
    host.Panel()->ShowObject(1, true);
    // Called directly, with a point left of the canvas and below its 800. "Decoy" was selected
    // just before, so a fallback to the first object or to none would show.
    host.Panel()->ShowObjectForPosition(wxPoint(-20, 900));
    EXPECT_EQ("Decoy", Utf8(host.Selected()));
}

// Checks that edits are gathered: a beat of the timer renders once the clock has moved past the
// second of the latest edit. With edits at 1001, a beat at 1001 does nothing and one at 1002
// renders.
TEST(DesignerPanel, EditsWithinOneSecondGiveOneRendering)
{
    PanelHost host(DesignWith({MakeObject(wxT("Title"), 0, 0, 100, 100)}));
    cdCoverDesignerPanel* panel = host.Panel();
    // The panel's clock stands still until the test moves it on; the timer
    // beats by hand, each beat followed by the idle time it asks for.
    long seconds = 1000;
    // The clock captures the counter by reference, so each step of the counter below moves the
    // panel's time without any waiting.
    panel->SetClock([&seconds] { return seconds; });
    wxTimer& timer = panel->GetTimer();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsOneShot());
    EXPECT_EQ(1000, timer.GetInterval());
    const auto beat = [&timer] {
        timer.Notify();
        wxTheApp->ProcessIdle();
    };
    testutil::Choose(panel->GetObjectList(), 1);
    // Selecting the object may itself leave a rendering due. Moving on a second and beating once
    // gets it done, so that the counts from here on belong to the edits alone.
    ++seconds;
    beat();
    ASSERT_FALSE(panel->IsDirty());
    const long before = panel->GetRenderCount();

    // Two edits in one second: nothing while that second lasts, then one rendering.
    testutil::Choose(host.Control<wxChoice>(ID_COVERDESIGNERPANEL_X_MODE), cdPOSITION_CENTRE);
    // Changed in the same second as the other mode; one rendering must serve both.
    testutil::Choose(host.Control<wxChoice>(ID_COVERDESIGNERPANEL_Y_MODE), cdPOSITION_CENTRE);
    EXPECT_TRUE(panel->IsDirty());
    beat();
    EXPECT_EQ(before, panel->GetRenderCount());
    ++seconds;
    beat();
    EXPECT_FALSE(panel->IsDirty());
    EXPECT_EQ(before + 1, panel->GetRenderCount());
    EXPECT_EQ(cdPOSITION_CENTRE, host.Object(1).m_vertPositionMode) << "the rendering took the controls' values";
    // A beat with no edit pending must not draw again, or the panel would render every second
    // while nobody touches it.
    beat();
    EXPECT_EQ(before + 1, panel->GetRenderCount());

    // An edit in a later second puts the rendering off by a second again.
    testutil::Choose(host.Control<wxChoice>(ID_COVERDESIGNERPANEL_X_MODE), cdPOSITION_ABSOLUTE);
    ++seconds;
    // The first edit falls in second 1002 and this one in 1003. The beat at 1003 must still wait,
    // though the first edit is by then a second old; the beat at 1004 renders both.
    testutil::Choose(host.Control<wxChoice>(ID_COVERDESIGNERPANEL_X_MODE), cdPOSITION_CENTRE);
    beat();
    EXPECT_EQ(before + 1, panel->GetRenderCount());
    ++seconds;
    beat();
    EXPECT_EQ(before + 2, panel->GetRenderCount());

    // With automatic refresh off an edit waits for Update, however long.
    testutil::Click(panel, ID_COVERDESIGNERPANEL_AUTO_UPDATE);
    EXPECT_FALSE(panel->GetAutoUpdate());
    testutil::Choose(host.Control<wxChoice>(ID_COVERDESIGNERPANEL_X_MODE), cdPOSITION_ABSOLUTE);
    // Read again after the switch and the edit, so that a rendering those steps may bring is not
    // taken for one made by the beat below.
    const long waiting = panel->GetRenderCount();
    seconds += 60;
    beat();
    EXPECT_TRUE(panel->IsDirty());
    EXPECT_EQ(waiting, panel->GetRenderCount());
    // The Update command renders at once: the clock is not moved and no beat is needed.
    host.Command(ID_COVERDESIGNERPANEL_UPDATE);
    EXPECT_FALSE(panel->IsDirty());
    EXPECT_EQ(waiting + 1, panel->GetRenderCount());
}

// Builds the panel by hand, without the host the other tests use, and calls for a rendering
// straight away.
TEST(DesignerPanel, ARenderingBeforeTheFirstTransferKeepsAutomaticRefreshOn)
{
    // A size change can bring a rendering before the owner transfers the
    // panel's values to its controls; the rendering reads the controls back.
    RecordingServices services;
    wxFrame frame(nullptr, wxID_ANY, wxT("designer"), wxDefaultPosition, wxSize(900, 700));
    // Not deleted here: a wxWidgets window is destroyed with its parent, the frame. The services
    // are declared before the frame and so outlive the panel that refers to them.
    auto* panel = new cdCoverDesignerPanel(services, &frame, wxID_ANY);
    // Kept for comparison. A check box not yet given its value is unticked, so a rendering that
    // trusted it would turn a setting that is on to off.
    const bool outlines = panel->m_coverDesign.m_showOutlines;
    ASSERT_TRUE(panel->GetAutoUpdate());
    panel->UpdateDesign();
    EXPECT_TRUE(panel->GetAutoUpdate());
    EXPECT_EQ(outlines, panel->m_coverDesign.m_showOutlines);
}

// Covers the two sides of a rendering, a canvas with no area and a preview with no room. Either
// way no picture can be made, and UpdateDesign must say so by returning false.
TEST(DesignerPanel, NoPictureIsMadeForACanvasOrPreviewOfNoSize)
{
    struct Row {
        const char* what;
        int width, height;
        wxSize host;
    };
    const Row rows[] = {
        {"background 0 wide", 0, 800, wxSize(900, 700)},
        {"background of negative height", 600, -5, wxSize(900, 700)},
        {"preview host of no size", 600, 800, wxSize(0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cdCoverDesign design = MakeDefaultDesign();
        // Object 0 is the background, and its size is the size of the canvas.
        design.m_objects[0].m_width = row.width;
        design.m_objects[0].m_height = row.height;
        PanelHost host(design);
        host.Panel()->GetPreviewHost()->SetSize(row.host);
        // The minimum is set along with the size, because a sizer goes by the minimum and could
        // otherwise give the window room again at the next layout.
        host.Panel()->GetPreviewHost()->SetMinSize(row.host);
        EXPECT_FALSE(host.Panel()->UpdateDesign());
        // The design counts as dealt with although nothing was drawn. Left dirty, it would look
        // like an edit still waiting for its rendering.
        EXPECT_FALSE(host.Panel()->IsDirty());
    }
}

// The list order is also the drawing order, so Up and Down change what covers what. The selection
// must follow the object and not stay at the index.
TEST(DesignerPanel, UpAndDownMoveTheSelectedObjectAndKeepItSelected)
{
    PanelHost host(DesignWith({MakeObject(wxT("A"), 1, 0, 10, 10), MakeObject(wxT("B"), 2, 0, 10, 10)}));
    // Joins the names in design order, each followed by a space, so one comparison shows the whole
    // order.
    auto names = [&] {
        std::string all;
        for (int i = 0; i < host.Count(); ++i)
            all += Utf8(host.Object(i).m_name) + " ";
        return all;
    };
    host.Panel()->ShowObject(1, true);
    host.Command(ID_COVERDESIGNERPANEL_DOWN);
    EXPECT_EQ("Background B A ", names());
    EXPECT_EQ("A", Utf8(host.Selected()));
    // "A" was made with an x of 1 and "B" with 2, so exchanged names alone would be found out.
    EXPECT_EQ(1, host.Object(2).m_x) << "the whole object moved";
    host.Command(ID_COVERDESIGNERPANEL_DOWN);
    EXPECT_EQ("Background B A ", names()) << "down on the last does nothing";
    host.Command(ID_COVERDESIGNERPANEL_UP);
    // Two steps up take "A" from index 2 to 0, past the background. The background's lock does not
    // hold it in first place.
    host.Command(ID_COVERDESIGNERPANEL_UP);
    EXPECT_EQ("A Background B ", names());
    EXPECT_EQ("A", Utf8(host.Selected()));
    host.Command(ID_COVERDESIGNERPANEL_UP);
    EXPECT_EQ("A Background B ", names()) << "up on the first does nothing";
}

// Scaling resizes an object to its picture's natural size times the percentage, but just for a
// style that draws the picture once. A tiled object and the background, which has no picture here,
// keep their size.
TEST(DesignerPanel, ScaleAndStyleFollowTheObjectsPicture)
{
    cdGraphicObject photo = MakeObject(wxT("Photo"), 0, 0, 200, 120);
    photo.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
    photo.m_style.m_image = MakePictureBlock(200, 120, *wxRED);
    // A copy, so both objects hold the same picture and size, and the style is the one difference
    // that can explain their different behaviour.
    cdGraphicObject tiled = photo;
    tiled.m_name = wxT("Tiled");
    tiled.m_style.m_backgroundStyle = cdBACKGROUND_TILED_IMAGE;
    PanelHost host(DesignWith({photo, tiled}));
    auto* scale = host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_IMAGE_SCALE);
    auto* width = host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_WIDTH);
    // Setting a spin control's value from code sends no wxEVT_SPINCTRL, so the event is made and
    // sent here, as it would come when the user turns the control.
    auto scaleTo = [&](int value) {
        scale->SetValue(value);
        wxSpinEvent changed(wxEVT_SPINCTRL, ID_COVERDESIGNERPANEL_IMAGE_SCALE);
        changed.SetEventObject(scale);
        scale->GetEventHandler()->ProcessEvent(changed);
    };

    testutil::Choose(host.Panel()->GetObjectList(), 1);
    scaleTo(50);
    // Half of the picture's 200 x 120. The width control has to follow as well, or the next
    // transfer would put the old 200 back.
    EXPECT_EQ(wxSize(100, 60), wxSize(host.Object(1).m_width, host.Object(1).m_height));
    EXPECT_EQ(100, width->GetValue());
    testutil::Choose(host.Panel()->GetObjectList(), 2);
    scaleTo(50);
    EXPECT_EQ(wxSize(200, 120), wxSize(host.Object(2).m_width, host.Object(2).m_height)) << "tiled keeps its size";
    testutil::Choose(host.Panel()->GetObjectList(), 0);
    scaleTo(50);
    EXPECT_EQ(wxSize(600, 800), wxSize(host.Object(0).m_width, host.Object(0).m_height));

    // The style box switches the texture swatch between colour and picture.
    testutil::Choose(host.Panel()->GetObjectList(), 1);
    auto* texture = host.Control<cdColourSwatch>(ID_COVERDESIGNERPANEL_TEXTURE);
    EXPECT_EQ(pnSWATCH_MODE_BITMAP, texture->GetSwatchMode());
    // The swatch holds the picture at its natural size, although the object itself is now 100 x
    // 60.
    EXPECT_EQ(wxSize(200, 120), texture->GetBitmap().GetSize());
    testutil::Choose(host.Control<wxComboBox>(ID_COVERDESIGNERPANEL_BACKGROUND_STYLE), cdBACKGROUND_COLOUR);
    EXPECT_EQ(pnSWATCH_MODE_COLOUR, texture->GetSwatchMode());
    // Read without a transfer or a change of selection in between: the choice of a style reaches
    // the object at once.
    EXPECT_EQ(cdBACKGROUND_COLOUR, host.Object(1).m_style.m_backgroundStyle);
    host.Panel()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(host.Panel()->FindWindow(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE)->IsEnabled());
    testutil::Choose(host.Control<wxComboBox>(ID_COVERDESIGNERPANEL_BACKGROUND_STYLE), cdBACKGROUND_CENTRED_IMAGE);
    EXPECT_EQ(pnSWATCH_MODE_BITMAP, texture->GetSwatchMode());
    EXPECT_TRUE(host.Object(1).m_style.m_image.IsOk()) << "the picture stays while the colour is chosen";
}

// Goes through the ways an added image can end: chooser cancelled, file unreadable, picture too
// large, and success. The failures come first and must add nothing, which also leaves the name
// "Lamp" free for each row after them.
TEST(DesignerPanel, AddImageTakesThePictureAtItsNaturalSize)
{
    testutil::TempDir dir;
    const wxString picture = dir.File(wxT("lighthouse.png"));
    WritePicture(picture, 250, 400);
    testutil::WriteBytes(dir.File(wxT("broken.png")), "not a picture");
    const wxString claims = dir.File(wxT("claims.jpg"));
    testutil::WriteBytes(claims, testutil::ClaimingJpeg());
    // 12000 x 9000 makes 108 million pixels, just over the limit of 100 million that the message
    // names.
    const std::string tooLarge = Utf8(wxT("Sorry, the picture ") + claims +
                                      wxT(" is too large to open: it is 12000 x 9000 pixels, and at most 100 "
                                          "megapixels can be opened."));
    PanelHost host(MakeDefaultDesign());
    RecordingServices& services = host.Services();
    wxImageBrowserSettings* settings = host.Panel()->GetImageBrowserSettings();
    settings->SetImageDir(dir.Path());

    struct Row {
        wxString answer;
        bool added;
        const char* message;
    };
    const Row rows[] = {
        {wxString(), false, nullptr},  // the chooser was cancelled
        {dir.File(wxT("broken.png")), false, "Sorry, could not load this image."},
        // Beyond the picture budget: refused from its header, named with its size.
        {claims, false, tooLarge.c_str()},
        {picture, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.answer));
        const int before = host.Count();
        // A row can need three answers: the name for the prompt, the file for the chooser and,
        // where the file cannot be used, the message box.
        services.m_imageAnswers.push_back(row.answer);
        ModalAnswerer answers;
        AnswerPrompt(answers, wxT("New Image Object"), wxT("Lamp"));
        if (row.message)
            answers.AnswerMessage(wxID_OK);
        host.Command(ID_COVERDESIGNERPANEL_ADD_IMAGE);
        ASSERT_FALSE(services.m_imageRequests.empty());
        // The requests pile up over the rows, so the last one is this row's.
        const auto& request = services.m_imageRequests.back();
        EXPECT_EQ(settings, request.settings);
        EXPECT_EQ(Utf8(dir.Path()), Utf8(request.startPath));
        EXPECT_EQ(host.Frame(), request.parent);
        EXPECT_EQ(before + (row.added ? 1 : 0), host.Count());
        // The validator ties the control to a field of the selected object. If a failed or
        // cancelled add left the controls unbound, later edits would be stored nowhere.
        EXPECT_NE(nullptr, host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_WIDTH)->GetValidator())
            << "the selected object stays bound";
        if (row.message) {
            EXPECT_EQ(row.message, Utf8(answers.Messages().at(0)));
        }
    }
    const cdGraphicObject& lamp = host.Object(1);
    EXPECT_EQ("Lamp", Utf8(lamp.m_name));
    EXPECT_EQ(wxSize(250, 400), wxSize(lamp.m_width, lamp.m_height));
    EXPECT_EQ(cdBACKGROUND_IMAGE, lamp.m_style.m_backgroundStyle);
    EXPECT_EQ(100, lamp.m_scale);
    // The object must hold the file's bytes exactly as they are on disk, not a picture decoded and
    // encoded again.
    EXPECT_EQ(testutil::ReadBytes(picture), std::string(reinterpret_cast<const char*>(lamp.m_style.m_image.GetData()),
                                                        lamp.m_style.m_image.GetDataSize()));
    EXPECT_EQ("Lamp", Utf8(host.Selected()));
}

// Clicks the swatch twice to see where the chooser starts: in the folder of the settings at first,
// and at the chosen file after that.
TEST(DesignerPanel, TheTextureSwatchChoosesThroughTheImageChooser)
{
    testutil::TempDir dir;
    const wxString picture = dir.File(wxT("sea.png"));
    WritePicture(picture, 80, 50);
    cdGraphicObject photo = MakeObject(wxT("Photo"), 0, 0, 10, 10);
    photo.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
    PanelHost host(DesignWith({photo}));
    RecordingServices& services = host.Services();
    wxImageBrowserSettings shared;
    shared.SetImageDir(dir.Path());
    host.Panel()->SetImageBrowserSettings(&shared, false);
    // Binds the controls again after the change of settings, so that the swatch works with the
    // shared ones.
    host.Panel()->TransferDataToWindow();
    testutil::Choose(host.Panel()->GetObjectList(), 1);

    auto* texture = host.Control<cdColourSwatch>(ID_COVERDESIGNERPANEL_TEXTURE);
    services.m_imageAnswers.push_back(picture);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(texture);
    texture->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(1u, services.m_imageRequests.size());
    EXPECT_EQ(&shared, services.m_imageRequests[0].settings);
    EXPECT_EQ(Utf8(dir.Path()), Utf8(services.m_imageRequests[0].startPath)) << "a new binding opens the folder";
    // The object was 10 x 10; choosing a picture through the swatch gives it the picture's natural
    // size.
    EXPECT_EQ(wxSize(80, 50), wxSize(host.Object(1).m_width, host.Object(1).m_height));
    EXPECT_TRUE(host.Object(1).m_style.m_image.IsOk());

    // No second answer is queued, as just the start path of the request matters here.
    texture->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(2u, services.m_imageRequests.size());
    EXPECT_EQ(Utf8(picture), Utf8(services.m_imageRequests[1].startPath)) << "then the file just chosen";
    // The shared settings are declared after the host and so are destroyed before it. Taking them
    // away here keeps the panel from holding a pointer to them while it is torn down.
    host.Panel()->SetImageBrowserSettings(nullptr, false);
}

TEST(DesignerPanel, InsertKeywordWritesTheChosenKeywordAtTheCursor)
{
    wxString title = wxT("The Lamp");
    wxString author = wxT("Ada");
    cdKeywordProvider provider;
    // The provider is given the addresses of the strings, which are declared before it and so
    // outlive it.
    provider.AddKeyword(wxT("%TITLE%"), &title);
    provider.AddKeyword(wxT("%AUTHOR%"), &author);
    cdGraphicObject caption = MakeObject(wxT("Caption"), 0, 0, 10, 10);
    // Two spaces between the words: with the cursor at 3 the keyword goes in between them, giving
    // "By " + "%AUTHOR%" + " now".
    caption.m_text = wxT("By  now");
    PanelHost host(DesignWith({caption}));
    host.Panel()->m_keywordProvider = &provider;
    testutil::Choose(host.Panel()->GetObjectList(), 1);
    auto* text = host.Control<wxTextCtrl>(ID_COVERDESIGNERPANEL_TEXT);
    text->SetInsertionPoint(3);
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* dialog) {
            auto* chooser = wxDynamicCast(dialog, wxSingleChoiceDialog);
            EXPECT_TRUE(chooser);
            if (!chooser)
                return int(wxID_CANCEL);
            EXPECT_EQ("Keywords", Utf8(chooser->GetTitle()));
            // "%TITLE%" was added first, so finding the other keyword at index 0 shows that the
            // chooser sorts them.
            chooser->SetSelection(0);  // sorted: "%AUTHOR%" first
            return int(wxID_OK);
        });
        host.Command(ID_COVERDESIGNERPANEL_KEYWORD);
    }
    EXPECT_EQ("By %AUTHOR% now", Utf8(text->GetValue()));
    host.Panel()->TransferDataFromWindow();
    EXPECT_EQ("By %AUTHOR% now", Utf8(host.Object(1).m_text));

    // With a provider that has no keywords the command shows a message in place of an empty list
    // to choose from.
    cdKeywordProvider empty;
    host.Panel()->m_keywordProvider = &empty;
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_OK);
    host.Command(ID_COVERDESIGNERPANEL_KEYWORD);
    EXPECT_EQ("Sorry, no keywords are currently available.", Utf8(answers.Messages().at(0)));
}

// Takes the Templates command through a cancelled chooser, two bad files and a good one. Design
// and folder must change together on success, and neither may change before that.
TEST(DesignerPanel, TemplatesReplaceTheDesignAndMoveTheTemplateFolder)
{
    testutil::TempDir dir;
    const wxString other = dir.File(wxT("other"));
    ASSERT_TRUE(wxMkdir(other));
    cdCoverDesign stored = DesignWith({MakeObject(wxT("Band"), 0, 0, 500, 40)});
    // 500 x 700 in place of the usual 600 x 800, so that a background left over from the old
    // design cannot pass for the template's.
    stored.m_objects[0].m_width = 500;
    stored.m_objects[0].m_height = 700;
    ASSERT_TRUE(stored.Write(other + wxT("/band.dtempl"), true, nullptr));
    testutil::WriteBytes(other + wxT("/broken.dtempl"), "not a template");
    // Begins like a proper template and breaks off after at most 200 bytes, so the fault shows up
    // when reading is already under way. Nothing read up to there may reach the panel's design.
    testutil::WriteBytes(other + wxT("/cut.dtempl"), testutil::ReadBytes(other + wxT("/band.dtempl")).substr(0, 200));

    cdKeywordProvider provider;
    PanelHost host(DesignWith({MakeObject(wxT("Mine"), 0, 0, 10, 10)}));
    RecordingServices& services = host.Services();
    host.Panel()->m_templateFolder = dir.Path();
    host.Panel()->m_keywordProvider = &provider;

    // Cancelled, and then an unreadable file and one cut short: nothing changes.
    services.m_templateAnswers.push_back({false, wxString(), wxString()});
    host.Command(ID_COVERDESIGNERPANEL_TEMPLATES);
    for (const wxChar* name : {wxT("/broken.dtempl"), wxT("/cut.dtempl")}) {
        SCOPED_TRACE(Utf8(name));
        services.m_templateAnswers.push_back({true, other + name, other});
        ModalAnswerer answers;
        answers.AnswerMessage(wxID_OK);
        host.Command(ID_COVERDESIGNERPANEL_TEMPLATES);
        EXPECT_EQ("Sorry, there was a problem reading this file.", Utf8(answers.Messages().at(0)));
        EXPECT_EQ(2u, host.Panel()->m_coverDesign.m_objects.GetCount());
        EXPECT_EQ("Mine", Utf8(host.Object(1).m_name));
        EXPECT_EQ(Utf8(dir.Path()), Utf8(host.Panel()->m_templateFolder));
    }

    services.m_templateAnswers.push_back({true, other + wxT("/band.dtempl"), other});
    host.Command(ID_COVERDESIGNERPANEL_TEMPLATES);
    // One request cancelled, two with bad files and this one; index 3 is the latest. Its folder is
    // still the first one, since the failures did not move it.
    ASSERT_EQ(4u, services.m_templateRequests.size());
    EXPECT_EQ(Utf8(dir.Path()), Utf8(services.m_templateRequests[3].folder));
    EXPECT_EQ(&provider, services.m_templateRequests[3].provider);
    EXPECT_EQ(host.Frame(), services.m_templateRequests[3].parent);
    ExpectStoredFieldsEqual(stored, host.Panel()->m_coverDesign);
    EXPECT_EQ(wxSize(500, 700), host.Panel()->m_coverDesign.GetBackgroundSize());
    EXPECT_EQ("Background", Utf8(host.Selected()));
    // The folder comes with the chooser's answer and is taken over once the template has been
    // read.
    EXPECT_EQ(Utf8(other), Utf8(host.Panel()->m_templateFolder));
}

// A template holding an entry of another version and values its entries
// cannot hold is used as far as it can be, and the user is told, by name,
// what the design made from it does not keep, and which value lost its
// fraction.
TEST(DesignerPanel, ATemplateUsedNamesWhatTheDesignDoesNotKeep)
{
    testutil::TempDir dir;
    const std::string end = recordbytes::EndRecord();
    // The lengths 4 and 10 are given because these pieces contain zero bytes, at which a plain C
    // string would end. The first byte, hexadecimal 18, is 24, the length of the name that follows
    // it.
    const std::string header = std::string("\x18\x00\x00\x00", 4) + "quenlarkcoverdesign-utf8"
                               + std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
    // Written by hand to put one entry of each troublesome kind among good ones: an unknown name,
    // text where a number belongs, a fraction for a whole number, and a colour that is none. The
    // width and height are sound and must come through.
    const std::string bytes = header + LongRecord("design-count", 1) + StringRecord("x-future-effect", "glow") + end
                              + StringRecord("object-name", "Background") + LongRecord("object-width", 500)
                              + LongRecord("object-height", 700) + StringRecord("object-x", "left")
                              + recordbytes::Counted("double") + recordbytes::Counted("object-y")
                              + recordbytes::Extended(7.5) + end + StringRecord("background-colour", "not a colour")
                              + end + end + end;
    const wxString path = dir.File(wxT("future.dtempl"));
    ASSERT_TRUE(testutil::WriteBytes(path, bytes));

    PanelHost host(DesignWith({MakeObject(wxT("Mine"), 0, 0, 10, 10)}));
    host.Services().m_templateAnswers.push_back({true, path, dir.Path()});
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_OK);
    host.Command(ID_COVERDESIGNERPANEL_TEMPLATES);
    // All notes come together in one box, not one box for each.
    ASSERT_EQ(1u, answers.Messages().size());
    const std::string file = Utf8(path);
    // The notes are grouped by kind: "object-y" stands before "background-colour" in the file, but
    // its note on the lost fraction comes after those on what was passed over.
    EXPECT_EQ("Read the cover design template " + file
                  + ". The design made from it does not keep what was passed over:\n"
                    "Passed over \"x-future-effect\": this version of the program does not know it.\n"
                    "Passed over the value of \"object-x\": that record cannot hold it.\n"
                    "Passed over the value of \"background-colour\": that record cannot hold it.\n"
                    "Took the value 7.5 of \"object-y\" as 7: that record holds no fractions.",
              Utf8(answers.Messages()[0]));

    // The design is the template's, as far as it goes.
    ASSERT_EQ(1u, host.Panel()->m_coverDesign.m_objects.GetCount());
    EXPECT_EQ(wxSize(500, 700), host.Panel()->m_coverDesign.GetBackgroundSize());
    // The text "left" was passed over, so x keeps the 0 it has without an entry, while y below has
    // the 7 left of 7.5.
    EXPECT_EQ(0, host.Object(0).m_x);
    EXPECT_EQ(7, host.Object(0).m_y);
    EXPECT_EQ(Utf8(dir.Path()), Utf8(host.Panel()->m_templateFolder));
}

// A template with more to say of than a box can hold says it in a box that
// fits the screen.
TEST(DesignerPanel, NotesOnATemplateFullOfThemFitTheScreen)
{
    testutil::TempDir dir;
    wxString folder;
    // The call also fills in the folder, which the chooser's answer needs along with the path.
    const wxString path = covertest::PlaceTemplateFullOfNotes(dir.Path(), folder);
    ASSERT_FALSE(path.empty());
    // The box the program shows, not the toolkit's own.
    pnScopedInstall<bool> boxes(pnSetProgramMessageBoxes, true);
    const auto seenWhole = [&path](wxDialog* shown) { covertest::ExpectNotesSeenWhole(shown, path); };
    PanelHost host(DesignWith({MakeObject(wxT("Mine"), 0, 0, 10, 10)}));
    host.Services().m_templateAnswers.push_back({true, path, folder});
    ModalAnswerer answers;
    // Queues the check to run while the box is on the screen, since its layout can be measured
    // just then.
    testutil::RunNext(answers, seenWhole);
    host.Command(ID_COVERDESIGNERPANEL_TEMPLATES);
    EXPECT_TRUE(answers.AllAnswered());
    ASSERT_EQ(2u, host.Panel()->m_coverDesign.m_objects.GetCount());
    // The old design had two objects as well, so the count proves little by itself; "Mine" had an
    // x of 0, and the 12 can come just from the template.
    EXPECT_EQ(12, host.Object(1).m_x);
}

// Saves under a name without an extension and reads the file back, then looks at the file dialog
// the Save command opens.
TEST(DesignerPanel, SavedTemplatesGetTheirExtensionAndAThumbnail)
{
    testutil::TempDir dir;
    PanelHost host(DesignWith({MakeObject(wxT("Band"), 0, 0, 600, 100)}));
    host.Panel()->m_templateFolder = dir.Path();
    testutil::Choose(host.Panel()->GetObjectList(), 1);
    // Not transferred by the test: SaveTemplate has to read the controls itself before it writes.
    host.Control<wxSpinCtrl>(ID_COVERDESIGNERPANEL_Y_POS)->SetValue(321);
    ASSERT_TRUE(host.Panel()->SaveTemplate(dir.File(wxT("mycover"))));
    EXPECT_FALSE(wxFileExists(dir.File(wxT("mycover"))));
    cdCoverDesign read;
    ASSERT_TRUE(read.Read(dir.File(wxT("mycover.dtempl"))));
    EXPECT_EQ(321, read.m_objects[1].m_y) << "the value in the controls is saved";
    wxImage thumbnail;
    ASSERT_TRUE(read.m_thumbnailImage.Load(thumbnail));
    // The 600 x 800 cover is brought to a height of 100, which makes the width 600 x 100 / 800 =
    // 75.
    EXPECT_EQ(100, thumbnail.GetHeight());
    EXPECT_EQ(75, thumbnail.GetWidth());

    // The Save command asks with the file dialog in the template folder.
    ModalAnswerer answers;
    answers.Then([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxFileDialog);
        EXPECT_TRUE(chooser);
        if (chooser) {
            EXPECT_EQ("Save Design Template", Utf8(chooser->GetMessage()));
            EXPECT_EQ(Utf8(dir.Path()), Utf8(chooser->GetDirectory()));
            EXPECT_EQ("Design template files (*.dtempl)|*.dtempl|All files (*.*)|*.*", Utf8(chooser->GetWildcard()));
            EXPECT_TRUE(chooser->HasFlag(wxFD_SAVE) && chooser->HasFlag(wxFD_OVERWRITE_PROMPT));
        }
        // Cancelling ends the command without a file; how a file is written was covered above.
        return int(wxID_CANCEL);
    });
    host.Command(ID_COVERDESIGNERPANEL_SAVE);
}

TEST(DesignerPanel, ViewShowsTheCoverAtFullSizeWithoutOutlines)
{
    PanelHost host(DesignWith({MakeObject(wxT("Band"), 100, 200, 200, 100)}));
    // Ticked in the control and not yet stored in the design, so that the viewer has to leave the
    // outlines out even though the user has them on.
    host.Control<wxCheckBox>(ID_COVERDESIGNERPANEL_SHOW_OUTLINES)->SetValue(true);
    ModalAnswerer answers;
    answers.Then([](wxDialog* dialog) -> int {
        auto* viewer = wxDynamicCast(dialog, cdCoverDesignViewer);
        EXPECT_TRUE(viewer);
        if (viewer) {
            EXPECT_EQ("Design", Utf8(viewer->GetTitle()));
            EXPECT_EQ(cdID_DESIGN_VIEWER, viewer->GetId());
            EXPECT_EQ(wxSize(600, 800), viewer->GetBitmap().GetSize());
            // No dotted outline along the white band's top edge.
            const wxImage image = viewer->GetBitmap().ConvertToImage();
            int marked = 0;
            // The band runs from x = 100 to 299 with its top at y = 200. The scan stays ten pixels
            // inside each end, and one pixel that is not white is enough to fail.
            for (int x = 110; x < 290; ++x)
                marked += PixelAt(image, x, 200) != *wxWHITE;
            EXPECT_EQ(0, marked);
        }
        return int(wxID_CANCEL);
    });
    host.Command(ID_COVERDESIGNERPANEL_VIEW);
    // The outlines are left out of the viewer's picture alone. If the command cleared the setting
    // and did not restore it, the preview would lose them too.
    EXPECT_TRUE(host.Panel()->m_coverDesign.m_showOutlines);
}

// Puts one picture on the clipboard and pastes it into two objects; the background style decides
// which of them takes it.
TEST(DesignerPanel, PasteReplacesThePictureOfAnImageObjectOnly)
{
    cdGraphicObject photo = MakeObject(wxT("Photo"), 0, 0, 200, 120);
    photo.m_style.m_backgroundStyle = cdBACKGROUND_STRETCHED_IMAGE;
    photo.m_style.m_image = MakePictureBlock(200, 120, *wxRED);
    cdGraphicObject box = MakeObject(wxT("Box"), 0, 0, 50, 50);
    PanelHost host(DesignWith({photo, box}));
    // wxWidgets wants the clipboard open while data is set and takes over the data object, so it
    // is not deleted here. It is closed again before the commands, which need to open it for
    // themselves.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxImage green(30, 20);
    green.SetRGB(wxRect(0, 0, 30, 20), 0, 200, 0);
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(green)));
    wxTheClipboard->Close();

    // The box comes first, with the picture already on the clipboard, so its refusal cannot be put
    // down to an empty clipboard.
    testutil::Choose(host.Panel()->GetObjectList(), 2);
    host.Command(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE);
    EXPECT_FALSE(host.Object(2).m_style.m_image.IsOk()) << "a colour box takes no picture";

    testutil::Choose(host.Panel()->GetObjectList(), 1);
    host.Command(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE);
    wxImage pasted;
    ASSERT_TRUE(host.Object(1).m_style.m_image.Load(pasted));
    // 30 x 20 differs from the old 200 x 120, so this is the pasted picture and not the red one
    // kept.
    EXPECT_EQ(wxSize(30, 20), pasted.GetSize());
    EXPECT_EQ(pnIMAGE_TYPE_PNG, host.Object(1).m_style.m_image.GetImageType());
    EXPECT_EQ(wxSize(200, 120), wxSize(host.Object(1).m_width, host.Object(1).m_height)) << "the size stays";
    EXPECT_EQ(wxSize(30, 20), host.Control<cdColourSwatch>(ID_COVERDESIGNERPANEL_TEXTURE)->GetBitmap().GetSize());
    EXPECT_TRUE(host.Panel()->IsDirty());
    // The clipboard is shared by the whole desktop, so the picture is removed and later tests do
    // not find it there.
    wxTheClipboard->Clear();
}

// Measures the font sample's layout for a 28 point bold title: sample and description must both
// lie wholly inside the control and must not overlap.
TEST(DesignerPanel, ALargeTitleFontIsSampledWholeWithItsNameAndSize)
{
    cdGraphicObject title = MakeObject(wxT("Title"), 0, 0, 600, 80);
    title.m_style.m_font = wxFont(wxFontInfo(28).FaceName(wxT("DejaVu Serif")).Bold());
    PanelHost host(DesignWith({title}));
    testutil::Choose(host.Panel()->GetObjectList(), 1);
    auto* notebook = host.Control<wxNotebook>(ID_COVERDESIGNERPANEL_NOTEBOOK);
    // The font control is on this page. A page that is not in front is not painted, and the wait
    // for its drawing below would fail.
    notebook->SetSelection(2);
    auto* sample = host.Control<pnFontSelectorControl>(ID_COVERDESIGNERPANEL_TEXT_FONT);
    ASSERT_NE(nullptr, sample);
    EXPECT_TRUE(testutil::PumpUntilDrawn(sample));

    const pnFontSelectorControl::SampleLayout layout = sample->ComputeSampleLayout();
    const wxRect client(sample->GetClientSize());
    EXPECT_TRUE(client.Contains(layout.sampleRect)) << "the sample is cut";
    EXPECT_EQ("DejaVu Serif Bold, 28 pt", Utf8(layout.description));
    EXPECT_TRUE(client.Contains(layout.descriptionRect));
    EXPECT_FALSE(layout.sampleRect.Intersects(layout.descriptionRect));
    // The control's own font is the one for the description; the title's 28 points belong to the
    // sample alone. If the chosen font were set on the control, the description would grow with
    // it.
    EXPECT_EQ(sample->GetFont().GetPointSize(),
              wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize())
        << "the name and size are in the desktop's font";
}
