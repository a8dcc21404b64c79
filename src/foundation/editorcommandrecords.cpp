// Record names and the record reader of "commands.dat".
#include "foundation/editorcommandrecords.h"

#include "foundation/attributestream.h"

const wxChar* const pnREC_FILE_TYPE_COUNT = wxT("file-type-count");
const wxChar* const pnREC_FILE_TYPE_NAME = wxT("file-type-name");
const wxChar* const pnREC_FILE_TYPE_DESCRIPTION = wxT("file-type-description");
const wxChar* const pnREC_FILE_TYPE_EXTENSIONS = wxT("file-type-extensions");
const wxChar* const pnREC_FILE_TYPE_DEFAULT_VIEWER_NAME = wxT("file-type-default-viewer-name");
const wxChar* const pnREC_FILE_TYPE_DEFAULT_EDITOR_NAME = wxT("file-type-default-editor-name");
const wxChar* const pnREC_FILE_TYPE_VIEWING_EXTENSION = wxT("file-type-extension-for-default-viewing");
const wxChar* const pnREC_FILE_TYPE_EDITING_EXTENSION = wxT("file-type-extension-for-default-editing");
const wxChar* const pnREC_FILE_TYPE_MEDIA_TYPE = wxT("file-type-media-type");
const wxChar* const pnREC_FILE_TYPE_VIEWERS_COUNT = wxT("file-type-viewers-count");
const wxChar* const pnREC_FILE_TYPE_EDITORS_COUNT = wxT("file-type-editors-count");
const wxChar* const pnREC_COMMAND_TITLE = wxT("command-title");
const wxChar* const pnREC_COMMAND_COMMAND = wxT("command-command");
const wxChar* const pnREC_COMMAND_ENABLED = wxT("command-enabled");
const wxChar* const pnREC_COMMAND_TYPE = wxT("command-type");
const wxChar* const pnREC_COMMAND_IS_DEFAULT = wxT("command-is-default");

namespace {

enum class RecordRead {
    Record, // a record other than the end record
    End,    // the list's end record
    Broken  // the data ran out, or a type code is unknown
};

RecordRead ReadRecord(wxVariant& record, wxDataInputStreamEx& data)
{
    wxVariant read;
    read.SetName(wxString());
    if (pnReadAttributeValue(read, data, true)) {
        record = read;
        return RecordRead::Record;
    }
    // The reader fills the variant only for a complete record, and then
    // returns false only for the end record.
    return read.GetName() == pnATTRIBUTE_END ? RecordRead::End : RecordRead::Broken;
}

} // namespace

bool pnReadCommandRecordList(wxDataInputStreamEx& data,
                             const std::function<bool(const wxVariant& record)>& handle)
{
    for (;;) {
        wxVariant record;
        const RecordRead read = ReadRecord(record, data);
        if (read != RecordRead::Record)
            return read == RecordRead::End;
        if (!handle(record))
            return false;
    }
}

long pnRecordLong(const wxVariant& record)
{
    const wxString type = record.GetType();
    if (type == wxT("long"))
        return record.GetLong();
    if (type == wxT("bool"))
        return record.GetBool() ? 1 : 0;
    if (type == wxT("double")) {
        const double value = record.GetDouble();
        // Out-of-range values (and NaN) have no integer meaning.
        return value > -2147483648.0 && value < 2147483648.0 ? static_cast<long>(value) : 0;
    }
    long value = 0;
    record.GetString().ToLong(&value);
    return value;
}

bool pnRecordBool(const wxVariant& record)
{
    return pnRecordLong(record) != 0;
}
