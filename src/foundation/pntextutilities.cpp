/*
 * Turns text and numbers into the forms the program compares, stores or shows. The quoting
 * functions meet in pnExcerpt: path, field and UTF-8 excerpts each pick a limit or decode first,
 * then leave the cut and the replacement characters to it. pnFitsField decides by the same
 * IsUnicodeScalar test whether a text can be edited whole, and pnFieldNote words the reason when
 * it cannot. Messages with counts take them from pnGroupedCount. The only state kept between calls
 * is the pair of Roman numeral tables, which is filled and released without a lock.
 */
#include "foundation/pntextutilities.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/numformatter.h>
#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

#include <iterator>
#include <vector>

wxString& pnConvertTextToHTML(wxString& text)
{
    // The ampersand must go first: replaced last, it would escape the entities just written, and
    // "a<b" would end as "a&amp;lt;b" instead of "a&lt;b".
    text.Replace(wxT("&"), wxT("&amp;"));
    text.Replace(wxT("<"), wxT("&lt;"));
    text.Replace(wxT(">"), wxT("&gt;"));
    return text;
}

namespace {

bool IsStripped(wxUniChar c, bool newlinesOnly)
{
    if (c == '\n' || c == '\r')
        return true;
    return !newlinesOnly && (c == '\t' || c == ' ');
}

// An underscore is not alphanumeric, so it bounds a word like a space does: "foo" counts as a
// whole word in "foo_bar".
bool IsWordCharacter(wxUniChar c)
{
    return wxIsalnum(wxChar(c)) != 0;
}

} // namespace

wxString pnStripWhitespace(const wxString& text, int ends, bool newlinesOnly)
{
    size_t first = 0;
    size_t last = text.length();
    if (ends & pnSTRIP_LEADING) {
        while (first < last && IsStripped(text[first], newlinesOnly))
            ++first;
    }
    if (ends & pnSTRIP_TRAILING) {
        // Stopping at first keeps the two ends from crossing: in a text of blanks alone the
        // leading loop has already reached last, and the result is empty.
        while (last > first && IsStripped(text[last - 1], newlinesOnly))
            --last;
    }
    return text.Mid(first, last - first);
}

bool pnMatchString(const wxString& text, const wxString& pattern, bool wholeWord, int* pos)
{
    if (!wholeWord) {
        const int found = text.Find(pattern);
        if (pos)
            *pos = found;
        return found != wxNOT_FOUND;
    }
    if (text.empty()) {
        if (pos)
            *pos = 0;
        return false;
    }
    size_t from = 0;
    while (from <= text.length()) {
        const size_t at = text.find(pattern, from);
        if (at == wxString::npos)
            break;
        const size_t after = at + pattern.length();
        // The tests of at and after come first so that no character before the start or past the
        // end of the text is read; both edges of the text count as word boundaries.
        const bool clearBefore = at == 0 || !IsWordCharacter(text[at - 1]);
        const bool clearAfter = after >= text.length() || !IsWordCharacter(text[after]);
        if (clearBefore && clearAfter) {
            if (pos)
                *pos = static_cast<int>(at);
            return true;
        }
        // A rejected occurrence moves the search on by one character, not by the pattern's length,
        // so overlapping occurrences are tried too. With "cat" in "concat cat", position 3 fails
        // because "n" precedes it, the search resumes at 4, and position 7 is accepted.
        from = at + 1;
    }
    return false;
}

bool pnMatchString(const wxString& text, const wxString& pattern, bool wholeWord, bool caseSensitive, int* pos)
{
    if (caseSensitive)
        return pnMatchString(text, pattern, wholeWord, pos);
    return pnMatchString(text.Lower(), pattern.Lower(), wholeWord, pos);
}

int pnFindFrom(const wxString& text, int start, const wxString& pattern)
{
    if (start < 0 || static_cast<size_t>(start) >= text.length())
        return -1;
    // The subtraction is unsigned and cannot wrap, because the test above has already turned away
    // a start at or past the end. That test also makes an empty pattern at the very end give -1.
    if (text.length() - start < pattern.length())
        return -1;
    if (pattern.empty())
        return start;
    const size_t at = text.find(pattern, start);
    return at == wxString::npos ? -1 : static_cast<int>(at);
}

