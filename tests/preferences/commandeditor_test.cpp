// The command editor: the panel over the file types, the command list dialog
// and the file type dialog, each run for real through the panel's buttons.
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "preferences/wxcommandeditordialog.h"
#include "preferences/wxcommandeditorpanel.h"
#include "preferences/wxcommandeditortypedialog.h"
#include "preferencestestsupport.h"
#include "testutil.h"
#include "widgets/pnexcerptfield.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <sys/stat.h>

using testutil::Utf8;

namespace {

// Only the title and the type are required. The line defaults to empty and the command to switched
// on, so a test that needs a disabled command passes false last, as "Two" does further down.
wxEditorCommand Command(const wxString& title, int type, const wxString& line = wxString(), bool enabled = true)
{
    wxEditorCommand command;
    command.m_title = title;
    command.m_type = type;
    command.m_command = line;
    command.m_enabled = enabled;
    return command;
}

// Reads the stored commands in order as UTF-8 strings, so that one comparison checks count, order
// and spelling together.
std::vector<std::string> Titles(const wxEditorCommandArray& commands)
{
    std::vector<std::string> titles;
    for (size_t i = 0; i < commands.GetCount(); ++i)
        titles.push_back(Utf8(commands[i].m_title));
    return titles;
}

// Reads what a control shows, where Titles reads what is stored. Tests that check both catch a
// list that was changed without its control being refilled, or the reverse. The parameter is the
// read-only base class that wxChoice and wxListBox share.
std::vector<std::string> Entries(const wxItemContainerImmutable* control)
{
    std::vector<std::string> entries;
    for (unsigned int i = 0; i < control->GetCount(); ++i)
        entries.push_back(Utf8(control->GetString(i)));
    return entries;
}

// Whether the window would be enabled now, as its update handler says.
bool EnabledNow(wxWindow* window)
{
    // Sends the update event at once. Without it IsEnabled would give the state left by the last
    // idle pass, which can be older than the change under test.
    window->UpdateWindowUI();
    return window->IsEnabled();
}

// Holds a shown frame with the panel over two file types: HTML files at index 0, with commands,
// and Text files at index 1, without any. Replies to dialogs go through m_answers and must be
// queued before the click that opens the dialog, because a modal dialog keeps that click from
// returning until it closes.
class CommandEditor : public testing::Test {
protected:
    CommandEditor()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("commands"));
        m_panel = new wxCommandEditorPanel(m_frame, 13007);
        wxEditorCommands html(wxT("HTML files"), wxEmptyString, wxT("html;htm"), 1);
        // Puts "Default" and "Internal" into the lists, so the viewer added next lands at index 2.
        // Tests that pick or delete it rely on that position.
        html.InitializeDefaults(wxT("html"), wxT("txt"));
        html.m_viewerCommands.Add(Command(wxT("Viewer"), 2, wxT("firefox")));
        html.m_defaultViewerName = wxT("viewer");  // matched ignoring case
        html.m_defaultEditorName = wxT("Gone");    // matches no command
        m_manager.AddFileType(html);
        // No InitializeDefaults here: this type keeps empty command lists, which the panel has to
        // show as empty choices.
        m_manager.AddFileType(wxEditorCommands(wxT("Text files"), wxEmptyString, wxT("txt"), 1));
        // The panel works on the fixture's own manager through this pointer, so Type() sees each
        // change the panel makes. It has to be set before PopulateFileTypes, which fills the panel
        // from it.
        m_panel->m_commandManager = &m_manager;
        m_panel->PopulateFileTypes();
        m_frame->Show();
    }
    ~CommandEditor() override
    {
        // Destroying a top-level window only schedules its deletion. Pumping events here lets that
        // happen while m_manager, which the panel points to, still exists; the members go only
        // after this body ends.
        m_frame->Destroy();
        testutil::Pump();
    }

    // Looks into the live list, so an index means whatever stands there now: once HTML files is
    // deleted, Type(0) is Text files.
    wxEditorCommands& Type(size_t i) { return m_manager.m_fileTypes[i]; }

    // Runs the command list dialog over the given commands with the action.
    int RunList(wxEditorCommandArray commands, const std::function<void(wxCommandEditorDialog&)>& action,
                wxEditorCommandArray* result = nullptr)
    {
        wxCommandEditorDialog dialog(commands, wxT("Viewers for HTML files:"), m_frame);
        // The action runs while the dialog is modal and has to close it by clicking OK or Cancel;
        // the id of that button is what comes back.
        const int id = testutil::RunModal(dialog, [&] { action(dialog); }, &m_answers);
        // Filled after Cancel as well as after OK, so a caller must check the returned id before
        // reading the result as accepted.
        if (result)
            *result = dialog.m_commands;
        return id;
    }

    // Owned by wxWidgets and released through Destroy, never by delete. The panel is its child and
    // goes with it.
    wxFrame* m_frame;
    wxCommandEditorPanel* m_panel;
    wxEditorCommandManager m_manager;
    ModalAnswerer m_answers;
};

} // namespace

