/*
 * Writes a project file to disk, then opens it again through the document framework, so that a
 * test works on a document that has been saved and loaded. The constructor builds this and the
 * destructor takes it down in the reverse direction: document, then window, then manager. In
 * between, RunProperties sends the menu command and hands the dialog it raises to the test.
 */
#include "propertiestestsupport.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "project/ebdoctemplate.h"
#include "project/ebdocument.h"
#include "project/ebview.h"
#include "project/projectpreferences.h"

#include <gtest/gtest.h>

namespace proptest {

OpenProject::OpenProject(const std::function<void(ebDocument&, const wxString&)>& fill)
{
    {
        // This document serves just to write the file, and the inner scope ends it before the
        // manager loads its own.
        ebDocument doc(m_host.Host());
        doc.m_fileLocations.m_projectFolder = m_dir.Path();
        doc.m_fileLocations.m_destinationFile = wxT("book.epub");
        fill(doc, m_dir.Path());
        EXPECT_TRUE(doc.DoSaveDocument(ProjectFile(), false));
    }
    m_manager.reset(new wxDocManager);
    new ebDocTemplate(m_manager.get(), m_host.Host(), wxT("Pimbrel project"), wxT("*.ebkproj"), wxEmptyString,
                      wxT("ebkproj"), wxT("ebDocument"), wxT("ebView"), CLASSINFO(ebDocument), CLASSINFO(ebView));
    m_frame = new wxDocParentFrame(m_manager.get(), nullptr, wxID_ANY, wxT("Pimbrel"));
    m_doc = wxDynamicCast(m_manager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    EXPECT_TRUE(m_doc) << "the project did not open";
}

OpenProject::~OpenProject()
{
    // Closing a modified document would raise a save question.
    if (m_doc)
        m_doc->Modify(false);
    m_manager->CloseDocuments(true);
    m_frame->Destroy();
    // Destroy defers the frame's deletion; pumping completes it while the manager still exists.
    testutil::Pump();
    m_manager.reset();
}

void OpenProject::RunProperties(const std::function<void(ProjectPreferences&)>& actions, ModalAnswerer& answers)
{
    bool shown = false;
    testutil::RunNext(answers, [&shown, actions](wxDialog* dialog) {
        auto* properties = wxDynamicCast(dialog, ProjectPreferences);
        if (!properties) {
            ADD_FAILURE() << "expected the Project Properties dialog";
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        shown = true;
        actions(*properties);
    });
    wxCommandEvent command(wxEVT_MENU, 2000);
    m_frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(shown) << "Project Properties did not open";
}

} // namespace proptest