bool pnIsWild(const wxString& text)
{
    return text.find_first_of(wxT("*?")) != wxString::npos;
}

void pnReplace(wxString& text, wxChar from, wxChar to)
{
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        if (*it == from)
            *it = to;
    }
}

wxArrayString pnStringToArray(const wxString& text, const wxString& delimiters)
{
    wxArrayString result;
    // In the tokenizer's default mode the delimiters decide about empty tokens: "a,,b" split at
    // "," keeps the empty middle one, while two spaces between words split at " " give none.
    wxStringTokenizer tokenizer(text, delimiters);
    while (tokenizer.HasMoreTokens())
        result.Add(tokenizer.GetNextToken());
    return result;
}

wxString pnArrayToString(const wxArrayString& array, const wxString& separator)
{
    wxString result;
    for (const wxString& element : array) {
        // The test is on the text built so far, not on the index, so empty elements at the front
        // leave no trace: "", "a", "", "b" joined with "," give "a,,b".
        if (!result.empty())
            result += separator;
        result += element;
    }
    return result;
}

int pnArrayElementsInString(const wxString& text, const wxArrayString& array, bool ignoreCase)
{
    const wxString haystack = ignoreCase ? text.Lower() : text;
    for (size_t i = 0; i < array.size(); ++i) {
        const wxString needle = ignoreCase ? array[i].Lower() : array[i];
        // An empty element is found in every text, so the search ends at it if nothing earlier
        // matched.
        if (haystack.find(needle) != wxString::npos)
            return static_cast<int>(i);
    }
    return -1;
}

wxArrayString pnStringToLines(const wxString& text)
{
    wxArrayString lines;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find(wxT('\n'), start);
        if (feed == wxString::npos)
            break;
        lines.Add(text.Mid(start, feed - start));
        start = feed + 1;
    }
    // Only a remainder with characters in it becomes a line: "a\n\nb" gives "a", "" and "b", but
    // "a\n" gives just "a". Carriage returns stay in the lines.
    if (start < text.length())
        lines.Add(text.Mid(start));
    return lines;
}

wxString pnMakeTitleCase(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    bool startOfWord = true;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (wxIsalpha(wxChar(c)))
            result += startOfWord ? wxUniChar(wxToupper(wxChar(c))) : wxUniChar(wxTolower(wxChar(c)));
        else
            result += c;
        // Set after every character, so anything but these three ends the start of a word, digits
        // and apostrophes included: "o'neil" becomes "O'neil", and "3rd" keeps its small "r".
        startOfWord = (c == ' ' || c == '-' || c == '/');
    }
    return result;
}

wxString pnGetReverseTranslation(const wxString& translated, const wxArrayString& untranslated)
{
    if (untranslated.empty() || untranslated.Index(translated, true) != wxNOT_FOUND)
        return translated;
    // When several sources share one translation, the first in the array wins, so the array's
    // order matters.
    for (const wxString& source : untranslated) {
        if (wxGetTranslation(source) == translated)
            return source;
    }
    return translated;
}

wxString pnConvertNumberToLetter(int number)
{
    if (number < 1 || number > 26)
        return wxString();
    return wxString(wxUniChar('a' + number - 1));
}

