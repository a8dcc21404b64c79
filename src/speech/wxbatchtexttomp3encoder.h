// Turns a list of text or HTML files into WAV files and, in MP3 mode, MP3
// files with ID3 tags, one child process at a time, advanced one step per
// call of Process from the main window's idle handler.
#pragma once

#include "speech/wxespeak.h"
#include "speech/wxmp3encoder.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

// Mode bit of Start: make MP3 files from the WAV files.
enum { wxBATCH_ENCODE_MP3 = 0x01 };

// The batch encoder's state.
enum {
    wxBATCH_STATE_IDLE = 0,
    wxBATCH_STATE_STARTED = 1,
    wxBATCH_STATE_WAV = 2,
    wxBATCH_STATE_MP3 = 3
};

// Where the batch shows its progress: the application hands in its main
// window's status bar, tests a recorder.
class wxBatchStatusDisplay {
public:
    virtual ~wxBatchStatusDisplay() = default;
    virtual void SetStatusText(const wxString& text, int field) = 0;
};

class wxBatchTextToMP3Encoder : public wxEvtHandler {
public:
    wxBatchTextToMP3Encoder();
    // Children still running are left to end on their own.
    ~wxBatchTextToMP3Encoder() override;

    void Init();

    // Replaces the three job lists with copies; true.
    virtual bool SetData(const wxArrayString& inputFiles, const wxArrayString& outputFiles,
                         const wxID3InfoArray& id3Infos);
    // Starts the batch and its first step. False, with nothing changed, when
    // busy, without jobs or with lists of different lengths; false too when
    // the first step could not be started (the log then says so).
    virtual bool Start(int mode, wxString* log = nullptr);
    // One step: drains the running child, or starts the next WAV or MP3 step,
    // or finishes. The log (emptied first) receives this step's text; the
    // finished flag is set when the last job has been done. True while a
    // step runs or has just been started.
    virtual bool Process(wxString* log = nullptr, bool* finished = nullptr);
    // True while a child runs or a batch is under way.
    virtual bool IsBusy() const;
    // Kills the running child, waits a bounded time for it to end and ends
    // the batch. Sections finished before keep their files (their MP3 files
    // in MP3 mode, their WAV files otherwise); the files of the section
    // under way, and in MP3 mode every WAV file of the run, are removed, so
    // nothing half-made is left looking finished.
    virtual bool Stop();

    // The WAV and MP3 paths of a job: its output path with its extension
    // replaced.
    wxString GetWavFile(size_t index) const;
    wxString GetMp3File(size_t index) const;
    size_t GetJobCount() const { return m_inputFiles.GetCount(); }

    int m_mode;
    int m_speakFlags;
    int m_encoderFlags;
    wxEspeak m_espeak;
    wxMP3Encoder m_mp3Encoder;
    wxArrayString m_inputFiles;
    wxArrayString m_outputFiles;
    wxID3InfoArray m_id3Infos;
    int m_currentIndex;
    int m_state;
    wxBatchStatusDisplay* m_statusFrame;  // not owned
    int m_statusField;
    int m_verbosity;

private:
    void RemoveUnfinishedFiles(bool wasSpeaking, bool wasEncoding);
    void ShowStatus(const wxString& text);
    bool Fail(const wxString& format, const wxString& file, const wxString& commandLine, wxString* log);

    wxDECLARE_DYNAMIC_CLASS(wxBatchTextToMP3Encoder);
};
