// The custom pronunciation table, its file and the rewriting of texts and files.
#include "speech/wxttspronunciationtable.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace {

// Letters and digits are told apart from separators, and words lower-cased,
// by Unicode's classes whatever locale the program runs in: under a plain "C"
// locale the C library would split "café" after "caf".
locale_t UnicodeCType()
{
    // Created once and kept for the whole run. It is null where the system has no "C.UTF-8"
    // locale; the callers then fall back on the program's own locale.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

// Decides where words begin and end. An apostrophe or hyphen is not a word character, so "don't"
// is looked up as "don" and "t".
bool IsWordChar(wxUniChar c)
{
    const wint_t w = static_cast<wint_t>(c.GetValue());
    if (locale_t loc = UnicodeCType())
        return iswalnum_l(w, loc) != 0;
    return std::iswalnum(w) != 0;
}

// Table keys and looked-up words both go through here; if one side were lower-cased differently,
// entries would stop matching.
wxString Lower(const wxString& text)
{
    locale_t loc = UnicodeCType();
    if (!loc)
        return text.Lower();
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += static_cast<wxChar>(towlower_l(static_cast<wint_t>(c.GetValue()), loc));
    return out;
}

bool ReadBytes(const wxString& path, std::string& bytes)
{
    if (!wxFileExists(path))
        return false;
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    return true;
}

// Replaces the file's content only: a file already there keeps its
// permissions (the speech wrapper's copy is its owner's alone) instead of
// taking the source's, as a file copy would.
bool WriteBytes(const wxString& path, const char* data, size_t size)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Create(path, true))
        return false;
    const bool written = file.Write(data, size) == size;
    // Close stands first so that it runs even after a failed write. Its own failure counts too, as
    // a write error can show up that late.
    return file.Close() && written;
}

bool WriteUtf8(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return WriteBytes(path, bytes.data(), bytes.length());
}

// Empties the content of every "<title>...</title>" element (the tags written
// all in lower or all in upper case). An element left open empties the rest
// of its line only.
bool EmptyTitles(wxString& text)
{
    bool changed = false;
    size_t from = 0;
    for (;;) {
        const size_t lower = text.find(wxT("<title>"), from);
        const size_t upper = text.find(wxT("<TITLE>"), from);
        // npos is the largest value, so the minimum is the nearer tag, or the only one found.
        const size_t open = std::min(lower, upper);
        if (open == wxString::npos)
            break;
        // 7 is the length of "<title>": in "<title>Ab</title>" the content runs from 7 to 9, so
        // two characters are erased.
        const size_t start = open + 7;
        const size_t closeLower = text.find(wxT("</title>"), start);
        const size_t closeUpper = text.find(wxT("</TITLE>"), start);
        size_t end = std::min(closeLower, closeUpper);
        if (end == wxString::npos) {
            end = text.find(wxT('\n'), start);
            if (end == wxString::npos)
                end = text.length();
        }
        if (end > start) {
            text.erase(start, end - start);
            changed = true;
        }
        from = start;
    }
    return changed;
}

// Length of a character reference ("&amp;", "&#233;") starting at pos, or 0.
size_t ReferenceLength(const wxString& text, size_t pos)
{
    // The limit keeps a stray "&" from scanning the whole text. "&amp;" ends at pos + 4 and gives
    // 5; "&;" gives 0, and so does an "&" followed by a blank.
    const size_t limit = std::min(text.length(), pos + 34);
    for (size_t i = pos + 1; i < limit; ++i) {
        const wxUniChar c = text[i];
        if (c == wxT(';'))
            return i > pos + 1 ? i - pos + 1 : 0;
        if (!(c == wxT('#') || (c < 128 && wxIsalnum(c))))
            return 0;
    }
    return 0;
}

} // namespace

wxString wxTTSDecodeText(const std::string& bytes)
{
    size_t markLength = 0;
    const wxBOM bom = wxConvAuto::DetectBOM(bytes.data(), bytes.size());
    // The mark is skipped, or it would end up in the first word. Text with a UTF-8 mark then takes
    // the default branch below.
    if (bom != wxBOM_None && bom != wxBOM_Unknown)
        wxConvAuto::GetBOMChars(bom, &markLength);
    const char* data = bytes.data() + markLength;
    const size_t size = bytes.size() - markLength;
    switch (bom) {
    case wxBOM_UTF16LE:
        return wxString(data, wxMBConvUTF16LE(), size);
    case wxBOM_UTF16BE:
        return wxString(data, wxMBConvUTF16BE(), size);
    case wxBOM_UTF32LE:
        return wxString(data, wxMBConvUTF32LE(), size);
    case wxBOM_UTF32BE:
        return wxString(data, wxMBConvUTF32BE(), size);
    default:
        break;
    }
    if (size == 0)
        return wxString();
    wxString text = wxString::FromUTF8(data, size);
    // size is above 0 here, so an empty result means the bytes are not valid UTF-8. ISO 8859-1
    // then gives each byte a character: a lone 0xE9 becomes "é".
    if (text.empty())
        text = wxString(data, wxConvISO8859_1, size);
    return text;
}

