// The cover designer's choosers.
#include "imaging/cdbrowserdesignerservices.h"

#include "imaging/cddesignthumbnaildialog.h"
#include "imaging/wxcachedimagebrowserdialog.h"

// Hands the designer's requests to the static choosers of two dialogs. Settings, folder and
// selection go through by reference, so what a dialog stores there reaches the caller; m_settings
// is not consulted here.
wxString cdBrowserDesignerServices::ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings,
                                                const wxString& startPath)
{
    return wxCachedImageBrowserDialog::ChooseImage(parent, settings, startPath);
}

bool cdBrowserDesignerServices::ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                                               wxString& selection)
{
    return cdDesignThumbnailDialog::ChooseTemplate(parent, provider, folder, selection);
}
