// Builds an EPUB from the command line, for timing the compiler:
//   pimbrel-buildbook PROJECT WORKING DESTINATION STYLESHEET|- FILE...
// The files are the content files in reading order, relative to PROJECT;
// plain-text files are converted as UTF-8 with the title from the first line.
// Prints the build log; the exit status is 0 when the build succeeded.
#include "epub/ebepubgenerator.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/strconv.h>

#include <cstdio>

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk() || argc < 6) {
        fprintf(stderr, "usage: %s PROJECT WORKING DESTINATION STYLESHEET|- FILE...\n", argv[0]);
        return 2;
    }
    ebEpubGenerator gen;
    gen.Init();
    gen.m_locations.m_projectFolder = wxString::FromUTF8(argv[1]);
    gen.m_locations.m_workingFolder = wxString::FromUTF8(argv[2]);
    gen.m_locations.m_destinationFile = wxString::FromUTF8(argv[3]);
    if (wxString::FromUTF8(argv[4]) != wxT("-"))
        gen.m_locations.m_styleSheetFile = wxString::FromUTF8(argv[4]);
    for (int i = 5; i < argc; ++i) {
        ebHtmlFile file(wxString::FromUTF8(argv[i]));
        file.m_tocTitle = wxFileName(file.m_location).GetName();
        gen.m_locations.m_htmlFiles.Add(file);
    }
    gen.m_basicInfo.SetTitle(wxT("Benchmark"));
    gen.m_basicInfo.SetId(wxT("urn:pimbrel:benchmark"));
    gen.m_options.m_compressionLevel = 9;
    wxCSConv conv(wxT("UTF-8"));
    const bool ok = gen.ConvertTextFilesToHTML(ebTEXT_TITLE_FROM_FIRST_LINE, conv) && gen.GenerateEpub();
    fputs(gen.m_log.utf8_str(), stdout);
    return ok ? 0 : 1;
}
