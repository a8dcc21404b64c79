// One content file of the book and the paths derived from its location.
#include "model/ebhtmlfile.h"

#include "model/ebfilelocations.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

ebHtmlFile::ebHtmlFile()
{
    Init();
}

ebHtmlFile::ebHtmlFile(const wxString& location) : m_location(location)
{
    Init();
}

ebHtmlFile::ebHtmlFile(const ebHtmlFile& other) : wxObject()
{
    Init();
    Copy(other);
}

ebHtmlFile& ebHtmlFile::operator=(const ebHtmlFile& other)
{
    Copy(other);
    return *this;
}

ebHtmlFile::~ebHtmlFile() = default;

void ebHtmlFile::Init()
{
    m_guideType = wxT("<none>");
    m_showInToc = true;
    m_level = 1;
}

void ebHtmlFile::Copy(const ebHtmlFile& other)
{
    if (&other == this)
        return;
    m_location = other.m_location;
    m_guideType = other.m_guideType;
    m_tocTitle = other.m_tocTitle;
    m_showInToc = other.m_showInToc;
    m_level = other.m_level;
}

bool ebHtmlFile::IsHtmlFile() const
{
    const wxString ext = QuenlarkFileUtilities::GetExtension(m_location).Lower();
    return ext == wxT("html") || ext == wxT("htm") || ext == wxT("xml") || ext == wxT("xhtml");
}

bool ebHtmlFile::IsTextFile() const
{
    return QuenlarkFileUtilities::GetExtension(m_location).Lower() == wxT("txt");
}

namespace {

wxString JoinUnlessAbsolute(const wxString& path, const ebFileLocations& locations)
{
    if (wxIsAbsolutePath(path))
        return path;
    return QuenlarkFileUtilities::AppendPaths(locations.m_projectFolder, path, wxT("/"));
}

// The page path for a file: HTML files stand for themselves, any other file
// for an ".html" page in place of its extension.
wxString PagePath(const ebHtmlFile& file, const wxString& path)
{
    if (file.IsHtmlFile())
        return path;
    wxString page = path;
    QuenlarkFileUtilities::StripExtension(page, wxString());
    return page + wxT(".html");
}

// Whether a path has a ".." component ("/" and "\\" both separate).
bool ClimbsUp(const wxString& path)
{
    wxStringTokenizer parts(path, wxT("/\\"), wxTOKEN_STRTOK);
    while (parts.HasMoreTokens()) {
        if (parts.GetNextToken() == wxT(".."))
            return true;
    }
    return false;
}

} // namespace

wxString ebHtmlFile::GetAbsoluteFile(const ebFileLocations& locations) const
{
    return JoinUnlessAbsolute(m_location, locations);
}

wxString ebHtmlFile::GetRelativeFile(const ebFileLocations& locations) const
{
    // A relative location that climbs with ".." is taken as the path it leads
    // to: inside the project folder by its path there, outside it (like an
    // outside absolute path) by its bare name. As written it would place the
    // file outside the book's folders.
    if (!wxIsAbsolutePath(m_location) && ClimbsUp(m_location)) {
        if (!wxIsAbsolutePath(locations.m_projectFolder))
            return wxFileNameFromPath(m_location);
        wxFileName name(GetAbsoluteFile(locations));
        name.Normalize(wxPATH_NORM_DOTS);
        return ebMakeRelative(name.GetFullPath(), locations.m_projectFolder);
    }
    return ebMakeRelative(m_location, locations.m_projectFolder);
}

wxString ebHtmlFile::GetAbsoluteHtmlFile(const ebFileLocations& locations) const
{
    return JoinUnlessAbsolute(PagePath(*this, m_location), locations);
}

wxString ebHtmlFile::GetRelativeHtmlFile(const ebFileLocations& locations) const
{
    return PagePath(*this, GetRelativeFile(locations));
}
