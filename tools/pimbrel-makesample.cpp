// Writes the sample book's project file (examples/sample/sample.ebkproj) with
// the program's own project writer.  Run it under a display:
//   xvfb-run -a build/tools/pimbrel-makesample examples/sample
// The chapters, style sheet and picture beside it are ordinary files.
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace {

int g_status = 1;

struct Chapter {
    const wxChar* location;
    const wxChar* title;
};

const Chapter kChapters[] = {
    {wxT("chapter1.html"), wxT("The Keeper's Ledger")},
    {wxT("chapter2.html"), wxT("A Light Where None Should Be")},
    {wxT("text/chapter3.txt"), wxT("The Harbour Master")},
    {wxT("chapter4.html"), wxT("What the Water Kept")},
};

bool WriteSample(const wxString& folder)
{
    const wxString projectFolder = wxFileName::DirName(folder).GetPath();
    ebQuietProjectHost quiet;
    ebDocument doc(quiet.Host());
    doc.SetFilename(projectFolder + wxT("/sample.ebkproj"), false);

    ebBasicInfo& info = doc.m_basicInfo;
    info.SetTitle(wxT("The Lamp on Carrick Head"));
    info.SetAuthor(wxT("Ada Penhallow"));
    info.m_author.SetAttributeValue(wxT("opf:file-as"), wxT("Penhallow, Ada"));
    info.SetLanguage(wxT("en"));
    info.SetId(wxT("urn:uuid:6f1d2c3a-9b4e-4c1f-8a7d-2e5b9c0f4a11"));
    info.SetPublisher(wxT("Pimbrel Sample Books"));
    info.SetSubject(wxT("Fiction"));
    info.SetDescription(wxT("A lighthouse keeper sees a second light where the chart shows only rocks."));
    info.SetDate(wxT("2026-12-14"));
    info.SetRights(wxT("Written for the Pimbrel project as its sample book."));

    ebEpubOptions& options = doc.m_epubOptions;
    options.m_generateTitlePage = true;
    options.m_generateContentsPage = true;
    options.m_generateCoverPage = true;
    // The book brings its own style sheet; a generated one would overwrite it.
    options.m_generateStyleSheet = false;
    options.m_titleFromFirstLine = true;

    ebFileLocations& loc = doc.m_fileLocations;
    loc.m_projectFolder = projectFolder;
    // Everything the build writes stays under build/ (ignored by git).
    loc.m_workingFolder = wxT("build");
    loc.m_destinationFile = wxT("build/sample.epub");
    loc.m_styleSheetFile = wxT("style.css");
    loc.m_coverImageFile = wxT("images/cover.jpg");
    for (const Chapter& chapter : kChapters) {
        ebHtmlFile file(chapter.location);
        file.m_tocTitle = chapter.title;
        loc.m_htmlFiles.Add(file);
    }

    // The cover is drawn from the bundled title-and-author template at every
    // batch build.
    const wxString templateFile =
        projectFolder + wxT("/../../resources/templates/title-and-author.dtempl");
    if (!doc.m_coverDesign.Read(templateFile)) {
        std::fprintf(stderr, "cannot read the cover template %s\n", templateFile.utf8_str().data());
        return false;
    }
    doc.m_autoGenerateCover = true;

    wxFileOutputStream out(doc.GetFilename());
    if (!out.IsOk())
        return false;
    doc.Write(out);
    return out.Close() && out.GetLastError() == wxSTREAM_NO_ERROR;
}

class SampleMaker : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        if (argc < 2) {
            std::fprintf(stderr, "usage: pimbrel-makesample FOLDER\n");
            return false;
        }
        g_status = WriteSample(argv[1]) ? 0 : 1;
        return false;
    }
};

wxAppConsole* CreateSampleMaker()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "pimbrel-makesample");
    return new SampleMaker;
}

wxAppInitializer g_initializer(CreateSampleMaker);

} // namespace

int main(int argc, char** argv)
{
    wxEntry(argc, argv);
    return g_status;
}
