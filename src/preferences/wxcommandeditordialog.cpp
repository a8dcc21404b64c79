// The command list dialog.
#include "preferences/wxcommandeditordialog.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "preferences/ebpreferenceshost.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wxuicustomization.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

// Shows a modal list of editor or viewer commands and lets the user add, delete, rename and change
// them. Create takes the list into m_commands, and row i of the list box stands for m_commands[i],
// so the two must change together. ShowCommand ties the name, command and check box to one element
// through validators that hold pointers into it; showing another command first stores what the
// fields contain. Code that adds or removes elements therefore calls ShowCommand(-1) beforehand to
// untie the fields. Update handlers enable the controls to suit the selection.
wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorDialog, wxScrollingDialog);

// OK and Cancel have no entries, so the base dialog handles them; on OK it runs the validators,
// which stores the fields of the command still shown.
wxBEGIN_EVENT_TABLE(wxCommandEditorDialog, wxScrollingDialog)
    EVT_LISTBOX(ID_COMMANDEDITORDIALOG_COMMANDS, wxCommandEditorDialog::OnCommandeditordialogCommandsSelected)
    EVT_BUTTON(ID_COMMANDEDITORDIALOG_ADD, wxCommandEditorDialog::OnCommandeditordialogAddClick)
    EVT_BUTTON(ID_COMMANDEDITORDIALOG_DELETE, wxCommandEditorDialog::OnCommandeditordialogDeleteClick)
    EVT_UPDATE_UI(ID_COMMANDEDITORDIALOG_DELETE, wxCommandEditorDialog::OnCommandeditordialogDeleteUpdate)
    EVT_BUTTON(ID_COMMANDEDITORDIALOG_RENAME, wxCommandEditorDialog::OnCommandeditordialogRenameClick)
    EVT_UPDATE_UI(ID_COMMANDEDITORDIALOG_RENAME, wxCommandEditorDialog::OnCommandeditordialogRenameUpdate)
    EVT_UPDATE_UI(ID_COMMANDEDITORDIALOG_NAME, wxCommandEditorDialog::OnCommandeditordialogNameUpdate)
    EVT_UPDATE_UI(ID_COMMANDEDITORDIALOG_COMMAND, wxCommandEditorDialog::OnCommandeditordialogCommandUpdate)
    EVT_BUTTON(ID_COMMANDEDITORDIALOG_BROWSE, wxCommandEditorDialog::OnCommandeditordialogBrowseClick)
    EVT_UPDATE_UI(ID_COMMANDEDITORDIALOG_BROWSE, wxCommandEditorDialog::OnCommandeditordialogBrowseUpdate)
    EVT_UPDATE_UI(ID_COMMANDEDITORDIALOG_SHOW_THIS, wxCommandEditorDialog::OnCommandeditordialogShowthisUpdate)
    EVT_BUTTON(wxID_HELP, wxCommandEditorDialog::OnHelpClick)
wxEND_EVENT_TABLE()

wxCommandEditorDialog::wxCommandEditorDialog(const wxEditorCommandArray& commands, const wxString& label,
                                             wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style, int helpId)
{
    // Init must come first: it clears the control pointers and the help id that Create then sets.
    Init();
    Create(commands, label, parent, id, caption, pos, size, style, helpId);
}

void wxCommandEditorDialog::Init()
{
    m_labelCtrl = nullptr;
    m_commandListCtrl = nullptr;
    m_nameCtrl = nullptr;
    m_commandCtrl = nullptr;
    m_showCommandCtrl = nullptr;
    m_helpId = 0;
}

