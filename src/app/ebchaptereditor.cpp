// The Files page's built-in chapter editor: loading, safe saving with a
// backup, reloading, the notice of a missing file and reading aloud.
#include "app/ebchaptereditor.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "epub/ebepubutils.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebhtmlfile.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "widgets/gvhelpers.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <wx/button.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cerrno>
#include <string>

#include <sys/stat.h>

ebChapterEditor::ebChapterEditor(wxWindow* parent, wxSizer* sizer, ebChapterSource& source) : m_source(source)
{
    m_editorCtrl = new wxTextCtrl(parent, ID_MAINPANEL_EDITOR, wxEmptyString, wxDefaultPosition, wxSize(-1, 120),
                                  wxTE_MULTILINE);
    sizer->Add(m_editorCtrl, 1, wxGROW | wxLEFT | wxRIGHT, 5);
    m_editorCtrl->Bind(wxEVT_SET_FOCUS, &ebChapterEditor::OnEditorSetFocus, this);
    m_editorCtrl->Bind(wxEVT_KILL_FOCUS, &ebChapterEditor::OnEditorKillFocus, this);
    m_editorCtrl->Bind(wxEVT_UPDATE_UI, &ebChapterEditor::OnFilesTextctrlUpdate, this);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    using Click = void (ebChapterEditor::*)(wxCommandEvent&);
    using Update = void (ebChapterEditor::*)(wxUpdateUIEvent&);
    const struct {
        int id;
        wxString label;
        const char* help;
        Click click;
        Update update;
    } rows[] = {
        {ID_FILES_SAVE_FILE, _("&Save"), wxTRANSLATE("Save the current file."), &ebChapterEditor::OnFilesSaveFileClick,
         &ebChapterEditor::OnFilesSaveFileUpdate},
        {ID_FILES_RELOAD_FILE, _("&Reload"), wxTRANSLATE("Reload the file from disk."),
         &ebChapterEditor::OnFilesReloadClick, &ebChapterEditor::OnFilesReloadUpdate},
        {ID_FILES_READ, _("Rea&d"), wxTRANSLATE("Read from the cursor or selected text, using eSpeak."),
         &ebChapterEditor::OnFilesReadClick, &ebChapterEditor::OnFilesReadUpdate},
    };
    for (const auto& row : rows) {
        wxButton* button = new wxButton(parent, row.id, row.label);
        buttons->Add(button, 0, wxLEFT | wxRIGHT, 3);
        const wxString help = wxGetTranslation(row.help);
        button->SetHelpText(help);
        if (gvToolTipsShown())
            button->SetToolTip(help);
        button->Bind(wxEVT_BUTTON, row.click, this);
        button->Bind(wxEVT_UPDATE_UI, row.update, this);
    }
}

wxWindow* ebChapterEditor::TopWindow() const
{
    return wxGetTopLevelParent(m_editorCtrl);
}

// ---------------------------------------------------------------------------
// Loading and saving

bool ebChapterEditor::LoadFile(const wxString& path)
{
    // A chapter moved or left behind (a project saved into another folder)
    // must not look like an empty one.
    if (!wxFileExists(path)) {
        ShowMissingFileNotice(path);
        return false;
    }
    ClearMissingFileNotice();
    wxString text;
    bool loaded = false;
    std::string bytes;
    if (ebReadWholeFile(path, bytes)) {
        if (bytes.empty()) {
            loaded = true;
        } else {
            // A byte-order mark decides the encoding; without one UTF-8, and
            // text that is not UTF-8 is read as Latin-1 rather than lost.
            wxLogNull quiet;
            wxConvAuto conv(wxFONTENCODING_ISO8859_1);
            text = wxString(bytes.data(), conv, bytes.size());
            loaded = !text.empty();
        }
    }
    if (!loaded)
        wxMessageBox(_("File couldn't be loaded.") + wxT("\n\n") + pnPathExcerpt(path),
                     wxGetApp().m_settings.m_longAppName,
                     wxOK | wxICON_EXCLAMATION, TopWindow());
    // The editor never keeps another file's text: what it shows is what a
    // save writes to this file.
    m_editorCtrl->ChangeValue(text);
    m_editorCtrl->DiscardEdits();
    return loaded;
}

