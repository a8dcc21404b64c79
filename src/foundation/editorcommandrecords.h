// Record names of "commands.dat" and a record reader that tells the end of a
// list from data that ran out or lost its alignment.
#pragma once

#include "foundation/wxdatainputstreamex.h"

#include <wx/variant.h>

#include <functional>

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

// Reads records (UTF-8 strings) up to and including the list's end record,
// handing every other record to handle.  True at the end record; false when
// the data ran out or lost its alignment first, or as soon as handle returns
// false.
bool pnReadCommandRecordList(wxDataInputStreamEx& data,
                             const std::function<bool(const wxVariant& record)>& handle);
// The record's value as a number or flag, whatever type it was stored as.
long pnRecordLong(const wxVariant& record);
bool pnRecordBool(const wxVariant& record);
