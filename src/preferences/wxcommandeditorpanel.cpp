// The command editor panel: file types and their viewer and editor commands.
#include "preferences/wxcommandeditorpanel.h"

#include "foundation/pntextutilities.h"
#include "foundation/wxeditorcommandmanager.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/wxcommandeditordialog.h"
#include "preferences/wxcommandeditortypedialog.h"
#include "widgets/gvhelpers.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Connects three read-only combo boxes to the file types held by m_commandManager. A position in
// the file-type combo is used directly as an index into m_fileTypes, so both must keep the same
// order and length whenever a type is added or deleted. ShowFileType refills the viewer and editor
// combos from the chosen type; picking an entry there goes through ChooseDefault, and the
// Configure buttons go through ConfigureCommands. Changes land in the manager at once, with no
// later commit step. The owner has to set m_commandManager and then call PopulateFileTypes, as the
// controls start out empty.
wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorPanel, wxPanel);

wxBEGIN_EVENT_TABLE(wxCommandEditorPanel, wxPanel)
    EVT_COMBOBOX(ID_COMMANDEDITORPANEL_FILE_TYPES, wxCommandEditorPanel::OnCommandEditorFileTypesSelected)
    EVT_BUTTON(ID_COMMANDEDITORPANEL_ADD_TYPE, wxCommandEditorPanel::OnCommandEditorAddTypeClick)
    EVT_BUTTON(ID_COMMANDEDITORPANEL_DELETE_TYPE, wxCommandEditorPanel::OnCommandEditorDeleteTypeClick)
    EVT_UPDATE_UI(ID_COMMANDEDITORPANEL_DELETE_TYPE, wxCommandEditorPanel::OnCommandEditorDeleteTypeUpdate)
    EVT_COMBOBOX(ID_COMMANDEDITORPANEL_VIEWERS, wxCommandEditorPanel::OnCommandEditorPanelViewerComboctrlSelected)
    EVT_BUTTON(ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS, wxCommandEditorPanel::OnCommandEditorPanelViewerEditClick)
    EVT_UPDATE_UI(ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS, wxCommandEditorPanel::OnCommandEditorPanelViewerEditUpdate)
    EVT_COMBOBOX(ID_COMMANDEDITORPANEL_EDITORS, wxCommandEditorPanel::OnCommandEditorPanelEditorComboctrlSelected)
    EVT_BUTTON(ID_COMMANDEDITORPANEL_CONFIGURE_EDITORS, wxCommandEditorPanel::OnCommandEditorPanelEditorEditClick)
    EVT_UPDATE_UI(ID_COMMANDEDITORPANEL_CONFIGURE_EDITORS, wxCommandEditorPanel::OnCommandEditorPanelEditorEditUpdate)
wxEND_EVENT_TABLE()

