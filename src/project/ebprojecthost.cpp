// The installed project host and the quiet host of runs without a person.
#include "project/ebprojecthost.h"

#include "preferences/ebsettings.h"
#include "widgets/wxuicustomization.h"

#include <cstdio>

namespace {

ebProjectHost* g_host = nullptr;

void WriteLine(const wxString& text)
{
    std::fputs(text.utf8_str().data(), stderr);
    if (!text.EndsWith(wxT("\n")))
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

ebProjectHost::ebProjectHost() = default;

ebProjectHost::~ebProjectHost() = default;

ebSettings& ebProjectHost::GetEditableSettings()
{
    if (!m_editableSettings)
        m_editableSettings.reset(new ebSettings(GetSettings()));
    return *m_editableSettings;
}

bool ebProjectHost::LoadBitmapResource(wxBitmap&, const wxString&, int)
{
    return false;
}

ebProjectHost& ebGetProjectHost()
{
    static ebQuietProjectHost quiet;
    return g_host ? *g_host : quiet;
}

ebProjectHost* ebSetProjectHost(ebProjectHost* host)
{
    ebProjectHost* previous = g_host;
    g_host = host;
    return previous;
}

void ebProjectHost::ShowHelp(int topic, wxWindow* parent)
{
    wxUICustomization::ShowHelpTopic(topic, parent);
}

ebQuietProjectHost::ebQuietProjectHost(const ebSettings* settings, wxStringTable* strings)
    : m_settings(settings), m_strings(strings)
{
}

ebQuietProjectHost::~ebQuietProjectHost() = default;

const ebSettings& ebQuietProjectHost::GetSettings()
{
    if (m_settings)
        return *m_settings;
    // Made on first use: the defaults' texts go through the translation.
    if (!m_defaults)
        m_defaults.reset(new ebSettings);
    return *m_defaults;
}

bool ebQuietProjectHost::Ask(const wxString& message, const wxString&, long)
{
    WriteLine(message);
    return false;
}

void ebQuietProjectHost::Report(const wxString& message, const wxString&, long)
{
    WriteLine(message);
}

void ebQuietProjectHost::AppendToLog(const wxString& text)
{
    std::fputs(text.utf8_str().data(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