TEST_F(CommandEditor, PanelShowsEachTypeWithItsDefaultsFoundIgnoringCase)
{
    EXPECT_EQ((std::vector<std::string>{"HTML files", "Text files"}), Entries(m_panel->m_fileTypeCtrl));
    EXPECT_EQ(0, m_panel->m_fileTypeCtrl->GetSelection());
    EXPECT_EQ((std::vector<std::string>{"Default", "Internal", "Viewer"}), Entries(m_panel->m_viewerCtrl));
    // The stored default is "viewer" in lower case, yet the entry selected is the command's own
    // title.
    EXPECT_EQ("Viewer", Utf8(m_panel->m_viewerCtrl->GetStringSelection()));
    // A default that names no command shows the first, and stays stored.
    EXPECT_EQ(0, m_panel->m_editorCtrl->GetSelection());
    // Merely showing a type must not write to it. If the fallback selection were stored, opening
    // the panel would lose the configured name.
    EXPECT_EQ("Gone", Utf8(Type(0).m_defaultEditorName));

    // Choosing an entry stores the command's title exactly.
    testutil::Choose(m_panel->m_editorCtrl, 1);
    EXPECT_EQ("Internal", Utf8(Type(0).m_defaultEditorName));

    // A type without commands shows empty lists.
    testutil::Choose(m_panel->m_fileTypeCtrl, 1);
    EXPECT_EQ(0u, m_panel->m_viewerCtrl->GetCount());
    EXPECT_EQ(wxNOT_FOUND, m_panel->m_viewerCtrl->GetSelection());
}

