// Helpers of the Project Properties tests: a project opened through the
// document framework with a main window, and the Project Properties command
// sent as the main window sends it.
#pragma once

#include "recordingprojecthost.h"
#include "testutil.h"

#include <wx/docview.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class ebDocument;
class ModalAnswerer;
class ProjectPreferences;
class wxDocParentFrame;

namespace proptest {

// A project saved in a temporary folder and opened through the document
// manager, with a main window whose menu commands reach the view.
class OpenProject {
public:
    // fill prepares the document before it is saved; the project folder is
    // Folder() and the project file Folder()/book.ebkproj.
    explicit OpenProject(const std::function<void(ebDocument&, const wxString& folder)>& fill);
    ~OpenProject();
    OpenProject(const OpenProject&) = delete;
    OpenProject& operator=(const OpenProject&) = delete;

    ebDocument& Doc() const { return *m_doc; }
    const wxString& Folder() const { return m_dir.Path(); }
    wxString ProjectFile() const { return m_dir.File(wxT("book.ebkproj")); }

    // Sends Project Properties (command 2000) to the main window.  When the
    // dialog is shown, actions runs inside its modal loop and must end it (a
    // click on OK or Cancel).  Other dialogs go to answers.  Fails the test when
    // no dialog came or it was still open after the time limit.
    void RunProperties(const std::function<void(ProjectPreferences&)>& actions, ModalAnswerer& answers);

    RecordingProjectHost m_host;

private:
    testutil::TempDir m_dir;
    std::unique_ptr<wxDocManager> m_manager;
    wxDocParentFrame* m_frame = nullptr;
    ebDocument* m_doc = nullptr;
};

} // namespace proptest
