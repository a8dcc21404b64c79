// The running program with the sample book copied into a private folder: the
// main window, its panel and the panel's Files page, the sample opened through
// the document manager, and menu commands and enabled states asked of the main
// window as its menus and keys do.
#pragma once

#include "apprunfixture.h"

#include "app/ebmainpanel.h"
#include "project/ebdocument.h"
#include "shelltestsupport.h"

#include <wx/menu.h>

namespace apptest {

class MainWindowRun : public AppRun {
protected:
    MainWindowRun()
    {
        UseBuiltAppFolder();
        SkipWelcomeDialog();
        m_book = m_home.File(wxT("book"));
        EXPECT_TRUE(shelltest::CopySample(m_book));
    }

    ebMainFrame* Frame() const { return GetMainFrame(); }
    ebMainPanel* Panel() const { return GetMainFrame()->m_mainPanel; }
    ebMainFilesPage* Page() const { return Panel()->m_filesPage; }

    ebDocument* OpenSample()
    {
        wxDocument* doc = m_app.m_docManager->CreateDocument(m_book + wxT("/sample.ebkproj"), wxDOC_SILENT);
        testutil::Pump();
        return wxDynamicCast(doc, ebDocument);
    }

    // Sends a menu command to the main window as a menu item or a key does.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(Frame());
        Frame()->ProcessWindowEvent(event);
        testutil::Pump(2);
    }

    // Whether the main window enables the command now.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(Frame());
        Frame()->ProcessWindowEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }

    wxString m_book;
};

// The running program with the sample opened before each test; the window
// closes without asking at the end, whatever the test changed.
class SampleOpenRun : public MainWindowRun {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({}));
        m_doc = OpenSample();
        ASSERT_NE(nullptr, m_doc);
    }
    void TearDown() override
    {
        if (m_doc && Frame() && Frame()->GetCurrentDocument())
            m_doc->Modify(false);
    }

    ebDocument* m_doc = nullptr;
};

} // namespace apptest
