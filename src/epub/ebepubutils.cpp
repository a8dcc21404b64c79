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
    return ebEscapeXmlAttribute(encoded);
}
