// The two binary record formats on arbitrary bytes: the first byte picks the
// variant record stream or the typed attribute stream (read as UTF-8 or as
// ISO-8859-1); the rest is read record by record until the stream's end.
#include "fuzzsupport.h"

#include "foundation/attributestream.h"
#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxvarianthandler.h"

#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/variant.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    if (size == 0)
        return 0;
    const int kind = data[0] % 3;
    wxMemoryInputStream stream(data + 1, size - 1);
    wxDataInputStreamEx in(stream, wxConvUTF8);
    // Every read consumes bytes or ends the loop; the bound is a safety net.
    for (size_t records = 0; records < size; ++records) {
        wxVariant variant;
        const bool more = kind == 0 ? gvReadAttributeValue(variant, stream, in, true)
                                    : pnReadAttributeValue(variant, in, kind == 1);
        if (!more || stream.Eof())
            break;
    }
    return 0;
}