bool wxCommandEditorDialog::Create(const wxEditorCommandArray& commands, const wxString& label, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                                   long style, int helpId)
{
    m_helpId = helpId;
    // The handlers change this member and not the caller's list, which is const here. List and
    // label must be set before CreateControls, which reads both.
    m_commands = commands;
    m_label = label;
    // Keeps the controls' command events from travelling on to the parent window, which may handle
    // the same ids.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Needs the finished controls: it fits the window to them and keeps the user from making it
    // smaller. Centre follows because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void wxCommandEditorDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* box = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 5);

    // A placeholder that m_label replaces below, through SetLabelText so that an ampersand in the
    // name shows as a character and does not mark a shortcut key.
    m_labelCtrl = new wxStaticText(this, wxID_STATIC, _("Editing commands for XXX"));
    box->Add(m_labelCtrl, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(listRow, 1, wxEXPAND);
    // Must stay without wxLB_SORT: row numbers serve as indexes into m_commands, and sorting would
    // break the match.
    m_commandListCtrl = new wxListBox(this, ID_COMMANDEDITORDIALOG_COMMANDS, wxDefaultPosition, wxSize(-1, 120), 0,
                                      nullptr, wxLB_SINGLE);
    ebSetHelpAndToolTip(m_commandListCtrl,
                        _("Available commands for this file type and role (editing or viewing)."), tips);
    listRow->Add(m_commandListCtrl, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    auto* add = new wxButton(this, ID_COMMANDEDITORDIALOG_ADD, _("&Add"));
    ebSetHelpAndToolTip(add, _("Click to add a new command."), tips);
    buttons->Add(add, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* remove = new wxButton(this, ID_COMMANDEDITORDIALOG_DELETE, _("&Delete"));
    ebSetHelpAndToolTip(remove, _("Click to delete a command."), tips);
    buttons->Add(remove, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* rename = new wxButton(this, ID_COMMANDEDITORDIALOG_RENAME, _("&Rename"));
    ebSetHelpAndToolTip(rename, _("Click to rename the selected command."), tips);
    buttons->Add(rename, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Name:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Read-only because a title changes through Rename alone, which checks for duplicates and
    // updates the list row.
    m_nameCtrl = new wxTextCtrl(this, ID_COMMANDEDITORDIALOG_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
    ebSetHelpAndToolTip(m_nameCtrl, _("A descriptive name for this command."), tips);
    grid->Add(m_nameCtrl, 1, wxEXPAND | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("C&ommand:")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(commandRow, 1, wxEXPAND);
    m_commandCtrl = new wxTextCtrl(this, ID_COMMANDEDITORDIALOG_COMMAND, wxEmptyString, wxDefaultPosition,
                                   wxSize(300, -1));
    ebSetHelpAndToolTip(m_commandCtrl, _("The editor or viewer program."), tips);
    commandRow->Add(m_commandCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_COMMANDEDITORDIALOG_BROWSE, _("&Browse"));
    ebSetHelpAndToolTip(browse, _("Click to browse for an application."), tips);
    commandRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

    // Fills the first column of the third row, so that the check box lands under the text fields.
    grid->Add(5, 5);
    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(checkRow, 0, wxEXPAND);
    m_showCommandCtrl = new wxCheckBox(this, ID_COMMANDEDITORDIALOG_SHOW_THIS, _("&Show this command"));
    m_showCommandCtrl->SetValue(false);
    ebSetHelpAndToolTip(m_showCommandCtrl, _("Check to activate this command."), tips);
    checkRow->Add(m_showCommandCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxStdDialogButtonSizer;
    box->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    ebSetHelpAndToolTip(ok, _("Click to confirm your changes."), tips);
    buttonRow->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    ebSetHelpAndToolTip(cancel, _("Click to cancel your changes."), tips);
    buttonRow->AddButton(cancel);
    buttonRow->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    // Puts the buttons in the platform's usual order, so it must follow the last AddButton.
    buttonRow->Realize();

    // Names a file type, which may be the user's own.
    m_labelCtrl->SetLabelText(m_label);
    // Comes last because it fills the list box and the three fields made above.
    PopulateCommands();
}

// Moves the fields from the command shown so far to the one at index, or to none. Every change of
// selection has to pass through here, or edits to the old command would be lost or end up in the
// wrong one.
void wxCommandEditorDialog::ShowCommand(int index)
{
    wxWindow* const fields[] = {m_nameCtrl, m_commandCtrl, m_showCommandCtrl};
    // Stores the edits of the command being left. A field without a validator, as at the start or
    // after ShowCommand(-1), is passed over.
    for (wxWindow* field : fields) {
        if (wxValidator* validator = field->GetValidator())
            validator->TransferFromWindow();
    }
    // -1 is also what the list box returns for no selection. With three commands, 2 is the last
    // index shown and 3 is treated like -1.
    if (index == -1 || size_t(index) >= m_commands.GetCount()) {
        // The default validator detaches the field. This comes before the fields are emptied,
        // since the old validators would otherwise copy the blanks into the last command.
        for (wxWindow* field : fields)
            field->SetValidator(wxDefaultValidator);
        pnExcerptedField::Show(m_nameCtrl, wxString());
        pnExcerptedField::Show(m_commandCtrl, wxString());
        m_showCommandCtrl->SetValue(false);
        return;
    }
    wxEditorCommand& command = m_commands[size_t(index)];
    // A title or command line longer than a field holds (a preferences file
    // from elsewhere) shows by its start and stays whole.
    m_nameCtrl->SetValidator(pnExcerptValidator(&command.m_title));
    m_commandCtrl->SetValidator(pnExcerptValidator(&command.m_command));
    // SetValidator keeps a clone, so the temporary may go, but the clone still points at
    // m_enabled. The element must stay in place until the field is untied.
    m_showCommandCtrl->SetValidator(wxGenericValidator(&command.m_enabled));
    for (wxWindow* field : fields)
        field->GetValidator()->TransferToWindow();
}

void wxCommandEditorDialog::PopulateCommands()
{
    // Unties the fields before the list is rebuilt.
    ShowCommand(-1);
    m_commandListCtrl->Clear();
    for (size_t i = 0; i < m_commands.GetCount(); ++i)
        m_commandListCtrl->Append(m_commands[i].m_title);
    if (m_commandListCtrl->GetCount() > 0) {
        // SetSelection sends no selection event, so ShowCommand has to be called here as well.
        m_commandListCtrl->SetSelection(0);
        ShowCommand(0);
    }
}

bool wxCommandEditorDialog::ShowToolTips()
{
    return gvToolTipsShown();
}

// Turns a path into one argument of a command line. A plain path comes back unchanged; one with
// white space, quotes or backslashes is put in double quotes, and an empty path becomes a bare
// pair of quotes. For example, /opt/My App/run becomes "/opt/My App/run".
wxString wxCommandEditorDialog::QuoteProgramPath(const wxString& path)
{
    bool needsQuotes = path.empty();
    for (const wxUniChar c : path) {
        if (wxIsspace(c) || c == '"' || c == '\'' || c == '\\') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes)
        return path;
    wxString quoted = wxT("\"");
    for (const wxUniChar c : path) {
        // Only these two are special inside double quotes here, so a"b becomes "a\"b" while an
        // apostrophe is copied as it is.
        if (c == '"' || c == '\\')
            quoted += wxT('\\');
        quoted += c;
    }
    quoted += wxT("\"");
    return quoted;
}

wxString wxCommandEditorDialog::GetProgramWildcard()
{
    // A bare * also matches names without an extension, as programs often have.
    return _("All Files (*)|*");
}

// False without a selection, and for the system-open command, whose title and command text are
// fixed. The index is tested before it is used on the array.
bool wxCommandEditorDialog::EditableSelection() const
{
    const int index = m_commandListCtrl->GetSelection();
    return index != wxNOT_FOUND && size_t(index) < m_commands.GetCount()
        && m_commands[size_t(index)].m_type != wxEDITOR_COMMAND_SYSTEM_OPEN;
}

void wxCommandEditorDialog::OnCommandeditordialogCommandsSelected(wxCommandEvent&)
{
    ShowCommand(m_commandListCtrl->GetSelection());
}

void wxCommandEditorDialog::OnCommandeditordialogAddClick(wxCommandEvent&)
{
    const wxString name =
        pnGetTextFromUser(_("Please enter a new command name"), _("New Command"), wxEmptyString, this);
    // Cancelling and entering nothing are treated alike.
    if (name.empty())
        return;
    // The search ignores case, so "Viewer" in the list rules out "viewer".
    if (m_commandListCtrl->FindString(name, false) != wxNOT_FOUND) {
        wxMessageBox(_("A command with this name already exists. Please choose another name."), _("New Command"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Stores the edits of the present command and unties the fields before the array changes.
    ShowCommand(-1);
    wxEditorCommand command;
    command.m_title = name;
    m_commands.Add(command);
    m_commandListCtrl->Append(name);
    // Both lists were extended at the end, so the last row is the new command: with three before,
    // the count is 4 and the index 3.
    const int last = static_cast<int>(m_commandListCtrl->GetCount()) - 1;
    m_commandListCtrl->SetSelection(last);
    ShowCommand(last);
}

void wxCommandEditorDialog::OnCommandeditordialogDeleteClick(wxCommandEvent&)
{
    const int index = m_commandListCtrl->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    // The excerpt keeps a very long title from swelling the question; the stored title is not
    // touched.
    if (wxMessageBox(wxString::Format(_("Delete %s?"), pnExcerpt(m_commandListCtrl->GetString(unsigned(index)))),
                     _("Delete Command"), wxYES_NO | wxICON_QUESTION, this) == wxNO)
        return;
    // Must precede RemoveAt: the validators point into the element, and storing the fields after
    // its removal would write to memory that is gone.
    ShowCommand(-1);
    m_commands.RemoveAt(size_t(index), 1);
    m_commandListCtrl->Delete(unsigned(index));
    // The first command is shown next. When none is left the fields stay empty and untied.
    if (m_commandListCtrl->GetCount() > 0) {
        m_commandListCtrl->SetSelection(0);
        ShowCommand(0);
    }
}

void wxCommandEditorDialog::OnCommandeditordialogRenameClick(wxCommandEvent&)
{
    const int index = m_commandListCtrl->GetSelection();
    if (index == wxNOT_FOUND || size_t(index) >= m_commands.GetCount())
        return;
    wxEditorCommand& command = m_commands[size_t(index)];
    const wxString name =
        pnGetTextFromUser(_("Please enter a new command name"), _("Rename Command"), command.m_title, this);
    if (name.empty())
        return;
    // The search ignores case and finds the command itself too: only the
    // very same title may stand for it again.
    if (name == command.m_title || m_commandListCtrl->FindString(name, false) == wxNOT_FOUND) {
        // The title lives in three places. The field must change along with the array, because its
        // validator writes the field back to m_title at the next ShowCommand or on OK and would
        // otherwise bring the old name back.
        m_commandListCtrl->SetString(unsigned(index), name);
        pnExcerptedField::Show(m_nameCtrl, name);
        command.m_title = name;
        return;
    }
    wxMessageBox(_("A command with this name already exists. Please choose another name."), _("New Command"),
                 wxOK | wxICON_EXCLAMATION, this);
}

void wxCommandEditorDialog::OnCommandeditordialogBrowseClick(wxCommandEvent&)
{
    // The program is the command text's first argument (it may be quoted).
    const wxString line = pnExcerptedField::WholeText(m_commandCtrl);
    const wxArrayString arguments = QuenlarkFileUtilities::SplitCommand(line);
    wxString folder, name;
    // Starts the chooser from the present program; when splitting yields no argument, the text
    // itself is used.
    pnFileChooserStart(arguments.empty() ? line : arguments[0], wxString(), folder, name);
    wxFileDialog dialog(this, _("Choose an image"), folder, name, GetProgramWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Hands over only the quoted path, without the arguments split off above. The new text reaches
    // the command itself when the validator next stores the field.
    if (dialog.ShowModal() == wxID_OK)
        pnExcerptedField::Replace(m_commandCtrl, QuoteProgramPath(dialog.GetPath()));
}

// The disabled button is what protects the system-open command, since the click handler does not
// look at the type.
void wxCommandEditorDialog::OnCommandeditordialogDeleteUpdate(wxUpdateUIEvent& event)
{
    event.Enable(EditableSelection());
}

void wxCommandEditorDialog::OnCommandeditordialogRenameUpdate(wxUpdateUIEvent& event)
{
    event.Enable(EditableSelection());
}

void wxCommandEditorDialog::OnCommandeditordialogNameUpdate(wxUpdateUIEvent& event)
{
    event.Enable(EditableSelection());
}

void wxCommandEditorDialog::OnCommandeditordialogCommandUpdate(wxUpdateUIEvent& event)
{
    event.Enable(EditableSelection());
}

void wxCommandEditorDialog::OnCommandeditordialogBrowseUpdate(wxUpdateUIEvent& event)
{
    event.Enable(EditableSelection());
}

void wxCommandEditorDialog::OnCommandeditordialogShowthisUpdate(wxUpdateUIEvent& event)
{
    // Looser than the other tests: the system-open command cannot be edited, but it can still be
    // switched on or off.
    event.Enable(m_commandListCtrl->GetSelection() != wxNOT_FOUND);
}

void wxCommandEditorDialog::OnHelpClick(wxCommandEvent&)
{
    wxUICustomization::ShowHelpTopic(m_helpId, this);
}
