// The scrolling plain dialog: adaptation before the toolkit shows it.
#include "widgets/wxscrollingdialog.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingDialog, wxDialog);

void wxScrollingDialog::Init()
{
    // Both constructors reach this before Create, so the mix-in knows its dialog before anything
    // can be laid out or shown.
    SetDialog(this);
}

bool wxScrollingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    return wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
}

bool wxScrollingDialog::Show(bool show)
{
    if (show && CanDoLayoutAdaptation())
        DoLayoutAdaptation();
    return wxDialog::Show(show);
}

int wxScrollingDialog::ShowModal()
{
    // Comes before the toolkit's call because that one returns only after the dialog has been
    // dismissed.
    if (CanDoLayoutAdaptation())
        DoLayoutAdaptation();
    return wxDialog::ShowModal();
}
