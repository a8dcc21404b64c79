// The application's viewer and editor commands: the pop-up menu of several
// candidates and the message about internal commands.
#include "app/ebeditorcommandmanager.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <utility>
#include <vector>

namespace {

wxEditorCommand MakeCommand(const wxString& title, const wxString& line, bool enabled, int type)
{
    wxEditorCommand command;
    command.m_title = title;
    command.m_command = line;
    command.m_enabled = enabled;
    command.m_type = type;
    return command;
}

} // namespace

TEST(EditorCommandMenu, SeveralCandidatesBecomeMenuItemsFromTheFirstId)
{
    ebEditorCommandManager manager;
    manager.m_firstMenuId = 2100;
    wxEditorCommands html(wxT("HTML files"), wxT(""), wxT("html"), 5);
    html.m_viewerCommands.Add(MakeCommand(wxT("First"), wxT("/bin/true"), true, 2));
    html.m_viewerCommands.Add(MakeCommand(wxT("Read & Write"), wxT("/bin/true"), true, 2));
    manager.AddFileType(html);

    using Items = std::vector<std::pair<int, wxString>>;
    const auto menuItems = [&manager] {
        Items items;
        for (wxMenuItem* item : manager.m_popupMenu->GetMenuItems())
            items.emplace_back(item->GetId(), item->GetItemLabelText());
        return items;
    };

    // Without a window the menu is built but not shown.
    EXPECT_TRUE(manager.LaunchFile(nullptr, wxT("/b/c.html"), wxT("HTML files"), false));
    ASSERT_NE(nullptr, manager.m_popupMenu);
    // A title's "&" is shown, not taken for a mnemonic.
    EXPECT_EQ((Items{{2100, wxT("First")}, {2101, wxT("Read & Write")}}), menuItems());

    // Choosing an item runs that candidate; ids outside the menu run nothing.
    wxCommandEvent outside(wxEVT_MENU, 2102);
    EXPECT_FALSE(manager.DoMenuCommand(outside));
    wxCommandEvent second(wxEVT_MENU, 2101);
    EXPECT_TRUE(manager.DoMenuCommand(second));

    // A second pop-up is built afresh from the candidates as they are then.
    wxEditorCommands* type = manager.GetFileType(wxT("HTML files"));
    ASSERT_NE(nullptr, type);
    type->m_viewerCommands.Add(MakeCommand(wxT("Third"), wxT("/bin/true"), true, 2));
    EXPECT_TRUE(manager.LaunchFile(nullptr, wxT("/b/d.html"), wxT("HTML files"), false));
    ASSERT_NE(nullptr, manager.m_popupMenu);
    EXPECT_EQ((Items{{2100, wxT("First")}, {2101, wxT("Read & Write")}, {2102, wxT("Third")}}), menuItems());
}

// An internal command and a custom one without a command line run nothing
// and say why.
TEST(EditorCommandMenu, CommandsThatCannotRunAreReportedInAMessageBox)
{
    const struct {
        const wxChar* title;
        const wxChar* line;
        int type;
        const wxChar* message;
    } rows[] = {
        {wxT("Internal"), wxT(""), 1, wxT("Internal commands currently unimplemented.")},
        {wxT("Mine"), wxT(" "), 2, wxT("The command \"Mine\" has no command line, so nothing was run.")},
    };
    for (const auto& row : rows) {
        ModalAnswerer answers;
        answers.AnswerMessage(wxID_OK);
        ebEditorCommandManager manager;
        wxEditorCommands type(wxT("Text files"), wxT(""), wxT("txt"), 5);
        type.m_editorCommands.Add(MakeCommand(row.title, row.line, true, row.type));
        manager.AddFileType(type);
        EXPECT_FALSE(manager.LaunchFile(nullptr, wxT("/tmp/a.txt"), wxT("Text files"), true)) << row.title;
        ASSERT_EQ(1u, answers.Messages().size()) << row.title;
        EXPECT_EQ(row.message, answers.Messages()[0]);
    }
}
