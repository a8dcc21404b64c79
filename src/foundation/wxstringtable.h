// The table of words that the program writes into generated books (such as
// the heading of the contents page).  Each entry is a name, which is also its
// English text, and the user's replacement; a lookup falls back to the name.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxStringTable {
public:
    wxStringTable() = default;

    // Replaces the value of a present name (case-sensitive), else appends the entry.
    void AddString(const wxString& name, const wxString& value);
    void SetString(const wxString& name, const wxString& value) { AddString(name, value); }

    // The replacement when one is set, otherwise the name itself.
    wxString GetString(const wxString& name) const;
    wxString GetString(size_t index) const;
    // The value as stored, empty when not replaced.
    wxString GetStringRaw(size_t index) const;
    wxString GetName(size_t index) const;

    void SetName(size_t index, const wxString& name);
    void SetString(size_t index, const wxString& value);

    // Address of the stored value of an entry, valid until entries are added
    // or removed; editing fields bind to it.  Null for an index out of range.
    wxString* GetStringPtr(size_t index);

    // Index of the name (case-sensitive), or -1.
    int FindString(const wxString& name) const;
    void RemoveString(const wxString& name);
    void RemoveString(int index);

    // Empties every value and keeps every name.
    void ClearValues();

    size_t GetCount() const { return m_names.size(); }
    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }

    // Reads the replacements from a configuration-format file.  False, with the
    // table unchanged, when the file is missing or cannot be read.  Otherwise
    // every value is emptied first and the file's entries applied in order
    // "String0", "String1", ... up to the first missing number.
    bool LoadFile(const wxString& path);
    // Writes the whole table to a temporary file beside the path, which is
    // checked and then renamed over the path (the safe save of
    // QuenlarkFileUtilities, without a backup copy).  False, with the previous
    // file left in place, when any step fails.
    bool SaveFile(const wxString& path) const;

    // The text of the file, as SaveFile writes it.
    wxString ToText() const;

private:
    wxArrayString m_names;
    wxArrayString m_values;
    wxString m_tableName;
};
