// Helpers of the Preferences dialog tests: a recording host and help hook,
// settings and commands turned into bytes for comparison, and text-entry
// boxes answered without being shown.
#pragma once

#include "foundation/wxeditorcommandmanager.h"
#include "guiactions.h"
#include "modalanswerer.h"
#include "preferences/ebpreferenceshost.h"
#include "widgets/wxuicustomization.h"

#include <string>
#include <vector>

class ebSettings;

namespace preftest {

// A standalone host that counts the editor-font requests.
class RecordingHost : public ebStandalonePreferencesHost {
public:
    void ApplyEditorProperties() override { ++m_editorApplied; }

    int m_editorApplied = 0;
};

// A help hook that records what was asked; installed for its whole life.
class RecordingHelp : public wxUICustomization {
public:
    RecordingHelp();
    ~RecordingHelp() override;
    bool ShowHelp(int topic, wxWindow* parent) override;

    std::vector<std::pair<int, wxWindow*>> m_requests;

private:
    wxUICustomization* m_previous;
};

// Every setting as the configuration file would hold it.
std::string SettingsText(ebSettings& settings);
// The file types as "commands.dat" would hold them.
std::string CommandsBytes(wxEditorCommandManager& manager);

// Queues the next dialog, a text-entry box, to be answered with the text
// (wxID_OK) without being shown.
void AnswerText(ModalAnswerer& answers, const wxString& text);

} // namespace preftest
