// The standalone speech host.
#include "speechgui/ebspeechhost.h"

#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"

ebStandaloneSpeechHost::ebStandaloneSpeechHost()
    : m_table(new wxTTSPronunciationTable), m_speech(new wxEspeak)
{
    // The wrapper holds a plain pointer: m_table is declared before m_speech, so the table
    // outlives the wrapper on destruction.
    m_speech->m_pronunciationTable = m_table.get();
}

// Defined here because the unique_ptrs can only delete types that are complete.
ebStandaloneSpeechHost::~ebStandaloneSpeechHost() = default;
