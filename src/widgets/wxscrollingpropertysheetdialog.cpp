// The scrolling property sheet: adaptation before the toolkit shows it.
#include "widgets/wxscrollingpropertysheetdialog.h"

#include <functional>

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

void wxScrollingPropertySheetDialog::MeasureControlsAgain()
{
    // A std::function, because a lambda held in auto could not name itself to recurse. The capture
    // by reference is valid as the calls all end within this method.
    std::function<void(wxWindow*)> invalidate = [&invalidate](wxWindow* window) {
        // Only drops the cached best size; the next layout does the measuring.
        window->InvalidateBestSize();
        for (wxWindow* child : window->GetChildren())
            invalidate(child);
    };
    invalidate(this);
}
