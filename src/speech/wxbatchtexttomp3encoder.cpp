// The idle-driven batch of WAV and MP3 steps.
#include "speech/wxbatchtexttomp3encoder.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "speech/pnchildprocess.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

// Makes a WAV file, and on request an MP3 file, from each input, running one child process at a
// time. Start checks the lists and calls Process, which must then be called again and again: while
// a child runs it only lets that child's wrapper process input, otherwise it starts the next step.
// m_currentIndex names the job and m_state the step begun last, going from STARTED to WAV, then
// with MP3 output to MP3 and back to WAV for the next job. A failed start, the end of the list and
// Stop return the state to IDLE.
wxIMPLEMENT_DYNAMIC_CLASS(wxBatchTextToMP3Encoder, wxEvtHandler);

namespace {

wxString WithExtension(const wxString& path, const wxChar* extension)
{
    wxString base = path;
    QuenlarkFileUtilities::StripExtension(base);
    return base + extension;
}

// The file's name as a message quotes it.
wxString BareName(const wxString& path)
{
    return pnPathExcerpt(wxFileName(path).GetFullName());
}

} // namespace

wxBatchTextToMP3Encoder::wxBatchTextToMP3Encoder()
{
    Init();
}

wxBatchTextToMP3Encoder::~wxBatchTextToMP3Encoder() = default;

void wxBatchTextToMP3Encoder::Init()
{
    m_mode = 0;
    m_speakFlags = 0;
    m_encoderFlags = 0;
    m_inputFiles.Clear();
    m_outputFiles.Clear();
    m_id3Infos.Clear();
    m_currentIndex = -1;
    m_state = wxBATCH_STATE_IDLE;
    m_statusFrame = nullptr;
    m_statusField = 0;
    m_verbosity = 0;
}

bool wxBatchTextToMP3Encoder::SetData(const wxArrayString& inputFiles, const wxArrayString& outputFiles,
                                      const wxID3InfoArray& id3Infos)
{
    // The three lists run in parallel by index. Their lengths are not compared here but in Start,
    // which refuses to run when they differ.
    m_inputFiles = inputFiles;
    m_outputFiles = outputFiles;
    m_id3Infos = id3Infos;
    return true;
}

bool wxBatchTextToMP3Encoder::Start(int mode, wxString* log)
{
    if (IsBusy() || m_inputFiles.IsEmpty() || m_outputFiles.GetCount() != m_inputFiles.GetCount()
        || m_id3Infos.GetCount() != m_inputFiles.GetCount())
        return false;
    m_state = wxBATCH_STATE_STARTED;
    // Process adds one before it uses the index, so the first job is 0.
    m_currentIndex = -1;
    m_mode = mode;
    return Process(log, nullptr);
}

bool wxBatchTextToMP3Encoder::IsBusy() const
{
    // A synthesizer or encoder still at work counts as busy even when the state is idle, so Start
    // cannot begin a batch on top of it.
    return m_espeak.IsSpeaking() || m_mp3Encoder.IsEncoding() || m_state != wxBATCH_STATE_IDLE;
}

bool wxBatchTextToMP3Encoder::Stop()
{
    const bool running = m_state != wxBATCH_STATE_IDLE;
    const bool speaking = m_espeak.IsSpeaking();
    const bool encoding = !speaking && m_mp3Encoder.IsEncoding();
    // The process id is taken before the wrapper's Stop, because m_pid is cleared once the child's
    // end is handled. It stays 0 between two steps, and the wait then returns at once.
    long killed = 0;
    if (speaking) {
        killed = m_espeak.m_pid;
        m_espeak.Stop();
    } else if (encoding) {
        killed = m_mp3Encoder.m_pid;
        m_mp3Encoder.Stop();
    }
    m_state = wxBATCH_STATE_IDLE;
    if (running) {
        // A child still inside a write could otherwise put a file back after
        // it has been removed.
        pnWaitForChildEnd(killed, speaking ? wxEspeak::kStopWaitMs : wxMP3Encoder::kStopWaitMs);
        RemoveUnfinishedFiles(speaking, encoding);
    }
    return true;
}

void wxBatchTextToMP3Encoder::RemoveUnfinishedFiles(bool wasSpeaking, bool wasEncoding)
{
    const int jobs = static_cast<int>(m_inputFiles.GetCount());
    // Before the first job and after the last one there is no current job, so nothing is removed.
    if (m_currentIndex < 0 || m_currentIndex >= jobs)
        return;
    const size_t current = static_cast<size_t>(m_currentIndex);
    wxArrayString doomed;
    if (m_mode & wxBATCH_ENCODE_MP3) {
        // The WAV files are only a means to the MP3 files: none stays, not
        // even one whose MP3 step failed earlier in the run.
        for (size_t i = 0; i <= current; ++i)
            doomed.Add(GetWavFile(i));
        // Only the MP3 file being written is incomplete. Stopping while job 2 is encoded removes
        // WAV files 0 to 2 and MP3 file 2, but keeps MP3 files 0 and 1.
        if (wasEncoding)
            doomed.Add(GetMp3File(current));
    } else if (wasSpeaking) {
        // Here the WAV files are the result, so the finished ones stay and only the one being
        // written goes.
        doomed.Add(GetWavFile(current));
    }
    wxLogNull quiet;
    for (const wxString& file : doomed) {
        if (wxFileExists(file))
            wxRemoveFile(file);
    }
}

