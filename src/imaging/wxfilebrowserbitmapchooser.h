// The picture chooser of the colour swatch: the file browser dialog with the
// picture preview, starting at the swatch's file or folder.  The application
// installs one for every swatch (pnColourSwatch::SetBitmapChooser).
#pragma once

#include "widgets/pncolourswatch.h"

class wxFileBrowserDialog;

class wxFileBrowserBitmapChooser : public pnBitmapChooser {
public:
    // The file types offered: upper- and lower-case extensions, since the
    // file system tells them apart, and "*" for all files ("*.*" would leave
    // out names without a dot).
    static const wxChar* const kWildcard;

    wxString ChooseBitmap(wxWindow* parent, const wxString& currentFile, const wxString& folder) override;

    // Makes the dialog as the chooser shows it: caption, message, browser
    // style, filters, the picture preview, the start file or folder, the size.
    static bool CreateDialog(wxFileBrowserDialog& dialog, wxWindow* parent, const wxString& currentFile,
                             const wxString& folder);

    // Where the splitter's sash stands: kept for the whole run, never saved.
    static int s_SashPosition;
};
