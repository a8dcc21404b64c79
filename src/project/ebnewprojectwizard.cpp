#include "project/ebnewprojectwizard.h"

#include "project/ebprojecthost.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

ebNewProjectWizard::ebNewProjectWizard(ebDocument* document, wxWindow* parent, int id,
                                       const wxPoint& pos)
    : m_document(document), m_firstPage(nullptr), m_newCoverDesignCtrl(nullptr),
      m_importFromEbook(false)
{
    Create(parent, id, _("New Project"), wxNullBitmap, pos);
}

ebNewProjectWizard::~ebNewProjectWizard() = default;

bool ebNewProjectWizard::Run()
{
    // The toolkit refuses to run a wizard without pages.
    if (!m_firstPage) {
        ebGetProjectHost().Report(_("Creating a new project is not available yet."), _("New Project"),
                                  wxOK | wxICON_INFORMATION);
        return false;
    }
    return RunWizard(m_firstPage);
}

bool ebNewProjectWizard::IsNewCoverDesignChosen() const
{
    return m_newCoverDesignCtrl && m_newCoverDesignCtrl->GetValue();
}
