// "strings.dat", the string table file, on arbitrary bytes.
#include "fuzzsupport.h"

#include "foundation/wxstringtable.h"

// Loads the input into a string table that already holds one entry, then looks up each entry by
// its own name, so lookup also runs on names the file brought in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString path = fuzz::ScratchPath(wxT("strings.dat"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    wxStringTable table;
    table.AddString(wxT("Table of Contents"), wxT("Table of Contents"));
    table.LoadFile(path);
    for (size_t i = 0; i < table.GetCount(); ++i)
        table.GetString(table.GetName(i));
    return 0;
}
