// The document template of project files.
#include "project/ebdoctemplate.h"

// Holds the project host as a bare pointer that ebDocument::GetHost looks up through the template
// on each call, so a swapped host also reaches documents already open.
ebDocTemplate::ebDocTemplate(wxDocManager* manager, const ebProjectHost& host, const wxString& description,
                             const wxString& filter, const wxString& dir, const wxString& extension,
                             const wxString& docTypeName, const wxString& viewTypeName, wxClassInfo* docClassInfo,
                             wxClassInfo* viewClassInfo, long flags)
    : wxDocTemplate(manager, description, filter, dir, extension, docTypeName, viewTypeName, docClassInfo,
                    viewClassInfo, flags),
      m_host(&host)
{
}

// Passing the returned pointer back in restores the earlier host; null is not allowed, since
// GetHost dereferences m_host unchecked.
const ebProjectHost* ebDocTemplate::SetHost(const ebProjectHost* host)
{
    const ebProjectHost* previous = m_host;
    m_host = host;
    return previous;
}