wxArrayString wxTTSSplitLines(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    // Tells a last line without a break from no line at all: "a\nb" gives two lines, "a\n" gives
    // one and an empty text none.
    bool open = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == wxT('\r') || c == wxT('\n')) {
            if (c == wxT('\r')) {
                wxString::const_iterator next = it + 1;
                if (next != text.end() && *next == wxT('\n'))
                    ++it;
            }
            lines.Add(line);
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines.Add(line);
    return lines;
}

// Makes an entry fit on one line, as the table's file needs: breaks at both ends go and each inner
// one becomes a blank, "\r\n" counting once. "\na\r\nb\n" gives "a b" and sets innerBreak, which
// may be null.
wxString wxTTSEntryText(const wxString& text, bool* innerBreak)
{
    const auto isBreak = [](wxUniChar c) { return c == wxT('\r') || c == wxT('\n'); };
    size_t from = 0;
    size_t to = text.length();
    while (from < to && isBreak(text[from]))
        ++from;
    while (to > from && isBreak(text[to - 1]))
        --to;
    wxString kept;
    kept.reserve(to - from);
    bool inside = false;
    for (size_t i = from; i < to; ++i) {
        const wxUniChar c = text[i];
        if (!isBreak(c)) {
            kept += c;
            continue;
        }
        inside = true;
        kept += wxT(' ');
        // i + 1 stays below to: the breaks at the end were cut off above, so a break found here
        // has at least one character after it.
        if (c == wxT('\r') && text[i + 1] == wxT('\n'))
            ++i;
    }
    if (innerBreak)
        *innerBreak = inside;
    return kept;
}

wxTTSPronunciationTable::wxTTSPronunciationTable() = default;

wxTTSPronunciationTable::~wxTTSPronunciationTable() = default;

int wxTTSPronunciationTable::AddString(const wxString& word, const wxString& replacement)
{
    // m_words and m_replacements run in parallel, one position holding a word and its replacement,
    // so each change has to touch both. m_modified tells Find that m_wordIndex is out of date.
    m_words.Add(Lower(wxTTSEntryText(word)));
    m_replacements.Add(wxTTSEntryText(replacement));
    m_modified = true;
    return static_cast<int>(m_words.GetCount()) - 1;
}

void wxTTSPronunciationTable::InsertString(const wxString& word, const wxString& replacement, int index)
{
    // A negative index inserts at the front, one past the end appends.
    size_t at = index < 0 ? 0 : static_cast<size_t>(index);
    if (at > m_words.GetCount())
        at = m_words.GetCount();
    m_words.Insert(Lower(wxTTSEntryText(word)), at);
    m_replacements.Insert(wxTTSEntryText(replacement), at);
    m_modified = true;
}

void wxTTSPronunciationTable::RemoveString(const wxString& word)
{
    const int found = m_words.Index(Lower(word), true);
    if (found != wxNOT_FOUND)
        RemoveString(static_cast<size_t>(found));
}

void wxTTSPronunciationTable::RemoveString(size_t index)
{
    if (index >= m_words.GetCount())
        return;
    m_words.RemoveAt(index);
    m_replacements.RemoveAt(index);
    m_modified = true;
}

// Uses the map when it is up to date and otherwise searches the list, so edits count even before
// Index is called. The pointer leads into the table's own storage and must not be kept across a
// change.
const wxString* wxTTSPronunciationTable::Find(const wxString& word) const
{
    const wxString key = Lower(word);
    if (m_modified) {
        const int found = m_words.Index(key, true);
        return found == wxNOT_FOUND ? nullptr : &m_replacements[static_cast<size_t>(found)];
    }
    wxTTSStringHashMap::const_iterator it = m_wordIndex.find(key);
    return it == m_wordIndex.end() ? nullptr : &it->second;
}

bool wxTTSPronunciationTable::HasString(const wxString& word) const
{
    return Find(word) != nullptr;
}

wxString wxTTSPronunciationTable::GetString(const wxString& word) const
{
    const wxString* replacement = Find(word);
    return replacement ? *replacement : wxString();
}

void wxTTSPronunciationTable::Clear()
{
    m_words.Clear();
    m_replacements.Clear();
    m_wordIndex.clear();
    m_modified = true;
}