TEST_F(CommandEditor, NewFileTypeTakesItsFirstExtensionForEmptyDefaults)
{
    struct Row {
        const char* extensions;
        const char* viewing;
        const char* expectedViewing;
        const char* expectedEditing;
    };
    // The first extension is the text before the first semicolon, with its dot kept: ".html; .htm"
    // gives ".html". In the last row the typed "zip" stays for viewing, while editing, left empty,
    // takes "epub". Without extensions both defaults stay empty.
    const Row rows[] = {{"epub;zip", "", "epub", "epub"},
                        {"txt", "", "txt", "txt"},
                        {"", "", "", ""},
                        {".html; .htm", "", ".html", ".html"},
                        {"epub;zip", "zip", "zip", "epub"}};
    for (const Row& row : rows) {
        // The count before the click is also the index of the new type. Rows add up within the one
        // fixture: the first goes to index 2, the fifth to index 6.
        const size_t before = m_manager.m_fileTypes.GetCount();
        testutil::RunNext(m_answers, [&row](wxDialog* dialog) {
            ASSERT_TRUE(wxDynamicCast(dialog, wxCommandEditorTypeDialog));
            EXPECT_EQ("Type Properties", Utf8(dialog->GetTitle()));
            wxDynamicCast(dialog->FindWindow(ID_COMMANDEDITORTYPEDIALOG_NAME), wxTextCtrl)->SetValue(wxT("Archives"));
            wxDynamicCast(dialog->FindWindow(ID_COMMANDEDITORTYPEDIALOG_EXTENSIONS), wxTextCtrl)
                ->SetValue(wxString::FromUTF8(row.extensions));
            // The field for the editing extension is left alone in each row, so the editing
            // default always comes from the fallback.
            wxDynamicCast(dialog->FindWindow(ID_COMMANDEDITORTYPEDIALOG_VIEW_EXTENSION), wxTextCtrl)
                ->SetValue(wxString::FromUTF8(row.viewing));
            testutil::Choose(dialog->FindWindow(ID_COMMANDEDITORTYPEDIALOG_MEDIA_TYPE), 2);
            testutil::Click(dialog, wxID_OK);
        });
        testutil::Click(m_panel, ID_COMMANDEDITORPANEL_ADD_TYPE);
        // Has to stop the test on failure, since Type(before) would otherwise read past the end of
        // the list.
        ASSERT_EQ(before + 1, m_manager.m_fileTypes.GetCount()) << row.extensions;
        const wxEditorCommands& added = Type(before);
        // The extension list is stored as typed, including the blank after the semicolon; only the
        // defaults are derived from it.
        EXPECT_EQ(row.extensions, Utf8(added.m_extensions));
        EXPECT_EQ(row.expectedViewing, Utf8(added.m_defaultViewingExtension)) << row.extensions;
        EXPECT_EQ(row.expectedEditing, Utf8(added.m_defaultEditingExtension)) << row.extensions;
        EXPECT_EQ(2, added.m_mediaType);
        EXPECT_EQ((std::vector<std::string>{"Default", "Internal"}), Titles(added.m_viewerCommands));
        EXPECT_EQ((std::vector<std::string>{"Default", "Internal"}), Titles(added.m_editorCommands));
        // Appended, not selected: the shown type stays.
        EXPECT_EQ("Archives", Utf8(m_panel->m_fileTypeCtrl->GetString(unsigned(before))));
        EXPECT_EQ(0, m_panel->m_fileTypeCtrl->GetSelection());
    }
}

TEST_F(CommandEditor, FileTypeWithoutNameOrCancelledAddsNothing)
{
    // First case: OK with an extension but an empty name. The second case below gives a name but
    // leaves by Cancel.
    testutil::RunNext(m_answers, [](wxDialog* dialog) {
        wxDynamicCast(dialog->FindWindow(ID_COMMANDEDITORTYPEDIALOG_EXTENSIONS), wxTextCtrl)->SetValue(wxT("zip"));
        testutil::Click(dialog, wxID_OK);
    });
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_ADD_TYPE);
    testutil::RunNext(m_answers, [](wxDialog* dialog) {
        wxDynamicCast(dialog->FindWindow(ID_COMMANDEDITORTYPEDIALOG_NAME), wxTextCtrl)->SetValue(wxT("Zip"));
        testutil::Click(dialog, wxID_CANCEL);
    });
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_ADD_TYPE);
    // The stored list and the control are both checked, so an entry added to only one of them is
    // noticed.
    EXPECT_EQ(2u, m_manager.m_fileTypes.GetCount());
    EXPECT_EQ(2u, m_panel->m_fileTypeCtrl->GetCount());
}

TEST_F(CommandEditor, DeletingAFileTypeAsksFirst)
{
    // With No the type stays. The question is still recorded, which is why two messages are
    // counted after the second click.
    m_answers.AnswerMessage(wxID_NO);
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_DELETE_TYPE);
    EXPECT_EQ(2u, m_manager.m_fileTypes.GetCount());
    m_answers.AnswerMessage(wxID_YES);
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_DELETE_TYPE);
    ASSERT_EQ(2u, m_answers.Messages().size());
    EXPECT_EQ("Delete file type HTML files?", Utf8(m_answers.Messages()[0]));
    ASSERT_EQ(1u, m_manager.m_fileTypes.GetCount());
    // The remaining type has moved up from index 1 to 0, and the selection has to follow it there.
    EXPECT_EQ("Text files", Utf8(Type(0).m_name));
    EXPECT_EQ((std::vector<std::string>{"Text files"}), Entries(m_panel->m_fileTypeCtrl));
    EXPECT_EQ(0, m_panel->m_fileTypeCtrl->GetSelection());

    // With the last one gone nothing is selected and nothing can be configured.
    m_answers.AnswerMessage(wxID_YES);
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_DELETE_TYPE);
    EXPECT_EQ(0u, m_manager.m_fileTypes.GetCount());
    // Adding a type is not in this list, as it needs no selection. These three act on the selected
    // type and have nothing to work on.
    for (int id : {ID_COMMANDEDITORPANEL_DELETE_TYPE, ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS,
                   ID_COMMANDEDITORPANEL_CONFIGURE_EDITORS})
        EXPECT_FALSE(EnabledNow(m_panel->FindWindow(id))) << id;
}

