// Message boxes for the questions of the base library's file helpers.
#include "widgets/pnfilequestions.h"

#include "foundation/quenlarkfileutilities.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

pnFileQuestion pnMessageBoxFileQuestion()
{
    return [](const wxString& message, const wxString& caption, wxWindow* parent) {
        if (!parent && wxTheApp)
            parent = wxTheApp->GetTopWindow();
        return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
    };
}
