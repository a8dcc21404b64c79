// Writes a project file for the benchmark, as the program's own document
// would save it:
//   pimbrel-makeproject PROJECTFILE WORKING DESTINATION FILE...
// The project folder is the project file's folder; the files are the content
// files in reading order, relative to it.  Needs a display (the cover design
// holds fonts), as the program itself does.
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s PROJECTFILE WORKING DESTINATION FILE...\n", argv[0]);
        return 2;
    }
    // A GUI application object, so that the toolkit sets up its display.
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) {
        fprintf(stderr, "%s: the toolkit cannot start (no display?)\n", argv[0]);
        return 2;
    }
    bool ok;
    {
        const wxString path = wxString::FromUTF8(argv[1]);
        ebQuietProjectHost quiet;
        ebDocument doc(quiet.Host());
        doc.SetFilename(path, false);
        doc.m_fileLocations.m_projectFolder = wxFileName(path).GetPath();
        doc.m_fileLocations.m_workingFolder = wxString::FromUTF8(argv[2]);
        doc.m_fileLocations.m_destinationFile = wxString::FromUTF8(argv[3]);
        for (int i = 4; i < argc; ++i) {
            ebHtmlFile file(wxString::FromUTF8(argv[i]));
            file.m_tocTitle = wxFileName(file.m_location).GetName();
            doc.m_fileLocations.m_htmlFiles.Add(file);
        }
        doc.m_basicInfo.SetTitle(wxT("Benchmark"));
        doc.m_basicInfo.SetAuthor(wxT("Bench Writer"));
        doc.m_basicInfo.SetLanguage(wxT("en"));
        doc.m_basicInfo.SetId(wxT("urn:uuid:3b1c1f0e-0000-4000-8000-00000000beef"));
        doc.m_epubOptions.m_generateCoverPage = false;
        wxFileOutputStream out(path);
        ok = out.IsOk() && doc.Write(out) && out.Close();
    }
    wxEntryCleanup();
    if (!ok)
        fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
    return ok ? 0 : 1;
}
