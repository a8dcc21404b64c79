// The project file on arbitrary bytes, opened as File > Open opens it: the
// header check (signature and version, with a newer version's question
// answered yes), then the body and the cover design record.
#include "fuzzsupport.h"

#include "project/ebdocument.h"
#include "project/ebprojecthost.h"

namespace {

// Says yes to every question and keeps every message and Log line to itself.
class AgreeingHost : public ebQuietProjectHost {
public:
    bool Ask(const wxString&, const wxString&, long) override { return true; }
    void Report(const wxString&, const wxString&, long) override {}
    void AppendToLog(const wxString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(true);
    static AgreeingHost host;
    const wxString path = fuzz::ScratchPath(wxT("book.ebkproj"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    ebDocument document(host.Host());
    document.OnOpenDocument(path);
    return 0;
}
