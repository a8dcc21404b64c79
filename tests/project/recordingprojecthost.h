// A project host for the document tests: it records what the document asks of
// the running program and answers its messages and questions from a queue, so
// the document runs without the application object or its main window.  A
// test hands it to the documents it makes (ebDocument(host.Host())) or to
// their document template.
#pragma once

#include "foundation/pnscopedinstall.h"
#include "foundation/wxstringtable.h"
#include "preferences/ebsettings.h"
#include "project/ebprojecthost.h"
#include "widgets/wxuicustomization.h"

#include <deque>
#include <vector>

class RecordingProjectHost : public ebProjectContext, public pnDialogueHost, public ebProjectWindow {
public:
    // Installs itself for its lifetime as the interface customisation (so
    // that help asked by any window is recorded and tool tips follow
    // m_settings), and then puts back what was there.
    RecordingProjectHost();
    ~RecordingProjectHost() override;
    RecordingProjectHost(const RecordingProjectHost&) = delete;
    RecordingProjectHost& operator=(const RecordingProjectHost&) = delete;

    // Queues the button of the next message or question (wxID_OK, wxID_YES,
    // wxID_NO).  A message or question with nothing queued fails the test.
    void AnswerMessage(int id);
    // Texts of the messages and questions so far, in order.
    const std::vector<wxString>& Messages() const { return m_messages; }
    // This object in its three roles, for a document or a document template.
    const ebProjectHost& Host() const { return m_host; }

    const ebSettings& GetSettings() override { return m_settings; }
    wxStringTable* GetStringTable() override { return &m_strings; }
    ebSettings& GetEditableSettings() override { return m_settings; }
    wxEditorCommandManager* GetEditorCommandManager() override { return m_commands; }
    // The program's pictures come from the source tree's resources folder.
    bool LoadBitmapResource(wxBitmap& bitmap, const wxString& path, int bitmapType) override;
    cdDesignerServices& GetDesignerServices() override
    {
        return m_designerServices ? *m_designerServices : ebProjectContext::GetDesignerServices();
    }

    wxWindow* GetParentWindow() override { return m_parent; }
    bool Ask(const wxString& message, const wxString& caption, long style) override;
    void Report(const wxString& message, const wxString& caption, long style) override;

    void CommitPendingEdits() override { ++m_commits; }
    bool CommitPendingEditsBeforeClose() override
    {
        ++m_closeCommits;
        if (m_keepEdits == 0)
            return true;
        --m_keepEdits;
        return false;
    }
    void UpdateTitle(ebTitleFor titleFor) override { m_titleUpdates.push_back(titleFor); }
    void RefreshTitle() override { ++m_titleRefreshes; }
    void UpdateMainPanel(ebPanelUpdate update) override { m_panelUpdates.push_back(update); }
    void AppendToLog(const wxString& text) override { m_log += text + wxT("\n"); }
    void ShowLogPage() override { ++m_logPageShown; }

    ebSettings m_settings;
    wxStringTable m_strings;
    // The window dialogs belong to (not owned); none unless a test sets one.
    wxWindow* m_parent = nullptr;
    // Whom each title update the main window was asked for was for.
    std::vector<ebTitleFor> m_titleUpdates;
    int m_titleRefreshes = 0;
    std::vector<ebPanelUpdate> m_panelUpdates;
    // What the Log page would show.
    wxString m_log;
    int m_logPageShown = 0;
    int m_commits = 0;
    // Each help topic shown, and whether it had a parent window.
    std::vector<int> m_helpTopics;
    std::vector<bool> m_helpHadParent;
    // The viewer and editor commands offered to the document's dialogs (not owned).
    wxEditorCommandManager* m_commands = nullptr;
    // The cover designer's choosers (not owned); the plain file dialogs
    // unless a test sets some.
    cdDesignerServices* m_designerServices = nullptr;
    int m_closeCommits = 0;
    // How many closes the main window refuses because the user kept edits
    // that could not be saved.
    int m_keepEdits = 0;

private:
    // Help and tool tips of every window, recorded in the host.
    class Help : public wxUICustomization {
    public:
        explicit Help(RecordingProjectHost& host) : m_host(host) {}
        bool ShowHelp(int topic, wxWindow* parent) override;
        bool UseToolTips() const override { return m_host.m_settings.m_showToolTips; }

    private:
        RecordingProjectHost& m_host;
    };

    int Next(const wxString& message);

    std::deque<int> m_answers;
    std::vector<wxString> m_messages;
    ebProjectHost m_host;
    Help m_help;
    pnScopedInstall<wxUICustomization*> m_helpInstall;
};
