// The text encodings a user can choose for importing plain-text files (the
// toolkit font mapper's supported encodings, in its order), with the lookups
// between a position in that list and the encoding name a project stores,
// and tables of Windows character sets and languages.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/module.h>
#include <wx/string.h>

#include <memory>

class wxMBConv;

// Every operation is static.  Positions index the font mapper's list; the
// lookups by position do not check their argument.
class wxEncodingEnumerator {
public:
    // ---- the encoding list
    static unsigned GetEncodingNamesCount();
    // The names (descriptions) of every supported encoding, in the mapper's
    // order; an empty one is left out.  The descriptions are the items of the
    // import-encoding choices.
    static wxArrayString GetEncodingNames();
    static wxArrayString GetEncodingDescriptions();
    static wxString GetEncodingName(unsigned position);
    static wxString GetEncodingDescription(unsigned position);
    // The position of the encoding the name stands for (any spelling the font
    // mapper knows; "default", exactly so, for the default encoding); 0 when
    // the list holds no such encoding.
    static int FindEncodingForName(const wxString& name);
    // True when the name stands for an encoding of the list.
    static bool HasEncodingForName(const wxString& name);
    // The description of the encoding the name stands for; empty when the
    // font mapper knows no such name.
    static wxString GetEncodingDescriptionForName(const wxString& name);
    // The name of the first encoding whose description is exactly this one;
    // empty when none is.
    static wxString GetEncodingNameForDescription(const wxString& description);

    // The name an import-encoding choice stores when it is left at position,
    // having been started (FindEncodingForName) on storedName: the list's name
    // of that position, except that a name the list does not hold is kept
    // while the choice still shows the position it started on, so an
    // untouched choice never replaces an encoding it cannot show.
    static wxString GetEncodingNameForChoice(const wxString& storedName, unsigned position);

    // A converter for text in the named encoding: UTF-8 for an empty name,
    // the system's own encoding for "default", otherwise the toolkit's
    // converter of that name (which may not be usable: check IsOk).
    static std::unique_ptr<wxMBConv> CreateConverter(const wxString& name);

    // ---- Windows character sets and languages
    // Fills the tables (emptying them first).
    static void Init();
    static void CleanUp();

    static wxArrayString GetWindowsCharsetNames();
    static wxArrayInt GetWindowsCharsetCodes();
    static wxArrayString GetWindowsLanguageNames();
    static wxArrayInt GetWindowsLanguageCodes();
    static unsigned GetWindowsCharsetCount();
    static unsigned GetWindowsLanguageCount();
    static wxString GetWindowsCharsetName(unsigned position);
    static int GetWindowsCharsetCode(unsigned position);
    static wxString GetWindowsLanguageName(unsigned position);
    static int GetWindowsLanguageCode(unsigned position);
    // First position holding the code (the exact, case-sensitive name), or -1.
    static int FindWindowsCharsetForCode(int code);
    static int FindWindowsLanguageForCode(int code);
    static int FindWindowsCharsetForName(const wxString& name);
    static int FindWindowsLanguageForName(const wxString& name);
    // The encoding name standing for the first character set with the code;
    // empty when there is none.
    static wxString GetEncodingForWindowsCharsetCode(int code);
    static int GetDefaultWindowsCharsetCode() { return 0; }
    static int GetDefaultWindowsLanguageCode() { return 2057; }

    static wxArrayString sm_WindowsCharsetNames;
    static wxArrayInt sm_WindowsCharsetCodes;
    static wxArrayString sm_WindowsCharsetEquivalentEncoding;
    static wxArrayString sm_WindowsLanguageNames;
    static wxArrayInt sm_WindowsLanguageCodes;
};

// Fills the Windows tables when the toolkit starts and empties them when it
// shuts down.
class wxEncodingEnumeratorModule : public wxModule {
public:
    wxEncodingEnumeratorModule() = default;
    bool OnInit() override;
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxEncodingEnumeratorModule);
};
