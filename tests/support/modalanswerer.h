// Answers modal dialogs from a queue so that a GUI test never hangs on one.
// Message boxes get the queued button id.  File and folder choosers can only be
// cancelled: GTK keeps the chosen path inside the native widget, out of reach of
// a test.  A dialog of the program's own is let through only when the test
// queued PassThrough() (the test then ends it itself, e.g. with CallAfter).  Any
// other unexpected dialog fails the test and is cancelled.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <vector>

class ModalAnswerer : public wxModalDialogHook {
public:
    ModalAnswerer();
    ~ModalAnswerer() override;

    // Queue the button id returned by the next message box.
    void AnswerMessage(int id);
    // Queue a Cancel for the next file or folder chooser.
    void CancelChooser();
    // Let the next dialog run for real.
    void PassThrough();
    // Let this dialog run for real whenever it is shown, whatever is queued.
    void Allow(wxDialog* dialog);
    void Disallow(wxDialog* dialog);

    // Texts of the message boxes answered so far.
    const std::vector<wxString>& Messages() const { return m_messages; }
    bool AllAnswered() const { return m_queue.empty(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    enum class Kind { Message, Chooser, Pass };
    struct Answer {
        Kind kind;
        int id;
    };
    std::deque<Answer> m_queue;
    std::vector<wxString> m_messages;
    std::vector<wxDialog*> m_allowed;
    wxDialog* m_running = nullptr;
};
