// How a library's windows talk with the user through the running program:
// the window their dialogs and messages belong to, Yes/No questions,
// messages and help.  The program hands one to the windows that need it;
// batch runs give one that answers at once, tests one that records.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

class pnDialogueHost {
public:
    virtual ~pnDialogueHost() = default;

    // The window that dialogs and messages belong to; may be null.
    virtual wxWindow* GetParentWindow() = 0;
    // Asks a question with Yes and No buttons (style: the message box style,
    // icon included); true for Yes.
    virtual bool Ask(const wxString& message, const wxString& caption, long style) = 0;
    // Tells the user something in a message box of the given style.
    virtual void Report(const wxString& message, const wxString& caption, long style) = 0;
    // The same about something a window asked for (a button of a dialog),
    // over that window's dialog or frame: over the program's main window the
    // message could come up with the dialog hidden behind it.  The default
    // is Report.
    virtual void ReportOver(wxWindow* window, const wxString& message, const wxString& caption, long style);
    // Shows a help topic: with no parent in the program's help window,
    // otherwise in a help viewer over the parent.  The default goes through
    // the installed interface customisation (wxUICustomization::ShowHelpTopic).
    virtual void ShowHelp(int topic, wxWindow* parent);
};

// Questions and messages as message boxes over the window the given function
// names when they are asked (null: no parent).
class pnMessageBoxDialogue : public pnDialogueHost {
public:
    explicit pnMessageBoxDialogue(std::function<wxWindow*()> parent);

    wxWindow* GetParentWindow() override;
    bool Ask(const wxString& message, const wxString& caption, long style) override;
    void Report(const wxString& message, const wxString& caption, long style) override;
    void ReportOver(wxWindow* window, const wxString& message, const wxString& caption, long style) override;

private:
    std::function<wxWindow*()> m_parent;
};
