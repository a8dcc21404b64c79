// Records of the typed attribute stream.
#include "foundation/attributestream.h"

// An ordinary record must not use this name, since the reader takes a record so named for the end
// of the list, whatever its type or value.
const wxChar* const pnATTRIBUTE_END = wxT("END");

// The name is written inside each branch, after the type has matched, so an unsupported variant
// leaves no stray name in the stream. Each branch keeps the order name, code, value that
// pnReadAttributeValue expects.
bool pnWriteAttributeValue(const wxVariant& variant, wxDataOutputStream& data)
{
    const wxString type = variant.GetType();
    if (type == wxT("string")) {
        pnWriteString(data, variant.GetName());
        data.Write32(pnATTRIBUTE_STRING);
        pnWriteString(data, variant.GetString());
    } else if (type == wxT("long")) {
        pnWriteString(data, variant.GetName());
        data.Write32(pnATTRIBUTE_LONG);
        // The stream holds 32 bits, so the value has to fit a signed 32-bit number; -1 is stored
        // as 0xFFFFFFFF.
        data.Write32(static_cast<wxUint32>(static_cast<wxInt32>(variant.GetLong())));
    } else if (type == wxT("bool")) {
        pnWriteString(data, variant.GetName());
        data.Write32(pnATTRIBUTE_BOOL);
        data.Write32(variant.GetBool() ? 1 : 0);
    } else if (type == wxT("double")) {
        pnWriteString(data, variant.GetName());
        data.Write32(pnATTRIBUTE_DOUBLE);
        pnWriteExtended(data, variant.GetDouble());
    } else {
        return false;
    }
    return true;
}

bool pnWriteAttributeValue(bool value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxVariant(value, name), data);
}

bool pnWriteAttributeValue(double value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxVariant(value, name), data);
}

bool pnWriteAttributeValue(int value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxVariant(static_cast<long>(value), name), data);
}

bool pnWriteAttributeValue(long value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxVariant(value, name), data);
}

bool pnWriteAttributeValue(const wxString& value, const wxString& name, wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxVariant(value, name), data);
}

bool pnReadAttributeValue(wxVariant& variant, wxDataInputStreamEx& data, bool utf8)
{
    wxString name;
    wxUint32 code = 0;
    if (!pnReadString(data, name) || !pnReadUint32(data, code))
        return false;

    wxVariant value;
    switch (static_cast<wxInt32>(code)) {
    case pnATTRIBUTE_LONG: {
        wxUint32 stored = 0;
        if (!pnReadUint32(data, stored))
            return false;
        // The step through wxInt32 brings the sign back: 0xFFFFFFFF becomes -1, where a 64-bit
        // long would otherwise receive 4294967295.
        value = static_cast<long>(static_cast<wxInt32>(stored));
        break;
    }
    case pnATTRIBUTE_DOUBLE: {
        double stored = 0;
        if (!pnReadExtended(data, stored))
            return false;
        value = stored;
        break;
    }
    case pnATTRIBUTE_STRING: {
        wxString stored;
        // The flag governs the value alone; the name above is read by pnReadString either way.
        if (!(utf8 ? pnReadString(data, stored) : pnReadStringLatin1(data, stored)))
            return false;
        value = stored;
        break;
    }
    case pnATTRIBUTE_BOOL: {
        wxUint32 stored = 0;
        if (!pnReadUint32(data, stored))
            return false;
        value = stored != 0;
        break;
    }
    // The length of a value of unknown type is unknown too, so it cannot be skipped and the stream
    // stays just after the code.
    default:
        return false;
    }
    value.SetName(name);
    // Assigned only once the whole record is in, the end record included: ReadRecord in
    // editorcommandrecords.cpp tells the end from broken data by the name left here.
    variant = value;
    return name != pnATTRIBUTE_END;
}

bool pnWriteAttributeEnd(wxDataOutputStream& data)
{
    return pnWriteAttributeValue(wxVariant(wxString(pnATTRIBUTE_END), wxString(pnATTRIBUTE_END)), data);
}
