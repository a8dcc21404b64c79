// Handler registry and record reading/writing of the variant record stream.
#include "foundation/wxvarianthandler.h"

#include "foundation/wxstandardvarianthandler.h"

#include <wx/convauto.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxVariantHandler, wxObject);

// Accepts every stream without reading from it; a handler that needs to inspect the stream
// overrides this.
bool wxVariantHandler::CanRead(wxInputStream&)
{
    return true;
}

// ---------------------------------------------------------------------------
// Registry

std::vector<std::unique_ptr<wxVariantHandler>> wxVariantHandlers::sm_handlers;

// The registry takes ownership, so the handler must come from new and the caller must not delete
// it. It goes last and is asked only for types that no earlier handler accepts.
void wxVariantHandlers::AddHandler(wxVariantHandler* handler)
{
    if (handler)
        sm_handlers.emplace_back(handler);
}

// Goes to the front, so this handler wins over those already registered for any type they share.
// This is the way to override the standard handler for a type.
void wxVariantHandlers::InsertHandler(wxVariantHandler* handler)
{
    if (handler)
        sm_handlers.emplace(sm_handlers.begin(), handler);
}

// The first handler in registry order that accepts the type is returned. It still belongs to the
// registry, and the pointer is valid only until that handler is removed or the registry is cleaned
// up.
wxVariantHandler* wxVariantHandlers::FindHandlerByType(const wxString& type)
{
    for (auto& h : sm_handlers)
        if (h->CanHandle(type))
            return h.get();
    return nullptr;
}

wxVariantHandler* wxVariantHandlers::FindHandlerByName(const wxString& name)
{
    for (auto& h : sm_handlers)
        if (h->GetName() == name)
            return h.get();
    return nullptr;
}

bool wxVariantHandlers::CanHandle(const wxString& type)
{
    return FindHandlerByType(type) != nullptr;
}

bool wxVariantHandlers::RemoveHandler(const wxString& name)
{
    for (auto it = sm_handlers.begin(); it != sm_handlers.end(); ++it)
        if ((*it)->GetName() == name) {
            // Destroys the handler and makes the iterator invalid, hence the return straight
            // after. A second handler of the same name stays registered.
            sm_handlers.erase(it);
            return true;
        }
    return false;
}

// Afterwards Read and Write fail for every type until a handler is added again.
void wxVariantHandlers::CleanUpHandlers()
{
    sm_handlers.clear();
}

void wxVariantHandlers::InitStandardHandlers()
{
    AddHandler(new wxStandardVariantHandler(wxT("Standard wxVariant handler")));
}

size_t wxVariantHandlers::GetCount()
{
    return sm_handlers.size();
}

// A record is its type, its name and then the value bytes. A string variant named "title" with
// value "x" goes out as the strings "string", "title" and "x". Read must take them in the same
// order.
bool wxVariantHandlers::Write(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data)
{
    const wxString type = variant.GetType();
    wxVariantHandler* handler = FindHandlerByType(type);
    // Checked before the first byte goes out, so a type without a handler adds nothing to the
    // stream.
    if (!handler)
        return false;
    pnWriteString(data, type);
    pnWriteString(data, variant.GetName());
    return handler->WriteValue(variant, stream, data);
}

bool wxVariantHandlers::Read(wxVariant& variant, wxInputStream& stream, wxDataInputStream& data)
{
    // No type or name holds a zero byte: one that does has a count run on
    // past it, over the records that follow.
    wxString type, name;
    if (!pnReadWholeString(data, type) || !pnReadWholeString(data, name))
        return false;
    // Set before the value is read, so a handler that assigns a whole other variant has to put the
    // name back, as the standard handler does for lists. The new name stays even when the read
    // then fails.
    variant.SetName(name);
    wxVariantHandler* handler = FindHandlerByType(type);
    // The record holds no length for its value, so one of unknown type cannot be skipped and the
    // read has to end here.
    if (!handler)
        return false;
    return handler->ReadValue(type, variant, stream, data);
}

wxVariant wxVariantHandlers::GetDefaultValue(const wxString& type)
{
    wxVariantHandler* handler = FindHandlerByType(type);
    return handler ? handler->GetDefaultValue(type) : wxVariant();
}

// ---------------------------------------------------------------------------
// Module.  It lives in this file, beside the registry it fills, so that any
// program that reads or writes records links it in.

wxIMPLEMENT_DYNAMIC_CLASS(wxVariantHandlersModule, wxModule);