namespace {

// Built at the first conversion and kept until released by the call with -1.
std::vector<int> g_decimalNumbers;
// Runs parallel to g_decimalNumbers: the symbol at an index stands for the value at the same
// index, so the two are filled and cleared together.
wxArrayString g_romanNumbers;

void BuildRomanTables()
{
    // Descending order with the subtractive pairs (900, 400, 90 and so on) among the values is
    // what lets the conversion simply take the largest value that fits; without 900, 944 would
    // start with "DCD".
    static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char* const symbols[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    g_decimalNumbers.assign(std::begin(values), std::end(values));
    g_romanNumbers.clear();
    for (const char* symbol : symbols)
        g_romanNumbers.Add(wxString::FromAscii(symbol));
}

} // namespace

wxString pnConvertNumberToRomanNumeral(int number)
{
    if (number == -1) {
        g_decimalNumbers.clear();
        g_romanNumbers.clear();
        return wxString();
    }
    // Also rebuilds the tables when a conversion follows a release.
    if (g_decimalNumbers.empty())
        BuildRomanTables();
    wxString result;
    for (size_t i = 0; i < g_decimalNumbers.size() && number > 0; ++i) {
        // Repeats a symbol while its value still fits. 1994 takes 1000 (M), 900 (CM), 90 (XC) and
        // 4 (IV), giving "MCMXCIV".
        while (number >= g_decimalNumbers[i]) {
            number -= g_decimalNumbers[i];
            result += g_romanNumbers[i];
        }
    }
    if (result.empty())
        result = wxT("0");
    return result;
}

wxString pnOrdinal(size_t number)
{
    static const char* const words[] = {"first", "second", "third", "fourth", "fifth",
                                        "sixth", "seventh", "eighth", "ninth"};
    // The lower bound keeps 0 from wrapping to a huge index in number - 1; 0 goes on to the
    // figures below.
    if (number >= 1 && number <= std::size(words))
        return wxString::FromAscii(words[number - 1]);
    // 11, 12 and 13 take "th" whatever their hundreds: "111th", "112th".
    const size_t lastTwo = number % 100;
    const size_t last = number % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13)
        suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return wxString::Format(wxT("%zu%s"), number, suffix);
}

bool pnCalculateHMS(long milliseconds, long& hours, long& minutes, long& seconds)
{
    hours = milliseconds / 3600000L;
    // Each unit is counted in what the larger ones leave: 3725500 ms give 1 hour, then 125500 ms
    // give 2 minutes, then 5500 ms give 5 seconds. The last 500 ms are dropped.
    minutes = (milliseconds - hours * 3600000L) / 60000L;
    seconds = (milliseconds - hours * 3600000L - minutes * 60000L) / 1000L;
    return true;
}

namespace {

// Whether UTF-8 can hold the character: no surrogate, nothing past U+10FFFF.
bool IsUnicodeScalar(wxUint32 c)
{
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

} // namespace

wxString pnExcerpt(const wxString& text, size_t limit)
{
    // Cutting before the scan below bounds its work to limit + 1 characters, however long the text
    // is.
    wxString shown = text.length() <= limit ? text : text.Left(limit) + wxString(wxUniChar(0x2026));
    // The toolkit takes text as UTF-8, and turns a text holding a character
    // UTF-8 cannot hold into nothing at all.
    for (wxString::iterator it = shown.begin(); it != shown.end(); ++it) {
        if (!IsUnicodeScalar(static_cast<wxUint32>((*it).GetValue())))
            *it = wxUniChar(0xFFFD);
    }
    return shown;
}

wxString pnPathExcerpt(const wxString& path)
{
    return pnExcerpt(path, pnPATH_EXCERPT_LENGTH);
}

bool pnFitsField(const wxString& text)
{
    // More characters than the bytes never fit; the rest are read to the end.
    if (text.length() > pnFIELD_TEXT_BYTES)
        return false;
    size_t bytes = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        if (!IsUnicodeScalar(c))
            return false;
        // The UTF-8 length of one character. 30000 euro signs pass the length test above, but at
        // three bytes each the sum reaches 65535 at the 21845th and the text is refused there.
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes > pnFIELD_TEXT_BYTES)
            return false;
    }
    return true;
}

wxString pnFieldExcerpt(const wxString& text)
{
    return pnExcerpt(text, pnSHOWN_FIELD_LENGTH);
}

wxString pnFieldNote(const wxString& text)
{
    // Length alone tells the two reasons apart for a refused text: 10000 characters take at most
    // 40000 bytes, well under pnFIELD_TEXT_BYTES, so a refused text this short must hold a
    // character UTF-8 cannot.
    if (text.length() > pnSHOWN_FIELD_LENGTH)
        return pnFieldExcerptNote(pnSHOWN_FIELD_LENGTH, text.length());
    return wxString::Format(_("Characters no text can hold are shown as %s; the whole text is kept."),
                            wxString(wxUniChar(0xFFFD)));
}

