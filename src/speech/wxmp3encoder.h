// The MP3 encoder LAME driven as an asynchronous child process: turns one
// WAV file into one MP3 file with ID3 tags.
#pragma once

#include "foundation/pnowningarray.h"
#include "speech/pnchildprocess.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/process.h>
#include <wx/string.h>

class wxMP3Encoder;

// Encoder flags.
enum {
    wxMP3ENCODER_ID3_TAGS = 0x04,  // tag options from m_id3Info
    wxMP3ENCODER_QUIET = 0x08      // "--quiet"
};

// The ID3 tags of one MP3 file; numbers are -1 when unset.
class wxID3Info {
public:
    wxID3Info() { Init(); }

    void Init();
    void Copy(const wxID3Info& other) { *this = other; }
    bool operator==(const wxID3Info& other) const;
    bool operator!=(const wxID3Info& other) const { return !(*this == other); }

    wxString m_title;    // --tt
    wxString m_artist;   // --ta
    wxString m_album;    // --tl
    wxString m_year;     // --ty
    wxString m_comment;  // --tc
    wxString m_genre;    // --tg
    int m_track;         // --tn
    int m_trackCount;    // written after the track as "/N" when above 0
};

typedef pnOwningArray<wxID3Info> wxID3InfoArray;

// The child process of a wxMP3Encoder.
class wxMP3EncoderProcess : public pnOwnedChildProcess<wxMP3Encoder> {
public:
    explicit wxMP3EncoderProcess(wxMP3Encoder* owner) : pnOwnedChildProcess(owner) {}

private:
    wxDECLARE_CLASS(wxMP3EncoderProcess);
};

class wxMP3Encoder : public wxEvtHandler {
public:
    wxMP3Encoder();
    // A child still running is left to end on its own.
    ~wxMP3Encoder() override;

    void Init();

    // Stops a running child, builds the command and starts LAME. False, with
    // nothing started, when the program is not an executable file (found on
    // PATH for a bare name), the killed child does not end in time, or the
    // call comes while this encoder is already inside Encode. m_commandLine
    // holds the command's display form.
    virtual bool Encode(const wxString& wavFile, const wxString& mp3File, int flags);
    // True from a successful start until the child's end has been handled.
    virtual bool IsEncoding() const;
    // Sends SIGKILL to the running child; true when nothing runs or the
    // signal was delivered. Does not wait.
    virtual bool Stop();

    // Reads the running child's output; always true.
    bool ProcessInput();

    // The display form of the command, as Encode stores it in m_commandLine,
    // and the arguments actually run.
    pnChildCommand BuildCommand(const wxString& wavFile, const wxString& mp3File, int flags,
                                const wxString& resolvedProgram) const;

    wxString m_program;
    int m_bitRate;
    wxString m_options;
    wxID3Info m_id3Info;
    wxString m_commandLine;
    wxArrayString m_output;
    wxMP3EncoderProcess* m_process;
    long m_pid;

    // How long a new request waits for a killed child to end.
    static const int kStopWaitMs = 3000;

private:
    bool m_inEncode;

    wxDECLARE_DYNAMIC_CLASS(wxMP3Encoder);
};
