// Showing a folder in the file manager, with a message when it cannot be done.
#include "widgets/pnshowfolder.h"

#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "widgets/pndialoguehost.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

wxString FolderNotShownMessage(const wxString& folder, int openerStatus)
{
    return wxString::Format(_("Sorry, the folder %s could not be opened:\n%s."), pnPathExcerpt(folder),
                            pnOpenerFailureReason(openerStatus));
}

} // namespace

void pnShowFolder(const wxString& folder, wxWindow* asking, pnDialogueHost& dialogue)
{
    // The report can run long after this function has returned, so it captures a weak reference
    // that turns null when the window is destroyed, and its own copy of the folder name. With a
    // null asking window nothing is ever reported.
    const wxWeakRef<wxWindow> window(asking);
    pnDialogueHost* const host = &dialogue;
    const auto report = [window, host, folder](int status) {
        if (window)
            host->ReportOver(window, FolderNotShownMessage(folder, status), _("Show Folder"),
                             wxOK | wxICON_EXCLAMATION);
    };
    // False means no opener was started, so -1 goes in place of an exit status.
    if (!pnOpenWithSystem(folder, report))
        report(-1);
}
