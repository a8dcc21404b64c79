// The OPF package reader on arbitrary bytes.
#include "fuzzsupport.h"

#include "epub/ebepubparser.h"
#include "model/ebbasicinfo.h"
#include "model/ebfilelocations.h"

#include <wx/mstream.h>

// Hands the input to the package reader straight from memory, with the info, locations, cover and
// page arguments made anew for each run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    wxMemoryInputStream stream(data, size);
    ebBasicInfo info;
    ebFileLocations locations;
    wxString cover, page;
    ebEpubParser().ReadOPF(stream, info, locations, cover, page);
    return 0;
}
