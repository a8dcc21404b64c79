// The viewer and editor commands per kind of file: look-up, "commands.dat",
// and launching files with the commands.
#include "foundation/wxeditorcommandmanager.h"

#include "foundation/attributestream.h"
#include "foundation/editorcommandrecords.h"
#include "foundation/pnlauncher.h"
#include "foundation/pnlaunchfiles.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

const wxChar* const pnCOMMANDS_FILE_NAME = wxT("commands.dat");

wxEditorCommandManager::wxEditorCommandManager()
{
    Init();
}

wxEditorCommandManager::~wxEditorCommandManager() = default;

void wxEditorCommandManager::Init()
{
    // The constructor relies on this for the flag and both ids, which have no initial values of
    // their own.
    m_edit = false;
    m_firstMenuId = -1;
    m_lastMenuId = -1;
}

void wxEditorCommandManager::Copy(const wxEditorCommandManager& other)
{
    // Only the file types are taken over. The edit flag, the menu ids and the candidates describe
    // this manager's own last menu and stay as they are.
    if (this != &other)
        m_fileTypes = other.m_fileTypes;
}

wxEditorCommands* wxEditorCommandManager::GetFileType(const wxString& key, int mode)
{
    const wxString lower = key.Lower();
    // The first match wins, so of two types with the same name the later one is never reached. Any
    // mode other than the extension one compares names. The result points into m_fileTypes, so it
    // should not be kept across a Load, which clears that array.
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i) {
        wxEditorCommands& type = m_fileTypes[i];
        const bool match = mode == wxEDITOR_LOOKUP_BY_EXTENSION
                               ? type.m_extensions.Find(lower) != wxNOT_FOUND
                               : type.m_name.Lower() == lower;
        if (match)
            return &type;
    }
    return nullptr;
}

wxEditorCommand* wxEditorCommandManager::GetDefaultViewer(const wxString& typeKey, int mode)
{
    wxEditorCommands* type = GetFileType(typeKey, mode);
    return type ? type->GetDefaultViewerCommand() : nullptr;
}

wxEditorCommand* wxEditorCommandManager::GetDefaultEditor(const wxString& typeKey, int mode)
{
    wxEditorCommands* type = GetFileType(typeKey, mode);
    return type ? type->GetDefaultEditorCommand() : nullptr;
}

bool wxEditorCommandManager::LaunchViewer(const wxString& file, const wxString& typeKey,
                                          const wxString& commandTitle, int mode)
{
    wxEditorCommands* type = GetFileType(typeKey, mode);
    if (!type)
        return false;
    // A title that is given but not found does not fall back to the default command; the launch
    // fails instead.
    wxEditorCommand* command = commandTitle.empty() ? type->GetDefaultViewerCommand()
                                                    : type->FindViewerCommand(commandTitle);
    if (!command)
        return false;
    return LaunchFile(file, *command, type->m_defaultViewingExtension);
}

bool wxEditorCommandManager::LaunchEditor(const wxString& file, const wxString& typeKey,
                                          const wxString& commandTitle, int mode)
{
    wxEditorCommands* type = GetFileType(typeKey, mode);
    if (!type)
        return false;
    wxEditorCommand* command = commandTitle.empty() ? type->GetDefaultEditorCommand()
                                                    : type->FindEditorCommand(commandTitle);
    if (!command)
        return false;
    return LaunchFile(file, *command, type->m_defaultEditingExtension);
}

bool wxEditorCommandManager::LaunchFile(const wxString& file, const wxEditorCommand& command,
                                        const wxString& WXUNUSED(extension))
{
    switch (command.m_type) {
    case wxEDITOR_COMMAND_SYSTEM_OPEN:
        return pnExecuteFile(file, wxEmptyString);
    case wxEDITOR_COMMAND_INTERNAL:
        ReportInternalCommand();
        return false;
    default: {
        // The configured program with its own arguments, then the file as one
        // argument of its own: no shell sees the path.  An empty command line
        // runs nothing (the file itself would be taken for the program).
        wxArrayString argv = pnCommandArguments(command.m_command);
        if (argv.IsEmpty()) {
            ReportEmptyCommand(command);
            return false;
        }
        argv.Add(file);
        // For the command line "viewer -r" and the file "my book.pdf" the program gets three
        // arguments, the last being the whole path with its space. A result of 0 counts as
        // success.
        return pnRunProgram(argv, false) == 0;
    }
    }
}

