// What the cover designer asks of the libraries above it: the image chooser,
// the browser of design templates and the application's image browser
// settings.  Whoever opens the designer hands it the services: the
// application its own, programs without them the plain file dialogs, tests a
// recorder.
#pragma once

#include <wx/string.h>

class cdKeywordProvider;
class wxImageBrowserSettings;
class wxWindow;

class cdDesignerServices {
public:
    virtual ~cdDesignerServices() = default;

    // The settings in which the designer's image choosers remember their
    // place (not owned), or null when the designer keeps its own.
    virtual wxImageBrowserSettings* GetImageBrowserSettings();

    // Asks for a picture file over parent, opening at startPath (a file or a
    // folder; the settings' folder when empty).  The chooser's folder, size
    // and position go back into the settings whatever the answer.  The chosen
    // path, or empty after Cancel.
    virtual wxString ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings, const wxString& startPath) = 0;

    // Lets the user pick a design template over parent, starting in folder
    // (made when missing) and rendering previews with the provider (not
    // owned, may be null).  True when the user accepted: selection is the
    // full path of the chosen template (empty when none was selected) and
    // folder the last folder shown.  False leaves both.
    virtual bool ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                                wxString& selection) = 0;
};

// Without the application's services: the toolkit's file dialogs and no
// settings of the application's.
class cdPlainDesignerServices : public cdDesignerServices {
public:
    wxString ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings, const wxString& startPath) override;
    bool ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                        wxString& selection) override;
};

// The file-type filter of design template files, both cases of the extension.
extern const wxChar cdTEMPLATE_FILE_FILTER[];
