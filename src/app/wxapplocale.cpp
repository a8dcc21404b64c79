/*
 * Turns a configured language description into an installed toolkit locale and into paths of
 * translated files. Initialize drives the start-up: it scans the folder for languages, maps the
 * description to a toolkit identifier and sets up a locale, with a second attempt in the system
 * language if the toolkit refuses the first. The path functions depend on the resulting m_locale
 * and m_localeOk, and use the fall-back name as long as no set-up has succeeded. British English
 * travels under its own label, so the two helpers that translate descriptions must stay inverse to
 * each other.
 */
#include "app/wxapplocale.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/log.h>

wxIMPLEMENT_CLASS(wxAppLocale, wxObject);

namespace {

// The name under which British English is offered and stored.  The toolkit
// describes it as "English (United Kingdom)"; the stored name stays the one
// that configurations already hold.
const wxChar kEnglishUK[] = wxT("English (U.K.)");

wxString DescriptionOf(const wxLanguageInfo& info)
{
    return info.Language == wxLANGUAGE_ENGLISH_UK ? wxString(kEnglishUK) : info.Description;
}

// The toolkit's language for a description offered by FindSupportedLanguages.
int LanguageOf(const wxString& description)
{
    if (description == kEnglishUK)
        return wxLANGUAGE_ENGLISH_UK;
    // The British label is handled above because the toolkit does not know it as a description; a
    // lookup here would not find it.
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(description);
    return info ? info->Language : wxLANGUAGE_UNKNOWN;
}

} // namespace

void wxAppLocale::Init()
{
    m_language = wxLANGUAGE_ENGLISH_UK;
    m_fallbackLocaleName = wxT("en_GB");
}

bool wxAppLocale::FindSupportedLanguages(const wxString& folder)
{
    m_supportedLanguages.Clear();
    // The scan starts past wxLANGUAGE_DEFAULT and wxLANGUAGE_UNKNOWN, which name no particular
    // language, and stops before identifiers added at run time.
    for (int id = wxLANGUAGE_UNKNOWN + 1; id < wxLANGUAGE_USER_DEFINED; ++id) {
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(id);
        if (!info || info->Description.empty() || info->Description == wxT("English"))
            continue;
        const wxString description = DescriptionOf(*info);
        // British English is offered even without a folder, as the program's fall-back language.
        bool supported = description == kEnglishUK;
        if (!supported && !info->CanonicalName.empty())
            supported = wxDirExists(QuenlarkFileUtilities::AppendPaths(folder, info->CanonicalName, wxT("/")));
        if (supported && m_supportedLanguages.Index(description, true) == wxNOT_FOUND)
            m_supportedLanguages.Add(description);
    }
    return true;
}

bool wxAppLocale::SetUpLocale(int language, const wxString& catalogName)
{
    // The toolkit allows one set-up per locale object; the old one gives the
    // process its previous locale back first.
    m_locale.reset();
    m_locale.reset(new wxLocale);
    // The locale object is kept even when Init fails, so readers must test m_localeOk as well as
    // the pointer. The result of AddCatalog is not part of the outcome: without a catalogue the
    // set-up still succeeds and messages stay untranslated.
    m_localeOk = m_locale->Init(language, wxLOCALE_LOAD_DEFAULT);
    if (m_localeOk)
        m_locale->AddCatalog(catalogName);
    return m_localeOk;
}

bool wxAppLocale::Initialize(const wxString& language, wxString folder, const wxString& catalogName)
{
    FindSupportedLanguages(folder);

    int chosen = wxLANGUAGE_UNKNOWN;
    if (m_supportedLanguages.Index(language, true) != wxNOT_FOUND)
        chosen = LanguageOf(language);
    // Reached both for a description that is not in the list and for one the toolkit cannot
    // resolve.
    if (chosen == wxLANGUAGE_UNKNOWN) {
        chosen = wxLocale::GetSystemLanguage();
        if (chosen == wxLANGUAGE_UNKNOWN || chosen == wxLANGUAGE_DEFAULT)
            chosen = wxLANGUAGE_ENGLISH_UK;
    }

    // Stays in force until the function returns, so it also silences the second attempt below.
    wxLogNull quiet;
    // The prefix must be known before SetUpLocale, which searches for the catalogue as soon as the
    // locale is initialised.
    wxLocale::AddCatalogLookupPathPrefix(folder);
    if (SetUpLocale(chosen, catalogName)) {
        m_language = chosen;
        return true;
    }

    const int system = wxLocale::GetSystemLanguage();
    wxLocale::AddCatalogLookupPathPrefix(
        QuenlarkFileUtilities::AppendPaths(folder, m_fallbackLocaleName, wxT("/")));
    // With no usable system language the refused locale is dropped, and GetCurrentLocaleName
    // answers with the fall-back name.
    if (system != wxLANGUAGE_UNKNOWN && system != wxLANGUAGE_DEFAULT)
        SetUpLocale(system, catalogName);
    else
        m_locale.reset();
    m_language = system;
    return true;
}

wxString wxAppLocale::GetCurrentLocaleName() const
{
    if (m_locale && m_localeOk && !m_locale->GetCanonicalName().empty())
        return m_locale->GetCanonicalName();
    return m_fallbackLocaleName;
}

wxString wxAppLocale::GetValidCanonicalPathFile(const wxString& folder, const wxString& name) const
{
    // The fall-back applies twice, first to the folder and then to the single file. If fr_FR
    // exists but lacks tips.txt, the result is folder/en_GB/tips.txt.
    wxString languageFolder = QuenlarkFileUtilities::AppendPaths(folder, GetCurrentLocaleName(), wxT("/"));
    if (!wxDirExists(languageFolder))
        languageFolder = QuenlarkFileUtilities::AppendPaths(folder, m_fallbackLocaleName, wxT("/"));
    wxString path = QuenlarkFileUtilities::AppendPaths(languageFolder, name, wxT("/"));
    if (!wxFileExists(path))
        path = QuenlarkFileUtilities::AppendPaths(
            QuenlarkFileUtilities::AppendPaths(folder, m_fallbackLocaleName, wxT("/")), name, wxT("/"));
    return path;
}
