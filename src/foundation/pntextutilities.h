// Small functions on Unicode text shared by the whole program: HTML escaping,
// trimming, matching, splitting and joining, title case, numbers as text.
// (Word-wrapped drawing lives with the GUI helpers: widgets/pnformattext.h.)
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Escapes "&", then "<", then ">" in place; quotes are left alone and an
// entity already present is escaped again.  Returns the text.
wxString& pnConvertTextToHTML(wxString& text);

// Which ends pnStripWhitespace trims.
enum {
    pnSTRIP_LEADING = 1,
    pnSTRIP_TRAILING = 2,
    pnSTRIP_BOTH = 3
};

// A trimmed copy.  Whitespace is tab, line feed, carriage return and space,
// or only line feed and carriage return when newlinesOnly is true.
wxString pnStripWhitespace(const wxString& text, int ends, bool newlinesOnly);

// Finds the pattern in the text (case-sensitive).  In whole-word mode an
// occurrence counts only when no letter or digit touches it on either side.
// A found position is stored through pos when given; in substring mode -1 is
// stored when nothing is found, in whole-word mode pos is then left alone
// (except for an empty text, which stores 0).
bool pnMatchString(const wxString& text, const wxString& pattern, bool wholeWord, int* pos = nullptr);
// As above, comparing lower-cased copies unless caseSensitive is true.
bool pnMatchString(const wxString& text, const wxString& pattern, bool wholeWord, bool caseSensitive,
                   int* pos = nullptr);

// First position at or after start where the pattern occurs, or -1.  A start
// outside the text gives -1; an empty pattern gives the start.
int pnFindFrom(const wxString& text, int start, const wxString& pattern);

// True when the text holds "*" or "?".
bool pnIsWild(const wxString& text);

// Replaces every occurrence of one character by another, in place.
void pnReplace(wxString& text, wxChar from, wxChar to);

// Tokens of the text split at any of the delimiter characters, by the
// toolkit's string tokenizer in its default mode.
wxArrayString pnStringToArray(const wxString& text, const wxString& delimiters);

// Joins the elements; the separator goes before an element only when the text
// built so far is not empty.
wxString pnArrayToString(const wxArrayString& array, const wxString& separator);

// Index of the first element that occurs in the text, or -1.
int pnArrayElementsInString(const wxString& text, const wxArrayString& array, bool ignoreCase);

// The text split at line feeds; no empty last element after a final line feed.
wxArrayString pnStringToLines(const wxString& text);

// Upper-cases each letter that starts the text or follows a space, "-" or "/",
// lower-cases every other letter.
wxString pnMakeTitleCase(const wxString& text);

// The element of untranslated whose translation (through the current locale)
// is the given text; the text itself when it is one of them, when the array is
// empty, or when nothing matches.
wxString pnGetReverseTranslation(const wxString& translated, const wxArrayString& untranslated);

// 1 to 26 give "a" to "z"; anything else the empty text.
wxString pnConvertNumberToLetter(int number);

// Roman numerals ("CMXLIV"); 4000 and more give a run of "M"; 0 and negative
// numbers give "0".  The number -1 releases the cached tables and gives "".
wxString pnConvertNumberToRomanNumeral(int number);

// The English ordinal of a position counted from 1, as a line names an item
// by it: "first" to "ninth" in words, then figures with their suffix
// ("10th", "21st", "112th"); 0 gives "0th".
wxString pnOrdinal(size_t number);

// Splits a duration in milliseconds into whole hours, minutes and seconds.
bool pnCalculateHMS(long milliseconds, long& hours, long& minutes, long& seconds);

// How many characters of a name or value taken from an outside file a
// message quotes: enough to recognise it, never enough to flood a message box.
const size_t pnEXCERPT_LENGTH = 60;

// The text as a message quotes it: whole when it has at most limit
// characters, else its first limit characters followed by "…"; every
// character UTF-8 cannot hold shown as U+FFFD.
wxString pnExcerpt(const wxString& text, size_t limit = pnEXCERPT_LENGTH);

