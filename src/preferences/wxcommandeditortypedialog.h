// The file type dialog: the name, media type, extensions and the two default
// extensions of a new file type, edited on the dialog's own copy.  It checks
// nothing; the caller reads m_fileType after OK.
#pragma once

#include "foundation/wxeditorcommands.h"

#include <wx/dialog.h>

class wxChoice;

enum {
    ID_COMMANDEDITORTYPEDIALOG_NAME = 21601,
    ID_COMMANDEDITORTYPEDIALOG_EXTENSIONS = 21602,
    ID_COMMANDEDITORTYPEDIALOG_VIEW_EXTENSION = 21603,
    ID_COMMANDEDITORTYPEDIALOG_EDIT_EXTENSION = 21604,
    ID_COMMANDEDITORTYPEDIALOG_MEDIA_TYPE = 21605
};

class wxCommandEditorTypeDialog : public wxDialog {
public:
    wxCommandEditorTypeDialog() { Init(); }
    wxCommandEditorTypeDialog(const wxEditorCommands& fileType, wxWindow* parent, wxWindowID id = 21600,
                              const wxString& caption = _("Type Properties"), const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxSize(400, 300),
                              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(const wxEditorCommands& fileType, wxWindow* parent, wxWindowID id = 21600,
                const wxString& caption = _("Type Properties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    static bool ShowToolTips() { return true; }

    wxEditorCommands m_fileType;
    wxChoice* m_mediaTypeCtrl;

private:
    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorTypeDialog);
};
