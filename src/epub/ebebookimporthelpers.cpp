// Helpers of the e-book import: checking the paths a book names, reading the
// titles of copied pages and preparing them, finding the package and undoing
// an import.
#include "epub/ebebookimporthelpers.h"

#include "epub/ebebookimporter.h"
#include "epub/ebepubparser.h"
#include "epub/ebepubutils.h"
#include "epub/ebhtmlscan.h"
#include "foundation/pnxmlnames.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxxmlparser.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const wxChar* const ebIMPORT_FOLDER_NAME = wxT("tempoeb");

namespace {

wxString Join(const wxString& folder, const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

// A regular file of the unpacked book (never a link) read whole.
bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    return ebIsRealFile(path) && ebReadWholeFile(path, bytes);
}

// True when every ASCII byte stands for its own character in the character
// set, in both directions and whatever came before it: so not in UTF-16 or
// UTF-32, nor in the sets whose escapes or shifts ("\x1B$B" of ISO-2022,
// "~{" of HZ, "+" of UTF-7) turn the bytes after them into other characters.
// A page in such a set can be searched and extended as bytes.
bool AsciiStandsForItself(const wxMBConv& conv)
{
    std::string probe = "\t\n\r\x1B$B<>\x1B(B~{<>~}+ADw-";
    for (char c = 0x20; c < 0x7F; ++c)
        probe += c;
    size_t length = 0;
    const wxWCharBuffer wide = conv.cMB2WC(probe.data(), probe.size(), &length);
    if (!wide.data() || length != probe.size())
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<wxUint32>(wide.data()[i]) != static_cast<unsigned char>(probe[i]))
            return false;
    }
    const wxCharBuffer back = conv.cWC2MB(wide.data(), length, &length);
    return back.data() && std::string(back.data(), length) == probe;
}

