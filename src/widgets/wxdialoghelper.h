// Layout adaptation for the application's dialogs: a dialog that does not fit the
// display gets its content moved into a scrolled window when it is shown. The work is
// the toolkit's (wxDialog's adaptation with its standard adapter); this mix-in keeps
// each dialog's settings and is the common base of the scrolling dialog, property
// sheet and wizard.
#pragma once

#include <wx/dialog.h>
#include <wx/dynarray.h>

class wxScrolledWindow;

// The toolkit's standard adapter, except that a page is wrapped in its scrolled
// window by moving its controls before its sizer is handed over (the toolkit does it
// the other way round for book pages, which its own sizer checks reject). A module
// installs it, and switches adaptation on, when the toolkit starts.
class pnDialogLayoutAdapter : public wxStandardDialogLayoutAdapter {
public:
    bool DoLayoutAdaptation(wxDialog* dialog) override;
    // The standard adapter's scrolled window, whose scrollbars show whenever
    // it scrolls (pnKeepScrollbarsVisible).
    wxScrolledWindow* CreateScrolledWindow(wxWindow* parent) override;

    // Wraps a page that has a sizer: a new scrolled window (the standard adapter's
    // kind, its scrollbars shown whenever it scrolls) becomes the page's only
    // child in a new vertical sizer, and the page's other children and old sizer
    // move into it. Returns the scrolled window.
    static wxScrolledWindow* WrapPage(wxWindow* page);
};

// Switches layout adaptation on (or off) for every dialog that follows the global
// setting, installing the adapter when none is installed, and returns the switch as
// it was (for pnScopedInstall). Adaptation is on from the start.
bool pnSetDialogLayoutAdaptation(bool enable);

// Inherited as the second base of a dialog class, whose Init binds it to the dialog
// (SetDialog). Settings made before the binding are handed to the dialog then; after
// it they go straight through.
class wxDialogHelper {
public:
    wxDialogHelper();
    virtual ~wxDialogHelper() = default;

    // Level 3 (loose buttons are gathered too), mode 0 (follow the global switch),
    // not adapted, no extra main button ids.
    void Init();

    void SetDialog(wxDialog* dialog);
    wxDialog* GetDialog() const { return m_dialog; }

    // 0 none, 1 standard button sizer only, 2 also a horizontal box sizer holding a
    // standard button, 3 also loose standard buttons.
    void SetLayoutAdaptationLevel(int level);
    int GetLayoutAdaptationLevel() const;
    // 0 follow the global switch, 1 always, 2 never.
    void SetLayoutAdaptationMode(wxDialogLayoutAdaptationMode mode);
    wxDialogLayoutAdaptationMode GetLayoutAdaptationMode() const;
    void SetLayoutAdaptationDone(bool done);
    bool GetLayoutAdaptationDone() const;

    // Ids that count as standard buttons besides OK, Cancel, Yes, No, Save, Apply,
    // Help and Context Help.
    void SetMainButtonIds(const wxArrayInt& ids);
    void AddMainButtonId(wxWindowID id);
    const wxArrayInt& GetMainButtonIds() const;
    bool IsMainButtonId(wxWindowID id) const;

    // Runs the installed adapter on the dialog; false without an adapter or dialog.
    virtual bool DoLayoutAdaptation();
    // True when the mode and the global switch allow it, the dialog was not adapted
    // yet, the level is not 0 and the installed adapter finds that the dialog (which
    // needs a window sizer) does not fit the client area of its display.
    virtual bool CanDoLayoutAdaptation();
    // The window whose pages are adapted one by one (a property sheet's book
    // control); none here, so the whole dialog content is adapted.
    virtual wxWindow* GetContentWindow() const { return nullptr; }

    // The global adapter and switch (the toolkit's). SetLayoutAdapter returns the
    // previous adapter, which the caller then owns.
    static wxDialogLayoutAdapter* SetLayoutAdapter(wxDialogLayoutAdapter* adapter);
    static wxDialogLayoutAdapter* GetLayoutAdapter();
    static void EnableLayoutAdaptation(bool enable);
    static bool IsLayoutAdaptationEnabled();

private:
    wxDialog* m_dialog = nullptr;
    int m_level;
    wxDialogLayoutAdaptationMode m_mode;
    bool m_done;
    wxArrayInt m_mainButtonIds;
};

// Brings the mix-in's operations into a class that inherits both wxDialog (through
// its toolkit base) and wxDialogHelper, where the two would otherwise be ambiguous.
#define PN_DIALOG_HELPER_MEMBERS                                                                  \
    using wxDialogHelper::SetLayoutAdaptationLevel;                                               \
    using wxDialogHelper::GetLayoutAdaptationLevel;                                               \
    using wxDialogHelper::SetLayoutAdaptationMode;                                                \
    using wxDialogHelper::GetLayoutAdaptationMode;                                                \
    using wxDialogHelper::SetLayoutAdaptationDone;                                                \
    using wxDialogHelper::GetLayoutAdaptationDone;                                                \
    using wxDialogHelper::SetMainButtonIds;                                                       \
    using wxDialogHelper::AddMainButtonId;                                                        \
    using wxDialogHelper::GetMainButtonIds;                                                       \
    using wxDialogHelper::IsMainButtonId;                                                         \
    using wxDialogHelper::SetLayoutAdapter;                                                       \
    using wxDialogHelper::GetLayoutAdapter;                                                       \
    using wxDialogHelper::EnableLayoutAdaptation;                                                 \
    using wxDialogHelper::IsLayoutAdaptationEnabled
