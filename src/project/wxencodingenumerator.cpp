// The encoding list over the toolkit's font mapper, and the Windows
// character-set and language tables.
#include "project/wxencodingenumerator.h"

#include <wx/fontmap.h>
#include <wx/strconv.h>

// Offers the font mapper's encodings by position, name and description, and keeps lookup tables of
// Windows character sets and languages. The encoding functions ask the mapper afresh on each call
// and store nothing. The Windows functions read these static arrays, which Init fills from the
// constant rows below and CleanUp empties. The module at the end of the file ties both to the
// start and exit of the toolkit, so before its OnInit the Windows tables are empty and their
// searches find nothing.
wxArrayString wxEncodingEnumerator::sm_WindowsCharsetNames;
wxArrayInt wxEncodingEnumerator::sm_WindowsCharsetCodes;
// Runs parallel to the character-set names and codes: one position addresses the same row in all
// three arrays, so they must be filled and cleared together.
wxArrayString wxEncodingEnumerator::sm_WindowsCharsetEquivalentEncoding;
// Language names and codes are parallel in the same way, with positions independent of those of
// the character sets.
wxArrayString wxEncodingEnumerator::sm_WindowsLanguageNames;
wxArrayInt wxEncodingEnumerator::sm_WindowsLanguageCodes;