wxString wxBatchTextToMP3Encoder::GetWavFile(size_t index) const
{
    return index < m_outputFiles.GetCount() ? WithExtension(m_outputFiles[index], wxT(".wav")) : wxString();
}

wxString wxBatchTextToMP3Encoder::GetMp3File(size_t index) const
{
    return index < m_outputFiles.GetCount() ? WithExtension(m_outputFiles[index], wxT(".mp3")) : wxString();
}

void wxBatchTextToMP3Encoder::ShowStatus(const wxString& text)
{
    if (m_statusFrame)
        m_statusFrame->SetStatusText(text, m_statusField);
}

bool wxBatchTextToMP3Encoder::Fail(const wxString& format, const wxString& file, const wxString& commandLine,
                                   wxString* log)
{
    m_state = wxBATCH_STATE_IDLE;
    // The format must hold exactly one %s, which takes the bare file name.
    const wxString message = wxString::Format(format, BareName(file));
    ShowStatus(message);
    if (log) {
        if (m_verbosity == 2)
            *log << commandLine << wxT("\n");
        *log << message;
    }
    return false;
}

bool wxBatchTextToMP3Encoder::Process(wxString* log, bool* finished)
{
    if (log)
        log->clear();
    if (finished)
        *finished = false;
    // Returns false with finished still false, as a failed start does; only the end of the list
    // sets finished to true.
    if (m_state == wxBATCH_STATE_IDLE)
        return false;

    if (m_espeak.IsSpeaking()) {
        m_espeak.ProcessInput();
        return true;
    }
    if (m_mp3Encoder.IsEncoding()) {
        m_mp3Encoder.ProcessInput();
        return true;
    }

    const bool mp3 = (m_mode & wxBATCH_ENCODE_MP3) != 0;
    const int jobs = static_cast<int>(m_inputFiles.GetCount());
    // With MP3 output a new job begins at the start or after an MP3 step, while state WAV falls
    // through to the encoder below. Without it each call that finds no child running moves on to
    // the next job.
    if (m_state == wxBATCH_STATE_STARTED || m_state == wxBATCH_STATE_MP3 || !mp3) {
        const int previous = m_currentIndex;
        ++m_currentIndex;
        if (previous >= 0 && mp3) {
            const wxString wav = GetWavFile(static_cast<size_t>(previous));
            // The previous job's WAV file goes only when its MP3 file is there. Otherwise it
            // stays, unless Stop removes it later in the run.
            if (wxFileExists(wav) && wxFileExists(GetMp3File(static_cast<size_t>(previous)))) {
                wxLogNull quiet;
                wxRemoveFile(wav);
            }
        }
        // With two jobs, the index reaches 2 on the call after the last step. That call still
        // removes the last WAV file above before it reports the end.
        if (m_currentIndex >= jobs) {
            m_state = wxBATCH_STATE_IDLE;
            if (log)
                *log << _("Finished encoding files.");
            if (finished)
                *finished = true;
            return false;
        }
        m_state = wxBATCH_STATE_WAV;
        const size_t index = static_cast<size_t>(m_currentIndex);
        const wxString wav = GetWavFile(index);
        ShowStatus(wxString::Format(_("Creating WAV file %s (%d of %d)"), BareName(wav), m_currentIndex + 1, jobs));
        if (m_espeak.SpeakFile(m_inputFiles[index], m_speakFlags, wav)) {
            if (log && m_verbosity == 2)
                *log << m_espeak.m_commandLine;
            return true;
        }
        return Fail(_("*** Sorry, could not create WAV file %s"), wav, m_espeak.m_commandLine, log);
    }

    if (m_state == wxBATCH_STATE_WAV) {
        // Set before the encoder starts, so that the next call without a running child goes on to
        // the next job. If the start fails, Fail sets the state to idle instead.
        m_state = wxBATCH_STATE_MP3;
        const size_t index = static_cast<size_t>(m_currentIndex);
        m_mp3Encoder.m_id3Info = m_id3Infos[index];
        // The two bits are added to the member, so any other encoder flags set there still apply,
        // and these two stay set for later jobs.
        m_encoderFlags |= wxMP3ENCODER_ID3_TAGS | wxMP3ENCODER_QUIET;
        const wxString wav = GetWavFile(index);
        const wxString mp3File = GetMp3File(index);
        ShowStatus(wxString::Format(_("Creating MP3 file %s (%d of %d)"), BareName(mp3File), m_currentIndex + 1,
                                    jobs));
        if (m_mp3Encoder.Encode(wav, mp3File, m_encoderFlags)) {
            if (log && m_verbosity == 2)
                *log << m_mp3Encoder.m_commandLine;
            return true;
        }
        return Fail(_("*** Sorry, could not create MP3 file %s"), mp3File, m_mp3Encoder.m_commandLine, log);
    }
    return false;
}
