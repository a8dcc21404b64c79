// Reports the progress of long file operations in a progress dialog owned by
// the caller.
#pragma once

#include "foundation/pnprogressreporter.h"

class wxProgressDialog;

class pnProgressDialogReporter : public pnProgressReporter {
public:
    explicit pnProgressDialogReporter(wxProgressDialog* dialog) : m_dialog(dialog) {}

    // Updates the dialog (the value is kept below its range, so the dialog is
    // never shown finished by an update); false when the user pressed Cancel.
    bool Update(int value, const wxString& message) override;

private:
    wxProgressDialog* m_dialog;
};
