// The user's custom pronunciations: words, each with the text spoken in its
// place, applied to texts and files before they reach the speech synthesizer.
#pragma once

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <string>

WX_DECLARE_STRING_HASH_MAP(wxString, wxTTSStringHashMap);

class wxTTSPronunciationTable {
public:
    wxTTSPronunciationTable();
    ~wxTTSPronunciationTable();

    // Appends the lower-cased word with its replacement, each as the file
    // keeps it (wxTTSEntryText); the new position.
    int AddString(const wxString& word, const wxString& replacement);
    // Inserts at the position (clamped to the end), as AddString stores.
    void InsertString(const wxString& word, const wxString& replacement, int index);
    // Removes the first entry of the lower-cased word, when there is one.
    void RemoveString(const wxString& word);
    // Removes the entry at the position; nothing for a position past the end.
    void RemoveString(size_t index);

    // Case-insensitive lookups. While the table has changed since the last
    // Index the list is searched (first entry wins), otherwise the index is
    // used (last entry of a duplicated word wins).
    bool HasString(const wxString& word) const;
    wxString GetString(const wxString& word) const;

    void Clear();
    // Rebuilds the lookup index when the lists have changed.
    void Index();

    size_t GetCount() const { return m_words.GetCount(); }

    // Reads "word,replacement" lines (encoding from a byte-order mark, else
    // UTF-8; any line end). Lines with nothing before or after the first comma
    // are skipped; nothing is trimmed. False when the file cannot be read,
    // leaving the table empty.
    bool LoadFile(const wxString& path);
    // Writes every entry as a "word,replacement" line in UTF-8 without a
    // byte-order mark, each text as wxTTSEntryText gives it, so that no
    // entry spills over into another line. The file is replaced only once
    // the new content is complete; false (previous file untouched) when
    // that fails.
    bool SaveFile(const wxString& path) const;
    // The file content SaveFile writes.
    wxString ToText() const;

    // Replaces every word of the text found in the table by its replacement
    // (replacements are never scanned again). In markup mode the text inside
    // tags ("<...>") and character references ("&...;") is left alone. The
    // result always receives the rewritten text; true when a word was
    // replaced.
    bool ReplaceStrings(const wxString& text, wxString& result, bool markup = false) const;

    // Writes the rewritten copy of a text or HTML file. With blankTitleLines
    // non-zero the content of each "<title>...</title>" (or upper-case) element
    // is emptied and the copy is always rewritten. A rewritten copy is UTF-8
    // without a byte-order mark, each line ending in "\n"; when nothing
    // changed the file is copied byte for byte. False, with nothing written,
    // when the input cannot be read or the output cannot be written.
    bool ReplaceStringsInFile(const wxString& inFile, const wxString& outFile, int blankTitleLines,
                              bool markup = false) const;

    wxArrayString m_words;         // lower-cased, in table order
    wxArrayString m_replacements;  // same positions as m_words
    wxTTSStringHashMap m_wordIndex;
    bool m_modified = true;        // the index is stale

private:
    // The replacement of the word (any case) as HasString and GetString find
    // it, or null when the table does not hold the word.
    const wxString* Find(const wxString& word) const;
};

// The rule for the text of a word or a replacement, which the pronunciation
// file holds on one line beside its pair: line breaks ("\n", "\r", "\r\n")
// at either end go (a word copied with its line end), and each one left
// inside becomes a blank.  innerBreak, when given, says whether one was
// inside: the editor refuses such a text rather than take the blanked one.
wxString wxTTSEntryText(const wxString& text, bool* innerBreak = nullptr);

// Decodes file bytes: the encoding of a byte-order mark (UTF-8, UTF-16 or
// UTF-32, which is removed), else UTF-8, else Latin-1 so nothing is lost.
wxString wxTTSDecodeText(const std::string& bytes);
// Splits at "\n", "\r\n" and "\r"; a final line end adds no empty line.
wxArrayString wxTTSSplitLines(const wxString& text);
