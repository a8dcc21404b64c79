// The style sheets and fonts that the book's pages link: found in the pages
// (and in those style sheets) and packed beside them.
#include "epub/ebepubgenerator.h"

#include "epub/ebepubparser.h"
#include "epub/ebepubutils.h"
#include "epub/ebhtmlscan.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <set>
#include <utility>
#include <vector>

namespace {

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The value after position at (past "name"): optional blanks, "=", optional
// blanks, then a quoted value.  Empty when the text does not continue so.
wxString AttributeValueAt(const wxString& text, size_t at)
{
    while (at < text.length() && IsSpace(text[at]))
        ++at;
    if (at >= text.length() || text[at] != '=')
        return wxString();
    ++at;
    while (at < text.length() && IsSpace(text[at]))
        ++at;
    if (at >= text.length() || (text[at] != '"' && text[at] != '\''))
        return wxString();
    const wxUniChar quote = text[at];
    const size_t end = text.find(quote, at + 1);
    if (end == wxString::npos)
        return wxString();
    return text.substr(at + 1, end - at - 1);
}

// Decodes the five XML entities an attribute value may hold.
wxString DecodeEntities(wxString value)
{
    if (value.Find(wxT('&')) == wxNOT_FOUND)
        return value;
    value.Replace(wxT("&lt;"), wxT("<"));
    value.Replace(wxT("&gt;"), wxT(">"));
    value.Replace(wxT("&quot;"), wxT("\""));
    value.Replace(wxT("&apos;"), wxT("'"));
    value.Replace(wxT("&amp;"), wxT("&"));
    return value;
}

wxString DecodeText(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // Only the ASCII markup around the links matters: a page in another
    // character set is read byte for byte.
    if (text.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());
    return text;
}

wxString ReadText(const wxString& path)
{
    std::string bytes;
    return ebReadWholeFile(path, bytes) ? DecodeText(bytes) : wxString();
}

// Where a link of a file in the book leads: target is its path with the
// query and the fragment dropped and the escapes decoded (empty for a link
// to the file itself), bookPath the path inside the book it names from
// folder, the file's own folder in the book.  False for a path from the root
// ("/...") and one that climbs out of the book.
bool ResolveLink(const wxString& folder, const wxString& link, wxString& target, wxString& bookPath)
{
    target = ebEpubParser::DecodeHref(link.BeforeFirst('#').BeforeFirst('?'));
    wxArrayString parts;
    if (target.StartsWith(wxT("/")) ||
        !QuenlarkArchiveUtilities::SplitRelativePath(folder.empty() ? target : folder + wxT("/") + target, parts))
        return false;
    bookPath = wxJoin(parts, wxT('/'), wxT('\0'));
    return true;
}

// The comments of a page ("<!--" to the next "-->", or to the end of an
// unclosed one; see ebHtmlCommentEnd), asked in the order of the text: what
// lies in one is no link.
class PageComments {
public:
    explicit PageComments(const wxString& text)
    {
        for (size_t start = text.find(wxT("<!--")); start != wxString::npos;
             start = text.find(wxT("<!--"), m_ranges.back().second))
            m_ranges.emplace_back(start, ebHtmlCommentEnd(text, start));
    }
    // Whether the position lies in a comment; positions must not go back
    // between calls (Restart begins again), so one pass over a page costs
    // time in proportion to the page.
    bool Covers(size_t at)
    {
        while (m_next < m_ranges.size() && m_ranges[m_next].second <= at)
            ++m_next;
        return m_next < m_ranges.size() && m_ranges[m_next].first <= at;
    }
    void Restart() { m_next = 0; }

private:
    std::vector<std::pair<size_t, size_t>> m_ranges;   // start, end
    size_t m_next = 0;
};

} // namespace

wxArrayString ebFindLinks(const wxString& text, bool styleSheet)
{
    wxArrayString links;
    // A style sheet has no markup comments ("<!--" is no comment there).
    PageComments comments(styleSheet ? wxString() : text);
    if (!styleSheet) {
        // href="...", src="..." and xlink:href="..." in the markup.
        for (const wxChar* name : {wxT("href"), wxT("src")}) {
            const wxString key(name);
            comments.Restart();
            for (size_t at = text.find(key); at != wxString::npos; at = text.find(key, at + 1)) {
                if (comments.Covers(at))
                    continue;
                const wxUniChar before = at > 0 ? text[at - 1] : wxUniChar(' ');
                if (!IsSpace(before) && before != ':')
                    continue;
                const wxString value = AttributeValueAt(text, at + key.length());
                if (!value.empty())
                    links.Add(DecodeEntities(value));
            }
        }
    }
    // url(...) in a style sheet or in the page's own styles, and the quoted
    // form of @import.
    comments.Restart();
    for (size_t at = text.find(wxT("url(")); at != wxString::npos; at = text.find(wxT("url("), at + 1)) {
        if (comments.Covers(at))
            continue;
        size_t start = at + 4;
        const size_t end = text.find(wxT(')'), start);
        if (end == wxString::npos)
            break;
        wxString value = text.substr(start, end - start);
        if (!styleSheet)
            value = DecodeEntities(value);
        value.Trim(true).Trim(false);
        if (value.length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.Last() == value[0])
            value = value.Mid(1, value.length() - 2);
        if (!value.empty())
            links.Add(value);
    }
    if (styleSheet) {
        for (size_t at = text.find(wxT("@import")); at != wxString::npos; at = text.find(wxT("@import"), at + 1)) {
            size_t start = at + 7;
            while (start < text.length() && IsSpace(text[start]))
                ++start;
            if (start >= text.length() || (text[start] != '"' && text[start] != '\''))
                continue;
            const size_t end = text.find(text[start], start + 1);
            if (end != wxString::npos && end > start + 1)
                links.Add(text.substr(start + 1, end - start - 1));
        }
    }
    return links;
}

