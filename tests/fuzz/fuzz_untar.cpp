// Unpacking a tar file of arbitrary bytes into a scratch folder.
#include "fuzzsupport.h"

#include "foundation/quenlarkarchiveutilities.h"

// Unpacks the input from a file under limits of 1000 entries and a total size of 16 << 20 =
// 16777216, then removes the output folder so the next input starts without leftovers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString archive = fuzz::ScratchPath(wxT("in.tar"));
    const wxString folder = fuzz::ScratchPath(wxT("out"));
    if (!fuzz::WriteFile(archive, data, size))
        return 0;
    pnUnpackLimits limits;
    limits.maxTotalSize = 16 << 20;
    limits.maxEntries = 1000;
    QuenlarkArchiveUtilities::UntarTo(archive, folder, nullptr, limits);
    fuzz::RemoveTree(folder);
    return 0;
}
