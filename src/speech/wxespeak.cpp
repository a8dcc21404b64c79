// The eSpeak wrapper: command building, start, output capture and stop.
#include "speech/wxespeak.h"

#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "speech/wxttspronunciationtable.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <unistd.h>

// Turns a speech request into a running eSpeak child. Speak and SpeakFile both go through DoSpeak,
// which ends the previous child, applies the pronunciation table if one is set, has BuildCommand
// assemble the arguments and starts the program. The methods share m_process: it is set while a
// child counts as running, and IsSpeaking, Stop and ProcessInput go by it. A rewritten file is a
// temporary copy named by m_tempFile, which has to last as long as the child that reads it.
wxIMPLEMENT_CLASS(wxEspeakProcess, wxProcess);
wxIMPLEMENT_DYNAMIC_CLASS(wxEspeak, wxEvtHandler);

namespace {

// True when the file exists and this process may read it.
bool IsReadableFile(const wxString& path)
{
    if (path.empty() || !wxFileExists(path))
        return false;
    return access(pnPathBytes(path).c_str(), R_OK) == 0;
}

void AddNumberOption(pnChildCommand& command, const char* option, int value)
{
    // -1 means unset: neither option nor value is passed. m_wordGap starts out that way, so "-g"
    // is absent by default.
    if (value == -1)
        return;
    command.AddArg(option);
    command.AddArg(std::to_string(value));
    command.Display(wxString::Format(wxT(" %s %d"), option, value));
}

void AddFlag(pnChildCommand& command, const char* option)
{
    command.AddArg(option);
    command.Display(wxString::Format(wxT(" %s"), option));
}

void CollectFiles(const wxString& folder, bool recurse, wxArrayString& names)
{
    wxDir dir;
    {
        wxLogNull quiet;
        if (!wxDirExists(folder) || !dir.Open(folder))
            return;
    }
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    if (!recurse)
        return;
    // One wxDir holds a single enumeration, so the folder names are gathered first; the recursion
    // then opens its own wxDir at each level.
    wxArrayString subfolders;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        subfolders.Add(name);
    for (const wxString& sub : subfolders)
        CollectFiles(folder + wxT("/") + sub, true, names);
}

} // namespace

// ---- wxEspeakProcess

void wxEspeakProcess::OnTerminate(int pid, int status)
{
    // Worked out before the base call, since m_owner is gone with this object afterwards. For a
    // process that is no longer the owner's current one the result is null, so a late end cannot
    // delete the copy a newer child is reading.
    wxEspeak* owner = m_owner && m_owner->m_process == this ? m_owner : nullptr;
    // The base deletes this object.
    pnOwnedChildProcess::OnTerminate(pid, status);
    if (owner)
        owner->DeleteTempFile();
}

// ---- wxEspeak

wxEspeak::wxEspeak()
{
    Init();
}

wxEspeak::~wxEspeak()
{
    DeleteTempFile();
    // The process object can outlive the wrapper while its child runs on, so the tie to it is cut
    // here.
    if (m_process)
        m_process->Detach();
}

// Only assigns fields: m_process and m_tempFile are forgotten, not ended or deleted, so call this
// while nothing is running.
void wxEspeak::Init()
{
    m_program = wxT("speak");
    m_voice = wxT("en-rp");
    m_variant = 0;
    m_speed = 170;
    m_pitch = 50;
    m_amplitude = 100;
    m_wordGap = -1;
    m_commandLine.clear();
    m_tempFile.clear();
    m_output.Clear();
    m_process = nullptr;
    m_pid = 0;
    m_pronunciationTable = nullptr;
    m_inDoSpeak = false;
}

bool wxEspeak::Speak(const wxString& text, int flags)
{
    return DoSpeak(text, false, flags, wxEmptyString);
}

bool wxEspeak::SpeakFile(const wxString& file, int flags, const wxString& wavFile)
{
    return DoSpeak(file, true, flags, wavFile);
}

bool wxEspeak::IsSpeaking() const
{
    return m_process != nullptr;
}

bool wxEspeak::Stop()
{
    // POSIX kill takes pid 0 as the caller's whole process group, so a zero pid must not reach
    // wxKill.
    if (!IsSpeaking() || m_pid == 0)
        return true;
    wxLogNull quiet;
    // wxKill returns 0 on success. m_process stays set until the child's end is handled, so
    // IsSpeaking can still be true right after this.
    return wxKill(m_pid, wxSIGKILL, nullptr, wxKILL_NOCHILDREN) == 0;
}

