// "pronunciation.txt", the pronunciation table, on arbitrary bytes: loaded as
// at start-up, then used on a text and a page and saved again.
#include "fuzzsupport.h"

#include "speech/wxttspronunciationtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString path = fuzz::ScratchPath(wxT("pronunciation.txt"));
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    wxTTSPronunciationTable table;
    if (!table.LoadFile(path))
        return 0;
    table.Index();
    wxString result;
    table.ReplaceStrings(wxT("The NASA lamp on Carrick Head, 1984: don't <b>stop</b> &amp; go."), result);
    table.ReplaceStrings(wxT("<p class=\"x\">Keeper &#233; ledger</p>"), result, true);
    static const char page[] = "<html><head><title>Lamp</title></head>\r\n<body><p>The keeper's lamp</p></body></html>\n";
    const wxString in = fuzz::ScratchPath(wxT("page.html"));
    if (fuzz::WriteFile(in, reinterpret_cast<const uint8_t*>(page), sizeof page - 1))
        table.ReplaceStringsInFile(in, fuzz::ScratchPath(wxT("page-spoken.html")), 1, true);
    table.SaveFile(fuzz::ScratchPath(wxT("pronunciation-saved.txt")));
    return 0;
}
