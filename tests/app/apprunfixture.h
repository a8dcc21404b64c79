// A fixture that runs the application object's real start-up and exit in
// this process with a private home (and, unless a test asks for the built
// program's own folder, a temporary application folder), and puts the
// application's state back afterwards.
#pragma once

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "app/ebwelcomedialog.h"
#include "foundation/quenlarkfileutilities.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filefn.h>

#include <functional>
#include <string>
#include <vector>

namespace apptest {

using testutil::Utf8;

class AppRun : public ::testing::Test {
protected:
    AppRun() : m_user(m_home.Path()), m_app(wxGetApp())
    {
        m_env.Set(wxT("HOME"), m_user.home);
        m_env.Set(wxT("XDG_CONFIG_HOME"), m_user.config);
        m_env.Set(wxT("XDG_DATA_HOME"), m_user.data);
        m_env.Set(wxT("XDG_CACHE_HOME"), m_user.cache);
        m_env.Set(wxT("PIMBRELDIR"), m_appFolder.Path());
        m_previousAppName = m_app.GetAppName();
        m_previousSettings = m_app.m_settings;
        m_previousAppDir = m_app.m_appDir;
        m_previousTable = m_app.m_stringTable;
        m_previousCommands.Copy(m_app.m_editorCommandManager);
        m_previousCwd = wxGetCwd();

        wxMkdir(m_appFolder.File(wxT("Templates")));
        testutil::WriteBytes(m_appFolder.File(wxT("Templates/plain.dtempl")), "template");
    }
    ~AppRun() override
    {
        if (GetMainFrame()) {
            GetMainFrame()->Close(true);
            testutil::PumpUntil([] { return GetMainFrame() == nullptr; });
        }
        m_app.ShutDown();
        // The speech children the run started end before their wrappers
        // start afresh: a wrapper that forgot its child would leave the
        // child's copy of the spoken file behind.
        testutil::PumpUntil([this] {
            return !m_app.m_espeak.IsSpeaking() && !m_app.m_batchEncoder.m_espeak.IsSpeaking()
                   && !m_app.m_batchEncoder.m_mp3Encoder.IsEncoding();
        });
        m_app.m_espeak.DeleteTempFile();
        m_app.m_batchEncoder.m_espeak.DeleteTempFile();
        wxSetWorkingDirectory(m_previousCwd);
        m_app.SetAppName(m_previousAppName);
        m_app.m_settings = m_previousSettings;
        m_app.m_appDir = m_previousAppDir;
        m_app.m_stringTable = m_previousTable;
        m_app.m_editorCommandManager.Copy(m_previousCommands);
        m_app.m_toolBarCustomisationManager.Clear();
        m_app.m_portability.Init();
        m_app.m_pronunciationTable.Clear();
        m_app.m_espeak.Init();
        m_app.m_batchEncoder.Init();
        m_app.m_batchEncoder.m_espeak.Init();
    }

    // The application folder of the built program (its resource archive,
    // help book and templates) instead of the temporary one.
    void UseBuiltAppFolder()
    {
        wxString binary;
        ASSERT_TRUE(wxGetEnv(wxT("PIMBREL_BINARY_DIR"), &binary));
        m_env.Set(wxT("PIMBRELDIR"), binary + wxT("/src"));
    }

    // The configuration file says not to show the welcome dialog.
    void SkipWelcomeDialog()
    {
        wxMkdir(m_user.config);
        ASSERT_TRUE(testutil::WriteBytes(m_user.ConfigFile(), "[Misc]\nShowWelcomeDialog=0\n"));
    }

    // A start of the program with the given arguments after the name.  When
    // the welcome dialog is due (not in batch mode, and the setting on), it
    // is closed without a change.
    bool Start(const std::vector<wxString>& arguments)
    {
        m_app.m_settings = ebSettings();
        m_app.m_stringTable = wxStringTable();
        m_app.m_portability.Init();
        wxArrayString args;
        args.Add(wxT("pimbrel"));
        bool batch = false;
        for (const wxString& argument : arguments) {
            args.Add(argument);
            batch = batch || argument == wxT("-b");
        }
        if (!batch && m_answerWelcome && WelcomeDue()) {
            m_answerer.Then([](wxDialog* dialog) {
                EXPECT_TRUE(wxDynamicCast(dialog, ebWelcomeDialog)) << dialog->GetClassInfo()->GetClassName();
                return static_cast<int>(wxID_CANCEL);
            });
        }
        const bool started = m_app.StartUp(args);
        if (m_afterStartUp)
            m_afterStartUp();
        testutil::Pump();
        return started;
    }

    // Closes the main window as the user would, then the exit work.
    void Quit()
    {
        ASSERT_NE(nullptr, GetMainFrame());
        GetMainFrame()->Close(true);
        ASSERT_TRUE(testutil::PumpUntil([] { return GetMainFrame() == nullptr; }));
        m_app.ShutDown();
    }

    wxString OpenProject() const
    {
        wxDocument* doc = m_app.m_docManager ? m_app.m_docManager->GetCurrentDocument() : nullptr;
        return doc ? doc->GetFilename() : wxString();
    }

    testutil::TempDir m_home;
    testutil::TempDir m_appFolder;
    testutil::UserFolders m_user;
    ebApp& m_app;
    ModalAnswerer m_answerer;
    testutil::EnvOverride m_env;
    // Start closes a due welcome dialog itself; a test that drives the
    // dialog switches this off.
    bool m_answerWelcome = true;
    // Runs as soon as StartUp has returned, before events are pumped.
    std::function<void()> m_afterStartUp;

private:
    // Whether the configuration file leaves the welcome dialog on.
    bool WelcomeDue() const
    {
        if (!wxFileExists(m_user.ConfigFile()))
            return true;
        return testutil::ReadBytes(m_user.ConfigFile()).find("ShowWelcomeDialog=0") == std::string::npos;
    }

    wxString m_previousAppName;
    ebSettings m_previousSettings;
    wxString m_previousAppDir;
    wxStringTable m_previousTable;
    wxEditorCommandManager m_previousCommands;
    wxString m_previousCwd;
};

} // namespace apptest
