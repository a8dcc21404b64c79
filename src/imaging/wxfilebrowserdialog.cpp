// The file browser dialog.
#include "imaging/wxfilebrowserdialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

// Wraps a browser window in a modal dialog and lets it close with OK only while a file is
// selected. Create builds the controls and must succeed before the dialog is shown; selection and
// property calls are passed on to the browser window, which holds that state. While the dialog
// runs, idle and activation events both lead to ActivateSelection, which notifies the plug-in of
// the selected file.
wxIMPLEMENT_CLASS(wxFileBrowserDialog, wxDialog);

wxBEGIN_EVENT_TABLE(wxFileBrowserDialog, wxDialog)
    EVT_BUTTON(wxID_OK, wxFileBrowserDialog::OnOK)
    EVT_SIZE(wxFileBrowserDialog::OnSize)
    EVT_ACTIVATE(wxFileBrowserDialog::OnActivate)
    EVT_IDLE(wxFileBrowserDialog::OnIdle)
wxEND_EVENT_TABLE()

void wxFileBrowserDialog::Init()
{
    // While this is null, before Create, the forwarding getters return empty results and the
    // setters drop their argument.
    m_browserWindow = nullptr;
    m_browserSize = wxSize(450, 250);
    m_activationPending = false;
}

bool wxFileBrowserDialog::Create(wxWindow* parent, const wxString& caption, const wxString& message,
                                 const wxPoint& pos, const wxSize& size, long style, long browserStyle,
                                 const wxString& wildcard, int filterIndex, wxFileBrowserCacheBase* cache,
                                 wxFileBrowserWindowFactory* factory)
{
    // The factory belongs to this call even when it fails: no browser window exists yet to take it
    // over, so it is deleted here.
    if (!wxDialog::Create(parent, wxID_FILEBROWSER_DIALOG, caption, pos, size, style | wxRESIZE_BORDER)) {
        delete factory;
        return false;
    }
    wxStaticText* messageText = nullptr;
    if (!message.empty())
        messageText = new wxStaticText(this, wxID_ANY, message);

    m_browserWindow = CreateBrowserWindow(this, wxID_FILEBROWSER_WINDOW, wxDefaultPosition, m_browserSize,
                                          wxCLIP_CHILDREN | wxNO_BORDER | wxSP_3DSASH, browserStyle, wildcard,
                                          filterIndex, cache, factory, wxT("fileBrowserWindow"));
    if (!m_browserWindow)
        return false;

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    buttonSizer->Add(cancel, 0, wxALL, 8);
    buttonSizer->Add(ok, 0, wxALL, 8);
    ok->SetHelpText(_("Confirms the current selection."));
    cancel->SetHelpText(_("Cancels the dialog."));
    OnAddCustomButtons(buttonSizer);

    if (messageText) {
        sizer->Add(messageText, 0, wxGROW | wxALL, 8);
        sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxGROW | wxLEFT | wxRIGHT, 10);
    }
    // The only item with a nonzero proportion, so the browser takes up all the extra height when
    // the dialog is enlarged.
    sizer->Add(m_browserWindow, 1, wxGROW | wxALL, 8);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxGROW | wxLEFT | wxRIGHT, 10);
    sizer->Add(buttonSizer, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    ok->SetDefault();
    SetSizer(sizer);
    // Fit resizes the dialog to what the sizer needs, replacing the size given to Create; centring
    // has to follow it.
    sizer->Fit(this);
    Centre(wxBOTH);
    Layout();
    return true;
}

wxFileBrowserWindow* wxFileBrowserDialog::CreateBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                              const wxSize& size, long style, long browserStyle,
                                                              const wxString& wildcard, int filterIndex,
                                                              wxFileBrowserCacheBase* cache,
                                                              wxFileBrowserWindowFactory* factory,
                                                              const wxString& name)
{
    auto* window = new wxFileBrowserWindow;
    if (!window->Create(parent, id, pos, size, style, browserStyle, wildcard, filterIndex, cache, factory, name)) {
        // A window whose splitter was never made is not a child of anything.
        delete window;
        return nullptr;
    }
    return window;
}

