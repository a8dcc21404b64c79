// The main panel's Files page: the content-file list with the selected
// entry's contents fields, and the built-in text editor with read-aloud.
#include "app/ebmainpanel.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "epub/ebepubgenerator.h"
#include "epub/ebhtmlscan.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <memory>
#include <set>

namespace {

// Sets the flag for the life of the object.
class UpdatingGuard {
public:
    // Keeps the flag's earlier value so that guards can nest: ShowHtmlFile holds one while
    // BindFields or UnbindHtmlFile takes another, and the end of the inner one must not clear the
    // flag for the outer one.
    explicit UpdatingGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~UpdatingGuard() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

// These are lookup names handed to LaunchFile with wxEDITOR_LOOKUP_BY_NAME, not text for the user,
// so unlike the labels they are not passed through the translation macro.
const wxChar kHtmlFileType[] = wxT("HTML files");
const wxChar kTextFileType[] = wxT("Text files");

bool IsHtmlExtension(const wxString& path)
{
    // wxFileName gives the extension without its dot, and lowering it makes the test ignore case:
    // "Cover.XHTML" gives "xhtml" and counts as HTML.
    const wxString ext = wxFileName(path).GetExt().Lower();
    return ext == wxT("html") || ext == wxT("htm") || ext == wxT("xml") || ext == wxT("xhtml");
}

bool IsTextExtension(const wxString& path)
{
    return wxFileName(path).GetExt().Lower() == wxT("txt");
}

// A converter for the project's import encoding; UTF-8 for an empty name.
std::unique_ptr<wxMBConv> MakeConverter(const wxString& encoding)
{
    if (encoding.empty() || encoding.CmpNoCase(wxT("UTF-8")) == 0)
        return std::unique_ptr<wxMBConv>(new wxMBConvUTF8);
    return std::unique_ptr<wxMBConv>(new wxCSConv(encoding));
}

// The file of the book that an entry stands for: its XHTML page (for a text
// file the page made from it), any other file itself.  Two entries with one
// book file are one chapter listed twice.
wxString BookFileOf(const ebHtmlFile& entry, const ebFileLocations& locations)
{
    const bool page = entry.IsHtmlFile() || entry.IsTextFile();
    // The path is normalised because callers compare these strings for equality, in a set; two
    // spellings of one path would otherwise pass as two chapters.
    return QuenlarkFileUtilities::NormalisePath(page ? entry.GetAbsoluteHtmlFile(locations)
                                                     : entry.GetAbsoluteFile(locations));
}

std::set<wxString> ListedBookFiles(const ebFileLocations& locations)
{
    std::set<wxString> listed;
    for (size_t i = 0; i < locations.m_htmlFiles.GetCount(); ++i)
        listed.insert(BookFileOf(locations.m_htmlFiles[i], locations));
    return listed;
}

// "Chapter N" for the entry that will take position count + 1.
wxString DefaultTitle(size_t count)
{
    // The count is of the entries already listed, whatever their kind: with three entries in the
    // list the next default is "Chapter 4", even when one of the three is a picture.
    return wxString::Format(_("Chapter %d"), static_cast<int>(count + 1));
}

} // namespace

void ebMainPanel::PopulateHtmlFiles()
{
    // Handlers that test m_updating ignore whatever events the list sends while it is cleared and
    // filled, so refilling neither moves the editor to another entry nor marks the project as
    // modified.
    UpdatingGuard guard(m_updating);
    m_fileList->Clear();
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    const ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    for (size_t i = 0; i < entries.GetCount(); ++i) {
        const ebHtmlFile& entry = entries[i];
        // A title shows its part after the last "/", without a dot at the
        // very end.
        wxString shown = entry.m_tocTitle.AfterLast(wxT('/'));
        // AfterLast gives the whole title when it has no slash. "Part 1/Chapter 2." is listed as
        // "Chapter 2"; only the line is shortened, the entry's title stays as it is.
        if (shown.EndsWith(wxT(".")))
            shown.RemoveLast();
        m_fileList->Append(MakeLine(shown, entry.m_level));
    }
    // The entry the fields and the editor show keeps its line selected, so
    // that they stay enabled.
    if (m_currentFile >= 0 && static_cast<size_t>(m_currentFile) < m_fileList->GetCount())
        m_fileList->SetSelection(m_currentFile);
}

wxString ebMainPanel::MakeLine(const wxString& title, int level)
{
    return ebEpubGenerator::IndentString(title, level, 4);
}

// The one bounds check for entry indexes. A missing project, -1 (which is also wxNOT_FOUND) and an
// index past the end all give null, so callers can pass a list selection straight in. The pointer
// refers into the project's own array: the caller doesn't own it and must not keep it across a
// change of that array.
ebHtmlFile* ebMainPanel::GetEntry(int index) const
{
    ebDocument* doc = GetDocument();
    if (!doc || index < 0 || static_cast<size_t>(index) >= doc->m_fileLocations.m_htmlFiles.GetCount())
        return nullptr;
    return &doc->m_fileLocations.m_htmlFiles[index];
}

std::vector<wxWindow*> ebMainPanel::FieldControls() const
{
    // CommitFields, UnbindHtmlFile and BindFields all go through this list. A control added here
    // must also get a validator in BindFields, which calls GetValidator() on each one without a
    // null check.
    return {m_guideTypeCtrl, m_tocTitleCtrl, m_showInContentsCtrl, m_levelCtrl, m_fileNameCtrl};
}

// Each validator holds the address of one member of the bound entry and copies the control's value
// there. With no entry bound the controls have no validator, and the call does nothing.
void ebMainPanel::CommitFields()
{
    for (wxWindow* control : FieldControls()) {
        if (wxValidator* validator = control->GetValidator())
            validator->TransferFromWindow();
    }
}

// The one way the page moves from entry to entry: it commits the fields, saves the editor's text,
// then binds the new entry and loads its file. An index without an entry, normally -1, only lets
// go of the current one; code that changes the entry array does this first, so that no validator
// points at an entry being removed or replaced. False means that the user kept unsaved text and
// nothing was changed over.
bool ebMainPanel::ShowHtmlFile(int index, bool select)
{
    UpdatingGuard guard(m_updating);
    // The commit comes before the save because SaveTextFile takes its path from the entry's
    // location, and that is one of the values committed here.
    CommitFields();
    // Edits that could not be saved and that the user kept stop the move:
    // the editor must never show another file while holding them.
    if (HasUnsavedText() && !SaveTextFile(m_currentFile)) {
        // The user's click has already moved the list's selection, so a refused move puts it back
        // on the entry that the fields and the editor still show.
        if (m_currentFile < static_cast<int>(m_fileList->GetCount()))
            m_fileList->SetSelection(m_currentFile);
        return false;
    }

    ebHtmlFile* entry = GetEntry(index);
    if (!entry) {
        UnbindHtmlFile();
        if (select && index >= 0 && index < static_cast<int>(m_fileList->GetCount()))
            m_fileList->SetSelection(index);
        return true;
    }
    // The placeholder is stored in the entry itself, before the binding, because BindFields fills
    // the control straight from this member.
    if (entry->m_guideType.empty())
        entry->m_guideType = wxT("<none>");
    BindFields(entry);
    m_currentFile = index;
    // The result is not used: when the file is missing or unreadable the entry still becomes the
    // current one, and its fields can be edited, for example to correct the file name.
    LoadTextFile(index);
    if (select)
        m_fileList->SetSelection(index);
    return true;
}

// Leaves the page with no entry: default field values, an empty unmodified editor and
// m_currentFile at -1. Unsaved text is dropped without a question, so a caller that wants to keep
// it saves first, as ShowHtmlFile does.
void ebMainPanel::UnbindHtmlFile()
{
    UpdatingGuard guard(m_updating);
    // The validators go before the controls are reset. While they are in place a commit would
    // write the blank defaults into the entry that was just left. Cloning wxDefaultValidator gives
    // null, which is why other methods test GetValidator() before using it.
    for (wxWindow* control : FieldControls())
        control->SetValidator(wxDefaultValidator);
    m_guideTypeCtrl->SetSelection(0);
    m_tocTitleCtrl->ChangeValue(wxEmptyString);
    m_showInContentsCtrl->SetValue(true);
    m_levelCtrl->SetValue(1);
    m_fileNameCtrl->ChangeValue(wxEmptyString);
    // The notice goes first because it also holds the editor read-only; the lines after it then
    // empty an editor that can be typed in again.
    ClearMissingFileNotice();
    m_editorCtrl->ChangeValue(wxEmptyString);
    m_editorCtrl->DiscardEdits();
    m_currentFile = -1;
}

// Ties each control to a member of the entry and fills it from there. SetValidator stores a copy
// of the validator, but the copy keeps the same address, so the entry must stay where it is until
// the controls are bound to another one or unbound.
void ebMainPanel::BindFields(ebHtmlFile* entry)
{
    UpdatingGuard guard(m_updating);
    m_guideTypeCtrl->SetValidator(wxGenericValidator(&entry->m_guideType));
    m_tocTitleCtrl->SetValidator(wxGenericValidator(&entry->m_tocTitle));
    m_showInContentsCtrl->SetValidator(wxGenericValidator(&entry->m_showInToc));
    m_levelCtrl->SetValidator(wxGenericValidator(&entry->m_level));
    m_fileNameCtrl->SetValidator(wxGenericValidator(&entry->m_location));
    for (wxWindow* control : FieldControls())
        control->GetValidator()->TransferToWindow();
}

// Used when the entries may have been replaced under the page. Nothing is committed first, because
// the validators may still point at entries that are gone; the fields take their values from the
// project instead.
void ebMainPanel::RebindHtmlFile()
{
    if (m_currentFile == -1)
        return;
    ebHtmlFile* entry = GetEntry(m_currentFile);
    if (!entry) {
        UnbindHtmlFile();
        return;
    }
    // The fields show what the project holds now; the editor keeps unsaved
    // text only while the entry at this place still names the same file.
    const wxString shownLocation = m_fileNameCtrl->GetValue();
    BindFields(entry);
    // Unmodified text is loaded again, since the file may have changed too. Modified text survives
    // only when the location is the same; otherwise a later save would write it into a different
    // file.
    if (!m_editorCtrl->IsModified() || entry->m_location != shownLocation)
        LoadTextFile(m_currentFile);
}

// An empty result means that no title was found, and AddFiles then falls back to "Chapter N".
// showInContents is only ever cleared, for files that are neither HTML nor text; for the others
// the caller's value stands.
wxString ebMainPanel::FindEntryTitle(const wxString& path, const ebDocument& doc, bool& showInContents)
{
    wxString title;
    if (IsHtmlExtension(path)) {
        title = ebFindTitle(path);
    } else if (!IsTextExtension(path)) {
        // A picture or other file: named by its file name, not in the contents.
        title = wxFileName(path).GetFullName();
        showInContents = false;
    } else if (doc.m_epubOptions.m_titleFromFirstLine) {
        std::unique_ptr<wxMBConv> conv = MakeConverter(doc.m_epubOptions.m_importEncoding);
        wxLogNull quiet;
        // A failed read may leave something in the title, so it is cleared and the caller sees the
        // same empty result as for a file without a title.
        if (!ebEpubGenerator::GetTextFileTitle(path, title, *conv))
            title.clear();
    }
    return title;
}

// Lists the files as they are, in the order given. It returns false only when there is no project
// or the user kept unsaved text. Cancel at a missing file ends the loop, but the files handled
// before it stay listed.
bool ebMainPanel::AddFiles(const wxArrayString& paths)
{
    ebDocument* doc = GetDocument();
    if (!doc || !ShowHtmlFile(-1, false))
        return false;
    ebFileLocations& locations = doc->m_fileLocations;
    std::set<wxString> listed = ListedBookFiles(locations);
    for (const wxString& path : paths) {
        ebHtmlFile entry;
        entry.m_location = QuenlarkFileUtilities::MakeRelative(path, locations.m_projectFolder);
        const wxString bookFile = BookFileOf(entry, locations);
        // An entry is compared by its book file rather than its location, so a text file and the
        // page made from it are noticed as one chapter.
        if (listed.count(bookFile) && !AskToListAgain(entry.m_location, _("Add File")))
            continue;
        if (!wxFileExists(path)) {
            const int answer = wxMessageBox(
                wxString::Format(_("%s does not exist. Do you wish to create it?"), wxFileName(path).GetFullName()),
                _("Add File"), wxYES_NO | wxCANCEL | wxICON_QUESTION, wxGetTopLevelParent(this));
            if (answer == wxCANCEL)
                break;
            if (answer == wxNO)
                continue;
            // A file that cannot be created still becomes an entry.
            wxLogNull quiet;
            wxFile created;
            // The second argument forbids overwriting: if the file has appeared since the test
            // above, its contents are left alone.
            created.Create(path, false);
        }
        entry.m_tocTitle = FindEntryTitle(path, *doc, entry.m_showInToc);
        if (entry.m_tocTitle.empty())
            entry.m_tocTitle = DefaultTitle(locations.m_htmlFiles.GetCount());
        locations.m_htmlFiles.Add(entry);
        // Added inside the loop so that the same file met twice in one selection brings the
        // question the second time.
        listed.insert(bookFile);
    }
    doc->Modify(true);
    PopulateHtmlFiles();
    // Shows the last entry, normally the one just added. If every file was refused and the list is
    // empty, the index is 0 - 1 = -1 and the page simply stays unbound.
    ShowHtmlFile(static_cast<int>(locations.m_htmlFiles.GetCount()) - 1, true);
    return true;
}

// Converts text files to HTML pages and lists the pages, not the text files. Questions about
// repeats come before the conversion, since by then the pages are made. The editor lets go of its
// entry first, so it can't hold old text of a page that is converted again.
bool ebMainPanel::ImportFiles(const wxArrayString& paths)
{
    ebDocument* doc = GetDocument();
    if (!doc || !ShowHtmlFile(-1, false))
        return false;
    ebFileLocations& locations = doc->m_fileLocations;
    // A text file whose page is listed already is imported again only when
    // the user says so; otherwise it is neither converted nor listed.
    wxArrayString chosen;
    std::set<wxString> listed = ListedBookFiles(locations);
    for (const wxString& path : paths) {
        wxString page = path;
        QuenlarkFileUtilities::StripExtension(page);
        // Works out the page's name before it exists: "notes.txt" is stripped to "notes" and
        // becomes "notes.html", the name that is looked up among the listed chapters.
        const ebHtmlFile entry(QuenlarkFileUtilities::MakeRelative(page + wxT(".html"), locations.m_projectFolder));
        const wxString bookFile = BookFileOf(entry, locations);
        // A path that doesn't exist skips the question and goes on to the conversion, which
        // reports its own failures.
        if (wxFileExists(path) && listed.count(bookFile) && !AskToListAgain(entry.m_location, _("Import File")))
            continue;
        listed.insert(bookFile);
        chosen.Add(path);
    }
    wxArrayString pages;
    // A failed conversion has shown its own message.
    if (!doc->ConvertTextFilesToHTML(chosen, pages))
        return false;
    for (const wxString& page : pages) {
        ebHtmlFile entry;
        entry.m_location = QuenlarkFileUtilities::MakeRelative(page, locations.m_projectFolder);
        entry.m_tocTitle = ebFindTitle(page);
        if (entry.m_tocTitle.empty())
            entry.m_tocTitle = DefaultTitle(locations.m_htmlFiles.GetCount());
        locations.m_htmlFiles.Add(entry);
    }
    PopulateHtmlFiles();
    ShowHtmlFile(static_cast<int>(locations.m_htmlFiles.GetCount()) - 1, true);
    doc->Modify(true);
    return true;
}

bool ebMainPanel::AskToListAgain(const wxString& location, const wxString& caption)
{
    // No is the default button, so pressing Enter without reading does not list a chapter twice.
    return wxMessageBox(wxString::Format(_("%s is already in the content list.\n\nDo you want to list it again?"),
                                         location),
                        caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, wxGetTopLevelParent(this)) == wxYES;
}

// ---------------------------------------------------------------------------
// The built-in editor

bool ebMainPanel::LoadTextFile(int index)
{
    ebHtmlFile* entry = GetEntry(index);
    if (!entry)
        return false;
    ebDocument* doc = GetDocument();
    const wxString path = doc->m_fileLocations.GetAbsoluteLocation(entry->m_location);
    // A chapter moved or left behind (a project saved into another folder)
    // must not look like an empty one.
    if (!wxFileExists(path)) {
        ShowMissingFileNotice(path);
        return false;
    }
    ClearMissingFileNotice();
    wxString text;
    bool loaded = false;
    {
        wxLogNull quiet;
        wxFile file(path);
        // -1 stands for a file that can't be opened, which keeps it apart from an empty one:
        // length 0 is a successful load of no text, and a negative length falls through to the
        // message.
        wxFileOffset length = file.IsOpened() ? file.Length() : -1;
        if (length == 0) {
            loaded = true;
        } else if (length > 0) {
            wxMemoryBuffer buffer;
            const ssize_t read = file.Read(buffer.GetWriteBuf(static_cast<size_t>(length)), length);
            // A short read counts as a failure, so a part of a chapter is never shown as if it
            // were the whole and then saved over the file.
            if (read == length) {
                buffer.UngetWriteBuf(static_cast<size_t>(read));
                // A byte-order mark decides the encoding; without one UTF-8,
                // and text that is not UTF-8 is read as Latin-1 rather than
                // lost.
                wxConvAuto conv(wxFONTENCODING_ISO8859_1);
                text = wxString(static_cast<const char*>(buffer.GetData()), conv, buffer.GetDataLen());
                // Bytes that convert to nothing mean a failed conversion, as the length is known
                // to be above zero here.
                loaded = !text.empty();
            }
        }
        if (!loaded)
            wxMessageBox(_("File couldn't be loaded.") + wxT("\n\n") + path, wxGetApp().m_settings.m_longAppName,
                         wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
    }
    // The editor never keeps another file's text: what it shows is what a
    // save writes to this entry's file.
    m_editorCtrl->ChangeValue(text);
    m_editorCtrl->DiscardEdits();
    return loaded;
}

// The notice stands in the editor as grey, read-only text. The cleared modified flag keeps
// SaveTextFile from writing it to disk, and m_missingFileNotice tells the other methods that the
// editor's content is not the user's.
void ebMainPanel::ShowMissingFileNotice(const wxString& path)
{
    const wxString notice = wxString::Format(_("%s could not be found."), path);
    m_editorCtrl->SetEditable(false);
    m_editorCtrl->ChangeValue(notice);
    m_editorCtrl->SetStyle(0, m_editorCtrl->GetLastPosition(),
                           wxTextAttr(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
    m_editorCtrl->DiscardEdits();
    m_missingFileNotice = true;
}

void ebMainPanel::ClearMissingFileNotice()
{
    // Without this test a call from LoadTextFile or from the focus handler would wipe real text;
    // only the notice may be removed here.
    if (!m_missingFileNotice)
        return;
    m_missingFileNotice = false;
    m_editorCtrl->ChangeValue(wxEmptyString);
    m_editorCtrl->DiscardEdits();
    m_editorCtrl->SetEditable(true);
}

wxString ebMainPanel::CurrentFilePath() const
{
    const ebHtmlFile* entry = GetEntry(m_currentFile);
    // GetEntry gives null without a project, so the document can be used unchecked in the first
    // branch. An empty path means that no entry is shown.
    return entry ? GetDocument()->m_fileLocations.GetAbsoluteLocation(entry->m_location) : wxString();
}

void ebMainPanel::OnEditorSetFocus(wxFocusEvent& event)
{
    // Skipped so that the text control's own focus handling still runs. Taking away the notice
    // then gives the user an empty, editable box in which a missing chapter can be written.
    event.Skip();
    ClearMissingFileNotice();
}

void ebMainPanel::OnEditorKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Focus can also be lost while the window is being destroyed, when its controls should no
    // longer be touched.
    if (IsBeingDeleted())
        return;
    const wxString path = CurrentFilePath();
    // The notice returns only if nothing was typed and the file is still missing. An editor that
    // is empty because the user deleted the text is modified, and keeps that state for the next
    // save.
    if (!m_missingFileNotice && !path.empty() && m_editorCtrl->IsEmpty() && !m_editorCtrl->IsModified()
        && !wxFileExists(path))
        ShowMissingFileNotice(path);
}

bool ebMainPanel::LoadCurrentTextFile()
{
    return m_currentFile != -1 && LoadTextFile(m_currentFile);
}

// True means that the caller may go on, not that the text was written: unmodified text, a No to
// creating the file and Continue in the problem dialog all give true. False means that the edits
// are still pending, and ShowHtmlFile then stays on the entry.
bool ebMainPanel::SaveTextFile(int index)
{
    ebHtmlFile* entry = GetEntry(index);
    if (!entry)
        return false;
    if (!m_editorCtrl->IsModified())
        return true;
    wxString target = GetDocument()->m_fileLocations.GetAbsoluteLocation(entry->m_location);
    if (!wxFileExists(target)) {
        const int answer = wxMessageBox(
            wxString::Format(_("%s could not be found.\n\nPress Yes to create it with the editor's text, No to "
                               "drop your changes, or Cancel to keep them without saving."),
                             target),
            _("Save File"), wxYES_NO | wxCANCEL | wxICON_QUESTION, wxGetTopLevelParent(this));
        if (answer == wxCANCEL)
            return false;
        if (answer == wxNO) {
            m_editorCtrl->DiscardEdits();
            return true;
        }
    }
    for (;;) {
        bool saved;
        {
            // The busy cursor covers the write alone; its block ends before the problem dialog
            // opens, so the user gets a normal pointer there.
            wxBusyCursor busy;
            saved = DoSaveTextFile(target, true);
        }
        if (saved)
            break;

        // Chosen anew on each round because the target may have changed: after a failed save under
        // a new name the filter follows that name's extension.
        const wxString wildcard = IsHtmlExtension(target) ? _("HTML files|*.htm;*.html;*.xml;*.xhtml|All files|*.*")
                                                          : _("Text files|*.txt;|All files|*.*");
        wxFileSaveProblemDialog dialog(wxT("Pimbrel"), wildcard, target, GetMainFrame(), ID_FILESAVEPROBLEMDIALOG,
                                       _("File Saving Problem"), wxDefaultPosition, wxSize(400, 300),
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
        dialog.ShowModal();
        const int option = dialog.GetOption();
        // Continue leaves the loop just as a successful save does, so the modified flag is cleared
        // below although nothing was written.
        if (option == ID_SAVEPROBLEM_CONTINUE)
            break;
        if (option == ID_SAVEPROBLEM_CANCEL)
            return false;
        // An empty new name leaves the target as it was, and the loop tries the same path again.
        if (option == ID_SAVEPROBLEM_NEWLOCATION && !dialog.GetNewFileName().empty())
            target = dialog.GetNewFileName();
        // Try again, and anything else, repeats the attempt.
    }
    // The entry keeps its own file, also when the text went elsewhere.
    m_editorCtrl->DiscardEdits();
    return true;
}

bool ebMainPanel::SaveCurrentTextFile()
{
    return m_currentFile != -1 && SaveTextFile(m_currentFile);
}

bool ebMainPanel::HasUnsavedText() const
{
    // Text typed while no entry is bound has no file to go to, so it doesn't count as unsaved.
    return GetEntry(m_currentFile) && m_editorCtrl->IsModified();
}

bool ebMainPanel::DoSaveTextFile(const wxString& path, bool keepBackup)
{
    // The file-saving problem dialog is the one question a failure asks:
    // nothing here asks or logs on its own.
    wxLogNull quiet;
    pnNoFileQuestions noQuestions;
    // The bytes belong to the string: it has to outlive them.
    const wxString text = m_editorCtrl->GetValue();
    // The text goes out as UTF-8 whatever encoding LoadTextFile read it in, so a file read as
    // Latin-1 is UTF-8 after its first save.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return QuenlarkFileUtilities::SafeSave(
        path,
        [&bytes](wxOutputStream& out) {
            out.Write(bytes.data(), bytes.length());
            // A short write returns false and so reports the save as failed. Empty text passes,
            // with zero bytes written out of zero.
            return out.LastWrite() == bytes.length();
        },
        keepBackup, wxGetTopLevelParent(this));
}

// Chooses what is read aloud: the selection, else the text from the cursor to the end, else the
// file itself. With 500 characters and the cursor at 120, characters 120 to 500 go into a
// temporary file. With the cursor at the very start or the very end the file on disk is used, and
// so are its contents without unsaved edits. Each failure on the way also falls back to the file.
wxString ebMainPanel::GetFilenameForFileOrFragment(const wxString& file, wxTextCtrl* editor)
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
    // Registered before anything is written, so the temporary file is on the application's list
    // even when opening or writing it fails below.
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

bool ebMainPanel::HasSelectedEntry() const
{
    // Goes by the list's selection rather than m_currentFile, so the fields and buttons are
    // enabled by the highlighted line; this is why PopulateHtmlFiles selects the current line
    // again.
    return GetDocument() && m_fileList->GetSelection() != wxNOT_FOUND;
}

// ---------------------------------------------------------------------------
// Enabled states

void ebMainPanel::OnFilesPageHtmlFilesMoveUpUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() && m_fileList->GetSelection() >= 1);
}

void ebMainPanel::OnFilesPageHtmlFilesMoveDownUpdate(wxUpdateUIEvent& event)
{
    const int selection = m_fileList->GetSelection();
    // With three lines, 0 and 1 can move down and 2 can't. An absent selection needs its own test
    // here, because -1 is also less than the last index.
    event.Enable(GetDocument() && selection != wxNOT_FOUND
                 && selection < static_cast<int>(m_fileList->GetCount()) - 1);
}

void ebMainPanel::OnFilesPageHtmlFilesAddUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

void ebMainPanel::OnFilesPageHtmlFilesImportUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

void ebMainPanel::OnFilesPageHtmlFilesDeleteUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageHtmlFilesReloadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageHtmlFilesViewUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageHtmlFilesEditUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageTocTitleUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageTocFilenameUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageGuideTypeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageLevelUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageShowInTitlePageUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesTextctrlUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesSaveFileUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry() && m_editorCtrl->IsModified());
}

