// The modal dialog around the file browser: an optional message, the browser
// (folder tree and preview), Cancel and OK.  OK is refused while no file is
// selected.
#pragma once

#include "imaging/wxfilebrowser.h"

#include <wx/dialog.h>

class wxBoxSizer;

enum {
    wxID_FILEBROWSER_DIALOG = 6003,
    wxID_FILEBROWSER_WINDOW = 6000
};

class wxFileBrowserDialog : public wxDialog {
    wxDECLARE_CLASS(wxFileBrowserDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxFileBrowserDialog() { Init(); }

    void Init();
    // Cache and factory may be null (the browser then makes its own; it owns
    // the factory).  False when the dialog or the browser cannot be created.
    bool Create(wxWindow* parent, const wxString& caption, const wxString& message,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE, long browserStyle = wxFILEBROWSER_DEFAULT_STYLE,
                const wxString& wildcard = wxString(), int filterIndex = 0, wxFileBrowserCacheBase* cache = nullptr,
                wxFileBrowserWindowFactory* factory = nullptr);

    // Makes the browser window; null when it cannot be created.
    virtual wxFileBrowserWindow* CreateBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style, long browserStyle,
                                                     const wxString& wildcard, int filterIndex,
                                                     wxFileBrowserCacheBase* cache,
                                                     wxFileBrowserWindowFactory* factory, const wxString& name);
    // Subclasses add buttons here; they stand right of OK.
    virtual void OnAddCustomButtons(wxBoxSizer* buttonSizer);

    int ShowModal() override;

    wxString GetSelection() const;
    void SetSelection(const wxString& path);
    void SetDirSelection(const wxString& path);
    // The browser's minimum size in the dialog; refits and centres the dialog.
    void SetBrowserSize(const wxSize& size);
    const wxSize& GetBrowserSize() const { return m_browserSize; }
    wxFileBrowserWindow* GetBrowserWindow() const { return m_browserWindow; }

    void ClearProperties();
    bool HasProperty(const wxString& name) const;
    wxVariant GetProperty(const wxString& name) const;
    wxVariant* FindProperty(const wxString& name) const;
    void SetProperty(const wxString& name, const wxVariant& value);
    void AddProperty(const wxString& name);

    void OnOK(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnIdle(wxIdleEvent& event);

private:
    // Lets the selected file's plug-in re-apply its display state; false
    // while no file is selected.
    bool ActivateSelection();

    wxFileBrowserWindow* m_browserWindow;
    wxSize m_browserSize;
    bool m_activationPending;
};
