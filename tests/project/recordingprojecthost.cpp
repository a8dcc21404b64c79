/*
 * Sends every message and question through Next(), which logs the text before it takes the oldest
 * queued answer. A plain report therefore uses up one answer just as a question does, so a test
 * must queue answers in the order the document will speak. The destructor settles the account:
 * answers left over fail the test too.
 */
#include "recordingprojecthost.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/log.h>

RecordingProjectHost::RecordingProjectHost()
    : m_host(*this, *this, *this),
      m_help(*this),
      m_helpInstall(wxUICustomization::Set, &m_help)
{
}

RecordingProjectHost::~RecordingProjectHost()
{
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answer(s) were not used";
}

void RecordingProjectHost::AnswerMessage(int id)
{
    m_answers.push_back(id);
}

int RecordingProjectHost::Next(const wxString& message)
{
    m_messages.push_back(message);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected message: " << message.utf8_str().data();
        return wxID_CANCEL;
    }
    const int id = m_answers.front();
    m_answers.pop_front();
    return id;
}

bool RecordingProjectHost::Ask(const wxString& message, const wxString&, long)
{
    // Only wxID_YES counts as agreement; a queued wxID_OK, or the wxID_CANCEL given for an empty
    // queue, answers false.
    return Next(message) == wxID_YES;
}

void RecordingProjectHost::Report(const wxString& message, const wxString&, long)
{
    Next(message);
}

bool RecordingProjectHost::Help::ShowHelp(int topic, wxWindow* parent)
{
    m_host.m_helpTopics.push_back(topic);
    m_host.m_helpHadParent.push_back(parent != nullptr);
    return true;
}

bool RecordingProjectHost::LoadBitmapResource(wxBitmap& bitmap, const wxString& path, int bitmapType)
{
    const wxString file = wxString::FromUTF8(PIMBREL_SOURCE_DIR) + wxT("/resources/") + path;
    if (!wxFileExists(file))
        return false;
    wxLogNull quiet;
    wxBitmap loaded;
    if (!loaded.LoadFile(file, static_cast<wxBitmapType>(bitmapType)))
        return false;
    // Assigned only after a successful load, so a failure leaves the caller's bitmap as it was.
    bitmap = loaded;
    return true;
}
