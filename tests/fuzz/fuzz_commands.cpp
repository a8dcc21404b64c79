// "commands.dat", the viewer and editor commands, on arbitrary bytes.
#include "fuzzsupport.h"

#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxeditorcommandmanager.h"

#include <wx/mstream.h>
#include <wx/strconv.h>

// Feeds the input to a freshly initialised command manager through a binary reader laid over a
// memory stream; Load gets both, and they share one read position.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    wxMemoryInputStream stream(data, size);
    wxDataInputStreamEx in(stream, wxConvUTF8);
    wxEditorCommandManager manager;
    manager.Init();
    manager.Load(stream, in);
    return 0;
}
