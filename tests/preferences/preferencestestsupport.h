// Helpers of the Preferences dialog tests: a recording host and help hook,
// settings and commands turned into bytes for comparison, and dialogs that
// other dialogs open, run for real with an action inside their modal loop.
#pragma once

#include "foundation/wxeditorcommandmanager.h"
#include "modalanswerer.h"
#include "preferences/ebpreferenceshost.h"
#include "widgets/wxuicustomization.h"

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

class ebSettings;

namespace preftest {

// A standalone host that counts the editor-font requests; installed for its
// whole life.
class RecordingHost : public ebStandalonePreferencesHost {
public:
    RecordingHost();
    ~RecordingHost() override;
    void ApplyEditorProperties() override { ++m_editorApplied; }

    int m_editorApplied = 0;

private:
    ebPreferencesHost* m_previous;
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

// Queues the next modal dialog to run for real; the action runs inside its
// modal loop and must end it.  A dialog still open after the time limit
// fails the test and is cancelled.
void RunNext(ModalAnswerer& answers, const std::function<void(wxDialog*)>& action);

// Queues the next dialog, a text-entry box, to be answered with the text
// (wxID_OK) without being shown.
void AnswerText(ModalAnswerer& answers, const wxString& text);

// Queues the next dialog, a real GTK file or folder chooser, to choose the
// path as the user would (the chooser shows, takes the path and is
// accepted).  Before accepting, seen (when given) gets the chooser.
void ChooseInChooser(ModalAnswerer& answers, const wxString& path,
                     const std::function<void(wxDialog*)>& seen = {});
// Whether the chooser's filter at the index lets a file of that name show.
bool ChooserFilterShows(wxDialog* chooser, int filterIndex, const wxString& fileName);

std::string Utf8(const wxString& text);

} // namespace preftest
