// Text helpers of the EPUB compiler.
#include "epub/ebepubutils.h"

#include "foundation/pntextutilities.h"

#include <string>

wxString ebEscapeXmlText(const wxString& text)
{
    wxString result(text);
    pnConvertTextToHTML(result);
    return result;
}

wxString ebEscapeXmlAttribute(const wxString& text)
{
    wxString result = ebEscapeXmlText(text);
    result.Replace(wxT("\""), wxT("&quot;"));
    return result;
}

wxString ebMakeHref(const wxString& path)
{
    static const char* const hex = "0123456789ABCDEF";
    wxString encoded;
    for (wxString::const_iterator it = path.begin(); it != path.end(); ++it) {
        const wxUniChar c = *it;
        const wxUint32 v = c.GetValue();
        const bool unsafe = v < 0x21 || v == 0x7F || c == '%' || c == '#' || c == '?' ||
                            c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
                            c == '`' || c == '{' || c == '|' || c == '}' || c == '[' ||
                            c == ']';
        if (!unsafe) {
            encoded += c;
            continue;
        }
        const wxString one(c);
        const std::string utf8(one.utf8_str().data());
        for (size_t i = 0; i < utf8.length(); ++i) {
            const unsigned char b = static_cast<unsigned char>(utf8[i]);
            encoded += wxUniChar('%');
            encoded += wxUniChar(hex[b >> 4]);
            encoded += wxUniChar(hex[b & 15]);
        }
    }
    // A ":" in the first segment would make the text before it a URI scheme
    // ("Chapter 1: Intro.html"): such a path starts with "./".
    const size_t colon = encoded.find(wxT(':'));
    if (colon != wxString::npos && encoded.find(wxT('/')) > colon)
        encoded.Prepend(wxT("./"));
    return ebEscapeXmlAttribute(encoded);
}

wxUniChar ebFindForbiddenNameCharacter(const wxString& path)
{
    static const wxString forbidden(wxT("\"*<>?^`{}|#"));
    for (wxString::const_iterator it = path.begin(); it != path.end(); ++it) {
        const wxUniChar c = *it;
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7F || forbidden.Find(c) != wxNOT_FOUND)
            return c;
    }
    if (!path.empty() && path.Last() == '.')
        return wxUniChar('.');
    return wxUniChar(0);
}
