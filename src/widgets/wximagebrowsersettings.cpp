// The image chooser's remembered values, kept in the object itself.
#include "widgets/wximagebrowsersettings.h"

// Writes the fields directly, not through the virtual setters, so a subclass that stores the
// values elsewhere does not see this reset.
void wxImageBrowserSettings::Init()
{
    m_x = 0;
    m_y = 0;
    m_width = 500;
    m_height = 400;
    m_imageDir.clear();
    m_sashSize = 180;
    // Only the pointer is dropped; the cache itself is not deleted.
    m_imageCache = nullptr;
}

// Stored as given, with no check on position or size: a rectangle at 10, 20 of 300 x 200 comes
// back exactly so from GetImageBrowserRect.
void wxImageBrowserSettings::SetImageBrowserRect(const wxRect& rect)
{
    m_x = rect.x;
    m_y = rect.y;
    m_width = rect.width;
    m_height = rect.height;
}

wxRect wxImageBrowserSettings::GetImageBrowserRect() const
{
    return wxRect(m_x, m_y, m_width, m_height);
}

void wxImageBrowserSettings::SetImageDir(const wxString& folder) { m_imageDir = folder; }
wxString wxImageBrowserSettings::GetImageDir() const { return m_imageDir; }
void wxImageBrowserSettings::SetHomeFolder(const wxString& folder) { m_homeFolder = folder; }
wxString wxImageBrowserSettings::GetHomeFolder() const { return m_homeFolder; }
// No limits are applied, so a negative position is kept too.
void wxImageBrowserSettings::SetImageBrowserSashSize(int position) { m_sashSize = position; }
int wxImageBrowserSettings::GetImageBrowserSashSize() const { return m_sashSize; }
void wxImageBrowserSettings::SetImageCache(wxImageCache* cache) { m_imageCache = cache; }
wxImageCache* wxImageBrowserSettings::GetImageCache() const { return m_imageCache; }