// Whether the bytes are UTF-8 by the rules the system's converter keeps (no
// overlong forms, surrogates or code points above U+10FFFF).
bool IsUtf8(const std::string& bytes)
{
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (n - i <= more)
            return false;
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

// Whether the page's bytes decode in its character set.  UTF-8, by far the
// most common, is checked here: many times faster on a large page than
// through the system's converter, to the same rules.
bool Decodes(const std::string& bytes, const wxString& encoding, const wxMBConv& conv)
{
    const wxString name = encoding.Lower();
    if (name == wxT("utf-8") || name == wxT("utf8"))
        return IsUtf8(bytes);
    return conv.ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED;
}

// The length of the byte-order mark the page starts with in the character
// set (0 for none): the bytes that decode to U+FEFF alone.
size_t ByteOrderMarkLength(const std::string& bytes, const wxMBConv& conv)
{
    for (size_t n = 1; n <= 4 && n <= bytes.size(); ++n) {
        wchar_t out[2];
        if (conv.ToWChar(out, 2, bytes.data(), n) == 1 && out[0] == 0xFEFF)
            return n;
    }
    return 0;
}

// The Unicode form that a byte-order mark at the start of the bytes names:
// the name a declaration gives it ("UTF-16": the mark tells the order) and
// the encoding of its byte order.  False when the bytes start with no mark
// of UTF-16 or UTF-32.
bool MarkedUnicode(const std::string& bytes, wxString& name, wxFontEncoding& order)
{
    static const struct {
        const char* mark;
        size_t length;
        const wxChar* name;
        wxFontEncoding order;
    } marks[] = {
        // UTF-32's little-endian mark begins with UTF-16's.
        {"\xFF\xFE\0\0", 4, wxT("UTF-32"), wxFONTENCODING_UTF32LE},
        {"\0\0\xFE\xFF", 4, wxT("UTF-32"), wxFONTENCODING_UTF32BE},
        {"\xFF\xFE", 2, wxT("UTF-16"), wxFONTENCODING_UTF16LE},
        {"\xFE\xFF", 2, wxT("UTF-16"), wxFONTENCODING_UTF16BE},
    };
    for (const auto& mark : marks) {
        if (bytes.compare(0, mark.length, mark.mark, mark.length) == 0) {
            name = mark.name;
            order = mark.order;
            return true;
        }
    }
    return false;
}

// Whether an XML declaration may name the character set so: a letter, then
// letters, digits, ".", "_" and "-" (XML's EncName).  The system knows
// names that XML does not ("ISO_8859-1:1987").
bool IsXmlEncodingName(const wxString& name)
{
    const auto letter = [](wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.empty() || !letter(name[0]))
        return false;
    for (const wxUniChar c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

// Writes the text in the character set; false when it cannot be encoded in it.
bool WriteEncoded(wxTempFile& file, const wxString& text, const wxMBConv& conv)
{
    if (text.empty())
        return true;
    size_t length = 0;
    const wxCharBuffer encoded = conv.cWC2MB(text.wc_str(), text.length(), &length);
    return encoded.data() && file.Write(encoded.data(), length);
}

// A page is looked at as bytes (where every ASCII byte stands for itself)
// or decoded: the scan of its prolog reads either.
wxUint32 CharAt(const std::string& text, size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

wxUint32 CharAt(const wxString& text, size_t i)
{
    return static_cast<wxUint32>(text[i].GetValue());
}

bool IsXmlSpace(wxUint32 c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the ASCII literal stands at the position (letters in any case when
// anyCase is set).
template <class Text>
bool LiteralAt(const Text& text, size_t at, const char* literal, bool anyCase = false)
{
    for (size_t k = 0; literal[k]; ++k) {
        if (at + k >= text.length())
            return false;
        wxUint32 c = CharAt(text, at + k);
        wxUint32 l = static_cast<unsigned char>(literal[k]);
        if (anyCase && c < 0x80) {
            c = static_cast<wxUint32>(tolower(static_cast<int>(c)));
            l = static_cast<wxUint32>(tolower(static_cast<int>(l)));
        }
        if (c != l)
            return false;
    }
    return true;
}

template <class Text>
size_t SkipXmlSpace(const Text& text, size_t at)
{
    while (at < text.length() && IsXmlSpace(CharAt(text, at)))
        ++at;
    return at;
}

// Past the quoted literal (or attribute value) that starts at the position;
// npos when none starts there or it is not closed.
template <class Text>
size_t SkipQuoted(const Text& text, size_t at)
{
    if (at >= text.length() || (CharAt(text, at) != '"' && CharAt(text, at) != '\''))
        return std::string::npos;
    const size_t end = text.find(CharAt(text, at) == '"' ? '"' : '\'', at + 1);
    return end == std::string::npos ? end : end + 1;
}

// Past the name that starts at the position: up to white space or one of the
// characters given.
template <class Text>
size_t SkipName(const Text& text, size_t at, const char* ends)
{
    for (; at < text.length(); ++at) {
        const wxUint32 c = CharAt(text, at);
        if (IsXmlSpace(c) || (c > 0 && c < 0x80 && strchr(ends, static_cast<int>(c))))
            break;
    }
    return at;
}

// The public identifiers of Open eBook 1.x documents: "+//ISBN
// 0-9673008-1-9//DTD OEB 1.0.1 Document//EN" and its siblings of 1.0 and 1.2.
template <class Text>
bool IsOpenEbookDocumentId(const Text& text, size_t begin, size_t end)
{
    const char* const prefix = "+//ISBN 0-9673008-1-9//DTD OEB ";
    const char* const suffix = " Document//EN";
    return end - begin > strlen(prefix) + strlen(suffix) && LiteralAt(text, begin, prefix) &&
           LiteralAt(text, end - strlen(suffix), suffix);
}

// Past the external identifier of the document type declaration at the
// position when it names an Open eBook document type; npos otherwise.
template <class Text>
size_t OpenEbookIdEnd(const Text& text, size_t doctype)
{
    size_t at = doctype + strlen("<!DOCTYPE");
    if (SkipXmlSpace(text, at) == at)
        return std::string::npos;
    at = SkipName(text, SkipXmlSpace(text, at), ">[");
    if (SkipXmlSpace(text, at) == at || !LiteralAt(text, SkipXmlSpace(text, at), "PUBLIC"))
        return std::string::npos;
    const size_t id = SkipXmlSpace(text, SkipXmlSpace(text, at) + strlen("PUBLIC"));
    const size_t idEnd = SkipQuoted(text, id);
    if (idEnd == std::string::npos || !IsOpenEbookDocumentId(text, id + 1, idEnd - 1))
        return std::string::npos;
    // The system identifier, when there is one, goes with it.
    const size_t system = SkipQuoted(text, SkipXmlSpace(text, idEnd));
    return system == std::string::npos ? idEnd : system;
}

// Past the end of the document type declaration at the position (its
// internal subset and quoted literals passed over); npos when it has none.
template <class Text>
size_t DoctypeEnd(const Text& text, size_t doctype)
{
    bool subset = false;
    for (size_t at = doctype + strlen("<!DOCTYPE"); at < text.length(); ++at) {
        const wxUint32 c = CharAt(text, at);
        if (c == '"' || c == '\'') {
            at = SkipQuoted(text, at);
            if (at == std::string::npos)
                return at;
            --at;
        } else if (c == '[') {
            subset = true;
        } else if (c == ']') {
            subset = false;
        } else if (c == '>' && !subset) {
            return at + 1;
        }
    }
    return std::string::npos;
}

// Where an XML declaration starts on the page's first line (before lineEnd):
// "<?xml" and white space, for "<?xml-stylesheet" and its like are
// processing instructions, which a page may hold before its declaration is
// added.  npos when there is none.
template <class Text>
size_t FindDeclaration(const Text& text, size_t from, size_t lineEnd)
{
    for (size_t at = text.find("<?xml", from); at != std::string::npos && at < lineEnd;
         at = text.find("<?xml", at + 1)) {
        if (at + 5 < text.length() && IsXmlSpace(CharAt(text, at + 5)))
            return at;
    }
    return std::string::npos;
}

// What preparing a page needs to know of its prolog, as positions in it
// (npos where there is none).
struct PageProlog {
    // The document type declaration before the root element, and past its
    // external identifier when that is an Open eBook document's.
    size_t doctype = std::string::npos;
    size_t openEbookIdEnd = std::string::npos;
    // The root element's start tag.
    size_t root = std::string::npos;
    // Past the name of a root "html" whose start tag declares no default
    // namespace.
    size_t htmlWithoutNamespace = std::string::npos;
};

// Looks at the root element's start tag at the position: the "html" of a
// page in no namespace.
template <class Text>
void ScanRoot(const Text& text, size_t root, PageProlog& prolog)
{
    prolog.root = root;
    const size_t nameEnd = SkipName(text, root + 1, "/>");
    if (nameEnd != root + 5 || !LiteralAt(text, root + 1, "html"))
        return;
    for (size_t at = SkipXmlSpace(text, nameEnd); at < text.length(); at = SkipXmlSpace(text, at)) {
        if (CharAt(text, at) == '>' || LiteralAt(text, at, "/>")) {
            prolog.htmlWithoutNamespace = nameEnd;
            return;
        }
        const size_t attributeEnd = SkipName(text, at, "=/>");
        if (attributeEnd == at || (attributeEnd - at == 5 && LiteralAt(text, at, "xmlns")))
            return;
        at = SkipXmlSpace(text, attributeEnd);
        if (at >= text.length() || CharAt(text, at) != '=')
            return;
        at = SkipQuoted(text, SkipXmlSpace(text, at + 1));
        if (at == std::string::npos)
            return;
    }
}

// The prolog of a page from the position on, read as leniently as the HTML
// pages of books need: text before the root is passed over.  Stops at the
// root's start tag, so it takes time linear in the prolog, not the page.
template <class Text>
PageProlog ScanProlog(const Text& text, size_t at)
{
    PageProlog prolog;
    for (at = text.find('<', at); at != std::string::npos; at = text.find('<', at)) {
        size_t next = at + 1;
        if (LiteralAt(text, at, "<?")) {
            next = text.find("?>", at + 2);
            next = next == std::string::npos ? next : next + 2;
        } else if (LiteralAt(text, at, "<!--")) {
            next = text.find("-->", at + 4);
            next = next == std::string::npos ? next : next + 3;
        } else if (LiteralAt(text, at, "<!DOCTYPE", true)) {
            if (prolog.doctype == std::string::npos) {
                prolog.doctype = at;
                prolog.openEbookIdEnd = OpenEbookIdEnd(text, at);
            }
            next = DoctypeEnd(text, at);
        } else if (at + 1 < text.length()) {
            const wxUint32 c = CharAt(text, at + 1);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80) {
                ScanRoot(text, at, prolog);
                break;
            }
        }
        at = next;
        if (at == std::string::npos)
            break;
    }
    return prolog;
}

// A change to a page: the text at the position, removed characters long,
// gives way to inserted.
struct PageEdit {
    size_t at;
    size_t removed;
    wxString inserted;
};

bool WriteRange(wxTempFile& file, const std::string& bytes, size_t from, size_t to, const wxMBConv& /*conv*/)
{
    return file.Write(bytes.data() + from, to - from);
}

bool WriteRange(wxTempFile& file, const wxString& text, size_t from, size_t to, const wxMBConv& conv)
{
    if (from == 0 && to == text.length())
        return WriteEncoded(file, text, conv);
    return WriteEncoded(file, text.substr(from, to - from), conv);
}

// Writes the page from the position on with the edits (in the order of their
// positions) made.
template <class Text>
bool WriteEdited(wxTempFile& file, const Text& text, size_t from, const std::vector<PageEdit>& edits,
                 const wxMBConv& conv)
{
    for (const PageEdit& edit : edits) {
        if (!WriteRange(file, text, from, edit.at, conv) || !WriteEncoded(file, edit.inserted, conv))
            return false;
        from = edit.at + edit.removed;
    }
    return WriteRange(file, text, from, text.length(), conv);
}

} // namespace

bool ebIsLink(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool ebIsRealFolder(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ebIsRealFile(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// Whether a path starts as one below a folder: not at a root, and with no
// drive letter ("C:") or URI scheme ("http:", "file:") before its first
// separator, which would name something outside the book.  (The package
// reader has put "./" before a path whose first segment holds a ":" that an
// escape stood for.)
bool StartsRelative(const wxString& path)
{
    if (path.StartsWith(wxT("/")) || path.StartsWith(wxT("\\")))
        return false;
    const size_t colon = path.find(wxT(':'));
    return colon == wxString::npos || path.find_first_of(wxT("/\\")) < colon;
}

// The parts of the path an href leads to, resolved against the package's
// folder (see ebResolveBookPath), where they lie in the two: an href may be
// megabytes long, and nothing of it is copied.
bool ResolveParts(const wxString& packageDir, const wxString& href, std::vector<pnPathPart>& parts)
{
    parts.clear();
    std::vector<std::pair<size_t, size_t>> spans;
    size_t climbs = 0;
    if (!packageDir.empty()) {
        if (!StartsRelative(packageDir) || !QuenlarkArchiveUtilities::ResolveRelativePath(packageDir, climbs, spans) ||
            climbs > 0)
            return false;
        for (const auto& span : spans)
            parts.push_back({&packageDir, span.first, span.second});
    }
    if (!StartsRelative(href) || !QuenlarkArchiveUtilities::ResolveRelativePath(href, climbs, spans) ||
        climbs > parts.size())
        return false;
    parts.resize(parts.size() - climbs);
    for (const auto& span : spans)
        parts.push_back({&href, span.first, span.second});
    return !parts.empty();
}

// Puts the parts together with "/" between them into path, built in place.
void JoinParts(const std::vector<pnPathPart>& parts, wxString& path)
{
    size_t length = parts.empty() ? 0 : parts.size() - 1;
    for (const pnPathPart& part : parts)
        length += part.length;
    path.clear();
    path.reserve(length);
    for (const pnPathPart& part : parts) {
        if (!path.empty())
            path += wxT('/');
        path.append(*part.text, part.start, part.length);
    }
}

} // namespace

bool ebImportRelativePath(const wxString& path, wxString& relative)
{
    return ebResolveBookPath(wxString(), path, relative);
}

bool ebResolveBookPath(const wxString& packageDir, const wxString& href, wxString& inBook)
{
    inBook.clear();
    std::vector<pnPathPart> parts;
    if (!ResolveParts(packageDir, href, parts))
        return false;
    JoinParts(parts, inBook);
    return true;
}

bool ebResolveBookFile(const wxString& root, const wxString& packageDir, const wxString& href, wxString& inBook)
{
    inBook.clear();
    std::vector<pnPathPart> parts;
    if (!ResolveParts(packageDir, href, parts))
        return false;
    if (pnCheckUnpackPath(root, parts) == pnUnpackPathFault::None)
        JoinParts(parts, inBook);
    return true;
}

wxString ebCommonFolder(const wxString& first, const wxString& second)
{
    // The longest run both start with that ends where each has a part end.
    const size_t length = std::min(first.length(), second.length());
    size_t common = 0;
    size_t at = 0;
    for (; at < length && first[at] == second[at]; ++at) {
        if (first[at] == wxT('/'))
            common = at;
    }
    const bool partEnds = (at == first.length() || first[at] == wxT('/')) &&
                          (at == second.length() || second[at] == wxT('/'));
    return first.Left(partEnds ? at : common);
}

namespace {

// A folder held open, to look at or step into the entries of: each step
// costs the length of one name, where a path from the root would cost the
// length of all the names before it.
class OpenFolder {
public:
    explicit OpenFolder(const char* path) : m_fd(open(path, O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        m_error = m_fd < 0 ? errno : 0;
    }
    ~OpenFolder() { Close(); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // What the entry is, a link not followed; false when it is not there or
    // cannot be looked at (see Failed).
    bool Look(const std::string& name, struct stat& st)
    {
        if (m_fd < 0)
            return false;
        const bool seen = fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        m_error = seen ? 0 : errno;
        return seen;
    }
    // Steps into the entry; false (and closed) when it is no folder, or only
    // a link to one unless links are followed, or cannot be opened.
    bool Enter(const std::string& name, bool followLinks)
    {
        if (m_fd < 0)
            return false;
        const int next = openat(m_fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
        m_error = next < 0 ? errno : 0;
        Close();
        m_fd = next;
        return m_fd >= 0;
    }
    // Whether the last open, look or step failed for another reason than
    // that nothing (or no folder) is there: out of descriptors, say, when
    // nothing can be told of what lies beneath.  A name longer than a file
    // name may be is not there either.
    bool Failed() const { return m_error != 0 && m_error != ENOENT && m_error != ENOTDIR && m_error != ENAMETOOLONG; }

private:
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    int m_error = 0;
};

// The parts of a "/"-separated path, in the file system's encoding (none
// for a path it cannot encode).
std::vector<std::string> NativeParts(const wxString& path)
{
    std::vector<std::string> parts;
    const wxCharBuffer bytes = path.fn_str();
    if (!bytes.data())
        return parts;
    const char* at = bytes.data();
    while (*at) {
        const char* end = strchr(at, '/');
        const size_t length = end ? static_cast<size_t>(end - at) : strlen(at);
        if (length > 0)
            parts.emplace_back(at, length);
        at += length;
        if (*at == '/')
            ++at;
    }
    return parts;
}

} // namespace

bool ebImportPathHasLink(const wxString& root, const wxString& relative, ebPathLinkFinding* finding)
{
    const std::vector<std::string> parts = NativeParts(relative);
    if (parts.empty())
        return false;
    // Tells where the look stopped: the path's first count parts.
    const auto found = [&parts, finding](size_t count, bool unreadable) {
        if (finding) {
            std::string at;
            for (size_t i = 0; i < count; ++i)
                at += (i > 0 ? "/" : "") + parts[i];
            finding->at = wxString(at.c_str(), *wxConvFileName);
            finding->unreadable = unreadable;
        }
        return true;
    };
    OpenFolder folder(root.fn_str());
    // Nothing lies beneath a part that is not there, or is no folder; a part
    // that cannot be looked at may be a link, and so counts as one.
    for (size_t i = 0; i < parts.size() && folder.IsOpen(); ++i) {
        struct stat st;
        if (!folder.Look(parts[i], st))
            return folder.Failed() && found(i, true);
        if (S_ISLNK(st.st_mode))
            return found(i + 1, false);
        if (i + 1 == parts.size() || !S_ISDIR(st.st_mode))
            return false;
        if (!folder.Enter(parts[i], false))
            return folder.Failed() && found(i + 1, true);
    }
    return folder.Failed() && found(0, true);
}

wxArrayString ebMissingFolders(const wxString& folder)
{
    wxArrayString missing;
    const std::vector<std::string> parts = NativeParts(folder);
    OpenFolder at(folder.StartsWith(wxT("/")) ? "/" : ".");
    size_t present = 0;
    while (present < parts.size() && at.Enter(parts[present], true))
        ++present;
    // A part that could not be looked at may well be there: none is named,
    // so that undoing the import never takes a folder it did not make.
    if (at.Failed())
        return missing;
    // Each missing folder's path is the folder's up to the end of its part.
    size_t part = 0;
    for (size_t i = 0; i < folder.length() && part < parts.size(); ++i) {
        const bool ends = folder[i] != wxT('/') && (i + 1 == folder.length() || folder[i + 1] == wxT('/'));
        if (!ends)
            continue;
        if (part >= present)
            missing.Add(folder.Left(i + 1));
        ++part;
    }
    return missing;
}

wxString ebImportedPageTitle(const wxString& path)
{
    wxLogNull quiet;
    const wxString encoding = QuenlarkFileUtilities::FindHtmlEncoding(path);
    if (encoding.empty())
        return ebFindTitle(path);
    wxCSConv conv(encoding);
    std::string bytes;
    if (!conv.IsOk() || !ReadWholeFile(path, bytes))
        return ebFindTitle(path);
    if (bytes.empty() || !Decodes(bytes, encoding, conv))
        return wxString();
    if (AsciiStandsForItself(conv))
        return ebFindTitleInBytes(bytes.data(), bytes.size(), conv);
    const wxString text(bytes.data(), conv, bytes.size());
    std::string().swap(bytes);
    return ebFindTitleInText(text);
}

bool ebPrepareImportedPage(const wxString& path)
{
    wxLogNull quiet;
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.empty())
        return false;
    // A page in UTF-16 or UTF-32 says so by its byte-order mark alone: the
    // "charset=" it may hold is not there for a look at its bytes.
    wxString encoding;
    wxFontEncoding order = wxFONTENCODING_SYSTEM;
    if (!MarkedUnicode(bytes, encoding, order)) {
        encoding = QuenlarkFileUtilities::FindHtmlEncoding(path);
        if (encoding.empty())
            encoding = wxT("utf-8");
    }
    const wxCSConv conv = order != wxFONTENCODING_SYSTEM ? wxCSConv(order) : wxCSConv(encoding);
    if (!conv.IsOk() || !Decodes(bytes, encoding, conv))
        return false;

    // The page is looked at where it lies: as bytes where every ASCII byte
    // is its own character, else decoded once.  A UTF-8 page's byte-order
    // mark would stand behind a new declaration and spoil it, and goes; a
    // page in UTF-16 or UTF-32 keeps its mark in front, where XML wants it.
    const bool asBytes = AsciiStandsForItself(conv);
    wxString text;
    bool byteOrderMark = false;
    size_t start = 0, firstLineEnd, declaration;
    PageProlog prolog;
    if (asBytes) {
        start = ByteOrderMarkLength(bytes, conv);
        firstLineEnd = bytes.find_first_of("\r\n", start);
        declaration = FindDeclaration(bytes, start, firstLineEnd);
        prolog = ScanProlog(bytes, start);
    } else {
        text = wxString(bytes.data(), conv, bytes.size());
        std::string().swap(bytes);
        byteOrderMark = text.StartsWith(wxString(wxUniChar(0xFEFF)));
        if (byteOrderMark)
            text.erase(0, 1);
        firstLineEnd = text.find_first_of(wxT("\r\n"));
        declaration = FindDeclaration(text, 0, firstLineEnd);
        prolog = ScanProlog(text, 0);
    }
    const bool declared = declaration != std::string::npos;
    const bool hasDoctype = prolog.doctype != std::string::npos;
    const bool openEbookDoctype = prolog.openEbookIdEnd != std::string::npos;
    // An Open eBook document (the Open eBook document type, or none, and an
    // html root in no namespace) becomes the XHTML 1.1 page it stands for:
    // its DTDs fix its root in XHTML's namespace, where EPUB wants it
    // written.
    const bool openEbookPage = prolog.htmlWithoutNamespace != std::string::npos && (!hasDoctype || openEbookDoctype);
    const wxString doctypeLine = wxT("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                     "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n");

    wxString head;
    std::vector<PageEdit> edits;
    if (!declared) {
        // No declaration can name the set by a name XML does not allow.
        if (!IsXmlEncodingName(encoding))
            return false;
        head = wxT("<?xml version=\"1.0\" encoding=\"") + encoding + wxT("\" ?>\n");
        if (!hasDoctype)
            head += doctypeLine;
    } else {
        // The page keeps its own start.
        start = 0;
        if (openEbookPage && !hasDoctype)
            edits.push_back({prolog.root, 0, doctypeLine});
    }
    if (openEbookDoctype) {
        edits.push_back({prolog.doctype, prolog.openEbookIdEnd - prolog.doctype,
                         doctypeLine.Left(doctypeLine.find(wxT('>')))});
    }
    if (openEbookPage)
        edits.push_back({prolog.htmlWithoutNamespace, 0, wxT(" xmlns=\"http://www.w3.org/1999/xhtml\"")});
    if (declared && edits.empty())
        return false;
    if (byteOrderMark)
        head.insert(0, 1, wxUniChar(0xFEFF));

    wxTempFile page(path);
    if (!page.IsOpened() || !WriteEncoded(page, head, conv))
        return false;
    const bool written =
        asBytes ? WriteEdited(page, bytes, start, edits, conv) : WriteEdited(page, text, start, edits, conv);
    return written && page.Commit();
}

wxString ebContainerPackageFile(const wxString& root)
{
    // The container's names, matched as XML namespaces say (as written where
    // it declares none).
    const pnXmlNamespaces container = {wxT("urn:oasis:names:tc:opendocument:xmlns:container")};
    const wxString containerInBook = wxT("META-INF/container.xml");
    const wxString path = Join(root, containerInBook);
    struct stat st;
    if (ebImportPathHasLink(root, containerInBook) || lstat(path.fn_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > ebIMPORT_FILE_LIMIT)
        return wxString();
    wxXmlDocument doc;
    {
        wxLogNull quiet;
        wxFileInputStream stream(path);
        if (!stream.IsOk() || !wxXMLParser::LoadDocument(doc, stream))
            return wxString();
    }
    const pnXmlNames names(doc.GetRoot());
    if (!names.Is(doc.GetRoot(), container, wxT("container")))
        return wxString();
    // The first rootfile of the package's media type is the book (a
    // container may list others, in other formats); only that one is looked
    // at in the book, so that a container of many rootfiles costs no more
    // than a pass over them.
    const wxXmlNode* rootfiles = names.FirstChild(doc.GetRoot(), container, wxT("rootfiles"));
    for (const wxXmlNode* rootfile : names.Children(rootfiles, container, wxT("rootfile"))) {
        const wxString& mediaType = names.AttributeValue(rootfile, pnXmlNamespaces(), wxT("media-type"));
        if (!mediaType.empty() && mediaType != wxT("application/oebps-package+xml"))
            continue;
        wxString decoded, inBook;
        const wxString& fullPath =
            ebEpubParser::DecodeHref(names.AttributeValue(rootfile, pnXmlNamespaces(), wxT("full-path")), decoded);
        if (!ebResolveBookFile(root, wxString(), fullPath, inBook) || inBook.empty() ||
            QuenlarkFileUtilities::GetExtension(inBook).Lower() != wxT("opf") || ebImportPathHasLink(root, inBook) ||
            !ebIsRealFile(Join(root, inBook)))
            return wxString();
        return Join(root, inBook);
    }
    return wxString();
}

wxString ebFindPackageFile(const wxString& folder)
{
    wxArrayString folders, files;
    {
        wxLogNull quiet;
        wxDir dir(folder);
        if (!dir.IsOpened())
            return wxString();
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name)) {
            const wxString path = Join(folder, name);
            if (ebIsRealFolder(path))
                folders.Add(name);
            else if (ebIsRealFile(path) && QuenlarkFileUtilities::GetExtension(name).Lower() == wxT("opf"))
                files.Add(name);
        }
    }
    folders.Sort();
    files.Sort();
    for (const wxString& name : folders) {
        const wxString found = ebFindPackageFile(Join(folder, name));
        if (!found.empty())
            return found;
    }
    return files.empty() ? wxString() : Join(folder, files[0]);
}

void ebRemoveImportedFiles(const wxArrayString& written)
{
    wxLogNull quiet;
    for (size_t i = written.size(); i-- > 0;) {
        const wxString& path = written[i];
        if (ebIsRealFolder(path))
            rmdir(path.fn_str());
        else if (ebIsRealFile(path) || ebIsLink(path))
            unlink(path.fn_str());
    }
}
