// The document template of project files: it makes the project documents and
// their views, and hands them the host they work with.
#pragma once

#include "project/ebprojecthost.h"

#include <wx/docview.h>

class ebDocTemplate : public wxDocTemplate {
public:
    // The host is not owned and must outlive the template's documents.
    ebDocTemplate(wxDocManager* manager, const ebProjectHost& host, const wxString& description,
                  const wxString& filter, const wxString& dir, const wxString& extension,
                  const wxString& docTypeName, const wxString& viewTypeName, wxClassInfo* docClassInfo,
                  wxClassInfo* viewClassInfo, long flags = wxDEFAULT_TEMPLATE_FLAGS);

    const ebProjectHost& GetHost() const { return *m_host; }
    // Puts another host (not owned) in place for the documents, open or to
    // come, and returns the one before (for pnScopedInstall).
    const ebProjectHost* SetHost(const ebProjectHost* host);

private:
    const ebProjectHost* m_host;
};
