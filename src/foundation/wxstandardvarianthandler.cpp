// Value encodings of the toolkit's built-in variant types.
#include "foundation/wxstandardvarianthandler.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxStandardVariantHandler, wxVariantHandler);

namespace {

const wxChar* const kTypes[] = {wxT("string"), wxT("null"), wxT("list"), wxT("stringlist"),
                                wxT("arrstring"), wxT("long"), wxT("double"), wxT("bool"),
                                wxT("char"), wxT("void*"), wxT("datetime")};

// Counts of lists and string arrays are 16 bits wide.
const size_t kMaxCount = 0xFFFF;

// Depth of "list" records being read, one level per nested list.
int g_listDepth = 0;

struct ListDepthGuard {
    ListDepthGuard() { ++g_listDepth; }
    ~ListDepthGuard() { --g_listDepth; }
};

bool ReadStrings(wxDataInputStream& data, wxArrayString& strings)
{
    wxUint16 count = 0;
    if (!pnReadUint16(data, count))
        return false;
    for (wxUint16 i = 0; i < count; ++i) {
        wxString s;
        if (!pnReadString(data, s))
            return false;
        strings.Add(s);
    }
    return true;
}

} // namespace

bool wxStandardVariantHandler::CanHandle(const wxString& type)
{
    for (const wxChar* t : kTypes)
        if (type == t)
            return true;
    return false;
}

bool wxStandardVariantHandler::WriteValue(const wxVariant& variant, wxOutputStream& stream,
                                          wxDataOutputStream& data)
{
    const wxString type = variant.GetType();
    if (type == wxT("string")) {
        pnWriteString(data, variant.GetString());
    } else if (type == wxT("null")) {
        // no value bytes
    } else if (type == wxT("list")) {
        const wxVariantList& list = variant.GetList();
        if (list.GetCount() > kMaxCount)
            return false;
        data.Write16(static_cast<wxUint16>(list.GetCount()));
        // Every element is written even after one fails, but the failure is
        // passed on: the list on file is then short of what its count says.
        bool all = true;
        for (const wxVariant* element : list)
            all = wxVariantHandlers::Write(*element, stream, data) && all;
        if (!all)
            return false;
    } else if (type == wxT("arrstring")) {
        const wxArrayString strings = variant.GetArrayString();
        if (strings.size() > kMaxCount)
            return false;
        data.Write16(static_cast<wxUint16>(strings.size()));
        for (const wxString& s : strings)
            pnWriteString(data, s);
    } else if (type == wxT("long")) {
        // The value is a 32-bit integer in the file's model, stored sign-extended.
        const wxInt32 value = static_cast<wxInt32>(variant.GetLong());
        data.Write64(static_cast<wxUint64>(static_cast<wxInt64>(value)));
    } else if (type == wxT("double")) {
        pnWriteExtended(data, variant.GetDouble());
    } else if (type == wxT("bool")) {
        data.Write8(variant.GetBool() ? 1 : 0);
    } else if (type == wxT("char")) {
        data.Write8(static_cast<wxUint8>(variant.GetChar().GetValue() & 0xFF));
    } else if (type == wxT("void*")) {
        // no value bytes
    } else if (type == wxT("datetime")) {
        const wxDateTime when = variant.GetDateTime();
        pnWriteString(data, when.IsValid() ? when.Format(wxDefaultDateTimeFormat) : wxString());
    } else {
        return false;
    }
    return true;
}

bool wxStandardVariantHandler::ReadValue(const wxString& type, wxVariant& variant, wxInputStream& stream,
                                         wxDataInputStream& data)
{
    if (type == wxT("string")) {
        wxString s;
        if (!pnReadString(data, s))
            return false;
        variant = s;
    } else if (type == wxT("null")) {
        // nothing stored: the variant keeps its value
    } else if (type == wxT("list")) {
        ListDepthGuard guard;
        if (g_listDepth > MaxListDepth)
            return false;
        wxUint16 count = 0;
        if (!pnReadUint16(data, count))
            return false;
        // Build the list aside so that a failed read leaves no partial list.
        wxVariant list;
        list.NullList();
        for (wxUint16 i = 0; i < count; ++i) {
            // An element that cannot be read leaves the stream out of step:
            // nothing after it can be trusted.
            wxVariant element;
            if (!wxVariantHandlers::Read(element, stream, data))
                return false;
            list.Append(element);
        }
        const wxString name = variant.GetName();
        variant = list;
        variant.SetName(name);
    } else if (type == wxT("stringlist")) {
        wxArrayString strings;
        if (!ReadStrings(data, strings))
            return false;
        wxVariant list;
        list.NullList();
        for (const wxString& s : strings)
            list.Append(wxVariant(s));
        const wxString name = variant.GetName();
        variant = list;
        variant.SetName(name);
    } else if (type == wxT("arrstring")) {
        wxArrayString strings;
        if (!ReadStrings(data, strings))
            return false;
        variant = strings;
    } else if (type == wxT("long")) {
        wxUint64 stored = 0;
        if (!pnReadUint64(data, stored))
            return false;
        variant = static_cast<long>(static_cast<wxInt32>(static_cast<wxUint32>(stored & 0xFFFFFFFFu)));
    } else if (type == wxT("double")) {
        double value = 0;
        if (!pnReadExtended(data, value))
            return false;
        variant = value;
    } else if (type == wxT("bool")) {
        wxUint8 b = 0;
        if (!pnReadUint8(data, b))
            return false;
        variant = b != 0;
    } else if (type == wxT("char")) {
        wxUint8 b = 0;
        if (!pnReadUint8(data, b))
            return false;
        variant = wxUniChar(static_cast<unsigned>(b));
    } else if (type == wxT("void*")) {
        // nothing stored: the variant keeps its value
    } else if (type == wxT("datetime")) {
        wxString s;
        if (!pnReadString(data, s))
            return false;
        wxDateTime when;
        if (!s.empty()) {
            // The text was written in the "%c" form; the free-form parser is
            // the fallback for text from elsewhere.
            wxString::const_iterator end;
            if (!when.ParseFormat(s, wxDefaultDateTimeFormat, &end) || end != s.end()) {
                when = wxDateTime();
                if (!when.ParseDateTime(s, &end))
                    when = wxDateTime();
            }
        }
        variant = when;
    } else {
        return false;
    }
    return true;
}

wxVariant wxStandardVariantHandler::GetDefaultValue(const wxString& type)
{
    wxVariant v;
    if (type == wxT("string"))
        v = wxString();
    else if (type == wxT("list") || type == wxT("stringlist"))
        v.NullList();
    else if (type == wxT("arrstring"))
        v = wxArrayString();
    else if (type == wxT("long"))
        v = 0L;
    else if (type == wxT("double"))
        v = 0.0;
    else if (type == wxT("bool"))
        v = false;
    else if (type == wxT("char"))
        v = wxUniChar(32);
    else if (type == wxT("void*"))
        v = static_cast<void*>(nullptr);
    else if (type == wxT("datetime"))
        v = wxDateTime();
    return v;
}
