// The encoding list over the toolkit's font mapper, and the Windows tables.
#include "project/wxencodingenumerator.h"

#include <wx/fontmap.h>

wxArrayString wxEncodingEnumerator::sm_WindowsCharsetNames;
wxArrayInt wxEncodingEnumerator::sm_WindowsCharsetCodes;
wxArrayString wxEncodingEnumerator::sm_WindowsCharsetEquivalentEncoding;
wxArrayString wxEncodingEnumerator::sm_WindowsLanguageNames;
wxArrayInt wxEncodingEnumerator::sm_WindowsLanguageCodes;

namespace {

struct CharsetRow {
    const wxChar* name;
    int code;
    const wxChar* encoding;
};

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

struct LanguageRow {
    const wxChar* name;
    int code;
};

// The system default first, then the languages by name with their region.
const LanguageRow kLanguages[] = {
    {wxT("System Default Language"), 2048},
    {wxT("Afrikaans (South Africa)"), 1078},
    {wxT("Albanian (Albania)"), 1052},
    {wxT("Arabic (Egypt)"), 3073},
    {wxT("Arabic (Saudi Arabia)"), 1025},
    {wxT("Armenian (Armenia)"), 1067},
    {wxT("Basque (Basque)"), 1069},
    {wxT("Belarusian (Belarus)"), 1059},
    {wxT("Bulgarian (Bulgaria)"), 1026},
    {wxT("Catalan (Catalan)"), 1027},
    {wxT("Chinese (PRC)"), 2052},
    {wxT("Chinese (Taiwan)"), 1028},
    {wxT("Croatian (Croatia)"), 1050},
    {wxT("Czech (Czech Republic)"), 1029},
    {wxT("Danish (Denmark)"), 1030},
    {wxT("Dutch (Belgium)"), 2067},
    {wxT("Dutch (Netherlands)"), 1043},
    {wxT("English (Australia)"), 3081},
    {wxT("English (Canada)"), 4105},
    {wxT("English (Ireland)"), 6153},
    {wxT("English (New Zealand)"), 5129},
    {wxT("English (South Africa)"), 7177},
    {wxT("English (United Kingdom)"), 2057},
    {wxT("English (United States)"), 1033},
    {wxT("Estonian (Estonia)"), 1061},
    {wxT("Finnish (Finland)"), 1035},
    {wxT("French (Belgium)"), 2060},
    {wxT("French (Canada)"), 3084},
    {wxT("French (France)"), 1036},
    {wxT("French (Switzerland)"), 4108},
    {wxT("Georgian (Georgia)"), 1079},
    {wxT("German (Austria)"), 3079},
    {wxT("German (Germany)"), 1031},
    {wxT("German (Switzerland)"), 2055},
    {wxT("Greek (Greece)"), 1032},
    {wxT("Hebrew (Israel)"), 1037},
    {wxT("Hindi (India)"), 1081},
    {wxT("Hungarian (Hungary)"), 1038},
    {wxT("Icelandic (Iceland)"), 1039},
    {wxT("Indonesian (Indonesia)"), 1057},
    {wxT("Irish (Ireland)"), 2108},
    {wxT("Italian (Italy)"), 1040},
    {wxT("Japanese (Japan)"), 1041},
    {wxT("Korean (Korea)"), 1042},
    {wxT("Latvian (Latvia)"), 1062},
    {wxT("Lithuanian (Lithuania)"), 1063},
    {wxT("Norwegian, Bokm\u00e5l (Norway)"), 1044},
    {wxT("Polish (Poland)"), 1045},
    {wxT("Portuguese (Brazil)"), 1046},
    {wxT("Portuguese (Portugal)"), 2070},
    {wxT("Romanian (Romania)"), 1048},
    {wxT("Russian (Russia)"), 1049},
    {wxT("Serbian (Latin, Serbia)"), 2074},
    {wxT("Slovak (Slovakia)"), 1051},
    {wxT("Slovenian (Slovenia)"), 1060},
    {wxT("Spanish (Mexico)"), 2058},
    {wxT("Spanish (Spain)"), 3082},
    {wxT("Swedish (Sweden)"), 1053},
    {wxT("Thai (Thailand)"), 1054},
    {wxT("Turkish (Turkey)"), 1055},
    {wxT("Ukrainian (Ukraine)"), 1058},
    {wxT("Vietnamese (Vietnam)"), 1066},
    {wxT("Welsh (United Kingdom)"), 1106},
    {wxT("Wolof (Senegal)"), 1160},
    {wxT("Yakut (Russia)"), 1157},
    {wxT("Yi (PRC)"), 1144},
    {wxT("Yoruba (Nigeria)"), 1130},
};

wxFontEncoding EncodingAt(size_t position)
{
    return wxFontMapperBase::GetEncoding(position);
}

} // namespace

