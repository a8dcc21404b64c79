// The text encodings a user can choose for importing plain-text files (the
// font mapper's supported encodings, in its order), and the tables of Windows
// character sets and languages.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/module.h>
#include <wx/string.h>

class wxEncodingEnumerator {
public:
    // ---- the encoding list
    static size_t GetEncodingNamesCount();
    // The font mapper's names of all supported encodings; empty names are left out.
    static wxArrayString GetEncodingNames();
    // Their descriptions, in the same order (the items of the encoding choices);
    // empty descriptions are left out.
    static wxArrayString GetEncodingDescriptions();
    // The name and description of the encoding at a position below the count.
    static wxString GetEncodingName(size_t position);
    static wxString GetEncodingDescription(size_t position);
    // The position of the encoding the name stands for ("default" is the
    // toolkit's default encoding; other names go through the font mapper,
    // which knows alternative spellings); 0 when no position matches.
    static size_t FindEncodingForName(const wxString& name);
    // As FindEncodingForName, but -1 when no position matches, so that a
    // caller can tell an unknown name from the first entry.
    static int FindEncodingPosition(const wxString& name);
    // The description of the encoding the font mapper finds for the name;
    // empty when it knows no such name.
    static wxString GetEncodingDescriptionForName(const wxString& name);
    // The name of the first supported encoding with exactly this
    // description; empty when none has it.
    static wxString GetEncodingNameForDescription(const wxString& description);

    // ---- the Windows tables, filled at start-up by the module below
    static void Init();
    static void CleanUp();
    static wxArrayString GetWindowsCharsetNames() { return sm_WindowsCharsetNames; }
    static wxArrayInt GetWindowsCharsetCodes() { return sm_WindowsCharsetCodes; }
    static wxArrayString GetWindowsLanguageNames() { return sm_WindowsLanguageNames; }
    static wxArrayInt GetWindowsLanguageCodes() { return sm_WindowsLanguageCodes; }
    static size_t GetWindowsCharsetCount() { return sm_WindowsCharsetNames.GetCount(); }
    static size_t GetWindowsLanguageCount() { return sm_WindowsLanguageNames.GetCount(); }
    // One entry; the caller keeps the position below the count.
    static wxString GetWindowsCharsetName(size_t position) { return sm_WindowsCharsetNames[position]; }
    static int GetWindowsCharsetCode(size_t position) { return sm_WindowsCharsetCodes[position]; }
    static wxString GetWindowsLanguageName(size_t position) { return sm_WindowsLanguageNames[position]; }
    static int GetWindowsLanguageCode(size_t position) { return sm_WindowsLanguageCodes[position]; }
    // The first position holding the code or the exact name; -1 when none does.
    static int FindWindowsCharsetForCode(int code);
    static int FindWindowsLanguageForCode(int code);
    static int FindWindowsCharsetForName(const wxString& name);
    static int FindWindowsLanguageForName(const wxString& name);
    // The encoding that stands for the first character set with the code;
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

// Fills the Windows tables when the toolkit starts and empties them when it ends.
class wxEncodingEnumeratorModule : public wxModule {
public:
    wxEncodingEnumeratorModule() = default;
    bool OnInit() override;
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxEncodingEnumeratorModule);
};
