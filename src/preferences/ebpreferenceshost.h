// What the Preferences dialog and its pages need from the running program:
// the settings, the viewer and editor commands and the string table they
// edit, the portable-mode request, the interface languages offered, and the
// main window's editor font applied after OK.  The pages of higher libraries
// (speech and MP3) reach the dialog through a page provider.
// Whoever opens the dialog hands it both: the application its own, tests
// their recorders.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>

class ebSettings;
class wxBoxSizer;
class wxBookCtrlBase;
class wxEditorCommandManager;
class wxFont;
class wxStringTable;
class wxWindow;

// Help topics of the preferences and of the dialogs opened from them.
enum {
    ebHELP_PREFERENCES = 1002,
    ebHELP_COMMAND_EDITOR = 1004,
    ebHELP_TRANSLATIONS = 1009
};

class ebPreferencesHost {
public:
    virtual ~ebPreferencesHost() = default;

    virtual ebSettings& GetSettings() = 0;
    // The viewer and editor commands in force; the Viewers page edits a copy
    // and copies it back on OK.
    virtual wxEditorCommandManager& GetCommandManager() = 0;
    // The words written into books, edited in place by the Strings page.
    virtual wxStringTable& GetStringTable() = 0;
    // Portable mode as requested for the next start, which the General page
    // shows and changes on OK; and whether this run is portable.
    virtual bool IsPortableModeRequested() = 0;
    virtual void RequestPortableMode(bool portable) = 0;
    virtual bool IsRunningPortable() = 0;
    // Descriptions of the interface languages offered ("English (U.K.)" and
    // those with a catalogue).
    virtual wxArrayString GetLanguageNames() = 0;
    // The main window's built-in editor takes "Misc/EditorFont".
    virtual void ApplyEditorProperties() = 0;
};

// A host of its own: default settings, no commands, an empty string table,
// not portable, English (U.K.) only, no main window.  For programs and tests
// without an application behind them.
class ebStandalonePreferencesHost : public ebPreferencesHost {
public:
    ebStandalonePreferencesHost();
    ~ebStandalonePreferencesHost() override;

    ebSettings& GetSettings() override;
    wxEditorCommandManager& GetCommandManager() override;
    wxStringTable& GetStringTable() override;
    bool IsPortableModeRequested() override { return m_portableModeRequest; }
    void RequestPortableMode(bool portable) override { m_portableModeRequest = portable; }
    bool IsRunningPortable() override { return m_runningPortable; }
    wxArrayString GetLanguageNames() override { return m_languageNames; }
    void ApplyEditorProperties() override {}

    bool m_portableModeRequest = false;
    bool m_runningPortable = false;
    wxArrayString m_languageNames;

private:
    // Made on first use: the settings' defaults go through the translation.
    std::unique_ptr<ebSettings> m_settings;
    std::unique_ptr<wxEditorCommandManager> m_commands;
    std::unique_ptr<wxStringTable> m_strings;
};

// Adds the pages of higher libraries to the Preferences dialog, after its
// own four: each page a child of the book, appended with its tab label,
// working with the dialog's host.
class ebPreferencesPageProvider {
public:
    virtual ~ebPreferencesPageProvider() = default;
    virtual void AddPages(wxBookCtrlBase* book, ebPreferencesHost& host) = 0;
};

// Gives the window its context help text and, when showToolTips, the same
// text as its tool tip.  Nothing happens for a null window.
void ebSetHelpAndToolTip(wxWindow* window, const wxString& text, bool showToolTips);
// The system's default GUI font, made bold: the headings of the pages.
wxFont ebHeadingFont();
// Opens a settings page: gives it the platform's window variant and a column
// as its sizer (5 pixels from its edges), headed by the bold heading and the
// introduction wrapped to 400 pixels.  The page's controls go below them.
wxBoxSizer* ebCreateSettingsPageColumn(wxWindow* page, const wxString& heading, const wxString& introduction);
