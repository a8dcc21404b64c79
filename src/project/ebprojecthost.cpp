// The project's context and the quiet host of runs without a person.
#include "project/ebprojecthost.h"

#include "cover/cddesignerservices.h"
#include "preferences/ebsettings.h"

#include <cstdio>

namespace {

void WriteLine(const wxString& text)
{
    std::fputs(text.utf8_str().data(), stderr);
    if (!text.EndsWith(wxT("\n")))
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

ebProjectContext::ebProjectContext() = default;

ebProjectContext::~ebProjectContext() = default;

ebSettings& ebProjectContext::GetEditableSettings()
{
    if (!m_editableSettings)
        m_editableSettings.reset(new ebSettings(GetSettings()));
    return *m_editableSettings;
}

bool ebProjectContext::LoadBitmapResource(wxBitmap&, const wxString&, int)
{
    return false;
}

cdDesignerServices& ebProjectContext::GetDesignerServices()
{
    if (!m_plainDesignerServices)
        m_plainDesignerServices = std::make_unique<cdPlainDesignerServices>();
    return *m_plainDesignerServices;
}

const ebProjectHost& ebMissingProjectHost(const char* who)
{
    wxFAIL_MSG(wxString::Format(wxT("%s was handed no project host"), who));
    static ebQuietProjectHost standIn;
    return standIn.Host();
}

ebQuietProjectHost::ebQuietProjectHost(const ebSettings* settings, wxStringTable* strings)
    : m_settings(settings), m_strings(strings), m_host(*this, *this, *this)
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
    // A question answered "no" is no report of why the work stopped: the
    // caller still says so.
    WriteLine(message);
    return false;
}

void ebQuietProjectHost::Report(const wxString& message, const wxString&, long)
{
    ++m_reports;
    WriteLine(message);
}

void ebQuietProjectHost::AppendToLog(const wxString& text)
{
    std::fputs(text.utf8_str().data(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