bool wxEspeak::ProcessInput()
{
    while (m_process && m_process->HasInput()) {
    }
    return true;
}

void wxEspeak::DeleteTempFile()
{
    if (!m_tempFile.empty() && wxFileExists(m_tempFile)) {
        wxLogNull quiet;
        wxRemoveFile(m_tempFile);
    }
}

wxString wxEspeak::GetRunVoice(const wxString& voice)
{
    if (voice.IsSameAs(wxT("en-rp"), false))
        return wxT("en-gb-x-rp");
    return voice;
}

wxString wxEspeak::GetVariantSuffix(int variant)
{
    if (variant >= 1 && variant <= 6)
        return wxString::Format(wxT("+m%d"), variant);
    // The numbers 10 to 13 map to 1 to 4: 12 gives "+f3", as 12 - 9 is 3.
    if (variant >= 10 && variant <= 13)
        return wxString::Format(wxT("+f%d"), variant - 9);
    if (variant == 20)
        return wxT("+whisper");
    if (variant == 21)
        return wxT("+croak");
    return wxString();
}

// Builds the arguments to run and their display form side by side, so an option added to one has
// to be added to the other. They can differ: with the default voice and variant 3 the child gets
// "-v en-gb-x-rp+m3" while the display reads "-v en-rp+m3", and the display names m_program even
// when a resolved path is run. An empty resolvedProgram is accepted so that DoSpeak can describe a
// request it has to refuse.
pnChildCommand wxEspeak::BuildCommand(const wxString& input, bool isFile, int flags,
                                      const wxString& wavFile, const wxString& resolvedProgram) const
{
    pnChildCommand command;
    command.AddPath(resolvedProgram.empty() ? m_program : resolvedProgram);
    command.DisplayQuoted(m_program);
    if (!m_voice.empty()) {
        const wxString suffix = GetVariantSuffix(m_variant);
        command.AddArg("-v");
        command.AddText(GetRunVoice(m_voice) + suffix);
        command.Display(wxT(" -v ") + pnExcerpt(m_voice) + suffix);
    }
    AddNumberOption(command, "-s", m_speed);
    AddNumberOption(command, "-a", m_amplitude);
    AddNumberOption(command, "-p", m_pitch);
    AddNumberOption(command, "-g", m_wordGap);
    // "-b" takes the input encoding as a number; alone it would swallow the
    // next option.
    if (flags & wxESPEAK_EIGHT_BIT)
        AddNumberOption(command, "-b", 2);
    if (flags & wxESPEAK_MARKUP)
        AddFlag(command, "-m");
    if (flags & wxESPEAK_QUIET)
        AddFlag(command, "-q");
    if (flags & wxESPEAK_NO_FINAL_PAUSE)
        AddFlag(command, "-z");
    if (isFile) {
        if (!wavFile.empty()) {
            command.AddArg("-w");
            command.AddPath(wavFile);
            command.Display(wxT(" -w "));
            command.DisplayQuoted(wavFile);
        }
        command.AddArg("-f");
        command.AddPath(input);
        command.Display(wxT(" -f "));
        command.DisplayQuoted(input);
    } else {
        // After "--" a text beginning with "-" is still the text to speak.
        command.AddArg("--");
        command.AddText(input);
        command.Display(wxT(" "));
        command.DisplayQuoted(input);
    }
    return command;
}

