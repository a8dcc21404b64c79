#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <algorithm>

ModalAnswerer::ModalAnswerer() { Register(); }

ModalAnswerer::~ModalAnswerer()
{
    Unregister();
    EXPECT_TRUE(m_queue.empty()) << m_queue.size() << " queued dialog answer(s) were not used";
}

void ModalAnswerer::AnswerMessage(int id) { m_queue.push_back({Kind::Message, id}); }
void ModalAnswerer::CancelChooser() { m_queue.push_back({Kind::Chooser, wxID_CANCEL}); }
void ModalAnswerer::PassThrough() { m_queue.push_back({Kind::Pass, 0}); }
void ModalAnswerer::Allow(wxDialog* dialog) { m_allowed.push_back(dialog); }

void ModalAnswerer::Disallow(wxDialog* dialog)
{
    m_allowed.erase(std::remove(m_allowed.begin(), m_allowed.end(), dialog), m_allowed.end());
}

int ModalAnswerer::Enter(wxDialog* dialog)
{
    // A dialog let through enters the hook again from its inner modal loop.
    if (dialog == m_running)
        return wxID_NONE;
    if (std::find(m_allowed.begin(), m_allowed.end(), dialog) != m_allowed.end())
        return wxID_NONE;
    if (m_queue.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog->GetClassInfo()->GetClassName()
                      << " \"" << dialog->GetTitle().utf8_str().data() << "\"";
        return wxID_CANCEL;
    }
    Answer a = m_queue.front();
    m_queue.pop_front();
    switch (a.kind) {
    case Kind::Pass:
        m_running = dialog;
        return wxID_NONE;
    case Kind::Message:
        if (auto* box = wxDynamicCast(dialog, wxMessageDialog))
            m_messages.push_back(box->GetMessage());
        else
            ADD_FAILURE() << "expected a message box, got " << dialog->GetClassInfo()->GetClassName();
        return a.id;
    case Kind::Chooser:
        if (!wxDynamicCast(dialog, wxFileDialog) && !wxDynamicCast(dialog, wxDirDialog))
            ADD_FAILURE() << "expected a file or folder chooser, got " << dialog->GetClassInfo()->GetClassName();
        return wxID_CANCEL;
    }
    return wxID_CANCEL;
}

void ModalAnswerer::Exit(wxDialog* dialog)
{
    if (dialog == m_running)
        m_running = nullptr;
}
