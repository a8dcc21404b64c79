// The main window's own commands: the book's checkers and viewers, the
// project folder, the dialogs of the cover designer, the preferences and the
// pronunciations, the about box, the Log page, the audio books and the close
// sequence.  Commands whose dialogs this build does not have yet say so
// plainly.
#include "app/ebmainframe.h"

#include "app/ebapp.h"
#include "app/ebaudiofiles.h"
#include "app/ebcheckerrun.h"
#include "app/ebmainpanel.h"
#include "app/ebwelcomedialog.h"
#include "cover/ebcoverdesigndialog.h"
#include "foundation/pimbrelversion.h"
#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "preferences/ebapplicationpreferencesdialog.h"
#include "project/ebdocument.h"
#include "project/ebview.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnshowfolder.h"
#include "widgets/wxhtmlaboutdialog.h"

#include <wx/datstrm.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <string>

namespace {

// The public page of the EPUB checker.
const wxChar kEpubCheckPage[] = wxT("https://github.com/w3c/epubcheck");

// The compiled book's path: the destination made absolute against the
// project folder.
wxString BookPath(const ebDocument& doc)
{
    return doc.m_fileLocations.GetAbsoluteLocation(doc.m_fileLocations.m_destinationFile);
}

// The design as the project file keeps it (without a thumbnail).
std::string DesignRecord(cdCoverDesign& design)
{
    // Two designs can then be compared byte for byte with a plain string comparison, with no
    // field-by-field test to keep in step with the class.
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    design.Write(out, data, false);
    // CopyTo fills an existing buffer and does not grow it, so the string gets its full length
    // first. Zero bytes in the record are kept, because std::string compares by length and not up
    // to a terminator.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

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
    ebDocument* doc = GetCurrentDocument();
    if (!doc)
        return;
    const wxString book = BookPath(*doc);
    // The MobiPocket file is looked for under the book's own path with the mobi extension ensured.
    // An empty path is left empty, so that the test further down still recognises it as no book.
    wxString mobipocket = book;
    if (!mobipocket.empty())
        QuenlarkFileUtilities::EnsureExtension(mobipocket, wxT("mobi"));

    // The two lists run in parallel: the type name at an index belongs to the file at the same
    // index, so every branch adds to both or to neither.
    wxArrayString files, typeNames;
    // A format counts only when the project's option for it is on and its file exists. A file left
    // from a format since switched off is therefore not offered.
    if (!book.empty() && doc->m_epubOptions.m_generateEpub && wxFileExists(book)) {
        files.Add(book);
        typeNames.Add(wxT("Epub files"));
    }
    if (!mobipocket.empty() && doc->m_epubOptions.m_generateMobipocket && wxFileExists(mobipocket)) {
        files.Add(mobipocket);
        typeNames.Add(wxT("MobiPocket files"));
    }
    // Reached when neither format is switched on, and also when the files have not been made yet.
    if (files.IsEmpty()) {
        wxMessageBox(_("Please generate the ebook first."), _("Launch Book"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The window is where a pop-up menu of several commands appears: over the toolbar when it is
    // visible, otherwise over the frame. The cast gives both branches of the conditional a common
    // pointer type.
    wxWindow* window = GetToolBar() && GetToolBar()->IsShown() ? static_cast<wxWindow*>(GetToolBar()) : this;
    LaunchFile(window, files, typeNames, false);
}

bool ebMainFrame::LaunchFile(wxWindow* window, const wxString& file, const wxString& typeName, bool edit)
{
    return wxGetApp().m_editorCommandManager.LaunchFile(window, file, typeName, edit, wxEDITOR_LOOKUP_BY_NAME);
}

bool ebMainFrame::LaunchFile(wxWindow* window, const wxArrayString& files, const wxArrayString& typeNames,
                             bool edit)
{
    return wxGetApp().m_editorCommandManager.LaunchFile(window, files, typeNames, edit, wxEDITOR_LOOKUP_BY_NAME);
}

void ebMainFrame::OnDesignCover(wxCommandEvent&)
{
    ebDocument* doc = GetCurrentDocument();
    if (!doc)
        return;
    // The design is rendered to the cover image: it needs a name first.
    const bool named = doc->m_fileLocations.m_coverImageFile.empty();
    if (named)
        doc->m_fileLocations.m_coverImageFile = ebDEFAULT_COVER_IMAGE_FILE;
    // The dialog edits a copy, so leaving it without accepting keeps the document's design as it
    // was.
    cdCoverDesign design;
    design.Copy(doc->m_coverDesign);
    ebApp& app = wxGetApp();
    ebSettings& settings = app.m_settings;
    wxString templateFolder = settings.m_templateDir;
    // The template folder goes in as a local string and reaches the settings only after a true
    // result; a false one returns before the design, the summary or the settings are touched.
    if (!ebCoverDesignDialog::EditDesign(app.GetDesignerServices(), this, design, &doc->m_keywordProvider,
                                         templateFolder))
        return;
    // OK on an unchanged design leaves nothing to save.
    const bool changed = named || DesignRecord(design) != DesignRecord(doc->m_coverDesign);
    // The comparison above has to come before this copy: afterwards both records would be equal
    // and a changed design would no longer mark the project as modified.
    doc->m_coverDesign.Copy(design);
    doc->RegenerateCoverDesign();
    // The summary shows the cover thumbnail, so it is refreshed after the design has been
    // regenerated. The content list is not refilled for this.
    UpdateMainPanel(ebPanelUpdate::Summary);
    settings.m_templateDir = templateFolder;
    if (changed)
        doc->Modify(true);
}

wxArrayString ebMainFrame::MakeCheckerArguments(const wxString& command, const wxString& book)
{
    // With the command java -jar "my tools/check.jar" and the book My Book.epub, the split gives
    // three words and the book becomes the fourth. The book is added after the split, so spaces in
    // its path need no quotes. Without any word the book is left out too, and an empty list tells
    // the caller that there is nothing to run.
    wxArrayString arguments = pnCommandArguments(command);
    if (!arguments.IsEmpty())
        arguments.Add(book);
    return arguments;
}

void ebMainFrame::OnCheckBook(wxCommandEvent&)
{
    // Assigning a new run to m_checkerRun would destroy the one in progress, so the guard stands
    // here as well as in the command's enabled state.
    if (IsChecking())
        return;
    // Used in two places: logged at once when no command is configured, and handed to the first
    // step as its own message.
    const wxString checkerMessage =
        _("Sorry, the checker command could not be launched. You may need to configure the checker in Preferences.")
        + wxT("\n") + _("You can get the EpubCheck checker from ") + kEpubCheckPage
        + _(" and Java must also be installed.");
    const wxString preflightMessage =
        _("Sorry, the preflight checker command could not be launched. You may need to configure the checker in "
          "Preferences.")
        + wxT("\n") + _("You can get ePubPreflight checker from ") + kEpubCheckPage
        + _(" and Java must also be installed.");

    const ebSettings& settings = wxGetApp().m_settings;
    ebDocument* doc = GetCurrentDocument();
    ebView* view = GetCurrentView();
    // Messages go through the view of the open project, so without a project the command ends
    // silently.
    if (!doc || settings.m_epubCheckCommand.empty()) {
        if (view) {
            view->Log(checkerMessage);
            if (m_mainPanel)
                m_mainPanel->ShowPage(ebLOG_PAGE);
        }
        return;
    }
    const wxString book = BookPath(*doc);
    if (!wxFileExists(book)) {
        if (view) {
            view->Log(_("Please compile the .epub file first."));
            if (m_mainPanel)
                m_mainPanel->ShowPage(ebLOG_PAGE);
        }
        return;
    }

    std::vector<ebCheckerStep> steps;
    // The order of the steps is the order of the checks: the EPUB checker first, then the
    // preflight checker. Each step carries its arguments, its starting line, its finishing line
    // and its failure message, in that order.
    steps.push_back({MakeCheckerArguments(settings.m_epubCheckCommand, book), _("Starting Epub checker..."),
                     _("Finished epub checking."), checkerMessage});
    // The second step needs both the switch and a command; with either missing the run has one
    // step.
    if (settings.m_useEpubPreflightCheck && !settings.m_epubPreflightCheckCommand.empty()) {
        steps.push_back({MakeCheckerArguments(settings.m_epubPreflightCheckCommand, book),
                         _("Starting preflight checker..."), _("Finished preflight checking."), preflightMessage});
    }
    // The user sees at once that the check has begun, and its lines as they come.
    if (m_mainPanel)
        m_mainPanel->ShowPage(ebLOG_PAGE);
    m_checkerRun = std::make_unique<ebCheckerRun>(doc, steps);
    // The first advance happens here and not at the next idle event. A false result means nothing
    // is left to do, so the run is dropped and IsChecking turns false again; otherwise OnIdle
    // carries it on.
    if (!m_checkerRun->Advance(*this))
        m_checkerRun.reset();
}

void ebMainFrame::StopChecking()
{
    // Dropping the run is also what makes IsChecking false, which lets Compile and Check be used
    // again. With no run in progress this does nothing.
    m_checkerRun.reset();
}

wxString ebMainFrame::PrepareAboutPage(const wxString& page, const wxString& buildDate, const wxString& archiveUrl)
{
    return ebWelcomeDialog::PreparePage(page, buildDate, pnGetProgramVersion() + wxT(" (Unicode)"), archiveUrl);
}

void ebMainFrame::OnAbout(wxCommandEvent&)
{
    ebApp& app = wxGetApp();
    wxString page;
    app.m_appResources.LoadTextResource(page, wxT("Resources/about.htm"), false);
    // The replacement page goes through the same preparation as the real one.
    if (page.empty())
        page = wxT("<html><head><title>Warning</title></head><body><P>Sorry, could not find resource for About "
                   "dialog<P></body></html>");
    page = PrepareAboutPage(page, pnGetBuildDate(),
                            wxFileSystem::FileNameToURL(app.m_appResources.GetAppResourcesFilename()));
    wxHtmlAboutDialog dialog(page, _("About Pimbrel"), app.GetTopWindow(), wxSize(420, 340), wxID_ANY);
    dialog.ShowModal();
}

void ebMainFrame::OnSettings(wxCommandEvent&)
{
    ebApp& app = wxGetApp();
    ebApplicationPreferencesDialog dialog(app.GetPreferencesHost(), &app.GetPreferencesPages(), this,
                                          ID_APPLICATIONPREFERENCESDIALOG, _("Preferences"), wxDefaultPosition,
                                          wxSize(400, 300), ebPREFERENCES_DIALOG_STYLE);
    dialog.ShowModal();
}

void ebMainFrame::OnShowSymbol(wxCommandEvent&)
{
    // Issued by no menu item, tool or key: a helper for finding a
    // character's code.
    const wxString symbol = pnGetTextFromUser(_("Unicode symbol:"), wxGetTextFromUserPromptStr, wxEmptyString, this);
    if (symbol.empty())
        return;
    // Only the first character counts: A gives 0x41, and ABC gives the same. The code is offered
    // as the text of a second prompt, from which it can be copied; what that prompt returns is
    // ignored.
    pnGetTextFromUser(_("The hex symbol is:"), _("Hex"),
                      wxString::Format(wxT("0x%X"), static_cast<unsigned>(symbol[0].GetValue())), this);
}

void ebMainFrame::OnClearLog(wxCommandEvent&)
{
    if (m_mainPanel)
        m_mainPanel->m_logCtrl->Clear();
}

void ebMainFrame::OnShowProjectFolder(wxCommandEvent&)
{
    ebDocument* doc = GetCurrentDocument();
    if (!doc)
        return;
    const wxString folder = doc->m_fileLocations.m_projectFolder;
    if (!folder.empty() && wxDirExists(folder))
        pnShowFolder(folder, this, doc->GetHost().Dialogue());
}

void ebMainFrame::OnShowPronunciationsEditor(wxCommandEvent&)
{
    ebApp& app = wxGetApp();
    ebCustomPronunciationDialog dialog(app.GetSpeechHost(), &app.m_pronunciationTable, this,
                                       ID_CUSTOMPRONUNCIATIONDIALOG, _("Custom Pronunciations"), wxDefaultPosition,
                                       wxSize(400, 300), ebPRONUNCIATION_DIALOG_STYLE);
    dialog.ShowModal();
    // The editor changed the table in place, whichever button closed it.
    app.SavePronunciationTable();
}

void ebMainFrame::OnTextToMP3(wxCommandEvent&)
{
    ebAudioFiles::Run(*this);
}

void ebMainFrame::OnUpdateTextToMP3(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentDocument() != nullptr);
    // Both labels carry the same accelerator after the tab, so the key stays the same while the
    // wording follows the state of the batch.
    event.SetText(wxGetApp().m_batchEncoder.IsBusy() ? _("Stop C&reating Audio Files\tShift+Ctrl+M")
                                                     : _("C&reate Audio Files...\tShift+Ctrl+M"));
}

void ebMainFrame::OnIdle(wxIdleEvent& event)
{
    // Skipping lets the toolkit's own idle handling run as well.
    event.Skip();
    ebAudioFiles::Pump(*this);
    // The project is compared first, so a run whose project is no longer the current one is ended
    // without another step. Otherwise the run advances once, and a false result ends it.
    if (m_checkerRun && (m_checkerRun->GetProject() != GetCurrentDocument() || !m_checkerRun->Advance(*this)))
        StopChecking();
}

void ebMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    ebApp& app = wxGetApp();
    // The audio batch works in the background: ask before cutting it short.
    // Once stopped it is told as the Stop command tells it, for the window
    // may yet stay open (Cancel at the save question).
    if (app.m_batchEncoder.IsBusy()) {
        // A close that cannot be vetoed gets no question: the batch is stopped and the window goes
        // on closing.
        if (event.CanVeto()
            && wxMessageBox(_("Still encoding - really quit?"), app.m_settings.m_longAppName,
                            wxYES_NO | wxICON_QUESTION, this) != wxYES) {
            event.Veto();
            return;
        }
        ebAudioFiles::Stop(*this);
    }
    if (app.m_espeak.IsSpeaking())
        app.m_espeak.Stop();

    app.SaveStringTable();
    app.DeleteTemporaryFiles();

    // A failure keeps the window open only when the close can be vetoed; a forced close still
    // records the state below.
    if (!ApplyPortableModeRequest() && event.CanVeto()) {
        event.Veto();
        return;
    }

    ebSettings& settings = app.m_settings;
    // A maximized or iconized window stores only its status, 3 or 2. The rectangle in the settings
    // then stays that of the last close in the normal state, so the ordinary size is not
    // overwritten by the full-screen or iconized one.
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
    // The document parent frame's own handler, next in line, closes the
    // project (asking to save it) and then the window.
    event.Skip();
}

bool ebMainFrame::ApplyPortableModeRequest()
{
    ebApp& app = wxGetApp();
    // Request and running mode agree in the usual case, and then the window closes without
    // touching the file or showing a message.
    if (app.m_portableModeRequested == app.m_portability.m_runningFromExternalDrive)
        return true;
    const wxString caption = app.m_settings.m_longAppName;
    const wxString startupFile = QuenlarkFileUtilities::AppendPaths(app.m_appDir, pnSTARTUP_FILE_NAME, wxT("/"));
    if (app.m_portableModeRequested) {
        if (!wxPortability::WriteStartupSettingsFile(startupFile, wxT("%APPDIR%/settings.cnf"), wxT("%APPDIR%"), true,
                                                     wxEmptyString)) {
            wxMessageBox(wxString::Format(_("Could not write startup file %s."), pnPathExcerpt(startupFile)), caption,
                         wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
        wxMessageBox(_("Wrote startup file to switch to portability mode when the application restarts."), caption,
                     wxOK | wxICON_INFORMATION, this);
        return true;
    }
    // With no startup file there is nothing to remove, which counts as success and needs no
    // message.
    if (!wxFileExists(startupFile))
        return true;
    bool removed;
    {
        // Silences the toolkit's own error report for the removal. The inner block ends the
        // silence before the message box, so the user gets one message about a failure and later
        // log output is shown again.
        wxLogNull quiet;
        removed = wxRemoveFile(startupFile);
    }
    if (!removed) {
        wxMessageBox(wxString::Format(_("Sorry, unable to remove startup file %s."), pnPathExcerpt(startupFile)),
                     caption,
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxMessageBox(_("Removed startup file to switch to normal (non-portable) mode when the application restarts."),
                 caption, wxOK | wxICON_INFORMATION, this);
    return true;
}
