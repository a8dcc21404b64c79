// The cover designer's services: the plain file dialogs that stand in for
// the application's.
#include "cover/cddesignerservices.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/wximagebrowsersettings.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

// Runs the toolkit's modal open dialogs and gives back a path only after OK. An accepted image's
// folder is stored in the settings object passed in, an accepted template's folder in the caller's
// own string.
const wxChar cdTEMPLATE_FILE_FILTER[] = wxT("Design template files (*.dtempl)|*.dtempl;*.DTEMPL|All files|*");

namespace {

// GTK's patterns are case-sensitive: both cases of every picture extension.
const wxChar kImageFilter[] =
    wxT("Image files|*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG;*.gif;*.GIF;*.bmp;*.BMP;*.tif;*.TIF;*.tiff;*.TIFF;")
    wxT("*.pcx;*.PCX;*.xpm;*.XPM|All files|*");

} // namespace

wxImageBrowserSettings* cdDesignerServices::GetImageBrowserSettings()
{
    return nullptr;
}

wxString cdPlainDesignerServices::ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings,
                                              const wxString& startPath)
{
    // Else it starts in the designer's image folder.
    wxString folder, name;
    // Fills folder and name, which become the dialog's starting directory and suggested file.
    pnFileChooserStart(startPath, settings.GetImageDir(), folder, name);
    wxFileDialog dialog(parent, _("Select Image"), folder, name, kImageFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    settings.SetImageDir(dialog.GetDirectory());
    return dialog.GetPath();
}

// The provider has no name here because the plain dialog renders no previews.
bool cdPlainDesignerServices::ChooseTemplate(wxWindow* parent, cdKeywordProvider*, wxString& folder,
                                             wxString& selection)
{
    // The folder is made before the dialog opens, so it exists afterwards even if the user
    // cancels. An empty folder is passed on as it is, leaving the starting place to the dialog.
    if (!folder.empty() && !wxDirExists(folder))
        QuenlarkFileUtilities::MkDirRecursively(folder);
    wxFileDialog dialog(parent, _("Design Templates"), folder, wxString(), cdTEMPLATE_FILE_FILTER,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    selection = dialog.GetPath();
    folder = dialog.GetDirectory();
    return true;
}
