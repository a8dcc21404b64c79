// The image chooser's state in the application settings.
#include "preferences/ebimagebrowsersettings.h"

#include "preferences/ebsettings.h"

// The cache is held as a reference to the application's pointer, not as the pointer's present
// value. A cache that the application creates or replaces later is therefore seen here too.
ebImageBrowserSettings::ebImageBrowserSettings(ebSettings& settings, wxImageCache*& cache)
    : m_settings(settings), m_cache(cache)
{
}

// Stored as four separate numbers without range checks: a rectangle of (10, 20, 640, 480) gives X
// 10, Y 20, width 640 and height 480, and GetImageBrowserRect puts the same one together again.
void ebImageBrowserSettings::SetImageBrowserRect(const wxRect& rect)
{
    m_settings.m_imageBrowserX = rect.x;
    m_settings.m_imageBrowserY = rect.y;
    m_settings.m_imageBrowserWidth = rect.width;
    m_settings.m_imageBrowserHeight = rect.height;
}

wxRect ebImageBrowserSettings::GetImageBrowserRect() const
{
    return wxRect(m_settings.m_imageBrowserX, m_settings.m_imageBrowserY, m_settings.m_imageBrowserWidth,
                  m_settings.m_imageBrowserHeight);
}

void ebImageBrowserSettings::SetImageDir(const wxString& folder)
{
    m_settings.m_imageBrowserPath = folder;
}

wxString ebImageBrowserSettings::GetImageDir() const
{
    return m_settings.m_imageBrowserPath;
}

void ebImageBrowserSettings::SetHomeFolder(const wxString&) {}

wxString ebImageBrowserSettings::GetHomeFolder() const
{
    // Read afresh at each call, so a new template folder takes effect at once.
    return m_settings.m_templateDir;
}

void ebImageBrowserSettings::SetImageBrowserSashSize(int position)
{
    m_settings.m_imageBrowserSash = position;
}

int ebImageBrowserSettings::GetImageBrowserSashSize() const
{
    return m_settings.m_imageBrowserSash;
}

void ebImageBrowserSettings::SetImageCache(wxImageCache* cache)
{
    // This overwrites the application's own pointer and deletes nothing; a caller that needs the
    // old cache must fetch it with GetImageCache first.
    m_cache = cache;
}

wxImageCache* ebImageBrowserSettings::GetImageCache() const
{
    return m_cache;
}
