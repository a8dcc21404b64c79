// The project file on arbitrary bytes, opened as File > Open opens it: the
// header check (signature and version, with a newer version's question
// answered yes), then the body and the cover design record.  A file that is
// accepted must not have lost anything without a word: every record it holds
// was judged by the file's grammar (read or passed over), every value of a
// record the program knows comes back in what the project writes (unless the
// reader named the record as passed over or its value as not taken), and the
// project read writes back to a file that reads again as the same project.
// Any of these failing is a fault, as a crash is.
#include "fuzzsupport.h"
#include "projectfileoracle.h"

#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxvarianthandler.h"
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"
#include "widgets/wximageblock.h"

#include <wx/filefn.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Says yes to every question and keeps every message and Log line to itself.
class AgreeingHost : public ebQuietProjectHost {
public:
    bool Ask(const wxString&, const wxString&, long) override { return true; }
    void Report(const wxString&, const wxString&, long) override {}
    void AppendToLog(const wxString&) override {}
};

[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "fuzz_projectfile: %s\n", what);
    std::abort();
}

// The records after the header, end records left out, counted by the record
// stream alone, without the file's grammar: a picture follows the two
// entries that carry one.
size_t RecordsIn(const uint8_t* bytes, size_t size)
{
    wxMemoryInputStream in(bytes, size);
    wxDataInputStreamEx data(in, pnMendingUTF8());
    wxString signature;
    double version = 0;
    pnReadString(data, signature);
    pnReadExtended(data, version);
    size_t records = 0;
    wxVariant record;
    for (;;) {
        const gvRecordRead read = gvReadRecord(record, in, data);
        if (read == gvRecordRead::Failed)
            return records;
        if (read == gvRecordRead::End)
            continue;
        ++records;
        const wxString name = record.GetName();
        wxImageBlock picture;
        if ((name == wxT("background-image") || name == wxT("design-thumbnail-image")) && !picture.Read(in, data))
            return records;
    }
}

std::string Written(ebDocument& document)
{
    wxMemoryOutputStream out;
    document.Write(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(true);
    static AgreeingHost host;
    const wxString path = fuzz::ScratchPath(wxT("book.ebkproj"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    ebDocument document(host.Host());
    document.SetFilename(path, false);
    if (!document.OnOpenDocument(path))
        return 0;

    if (document.RecordTally().Judged() != RecordsIn(data, size))
        Fault("an accepted file holds records its reader did not judge");

    const std::string written = Written(document);
    wxArrayString excused = document.RecordTally().PassedOver();
    WX_APPEND_ARRAY(excused, document.RecordTally().ValuesNotTaken());
    const std::string lost = fuzz::LostValue(std::string(reinterpret_cast<const char*>(data), size), written,
                                             excused, wxPathOnly(path));
    if (!lost.empty()) {
        std::fprintf(stderr, "fuzz_projectfile: %s\n", lost.c_str());
        Fault("the project lost a value of the file without a word");
    }

    ebDocument again(host.Host());
    again.SetFilename(path, false);
    wxMemoryInputStream in(written.data(), written.size());
    if (!again.Read(in))
        Fault("the project read does not read again once written");
    if (!again.RecordTally().PassedOver().IsEmpty())
        Fault("the project read writes records it does not read");
    if (Written(again) != written)
        Fault("the project read reads again as another project");
    return 0;
}
