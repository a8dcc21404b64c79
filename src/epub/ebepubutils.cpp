// Text helpers of the EPUB compiler.
#include "epub/ebepubutils.h"

#include "epub/ebepubparser.h"
#include "foundation/pnhtmlentities.h"
#include "foundation/pnxmltext.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

wxString ebEscapeXmlText(const wxString& text)
{
    return pnEscapeXmlText(text);
}

wxString ebEscapeXmlAttribute(const wxString& text)
{
    return pnEscapeXmlAttribute(text);
}

namespace {

// The character's UTF-8 bytes as "%XX" escapes.
void AppendPercentEncoded(wxString& out, wxUniChar c)
{
    static const char* const hex = "0123456789ABCDEF";
    const wxString one(c);
    const std::string utf8(one.utf8_str().data());
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        out += wxUniChar('%');
        out += wxUniChar(hex[b >> 4]);
        out += wxUniChar(hex[b & 15]);
    }
}

} // namespace

wxString ebMakeHref(const wxString& path)
{
    wxString encoded;
    for (wxString::const_iterator it = path.begin(); it != path.end(); ++it) {
        const wxUniChar c = *it;
        const wxUint32 v = c.GetValue();
        const bool unsafe = v < 0x21 || v == 0x7F || c == '%' || c == '#' || c == '?' ||
                            c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
                            c == '`' || c == '{' || c == '|' || c == '}' || c == '[' ||
                            c == ']' || !pnIsXmlChar(v);
        if (unsafe)
            AppendPercentEncoded(encoded, c);
        else
            encoded += c;
    }
    // A ":" in the first segment would make the text before it a URI scheme
    // ("Chapter 1: Intro.html"): such a path starts with "./".
    const size_t colon = encoded.find(wxT(':'));
    if (colon != wxString::npos && encoded.find(wxT('/')) > colon)
        encoded.Prepend(wxT("./"));
    return ebEscapeXmlAttribute(encoded);
}

namespace {

bool IsAsciiDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(wxUniChar c)
{
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The length of the scheme the address starts with ("mailto" of
// "mailto:a@b"), 0 when it has none.  What looks like a scheme but is
// followed by digits alone, to the end or a "/", "?" or "#", is a host
// name with its port.
size_t SchemeLength(const wxString& address)
{
    if (!ebEpubParser::HasUriScheme(address))
        return 0;
    const size_t colon = address.find(':');
    size_t end = colon + 1;
    while (end < address.length() && IsAsciiDigit(address[end]))
        ++end;
    const bool port = end > colon + 1 && (end == address.length() || address[end] == '/' || address[end] == '?' ||
                                          address[end] == '#');
    return port ? 0 : colon;
}

} // namespace

wxString ebMakeLinkUri(const wxString& address)
{
    wxString text(address);
    text.Trim(true).Trim(false);
    if (text.empty())
        return text;
    size_t scheme = SchemeLength(text);
    if (scheme == 0) {
        text.Prepend(text.StartsWith(wxT("//")) ? wxT("http:") : wxT("http://"));
        scheme = 4;
    }
    // The host part, where brackets enclose an IPv6 address.
    size_t hostStart = wxString::npos, hostEnd = wxString::npos;
    if (text.compare(scheme, 3, wxT("://")) == 0) {
        hostStart = scheme + 3;
        hostEnd = text.find_first_of(wxT("/?#"), hostStart);
        if (hostEnd == wxString::npos)
            hostEnd = text.length();
    }
    wxString uri;
    bool fragment = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        const wxUint32 v = c.GetValue();
        const bool inHost = hostStart != wxString::npos && i >= hostStart && i < hostEnd;
        bool encode = v <= 0x20 || (v >= 0x7F && v <= 0x9F) || c == '"' || c == '<' || c == '>' ||
                      c == '\\' || c == '^' || c == '`' || c == '{' || c == '|' || c == '}' ||
                      ((c == '[' || c == ']') && !inHost) || !pnIsXmlChar(v);
        if (c == '%')
            encode = !(i + 2 < text.length() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]));
        if (c == '#') {
            encode = fragment;
            fragment = true;
        }
        if (encode)
            AppendPercentEncoded(uri, c);
        else
            uri += c;
    }
    return uri;
}