bool ebChapterEditor::SaveFile(const wxString& path)
{
    if (!m_editorCtrl->IsModified())
        return true;
    wxString target = path;
    // Only a file that is not there (or a link that leads to none) may be
    // made anew.  A named pipe, a folder or links that never end are there
    // but cannot take the text: the save problem below says why.
    struct stat st;
    errno = 0;
    const bool missing = stat(target.fn_str(), &st) != 0 && errno != ELOOP;
    if (missing) {
        const int answer = wxMessageBox(
            wxString::Format(_("%s could not be found.\n\nPress Yes to create it with the editor's text, No to "
                               "drop your changes, or Cancel to keep them without saving."),
                             pnPathExcerpt(target)),
            _("Save File"), wxYES_NO | wxCANCEL | wxICON_QUESTION, TopWindow());
        if (answer == wxCANCEL)
            return false;
        if (answer == wxNO) {
            m_editorCtrl->DiscardEdits();
            return true;
        }
    }
    for (;;) {
        bool saved;
        int error;
        {
            wxBusyCursor busy;
            errno = 0;
            saved = DoSaveTextFile(target, true);
            error = errno;
        }
        if (saved)
            break;

        const wxString wildcard = ebHtmlFile(target).IsHtmlFile()
                                      ? _("HTML files|*.htm;*.html;*.xml;*.xhtml|All files|*.*")
                                      : _("Text files|*.txt;|All files|*.*");
        wxFileSaveProblemDialog dialog(wxT("Pimbrel"), wildcard, target, GetMainFrame(), ID_FILESAVEPROBLEMDIALOG,
                                       _("File Saving Problem"), wxDefaultPosition, wxSize(400, 300),
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
        // The file written (through links, the one they lead to) and why.
        dialog.SetProblem(QuenlarkFileUtilities::DescribeSaveFailure(target, error));
        dialog.ShowModal();
        const int option = dialog.GetOption();
        if (option == ID_SAVEPROBLEM_CONTINUE)
            break;
        if (option == ID_SAVEPROBLEM_CANCEL)
            return false;
        if (option == ID_SAVEPROBLEM_NEWLOCATION && !dialog.GetNewFileName().empty())
            target = dialog.GetNewFileName();
        // Try again, and anything else, repeats the attempt.
    }
    // The chapter keeps its own file, also when the text went elsewhere.
    m_editorCtrl->DiscardEdits();
    return true;
}

bool ebChapterEditor::DoSaveTextFile(const wxString& path, bool keepBackup)
{
    // The file-saving problem dialog is the one question a failure asks:
    // nothing here asks or logs on its own.
    wxLogNull quiet;
    // The bytes belong to the string: it has to outlive them.
    const wxString text = m_editorCtrl->GetValue();
    const wxScopedCharBuffer bytes = text.utf8_str();
    return QuenlarkFileUtilities::SafeSave(
        path,
        [&bytes](wxOutputStream& out) {
            out.Write(bytes.data(), bytes.length());
            return out.LastWrite() == bytes.length();
        },
        keepBackup, nullptr, pnASK_NOTHING);
}

void ebChapterEditor::Clear()
{
    ClearMissingFileNotice();
    m_editorCtrl->ChangeValue(wxEmptyString);
    m_editorCtrl->DiscardEdits();
}

bool ebChapterEditor::IsModified() const
{
    return m_editorCtrl->IsModified();
}

void ebChapterEditor::DiscardEdits()
{
    m_editorCtrl->DiscardEdits();
}

void ebChapterEditor::SetEditorFont(const wxFont& font)
{
    // GTK puts the whole text in again in the new font, which would mark
    // unchanged text as changed and move the caret to the end.
    const bool modified = m_editorCtrl->IsModified();
    const long caret = m_editorCtrl->GetInsertionPoint();
    m_editorCtrl->SetFont(font);
    if (!modified)
        m_editorCtrl->DiscardEdits();
    m_editorCtrl->SetInsertionPoint(caret);
}

// ---------------------------------------------------------------------------
// The notice of a missing file

void ebChapterEditor::ShowMissingFileNotice(const wxString& path)
{
    const wxString notice = wxString::Format(_("%s could not be found."), pnPathExcerpt(path));
    m_editorCtrl->SetEditable(false);
    m_editorCtrl->ChangeValue(notice);
    m_editorCtrl->SetStyle(0, m_editorCtrl->GetLastPosition(),
                           wxTextAttr(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
    m_editorCtrl->DiscardEdits();
    m_missingFileNotice = true;
}

void ebChapterEditor::ClearMissingFileNotice()
{
    if (!m_missingFileNotice)
        return;
    m_missingFileNotice = false;
    m_editorCtrl->ChangeValue(wxEmptyString);
    m_editorCtrl->DiscardEdits();
    m_editorCtrl->SetEditable(true);
}

void ebChapterEditor::OnEditorSetFocus(wxFocusEvent& event)
{
    event.Skip();
    ClearMissingFileNotice();
}

void ebChapterEditor::OnEditorKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (m_editorCtrl->IsBeingDeleted())
        return;
    wxString path;
    if (!m_missingFileNotice && m_source.GetEditedChapter(path) && !path.empty() && m_editorCtrl->IsEmpty()
        && !m_editorCtrl->IsModified() && !wxFileExists(path))
        ShowMissingFileNotice(path);
}

// ---------------------------------------------------------------------------
// Reading aloud

wxString ebChapterEditor::GetFilenameForFileOrFragment(const wxString& file, wxTextCtrl* editor)
{
    long from = 0, to = 0;
    editor->GetSelection(&from, &to);
    wxString text;
    if (from != to)
        text = editor->GetStringSelection();
    else if (editor->GetInsertionPoint() >= 1)
        text = editor->GetRange(editor->GetInsertionPoint(), editor->GetLastPosition());
    if (text.empty())
        return file;

    wxString fragment;
    {
        wxLogNull quiet;
        fragment = wxFileName::CreateTempFileName(
            QuenlarkFileUtilities::AppendPaths(QuenlarkFileUtilities::GetTempDirectory(), wxT("speech"), wxT("/")));
    }
    if (fragment.empty())
        return file;
    wxGetApp().m_tempFiles.Add(fragment);
    wxLogNull quiet;
    wxFile out;
    if (!out.Open(fragment, wxFile::write))
        return file;
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (out.Write(bytes.data(), bytes.length()) != bytes.length())
        return file;
    return fragment;
}

// ---------------------------------------------------------------------------
// The buttons

bool ebChapterEditor::HasChosenChapter() const
{
    wxString file;
    return m_source.GetChosenChapter(file);
}

void ebChapterEditor::OnFilesTextctrlUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasChosenChapter());
}

