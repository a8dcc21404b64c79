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

void wxScrollingPropertySheetDialog::RefitChosenPage(const wxBookCtrlEvent& event)
{
    if (event.GetEventObject() != GetBookCtrl())
        return;
    const int selection = event.GetSelection();
    // After the toolkit has shown the page.
    CallAfter([this, selection] {
        wxBookCtrlBase* book = GetBookCtrl();
        if (selection < 0 || size_t(selection) >= book->GetPageCount())
            return;
        std::function<void(wxWindow*)> invalidate = [&invalidate](wxWindow* window) {
            window->InvalidateBestSize();
            for (wxWindow* child : window->GetChildren())
                invalidate(child);
        };
        wxWindow* page = book->GetPage(size_t(selection));
        invalidate(page);
        page->Layout();
    });
}