namespace {

// The most digits a character reference in a title may have, and the
// longest reference decoded ("#x" and eight digits, or a name).
const size_t kMaxReferenceDigits = 8;
const size_t kLongestReference = std::max<size_t>(pnHTML_ENTITY_MAX_NAME, 2 + kMaxReferenceDigits);

// A character reference or one of HTML's named entities, as its character;
// false for anything else.  A reference is "#" and decimal digits, or "#x"
// (or "#X") and hexadecimal digits, and only one to a character XML can hold
// is decoded: any other ("&#0;", "&#xFFFE;", "&# 65;", "&#x0x41;") is no
// character and stays as written.  A title is one line of plain words: a
// no-break space in it is a blank like any other.
bool DecodeEntity(const wxString& entity, wxString& out)
{
    if (const wxUint32 named = pnHtmlEntityCharacter(entity))
        out = named == 0xA0 ? wxString(wxT(" ")) : wxString(wxUniChar(named));
    else if (entity.length() > 1 && entity[0] == wxT('#')) {
        const bool hex = entity[1] == wxT('x') || entity[1] == wxT('X');
        const size_t first = hex ? 2 : 1;
        const size_t digits = entity.length() - first;
        if (digits == 0 || digits > kMaxReferenceDigits)
            return false;
        wxUint32 code = 0;
        for (size_t i = first; i < entity.length(); ++i) {
            const wxUniChar c = entity[i];
            if (!(hex ? IsHexDigit(c) : IsAsciiDigit(c)))
                return false;
            const wxUint32 v = c.GetValue();
            const wxUint32 digit = v <= '9' ? v - '0' : (v | 0x20) - 'a' + 10;
            code = code * (hex ? 16 : 10) + digit;
        }
        if (!pnIsXmlChar(code))
            return false;
        out = wxString(wxUniChar(code));
    } else {
        return false;
    }
    return true;
}

} // namespace

