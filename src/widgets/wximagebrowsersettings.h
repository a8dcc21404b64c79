// What the image chooser remembers between uses (its rectangle, folder and
// sash position), the home folder its home button leads to and the thumbnail
// cache it uses.  This base keeps the values itself; the application supplies
// a subclass that keeps them in its settings.
#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxImageCache;

class wxImageBrowserSettings : public wxObject {
public:
    wxImageBrowserSettings() { Init(); }
    ~wxImageBrowserSettings() override = default;

    // Rectangle 0, 0, 500 x 400, no folder, sash 180, no cache.  The home
    // folder is left alone.
    void Init();

    virtual void SetImageBrowserRect(const wxRect& rect);
    virtual wxRect GetImageBrowserRect() const;
    virtual void SetImageDir(const wxString& folder);
    virtual wxString GetImageDir() const;
    virtual void SetHomeFolder(const wxString& folder);
    virtual wxString GetHomeFolder() const;
    virtual void SetImageBrowserSashSize(int position);
    virtual int GetImageBrowserSashSize() const;
    // The cache is not owned; null means the chooser works without one.
    virtual void SetImageCache(wxImageCache* cache);
    virtual wxImageCache* GetImageCache() const;

private:
    int m_x, m_y, m_width, m_height;
    wxString m_imageDir;
    int m_sashSize;
    wxImageCache* m_imageCache;
    wxString m_homeFolder;
};
