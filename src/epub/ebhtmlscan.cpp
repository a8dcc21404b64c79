// Textual search for titles and elements in HTML pages.
#include "epub/ebhtmlscan.h"

#include <wx/log.h>
#include <wx/textfile.h>

int ebStringFindInsens(const wxString& text, const wxString& what)
{
    if (text.empty())
        return -1;
    if (what.empty())
        return 0;
    // Lower-casing is done character by character, so positions stay the same.
    const size_t pos = text.Lower().find(what.Lower());
    return pos == wxString::npos ? -1 : static_cast<int>(pos);
}

static bool IsNameChar(wxUniChar c)
{
    return wxIsalnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
}

static wxString TrimContent(wxString content)
{
    content.Trim(true).Trim(false);
    while (!content.empty() && (content[0] == '\r' || content[0] == '\n'))
        content.Remove(0, 1);
    while (!content.empty() && (content.Last() == '\r' || content.Last() == '\n'))
        content.RemoveLast();
    return content;
}

wxString ebFindTag(wxString& text, const wxString& tag)
{
    const wxString start = wxT("<") + tag;
    const wxString end = wxT("</") + tag + wxT(">");
    size_t from = 0;
    for (;;) {
        const int found = ebStringFindInsens(text.Mid(from), start);
        if (found < 0)
            return wxString();
        const size_t afterName = from + found + start.length();
        if (afterName < text.length() && IsNameChar(text[afterName])) {
            // A longer element name that begins with the one searched for.
            from = afterName;
            continue;
        }
        // Past the start tag, whatever attributes or line breaks it holds.
        const size_t close = text.find('>', afterName);
        if (close == wxString::npos)
            return wxString();
        if (close > afterName && text[close - 1] == '/') {
            // An empty element "<h1/>": nothing in it; look further on.
            from = close + 1;
            continue;
        }
        const wxString rest = text.Mid(close + 1);
        const int endPos = ebStringFindInsens(rest, end);
        if (endPos < 0)
            return wxString();
        const wxString content = rest.Left(endPos);
        text = rest.Mid(endPos + end.length());
        return TrimContent(content);
    }
}

wxString ebFindTag(const wxString& text, const wxString& tag)
{
    wxString copy(text);
    return ebFindTag(copy, tag);
}

wxString ebFindTitle(const wxString& path)
{
    wxLogNull quiet;
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path, wxConvAuto(wxFONTENCODING_UTF8)))
        return wxString();
    wxString text;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        text << file[i] << wxT("\n");
    wxString title = ebFindTag(text, wxT("title"));
    for (int level = 1; title.empty() && level <= 4; ++level)
        title = ebFindTag(text, wxString::Format(wxT("h%d"), level));
    return title;
}