wxString pnGroupedCount(size_t count)
{
    wxChar separator = 0;
    if (wxNumberFormatter::GetThousandsSeparatorIfUsed(&separator))
        return wxNumberFormatter::ToString(static_cast<long>(count));
    wxString digits = wxString::Format(wxT("%zu"), count);
    // Works from the right, so the positions still to come are not shifted: "2097152" becomes
    // "2097,152", then "2,097,152". Stopping at 3 keeps a comma from going before the first digit.
    for (size_t at = digits.length(); at > 3; at -= 3)
        digits.insert(at - 3, wxT(","));
    return digits;
}

wxString pnFieldExcerptNote(size_t shown, size_t total)
{
    return wxString::Format(_("The first %s of %s characters; the whole text is kept."), pnGroupedCount(shown),
                            pnGroupedCount(total));
}

wxString pnFieldReplacingNote(size_t total)
{
    return wxString::Format(_("Type the new text; until you do, the whole text of %s characters is kept."),
                            pnGroupedCount(total));
}

wxString pnFieldRefusal(size_t characters, size_t bytes)
{
    const wxString most = pnGroupedCount(pnFIELD_TEXT_BYTES);
    if (characters == 1)
        return wxString::Format(_("The character put in would take this field to %s bytes of text, past the %s it "
                                  "holds (one byte for each plain Latin letter, two to four for other "
                                  "characters). It was not put in: the field is as it was."),
                                pnGroupedCount(bytes), most);
    return wxString::Format(_("The %s characters put in would take this field to %s bytes of text, past the %s it "
                              "holds (one byte for each plain Latin letter, two to four for other characters). "
                              "None of them was put in: the field is as it was."),
                            pnGroupedCount(characters), pnGroupedCount(bytes), most);
}

wxString pnExcerptUtf8(const char* text, size_t length, size_t limit)
{
    if (!text)
        return wxString();
    // A UTF-8 character takes at most four bytes: limit + 1 characters lie
    // within the first 4 * (limit + 1) bytes, and a character cut at that end
    // is cut off with the rest (told by its lead byte, so that no byte past
    // them is read).
    const size_t most = 4 * (limit + 1);
    size_t taken = 0;
    while (taken < most && (length == wxString::npos ? text[taken] != 0 : taken < length))
        ++taken;
    // Reading text[taken] is within a zero-terminated text, since every byte before it was found
    // not to be zero.
    const bool whole = length == wxString::npos ? text[taken] == 0 : taken == length;
    if (!whole) {
        size_t lead = taken;
        // Steps back over continuation bytes (binary 10xxxxxx) to reach the last character's lead
        // byte, which tells how many bytes it needs. With limit 60 the cut is at 244; a three-byte
        // lead at 243 would need bytes up to 246, so taken falls to 243.
        while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const unsigned char first = static_cast<unsigned char>(text[--lead]);
            const size_t bytes = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (lead + bytes > taken)
                taken = lead;
        }
    }
    wxString decoded = wxString::FromUTF8(text, taken);
    // FromUTF8 gives an empty text for malformed input; Latin-1 gives a character for each byte,
    // so the name still shows something.
    if (decoded.empty() && taken > 0)
        decoded = wxString(text, wxConvISO8859_1, taken);
    if (!whole && decoded.length() <= limit)
        decoded += wxUniChar(0x2026);
    return pnExcerpt(decoded, limit);
}

void pnSizeAndLimitTexts(unsigned long long size, unsigned long long limit, wxString& sizeText,
                         wxString& limitText)
{
    for (int precision = 1; precision <= 3; ++precision) {
        const wxString none = _("Not available");
        sizeText = wxFileName::GetHumanReadableSize(wxULongLong(size), none, precision);
        limitText = wxFileName::GetHumanReadableSize(wxULongLong(limit), none, precision);
        // Equal sizes stop at one decimal, as no precision could tell them apart.
        if (sizeText != limitText || size == limit)
            return;
    }
    sizeText = wxString::Format(_("%llu bytes"), size);
    limitText = wxString::Format(_("%llu bytes"), limit);
}
