// The speech synthesizer eSpeak driven as an asynchronous child process:
// speaks a text or a text or HTML file, optionally into a WAV file, after
// rewriting it through the user's pronunciation table.
#pragma once

#include "speech/pnchildprocess.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/process.h>
#include <wx/string.h>

class wxTTSPronunciationTable;
class wxEspeak;

// Speech flags; bits may be combined.
enum {
    wxESPEAK_EIGHT_BIT = 0x01,          // 8-bit input ("-b 2")
    wxESPEAK_MARKUP = 0x02,             // the input holds markup ("-m")
    wxESPEAK_QUIET = 0x04,              // "-q"
    wxESPEAK_NO_FINAL_PAUSE = 0x08,     // "-z"
    wxESPEAK_NO_PRONUNCIATIONS = 0x10,  // not rewritten through the table
    wxESPEAK_BLANK_TITLE_LINES = 0x20   // a rewritten file loses its title text
};

// The child process of a wxEspeak.
class wxEspeakProcess : public pnOwnedChildProcess<wxEspeak> {
public:
    explicit wxEspeakProcess(wxEspeak* owner) : pnOwnedChildProcess(owner) {}

    // As the base; the end of the wrapper's current child also deletes the
    // wrapper's temporary copy of the spoken file, which only that child read.
    void OnTerminate(int pid, int status) override;

private:
    wxDECLARE_CLASS(wxEspeakProcess);
};

class wxEspeak : public wxEvtHandler {
public:
    wxEspeak();
    // Deletes the temporary file. A child still running is left to end on
    // its own (the main window stops speech before the program ends).
    ~wxEspeak() override;

    void Init();

    // Speaks a text (never into a WAV file).
    virtual bool Speak(const wxString& text, int flags = 0);
    // Speaks a text or HTML file, into the WAV file when its path is not empty.
    virtual bool SpeakFile(const wxString& file, int flags = 0, const wxString& wavFile = wxEmptyString);
    // Stops a running child, builds the command and starts eSpeak. False,
    // with nothing started, when the program is not an executable file (found
    // on PATH for a bare name), a file to speak cannot be read, the killed
    // child does not end in time, or the call comes while this wrapper is
    // already inside DoSpeak. m_commandLine holds the command's display form
    // whenever it could be built. A file rewritten through the pronunciation
    // table is spoken from a temporary copy that only its owner may read; the
    // copy is deleted when the child ends, when nothing could be started, at
    // the next request or with the wrapper (m_tempFile keeps its name).
    virtual bool DoSpeak(const wxString& textOrFile, bool isFile, int flags, const wxString& wavFile);
    // True from a successful start until the child's end has been handled.
    virtual bool IsSpeaking() const;
    // Sends SIGKILL to the running child; true when nothing runs or the
    // signal was delivered. Does not wait.
    virtual bool Stop();

    // Reads the running child's output; always true.
    bool ProcessInput();
    // Deletes the file named by m_tempFile (the name stays).
    void DeleteTempFile();

    // The display form of the command for a request, as DoSpeak stores it
    // in m_commandLine, and the arguments actually run. inputPath is the
    // file given to eSpeak (file mode) or the text to speak.
    pnChildCommand BuildCommand(const wxString& inputPath, bool isFile, int flags,
                                const wxString& wavFile, const wxString& resolvedProgram) const;

    // The voice given to eSpeak for a stored voice name: "en-rp", which
    // eSpeak NG does not have, becomes its "en-gb-x-rp".
    static wxString GetRunVoice(const wxString& voice);
    // The suffix of a variant number ("+m1".."+m6", "+f1".."+f4", "+whisper",
    // "+croak"; empty for any other number).
    static wxString GetVariantSuffix(int variant);

    // From the percentages of the preferences to eSpeak's units.
    static int GetSpeedFromPercent(int percent);
    static int GetVolumeFromPercent(int percent);
    static int GetPitchFromPercent(int percent);

    // The sorted names of the voice files in the folder and its subfolders
    // (but "!v", "mb" and "test"), and, where the folder is the "voices"
    // folder of an eSpeak NG data folder, of every file under the data
    // folder's "lang" tree. Empty for an empty or missing folder.
    static wxArrayString GetAvailableVoices(const wxString& voicesFolder);
    // The "voices" folder of the data folder the program reports on its
    // "Data at:" line (eSpeak NG's "--version"); empty when it reports none.
    static wxString GetVoicesFolder(const wxString& program);

    wxString m_program;
    wxString m_voice;
    int m_variant;
    int m_speed;
    int m_pitch;
    int m_amplitude;
    int m_wordGap;
    wxString m_commandLine;
    wxString m_tempFile;
    wxArrayString m_output;
    wxEspeakProcess* m_process;
    long m_pid;
    wxTTSPronunciationTable* m_pronunciationTable;

    // How long a new request waits for a killed child to end.
    static const int kStopWaitMs = 3000;

private:
    bool m_inDoSpeak;

    wxDECLARE_DYNAMIC_CLASS(wxEspeak);
};