TEST_F(CommandEditor, TheListNamesTheFileTypeAsWritten)
{
    wxEditorCommandArray commands;
    wxCommandEditorDialog dialog(commands, wxT("Viewers for Word & Text files:"), m_frame);
    // In a label a single ampersand marks a shortcut letter and GetLabelText drops it, so the name
    // comes back whole only if the dialog escaped it. Constructing the dialog is enough; it is not
    // run.
    EXPECT_EQ("Viewers for Word & Text files:", Utf8(dialog.m_labelCtrl->GetLabelText()));
}

TEST_F(CommandEditor, ConfigureReplacesTheListOnlyAfterOk)
{
    // Cancel keeps the type's commands whatever was done in the dialog.
    testutil::RunNext(m_answers, [this](wxDialog* dialog) {
        auto* list = wxDynamicCast(dialog, wxCommandEditorDialog);
        ASSERT_TRUE(list);
        EXPECT_EQ("Viewers for HTML files:", Utf8(list->m_label));
        // Reply to the question that deleting a command asks. It is queued inside the running
        // dialog, just ahead of the click that needs it.
        m_answers.AnswerMessage(wxID_YES);
        testutil::Choose(list->m_commandListCtrl, 2);
        testutil::Click(list, ID_COMMANDEDITORDIALOG_DELETE);
        testutil::Click(list, wxID_CANCEL);
    });
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS);
    // The deletion was confirmed and still had no effect here, so the dialog must work on its own
    // list until OK.
    EXPECT_EQ((std::vector<std::string>{"Default", "Internal", "Viewer"}), Titles(Type(0).m_viewerCommands));

    testutil::RunNext(m_answers, [this](wxDialog* dialog) {
        auto* list = wxDynamicCast(dialog, wxCommandEditorDialog);
        ASSERT_TRUE(list);
        EXPECT_EQ("Editors for HTML files:", Utf8(list->m_label));
        // Answers the prompt for the new command's name, which Add opens.
        preftest::AnswerText(m_answers, wxT("Gedit"));
        testutil::Click(list, ID_COMMANDEDITORDIALOG_ADD);
        // Add leaves the new command selected, so this text belongs to "Gedit". The selection does
        // not change again before OK, so OK itself has to store the field.
        list->m_commandCtrl->SetValue(wxT("gedit --new-window"));
        testutil::Click(list, wxID_OK);
    });
    testutil::Click(m_panel, ID_COMMANDEDITORPANEL_CONFIGURE_EDITORS);
    EXPECT_EQ((std::vector<std::string>{"Default", "Internal", "Gedit"}), Titles(Type(0).m_editorCommands));
    EXPECT_EQ("gedit --new-window", Utf8(Type(0).m_editorCommands[2].m_command));
    // The panel's choice must be refilled after OK, or it would still lack the new editor.
    EXPECT_EQ((std::vector<std::string>{"Default", "Internal", "Gedit"}), Entries(m_panel->m_editorCtrl));
}

