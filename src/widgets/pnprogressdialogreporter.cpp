// Progress of long file operations shown in a progress dialog.
#include "widgets/pnprogressdialogreporter.h"

#include <wx/progdlg.h>

bool pnProgressDialogReporter::Update(int value, const wxString& message)
{
    if (!m_dialog)
        return true;
    // The dialog asserts on a value beyond its range, and at the range itself
    // it shows itself finished (and waits to be closed): finishing is left to
    // the caller.
    const int range = m_dialog->GetRange();
    if (value >= range)
        value = range - 1;
    if (value < 0)
        value = 0;
    return m_dialog->Update(value, message);
}
