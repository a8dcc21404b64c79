// The cover designer and the template browser, as the project's dialogs
// reach them.
#include "project/ebcoverdesigneraccess.h"

#include "cover/cddesignerservices.h"
#include "cover/ebcoverdesigndialog.h"

bool ebEditCoverDesign(cdDesignerServices& services, wxWindow* parent, cdCoverDesign& design,
                       cdKeywordProvider* provider, wxString& templateFolder)
{
    return ebCoverDesignDialog::EditDesign(services, parent, design, provider, templateFolder);
}

bool ebChooseCoverTemplate(cdDesignerServices& services, wxWindow* parent, cdKeywordProvider* provider,
                           wxString& folder, wxString& selection)
{
    return services.ChooseTemplate(parent, provider, folder, selection);
}