bool wxEditorCommandManager::LaunchFile(wxWindow* window, const wxArrayString& files,
                                        const wxArrayString& typeKeys, bool edit, int mode)
{
    // The candidates of the previous call are dropped before any early return, so an id from an
    // older menu can no longer name one of them. The edit flag is kept because RunCandidate later
    // has to choose between viewer and editor.
    m_candidateTypeNames.Clear();
    m_candidateFiles.Clear();
    m_candidateCommandTitles.Clear();
    m_edit = edit;
    if (files.IsEmpty())
        return false;

    wxArrayString labels;
    // Files and type keys are paired by position, and what has no partner is ignored: three files
    // with two keys look only at the first two files.
    const size_t count = typeKeys.GetCount() < files.GetCount() ? typeKeys.GetCount()
                                                                : files.GetCount();
    for (size_t i = 0; i < count; ++i) {
        wxEditorCommands* type = GetFileType(typeKeys[i], mode);
        if (!type)
            continue;
        const wxArrayString titles =
            edit ? type->GetEditorCommandNames(true) : type->GetViewerCommandNames(true);
        for (const wxString& title : titles) {
            wxString label = title;
            // The file name is put before the title as soon as more than one key was passed, even
            // if only one of the types turns out to have commands.
            if (typeKeys.GetCount() > 1)
                label = wxFileName(files[i]).GetFullName() + wxT(": ") + title;
            // The three candidate arrays and the labels grow together, so one index means the same
            // entry in all four. RunCandidate depends on this to get from a menu id back to its
            // file, type and title.
            m_candidateCommandTitles.Add(title);
            m_candidateFiles.Add(files[i]);
            m_candidateTypeNames.Add(type->m_name);
            labels.Add(label);
        }
    }

    if (labels.IsEmpty())
        return pnExecuteFile(files[0], wxEmptyString);
    // A single candidate runs without a menu. It is looked up by name whatever mode the caller
    // used, because the candidate arrays hold the type's name and not the key that found it.
    if (labels.GetCount() == 1) {
        return edit ? LaunchEditor(m_candidateFiles[0], m_candidateTypeNames[0],
                                   m_candidateCommandTitles[0], wxEDITOR_LOOKUP_BY_NAME)
                    : LaunchViewer(m_candidateFiles[0], m_candidateTypeNames[0],
                                   m_candidateCommandTitles[0], wxEDITOR_LOOKUP_BY_NAME);
    }

    // From here the result no longer tells whether a command ran; the choice comes back later
    // through DoMenuCommand.
    ShowPopupMenu(window, labels);
    return true;
}

bool wxEditorCommandManager::LaunchFile(wxWindow* window, const wxString& file,
                                        const wxString& typeKey, bool edit, int mode)
{
    wxArrayString files, typeKeys;
    files.Add(file);
    typeKeys.Add(typeKey);
    return LaunchFile(window, files, typeKeys, edit, mode);
}

void wxEditorCommandManager::ShowPopupMenu(wxWindow*, const wxArrayString&) {}

void wxEditorCommandManager::ReportInternalCommand()
{
    wxLogMessage(_("Internal commands currently unimplemented."));
}

wxString wxEditorCommandManager::GetEmptyCommandMessage(const wxEditorCommand& command)
{
    return wxString::Format(_("The command \"%s\" has no command line, so nothing was run."),
                            pnExcerpt(command.m_title));
}

void wxEditorCommandManager::ReportEmptyCommand(const wxEditorCommand& command)
{
    // The message goes through "%s" so that a percent sign in a command's title is not taken for a
    // format specifier.
    wxLogMessage(wxT("%s"), GetEmptyCommandMessage(command));
}