namespace {

// A green plus with a black outline.
const char* const kAddNoteXpm[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "X c #00A529",
    "                ",
    "     ......     ",
    "     .XXXX.     ",
    "     .XXXX.     ",
    "     .XXXX.     ",
    " .....XXXX..... ",
    " .XXXXXXXXXXXX. ",
    " .XXXXXXXXXXXX. ",
    " .XXXXXXXXXXXX. ",
    " .XXXXXXXXXXXX. ",
    " .....XXXX..... ",
    "     .XXXX.     ",
    "     .XXXX.     ",
    "     .XXXX.     ",
    "     ......     ",
    "                "};

// A red diagonal cross shaded in black.
const char* const kDeleteNoteXpm[] = {
    "16 16 4 1",
    "  c None",
    ". c #000000",
    "X c #FF0000",
    "+ c #800000",
    "                ",
    " ....      .... ",
    " .XX..    ..X+. ",
    " .XXX..  ..X++. ",
    " ..XXX....X++.. ",
    "  ..XXX..X++..  ",
    "   ..XXXX++..   ",
    "    ..XXX+..    ",
    "    ..XXXX..    ",
    "   ..X++XXX..   ",
    "  ..X++..XXX..  ",
    " ..X++....XXX.. ",
    " .X++..  ..XX+. ",
    " .++..    ..++. ",
    " ....      .... ",
    "                "};

// The entry whose text equals the name ignoring case, else wxNOT_FOUND.
int FindIgnoringCase(const wxComboBox* combo, const wxString& name)
{
    for (unsigned int i = 0; i < combo->GetCount(); ++i) {
        // The second argument false turns case sensitivity off. With entries "View" and "Print",
        // the name "print" gives 1; of two entries that differ only in case, the first wins.
        if (combo->GetString(i).IsSameAs(name, false))
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

} // namespace

wxCommandEditorPanel::wxCommandEditorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style, int helpId)
{
    Init();
    // Has to follow Init, which sets the help topic back to 0.
    m_helpId = helpId;
    Create(parent, id, pos, size, style);
}

// Runs before the controls exist. Calling it later would drop the only pointers the handlers have
// to them. The null manager makes ChooseDefault and ConfigureCommands return early until the owner
// supplies one.
void wxCommandEditorPanel::Init()
{
    m_fileTypeCtrl = nullptr;
    m_viewerCtrl = nullptr;
    m_editorCtrl = nullptr;
    m_commandManager = nullptr;
    m_updatingControls = false;
    m_helpId = 0;
}

bool wxCommandEditorPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style)
{
    // Combined with the extra style already present, so that flags set earlier survive.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // Works only after CreateControls has installed the sizer; it fits the panel to its contents
    // and makes that the minimum size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

// Builds the layout only. During construction the manager is still null, so filling the lists is
// left to PopulateFileTypes.
void wxCommandEditorPanel::CreateControls()
{
    const bool tips = ShowToolTips();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* box = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 5);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&File types:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(typeRow, 0, wxEXPAND | wxRIGHT, 5);
    // Read-only, so the user can pick entries but not type text, and GetSelection yields either a
    // file type's position or wxNOT_FOUND.
    m_fileTypeCtrl = new wxComboBox(this, ID_COMMANDEDITORPANEL_FILE_TYPES, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, 0, nullptr, wxCB_READONLY);
    ebSetHelpAndToolTip(m_fileTypeCtrl, _("Choose a file type to configure."), tips);
    typeRow->Add(m_fileTypeCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* typeButtons = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(typeButtons, 0, wxALIGN_CENTER_VERTICAL);
    auto* add = new wxBitmapButton(this, ID_COMMANDEDITORPANEL_ADD_TYPE, GetBitmapResource(wxT("bitmaps/addnote.xpm")),
                                   wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    typeButtons->Add(add, 0, wxTOP | wxBOTTOM, 5);
    auto* remove = new wxBitmapButton(this, ID_COMMANDEDITORPANEL_DELETE_TYPE,
                                      GetBitmapResource(wxT("bitmaps/deletenote.xpm")), wxDefaultPosition,
                                      wxDefaultSize, wxBU_AUTODRAW);
    typeButtons->Add(remove, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);

    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(commandRow, 0, wxEXPAND);
    commandRow->Add(5, 5);
    // Two rows of three cells, filled row by row in the order of the Add calls: label, list,
    // button. Column 1, the lists, takes the extra width, so moving an Add call also changes which
    // control stretches.
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    grid->AddGrowableCol(1);
    commandRow->Add(grid, 1, wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Viewers:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_viewerCtrl = new wxComboBox(this, ID_COMMANDEDITORPANEL_VIEWERS, wxEmptyString, wxDefaultPosition,
                                  wxSize(160, -1), 0, nullptr, wxCB_READONLY);
    ebSetHelpAndToolTip(m_viewerCtrl, _("Viewer commands for the current file type."), tips);
    grid->Add(m_viewerCtrl, 1, wxEXPAND | wxALL, 5);
    auto* configureViewers = new wxButton(this, ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS, _("Configure"));
    ebSetHelpAndToolTip(configureViewers, _("Click to configure viewers for the selected file type."), tips);
    grid->Add(configureViewers, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Editors:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_editorCtrl = new wxComboBox(this, ID_COMMANDEDITORPANEL_EDITORS, wxEmptyString, wxDefaultPosition,
                                  wxSize(160, -1), 0, nullptr, wxCB_READONLY);
    ebSetHelpAndToolTip(m_editorCtrl, _("Editor commands for the current file type."), tips);
    grid->Add(m_editorCtrl, 1, wxEXPAND | wxALL, 5);
    auto* configureEditors = new wxButton(this, ID_COMMANDEDITORPANEL_CONFIGURE_EDITORS, _("Configure"));
    ebSetHelpAndToolTip(configureEditors, _("Click to configure editors for the selected file type."), tips);
    grid->Add(configureEditors, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void wxCommandEditorPanel::PopulateFileTypes()
{
    m_fileTypeCtrl->Clear();
    if (!m_commandManager)
        return;
    // Names are appended in the manager's order, which makes combo position i stand for
    // m_fileTypes[i]. The combo shows translated names, so a type has to be looked up by position
    // and not by its text.
    for (size_t i = 0; i < m_commandManager->m_fileTypes.GetCount(); ++i)
        m_fileTypeCtrl->Append(wxGetTranslation(m_commandManager->m_fileTypes[i].m_name));
    if (m_fileTypeCtrl->GetCount() > 0) {
        // SetSelection sends no selection event, so the other two lists have to be filled by an
        // explicit call.
        m_fileTypeCtrl->SetSelection(0);
        ShowFileType(0);
    }
}

void wxCommandEditorPanel::ShowFileType(int index)
{
    // While this is set, ChooseDefault returns at once, so a selection event raised during the
    // refill can't overwrite the type's stored defaults.
    m_updatingControls = true;
    m_viewerCtrl->Clear();
    m_editorCtrl->Clear();
    // The test for -1 comes before the cast, because -1 as size_t would be a huge number. With
    // three types, 0 to 2 pass; other values leave both lists empty.
    if (index != -1 && m_commandManager && size_t(index) < m_commandManager->m_fileTypes.GetCount()) {
        const wxEditorCommands& type = m_commandManager->m_fileTypes[size_t(index)];
        m_viewerCtrl->Append(type.GetViewerCommandNames(false));
        m_editorCtrl->Append(type.GetEditorCommandNames(false));
        for (auto [combo, name] : {std::make_pair(m_viewerCtrl, type.m_defaultViewerName),
                                   std::make_pair(m_editorCtrl, type.m_defaultEditorName)}) {
            // With entries "View" and "Print", a default of "PRINT" selects 1, while a default of
            // "Other" isn't found and selects 0. An empty list stays without a selection. The
            // fallback affects only what is shown: the stored default name changes when the user
            // picks an entry.
            int found = FindIgnoringCase(combo, name);
            if (found == wxNOT_FOUND && combo->GetCount() > 0)
                found = 0;
            if (found != wxNOT_FOUND)
                combo->SetSelection(found);
        }
    }
    m_updatingControls = false;
}

bool wxCommandEditorPanel::ShowToolTips()
{
    return gvToolTipsShown();
}

wxBitmap wxCommandEditorPanel::GetBitmapResource(const wxString& name)
{
    // The names look like paths but serve only as keys; the images are compiled in and no file is
    // read.
    if (name == wxT("bitmaps/addnote.xpm"))
        return wxBitmap(kAddNoteXpm);
    if (name == wxT("bitmaps/deletenote.xpm"))
        return wxBitmap(kDeleteNoteXpm);
    return wxNullBitmap;
}

wxString wxCommandEditorPanel::FirstExtension(const wxString& extensions)
{
    // "pdf;ps" gives "pdf" and "pdf" gives itself, while ";ps" and an empty string give an empty
    // result. Blanks are not trimmed, so "pdf ;ps" gives "pdf" with the blank still attached.
    return extensions.BeforeFirst(wxT(';'));
}

void wxCommandEditorPanel::OnCommandEditorFileTypesSelected(wxCommandEvent&)
{
    // With nothing selected this passes wxNOT_FOUND, which is -1, and so just empties the two
    // lists.
    ShowFileType(m_fileTypeCtrl->GetSelection());
}

void wxCommandEditorPanel::ChooseDefault(bool editors)
{
    if (m_updatingControls || !m_commandManager)
        return;
    wxComboBox* combo = editors ? m_editorCtrl : m_viewerCtrl;
    const int type = m_fileTypeCtrl->GetSelection();
    const int command = combo->GetSelection();
    if (type == wxNOT_FOUND || command == wxNOT_FOUND || size_t(type) >= m_commandManager->m_fileTypes.GetCount())
        return;
    // A reference, so the assignment below changes the manager's own entry. The default is kept as
    // the command's name and not its position, which is why ShowFileType searches for it by text.
    wxEditorCommands& fileType = m_commandManager->m_fileTypes[size_t(type)];
    (editors ? fileType.m_defaultEditorName : fileType.m_defaultViewerName) = combo->GetString(command);
}

void wxCommandEditorPanel::OnCommandEditorPanelViewerComboctrlSelected(wxCommandEvent&)
{
    ChooseDefault(false);
}

void wxCommandEditorPanel::OnCommandEditorPanelEditorComboctrlSelected(wxCommandEvent&)
{
    ChooseDefault(true);
}

void wxCommandEditorPanel::ConfigureCommands(bool editors)
{
    const int index = m_fileTypeCtrl->GetSelection();
    if (index == wxNOT_FOUND || !m_commandManager || size_t(index) >= m_commandManager->m_fileTypes.GetCount())
        return;
    // Both references point into the manager's array and hold only as long as this type stays in
    // it. The modal dialog keeps the user from this panel's Delete button in the meantime.
    wxEditorCommands& fileType = m_commandManager->m_fileTypes[size_t(index)];
    wxEditorCommandArray& commands = editors ? fileType.m_editorCommands : fileType.m_viewerCommands;
    const wxString label = wxString::Format(editors ? _("Editors for %s:") : _("Viewers for %s:"),
                                            pnExcerpt(wxGetTranslation(fileType.m_name)));
    wxCommandEditorDialog dialog(commands, label, wxGetTopLevelParent(this), ID_COMMANDEDITORDIALOG,
                                 _("Command Editor"), wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL, m_helpId);
    // The dialog works on a copy, so leaving it in another way than OK keeps the manager's
    // commands as they were.
    if (dialog.ShowModal() == wxID_OK) {
        // The lists are emptied before the commands they were built from are replaced, then
        // rebuilt so that they show the new names and look up the default again.
        ShowFileType(-1);
        commands = dialog.m_commands;
        ShowFileType(index);
    }
}

void wxCommandEditorPanel::OnCommandEditorPanelViewerEditClick(wxCommandEvent&)
{
    ConfigureCommands(false);
}

void wxCommandEditorPanel::OnCommandEditorPanelEditorEditClick(wxCommandEvent&)
{
    ConfigureCommands(true);
}

void wxCommandEditorPanel::OnCommandEditorAddTypeClick(wxCommandEvent&)
{
    wxEditorCommands fileType;
    wxCommandEditorTypeDialog dialog(fileType, wxGetTopLevelParent(this), ID_COMMANDEDITORTYPEDIALOG,
                                     _("Type Properties"), wxDefaultPosition, wxSize(400, 300),
                                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    fileType.Copy(dialog.m_fileType);
    // The type dialog accepts an empty name, so it is caught here and the new type is dropped
    // without a message.
    if (fileType.m_name.empty() || !m_commandManager)
        return;
    // Blank default extensions must be filled before InitializeDefaults receives them. For
    // extensions "pdf;ps" with no viewing extension and "ps" for editing, the call gets "pdf" and
    // "ps".
    if (fileType.m_defaultViewingExtension.empty())
        fileType.m_defaultViewingExtension = FirstExtension(fileType.m_extensions);
    if (fileType.m_defaultEditingExtension.empty())
        fileType.m_defaultEditingExtension = FirstExtension(fileType.m_extensions);
    fileType.InitializeDefaults(fileType.m_defaultViewingExtension, fileType.m_defaultEditingExtension);
    m_commandManager->AddFileType(fileType);
    // The combo is unsorted, so the name goes last; the positions match only if AddFileType also
    // puts the type last. The selection doesn't move to the new type.
    m_fileTypeCtrl->Append(wxGetTranslation(fileType.m_name));
}

void wxCommandEditorPanel::OnCommandEditorDeleteTypeClick(wxCommandEvent&)
{
    const int index = m_fileTypeCtrl->GetSelection();
    if (index == wxNOT_FOUND || !m_commandManager || size_t(index) >= m_commandManager->m_fileTypes.GetCount())
        return;
    const wxString name = pnExcerpt(wxGetTranslation(m_commandManager->m_fileTypes[size_t(index)].m_name));
    if (wxMessageBox(wxString::Format(_("Delete file type %s?"), name), _("Delete File Type"),
                     wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this)) == wxNO)
        return;
    // The same index is removed from the array and the combo to keep them paired: deleting 1 from
    // A, B, C leaves A, C in both.
    m_commandManager->m_fileTypes.RemoveAt(size_t(index), 1);
    m_fileTypeCtrl->Delete(static_cast<unsigned int>(index));
    // The first remaining type is shown next; when none is left, -1 empties the viewer and editor
    // lists.
    if (m_fileTypeCtrl->GetCount() > 0) {
        m_fileTypeCtrl->SetSelection(0);
        ShowFileType(0);
    } else {
        ShowFileType(-1);
    }
}

void wxCommandEditorPanel::OnCommandEditorDeleteTypeUpdate(wxUpdateUIEvent& event)
{
    // Looks at the selection only; the click handler checks the manager and the index again before
    // it deletes.
    event.Enable(m_fileTypeCtrl->GetSelection() != wxNOT_FOUND);
}

void wxCommandEditorPanel::OnCommandEditorPanelViewerEditUpdate(wxUpdateUIEvent& event)
{
    // A type without commands still enables the button, since the dialog is where its first
    // command can be added.
    event.Enable(m_fileTypeCtrl->GetSelection() != wxNOT_FOUND);
}

void wxCommandEditorPanel::OnCommandEditorPanelEditorEditUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_fileTypeCtrl->GetSelection() != wxNOT_FOUND);
}
