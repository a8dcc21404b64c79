/*
 * Lets the tests record help requests, compare whole sets of preferences and answer text boxes.
 * The help hook replaces the installed one when constructed and puts it back when destroyed, so
 * nested hooks must end in reverse order. The comparison helpers run the program's own save code
 * into memory, so no file is touched.
 */
#include "preferencestestsupport.h"

#include "preferences/ebsettings.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/textdlg.h>

namespace preftest {

using testutil::Utf8;

RecordingHelp::RecordingHelp() : m_previous(wxUICustomization::Set(this)) {}

RecordingHelp::~RecordingHelp()
{
    wxUICustomization::Set(m_previous);
}

bool RecordingHelp::ShowHelp(int topic, wxWindow* parent)
{
    m_requests.emplace_back(topic, parent);
    return true;
}

std::string SettingsText(ebSettings& settings)
{
    wxMemoryInputStream empty("", 0);
    wxFileConfig config(empty, wxConvUTF8);
    settings.SaveConfig(config, gvPortableState());
    wxStringOutputStream out;
    config.Save(out, wxConvUTF8);
    return Utf8(out.GetString());
}

std::string CommandsBytes(wxEditorCommandManager& manager)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    manager.Save(out, data);
    std::string bytes(out.GetLength(), '\0');
    // CopyTo fills an existing buffer, so the string is given its full length first.
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

void AnswerText(ModalAnswerer& answers, const wxString& text)
{
    answers.Then([text](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        if (!entry) {
            ADD_FAILURE() << "expected a text-entry box, got " << Utf8(dialog->GetTitle());
            return int(wxID_CANCEL);
        }
        entry->SetValue(text);
        // An empty text cancels the box instead of confirming it.
        return text.empty() ? int(wxID_CANCEL) : int(wxID_OK);
    });
}

} // namespace preftest