wxString ebPlainTitle(const wxString& title)
{
    wxString text;
    bool inTag = false;
    for (size_t i = 0; i < title.length(); ++i) {
        const wxUniChar c = title[i];
        if (inTag) {
            if (c == wxT('>'))
                inTag = false;
            continue;
        }
        if (c == wxT('<')) {
            inTag = true;
            text += wxT(' ');
            continue;
        }
        if (c == wxT('&')) {
            // Looked for only as far as the longest reference decoded
            // reaches: a title of many bare "&" would cost its square.
            const size_t reach = std::min(title.length(), i + 2 + kLongestReference);
            size_t semicolon = i + 1;
            while (semicolon < reach && title[semicolon] != wxT(';'))
                ++semicolon;
            wxString decoded;
            if (semicolon < reach && DecodeEntity(title.substr(i + 1, semicolon - i - 1), decoded)) {
                text += decoded;
                i = semicolon;
                continue;
            }
        }
        text += c;
    }
    wxString plain;
    bool blank = false;
    for (const wxUniChar c : text) {
        if (c == wxT(' ') || c == wxT('\t') || c == wxT('\n') || c == wxT('\r')) {
            blank = true;
            continue;
        }
        // Characters XML cannot hold, written in the page as they are, go
        // as every XML file the program writes drops or replaces them.
        const wxUint32 safe = pnXmlSafeCharacter(c.GetValue());
        if (safe == pnXML_DROPPED)
            continue;
        if (blank && !plain.empty())
            plain += wxT(' ');
        blank = false;
        plain += wxUniChar(safe);
    }
    return plain;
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

bool ebReadWholeFile(const wxString& path, std::string& bytes, int* mode)
{
    struct stat st;
    const int fd = QuenlarkFileUtilities::OpenRegularFile(path, st);
    if (fd < 0)
        return false;
    if (mode)
        *mode = static_cast<int>(st.st_mode & 07777);
    // One byte more than the size: the read that finds the end needs no
    // larger buffer.  Read to the end, whatever the size said: the file
    // may be growing.  A buffer used before keeps its room.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    bool ok = true;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(got + 65536);
        const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    close(fd);
    return ok;
}

wxString ebDescribeReadProblem(const wxString& path)
{
    // Opened as the readers open it: a pipe, which would wait for a writer,
    // or a device, which is no chapter, never is.
    struct stat st;
    const int fd = QuenlarkFileUtilities::OpenRegularFile(path, st);
    if (fd >= 0) {
        close(fd);
        return wxString();
    }
    const int error = errno;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return _("The file does not exist.");
    case EACCES:
    case EPERM:
        return _("You do not have permission to read it.");
    case EISDIR:
        return _("It is a folder, not a file.");
    case EINVAL:
        // The name of one that is no regular file, unless the open itself
        // found fault with it.
        if (stat(path.fn_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return _("It is not a regular file.");
        return wxSysErrorMsgStr(error) + wxT(".");
    default:
        return wxSysErrorMsgStr(error) + wxT(".");
    }
}

namespace {

// Reads a run of ASCII digits at pos; false when there is none or it is too
// long for the field.
bool ReadNumber(const wxString& text, size_t& pos, size_t maxDigits, long& value)
{
    const size_t start = pos;
    value = 0;
    while (pos < text.length() && text[pos] >= '0' && text[pos] <= '9') {
        if (pos - start == maxDigits)
            return false;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

bool Accept(const wxString& text, size_t& pos, char c)
{
    if (pos < text.length() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Days in the month as the checkers' calendar counts them: Julian leap years
// before the Gregorian reform of October 1582, Gregorian ones after it.
int DaysInMonth(long year, long month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2)
        return days[month - 1];
    const bool leap = year < 1582 ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
    return leap ? 29 : 28;
}

} // namespace

bool ebIsW3CDate(const wxString& date)
{
    wxString text(date);
    text.Trim(true).Trim(false);
    size_t pos = 0;
    long year = 0, month = 0, day = 0;
    if (!ReadNumber(text, pos, 4, year) || year < 1)
        return false;
    if (Accept(text, pos, '-')) {
        if (!ReadNumber(text, pos, 9, month) || month < 1 || month > 12)
            return false;
        if (Accept(text, pos, '-')) {
            if (!ReadNumber(text, pos, 9, day) || day < 1 || day > DaysInMonth(year, month))
                return false;
            // The ten days the reform dropped never existed.
            if (year == 1582 && month == 10 && day > 4 && day < 15)
                return false;
            if (Accept(text, pos, 'T')) {
                long hour = 0, minute = 0, second = 0, zone = 0;
                if (!ReadNumber(text, pos, 9, hour) || hour > 23 || !Accept(text, pos, ':') ||
                    !ReadNumber(text, pos, 9, minute) || minute > 59)
                    return false;
                if (Accept(text, pos, ':')) {
                    if (!ReadNumber(text, pos, 9, second) || second > 59)
                        return false;
                    // Any number of fraction digits, also none.
                    if (Accept(text, pos, '.')) {
                        while (pos < text.length() && text[pos] >= '0' && text[pos] <= '9')
                            ++pos;
                    }
                }
                if (Accept(text, pos, '+') || Accept(text, pos, '-')) {
                    if (!ReadNumber(text, pos, 9, zone) || !Accept(text, pos, ':') || !ReadNumber(text, pos, 9, zone))
                        return false;
                } else {
                    Accept(text, pos, 'Z');
                }
            }
        }
    }
    return pos == text.length();
}