void ebChapterEditor::OnFilesSaveFileClick(wxCommandEvent&)
{
    wxString file;
    if (m_source.GetEditedChapter(file))
        SaveFile(file);
}

void ebChapterEditor::OnFilesSaveFileUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasChosenChapter() && m_editorCtrl->IsModified());
}

void ebChapterEditor::OnFilesReloadClick(wxCommandEvent&)
{
    if (!HasChosenChapter())
        return;
    if (m_editorCtrl->IsModified()
        && wxMessageBox(_("Discard changes to this file?\n\nPress Yes to discard changes, No to cancel this operation."),
                        _("Reload File"), wxYES_NO | wxICON_QUESTION, TopWindow())
               != wxYES)
        return;
    m_editorCtrl->DiscardEdits();
    wxString file;
    if (m_source.GetEditedChapter(file))
        LoadFile(file);
}

void ebChapterEditor::OnFilesReloadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasChosenChapter());
}

void ebChapterEditor::OnFilesReadClick(wxCommandEvent&)
{
    ebApp& app = wxGetApp();
    wxEspeak& speech = app.m_espeak;
    if (speech.IsSpeaking()) {
        speech.Stop();
        return;
    }
    wxString chosen;
    if (!m_source.GetChosenChapter(chosen))
        return;
    const ebHtmlFile chapter(chosen);
    const bool html = chapter.IsHtmlFile();
    if (!html && !chapter.IsTextFile())
        return;

    // The notice of a missing file is not text to read.
    const wxString file = m_missingFileNotice ? chosen : GetFilenameForFileOrFragment(chosen, m_editorCtrl);
    const ebSettings& settings = app.m_settings;
    wxWindow* top = TopWindow();
    if (!wxFileExists(file)) {
        wxMessageBox(_("Sorry, this file was not found."), settings.m_longAppName, wxOK | wxICON_EXCLAMATION, top);
        return;
    }
    if (settings.m_speechCommandLocation.empty()) {
        wxMessageBox(_("Please configure eSpeak in the Speech Preferences."), settings.m_longAppName,
                     wxOK | wxICON_EXCLAMATION, top);
        return;
    }
    ebApplicationSettingsSpeechPage::ApplySettings(settings, speech);
    speech.m_pronunciationTable = &app.m_pronunciationTable;
    // A fragment of an HTML page is still markup.
    const int flags = html ? (wxESPEAK_MARKUP | wxESPEAK_BLANK_TITLE_LINES) : 0;
    if (!speech.SpeakFile(file, flags, wxEmptyString))
        wxMessageBox(_("Sorry, eSpeak failed to read this file."), settings.m_longAppName,
                     wxOK | wxICON_EXCLAMATION, top);
}

void ebChapterEditor::OnFilesReadUpdate(wxUpdateUIEvent& event)
{
    event.SetText(wxGetApp().m_espeak.IsSpeaking() ? _("Stop") : _("Rea&d"));
    event.Enable(HasChosenChapter());
}
