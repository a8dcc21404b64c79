// Answers modal dialogs from a queue so that a GUI test never hangs on one.
// The GUI test main installs one permanent hook (InstallDialogGuard); every
// modal dialog goes to the innermost ModalAnswerer alive, and a dialog that
// finds no answer queued (or no answerer at all) fails the running test at
// once and is cancelled without being shown.
//
// Message boxes get the queued button id.  File and folder choosers can only
// be cancelled: GTK keeps the chosen path inside the native widget, out of
// reach of a test.  A dialog of the program's own runs for real only when the
// test queued PassThrough() (the test then ends it itself, e.g. with
// CallAfter), allowed it (testutil::RunModal does) or queued a step that
// returns wxID_NONE.
#pragma once

#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxDialog;

class ModalAnswerer {
public:
    // A step gets the dialog and returns the id that ends it, or wxID_NONE
    // to let it run for real.
    using Step = std::function<int(wxDialog*)>;

    ModalAnswerer();
    // Fails the test when queued answers were not used.
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // Queue the button id returned by the next message box.
    void AnswerMessage(int id);
    // Queue a Cancel for the next file or folder chooser.
    void CancelChooser();
    // Let the next dialog run for real.
    void PassThrough();
    // Hand the next dialog, whatever it is, to the step.
    void Then(Step step);
    // Let this dialog run for real whenever it is shown, whatever is queued.
    void Allow(wxDialog* dialog);
    void Disallow(wxDialog* dialog);

    // Texts of the message boxes answered so far.
    const std::vector<wxString>& Messages() const { return m_messages; }
    // Class names of every dialog that came, answered or not.
    const std::vector<wxString>& Seen() const { return m_seen; }
    bool AllAnswered() const { return m_queue.empty(); }

    // The answer for a dialog that has just come; called by the guard.  The
    // failure text is set when nothing was queued.
    int Answer(wxDialog* dialog, wxString& failure);

private:
    std::deque<Step> m_queue;
    std::vector<wxString> m_messages;
    std::vector<wxString> m_seen;
    std::vector<wxDialog*> m_allowed;
};

namespace testutil {

// Registers the permanent hook of the GUI test main (once).
void InstallDialogGuard();

} // namespace testutil
