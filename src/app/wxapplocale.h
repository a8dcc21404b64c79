// The interface language: chooses it at start-up, loads the program's message
// catalogue, lists the languages that have a folder in the application folder
// and finds the current language's copy of the program's own files.
#pragma once

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/object.h>

#include <memory>

class wxAppLocale : public wxObject {
public:
    wxAppLocale() { Init(); }
    wxAppLocale(const wxAppLocale&) = delete;
    wxAppLocale& operator=(const wxAppLocale&) = delete;

    // English (U.K.) in effect, "en_GB" as the fall-back; no toolkit locale.
    void Init();

    // Rebuilds m_supportedLanguages: "English (U.K.)" and the description of
    // every toolkit language whose canonical name is a folder directly inside
    // folder, in the toolkit's identifier order, each description once.
    // Always true.
    bool FindSupportedLanguages(const wxString& folder);
    // Chooses the configured language when it is supported (else the system
    // language, else English (U.K.)), sets up the toolkit locale with the
    // folder as catalogue prefix and adds the catalogue.  Nothing is logged
    // on the way.  Always true.
    bool Initialize(const wxString& language, wxString folder, const wxString& catalogName);

    // Canonical name of the language in effect ("fr_FR"), or the fall-back
    // name when no toolkit locale could be set.
    wxString GetCurrentLocaleName() const;
    // folder/<current language>/name, with folder/en_GB standing in for a
    // missing language folder or file.  The path may not exist.
    wxString GetValidCanonicalPathFile(const wxString& folder, const wxString& name) const;

    int GetLanguage() const { return m_language; }

    // Descriptions offered as interface languages.
    wxArrayString m_supportedLanguages;

private:
    // Set up a fresh toolkit locale; true when the toolkit accepted it.
    bool SetUpLocale(int language, const wxString& catalogName);

    std::unique_ptr<wxLocale> m_locale;
    bool m_localeOk = false;
    int m_language = wxLANGUAGE_ENGLISH_UK;
    wxString m_fallbackLocaleName;

    wxDECLARE_CLASS(wxAppLocale);
};