size_t wxEncodingEnumerator::GetEncodingNamesCount()
{
    return wxFontMapperBase::GetSupportedEncodingsCount();
}

wxArrayString wxEncodingEnumerator::GetEncodingNames()
{
    wxArrayString names;
    for (size_t i = 0; i < GetEncodingNamesCount(); ++i) {
        const wxString name = GetEncodingName(i);
        if (!name.empty())
            names.Add(name);
    }
    return names;
}

wxArrayString wxEncodingEnumerator::GetEncodingDescriptions()
{
    wxArrayString descriptions;
    for (size_t i = 0; i < GetEncodingNamesCount(); ++i) {
        const wxString description = GetEncodingDescription(i);
        if (!description.empty())
            descriptions.Add(description);
    }
    return descriptions;
}

wxString wxEncodingEnumerator::GetEncodingName(size_t position)
{
    return wxFontMapperBase::GetEncodingName(EncodingAt(position));
}

wxString wxEncodingEnumerator::GetEncodingDescription(size_t position)
{
    return wxFontMapperBase::GetEncodingDescription(EncodingAt(position));
}

int wxEncodingEnumerator::FindEncodingPosition(const wxString& name)
{
    const wxFontEncoding wanted =
        name == wxT("default") ? wxFONTENCODING_DEFAULT : wxFontMapperBase::GetEncodingFromName(name);
    for (size_t i = 0; i < GetEncodingNamesCount(); ++i) {
        if (EncodingAt(i) == wanted)
            return int(i);
    }
    return -1;
}

size_t wxEncodingEnumerator::FindEncodingForName(const wxString& name)
{
    const int position = FindEncodingPosition(name);
    return position < 0 ? 0 : size_t(position);
}

wxString wxEncodingEnumerator::GetEncodingDescriptionForName(const wxString& name)
{
    const wxFontEncoding encoding = wxFontMapperBase::GetEncodingFromName(name);
    if (encoding == wxFONTENCODING_MAX)
        return wxString();
    return wxFontMapperBase::GetEncodingDescription(encoding);
}

wxString wxEncodingEnumerator::GetEncodingNameForDescription(const wxString& description)
{
    for (size_t i = 0; i < GetEncodingNamesCount(); ++i) {
        if (GetEncodingDescription(i) == description)
            return GetEncodingName(i);
    }
    return wxString();
}

void wxEncodingEnumerator::Init()
{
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
    sm_WindowsCharsetNames.Clear();
    sm_WindowsCharsetCodes.Clear();
    sm_WindowsCharsetEquivalentEncoding.Clear();
    sm_WindowsLanguageNames.Clear();
    sm_WindowsLanguageCodes.Clear();
}

int wxEncodingEnumerator::FindWindowsCharsetForCode(int code)
{
    return sm_WindowsCharsetCodes.Index(code);
}

int wxEncodingEnumerator::FindWindowsLanguageForCode(int code)
{
    return sm_WindowsLanguageCodes.Index(code);
}

int wxEncodingEnumerator::FindWindowsCharsetForName(const wxString& name)
{
    return sm_WindowsCharsetNames.Index(name, true);
}

int wxEncodingEnumerator::FindWindowsLanguageForName(const wxString& name)
{
    return sm_WindowsLanguageNames.Index(name, true);
}

wxString wxEncodingEnumerator::GetEncodingForWindowsCharsetCode(int code)
{
    const int position = FindWindowsCharsetForCode(code);
    if (position < 0 || size_t(position) >= sm_WindowsCharsetEquivalentEncoding.GetCount())
        return wxString();
    return sm_WindowsCharsetEquivalentEncoding[position];
}

wxIMPLEMENT_DYNAMIC_CLASS(wxEncodingEnumeratorModule, wxModule);

bool wxEncodingEnumeratorModule::OnInit()
{
    wxEncodingEnumerator::Init();
    return true;
}

void wxEncodingEnumeratorModule::OnExit()
{
    wxEncodingEnumerator::CleanUp();
}