void ebMainPanel::OnFilesReloadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesReadUpdate(wxUpdateUIEvent& event)
{
    // One button starts and stops the reading, as OnFilesReadClick does, and its label is kept in
    // step with the speech state here.
    event.SetText(wxGetApp().m_espeak.IsSpeaking() ? _("Stop") : _("Rea&d"));
    event.Enable(HasSelectedEntry());
}

// ---------------------------------------------------------------------------
// The list's buttons

void ebMainPanel::OnFilesPageHtmlFilesSelected(wxCommandEvent&)
{
    if (m_updating)
        return;
    // The line is already selected by the click, so ShowHtmlFile need not select it; it only moves
    // the selection back if the user keeps unsaved text.
    ShowHtmlFile(m_fileList->GetSelection(), false);
}

void ebMainPanel::OnFilesPageHtmlFilesAddClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose HTML, text or other files"),
                        doc->m_fileLocations.m_projectFolder, wxEmptyString,
                        _("HTML files (*.html;*.htm;*.xml;*.xhtml)|*.html;*.htm;*.xml;*.xhtml|Text files "
                          "(*.txt)|*.txt|All files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    AddFiles(paths);
}

void ebMainPanel::OnFilesPageHtmlFilesImportClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose text files to import"),
                        doc->m_fileLocations.m_projectFolder, wxEmptyString,
                        _("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    ImportFiles(paths);
}