// How many characters of a path a message quotes: every path the system can
// open (PATH_MAX, 4096 bytes) is quoted whole, so that the user finds the
// file; only a path that no file can have is cut.
const size_t pnPATH_EXCERPT_LENGTH = 4096;

// A path (of a file or folder, whole or in part) as a message quotes it:
// pnExcerpt(path, pnPATH_EXCERPT_LENGTH).
wxString pnPathExcerpt(const wxString& path);

// How much of a project's text a window hands the toolkit, which measures all
// of it (a label or an entry of megabytes takes minutes to lay out).  The
// project keeps the whole text; the window shows pnExcerpt(text, length).
// A line of a label, a list or a summary: more than any window is wide.
const size_t pnSHOWN_LINE_LENGTH = 1000;
// What a field shows, read-only, of a text too long to edit in it
// (pnFitsField false): its start, for the user to recognise the text.
const size_t pnSHOWN_FIELD_LENGTH = 10000;

// The longest text, in bytes of UTF-8, that a field shows whole and lets the
// user edit: the single-line entry's own limit (it holds no more, and cuts a
// longer text it is given).  Measured (bench/long-fields.sh), a field of this
// length still takes a key, and its tab comes to the front, within a second.
// Every text the e-book import keeps of a book (model/ebtextlimits.h) lies
// below it, so a field never shows an imported text in part.
const size_t pnFIELD_TEXT_BYTES = 65534;

// True when a field can show and edit the text whole: at most
// pnFIELD_TEXT_BYTES bytes of UTF-8, and every character one UTF-8 can hold
// (the toolkit shows a text with a surrogate alone as nothing at all, and
// would give nothing back).  Reads no further into the text than that, so a
// text of megabytes costs no more than a short one.
bool pnFitsField(const wxString& text);

// What a field shows, read-only, of a text pnFitsField refuses: its start
// (pnExcerpt of pnSHOWN_FIELD_LENGTH characters), every character UTF-8
// cannot hold shown as U+FFFD.  And the words of the note beside it: those
// of pnFieldExcerptNote when only a part is shown, else that the text is
// shown with replacement characters and kept whole.
wxString pnFieldExcerpt(const wxString& text);
wxString pnFieldNote(const wxString& text);

// A count with its thousands grouped as the locale groups them, or with
// commas where it groups none (the C locale), so that a large count reads:
// every message that gives a number writes it so.
wxString pnGroupedCount(size_t count);

// The words beside a field that shows the start of a text too long for it:
// "The first 10,000 of 2,097,152 characters; the whole text is kept."
wxString pnFieldExcerptNote(size_t shown, size_t total);
// The words beside a field that Replace emptied for a new text: until the
// user puts one in, the whole text of total characters is kept.
wxString pnFieldReplacingNote(size_t total);
// The message of a field that refused what was put into it (a key, a paste,
// a drop): characters were put in, and the field would then have held bytes
// bytes of UTF-8, more than pnFIELD_TEXT_BYTES.
wxString pnFieldRefusal(size_t characters, size_t bytes);
// The same for UTF-8 bytes (length bytes, or up to a zero byte when length
// is npos), reading no further into them than the excerpt needs, so a name
// of many megabytes costs no more than a short one.  Bytes that are not
// UTF-8 read as Latin-1.
wxString pnExcerptUtf8(const char* text, size_t length = wxString::npos, size_t limit = pnEXCERPT_LENGTH);

// A file's size and the most that is allowed, as a refusal gives them: in the
// units a person reads (GetHumanReadableSize: "64.0 MB"), with as many
// decimals as it takes (at most three) to tell them apart, and in bytes
// ("67108865 bytes") when even those read the same.
void pnSizeAndLimitTexts(unsigned long long size, unsigned long long limit, wxString& sizeText,
                         wxString& limitText);