// The toolkit calls this while it starts up. Code that runs earlier, such as the constructor of a
// static object, finds no handlers and cannot read or write records.
bool wxVariantHandlersModule::OnInit()
{
    wxVariantHandlers::InitStandardHandlers();
    return true;
}

void wxVariantHandlersModule::OnExit()
{
    wxVariantHandlers::CleanUpHandlers();
}

// ---------------------------------------------------------------------------
// Free functions

const wxChar* const gvEND_RECORD = wxT("*END*");

namespace {

// The end record, built on first use and shared by every writer.
const wxVariant& EndRecord()
{
    // Name and value are both the end mark, and gvIsEndRecord tests for both.
    static const wxVariant end{wxString(gvEND_RECORD), wxString(gvEND_RECORD)};
    return end;
}

} // namespace

bool wxWriteVariant(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxVariantHandlers::Write(variant, stream, data);
}

bool wxReadVariant(wxVariant& variant, wxInputStream& stream, wxDataInputStream& data)
{
    return wxVariantHandlers::Read(variant, stream, data);
}

bool gvWriteAttributeValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteVariant(variant, stream, data);
}

bool gvWriteAttributeValue(const wxString& value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data)
{
    return wxWriteVariant(wxVariant(value, name), stream, data);
}

// The standard handler stores only the low 32 bits of a long. Where long has 64 bits, 4294967297
// is read back as 1.
bool gvWriteAttributeValue(long value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data)
{
    return wxWriteVariant(wxVariant(value, name), stream, data);
}

bool gvWriteAttributeValue(int value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data)
{
    // Integers have only the "long" type in the records, so an int is read back as a long.
    return wxWriteVariant(wxVariant(static_cast<long>(value), name), stream, data);
}

bool gvWriteAttributeValue(double value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data)
{
    return wxWriteVariant(wxVariant(value, name), stream, data);
}

bool gvWriteAttributeValue(bool value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data)
{
    return wxWriteVariant(wxVariant(value, name), stream, data);
}

bool gvWriteAttributeEnd(wxOutputStream& stream, wxDataOutputStream& data)
{
    return wxWriteVariant(EndRecord(), stream, data);
}

wxString gvVariantText(const wxVariant& variant)
{
    wxString text;
    // The null test comes first because a null variant has no data object to call. A type that
    // cannot write itself as text gives an empty string.
    if (!variant.IsNull() && !variant.GetData()->Write(text))
        text.clear();
    return text;
}

bool gvIsEndRecord(const wxVariant& variant)
{
    // All three must match. A "long" named "*END*", or a string of that name with another value,
    // is an ordinary record and does not end a list.
    return variant.GetName() == gvEND_RECORD && variant.GetType() == wxT("string")
        && variant.GetString() == gvEND_RECORD;
}

// Accepts a lower-case ASCII letter followed by lower-case letters, digits and hyphens: "file-2"
// passes, while "2file", "File", the empty name and "*END*" do not.
bool gvIsRecordNameForm(const wxString& name)
{
    if (name.empty() || !(name[0] >= 'a' && name[0] <= 'z'))
        return false;
    for (wxUniChar c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

// Tests by reading, so when the stream is not at its end one byte has been consumed. Call it only
// where no further record is to be read from that position.
bool gvIsStreamAtEnd(wxInputStream& stream)
{
    char byte;
    stream.Read(&byte, 1);
    return stream.LastRead() == 0;
}

// False stands for the end record as well as for a failed read; a caller that must tell them apart
// uses gvReadRecord. The last argument is ignored.
bool gvReadAttributeValue(wxVariant& variant, wxInputStream& stream, wxDataInputStreamEx& data, bool)
{
    return gvReadRecord(variant, stream, data) == gvRecordRead::Record;
}

gvRecordRead gvReadRecord(wxVariant& variant, wxInputStream& stream, wxDataInputStream& data)
{
    if (!wxReadVariant(variant, stream, data))
        return gvRecordRead::Failed;
    return gvIsEndRecord(variant) ? gvRecordRead::End : gvRecordRead::Record;
}

// The success flag of the write is dropped, since an operator can return only the stream. Use
// wxWriteVariant where the result matters, and wxReadVariant in place of the operator below.
wxOutputStream& operator<<(wxOutputStream& stream, const wxVariant& variant)
{
    wxDataOutputStream data(stream, wxConvAuto());
    wxWriteVariant(variant, stream, data);
    return stream;
}

wxInputStream& operator>>(wxInputStream& stream, wxVariant& variant)
{
    wxDataInputStream data(stream, wxConvAuto());
    wxReadVariant(variant, stream, data);
    return stream;
}