void ebMainPanel::OnFilesPageHtmlFilesDeleteClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    const int selection = m_fileList->GetSelection();
    ebHtmlFile* entry = GetEntry(selection);
    if (!doc || !entry)
        return;
    // Asked before the page lets go of the entry, so that a No leaves the fields and the editor
    // untouched.
    if (wxMessageBox(wxString::Format(_("Delete %s?\n\nThis operation does not delete the file from disk."),
                                      entry->m_tocTitle),
                     _("Delete File"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
        != wxYES)
        return;
    // The fields' validators point into an entry, so they must be detached before RemoveAt
    // destroys it. Pending edits go through the usual save here, and keeping them unsaved stops
    // the deletion.
    if (!ShowHtmlFile(-1, false))
        return;
    ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    // Uses the index taken at the start; the entry pointer must not be used from here on.
    entries.RemoveAt(static_cast<size_t>(selection));
    PopulateHtmlFiles();
    if (!entries.IsEmpty())
        ShowHtmlFile(0, true);
    doc->Modify(true);
}

void ebMainPanel::OnFilesPageHtmlFilesMoveUpClick(wxCommandEvent&)
{
    MoveSelectedEntry(-1);
}

void ebMainPanel::OnFilesPageHtmlFilesMoveDownClick(wxCommandEvent&)
{
    MoveSelectedEntry(1);
}

void ebMainPanel::MoveSelectedEntry(int step)
{
    ebDocument* doc = GetDocument();
    const int selection = m_fileList->GetSelection();
    const int target = selection + step;
    if (!doc || !GetEntry(selection) || !GetEntry(target) || !ShowHtmlFile(-1, false))
        return;
    ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    // A full copy, not a reference: the next line overwrites this place in the array, and the
    // moving entry would be lost.
    const ebHtmlFile moving(entries[selection]);
    entries[selection] = entries[target];
    entries[target] = moving;
    PopulateHtmlFiles();
    // Follows the entry to its new place, so repeated clicks keep moving the same chapter.
    ShowHtmlFile(target, true);
    doc->Modify(true);
}

void ebMainPanel::OnFilesPageHtmlFilesViewClick(wxCommandEvent&)
{
    LaunchSelectedEntry(false);
}

void ebMainPanel::OnFilesPageHtmlFilesEditClick(wxCommandEvent&)
{
    LaunchSelectedEntry(true);
}

void ebMainPanel::LaunchSelectedEntry(bool edit)
{
    ebDocument* doc = GetDocument();
    const ebHtmlFile* entry = GetEntry(m_fileList->GetSelection());
    if (!doc || !entry)
        return;
    const wxString path = doc->m_fileLocations.GetAbsoluteLocation(entry->m_location);
    // The viewer or editor gets the file as it is on disk; edits still pending in the built-in
    // editor are not saved first. A missing file opens nothing.
    if (wxFileExists(path))
        LaunchFile(path, entry->IsHtmlFile() ? kHtmlFileType : kTextFileType, edit, wxEDITOR_LOOKUP_BY_NAME);
}

void ebMainPanel::OnFilesPageHtmlFilesReloadClick(wxCommandEvent&)
{
    const ebHtmlFile* entry = GetEntry(m_fileList->GetSelection());
    if (!entry)
        return;
    // The question comes only when there are edits to lose; an unmodified text is loaded again at
    // once.
    if (m_editorCtrl->IsModified()
        && wxMessageBox(wxString::Format(
                            _("This file has been modified within Pimbrel. Reload %s and overwrite local edits?"),
                            entry->m_location),
                        _("Reload File"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
               != wxYES)
        return;
    m_editorCtrl->DiscardEdits();
    LoadCurrentTextFile();
}

// ---------------------------------------------------------------------------
// The fields

void ebMainPanel::OnFilesPageTocTitleTextUpdated(wxCommandEvent&)
{
    const int selection = m_fileList->GetSelection();
    ebDocument* doc = GetDocument();
    // m_updating is set while the page itself fills the field, for example when another entry is
    // shown; only the user's typing may change the line and mark the project.
    if (m_updating || selection == wxNOT_FOUND || !doc)
        return;
    {
        UpdatingGuard guard(m_updating);
        m_fileList->SetString(static_cast<unsigned int>(selection),
                              MakeLine(m_tocTitleCtrl->GetValue(), m_levelCtrl->GetValue()));
    }
    // The title goes into the entry with every change instead of waiting for CommitFields, because
    // OnFilesPageLevelUpdated builds its line from the entry's title.
    if (wxValidator* validator = m_tocTitleCtrl->GetValidator())
        validator->TransferFromWindow();
    doc->Modify(true);
}

void ebMainPanel::OnFilesPageLevelUpdated(wxSpinEvent&)
{
    const int selection = m_fileList->GetSelection();
    ebDocument* doc = GetDocument();
    const ebHtmlFile* entry = GetEntry(selection);
    if (m_updating || !doc || !entry)
        return;
    {
        UpdatingGuard guard(m_updating);
        m_fileList->SetString(static_cast<unsigned int>(selection),
                              MakeLine(entry->m_tocTitle, m_levelCtrl->GetValue()));
    }
    doc->Modify(true);
}

void ebMainPanel::OnFilesPageLevelTextUpdated(wxCommandEvent&)
{
    // Typing a number should act like using the arrows. The called handler ignores its event and
    // reads the control, so an empty event will do.
    wxSpinEvent event;
    OnFilesPageLevelUpdated(event);
}

void ebMainPanel::OnFilesPageGuideTypeSelected(wxCommandEvent&)
{
    // Only marks the project as modified; the chosen value reaches the entry through its validator
    // at the next CommitFields.
    if (ebDocument* doc = GetDocument(); doc && !m_updating)
        doc->Modify(true);
}

void ebMainPanel::OnFilesPageShowInTitlePageClick(wxCommandEvent&)
{
    if (ebDocument* doc = GetDocument(); doc && !m_updating)
        doc->Modify(true);
}

// ---------------------------------------------------------------------------
// The editor's buttons

void ebMainPanel::OnFilesSaveFileClick(wxCommandEvent&)
{
    SaveCurrentTextFile();
}

void ebMainPanel::OnFilesReloadClick(wxCommandEvent&)
{
    if (!GetDocument() || m_fileList->GetSelection() == wxNOT_FOUND)
        return;
    if (m_editorCtrl->IsModified()
        && wxMessageBox(_("Discard changes to this file?\n\nPress Yes to discard changes, No to cancel this operation."),
                        _("Reload File"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
               != wxYES)
        return;
    m_editorCtrl->DiscardEdits();
    LoadCurrentTextFile();
}

void ebMainPanel::OnFilesReadClick(wxCommandEvent&)
{
    ebApp& app = wxGetApp();
    wxEspeak& speech = app.m_espeak;
    // Tested before anything else, so that a reading can be stopped even if the project or the
    // selection has gone meanwhile.
    if (speech.IsSpeaking()) {
        speech.Stop();
        return;
    }
    ebDocument* doc = GetDocument();
    const ebHtmlFile* entry = GetEntry(m_fileList->GetSelection());
    if (!doc || !entry)
        return;
    const bool html = entry->IsHtmlFile();
    // Pictures and other files can be listed too, but there is nothing in them to read aloud.
    if (!html && !entry->IsTextFile())
        return;

    // The notice of a missing file is not text to read.
    const wxString file = m_missingFileNotice
                              ? entry->GetAbsoluteFile(doc->m_fileLocations)
                              : GetFilenameForFileOrFragment(entry->GetAbsoluteFile(doc->m_fileLocations), m_editorCtrl);
    const ebSettings& settings = app.m_settings;
    wxWindow* top = wxGetTopLevelParent(this);
    if (!wxFileExists(file)) {
        wxMessageBox(_("Sorry, this file was not found."), settings.m_longAppName, wxOK | wxICON_EXCLAMATION, top);
        return;
    }
    if (settings.m_speechCommandLocation.empty()) {
        wxMessageBox(_("Please configure eSpeak in the Speech Preferences."), settings.m_longAppName,
                     wxOK | wxICON_EXCLAMATION, top);
        return;
    }
    // Applied at every reading, so changed speech preferences take effect the next time without
    // any other step.
    ebApplicationSettingsSpeechPage::ApplySettings(settings, speech);
    speech.m_pronunciationTable = &app.m_pronunciationTable;
    // A fragment of an HTML page is still markup.
    const int flags = html ? (wxESPEAK_MARKUP | wxESPEAK_BLANK_TITLE_LINES) : 0;
    if (!speech.SpeakFile(file, flags, wxEmptyString))
        wxMessageBox(_("Sorry, eSpeak failed to read this file."), settings.m_longAppName,
                     wxOK | wxICON_EXCLAMATION, top);
}
