// The project file reader on arbitrary bytes: the header check of opening,
// then the body and the cover design record.
#include "fuzzsupport.h"

#include "project/ebdocument.h"

#include <wx/mstream.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(true);
    wxMemoryInputStream stream(data, size);
    ebDocument document;
    document.Read(stream);
    return 0;
}