namespace {

// The encoding a stored name stands for: "default" (exactly so) is the
// default encoding, which the font mapper does not know by that name.
wxFontEncoding EncodingForName(const wxString& name)
{
    // The comparison is case-sensitive, and CreateConverter tests for the same spelling; the two
    // have to agree on which stored name means the default. For a name it does not know the mapper
    // returns wxFONTENCODING_MAX.
    if (name == wxT("default"))
        return wxFONTENCODING_DEFAULT;
    return wxFontMapperBase::GetEncodingFromName(name);
}

// The position of the encoding in the mapper's list, or -1.
int PositionOf(wxFontEncoding encoding)
{
    // The search goes through the mapper's own order, so a position is meaningful only against
    // that list and should not be stored in place of a name. An unknown name, arriving here as
    // wxFONTENCODING_MAX, matches no entry and ends in -1.
    const size_t count = wxFontMapperBase::GetSupportedEncodingsCount();
    for (size_t i = 0; i < count; ++i) {
        if (wxFontMapperBase::GetEncoding(i) == encoding)
            return static_cast<int>(i);
    }
    return -1;
}

// One row feeds three arrays in Init. The order of the rows matters, because a search by code
// stops at the first match: code 0 belongs to both UTF-8 at position 0 and ANSI at position 4, and
// the search yields UTF-8. ANSI is reached by its name or position.
struct CharsetRow {
    const wxChar* name;
    int code;
    const wxChar* encoding;
};

// Windows GDI character sets and an encoding that stands for each.
const CharsetRow kCharsets[] = {
    {wxT("UTF-8"), 0, wxT("utf-8")},
    {wxT("Default"), 1, wxT("iso-8859-1")},
    {wxT("Symbol"), 2, wxT("iso-8859-1")},
    {wxT("OEM"), 255, wxT("iso-8859-1")},
    {wxT("ANSI"), 0, wxT("iso-8859-1")},
    {wxT("Russian"), 204, wxT("windows-1251")},
    {wxT("Latin 2 (EE)"), 238, wxT("windows-1250")},
    {wxT("Greek"), 161, wxT("windows-1253")},
    {wxT("Turkish"), 162, wxT("windows-1254")},
    {wxT("Baltic"), 186, wxT("windows-1257")},
    {wxT("Hebrew"), 177, wxT("windows-1255")},
    {wxT("Arabic"), 178, wxT("windows-1256")},
    {wxT("ShiftJIS"), 128, wxT("shift_jis")},
    {wxT("Hangeul"), 129, wxT("euc-kr")},
    {wxT("GB2313"), 134, wxT("gb2312")},
    {wxT("Chinese Big 5"), 136, wxT("BIG5")},
};

// A code holds the primary language in its low ten bits and the regional variant above them.
// English (United States) is 1 * 1024 + 9 = 1033 and English (United Kingdom) is 2 * 1024 + 9 =
// 2057, so the variants of one language are not neighbours in number and a search has to compare
// the whole code.
struct LanguageRow {
    const wxChar* name;
    int code;
};

// Windows language identifiers, grouped by language name.
const LanguageRow kLanguages[] = {
    {wxT("System Default Language"), 2048},
    {wxT("Afrikaans (South Africa)"), 1078},
    {wxT("Albanian (Albania)"), 1052},
    {wxT("Alsatian (France)"), 1156},
    {wxT("Amharic (Ethiopia)"), 1118},
    {wxT("Arabic (Algeria)"), 5121},
    {wxT("Arabic (Bahrain)"), 15361},
    {wxT("Arabic (Egypt)"), 3073},
    {wxT("Arabic (Iraq)"), 2049},
    {wxT("Arabic (Jordan)"), 11265},
    {wxT("Arabic (Kuwait)"), 13313},
    {wxT("Arabic (Lebanon)"), 12289},
    {wxT("Arabic (Libya)"), 4097},
    {wxT("Arabic (Morocco)"), 6145},
    {wxT("Arabic (Oman)"), 8193},
    {wxT("Arabic (Qatar)"), 16385},
    {wxT("Arabic (Saudi Arabia)"), 1025},
    {wxT("Arabic (Syria)"), 10241},
    {wxT("Arabic (Tunisia)"), 7169},
    {wxT("Arabic (U.A.E.)"), 14337},
    {wxT("Arabic (Yemen)"), 9217},
    {wxT("Armenian (Armenia)"), 1067},
    {wxT("Assamese (India)"), 1101},
    {wxT("Azeri (Cyrillic, Azerbaijan)"), 2092},
    {wxT("Azeri (Latin, Azerbaijan)"), 1068},
    {wxT("Bashkir (Russia)"), 1133},
    {wxT("Basque (Basque)"), 1069},
    {wxT("Belarusian (Belarus)"), 1059},
    {wxT("Bengali (Bangladesh)"), 2117},
    {wxT("Bengali (India)"), 1093},
    {wxT("Bosnian (Cyrillic, Bosnia and Herzegovina)"), 8218},
    {wxT("Bosnian (Latin, Bosnia and Herzegovina)"), 5146},
    {wxT("Breton (France)"), 1150},
    {wxT("Bulgarian (Bulgaria)"), 1026},
    {wxT("Catalan (Catalan)"), 1027},
    {wxT("Cherokee (Cherokee)"), 1116},
    {wxT("Chinese (Hong Kong SAR)"), 3076},
    {wxT("Chinese (Macao SAR)"), 5124},
    {wxT("Chinese (PRC)"), 2052},
    {wxT("Chinese (Singapore)"), 4100},
    {wxT("Chinese (Taiwan)"), 1028},
    {wxT("Corsican (France)"), 1155},
    {wxT("Croatian (Croatia)"), 1050},
    {wxT("Croatian (Latin, Bosnia and Herzegovina)"), 4122},
    {wxT("Czech (Czech Republic)"), 1029},
    {wxT("Danish (Denmark)"), 1030},
    {wxT("Dari (Afghanistan)"), 1164},
    {wxT("Divehi (Maldives)"), 1125},
    {wxT("Dutch (Belgium)"), 2067},
    {wxT("Dutch (Netherlands)"), 1043},
    {wxT("English (Australia)"), 3081},
    {wxT("English (Belize)"), 10249},
    {wxT("English (Canada)"), 4105},
    {wxT("English (Caribbean)"), 9225},
    {wxT("English (India)"), 16393},
    {wxT("English (Ireland)"), 6153},
    {wxT("English (Jamaica)"), 8201},
    {wxT("English (Malaysia)"), 17417},
    {wxT("English (New Zealand)"), 5129},
    {wxT("English (Philippines)"), 13321},
    {wxT("English (Singapore)"), 18441},
    {wxT("English (South Africa)"), 7177},
    {wxT("English (Trinidad and Tobago)"), 11273},
    {wxT("English (United Kingdom)"), 2057},
    {wxT("English (United States)"), 1033},
    {wxT("English (Zimbabwe)"), 12297},
    {wxT("Estonian (Estonia)"), 1061},
    {wxT("Faroese (Faroe Islands)"), 1080},
    {wxT("Filipino (Philippines)"), 1124},
    {wxT("Finnish (Finland)"), 1035},
    {wxT("French (Belgium)"), 2060},
    {wxT("French (Canada)"), 3084},
    {wxT("French (France)"), 1036},
    {wxT("French (Luxembourg)"), 5132},
    {wxT("French (Monaco)"), 6156},
    {wxT("French (Switzerland)"), 4108},
    {wxT("Frisian (Netherlands)"), 1122},
    {wxT("Galician (Galician)"), 1110},
    {wxT("Georgian (Georgia)"), 1079},
    {wxT("German (Austria)"), 3079},
    {wxT("German (Germany)"), 1031},
    {wxT("German (Liechtenstein)"), 5127},
    {wxT("German (Luxembourg)"), 4103},
    {wxT("German (Switzerland)"), 2055},
    {wxT("Greek (Greece)"), 1032},
    {wxT("Greenlandic (Greenland)"), 1135},
    {wxT("Gujarati (India)"), 1095},
    {wxT("Hausa (Latin, Nigeria)"), 1128},
    {wxT("Hawaiian (United States)"), 1141},
    {wxT("Hebrew (Israel)"), 1037},
    {wxT("Hindi (India)"), 1081},
    {wxT("Hungarian (Hungary)"), 1038},
    {wxT("Icelandic (Iceland)"), 1039},
    {wxT("Igbo (Nigeria)"), 1136},
    {wxT("Indonesian (Indonesia)"), 1057},
    {wxT("Inuktitut (Latin, Canada)"), 2141},
    {wxT("Inuktitut (Syllabics, Canada)"), 1117},
    {wxT("Irish (Ireland)"), 2108},
    {wxT("isiXhosa (South Africa)"), 1076},
    {wxT("isiZulu (South Africa)"), 1077},
    {wxT("Italian (Italy)"), 1040},
    {wxT("Italian (Switzerland)"), 2064},
    {wxT("Japanese (Japan)"), 1041},
    {wxT("K'iche (Guatemala)"), 1158},
    {wxT("Kannada (India)"), 1099},
    {wxT("Kazakh (Kazakhstan)"), 1087},
    {wxT("Khmer (Cambodia)"), 1107},
    {wxT("Kinyarwanda (Rwanda)"), 1159},
    {wxT("Kiswahili (Kenya)"), 1089},
    {wxT("Konkani (India)"), 1111},
    {wxT("Korean (Korea)"), 1042},
    {wxT("Kyrgyz (Kyrgyzstan)"), 1088},
    {wxT("Lao (Lao P.D.R.)"), 1108},
    {wxT("Latvian (Latvia)"), 1062},
    {wxT("Lithuanian (Lithuania)"), 1063},
    {wxT("Lower Sorbian (Germany)"), 2094},
    {wxT("Luxembourgish (Luxembourg)"), 1134},
    {wxT("Macedonian (Macedonia, FYROM)"), 1071},
    {wxT("Malay (Brunei Darussalam)"), 2110},
    {wxT("Malay (Malaysia)"), 1086},
    {wxT("Malayalam (India)"), 1100},
    {wxT("Maltese (Malta)"), 1082},
    {wxT("Maori (New Zealand)"), 1153},
    {wxT("Mapudungun (Chile)"), 1146},
    {wxT("Marathi (India)"), 1102},
    {wxT("Mohawk (Mohawk)"), 1148},
    {wxT("Mongolian (Cyrillic, Mongolia)"), 1104},
    {wxT("Mongolian (Traditional Mongolian, PRC)"), 2128},
    {wxT("Nepali (Nepal)"), 1121},
    {wxT("Norwegian, Bokmål (Norway)"), 1044},
    {wxT("Norwegian, Nynorsk (Norway)"), 2068},
    {wxT("Occitan (France)"), 1154},
    {wxT("Oriya (India)"), 1096},
    {wxT("Pashto (Afghanistan)"), 1123},
    {wxT("Persian (Iran)"), 1065},
    {wxT("Polish (Poland)"), 1045},
    {wxT("Portuguese (Brazil)"), 1046},
    {wxT("Portuguese (Portugal)"), 2070},
    {wxT("Punjabi (India)"), 1094},
    {wxT("Quechua (Bolivia)"), 1131},
    {wxT("Quechua (Ecuador)"), 2155},
    {wxT("Quechua (Peru)"), 3179},
    {wxT("Romanian (Romania)"), 1048},
    {wxT("Romansh (Switzerland)"), 1047},
    {wxT("Russian (Russia)"), 1049},
    {wxT("Sami, Inari (Finland)"), 9275},
    {wxT("Sami, Lule (Norway)"), 4155},
    {wxT("Sami, Lule (Sweden)"), 5179},
    {wxT("Sami, Northern (Finland)"), 3131},
    {wxT("Sami, Northern (Norway)"), 1083},
    {wxT("Sami, Northern (Sweden)"), 2107},
    {wxT("Sami, Skolt (Finland)"), 8251},
    {wxT("Sami, Southern (Norway)"), 6203},
    {wxT("Sami, Southern (Sweden)"), 7227},
    {wxT("Sanskrit (India)"), 1103},
    {wxT("Serbian (Cyrillic, Bosnia and Herzegovina)"), 7194},
    {wxT("Serbian (Cyrillic, Montenegro)"), 12314},
    {wxT("Serbian (Cyrillic, Serbia)"), 3098},
    {wxT("Serbian (Latin, Bosnia and Herzegovina)"), 6170},
    {wxT("Serbian (Latin, Montenegro)"), 11290},
    {wxT("Serbian (Latin, Serbia)"), 2074},
    {wxT("Sesotho sa Leboa (South Africa)"), 1132},
    {wxT("Setswana (South Africa)"), 1074},
    {wxT("Sinhala (Sri Lanka)"), 1115},
    {wxT("Slovak (Slovakia)"), 1051},
    {wxT("Slovenian (Slovenia)"), 1060},
    {wxT("Spanish (Argentina)"), 11274},
    {wxT("Spanish (Bolivia)"), 16394},
    {wxT("Spanish (Chile)"), 13322},
    {wxT("Spanish (Colombia)"), 9226},
    {wxT("Spanish (Costa Rica)"), 5130},
    {wxT("Spanish (Dominican Republic)"), 7178},
    {wxT("Spanish (Ecuador)"), 12298},
    {wxT("Spanish (El Salvador)"), 17418},
    {wxT("Spanish (Guatemala)"), 4106},
    {wxT("Spanish (Honduras)"), 18442},
    {wxT("Spanish (Mexico)"), 2058},
    {wxT("Spanish (Nicaragua)"), 19466},
    {wxT("Spanish (Panama)"), 6154},
    {wxT("Spanish (Paraguay)"), 15370},
    {wxT("Spanish (Peru)"), 10250},
    {wxT("Spanish (Puerto Rico)"), 20490},
    {wxT("Spanish (Spain)"), 3082},
    {wxT("Spanish (Spain, Traditional Sort)"), 1034},
    {wxT("Spanish (United States)"), 21514},
    {wxT("Spanish (Uruguay)"), 14346},
    {wxT("Spanish (Venezuela)"), 8202},
    {wxT("Swedish (Finland)"), 2077},
    {wxT("Swedish (Sweden)"), 1053},
    {wxT("Syriac (Syria)"), 1114},
    {wxT("Tajik (Cyrillic, Tajikistan)"), 1064},
    {wxT("Tamazight (Latin, Algeria)"), 2143},
    {wxT("Tamil (India)"), 1097},
    {wxT("Tatar (Russia)"), 1092},
    {wxT("Telugu (India)"), 1098},
    {wxT("Thai (Thailand)"), 1054},
    {wxT("Tibetan (PRC)"), 1105},
    {wxT("Turkish (Turkey)"), 1055},
    {wxT("Turkmen (Turkmenistan)"), 1090},
    {wxT("Uighur (PRC)"), 1152},
    {wxT("Ukrainian (Ukraine)"), 1058},
    {wxT("Upper Sorbian (Germany)"), 1070},
    {wxT("Urdu (Pakistan)"), 1056},
    {wxT("Uzbek (Cyrillic, Uzbekistan)"), 2115},
    {wxT("Uzbek (Latin, Uzbekistan)"), 1091},
    {wxT("Vietnamese (Vietnam)"), 1066},
    {wxT("Welsh (United Kingdom)"), 1106},
    {wxT("Wolof (Senegal)"), 1160},
    {wxT("Yakut (Russia)"), 1157},
    {wxT("Yi (PRC)"), 1144},
    {wxT("Yoruba (Nigeria)"), 1130},
};

// Finds the first exact, case-sensitive match. The result -1 means not found and must be tested
// before it is used as a position.
int FindName(const wxArrayString& names, const wxString& name)
{
    for (size_t i = 0; i < names.GetCount(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Finds the first row with the code, so where a code occurs twice the row order of the table
// decides.
int FindCode(const wxArrayInt& codes, int code)
{
    for (size_t i = 0; i < codes.GetCount(); ++i) {
        if (codes[i] == code)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

unsigned wxEncodingEnumerator::GetEncodingNamesCount()
{
    // Positions are unsigned throughout this interface while the mapper counts in size_t; the cast
    // happens here once for the callers that loop over the list.
    return static_cast<unsigned>(wxFontMapperBase::GetSupportedEncodingsCount());
}

namespace {

// The non-empty texts that text gives for the positions of the list, in order.
wxArrayString ListTexts(wxString (*text)(unsigned))
{
    // Skipping empty texts shifts what follows: if position 1 of the mapper's list had no text,
    // position 2 would land at index 1 of the result. An index into the result equals a mapper
    // position only while no text is empty.
    wxArrayString texts;
    const unsigned count = wxEncodingEnumerator::GetEncodingNamesCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxString one = text(i);
        if (!one.empty())
            texts.Add(one);
    }
    return texts;
}

} // namespace

wxArrayString wxEncodingEnumerator::GetEncodingNames()
{
    // Passing the static member as a plain function pointer works because it takes just a position
    // and returns a string, the form ListTexts expects.
    return ListTexts(&GetEncodingName);
}

wxArrayString wxEncodingEnumerator::GetEncodingDescriptions()
{
    // Built by the same walk as the names, so the two lists correspond index by index as long as
    // neither has skipped an empty text.
    return ListTexts(&GetEncodingDescription);
}

wxString wxEncodingEnumerator::GetEncodingName(unsigned position)
{
    // The position goes through the mapper's encoding value to its name, so it must lie below
    // GetEncodingNamesCount. The name is the mapper's main one for the encoding, which may differ
    // from an alias a project has stored.
    return wxFontMapperBase::GetEncodingName(wxFontMapperBase::GetEncoding(position));
}

wxString wxEncodingEnumerator::GetEncodingDescription(unsigned position)
{
    // The mapper translates its descriptions, so this text is for display; the name is the form to
    // store.
    return wxFontMapperBase::GetEncodingDescription(wxFontMapperBase::GetEncoding(position));
}

int wxEncodingEnumerator::FindEncodingForName(const wxString& name)
{
    // Not found becomes 0, the first entry, so the result can serve directly as a selection. It
    // cannot tell an unknown name from the encoding that really stands first; HasEncodingForName
    // makes that distinction.
    const int position = PositionOf(EncodingForName(name));
    return position < 0 ? 0 : position;
}

bool wxEncodingEnumerator::HasEncodingForName(const wxString& name)
{
    // Tests for presence in the mapper's list, not merely for a name the mapper can interpret, and
    // so agrees with the search in FindEncodingForName.
    return PositionOf(EncodingForName(name)) >= 0;
}

wxString wxEncodingEnumerator::GetEncodingDescriptionForName(const wxString& name)
{
    const wxFontEncoding encoding = EncodingForName(name);
    // Without this test the mapper would be asked to describe wxFONTENCODING_MAX and would answer
    // with a text about an unknown encoding. The list is not consulted here, so "default" gets the
    // mapper's description of the default encoding whether or not the list holds it.
    if (encoding == wxFONTENCODING_MAX)
        return wxString();
    return wxFontMapperBase::GetEncodingDescription(encoding);
}

wxString wxEncodingEnumerator::GetEncodingNameForDescription(const wxString& description)
{
    const unsigned count = GetEncodingNamesCount();
    for (unsigned i = 0; i < count; ++i) {
        // The comparison is with the translated text, so a description obtained under another
        // interface language is not found. If two encodings shared a description, the first would
        // win.
        if (GetEncodingDescription(i) == description)
            return GetEncodingName(i);
    }
    // An empty result means that no entry carries the description.
    return wxString();
}

wxString wxEncodingEnumerator::GetEncodingNameForChoice(const wxString& storedName, unsigned position)
{
    // Keeps a stored name that the list cannot show. Such a name is displayed at position 0, so if
    // position 0 comes back the choice counts as unchanged and the stored name is returned;
    // position 3 would return the name of entry 3. A name the list does know always takes the
    // second path and comes back in the mapper's own spelling, even when an alias was stored.
    if (!HasEncodingForName(storedName) && static_cast<int>(position) == FindEncodingForName(storedName))
        return storedName;
    return GetEncodingName(position);
}

std::unique_ptr<wxMBConv> wxEncodingEnumerator::CreateConverter(const wxString& name)
{
    // An empty name means UTF-8. The comparison ignores case, so "utf-8" as spelled in the
    // character-set table also gets the dedicated converter rather than one looked up by name.
    if (name.empty() || name.CmpNoCase(wxT("UTF-8")) == 0)
        return std::unique_ptr<wxMBConv>(new wxMBConvUTF8);
    // The toolkit has no converter named "default": it is the system's.
    if (name == wxT("default"))
        return std::unique_ptr<wxMBConv>(new wxCSConv(wxFONTENCODING_SYSTEM));
    // The caller owns the converter. The pointer is not null even for a name the toolkit does not
    // know, so a result alone does not prove that the encoding is available.
    return std::unique_ptr<wxMBConv>(new wxCSConv(name));
}

void wxEncodingEnumerator::Init()
{
    // Emptying the arrays first makes a repeated call harmless; otherwise each row would be
    // appended a second time and the counts would double.
    CleanUp();
    // Each pass adds exactly one element to each of the three arrays, which keeps their positions
    // aligned with the rows. A new field in the row needs its own array here and a matching Clear
    // in CleanUp.
    for (const CharsetRow& row : kCharsets) {
        sm_WindowsCharsetNames.Add(row.name);
        sm_WindowsCharsetCodes.Add(row.code);
        sm_WindowsCharsetEquivalentEncoding.Add(row.encoding);
    }
    for (const LanguageRow& row : kLanguages) {
        sm_WindowsLanguageNames.Add(row.name);
        sm_WindowsLanguageCodes.Add(row.code);
    }
}

void wxEncodingEnumerator::CleanUp()
{
    // After this the counts are 0 and the searches return -1. Positions obtained earlier no longer
    // address anything, so they must not be carried across a CleanUp.
    sm_WindowsCharsetNames.Clear();
    sm_WindowsCharsetCodes.Clear();
    sm_WindowsCharsetEquivalentEncoding.Clear();
    sm_WindowsLanguageNames.Clear();
    sm_WindowsLanguageCodes.Clear();
}

// The four list functions return arrays by value, so a caller may sort or change its list without
// disturbing the shared tables. After sorting, its indexes no longer fit the functions that take a
// position.
wxArrayString wxEncodingEnumerator::GetWindowsCharsetNames() { return sm_WindowsCharsetNames; }
wxArrayInt wxEncodingEnumerator::GetWindowsCharsetCodes() { return sm_WindowsCharsetCodes; }
wxArrayString wxEncodingEnumerator::GetWindowsLanguageNames() { return sm_WindowsLanguageNames; }
wxArrayInt wxEncodingEnumerator::GetWindowsLanguageCodes() { return sm_WindowsLanguageCodes; }

unsigned wxEncodingEnumerator::GetWindowsCharsetCount()
{
    // Counts the filled array, not the constant rows, and is therefore 0 outside the span between
    // Init and CleanUp.
    return static_cast<unsigned>(sm_WindowsCharsetNames.GetCount());
}

unsigned wxEncodingEnumerator::GetWindowsLanguageCount()
{
    return static_cast<unsigned>(sm_WindowsLanguageNames.GetCount());
}

// These four accessors index the arrays directly. The position must be below the matching count,
// and a search result of -1 has to be caught first, since converted to unsigned it becomes a huge
// number.
wxString wxEncodingEnumerator::GetWindowsCharsetName(unsigned position) { return sm_WindowsCharsetNames[position]; }
int wxEncodingEnumerator::GetWindowsCharsetCode(unsigned position) { return sm_WindowsCharsetCodes[position]; }
wxString wxEncodingEnumerator::GetWindowsLanguageName(unsigned position) { return sm_WindowsLanguageNames[position]; }
int wxEncodingEnumerator::GetWindowsLanguageCode(unsigned position) { return sm_WindowsLanguageCodes[position]; }

// Code 204 gives position 5, the Russian row; a code without a row gives -1.
int wxEncodingEnumerator::FindWindowsCharsetForCode(int code) { return FindCode(sm_WindowsCharsetCodes, code); }
int wxEncodingEnumerator::FindWindowsLanguageForCode(int code) { return FindCode(sm_WindowsLanguageCodes, code); }

int wxEncodingEnumerator::FindWindowsCharsetForName(const wxString& name)
{
    // Unlike FindEncodingForName, which falls back to 0, the Windows searches report a missing
    // name as -1.
    return FindName(sm_WindowsCharsetNames, name);
}

int wxEncodingEnumerator::FindWindowsLanguageForName(const wxString& name)
{
    // The name must match the table in full, region included: "German (Austria)" is found,
    // "German" alone gives -1.
    return FindName(sm_WindowsLanguageNames, name);
}

wxString wxEncodingEnumerator::GetEncodingForWindowsCharsetCode(int code)
{
    // Code 204 leads to position 5 and from there to "windows-1251". Code 0 stops at the UTF-8 row
    // and gives "utf-8", not the encoding of the ANSI row. A code without a row gives an empty
    // string, and the test for it must come before the array is indexed.
    const int position = FindWindowsCharsetForCode(code);
    return position < 0 ? wxString() : sm_WindowsCharsetEquivalentEncoding[position];
}

// The class information created here is how the toolkit finds the module and makes an instance of
// it at startup; nothing else in this file calls Init.
wxIMPLEMENT_DYNAMIC_CLASS(wxEncodingEnumeratorModule, wxModule);

// Returning false would make the toolkit's initialisation fail, but filling the tables has no
// failure to report.
bool wxEncodingEnumeratorModule::OnInit()
{
    wxEncodingEnumerator::Init();
    return true;
}

void wxEncodingEnumeratorModule::OnExit()
{
    // Releases the strings while the toolkit is shutting down, rather than leaving them to the
    // destructors of the static arrays.
    wxEncodingEnumerator::CleanUp();
}
