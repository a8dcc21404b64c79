// A cover design template file of arbitrary bytes, read and then drawn.
#include "fuzzsupport.h"

#include "cover/cdcoverdesign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(true);
    const wxString path = fuzz::ScratchPath(wxT("design.dtempl"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    cdCoverDesign design;
    design.Init();
    if (design.Read(path))
        design.CreateThumbnail(wxSize(100, 100), nullptr);
    return 0;
}
