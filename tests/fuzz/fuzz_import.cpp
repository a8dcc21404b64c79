// Importing an EPUB of arbitrary bytes into a fresh project folder.
#include "fuzzsupport.h"

#include "epub/ebepubgenerator.h"

#include <wx/filefn.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit(false);
    const wxString book = fuzz::ScratchPath(wxT("book.epub"));
    const wxString project = fuzz::ScratchPath(wxT("project"));
    if (!fuzz::WriteFile(book, data, size) || !wxMkdir(project))
        return 0;
    ebEpubGenerator generator;
    generator.Init();
    generator.m_locations.m_projectFolder = project;
    wxArrayString errors;
    generator.ConvertFromExistingEbook(book, wxString(), errors);
    fuzz::RemoveTree(project);
    return 0;
}
