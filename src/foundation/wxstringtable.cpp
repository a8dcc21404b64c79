// The string table and its configuration-format file.
#include "foundation/wxstringtable.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <unordered_map>

namespace {

const wxChar* const kTableNameKey = wxT("/Table/TableName");
const wxChar* const kStringsGroup = wxT("/Strings");

// Keys count from 0, so entry 3 is stored under "String3_Name" and "String3_Value". They are
// relative, and need the path set to kStringsGroup first.
wxString NameKey(size_t n) { return wxString::Format(wxT("String%d_Name"), static_cast<int>(n)); }
wxString ValueKey(size_t n) { return wxString::Format(wxT("String%d_Value"), static_cast<int>(n)); }

} // namespace

// m_names and m_values run in parallel: entry i is m_names[i] with m_values[i]. Every method that
// adds or removes an entry must change both, as GetCount looks only at the names.
void wxStringTable::AddString(const wxString& name, const wxString& value)
{
    const int index = FindString(name);
    if (index != wxNOT_FOUND) {
        m_values[index] = value;
        return;
    }
    m_names.Add(name);
    m_values.Add(value);
}

wxString wxStringTable::GetString(const wxString& name) const
{
    const int index = FindString(name);
    // An empty value counts as not replaced, so an entry cannot be made to yield empty text unless
    // its name is empty.
    if (index == wxNOT_FOUND || m_values[index].empty())
        return name;
    return m_values[index];
}

wxString wxStringTable::GetString(size_t index) const
{
    wxCHECK_MSG(index < GetCount(), wxString(), wxT("string table index out of range"));
    return m_values[index].empty() ? m_names[index] : m_values[index];
}

wxString wxStringTable::GetStringRaw(size_t index) const
{
    wxCHECK_MSG(index < GetCount(), wxString(), wxT("string table index out of range"));
    return m_values[index];
}

wxString wxStringTable::GetName(size_t index) const
{
    wxCHECK_MSG(index < GetCount(), wxString(), wxT("string table index out of range"));
    return m_names[index];
}

void wxStringTable::SetName(size_t index, const wxString& name)
{
    wxCHECK_RET(index < GetCount(), wxT("string table index out of range"));
    m_names[index] = name;
}

void wxStringTable::SetString(size_t index, const wxString& value)
{
    wxCHECK_RET(index < GetCount(), wxT("string table index out of range"));
    m_values[index] = value;
}

wxString* wxStringTable::GetStringPtr(size_t index)
{
    wxCHECK_MSG(index < GetCount(), nullptr, wxT("string table index out of range"));
    return &m_values[index];
}

// A linear search in which the lowest index wins. SetName does not check for duplicates, so after
// a rename to a name already present only the first of the two is found here.
int wxStringTable::FindString(const wxString& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

void wxStringTable::RemoveString(const wxString& name)
{
    const int index = FindString(name);
    if (index != wxNOT_FOUND)
        RemoveString(index);
}

// Entries behind the removed one move down by one, so indexes held by a caller must be taken
// again.
void wxStringTable::RemoveString(int index)
{
    wxCHECK_RET(index >= 0 && static_cast<size_t>(index) < GetCount(),
                wxT("string table index out of range"));
    m_names.RemoveAt(index);
    m_values.RemoveAt(index);
}

void wxStringTable::ClearValues()
{
    for (wxString& value : m_values)
        value.clear();
}

bool wxStringTable::LoadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    wxFileConfig config(in, wxConvAuto());
    // Stored words are kept as written: "$NAME" is not an environment reference.
    config.SetExpandEnvVars(false);

    // Done only after the file has opened, so the failures above leave the table as it was.
    // Entries that the file does not mention stay empty and fall back to their names.
    ClearValues();
    if (config.HasEntry(kTableNameKey))
        m_tableName = config.Read(kTableNameKey, m_tableName);

    config.SetPath(kStringsGroup);
    // The names already in the table by their index: a file of many entries
    // is then read without searching the table for each one.
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> index;
    // emplace keeps the first index stored for a name, so duplicates resolve to the same entry as
    // in FindString.
    for (size_t i = 0; i < m_names.size(); ++i)
        index.emplace(m_names[i], i);
    // With A and B in the table and a file holding B=x, then C=y, B at index 1 gets x, C is
    // appended at index 2, and A is left empty.
    for (size_t n = 0;; ++n) {
        wxString name;
        if (!config.Read(NameKey(n), &name))
            break;
        wxString value;
        config.Read(ValueKey(n), &value);
        const auto found = index.find(name);
        if (found != index.end()) {
            m_values[found->second] = value;
        } else {
            // The size before the Add is the index the new entry will get. Should the file repeat
            // the name, the later value then replaces this one instead of adding a second entry.
            index.emplace(name, m_names.size());
            m_names.Add(name);
            m_values.Add(value);
        }
    }
    return true;
}

wxString wxStringTable::ToText() const
{
    // Starting from an empty stream gives a configuration with no entries and no file behind it,
    // so the text holds only what is written below.
    wxMemoryInputStream empty("", 0);
    wxFileConfig config(empty, wxConvAuto());
    config.Write(kTableNameKey, m_tableName);
    config.SetPath(kStringsGroup);
    // Numbers run from 0 without a gap, and entries with empty values are written too, because
    // LoadFile stops at the first number it does not find.
    for (size_t i = 0; i < GetCount(); ++i) {
        config.Write(NameKey(i), m_names[i]);
        config.Write(ValueKey(i), m_values[i]);
    }
    wxStringOutputStream text;
    config.Save(text, wxConvUTF8);
    return text.GetString();
}

bool wxStringTable::SaveFile(const wxString& path) const
{
    // Written beside the file under a temporary name, checked, then renamed
    // over the path: the previous file stays in place until the new one is
    // complete.
    const wxString text = ToText();
    // The buffer may point into the string's own storage, so text has to outlive it. The length
    // passed on is in bytes, not characters.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return QuenlarkFileUtilities::SafeSaveBytes(path, bytes.data(), bytes.length(), false);
}
