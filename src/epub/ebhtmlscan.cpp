// Textual search for titles and elements in HTML pages.  Every search works
// on the page in place, by position: a page may be tens of megabytes, and a
// copy of it per search (or per line) would multiply that.
#include "epub/ebhtmlscan.h"

#include "epub/ebepubutils.h"

#include <wx/convauto.h>
#include <wx/wxcrt.h>

#include <vector>

namespace {

const size_t kNone = static_cast<size_t>(-1);

// A decoded text, one character per position, compared as the toolkit's
// case-insensitive comparison does.
struct WideText {
    explicit WideText(const wxString& text) : data(text.wc_str()), size(text.length()) {}
    wxUint32 At(size_t i) const { return static_cast<wxUint32>(data[i]); }
    static wxUint32 Fold(wxUint32 c) { return static_cast<wxUint32>(wxTolower(static_cast<wchar_t>(c))); }
    const wchar_t* data;
    size_t size;
};

// The bytes of a page in a character set in which every ASCII byte stands for
// its own character: ASCII letters compare without regard to case, other
// bytes as they are.
struct ByteText {
    ByteText(const char* bytes, size_t length) : data(bytes), size(length) {}
    wxUint32 At(size_t i) const { return static_cast<unsigned char>(data[i]); }
    static wxUint32 Fold(wxUint32 c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
    const char* data;
    size_t size;
};

template <class Text>
std::vector<wxUint32> Folded(const wxString& what)
{
    std::vector<wxUint32> folded;
    folded.reserve(what.length());
    for (const wxUniChar c : what)
        folded.push_back(Text::Fold(c.GetValue()));
    return folded;
}

// The first position at or after from where what (folded) stands, or kNone.
template <class Text>
size_t FindFolded(const Text& text, size_t from, const std::vector<wxUint32>& what)
{
    const size_t n = what.size();
    if (n == 0)
        return from < text.size ? from : kNone;
    for (size_t i = from; i + n <= text.size; ++i) {
        size_t k = 0;
        while (k < n && Text::Fold(text.At(i + k)) == what[k])
            ++k;
        if (k == n)
            return i;
    }
    return kNone;
}

// A character that continues an element name; one outside ASCII is taken as
// a letter, as XML takes most of them.
bool IsNameChar(wxUint32 c)
{
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.' || c == ':';
}

// Where the first element named tag at or after from has its content
// [begin, end) and where the text after it starts.  A start tag may carry
// attributes or be broken across lines; a longer name that begins with tag
// and an empty element ("<h1/>") are passed over.  False when there is no
// such element with an end tag.
template <class Text>
bool FindElement(const Text& text, size_t from, const wxString& tag, size_t& begin, size_t& end, size_t& after)
{
    const std::vector<wxUint32> start = Folded<Text>(wxT("<") + tag);
    const std::vector<wxUint32> close = Folded<Text>(wxT("</") + tag + wxT(">"));
    for (;;) {
        const size_t found = FindFolded(text, from, start);
        if (found == kNone)
            return false;
        const size_t afterName = found + start.size();
        if (afterName < text.size && IsNameChar(text.At(afterName))) {
            from = afterName;
            continue;
        }
        size_t gt = afterName;
        while (gt < text.size && text.At(gt) != '>')
            ++gt;
        if (gt == text.size)
            return false;
        if (gt > afterName && text.At(gt - 1) == '/') {
            from = gt + 1;
            continue;
        }
        const size_t endTag = FindFolded(text, gt + 1, close);
        if (endTag == kNone)
            return false;
        begin = gt + 1;
        end = endTag;
        after = endTag + close.size();
        return true;
    }
}

wxString TrimContent(wxString content)
{
    content.Trim(true).Trim(false);
    while (!content.empty() && (content[0] == '\r' || content[0] == '\n'))
        content.Remove(0, 1);
    while (!content.empty() && (content.Last() == '\r' || content.Last() == '\n'))
        content.RemoveLast();
    return content;
}

// A title read from a file has its line ends as the file's lines are joined:
// each "\r\n" or "\r" becomes "\n".
wxString JoinedLines(wxString content)
{
    if (content.find('\r') != wxString::npos) {
        content.Replace(wxT("\r\n"), wxT("\n"));
        content.Replace(wxT("\r"), wxT("\n"));
    }
    return content;
}

// The title element's content, else the first level-1 to level-4 heading's,
// each search starting after the complete element the one before it found.
template <class Text, class Piece>
wxString TitleIn(const Text& text, const Piece& piece)
{
    static const wxChar* const tags[] = {wxT("title"), wxT("h1"), wxT("h2"), wxT("h3"), wxT("h4")};
    size_t from = 0;
    wxString title;
    for (const wxChar* tag : tags) {
        size_t begin = 0, end = 0, after = 0;
        if (!FindElement(text, from, tag, begin, end, after))
            continue;
        from = after;
        title = TrimContent(JoinedLines(piece(begin, end)));
        if (!title.empty())
            break;
    }
    return title;
}

} // namespace

int ebStringFindInsens(const wxString& text, const wxString& what)
{
    if (text.empty())
        return -1;
    const WideText wide(text);
    const size_t pos = FindFolded(wide, 0, Folded<WideText>(what));
    return pos == kNone ? -1 : static_cast<int>(pos);
}

size_t ebBytesFindInsens(const char* data, size_t size, size_t from, const wxString& what)
{
    return FindFolded(ByteText(data, size), from, Folded<ByteText>(what));
}

wxString ebFindTag(wxString& text, const wxString& tag)
{
    size_t begin = 0, end = 0, after = 0;
    if (!FindElement(WideText(text), 0, tag, begin, end, after))
        return wxString();
    const wxString content = text.substr(begin, end - begin);
    text.erase(0, after);
    return TrimContent(content);
}

wxString ebFindTag(const wxString& text, const wxString& tag)
{
    size_t begin = 0, end = 0, after = 0;
    if (!FindElement(WideText(text), 0, tag, begin, end, after))
        return wxString();
    return TrimContent(text.substr(begin, end - begin));
}

wxString ebFindTitleInText(const wxString& text)
{
    return TitleIn(WideText(text), [&text](size_t begin, size_t end) { return text.substr(begin, end - begin); });
}

wxString ebFindTitleInBytes(const char* data, size_t size, const wxMBConv& conv)
{
    return TitleIn(ByteText(data, size),
                   [data, &conv](size_t begin, size_t end) { return wxString(data + begin, conv, end - begin); });
}

size_t ebHtmlCommentEnd(const wxString& text, size_t start)
{
    const size_t open = start + 4;
    // A page's author may write "<!-->" for an empty comment; reading on to
    // the next "-->" would hide whatever lies between.
    if (text.compare(open, 1, wxT(">")) == 0)
        return open + 1;
    if (text.compare(open, 2, wxT("->")) == 0)
        return open + 2;
    const size_t close = text.find(wxT("-->"), open);
    return close == wxString::npos ? text.length() : close + 3;
}

wxString ebFindTitle(const wxString& path)
{
    std::string bytes;
    if (!ebReadWholeFile(path, bytes) || bytes.empty())
        return wxString();
    // Read as a text file is: a byte-order mark names the encoding, else the
    // page is UTF-8, and a page that is neither gives nothing.
    wxConvAuto conv(wxFONTENCODING_UTF8);
    if (conv.ToWChar(nullptr, 0, bytes.data(), bytes.size()) == wxCONV_FAILED)
        return wxString();
    switch (conv.GetBOM()) {
    case wxBOM_None:
        return ebFindTitleInBytes(bytes.data(), bytes.size(), wxConvUTF8);
    case wxBOM_UTF8:
        return ebFindTitleInBytes(bytes.data() + 3, bytes.size() - 3, wxConvUTF8);
    default: {
        // UTF-16 or UTF-32: decoded whole, which takes no more room than
        // decoding UTF-8 would.
        const wxString text(bytes.data(), wxConvAuto(wxFONTENCODING_UTF8), bytes.size());
        std::string().swap(bytes);
        return ebFindTitleInText(text);
    }
    }
}
