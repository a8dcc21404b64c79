// Helpers of the speech window tests: a speech host that records saves and
// offers a phoneme page.
#pragma once

#include "preferencestestsupport.h"
#include "speechgui/ebspeechhost.h"

namespace speechguitest {

class RecordingSpeechHost : public ebStandaloneSpeechHost {
public:
    void SavePronunciationTable() override { ++m_saves; }
    bool LoadPhonemePage(wxString& html) override
    {
        html = m_phonemePage;
        return true;
    }

    int m_saves = 0;
    wxString m_phonemePage = wxT("<html><body><p>Phonemes are written in [[brackets]].</p></body></html>");
};

} // namespace speechguitest
