// The permanent modal-dialog hook of the GUI tests and the queues behind it.
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace {

// Answers modal dialogs from steps that a test queued beforehand. The hook is entered as a dialog
// is about to run modally and passes it to the most recently created answerer still alive, which
// takes the front step off its queue. The id the step returns becomes the dialog's result without
// the dialog being shown, while wxID_NONE lets it run for real. Constructors, destructors and the
// hook share this one list of living answerers.
std::vector<ModalAnswerer*>& Answerers()
{
    static std::vector<ModalAnswerer*> answerers;
    return answerers;
}

std::string Describe(wxDialog* dialog)
{
    std::string text = wxString(dialog->GetClassInfo()->GetClassName()).utf8_str().data();
    text += " \"" + std::string(dialog->GetTitle().utf8_str().data()) + "\"";
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        text += ": " + std::string(box->GetMessage().utf8_str().data());
    return text;
}

// Called for every modal dialog of a GUI test.  Hooks registered later (a
// batch build's own answerer) are asked first.
class DialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        // A dialog let through enters the hook again from its inner modal loop.
        if (std::find(m_running.begin(), m_running.end(), dialog) != m_running.end())
            return wxID_NONE;
        if (Answerers().empty()) {
            ADD_FAILURE() << "unexpected modal dialog with no answer queued: " << Describe(dialog);
            return wxID_CANCEL;
        }
        wxString failure;
        const int id = Answerers().back()->Answer(dialog, failure);
        // A failure only marks the test; the id still goes back, so the dialog ends instead of
        // waiting for a user.
        if (!failure.empty())
            ADD_FAILURE() << failure.utf8_str().data();
        // Remembered until Exit, so that entering again for the same dialog does not use up a
        // second answer.
        if (id == wxID_NONE)
            m_running.push_back(dialog);
        return id;
    }
    void Exit(wxDialog* dialog) override
    {
        // Once forgotten, the same dialog shown again, or a new one at the same address, asks for
        // an answer of its own.
        m_running.erase(std::remove(m_running.begin(), m_running.end(), dialog), m_running.end());
    }

private:
    std::vector<wxDialog*> m_running;
};

} // namespace

ModalAnswerer::ModalAnswerer()
{
    Answerers().push_back(this);
}

ModalAnswerer::~ModalAnswerer()
{
    // Removed by value rather than popped, so answerers may be destroyed in any order.
    Answerers().erase(std::remove(Answerers().begin(), Answerers().end(), this), Answerers().end());
    EXPECT_TRUE(m_queue.empty()) << m_queue.size() << " queued dialog answer(s) were not used";
}

void ModalAnswerer::AnswerMessage(int id)
{
    m_queue.push_back([this, id](wxDialog* dialog) {
        // The toolkit's native box, or the program's own that stands in for it.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            m_messages.push_back(box->GetMessage());
        else
            ADD_FAILURE() << "expected a message box, got " << Describe(dialog);
        // Returned for the wrong kind of dialog too, so that the program under test goes on after
        // the failure.
        return id;
    });
}

void ModalAnswerer::CancelChooser()
{
    m_queue.push_back([](wxDialog* dialog) {
        if (!wxDynamicCast(dialog, wxFileDialog) && !wxDynamicCast(dialog, wxDirDialog))
            ADD_FAILURE() << "expected a file or folder chooser, got " << Describe(dialog);
        return int(wxID_CANCEL);
    });
}

void ModalAnswerer::PassThrough()
{
    m_queue.push_back([](wxDialog*) { return int(wxID_NONE); });
}

void ModalAnswerer::Then(Step step)
{
    m_queue.push_back(std::move(step));
}

void ModalAnswerer::Allow(wxDialog* dialog)
{
    m_allowed.push_back(dialog);
}

void ModalAnswerer::Disallow(wxDialog* dialog)
{
    // Removes every entry for the dialog, so one call undoes repeated Allow calls.
    m_allowed.erase(std::remove(m_allowed.begin(), m_allowed.end(), dialog), m_allowed.end());
}

int ModalAnswerer::Answer(wxDialog* dialog, wxString& failure)
{
    if (std::find(m_allowed.begin(), m_allowed.end(), dialog) != m_allowed.end())
        return wxID_NONE;
    // Recorded before the queue is looked at, so a dialog without an answer is listed too, while
    // an allowed one is not.
    m_seen.push_back(dialog->GetClassInfo()->GetClassName());
    if (m_queue.empty()) {
        failure = wxString::FromUTF8("unexpected modal dialog with no answer queued: " + Describe(dialog));
        return wxID_CANCEL;
    }
    // Taken off the queue before it runs, so a dialog that opens during the step gets the next
    // answer, and the step may itself queue more.
    Step step = std::move(m_queue.front());
    m_queue.pop_front();
    return step(dialog);
}

namespace testutil {

void InstallDialogGuard()
{
    // Further calls do nothing, and the guard is never deleted here, so it stays registered
    // between tests.
    static DialogGuard* guard = nullptr;
    if (!guard) {
        guard = new DialogGuard;
        guard->Register();
    }
}

} // namespace testutil
