// Dialogs whose content turns scrollable when it does not fit the display.
#include "widgets/wxscrollingdialog.h"

void pnEnableDialogLayoutAdaptation(bool enable)
{
    if (!wxDialog::GetLayoutAdapter())
        wxDialog::SetLayoutAdapter(new wxStandardDialogLayoutAdapter);
    wxDialog::EnableLayoutAdaptation(enable);
}

void wxDialogHelper::Init()
{
    m_level = wxDIALOG_ADAPTATION_LOOSE_BUTTONS;
    m_mode = wxDIALOG_ADAPTATION_MODE_DEFAULT;
    m_done = false;
    if (m_dialog)
        SetDialog(m_dialog);
}

void wxDialogHelper::SetDialog(wxDialog* dialog)
{
    m_dialog = dialog;
    if (m_dialog) {
        m_dialog->SetLayoutAdaptationLevel(m_level);
        m_dialog->SetLayoutAdaptationMode(m_mode);
        m_dialog->SetLayoutAdaptationDone(m_done);
    }
}

void wxDialogHelper::SetLayoutAdaptationLevel(int level)
{
    m_level = level;
    if (m_dialog)
        m_dialog->SetLayoutAdaptationLevel(level);
}

void wxDialogHelper::SetLayoutAdaptationMode(wxDialogLayoutAdaptationMode mode)
{
    m_mode = mode;
    if (m_dialog)
        m_dialog->SetLayoutAdaptationMode(mode);
}

void wxDialogHelper::SetLayoutAdaptationDone(bool done)
{
    m_done = done;
    if (m_dialog)
        m_dialog->SetLayoutAdaptationDone(done);
}

bool wxDialogHelper::GetLayoutAdaptationDone() const
{
    return m_dialog ? m_dialog->GetLayoutAdaptationDone() : m_done;
}

bool wxDialogHelper::AdaptLayoutIfNeeded()
{
    // The toolkit's test covers the sizer, the global or per-dialog setting, the
    // done flag and the fit against the display's client area.
    if (!m_dialog || !m_dialog->GetSizer() || !m_dialog->CanDoLayoutAdaptation())
        return false;
    if (!m_dialog->DoLayoutAdaptation())
        return false;
    m_done = true;
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingDialog, wxDialog);

void wxScrollingDialog::Init()
{
    SetDialog(this);
}

bool wxScrollingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    return wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
}

int wxScrollingDialog::ShowModal()
{
    AdaptLayoutIfNeeded();
    return wxDialog::ShowModal();
}
