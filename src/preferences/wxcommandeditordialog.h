// The command list dialog: one list of viewer or editor commands of one file
// type, edited on the dialog's own copy.  Commands are added, deleted,
// renamed, given a command line (typed or chosen) and switched on or off;
// the caller takes m_commands after OK.
#pragma once

#include "foundation/wxeditorcommand.h"
#include "widgets/wxscrollingdialog.h"


class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

enum {
    ID_COMMANDEDITORDIALOG_COMMANDS = 21501,
    ID_COMMANDEDITORDIALOG_ADD = 21502,
    ID_COMMANDEDITORDIALOG_DELETE = 21503,
    ID_COMMANDEDITORDIALOG_RENAME = 21504,
    ID_COMMANDEDITORDIALOG_NAME = 21505,
    ID_COMMANDEDITORDIALOG_COMMAND = 21506,
    ID_COMMANDEDITORDIALOG_BROWSE = 21507,
    ID_COMMANDEDITORDIALOG_SHOW_THIS = 21508
};

class wxCommandEditorDialog : public wxScrollingDialog {
public:
    wxCommandEditorDialog() { Init(); }
    // helpId: the help topic of the Help button.
    wxCommandEditorDialog(const wxEditorCommandArray& commands, const wxString& label, wxWindow* parent,
                          wxWindowID id = 21500, const wxString& caption = _("Command Editor"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL,
                          int helpId = 0);

    bool Create(const wxEditorCommandArray& commands, const wxString& label, wxWindow* parent, wxWindowID id = 21500,
                const wxString& caption = _("Command Editor"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL,
                int helpId = 0);
    // Clears the control pointers and the help topic.
    void Init();
    void CreateControls();

    // Refills the list from m_commands and shows the first command.
    void PopulateCommands();
    // Commits the fields into the command they are bound to, then binds them
    // to command index (-1: to none, and empties them).
    void ShowCommand(int index);

    // The program's tool-tip setting (gvToolTipsShown).
    static bool ShowToolTips();

    // The command text for a program chosen with Browse: the path itself,
    // or, when it holds a blank, a quote or a backslash, the path in double
    // quotes with quotes and backslashes escaped, so that splitting the
    // command text into arguments gives the path back whole.
    static wxString QuoteProgramPath(const wxString& path);
    // The wildcard of the program chooser: every file, also those without a
    // dot in their name (most programs here).
    static wxString GetProgramWildcard();

    void OnCommandeditordialogCommandsSelected(wxCommandEvent& event);
    void OnCommandeditordialogAddClick(wxCommandEvent& event);
    void OnCommandeditordialogDeleteClick(wxCommandEvent& event);
    void OnCommandeditordialogDeleteUpdate(wxUpdateUIEvent& event);
    void OnCommandeditordialogRenameClick(wxCommandEvent& event);
    void OnCommandeditordialogRenameUpdate(wxUpdateUIEvent& event);
    void OnCommandeditordialogNameUpdate(wxUpdateUIEvent& event);
    void OnCommandeditordialogCommandUpdate(wxUpdateUIEvent& event);
    void OnCommandeditordialogBrowseClick(wxCommandEvent& event);
    void OnCommandeditordialogBrowseUpdate(wxUpdateUIEvent& event);
    void OnCommandeditordialogShowthisUpdate(wxUpdateUIEvent& event);
    void OnHelpClick(wxCommandEvent& event);

    wxStaticText* m_labelCtrl;
    wxListBox* m_commandListCtrl;
    wxTextCtrl* m_nameCtrl;
    wxTextCtrl* m_commandCtrl;
    wxCheckBox* m_showCommandCtrl;
    wxEditorCommandArray m_commands;
    wxString m_label;

    // The help topic the Help button shows through the program's interface
    // customisation (wxUICustomization::ShowHelpTopic).
    int m_helpId;

private:
    // The selected command when it is not the system's own (type 0).
    bool EditableSelection() const;

    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