bool wxEspeak::DoSpeak(const wxString& textOrFile, bool isFile, int flags, const wxString& wavFile)
{
    // A request that arrives while this one waits for the previous child
    // (from an event handled meanwhile) is ignored.
    if (m_inDoSpeak)
        return false;
    m_inDoSpeak = true;
    // Clears the flag on every return below; otherwise one early return would make each later
    // request fail as nested.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{m_inDoSpeak};

    // The old child has to be gone before its temporary copy is deleted in the next step. If it
    // does not end within kStopWaitMs (3 seconds), the request fails and the copy stays.
    if (IsSpeaking() && !pnEndRunningChild(*this, kStopWaitMs))
        return false;
    DeleteTempFile();
    m_pid = 0;

    const bool rewrite = m_pronunciationTable && !(flags & wxESPEAK_NO_PRONUNCIATIONS);
    // A table edited since it was loaded is otherwise searched word by word
    // through its whole list for every word of the text.
    if (rewrite)
        m_pronunciationTable->Index();
    wxString input = textOrFile;
    if (isFile) {
        // A file that cannot be read is never spoken as an empty one.
        if (!IsReadableFile(textOrFile)) {
            m_commandLine = BuildCommand(textOrFile, true, flags, wavFile, wxString()).GetDisplay();
            return false;
        }
        if (rewrite) {
            wxString temp;
            {
                wxLogNull quiet;
                // This creates the file as well as naming it, so the rewriting fills an existing
                // file and keeps its permissions.
                temp = wxFileName::CreateTempFileName(wxT("espeakinput"));
            }
            if (temp.empty()) {
                m_commandLine = BuildCommand(textOrFile, true, flags, wavFile, wxString()).GetDisplay();
                return false;
            }
            // Recorded before the rewriting, so that DeleteTempFile can remove the copy if that
            // fails.
            m_tempFile = temp;
            if (!m_pronunciationTable->ReplaceStringsInFile(textOrFile, temp,
                                                            (flags & wxESPEAK_BLANK_TITLE_LINES) ? 1 : 0,
                                                            (flags & wxESPEAK_MARKUP) != 0)) {
                m_commandLine = BuildCommand(temp, true, flags, wavFile, wxString()).GetDisplay();
                DeleteTempFile();
                return false;
            }
            input = temp;
        }
    } else if (rewrite) {
        m_pronunciationTable->ReplaceStrings(textOrFile, input, (flags & wxESPEAK_MARKUP) != 0);
    }

    const wxString program = pnFindProgram(m_program);
    const pnChildCommand command = BuildCommand(input, isFile, flags, wavFile, program);
    // Stored before the start is tried, so the command can be shown even when the program was not
    // found.
    m_commandLine = command.GetDisplay();
    if (program.empty() || !pnStartOwnedChild(*this, command)) {
        // Nothing will read the copy.
        DeleteTempFile();
        return false;
    }
    return true;
}

int wxEspeak::GetSpeedFromPercent(int percent)
{
    // Linear from 80 at 0 to 390 at 100: 50 gives 155 + 80 = 235. The percentage is not clamped.
    return static_cast<int>(static_cast<double>(percent) / 100.0 * 310.0 + 80.0);
}

int wxEspeak::GetVolumeFromPercent(int percent)
{
    return percent * 2;
}

int wxEspeak::GetPitchFromPercent(int percent)
{
    // The cast drops the fraction: 50 gives 49.5 and so 49, while 100 gives 99.
    return static_cast<int>(static_cast<double>(percent) * 99.0 / 100.0);
}

wxArrayString wxEspeak::GetAvailableVoices(const wxString& voicesFolder)
{
    wxArrayString names;
    if (voicesFolder.empty() || !wxDirExists(voicesFolder))
        return names;
    wxString folder = voicesFolder;
    while (folder.length() > 1 && folder.EndsWith(wxT("/")))
        folder.RemoveLast();

    CollectFiles(folder, false, names);
    wxDir dir;
    {
        wxLogNull quiet;
        if (dir.Open(folder)) {
            wxString name;
            wxArrayString subfolders;
            for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
                subfolders.Add(name);
            for (const wxString& sub : subfolders) {
                if (sub != wxT("!v") && sub != wxT("mb") && sub != wxT("test"))
                    CollectFiles(folder + wxT("/") + sub, false, names);
            }
        }
    }
    // eSpeak NG keeps its voices in the data folder's "lang" tree; "voices"
    // holds only the variants ("!v") and the MBROLA voices.
    const wxFileName voices = wxFileName::DirName(folder);
    // A folder "/x/voices" leads to "/x/lang", which is searched to any depth, unlike the single
    // level of subfolders above.
    if (voices.GetDirCount() > 0 && voices.GetDirs().Last() == wxT("voices")) {
        wxFileName lang = voices;
        lang.RemoveLastDir();
        lang.AppendDir(wxT("lang"));
        if (lang.DirExists())
            CollectFiles(lang.GetPath(), true, names);
    }
    names.Sort();
    return names;
}

wxString wxEspeak::GetVoicesFolder(const wxString& program)
{
    wxArrayString argv;
    argv.Add(program);
    argv.Add(wxT("--version"));
    wxArrayString output;
    if (pnRunProgram(argv, true, &output) < 0)
        return wxString();
    for (const wxString& line : output) {
        const int at = line.Find(wxT("Data at:"));
        if (at == wxNOT_FOUND)
            continue;
        // 8 is the length of "Data at:", and the trimming removes the blanks around the path. The
        // first such line decides, even if nothing follows the label.
        wxString folder = line.Mid(static_cast<size_t>(at) + 8);
        folder.Trim(true).Trim(false);
        if (folder.empty())
            return wxString();
        return folder + wxT("/voices");
    }
    return wxString();
}
