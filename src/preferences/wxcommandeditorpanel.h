// A reusable panel that edits the file types of an editor-command manager:
// which file types exist, and for each its viewer and editor commands and
// its default viewer and editor.  It changes only the manager it is given.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxComboBox;
class wxEditorCommandManager;

enum {
    ID_COMMANDEDITORPANEL_FILE_TYPES = 21001,
    ID_COMMANDEDITORPANEL_ADD_TYPE = 21002,
    ID_COMMANDEDITORPANEL_DELETE_TYPE = 21003,
    ID_COMMANDEDITORPANEL_VIEWERS = 21004,
    ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS = 21005,
    ID_COMMANDEDITORPANEL_EDITORS = 21006,
    ID_COMMANDEDITORPANEL_CONFIGURE_EDITORS = 21007,
    ID_COMMANDEDITORDIALOG = 21500,
    ID_COMMANDEDITORTYPEDIALOG = 21600
};

class wxCommandEditorPanel : public wxPanel {
public:
    wxCommandEditorPanel() { Init(); }
    // helpId: the help topic of the command list dialogs it opens.
    wxCommandEditorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, int helpId = 0);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    // Refills the file-type list from the manager and shows the first type.
    void PopulateFileTypes();
    // Shows the file type's commands in the viewer and editor lists, each
    // with its default selected (ignoring case; else the first); -1 only
    // empties them.
    void ShowFileType(int index);

    // The program's tool-tip setting (gvToolTipsShown).
    static bool ShowToolTips();
    // "bitmaps/addnote.xpm" and "bitmaps/deletenote.xpm": the built-in plus
    // and cross; any other name the null bitmap.
    wxBitmap GetBitmapResource(const wxString& name);

    // What a new file type's empty default extension becomes: the part of
    // the extensions before the first ";" (all of it without one).
    static wxString FirstExtension(const wxString& extensions);

    void OnCommandEditorFileTypesSelected(wxCommandEvent& event);
    void OnCommandEditorAddTypeClick(wxCommandEvent& event);
    void OnCommandEditorDeleteTypeClick(wxCommandEvent& event);
    void OnCommandEditorDeleteTypeUpdate(wxUpdateUIEvent& event);
    void OnCommandEditorPanelViewerComboctrlSelected(wxCommandEvent& event);
    void OnCommandEditorPanelViewerEditClick(wxCommandEvent& event);
    void OnCommandEditorPanelViewerEditUpdate(wxUpdateUIEvent& event);
    void OnCommandEditorPanelEditorComboctrlSelected(wxCommandEvent& event);
    void OnCommandEditorPanelEditorEditClick(wxCommandEvent& event);
    void OnCommandEditorPanelEditorEditUpdate(wxUpdateUIEvent& event);

    wxComboBox* m_fileTypeCtrl;
    wxComboBox* m_viewerCtrl;
    wxComboBox* m_editorCtrl;
    // The manager edited; set by the owner before the first PopulateFileTypes.
    wxEditorCommandManager* m_commandManager;
    bool m_updatingControls;

    // The help topic handed to every command list dialog.
    int m_helpId;

private:
    // The default command chosen in the viewer or editor list.
    void ChooseDefault(bool editors);
    // Runs the command list dialog on the selected type's viewer or editor
    // commands and takes its list after OK.
    void ConfigureCommands(bool editors);

    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorPanel);
    wxDECLARE_EVENT_TABLE();
};
