// The project's paths and content files.
#include "model/ebfilelocations.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>

// Holds where a project's files lie and answers two questions about them: the full path of a
// stored location, and which content file a page name belongs to. Both work against
// m_projectFolder, which must be set before a relative path can be resolved. Copying goes through
// Copy(), so a new field needs its line there.
ebFileLocations::ebFileLocations() = default;

ebFileLocations::ebFileLocations(const ebFileLocations& other) : wxObject()
{
    Copy(other, false);
}

ebFileLocations& ebFileLocations::operator=(const ebFileLocations& other)
{
    Copy(other, false);
    return *this;
}

ebFileLocations::~ebFileLocations() = default;

void ebFileLocations::Copy(const ebFileLocations& other, bool skipFiles)
{
    if (&other == this)
        return;
    m_projectFolder = other.m_projectFolder;
    m_workingFolder = other.m_workingFolder;
    m_destinationFile = other.m_destinationFile;
    m_styleSheetFile = other.m_styleSheetFile;
    m_coverImageFile = other.m_coverImageFile;
    if (!skipFiles)
        m_htmlFiles = other.m_htmlFiles;
}

wxString ebFileLocations::GetAbsoluteLocation(const wxString& path) const
{
    if (path.empty() || wxIsAbsolutePath(path))
        return path;
    return QuenlarkFileUtilities::AppendPaths(m_projectFolder, path, wxT("/"));
}

int ebFileLocations::FindHtmlFileByFilename(const wxString& name) const
{
    wxString wanted = name;
    // The pages compared below are relative, so an absolute name is cut down first. A content file
    // chapter1.txt is found as chapter1.html.
    if (wxIsAbsolutePath(wanted))
        wanted = ebMakeRelative(wanted, m_projectFolder);
    wanted.Replace(wxT("\\"), wxT("/"));
    for (size_t i = 0; i < m_htmlFiles.GetCount(); ++i) {
        wxString page = m_htmlFiles[i].GetRelativeHtmlFile(*this);
        page.Replace(wxT("\\"), wxT("/"));
        if (page == wanted)
            return static_cast<int>(i);
    }
    return -1;
}
