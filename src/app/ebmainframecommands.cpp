// The main window's own commands: the book's checkers and viewers, the
// dialogs of the cover designer, the preferences and the pronunciations, the
// about box, the Log page, the audio books and the close sequence.  Commands
// whose dialogs this build does not have yet say so plainly.
#include "app/ebmainframe.h"

#include "app/ebapp.h"
#include "app/ebmainpanel.h"
#include "cover/ebcoverdesigndialog.h"
#include "project/ebdocument.h"
#include "project/ebview.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

void ebMainFrame::ReportNotAvailable(const wxString& command)
{
    wxMessageBox(wxString::Format(_("%s is not available yet."), command), wxGetApp().m_settings.m_longAppName,
                 wxOK | wxICON_INFORMATION, this);
}

void ebMainFrame::OnCommandMenu(wxCommandEvent& event)
{
    wxGetApp().m_editorCommandManager.DoMenuCommand(event);
}

void ebMainFrame::OnLaunchBook(wxCommandEvent&)
{
    ReportNotAvailable(_("Launch Book"));
}

void ebMainFrame::OnDesignCover(wxCommandEvent&)
{
    ebDocument* doc = GetCurrentDocument();
    if (!doc)
        return;
    // The design is rendered to the cover image: it needs a name first.
    if (doc->m_fileLocations.m_coverImageFile.empty())
        doc->m_fileLocations.m_coverImageFile = ebDEFAULT_COVER_IMAGE_FILE;
    cdCoverDesign design;
    design.Copy(doc->m_coverDesign);
    ebSettings& settings = wxGetApp().m_settings;
    wxString templateFolder = settings.m_templateDir;
    if (!ebCoverDesignDialog::EditDesign(this, design, &doc->m_keywordProvider, templateFolder))
        return;
    doc->m_coverDesign.Copy(design);
    doc->RegenerateCoverDesign();
    UpdateMainPanel(false, false);
    settings.m_templateDir = templateFolder;
    doc->Modify(true);
}

void ebMainFrame::OnCheckBook(wxCommandEvent&)
{
    ReportNotAvailable(_("Check"));
}

void ebMainFrame::OnAbout(wxCommandEvent&)
{
    ReportNotAvailable(_("About Pimbrel"));
}

void ebMainFrame::OnSettings(wxCommandEvent&)
{
    ReportNotAvailable(_("Preferences"));
}

void ebMainFrame::OnShowSymbol(wxCommandEvent&)
{
    // Issued by no menu item, tool or key.
}

void ebMainFrame::OnClearLog(wxCommandEvent&)
{
    if (m_mainPanel)
        m_mainPanel->m_logCtrl->Clear();
}

void ebMainFrame::OnShowProjectFolder(wxCommandEvent&)
{
    ReportNotAvailable(_("Show Project Folder"));
}

void ebMainFrame::OnShowPronunciationsEditor(wxCommandEvent&)
{
    ReportNotAvailable(_("Manage Pronunciations"));
}

void ebMainFrame::OnTextToMP3(wxCommandEvent&)
{
    ReportNotAvailable(_("Create Audio Files"));
}

void ebMainFrame::OnUpdateTextToMP3(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentDocument() != nullptr);
    event.SetText(wxGetApp().m_batchEncoder.IsBusy() ? _("Stop C&reating Audio Files\tShift+Ctrl+M")
                                                     : _("C&reate Audio Files...\tShift+Ctrl+M"));
}

void ebMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    wxBatchTextToMP3Encoder& encoder = wxGetApp().m_batchEncoder;
    if (!encoder.IsBusy())
        return;
    wxString log;
    encoder.Process(&log);
    if (!log.empty()) {
        if (ebView* view = GetCurrentView())
            view->Log(log);
    }
}

void ebMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    ebApp& app = wxGetApp();
    // The audio batch works in the background: ask before cutting it short.
    if (app.m_batchEncoder.IsBusy()) {
        if (event.CanVeto()
            && wxMessageBox(_("Still encoding - really quit?"), app.m_settings.m_longAppName,
                            wxYES_NO | wxICON_QUESTION, this) != wxYES) {
            event.Veto();
            return;
        }
        app.m_batchEncoder.Stop();
    }
    if (app.m_espeak.IsSpeaking())
        app.m_espeak.Stop();

    app.SaveStringTable();
    app.DeleteTemporaryFiles();

    ebSettings& settings = app.m_settings;
    if (IsMaximized()) {
        settings.m_frameStatus = 3;
    } else if (IsIconized()) {
        settings.m_frameStatus = 2;
    } else {
        settings.m_frameStatus = 1;
        const wxRect rect = GetRect();
        settings.m_windowX = rect.x;
        settings.m_windowY = rect.y;
        settings.m_windowWidth = rect.width;
        settings.m_windowHeight = rect.height;
    }
    // The document manager closes the project, asking to save it.
    event.Skip();
}
