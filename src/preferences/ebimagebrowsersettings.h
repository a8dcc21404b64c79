// The image chooser's remembered state kept in the application settings:
// its rectangle ("Windows/ImageBrowserX", "Windows/ImageBrowserY",
// "Windows/ImageBrowserWidth", "Windows/ImageBrowserHeight"), its folder
// ("Files/ImageBrowserPath") and sash ("Windows/ImageBrowserSash"); the home
// folder is always the design-template folder ("Misc/TemplateDir"), and the
// thumbnail cache is the application's.
#pragma once

#include "widgets/wximagebrowsersettings.h"

class ebSettings;

class ebImageBrowserSettings : public wxImageBrowserSettings {
public:
    // Both are the application's and outlive this object: the settings it
    // reads and writes, and the pointer that holds the thumbnail cache.
    ebImageBrowserSettings(ebSettings& settings, wxImageCache*& cache);

    void SetImageBrowserRect(const wxRect& rect) override;
    wxRect GetImageBrowserRect() const override;
    void SetImageDir(const wxString& folder) override;
    wxString GetImageDir() const override;
    // The home folder follows the template folder; setting it does nothing.
    void SetHomeFolder(const wxString& folder) override;
    wxString GetHomeFolder() const override;
    void SetImageBrowserSashSize(int position) override;
    int GetImageBrowserSashSize() const override;
    // Puts the given cache in the application's place (the application then
    // deletes it at exit; the one it held before is the caller's).
    void SetImageCache(wxImageCache* cache) override;
    // The application's thumbnail cache, so that every chooser uses it.
    wxImageCache* GetImageCache() const override;

private:
    ebSettings& m_settings;
    wxImageCache*& m_cache;
};