void ebEpubGenerator::NoteLinks(const wxString& source, const std::string& bytes)
{
    if (!m_pageLinks.count(source))
        m_pageLinks[source] = ebFindLinks(DecodeText(bytes), false);
}

bool ebEpubGenerator::CopyLinkedResources()
{
    // Files to read for links: the pages (their path inside the book, whose
    // folder the links start from), then the style sheets found in them.
    struct Linking {
        wxString source;
        wxString bookPath;
        bool styleSheet;
    };
    std::vector<Linking> queue;
    for (size_t i = 0; i < m_locations.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = m_locations.m_htmlFiles[i];
        if (file.IsHtmlFile())
            queue.push_back(Linking{file.GetAbsoluteHtmlFile(m_locations), file.GetRelativeHtmlFile(m_locations), false});
    }
    std::set<wxString> looked;
    const wxString& css = m_locations.m_styleSheetFile;
    if (!css.empty() && wxFileExists(css)) {
        queue.push_back(Linking{css, MakeRelativeToProject(css), true});
        looked.insert(MakeRelativeToProject(css));
    }

    for (size_t next = 0; next < queue.size(); ++next) {
        const Linking linking = queue[next];
        const wxString folder = QuenlarkFileUtilities::GetFolderPart(linking.bookPath);
        // The pages were read when they were copied; the style sheets only
        // here.
        const auto noted = linking.styleSheet ? m_pageLinks.end() : m_pageLinks.find(linking.source);
        const wxArrayString links =
            noted != m_pageLinks.end() ? noted->second : ebFindLinks(ReadText(linking.source), linking.styleSheet);
        for (const wxString& link : links) {
            if (link.StartsWith(wxT("#")) || ebEpubParser::HasUriScheme(link))
                continue;
            const wxString extension =
                QuenlarkFileUtilities::GetNameExtension(link.BeforeFirst('#').BeforeFirst('?')).Lower();
            const bool isStyleSheet = extension == wxT("css");
            if (!isStyleSheet && extension != wxT("otf") && extension != wxT("ttf") &&
                extension != wxT("woff") && extension != wxT("woff2"))
                continue;
            wxString target, bookPath;
            if (!ResolveLink(folder, link, target, bookPath) || !looked.insert(bookPath).second)
                continue;
            const wxString source = AppendPaths(m_locations.m_projectFolder, bookPath);
            // A link to nothing is the page's own fault, not the build's.
            if (!wxFileExists(source))
                continue;
            if (!HasEntry(wxT("OPS/") + bookPath) && !CopyIntoContentFolder(source, bookPath))
                return false;
            if (isStyleSheet)
                queue.push_back(Linking{source, bookPath, true});
        }
    }
    return true;
}

void ebEpubGenerator::WarnOfLinksOutsideTheBook()
{
    // Each page once, each target once per page; a look-up in the entry set
    // per link, so the work grows with the links, not with links times files.
    std::set<wxString> pagesSeen;
    for (size_t i = 0; i < m_locations.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = m_locations.m_htmlFiles[i];
        if (!file.IsHtmlFile() && !file.IsTextFile())
            continue;
        const wxString source = file.GetAbsoluteHtmlFile(m_locations);
        const auto noted = m_pageLinks.find(source);
        if (noted == m_pageLinks.end() || !pagesSeen.insert(source).second)
            continue;
        const wxString folder = QuenlarkFileUtilities::GetFolderPart(file.GetRelativeHtmlFile(m_locations));
        std::set<wxString> targetsSeen;
        for (const wxString& link : noted->second) {
            if (link.StartsWith(wxT("#")) || ebEpubParser::HasUriScheme(link))
                continue;
            wxString target, bookPath;
            const bool inside = ResolveLink(folder, link, target, bookPath);
            // An empty link names the page itself.
            if (target.empty() || !targetsSeen.insert(target).second)
                continue;
            if (inside && HasEntry(wxT("OPS/") + bookPath))
                continue;
            wxString message;
            if (!inside)
                message = _("%s links to \"%s\", which lies outside the project folder.");
            else if (wxFileExists(AppendPaths(m_locations.m_projectFolder, bookPath)))
                message = _("%s links to \"%s\", a file of the project that the book does not hold: add it to the content files, or change the link.");
            else
                message = _("%s links to \"%s\", which does not exist.");
            // A link is the page's text, and may be megabytes long.
            Log(wxString::Format(message, pnPathExcerpt(file.m_location), pnExcerpt(link)), 1);
        }
    }
}
