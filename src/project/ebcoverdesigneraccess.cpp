// The cover designer and the template browser, as the project's dialogs
// reach them.
#include "project/ebcoverdesigneraccess.h"

#include "cover/cddesignerservices.h"
#include "cover/ebcoverdesigndialog.h"

bool ebEditCoverDesign(wxWindow* parent, cdCoverDesign& design, cdKeywordProvider* provider,
                       wxString& templateFolder)
{
    return ebCoverDesignDialog::EditDesign(parent, design, provider, templateFolder);
}

bool ebChooseCoverTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                           wxString& selection)
{
    return cdGetDesignerServices().ChooseTemplate(parent, provider, folder, selection);
}
