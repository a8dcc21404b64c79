// The variant record stream: self-typed, named values carried in wxVariant
// objects, each value encoded by a handler kept in a process-wide registry.
// The project file and cover designs are made of these records.
#pragma once

#include "foundation/wxdatainputstreamex.h"

#include <wx/datstrm.h>
#include <wx/module.h>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

// Reads and writes the values of one or more variant types.
class wxVariantHandler : public wxObject {
public:
    explicit wxVariantHandler(const wxString& name = wxEmptyString) : m_name(name) {}

    // Reads the value bytes of a record of the given type into the variant
    // (whose name is already set).  False when the type is not handled or the
    // input ends inside the value.
    virtual bool ReadValue(const wxString& type, wxVariant& variant, wxInputStream& stream,
                           wxDataInputStream& data) = 0;
    // Writes the value bytes of the variant; false for a type it cannot store.
    virtual bool WriteValue(const wxVariant& variant, wxOutputStream& stream,
                            wxDataOutputStream& data) = 0;
    virtual bool CanRead(wxInputStream& stream);
    virtual bool CanHandle(const wxString& type) = 0;
    virtual wxVariant GetDefaultValue(const wxString& type) = 0;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

private:
    wxString m_name;

    wxDECLARE_ABSTRACT_CLASS(wxVariantHandler);
};

// The process-wide, ordered list of handlers.  Filled at start-up by
// wxVariantHandlersModule and emptied at shut-down; used on the main thread only.
class wxVariantHandlers {
public:
    // Both take ownership of the handler.
    static void AddHandler(wxVariantHandler* handler);
    static void InsertHandler(wxVariantHandler* handler);

    static wxVariantHandler* FindHandlerByType(const wxString& type);
    static wxVariantHandler* FindHandlerByName(const wxString& name);
    static bool CanHandle(const wxString& type);
    static bool RemoveHandler(const wxString& name);
    static void CleanUpHandlers();
    static void InitStandardHandlers();

    // One record: type name, name, value.  Write gives false and writes
    // nothing when no handler knows the type.  Read gives false when no
    // handler knows the type (the type name and name are then consumed), the
    // type name or name holds a zero byte (its count has run on past it), or
    // the input ends inside the record.
    static bool Write(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data);
    static bool Read(wxVariant& variant, wxInputStream& stream, wxDataInputStream& data);

    static wxVariant GetDefaultValue(const wxString& type);

    // Number of handlers installed.
    static size_t GetCount();

private:
    static std::vector<std::unique_ptr<wxVariantHandler>> sm_handlers;
};

// Installs the standard handler when the toolkit initialises its modules and
// deletes every handler when it shuts down.
class wxVariantHandlersModule : public wxModule {
public:
    bool OnInit() override;
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxVariantHandlersModule);
};

// Type name and name of the record that closes a list of records.
extern const wxChar* const gvEND_RECORD;

bool wxWriteVariant(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data);
bool wxReadVariant(wxVariant& variant, wxInputStream& stream, wxDataInputStream& data);

// Writes one record.
bool gvWriteAttributeValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data);
bool gvWriteAttributeValue(const wxString& value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data);
bool gvWriteAttributeValue(long value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data);
bool gvWriteAttributeValue(int value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data);
bool gvWriteAttributeValue(double value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data);
bool gvWriteAttributeValue(bool value, const wxString& name, wxOutputStream& stream,
                           wxDataOutputStream& data);
// Text literals would otherwise pick the bool overload.
inline bool gvWriteAttributeValue(const char* value, const wxString& name, wxOutputStream& stream,
                                  wxDataOutputStream& data)
{
    return gvWriteAttributeValue(wxString(value), name, stream, data);
}
inline bool gvWriteAttributeValue(const wchar_t* value, const wxString& name, wxOutputStream& stream,
                                  wxDataOutputStream& data)
{
    return gvWriteAttributeValue(wxString(value), name, stream, data);
}
// Writes the end record: type "string", name "*END*", value "*END*".
bool gvWriteAttributeEnd(wxOutputStream& stream, wxDataOutputStream& data);

// Reads one record; false at the end record or when the read fails.  The
// trailing flag has no effect.
bool gvReadAttributeValue(wxVariant& variant, wxInputStream& stream, wxDataInputStreamEx& data,
                          bool utf8 = true);

// What reading one record gave: a record, the end record, or nothing that
// can be trusted (the input ended inside the record, no handler knows its
// type, or its type or name holds a zero byte): the stream is then out of
// step, and nothing after it can be read.
enum class gvRecordRead { Record, End, Failed };
gvRecordRead gvReadRecord(wxVariant& variant, wxInputStream& stream, wxDataInputStream& data);

// The variant's text as MakeString gives it, copied once (MakeString copies a
// text value twice, which counts for a value of megabytes).
wxString gvVariantText(const wxVariant& variant);

// True when the variant is the end record (name, type and value all match).
bool gvIsEndRecord(const wxVariant& variant);

// Whether the name has the form of every record name the program writes:
// lowercase ASCII letters, digits and hyphens, beginning with a letter
// ("element-instance-count").  What an element's attribute is named ("Value",
// "opf:role") does not.
bool gvIsRecordNameForm(const wxString& name);

// Whether the stream holds nothing more.  Reads one byte to find out, which
// is lost when there is one: only for a stream whose data should have ended.
bool gvIsStreamAtEnd(wxInputStream& stream);

// Write or read one record over a raw stream, through data streams with the
// automatic converter made for the call.  No end test.
wxOutputStream& operator<<(wxOutputStream& stream, const wxVariant& variant);
wxInputStream& operator>>(wxInputStream& stream, wxVariant& variant);