TEST_F(CommandEditor, NamesAreUniqueIgnoringCase)
{
    wxEditorCommandArray commands;
    commands.Add(Command(wxT("Default"), 0));
    commands.Add(Command(wxT("Viewer"), 2, wxT("firefox")));
    wxEditorCommandArray result;
    EXPECT_EQ(wxID_OK, RunList(commands, [this](wxCommandEditorDialog& d) {
        // Adding "viewer" is refused; a new name is appended, selected and on.
        preftest::AnswerText(m_answers, wxT("viewer"));
        // Two replies are needed for one click: the text for the prompt, then OK for the message
        // that refuses it.
        m_answers.AnswerMessage(wxID_OK);
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_ADD);
        preftest::AnswerText(m_answers, wxT("Reader"));
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_ADD);
        // Index 2 also proves the refusal: Default and Viewer hold 0 and 1, and had "viewer" been
        // added, Reader would be at 3.
        EXPECT_EQ(2, d.m_commandListCtrl->GetSelection());
        EXPECT_EQ("Reader", Utf8(d.m_nameCtrl->GetValue()));
        EXPECT_EQ("", Utf8(d.m_commandCtrl->GetValue()));
        EXPECT_TRUE(d.m_showCommandCtrl->GetValue());

        // A rename that only changes the letter case finds the command itself.
        testutil::Choose(d.m_commandListCtrl, 1);
        preftest::AnswerText(m_answers, wxT("viewer"));
        m_answers.AnswerMessage(wxID_OK);
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_RENAME);
        EXPECT_EQ("Viewer", Utf8(d.m_commandListCtrl->GetString(1)));
        // The very same title is accepted; a new one renames.
        preftest::AnswerText(m_answers, wxT("Viewer"));
        // No message reply is queued, because an unchanged title must pass without one. The total
        // of four messages at the end confirms it.
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_RENAME);
        preftest::AnswerText(m_answers, wxT("Firefox"));
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_RENAME);
        EXPECT_EQ("Firefox", Utf8(d.m_nameCtrl->GetValue()));
        // A name pasted past the most the prompt's field holds is refused
        // whole: nothing is added or renamed to a cut of it.
        for (const int button : {ID_COMMANDEDITORDIALOG_ADD, ID_COMMANDEDITORDIALOG_RENAME}) {
            // Taken before the click, so the wait below can tell this refusal from earlier ones.
            // The message may arrive only after the click has returned.
            const size_t messages = m_answers.Messages().size();
            testutil::AnswerPromptAsPasted(m_answers, wxString(wxT('n'), 70000));
            m_answers.AnswerMessage(wxID_OK);
            testutil::Click(&d, button);
            testutil::PumpUntil([&] { return m_answers.Messages().size() > messages; });
            // Default, Firefox and Reader. Firefox is still selected, so it is the one a wrongly
            // accepted rename would change.
            EXPECT_EQ(3u, d.m_commandListCtrl->GetCount());
            EXPECT_EQ("Firefox", Utf8(d.m_commandListCtrl->GetString(1)));
        }
        testutil::Click(&d, wxID_OK);
    }, &result));
    // Two for names already in use, then two for the name that was too long, in the order of the
    // clicks.
    ASSERT_EQ(4u, m_answers.Messages().size());
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ("A command with this name already exists. Please choose another name.",
                  Utf8(m_answers.Messages()[i]));
    for (size_t i = 2; i < 4; ++i)
        EXPECT_NE(std::string::npos, Utf8(m_answers.Messages()[i]).find("None of them was put in"));
    EXPECT_EQ((std::vector<std::string>{"Default", "Firefox", "Reader"}), Titles(result));
    EXPECT_EQ(wxEDITOR_COMMAND_CUSTOM, result[2].m_type);
}

