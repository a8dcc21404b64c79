// The characters of the XML files the program writes, and their escaping.
#include "foundation/pnxmltext.h"

#include <expat.h>

#include <memory>
#include <string>

namespace {

// The scans below walk the string's own buffer, one element a character: so
// it is in the toolkit's wide-character build where wchar_t holds UTF-32.
static_assert(wxUSE_UNICODE_WCHAR && sizeof(wxStringCharType) == 4, "a string element must be a whole character");

// What a scan puts in the text's place besides the rule's changes.
enum class Markup { None, Text, Attribute };

constexpr bool IsXmlChar(wxUint32 c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The entity the markup character is written as; null for any other.  All
// of them lie below U+0040 (see BreaksBelow40).
constexpr const wxStringCharType* Entity(wxUint32 c)
{
    switch (c) {
    case '&': return wxT("&amp;");
    case '<': return wxT("&lt;");
    case '>': return wxT("&gt;");
    case '"': return wxT("&quot;");
    default: return nullptr;
    }
}

template <Markup markup>
constexpr bool IsEscaped(wxUint32 c)
{
    if (markup == Markup::None)
        return false;
    return Entity(c) != nullptr && (markup == Markup::Attribute || c != '"');
}

// The characters below U+0040 that break a run, one bit each: those the rule
// changes and those written as entities.  Every other character below
// U+D800 passes as it is.
template <Markup markup>
constexpr wxUint64 BreaksBelow40()
{
    wxUint64 bits = 0;
    for (wxUint32 c = 0; c < 0x40; ++c) {
        if (!IsXmlChar(c) || IsEscaped<markup>(c))
            bits |= wxUint64(1) << c;
    }
    return bits;
}

// What takes the place of a character that breaks a run (empty: it is
// dropped).
const wxStringCharType* Replacement(wxUint32 c)
{
    if (const wxStringCharType* entity = Entity(c))
        return entity;
    return pnXmlSafeCharacter(c) == pnXML_DROPPED ? wxT("") : wxT("\uFFFD");
}

// Writes into out the text with every character that breaks a run replaced,
// copying the runs between them whole; false, with out untouched, when no
// character breaks a run.  Letters, digits, blanks and most punctuation pass
// on one test, the characters past U+D7FF on their ranges.
template <Markup markup>
bool Rewrite(const wxString& text, wxString& out)
{
    constexpr wxUint64 kBreaks = BreaksBelow40<markup>();
    const wxStringCharType* const begin = text.wx_str();
    const wxStringCharType* const end = begin + text.length();
    const wxStringCharType* run = begin;
    for (const wxStringCharType* at = begin; at != end; ++at) {
        const wxUint32 c = static_cast<wxUint32>(*at);
        if (c < 0x40) {
            if (!((kBreaks >> c) & 1))
                continue;
        } else if (c < 0xD800 || IsXmlChar(c)) {
            continue;
        }
        if (run == begin)
            out.reserve(text.length() + 16);
        out.append(run, at - run);
        out.append(Replacement(c));
        run = at + 1;
    }
    if (run == begin)
        return false;
    out.append(run, end - run);
    return true;
}

template <Markup markup>
wxString Escape(const wxString& text)
{
    wxString escaped;
    if (!Rewrite<markup>(text, escaped))
        return text;
    return escaped;
}

} // namespace

bool pnIsXmlChar(wxUint32 c)
{
    return IsXmlChar(c);
}

wxUint32 pnXmlSafeCharacter(wxUint32 c)
{
    if (pnIsXmlChar(c))
        return c;
    return c < 0x20 ? pnXML_DROPPED : 0xFFFD;
}

bool pnMakeXmlSafe(wxString& text)
{
    wxString safe;
    if (!Rewrite<Markup::None>(text, safe))
        return false;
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
    return Escape<Markup::Text>(text);
}

wxString pnEscapeXmlAttribute(const wxString& text)
{
    return Escape<Markup::Attribute>(text);
}
