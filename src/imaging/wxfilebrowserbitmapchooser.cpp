// The swatch's picture chooser over the file browser dialog.
#include "imaging/wxfilebrowserbitmapchooser.h"

#include "imaging/wxfilebrowserdialog.h"
#include "imaging/wxfilebrowserpluginimage.h"

// Builds a file browser dialog with a picture preview, runs it modally and returns the chosen
// path, or an empty string on failure or cancel. The sash position is static, so it carries over
// from one accepted dialog to the next.
const wxChar* const wxFileBrowserBitmapChooser::kWildcard =
    wxT("JPEG files (*.jpg)|*.jpg;*.JPG|PNG files (*.png)|*.png;*.PNG|GIF files (*.gif)|*.gif;*.GIF|")
    wxT("BMP files (*.bmp)|*.bmp;*.BMP|All files (*)|*");

int wxFileBrowserBitmapChooser::s_SashPosition = 200;

bool wxFileBrowserBitmapChooser::CreateDialog(wxFileBrowserDialog& dialog, wxWindow* parent,
                                              const wxString& currentFile, const wxString& folder)
{
    // Filter index 0 selects the first pair of the wildcard string, JPEG, so reordering the pairs
    // changes the initial filter.
    if (!dialog.Create(parent, _("File Selector"), _("Please choose a bitmap."), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE, wxFILEBROWSER_DEFAULT_STYLE | wxFILEBROWSER_SHOW_FILTERS,
                       wxGetTranslation(kWildcard), 0, nullptr, nullptr))
        return false;
    // Added before the start file is selected, so that FindPlugin can already offer it; the
    // browser window owns it from here.
    dialog.GetBrowserWindow()->AddBrowserPlugin(new wxFileBrowserPluginImage);
    if (!currentFile.empty())
        dialog.SetSelection(currentFile);
    else if (!folder.empty())
        dialog.SetDirSelection(folder);
    dialog.SetBrowserSize(wxSize(450, 250));
    dialog.GetBrowserWindow()->SetSashPosition(s_SashPosition);
    return true;
}

wxString wxFileBrowserBitmapChooser::ChooseBitmap(wxWindow* parent, const wxString& currentFile,
                                                  const wxString& folder)
{
    wxFileBrowserDialog dialog;
    if (!CreateDialog(dialog, parent, currentFile, folder))
        return wxString();
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // Reached only after OK, so a cancelled dialog leaves the remembered position alone.
    s_SashPosition = dialog.GetBrowserWindow()->GetSashPosition();
    return dialog.GetSelection();
}
