// Helpers of the speech window tests: a speech host that records saves and
// offers a phoneme page, and the page provider of the real program installed.
#pragma once

#include "preferencestestsupport.h"
#include "speechgui/ebspeechhost.h"
#include "speechgui/ebspeechpreferencespages.h"

namespace speechguitest {

// Installed for its whole life.
class RecordingSpeechHost : public ebStandaloneSpeechHost {
public:
    RecordingSpeechHost() : m_previous(ebSetSpeechHost(this)) {}
    ~RecordingSpeechHost() override { ebSetSpeechHost(m_previous); }
    void SavePronunciationTable() override { ++m_saves; }
    bool LoadPhonemePage(wxString& html) override
    {
        html = wxT("<html><body><p>Phonemes are written in [[brackets]].</p></body></html>");
        return true;
    }

    int m_saves = 0;

private:
    ebSpeechHost* m_previous;
};

// The Speech and MP3 pages join every Preferences dialog while it lives.
class SpeechPages {
public:
    SpeechPages() : m_previous(ebSetPreferencesPageProvider(&m_pages)) {}
    ~SpeechPages() { ebSetPreferencesPageProvider(m_previous); }

private:
    ebSpeechPreferencesPages m_pages;
    ebPreferencesPageProvider* m_previous;
};

} // namespace speechguitest
