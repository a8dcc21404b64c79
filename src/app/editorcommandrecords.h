// Record names of "commands.dat" and a record reader that tells the end of a
// list from data that ran out or lost its alignment.
#pragma once

#include "foundation/wxdatainputstreamex.h"

#include <wx/variant.h>

extern const wxChar* const pnREC_FILE_TYPE_COUNT;
extern const wxChar* const pnREC_FILE_TYPE_NAME;
extern const wxChar* const pnREC_FILE_TYPE_DESCRIPTION;
extern const wxChar* const pnREC_FILE_TYPE_EXTENSIONS;
extern const wxChar* const pnREC_FILE_TYPE_DEFAULT_VIEWER_NAME;
extern const wxChar* const pnREC_FILE_TYPE_DEFAULT_EDITOR_NAME;
extern const wxChar* const pnREC_FILE_TYPE_VIEWING_EXTENSION;
extern const wxChar* const pnREC_FILE_TYPE_EDITING_EXTENSION;
extern const wxChar* const pnREC_FILE_TYPE_MEDIA_TYPE;
extern const wxChar* const pnREC_FILE_TYPE_VIEWERS_COUNT;
extern const wxChar* const pnREC_FILE_TYPE_EDITORS_COUNT;
extern const wxChar* const pnREC_COMMAND_TITLE;
extern const wxChar* const pnREC_COMMAND_COMMAND;
extern const wxChar* const pnREC_COMMAND_ENABLED;
extern const wxChar* const pnREC_COMMAND_TYPE;
extern const wxChar* const pnREC_COMMAND_IS_DEFAULT;

enum pnRecordRead {
    pnRECORD_READ,  // a record other than the end record
    pnRECORD_END,   // the list's end record
    pnRECORD_BROKEN // the data ran out, or a type code is unknown
};

// Reads one record (UTF-8 strings).
pnRecordRead pnReadCommandRecord(wxVariant& record, wxDataInputStreamEx& data);
// The record's value as a number or flag, whatever type it was stored as.
long pnRecordLong(const wxVariant& record);
bool pnRecordBool(const wxVariant& record);
