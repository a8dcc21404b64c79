// Importing an EPUB of arbitrary bytes into a fresh project folder.
#include "fuzzsupport.h"

#include "epub/ebebookimporter.h"
#include "model/ebbasicinfo.h"
#include "model/ebfilelocations.h"

#include <wx/filefn.h>

// Writes the input to disk, since the importer takes a path, and imports it into a newly made
// project folder. That folder is removed after the import because wxMkdir fails on one that
// exists, which would end the next run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString book = fuzz::ScratchPath(wxT("book.epub"));
    const wxString project = fuzz::ScratchPath(wxT("project"));
    if (!fuzz::WriteFile(book, data, size) || !wxMkdir(project))
        return 0;
    ebFileLocations locations;
    locations.m_projectFolder = project;
    ebBasicInfo info;
    wxArrayString errors;
    ebEbookImporter(locations, info).ConvertFromExistingEbook(book, wxString(), errors);
    fuzz::RemoveTree(project);
    return 0;
}