// A title or command line longer than a field holds (a preferences file
// written elsewhere) shows by its start and stays whole, and the rename
// prompt does not offer a title it would cut: OK on the empty prompt keeps
// it whole.
TEST_F(CommandEditor, TextsLongerThanAFieldHoldsAreKeptWhole)
{
    const wxString title(wxT('t'), 70000);
    // Seven characters plus 70000, so both the title and the line exceed what their fields hold.
    const wxString line = wxT("viewer ") + wxString(wxT('a'), 70000);
    wxEditorCommandArray commands;
    commands.Add(Command(wxT("Default"), 0));
    commands.Add(Command(title, 2, line));
    wxEditorCommandArray result;
    // A starting value no prompt would offer, so that an empty prompt can be told from a prompt
    // that never opened.
    wxString offered = wxT("(not asked)");
    EXPECT_EQ(wxID_OK, RunList(commands, [this, &offered](wxCommandEditorDialog& d) {
        testutil::Choose(d.m_commandListCtrl, 1);
        EXPECT_TRUE(pnExcerptedField::IsExcerpt(d.m_nameCtrl));
        EXPECT_TRUE(pnExcerptedField::IsExcerpt(d.m_commandCtrl));
        // Handles the next dialog by hand: it notes what the prompt offers and returns OK without
        // typing anything.
        m_answers.Then([&offered](wxDialog* dialog) {
            auto* prompt = wxDynamicCast(dialog, wxTextEntryDialog);
            EXPECT_TRUE(prompt);
            if (prompt)
                offered = prompt->GetValue();
            return int(wxID_OK);
        });
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_RENAME);
        // Another command shown and back: the fields are read again.
        testutil::Choose(d.m_commandListCtrl, 0);
        // Changing the selection stores the fields of the command being left. If an excerpt were
        // taken for typed text, this would cut the title or the line.
        testutil::Choose(d.m_commandListCtrl, 1);
        testutil::Click(&d, wxID_OK);
    }, &result));
    EXPECT_EQ(wxT(""), offered);
    ASSERT_EQ(2u, result.GetCount());
    // Compared inside EXPECT_TRUE, so a failure prints the length and not 70000 characters.
    EXPECT_TRUE(result[1].m_title == title) << result[1].m_title.length() << " characters";
    EXPECT_TRUE(result[1].m_command == line) << result[1].m_command.length() << " characters";
    EXPECT_TRUE(m_answers.Messages().empty());
}

TEST_F(CommandEditor, TypedCommandLinesFollowTheirCommandAndCancelDropsEverything)
{
    wxEditorCommandArray commands;
    commands.Add(Command(wxT("Default"), 0));
    commands.Add(Command(wxT("One"), 2, wxT("one")));
    commands.Add(Command(wxT("Two"), 2, wxT("two"), false));
    wxEditorCommandArray result;
    EXPECT_EQ(wxID_OK, RunList(commands, [](wxCommandEditorDialog& d) {
        // The system's own command can only be switched on or off.
        EXPECT_FALSE(EnabledNow(d.m_commandCtrl));
        EXPECT_FALSE(EnabledNow(d.FindWindow(ID_COMMANDEDITORDIALOG_DELETE)));
        EXPECT_TRUE(EnabledNow(d.m_showCommandCtrl));

        testutil::Choose(d.m_commandListCtrl, 1);
        EXPECT_TRUE(EnabledNow(d.m_commandCtrl));
        // Typed but not confirmed. Selecting the next command has to store it under "One" before
        // the field is filled with the line of "Two".
        d.m_commandCtrl->SetValue(wxT("one --typed"));
        testutil::Choose(d.m_commandListCtrl, 2);
        EXPECT_EQ("two", Utf8(d.m_commandCtrl->GetValue()));
        EXPECT_FALSE(d.m_showCommandCtrl->GetValue());
        // "Two" was created switched off, so one click turns it on; the result is checked for that
        // at the end.
        testutil::Click(d.m_showCommandCtrl);
        d.m_commandCtrl->SetValue(wxT("two --typed"));
        testutil::Choose(d.m_commandListCtrl, 1);
        EXPECT_EQ("one --typed", Utf8(d.m_commandCtrl->GetValue()));
        testutil::Choose(d.m_commandListCtrl, 2);
        // Nothing else is selected after this, so only OK can store it. It covers the other way
        // out of a field than the selection changes above.
        d.m_commandCtrl->SetValue(wxT("two --last"));
        testutil::Click(&d, wxID_OK);
    }, &result));
    EXPECT_EQ("one --typed", Utf8(result[1].m_command));
    EXPECT_EQ("two --last", Utf8(result[2].m_command));
    EXPECT_TRUE(result[2].m_enabled);

    // Adds, edits and deletes before Cancel, so each kind of change is pending when the dialog is
    // dropped. "Three" is appended at index 3, so index 2 is still "Two" when it is deleted.
    EXPECT_EQ(wxID_CANCEL, RunList(commands, [this](wxCommandEditorDialog& d) {
        preftest::AnswerText(m_answers, wxT("Three"));
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_ADD);
        testutil::Choose(d.m_commandListCtrl, 1);
        d.m_commandCtrl->SetValue(wxT("changed"));
        m_answers.AnswerMessage(wxID_YES);
        testutil::Choose(d.m_commandListCtrl, 2);
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_DELETE);
        testutil::Click(&d, wxID_CANCEL);
    }));
    // The caller's list was never touched.
    EXPECT_EQ((std::vector<std::string>{"Default", "One", "Two"}), Titles(commands));
    EXPECT_EQ("one", Utf8(commands[1].m_command));
}

