// The LAME wrapper: command building with ID3 tags, start, output capture and stop.
#include "speech/wxmp3encoder.h"

#include "foundation/pnlauncher.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/log.h>
#include <wx/utils.h>

// Runs LAME on one WAV file at a time. Encode ends any child still running, has BuildCommand
// assemble the arguments from the fields and m_id3Info, and starts the program. The caller then
// drains the output with ProcessInput and asks IsEncoding whether the child is still running;
// both, like Stop, go by m_process. Tags, bit rate and options must be set before Encode is
// called, since they are read while the command is built.
wxIMPLEMENT_CLASS(wxMP3EncoderProcess, wxProcess);
wxIMPLEMENT_DYNAMIC_CLASS(wxMP3Encoder, wxEvtHandler);

namespace {

void AddTag(pnChildCommand& command, const char* option, const wxString& value)
{
    // An empty value drops its option too; passed alone, "--tt" would take the next argument as
    // the title.
    if (value.empty())
        return;
    command.AddArg(option);
    command.AddText(value);
    command.Display(wxString::Format(wxT(" %s "), option));
    command.DisplayQuoted(value);
}

// LAME reads a file argument that begins with "-" as an option.
wxString AsFileArgument(const wxString& path)
{
    // "-a.wav" becomes "./-a.wav", which names the same file but is no option. The display form
    // keeps the path as given.
    if (path.StartsWith(wxT("-")))
        return wxT("./") + path;
    return path;
}

} // namespace

// ---- wxID3Info

void wxID3Info::Init()
{
    m_title.clear();
    m_artist.clear();
    m_album.clear();
    m_year.clear();
    m_comment.clear();
    m_genre.clear();
    m_track = -1;
    m_trackCount = -1;
}

bool wxID3Info::operator==(const wxID3Info& other) const
{
    // Compares all eight fields; a field added to the class has to be added here and in Init as
    // well.
    return m_title == other.m_title && m_artist == other.m_artist && m_album == other.m_album
        && m_year == other.m_year && m_comment == other.m_comment && m_genre == other.m_genre
        && m_track == other.m_track && m_trackCount == other.m_trackCount;
}

// ---- wxMP3Encoder

wxMP3Encoder::wxMP3Encoder()
{
    Init();
}

wxMP3Encoder::~wxMP3Encoder()
{
    if (m_process)
        m_process->Detach();
}

void wxMP3Encoder::Init()
{
    m_program = wxT("lame");
    m_bitRate = -1;
    m_options.clear();
    m_id3Info.Init();
    m_commandLine.clear();
    m_output.Clear();
    m_process = nullptr;
    m_pid = 0;
    m_inEncode = false;
}

bool wxMP3Encoder::IsEncoding() const
{
    return m_process != nullptr;
}

bool wxMP3Encoder::Stop()
{
    // A pid of 0 would make POSIX kill signal the caller's own process group, so it is stopped
    // here.
    if (!IsEncoding() || m_pid == 0)
        return true;
    wxLogNull quiet;
    return wxKill(m_pid, wxSIGKILL, nullptr, wxKILL_NOCHILDREN) == 0;
}

bool wxMP3Encoder::ProcessInput()
{
    while (m_process && m_process->HasInput()) {
    }
    return true;
}

pnChildCommand wxMP3Encoder::BuildCommand(const wxString& wavFile, const wxString& mp3File, int flags,
                                          const wxString& resolvedProgram) const
{
    pnChildCommand command;
    command.AddPath(resolvedProgram.empty() ? m_program : resolvedProgram);
    command.DisplayQuoted(m_program);
    if (flags & wxMP3ENCODER_QUIET) {
        command.AddArg("--quiet");
        command.Display(wxT(" --quiet"));
    }
    if (m_bitRate != -1) {
        command.AddArg("-b");
        command.AddArg(std::to_string(m_bitRate));
        command.Display(wxString::Format(wxT(" -b %d"), m_bitRate));
    }
    if (!m_options.empty()) {
        // LAME would take the whole string as one argument, so each piece is added on its own; the
        // display shows the string unsplit.
        for (const wxString& option : QuenlarkFileUtilities::SplitCommand(m_options))
            command.AddText(option);
        command.Display(wxT(" ") + m_options);
    }
    if (flags & wxMP3ENCODER_ID3_TAGS) {
        AddTag(command, "--tt", m_id3Info.m_title);
        AddTag(command, "--ta", m_id3Info.m_artist);
        AddTag(command, "--tl", m_id3Info.m_album);
        AddTag(command, "--ty", m_id3Info.m_year);
        AddTag(command, "--tc", m_id3Info.m_comment);
        AddTag(command, "--tg", m_id3Info.m_genre);
        // Track 3 of 12 gives "3/12"; with m_trackCount at 0 or -1 it is just "3". Without a track
        // the count is not passed either.
        if (m_id3Info.m_track != -1) {
            wxString track = wxString::Format(wxT("%d"), m_id3Info.m_track);
            if (m_id3Info.m_trackCount > 0)
                track << wxT("/") << m_id3Info.m_trackCount;
            AddTag(command, "--tn", track);
        }
    }
    command.AddPath(AsFileArgument(wavFile));
    command.AddPath(AsFileArgument(mp3File));
    command.Display(wxT(" "));
    command.DisplayQuoted(wavFile);
    command.Display(wxT(" "));
    command.DisplayQuoted(mp3File);
    return command;
}

bool wxMP3Encoder::Encode(const wxString& wavFile, const wxString& mp3File, int flags)
{
    if (m_inEncode)
        return false;
    m_inEncode = true;
    // Resets the flag however the function is left, or later calls would all return false.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{m_inEncode};

    if (IsEncoding() && !pnEndRunningChild(*this, kStopWaitMs))
        return false;
    m_pid = 0;

    const wxString program = pnFindProgram(m_program);
    const pnChildCommand command = BuildCommand(wavFile, mp3File, flags, program);
    // Stored ahead of the check below, so a missing program still leaves a command to show.
    m_commandLine = command.GetDisplay();
    if (program.empty())
        return false;

    return pnStartOwnedChild(*this, command);
}