void wxFileBrowserDialog::OnAddCustomButtons(wxBoxSizer*) {}

// Requests one activation for this run. With a start file it happens at the first idle event; with
// only a folder selected the request stays open until an idle event finds a file. Clearing it
// afterwards keeps a run that ended without a file from leaving it set.
int wxFileBrowserDialog::ShowModal()
{
    m_activationPending = true;
    const int result = wxDialog::ShowModal();
    m_activationPending = false;
    return result;
}

wxString wxFileBrowserDialog::GetSelection() const
{
    return m_browserWindow ? m_browserWindow->GetSelection() : wxString();
}

void wxFileBrowserDialog::SetSelection(const wxString& path)
{
    if (m_browserWindow)
        m_browserWindow->SetSelection(path);
}

void wxFileBrowserDialog::SetDirSelection(const wxString& path)
{
    if (m_browserWindow)
        m_browserWindow->SetDirSelection(path);
}

// Before Create this only stores the size, which Create then passes to the browser window. Later
// it also changes the sizer item's minimum and fits the dialog again.
void wxFileBrowserDialog::SetBrowserSize(const wxSize& size)
{
    m_browserSize = size;
    if (!m_browserWindow || !GetSizer())
        return;
    GetSizer()->SetItemMinSize(m_browserWindow, size);
    GetSizer()->Fit(this);
    Centre(wxBOTH);
}

void wxFileBrowserDialog::ClearProperties()
{
    if (m_browserWindow)
        m_browserWindow->ClearProperties();
}

bool wxFileBrowserDialog::HasProperty(const wxString& name) const
{
    return m_browserWindow && m_browserWindow->HasProperty(name);
}

wxVariant wxFileBrowserDialog::GetProperty(const wxString& name) const
{
    return m_browserWindow ? m_browserWindow->GetProperty(name) : wxNullVariant;
}

// The pointer refers to the browser's own table entry: callers must not delete it, and it dangles
// once the properties are cleared.
wxVariant* wxFileBrowserDialog::FindProperty(const wxString& name) const
{
    return m_browserWindow ? m_browserWindow->FindProperty(name) : nullptr;
}

void wxFileBrowserDialog::SetProperty(const wxString& name, const wxVariant& value)
{
    if (m_browserWindow)
        m_browserWindow->SetProperty(name, value);
}

void wxFileBrowserDialog::AddProperty(const wxString& name)
{
    if (m_browserWindow)
        m_browserWindow->AddProperty(name);
}

// A selected folder counts as no file, because GetSelection is empty for it. The event is not
// skipped, so wxDialog's own OK handling cannot close the dialog after the message.
void wxFileBrowserDialog::OnOK(wxCommandEvent&)
{
    if (!GetSelection().empty()) {
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(wxT("Please select a file."), wxT("File Browser"), wxOK | wxICON_EXCLAMATION, nullptr);
}

void wxFileBrowserDialog::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}

// The result tells whether a file is selected, not whether a plug-in was called: a file that no
// plug-in recognises still gives true and so ends the pending request. A non-empty path also
// implies that the browser window exists.
bool wxFileBrowserDialog::ActivateSelection()
{
    const wxString path = GetSelection();
    if (path.empty())
        return false;
    if (wxFileBrowserPlugin* plugin = m_browserWindow->FindPlugin(path))
        plugin->OnActivate(m_browserWindow, path);
    return true;
}

void wxFileBrowserDialog::OnIdle(wxIdleEvent& event)
{
    // The flag is tested first, so idle events cost almost nothing once the activation is done.
    if (m_activationPending && m_browserWindow && ActivateSelection())
        m_activationPending = false;
    event.Skip();
}

void wxFileBrowserDialog::OnActivate(wxActivateEvent& event)
{
    // Deactivation events are passed over. The pending flag is left untouched, so on opening a
    // plug-in may be called from here and again at the first idle event; its OnActivate must
    // tolerate repeats.
    if (event.GetActive() && m_browserWindow)
        ActivateSelection();
    event.Skip();
}
