// Writes a project file for the benchmark, as the program's own document
// would save it:
//   pimbrel-makeproject [--texts LENGTH] PROJECTFILE WORKING DESTINATION FILE...
// The project folder is the project file's folder; the files are the content
// files in reading order, relative to it.  With --texts, the title, author,
// description and the first chapter's title are LENGTH characters long, as in
// a project another program wrote.  Needs a display (the cover design
// holds fonts), as the program itself does.
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A text of length characters, words of one to three UTF-8 bytes a character,
// starting with the given word.
wxString LongText(const wxString& first, size_t length)
{
    wxString text = first + wxT(" ");
    text.reserve(length + 32);
    while (text.length() < length)
        text += wxT("long text \u00e9\u4e2d ");
    return text.Left(length);
}

} // namespace

int main(int argc, char** argv)
{
    size_t textLength = 0;
    if (argc > 2 && strcmp(argv[1], "--texts") == 0) {
        textLength = strtoul(argv[2], nullptr, 10);
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc < 5) {
        fprintf(stderr, "usage: %s [--texts LENGTH] PROJECTFILE WORKING DESTINATION FILE...\n", argv[0]);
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
        if (textLength > 0) {
            doc.m_basicInfo.SetTitle(LongText(wxT("Benchmark"), textLength));
            doc.m_basicInfo.SetAuthor(LongText(wxT("Bench Writer"), textLength));
            doc.m_basicInfo.SetDescription(LongText(wxT("About"), textLength));
            ebHtmlFile& first = doc.m_fileLocations.m_htmlFiles[0];
            first.m_tocTitle = LongText(first.m_tocTitle, textLength);
        }
        wxFileOutputStream out(path);
        ok = out.IsOk() && doc.Write(out) && out.Close();
    }
    wxEntryCleanup();
    if (!ok)
        fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
    return ok ? 0 : 1;
}