TEST(CommandEditorQuoting, AChosenProgramSplitsBackIntoOneArgument)
{
    // Each path holds something that a command line treats specially: a blank, both kinds of
    // quote, a backslash, a real tab. The first is the plain case.
    const char* const paths[] = {"/usr/bin/firefox", "/opt/My Reader/reader", "/opt/it's \"quoted\"/run",
                                 "/opt/back\\slash/run", "/opt/tab\there"};
    for (const char* path : paths) {
        const wxString quoted = wxCommandEditorDialog::QuoteProgramPath(wxString::FromUTF8(path));
        // The extra option shows that the quoting ends with the path: two arguments must come
        // back, the first equal to the path byte for byte.
        const wxArrayString arguments = QuenlarkFileUtilities::SplitCommand(quoted + wxT(" --new-window"));
        ASSERT_EQ(2u, arguments.GetCount()) << path;
        EXPECT_EQ(path, Utf8(arguments[0]));
    }
    // A plain path stays as it was.
    EXPECT_EQ("/usr/bin/firefox", Utf8(wxCommandEditorDialog::QuoteProgramPath(wxT("/usr/bin/firefox"))));
}

TEST_F(CommandEditor, BrowseOffersProgramsWithoutDotsAndQuotesAPathWithBlanks)
{
    testutil::TempDir folder;
    // The blank in the folder name calls for quoting, and the file name has no dot, as the
    // chooser's filter must allow.
    const wxString program = folder.File(wxT("My Reader")) + wxT("/reader");
    wxMkdir(folder.File(wxT("My Reader")));
    ASSERT_TRUE(testutil::WriteBytes(program, "#!/bin/sh\n"));
    // Sets the execute permission, so that the chosen file really is a program.
    chmod(program.fn_str(), 0755);

    wxEditorCommandArray commands;
    commands.Add(Command(wxT("Reader"), 2, wxT("/usr/bin/old-reader --fast")));
    wxEditorCommandArray result;
    EXPECT_EQ(wxID_OK, RunList(commands, [&](wxCommandEditorDialog& d) {
        testutil::ChooseInChooser(m_answers, program, [](wxDialog* chooser) {
            // Programs such as espeak or lame have no dot in their names.
            EXPECT_TRUE(testutil::ChooserFilterShows(chooser, 0, wxT("espeak")));
            // The chooser opens in the folder of the current program, which must be taken from
            // "/usr/bin/old-reader --fast" without its option.
            EXPECT_EQ("/usr/bin", Utf8(wxDynamicCast(chooser, wxFileDialog)->GetDirectory()));
        });
        testutil::Click(&d, ID_COMMANDEDITORDIALOG_BROWSE);
        testutil::Click(&d, wxID_OK);
    }, &result));
    // Split into arguments at launch, the command runs the chosen program.
    const wxArrayString arguments = QuenlarkFileUtilities::SplitCommand(result[0].m_command);
    // One argument means two things: the blank in the path did not split it, and the old "--fast"
    // did not carry over to the new program.
    ASSERT_EQ(1u, arguments.GetCount()) << Utf8(result[0].m_command);
    EXPECT_EQ(Utf8(program), Utf8(arguments[0]));
}
