// Helpers of the portable-mode, drive selection and editor command tests: a
// mount table written by the test, and acting on the drive selection dialog
// from inside its modal loop.
#pragma once

#include "app/wxdriveselectiondialog.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "testutil.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>

namespace portabletest {

// Points the volume list at a mount table written for the test.
class FakeMountTable {
public:
    explicit FakeMountTable(const std::string& lines = std::string())
    {
        testutil::WriteBytes(m_dir.File(wxT("mounts")), lines);
        m_previous = QuenlarkFileUtilities::SetMountTableFile(m_dir.File(wxT("mounts")));
    }
    ~FakeMountTable() { QuenlarkFileUtilities::SetMountTableFile(m_previous); }
    FakeMountTable(const FakeMountTable&) = delete;
    FakeMountTable& operator=(const FakeMountTable&) = delete;

private:
    testutil::TempDir m_dir;
    wxString m_previous;
};

// A mount-table line for a volume on a device.
inline std::string MountLine(const wxString& mountPoint)
{
    return "/dev/sdz1 " + std::string(mountPoint.utf8_str()) + " ext4 rw 0 0\n";
}

inline wxDriveSelectionDialog* FindDriveDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = wxDynamicCast(window, wxDriveSelectionDialog))
            if (dialog->IsModal())
                return dialog;
    }
    return nullptr;
}

using testutil::Click;

// Once the drive selection dialog runs modally, hands it to the action.
// Looks again on later event rounds while the dialog is not there yet, and
// gives up after a while so a dialog that never comes leaves nothing behind.
inline void WhenDriveDialogShown(const std::function<void(wxDriveSelectionDialog*)>& action,
                                 int triesLeft = 200)
{
    wxTheApp->CallAfter([action, triesLeft] {
        if (wxDriveSelectionDialog* dialog = FindDriveDialog())
            action(dialog);
        else if (triesLeft > 0)
            WhenDriveDialogShown(action, triesLeft - 1);
    });
}

} // namespace portabletest
