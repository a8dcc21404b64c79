// The dialog shown after a file could not be written: try again, continue
// anyway, cancel, or save to a different location.
#pragma once

#include "widgets/wxscrollingdialog.h"

#include <wx/bitmap.h>

class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

enum {
    ID_FILESAVEPROBLEMDIALOG = 25800,
    ID_SAVEPROBLEM_FILENAME = 25801,
    ID_SAVEPROBLEM_TRYAGAIN = 25802,
    ID_SAVEPROBLEM_CONTINUE = 25803,
    ID_SAVEPROBLEM_CANCEL = 25804,
    ID_SAVEPROBLEM_NEWLOCATION = 25805,
    ID_SAVEPROBLEM_NEWFILENAME = 25806,
    ID_SAVEPROBLEM_BROWSE = 25807
};

#define SYMBOL_WXFILESAVEPROBLEMDIALOG_STYLE \
    (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_WXFILESAVEPROBLEMDIALOG_IDNAME ID_FILESAVEPROBLEMDIALOG
#define SYMBOL_WXFILESAVEPROBLEMDIALOG_SIZE wxSize(400, 300)
#define SYMBOL_WXFILESAVEPROBLEMDIALOG_POSITION wxDefaultPosition

// A caller shows it on the stack for one failed write, then reads GetOption()
// (one of the option ids above) and, for a different location,
// GetNewFileName(). Closing the window (close box or Escape) chooses Cancel.
class wxFileSaveProblemDialog : public wxScrollingDialog {
    wxDECLARE_DYNAMIC_CLASS(wxFileSaveProblemDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxFileSaveProblemDialog();
    wxFileSaveProblemDialog(const wxString& title, const wxString& wildcard,
                            const wxString& filePath, wxWindow* parent,
                            wxWindowID id = SYMBOL_WXFILESAVEPROBLEMDIALOG_IDNAME,
                            const wxString& caption = _("File Saving Problem"),
                            const wxPoint& pos = SYMBOL_WXFILESAVEPROBLEMDIALOG_POSITION,
                            const wxSize& size = SYMBOL_WXFILESAVEPROBLEMDIALOG_SIZE,
                            long style = SYMBOL_WXFILESAVEPROBLEMDIALOG_STYLE);

    bool Create(const wxString& title, const wxString& wildcard, const wxString& filePath,
                wxWindow* parent, wxWindowID id = SYMBOL_WXFILESAVEPROBLEMDIALOG_IDNAME,
                const wxString& caption = _("File Saving Problem"),
                const wxPoint& pos = SYMBOL_WXFILESAVEPROBLEMDIALOG_POSITION,
                const wxSize& size = SYMBOL_WXFILESAVEPROBLEMDIALOG_SIZE,
                long style = SYMBOL_WXFILESAVEPROBLEMDIALOG_STYLE);

    void Init();
    void CreateControls();

    // The selected option's id (try again, continue, cancel, different
    // location, tested in that order); 0 when none is selected.
    int GetOption() const;

    // The alternative path, filled from its field when OK is pressed.
    const wxString& GetNewFileName() const { return m_newFileName; }
    void SetNewFileName(const wxString& name) { m_newFileName = name; }
    const wxString& GetTitleText() const { return m_title; }
    const wxString& GetWildcard() const { return m_wildcard; }
    const wxString& GetFilePath() const { return m_filePath; }

    // For callers that cannot write elsewhere.
    void DisableAlternateLocation();

    // Shows why the write failed (a sentence naming the file written, such as
    // QuenlarkFileUtilities::DescribeSaveFailure gives) between the file's
    // path and the fixed explanation, wrapped to the dialog's width; an empty
    // text shows nothing.  Called before the dialog is shown.
    void SetProblem(const wxString& problem);
    const wxString& GetProblem() const { return m_problem; }

    // Where the browse dialog opens: the folder and file name of the typed path,
    // or of the file that failed when nothing is typed (pnFileChooserStart).
    static void GetBrowseStart(const wxString& typed, const wxString& filePath,
                               wxString* folder, wxString* name);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);

    void OnSaveproblemNewfilenameUpdate(wxUpdateUIEvent& event);
    void OnSaveproblemBrowseClick(wxCommandEvent& event);
    void OnSaveproblemBrowseUpdate(wxUpdateUIEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxStaticText* m_titleCtrl;
    wxTextCtrl* m_filePathCtrl;
    wxRadioButton* m_tryAgainCtrl;
    wxRadioButton* m_continueCtrl;
    wxRadioButton* m_cancelCtrl;
    wxRadioButton* m_newLocationCtrl;
    wxTextCtrl* m_newFileNameCtrl;
    // Why the write failed; hidden while there is no reason to show.
    wxStaticText* m_problemCtrl;

private:
    wxString m_title;
    wxString m_wildcard;
    wxString m_filePath;
    wxString m_newFileName;
    wxString m_problem;
};
