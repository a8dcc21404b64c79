// The characters of the XML files the program writes, and their escaping.
#include "foundation/pnxmltext.h"

#include <expat.h>

#include <memory>
#include <string>

namespace {

// Appends what the rule makes of the character.
void AppendSafe(wxString& text, wxUint32 c)
{
    const wxUint32 safe = pnXmlSafeCharacter(c);
    if (safe != pnXML_DROPPED)
        text += wxUniChar(safe);
}

// The escaper of both kinds: the rule, then the markup characters.
wxString Escape(const wxString& text, bool quotes)
{
    wxString result;
    result.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        switch (c) {
        case '&': result += wxT("&amp;"); continue;
        case '<': result += wxT("&lt;"); continue;
        case '>': result += wxT("&gt;"); continue;
        case '"':
            if (quotes) {
                result += wxT("&quot;");
                continue;
            }
            break;
        default: break;
        }
        AppendSafe(result, c);
    }
    return result;
}

} // namespace

bool pnIsXmlChar(wxUint32 c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

wxUint32 pnXmlSafeCharacter(wxUint32 c)
{
    if (pnIsXmlChar(c))
        return c;
    return c < 0x20 ? pnXML_DROPPED : 0xFFFD;
}

bool pnMakeXmlSafe(wxString& text)
{
    const wxString& scanned = text;
    wxString::const_iterator it = scanned.begin();
    while (it != scanned.end() && pnIsXmlChar(static_cast<wxUint32>((*it).GetValue())))
        ++it;
    if (it == scanned.end())
        return false;
    wxString safe(scanned.begin(), it);
    safe.reserve(text.length());
    for (; it != scanned.end(); ++it)
        AppendSafe(safe, static_cast<wxUint32>((*it).GetValue()));
    text.swap(safe);
    return true;
}

bool pnIsBlankXmlText(const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && pnXmlSafeCharacter(c) != pnXML_DROPPED)
            return false;
    }
    return true;
}

bool pnIsXmlNcName(const wxString& name)
{
    // The name is read by expat itself, as the start tag "<name/>": once
    // white space, "/" and ">" are ruled out, that is one element exactly
    // when every character is one expat takes in a name.
    if (name.empty() || name.find_first_of(wxT(": \t\r\n/>")) != wxString::npos)
        return false;
    const wxScopedCharBuffer bytes = name.utf8_str();
    if (bytes.length() == 0)
        return false;
    const std::string tag = "<" + std::string(bytes.data(), bytes.length()) + "/>";
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    return parser && XML_Parse(parser.get(), tag.data(), static_cast<int>(tag.size()), 1) == XML_STATUS_OK;
}

wxString pnEscapeXmlText(const wxString& text)
{
    return Escape(text, false);
}

wxString pnEscapeXmlAttribute(const wxString& text)
{
    return Escape(text, true);
}
