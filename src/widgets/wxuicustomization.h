// The interface customisation hook: how the reusable dialogs of the lower
// libraries open the program's help and learn whether to show tool tips,
// without knowing the application.  The application installs its own hook at
// start-up; without one, help does nothing and tool tips follow the
// configuration (gvToolTipsShown).
#pragma once

#include <wx/object.h>

class wxWindow;

class wxUICustomization : public wxObject {
public:
    wxUICustomization() = default;
    ~wxUICustomization() override = default;

    // Shows the help book's section: modally over parent, or in the help
    // window when parent is null.  The default does nothing and returns false.
    virtual bool ShowHelp(int topic, wxWindow* parent);
    // The default is true.
    virtual bool UseToolTips() const;

    // The hook of this run (not owned), or null; Set returns the one before.
    static wxUICustomization* Get();
    static wxUICustomization* Set(wxUICustomization* customization);
    // What a Help button calls: the installed hook's ShowHelp, or false when
    // there is none.
    static bool ShowHelpTopic(int topic, wxWindow* parent);
};
