// The cover designer and the template browser, as the project's dialogs
// reach them.
#include "project/ebcoverdesigneraccess.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

void SayDesignerIsMissing(wxWindow* parent)
{
    wxMessageBox(_("Sorry, the cover designer is not available in this version."), _("Cover Design"),
                 wxOK | wxICON_INFORMATION, parent);
}

} // namespace

bool ebEditCoverDesign(wxWindow* parent, cdCoverDesign&, cdKeywordProvider*, wxString&)
{
    SayDesignerIsMissing(parent);
    return false;
}

bool ebChooseCoverTemplate(wxWindow* parent, cdKeywordProvider*, wxString&, wxString&)
{
    SayDesignerIsMissing(parent);
    return false;
}