void wxTTSPronunciationTable::Index()
{
    if (!m_modified)
        return;
    // Emptied first, or words removed from the list would still be found through the map.
    m_wordIndex.clear();
    for (size_t i = 0; i < m_words.GetCount(); ++i)
        m_wordIndex[m_words[i]] = m_replacements[i];
    m_modified = false;
}

bool wxTTSPronunciationTable::LoadFile(const wxString& path)
{
    // The old entries go before the file is read, so a failed load leaves an empty table.
    Clear();
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    const wxArrayString lines = wxTTSSplitLines(wxTTSDecodeText(bytes));
    for (const wxString& line : lines) {
        const int comma = line.Find(wxT(','));
        // The first comma splits the line: "nato,nay toe" has it at 4 and gives "nato" and "nay
        // toe"; later commas belong to the replacement. Lines with no comma, or nothing before or
        // after it, are skipped.
        if (comma <= 0 || static_cast<size_t>(comma) + 1 >= line.length())
            continue;
        AddString(line.Left(static_cast<size_t>(comma)), line.Mid(static_cast<size_t>(comma) + 1));
    }
    Index();
    return true;
}

wxString wxTTSPronunciationTable::ToText() const
{
    wxString text;
    for (size_t i = 0; i < m_words.GetCount(); ++i)
        text << wxTTSEntryText(m_words[i]) << wxT(',') << wxTTSEntryText(m_replacements[i]) << wxT('\n');
    return text;
}

bool wxTTSPronunciationTable::SaveFile(const wxString& path) const
{
    const wxString text = ToText();
    const wxScopedCharBuffer bytes = text.utf8_str();
    return QuenlarkFileUtilities::SafeSaveBytes(path, bytes.data(), bytes.length(), false);
}

// Walks the text once, replacing whole words only: an entry "cat" leaves "cats" alone, and with
// "nato" mapped to "nay toe", "NATO's" becomes "nay toe's". Replacements are not searched again,
// so entries cannot chain. result is assigned in either case; the return value tells whether a
// word was replaced.
bool wxTTSPronunciationTable::ReplaceStrings(const wxString& text, wxString& result, bool markup) const
{
    wxString out;
    out.reserve(text.length());
    int count = 0;
    const size_t length = text.length();
    size_t pos = 0;
    while (pos < length) {
        const wxUniChar c = text[pos];
        if (markup && c == wxT('<')) {
            // A tag is copied whole, so element and attribute names are not rewritten. One that is
            // never closed takes the rest of the text with it, unchanged.
            size_t close = text.find(wxT('>'), pos + 1);
            close = close == wxString::npos ? length : close + 1;
            out.append(text, pos, close - pos);
            pos = close;
            continue;
        }
        if (markup && c == wxT('&')) {
            const size_t reference = ReferenceLength(text, pos);
            // Copied as a unit, or an entry for "amp" would break "&amp;".
            if (reference > 0) {
                out.append(text, pos, reference);
                pos += reference;
                continue;
            }
        }
        if (!IsWordChar(c)) {
            out += c;
            ++pos;
            continue;
        }
        size_t end = pos + 1;
        while (end < length && IsWordChar(text[end]))
            ++end;
        const wxString word = text.substr(pos, end - pos);
        if (const wxString* replacement = Find(word)) {
            out += *replacement;
            ++count;
        } else {
            out += word;
        }
        pos = end;
    }
    result = out;
    return count > 0;
}

bool wxTTSPronunciationTable::ReplaceStringsInFile(const wxString& inFile, const wxString& outFile,
                                                   int blankTitleLines, bool markup) const
{
    std::string bytes;
    if (!ReadBytes(inFile, bytes))
        return false;
    const wxArrayString lines = wxTTSSplitLines(wxTTSDecodeText(bytes));
    // An empty file has no lines, nor has one whose decoding gave no text; the bytes are then
    // copied as they are.
    if (lines.IsEmpty())
        return WriteBytes(outFile, bytes.data(), bytes.size());

    wxString text;
    for (const wxString& line : lines)
        text << line << wxT('\n');
    bool changed = false;
    if (blankTitleLines != 0) {
        EmptyTitles(text);
        // Set whether or not a title was found, so a request to blank titles always writes the
        // UTF-8 form.
        changed = true;
    }
    wxString rewritten;
    if (ReplaceStrings(text, rewritten, markup))
        changed = true;
    // With nothing changed the original bytes go out, so encoding, byte order mark and line breaks
    // stay as they were. A changed file is written as UTF-8 without a mark, each line ending in
    // "\n".
    if (!changed)
        return WriteBytes(outFile, bytes.data(), bytes.size());
    return WriteUtf8(outFile, rewritten);
}