bool wxEditorCommandManager::DoMenuCommand(wxCommandEvent& event)
{
    return RunCandidate(event.GetId());
}

bool wxEditorCommandManager::RunCandidate(int menuId)
{
    // With a first id of 5000 and three candidates, id 5002 gives position 2 and runs the third
    // one, while 5003 and 4999 are refused.
    const int position = menuId - m_firstMenuId;
    // Only ids of the last pop-up menu name a candidate.
    if (position < 0 || static_cast<size_t>(position) >= m_candidateCommandTitles.GetCount())
        return false;
    const wxString title = m_candidateCommandTitles[position];
    // An empty title would make the launch methods run the type's default command, which is not
    // what the menu item stood for.
    if (title.empty())
        return false;
    const wxString file = m_candidateFiles[position];
    const wxString typeName = m_candidateTypeNames[position];
    // The type and command are looked up afresh by name and title, as no pointers are kept with
    // the candidates. If either has been removed since the menu was built, the launch gives false.
    return m_edit ? LaunchEditor(file, typeName, title, wxEDITOR_LOOKUP_BY_NAME)
                  : LaunchViewer(file, typeName, title, wxEDITOR_LOOKUP_BY_NAME);
}

void wxEditorCommandManager::AddFileType(const wxEditorCommands& fileType)
{
    m_fileTypes.Add(fileType);
}

bool wxEditorCommandManager::DeleteFileType(int index)
{
    // A negative index such as wxNOT_FOUND must be stopped before the cast, which would turn it
    // into a huge unsigned position.
    if (index >= 0)
        m_fileTypes.RemoveAt(static_cast<size_t>(index), 1);
    return true;
}

bool wxEditorCommandManager::Save(wxOutputStream& stream, wxDataOutputStream& data)
{
    // The count has to come before the types, since Load learns from it how many record lists
    // follow. Two types give the count 2, two lists and then the end record of the outer list.
    pnWriteAttributeValue(static_cast<long>(m_fileTypes.GetCount()), pnREC_FILE_TYPE_COUNT, data);
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
        m_fileTypes[i].Save(stream, data);
    pnWriteAttributeEnd(data);
    return true;
}

bool wxEditorCommandManager::Save(const wxString& path)
{
    return QuenlarkFileUtilities::SafeSave(
        path,
        [this](wxOutputStream& out) {
            wxDataOutputStream data(out, wxConvUTF8);
            // The byte order and the UTF-8 converter must match those set in Load(path), or the
            // file could not be read back.
            data.BigEndianOrdered(false);
            return Save(out, data);
        },
        false);
}

bool wxEditorCommandManager::Load(wxInputStream& WXUNUSED(stream), wxDataInputStreamEx& data)
{
    // The old types go before the first record is read, so data without a count record leaves the
    // manager empty.
    m_fileTypes.Clear();
    pnReadCommandRecordList(data, [this, &data](const wxVariant& record) {
        if (record.GetName() != pnREC_FILE_TYPE_COUNT)
            return true;
        // The count is not trusted: reading stops where the data does.
        const long count = pnRecordLong(record);
        // The types' own record lists lie inside the outer list, so they are read from the same
        // stream here, and the outer reading goes on behind them. A type that is cut short is not
        // added: with a count of 3 and data ending inside the third, two remain. A count of zero
        // or less reads none.
        for (long i = 0; i < count; ++i) {
            wxEditorCommands type;
            if (!type.ReadRecords(data))
                return false;
            m_fileTypes.Add(type);
        }
        return true;
    });
    return true;
}

bool wxEditorCommandManager::Load(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    // Silences wxWidgets' log messages until the method returns, so a file that cannot be opened
    // shows up only as the false result.
    wxLogNull quiet;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return false;
    wxDataInputStreamEx data(stream, wxConvUTF8);
    data.BigEndianOrdered(false);
    return Load(stream, data);
}
