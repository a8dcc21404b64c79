// The scrolling property sheet: adaptation before the toolkit shows it.
#include "widgets/wxscrollingpropertysheetdialog.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingPropertySheetDialog, wxPropertySheetDialog);

void wxScrollingPropertySheetDialog::Init()
{
    SetDialog(this);
}

bool wxScrollingPropertySheetDialog::Show(bool show)
{
    if (show && CanDoLayoutAdaptation())
        DoLayoutAdaptation();
    return wxPropertySheetDialog::Show(show);
}

int wxScrollingPropertySheetDialog::ShowModal()
{
    if (CanDoLayoutAdaptation())
        DoLayoutAdaptation();
    return wxPropertySheetDialog::ShowModal();
}
