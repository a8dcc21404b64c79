// The cover designer's services made of this library's browsers: the cached
// image chooser and the browser of design templates.
#pragma once

#include "cover/cddesignerservices.h"

class cdBrowserDesignerServices : public cdDesignerServices {
public:
    // The settings are the application's (not owned; null: the designer
    // keeps its own).
    explicit cdBrowserDesignerServices(wxImageBrowserSettings* settings = nullptr) : m_settings(settings) {}

    wxImageBrowserSettings* GetImageBrowserSettings() override { return m_settings; }
    // The cached image chooser (wxCachedImageBrowserDialog::ChooseImage).
    wxString ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings, const wxString& startPath) override;
    // The template browser (cdDesignThumbnailDialog::ChooseTemplate).
    bool ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                        wxString& selection) override;

private:
    wxImageBrowserSettings* m_settings;
};
