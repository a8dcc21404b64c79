// What the speech windows need from the running program: its speech wrapper
// (which reads aloud and says words), its pronunciation table and the saving
// of it, and the page that explains the phoneme syntax.  Whoever opens a
// speech window hands it a host: the application its own, tests their
// recorders.
#pragma once

#include <wx/string.h>

#include <memory>

class wxEspeak;
class wxTTSPronunciationTable;

// Help topics of the speech windows.
enum {
    ebHELP_PRONUNCIATIONS = 1007,
    ebHELP_GENERATE_AUDIO = 1008
};

class ebSpeechHost {
public:
    virtual ~ebSpeechHost() = default;

    virtual wxEspeak& GetSpeech() = 0;
    virtual wxTTSPronunciationTable& GetPronunciationTable() = 0;
    // Writes the table to the user's pronunciation file; a failure is not
    // reported.
    virtual void SavePronunciationTable() = 0;
    // The HTML of "Resources/phoneme.htm"; false, with the text unchanged,
    // when it cannot be read.
    virtual bool LoadPhonemePage(wxString& html) = 0;
};

// A host of its own: a speech wrapper with its defaults and the table
// attached, an empty table that is never saved, no phoneme page.
class ebStandaloneSpeechHost : public ebSpeechHost {
public:
    ebStandaloneSpeechHost();
    ~ebStandaloneSpeechHost() override;

    wxEspeak& GetSpeech() override { return *m_speech; }
    wxTTSPronunciationTable& GetPronunciationTable() override { return *m_table; }
    void SavePronunciationTable() override {}
    bool LoadPhonemePage(wxString&) override { return false; }

private:
    std::unique_ptr<wxTTSPronunciationTable> m_table;
    std::unique_ptr<wxEspeak> m_speech;
};
