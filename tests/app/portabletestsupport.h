// Helpers of the portable-mode, drive selection and editor command tests: a
// mount table written by the test, and acting on the drive selection dialog
// from inside its modal loop.
#pragma once

#include "app/wxdriveselectiondialog.h"
#include "foundation/quenlarkfileutilities.h"
#include "guiactions.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/toplevel.h>

#include <functional>
#include <memory>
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

// Once the drive selection dialog runs modally, hands it to the action; the
// dialog is looked for while the result lives.
[[nodiscard]] inline std::unique_ptr<testutil::WhenReady>
WhenDriveDialogShown(const std::function<void(wxDriveSelectionDialog*)>& action)
{
    return std::make_unique<testutil::WhenReady>([] { return FindDriveDialog() != nullptr; },
                                                 [action] {
                                                     if (wxDriveSelectionDialog* dialog = FindDriveDialog())
                                                         action(dialog);
                                                     else
                                                         ADD_FAILURE() << "the drive dialog went";
                                                 });
}

} // namespace portabletest
