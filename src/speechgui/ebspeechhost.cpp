// The installed speech host and the standalone one.
#include "speechgui/ebspeechhost.h"

#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"

namespace {

ebSpeechHost* g_host = nullptr;

} // namespace

ebStandaloneSpeechHost::ebStandaloneSpeechHost()
    : m_table(new wxTTSPronunciationTable), m_speech(new wxEspeak)
{
    m_speech->m_pronunciationTable = m_table.get();
}

ebStandaloneSpeechHost::~ebStandaloneSpeechHost() = default;

ebSpeechHost& ebGetSpeechHost()
{
    static ebStandaloneSpeechHost standalone;
    return g_host ? *g_host : standalone;
}

ebSpeechHost* ebSetSpeechHost(ebSpeechHost* host)
{
    ebSpeechHost* previous = g_host;
    g_host = host;
    return previous;
}
