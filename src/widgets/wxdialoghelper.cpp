// Layout adaptation settings of a dialog, kept by the mix-in and handed to the
// toolkit's own adaptation.
#include "widgets/wxdialoghelper.h"

#include "widgets/pnwindowhelpers.h"

#include <wx/bookctrl.h>
#include <wx/module.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

bool pnDialogLayoutAdapter::DoLayoutAdaptation(wxDialog* dialog)
{
    wxBookCtrlBase* book =
        dialog->GetSizer() ? wxDynamicCast(dialog->GetContentWindow(), wxBookCtrlBase) : nullptr;
    if (!book)
        return wxStandardDialogLayoutAdapter::DoLayoutAdaptation(dialog);

    wxWindowList windows;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        if (auto* scrolled = wxDynamicCast(page, wxScrolledWindow)) {
            pnKeepScrollbarsVisible(scrolled);
            windows.Append(scrolled);
        }
        else if (page->GetSizer())
            windows.Append(WrapPage(page));
    }
    FitWithScrolling(dialog, windows);
    dialog->SetLayoutAdaptationDone(true);
    return true;
}

wxScrolledWindow* pnDialogLayoutAdapter::CreateScrolledWindow(wxWindow* parent)
{
    wxScrolledWindow* scrolled = wxStandardDialogLayoutAdapter::CreateScrolledWindow(parent);
    pnKeepScrollbarsVisible(scrolled);
    return scrolled;
}

wxScrolledWindow* pnDialogLayoutAdapter::WrapPage(wxWindow* page)
{
    // Made hidden and shown once the controls are in it: the toolkit hides a
    // control moved into a window already shown until the next idle time, and
    // a hidden control loses the keyboard (a wizard's first page then opened
    // with the focus on Help instead of its first field).
    auto* scrolled = new wxScrolledWindow;
    scrolled->Hide();
    scrolled->Create(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxTAB_TRAVERSAL | wxVSCROLL | wxHSCROLL | wxBORDER_NONE, wxT("panel"));
    pnKeepScrollbarsVisible(scrolled);
    wxSizer* oldSizer = page->GetSizer();
    // The controls move first: a sizer may only be given to the window that is the
    // parent of the windows it manages.
    DoReparentControls(page, scrolled);
    scrolled->Show();
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(scrolled, 1, wxEXPAND, 0);
    page->SetSizer(pageSizer, false);
    scrolled->SetSizer(oldSizer);
    return scrolled;
}

bool pnSetDialogLayoutAdaptation(bool enable)
{
    if (!wxDialog::GetLayoutAdapter())
        wxDialog::SetLayoutAdapter(new pnDialogLayoutAdapter);
    const bool previous = wxDialog::IsLayoutAdaptationEnabled();
    wxDialog::EnableLayoutAdaptation(enable);
    return previous;
}

namespace {

// Installs the adapter in place of the toolkit's standard one (so it starts after the
// toolkit's module) and switches adaptation on: every dialog of the application is
// meant to scroll when it does not fit. Removes and deletes the adapter at the end.
class pnDialogLayoutAdaptationModule : public wxModule {
public:
    pnDialogLayoutAdaptationModule() { AddDependency("wxDialogLayoutAdapterModule"); }

    bool OnInit() override
    {
        delete wxDialog::SetLayoutAdapter(new pnDialogLayoutAdapter);
        wxDialog::EnableLayoutAdaptation(true);
        return true;
    }
    void OnExit() override { delete wxDialog::SetLayoutAdapter(nullptr); }

private:
    wxDECLARE_DYNAMIC_CLASS(pnDialogLayoutAdaptationModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(pnDialogLayoutAdaptationModule, wxModule);

} // namespace

wxDialogHelper::wxDialogHelper()
{
    Init();
}

void wxDialogHelper::Init()
{
    m_level = wxDIALOG_ADAPTATION_LOOSE_BUTTONS;
    m_mode = wxDIALOG_ADAPTATION_MODE_DEFAULT;
    m_done = false;
    m_mainButtonIds.Clear();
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
        m_dialog->GetMainButtonIds() = m_mainButtonIds;
    }
}

void wxDialogHelper::SetLayoutAdaptationLevel(int level)
{
    m_level = level;
    if (m_dialog)
        m_dialog->SetLayoutAdaptationLevel(level);
}

int wxDialogHelper::GetLayoutAdaptationLevel() const
{
    return m_dialog ? m_dialog->GetLayoutAdaptationLevel() : m_level;
}

void wxDialogHelper::SetLayoutAdaptationMode(wxDialogLayoutAdaptationMode mode)
{
    m_mode = mode;
    if (m_dialog)
        m_dialog->SetLayoutAdaptationMode(mode);
}

wxDialogLayoutAdaptationMode wxDialogHelper::GetLayoutAdaptationMode() const
{
    return m_dialog ? m_dialog->GetLayoutAdaptationMode() : m_mode;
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

void wxDialogHelper::SetMainButtonIds(const wxArrayInt& ids)
{
    m_mainButtonIds = ids;
    if (m_dialog)
        m_dialog->GetMainButtonIds() = ids;
}

void wxDialogHelper::AddMainButtonId(wxWindowID id)
{
    m_mainButtonIds.Add(id);
    if (m_dialog)
        m_dialog->AddMainButtonId(id);
}

const wxArrayInt& wxDialogHelper::GetMainButtonIds() const
{
    return m_dialog ? m_dialog->GetMainButtonIds() : m_mainButtonIds;
}

bool wxDialogHelper::IsMainButtonId(wxWindowID id) const
{
    return GetMainButtonIds().Index(id) != wxNOT_FOUND;
}

bool wxDialogHelper::DoLayoutAdaptation()
{
    // The toolkit's dialog-level step: the adapter's work plus keeping the focused
    // control visible inside the new scrolled window.
    return m_dialog && m_dialog->wxDialogBase::DoLayoutAdaptation();
}

bool wxDialogHelper::CanDoLayoutAdaptation()
{
    return m_dialog && m_dialog->wxDialogBase::CanDoLayoutAdaptation();
}

wxDialogLayoutAdapter* wxDialogHelper::SetLayoutAdapter(wxDialogLayoutAdapter* adapter)
{
    return wxDialog::SetLayoutAdapter(adapter);
}

wxDialogLayoutAdapter* wxDialogHelper::GetLayoutAdapter()
{
    return wxDialog::GetLayoutAdapter();
}

void wxDialogHelper::EnableLayoutAdaptation(bool enable)
{
    wxDialog::EnableLayoutAdaptation(enable);
}

bool wxDialogHelper::IsLayoutAdaptationEnabled()
{
    return wxDialog::IsLayoutAdaptationEnabled();
}
