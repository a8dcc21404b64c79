// What the project document, its view and its dialogs need from the running
// program, one interface per role: the context they work in (settings, the
// words written into books, viewer and editor commands, the program's
// pictures, the cover designer's choosers), the dialogue with the user
// (pnDialogueHost: parent window, questions, messages, help) and the main
// window the view works in (pending edits, title, book summary, Log page).
// The document template hands them to the documents it makes (ebDocTemplate),
// the maker of any other document to its constructor; a batch build and the
// tools give quiet ones, tests recording ones.
#pragma once

#include "widgets/pndialoguehost.h"

#include <wx/string.h>

#include <memory>

class cdDesignerServices;
class cdPlainDesignerServices;
class ebSettings;
class wxBitmap;
class wxEditorCommandManager;
class wxStringTable;

// The program's data a project reads.
class ebProjectContext {
public:
    ebProjectContext();
    virtual ~ebProjectContext();

    // The application settings the document reads: compression level,
    // verbosity, Mobipocket command and the long application name.
    virtual const ebSettings& GetSettings() = 0;
    // The settings that dialogs change as well as read (folders they remember
    // for next time, such as the Calibre and the template folder).  The
    // default is a copy of GetSettings(), made on first use, whose changes
    // last as long as this context.
    virtual ebSettings& GetEditableSettings();
    // The string table handed to the EPUB generator; null when there is none.
    virtual wxStringTable* GetStringTable() = 0;
    // The viewer and editor commands through which files are opened; null
    // when there are none, and nothing is opened.
    virtual wxEditorCommandManager* GetEditorCommandManager() { return nullptr; }
    // Loads one of the program's own pictures ("Resources/wizard.png"); false,
    // the bitmap unchanged, when there is none.  The default has none.
    virtual bool LoadBitmapResource(wxBitmap& bitmap, const wxString& path, int bitmapType);
    // The image chooser and template browser of the cover designer the
    // project's dialogs open.  The default is the toolkit's plain file
    // dialogs, made on first use.
    virtual cdDesignerServices& GetDesignerServices();

private:
    std::unique_ptr<ebSettings> m_editableSettings;
    std::unique_ptr<cdPlainDesignerServices> m_plainDesignerServices;
};

// Whom the main window's title and book summary are for: the open project,
// or no project (it is closing).
enum class ebTitleFor { Project, NoProject };
// How much of the main window's book summary is shown anew.
enum class ebPanelUpdate {
    // The book's title, author, publisher and cover thumbnail.
    Summary,
    // The same, and the content list refilled, its fields following the
    // project's entries (which the project may have replaced).
    SummaryAndFiles,
    // The placeholders of no project, and the content list emptied.
    Clear
};

// The main window's side of the open project's view: what the view (and the
// document through it) asks of the window it works in.  The program's main
// window implements it; without one every call does nothing.
class ebProjectWindow {
public:
    virtual ~ebProjectWindow() = default;

    // Stores the window's pending edits in the open document.
    virtual void CommitPendingEdits() {}
    // The same before the project closes; false when edits could not be
    // stored and the user chose to keep them, so the project stays open.
    virtual bool CommitPendingEditsBeforeClose()
    {
        CommitPendingEdits();
        return true;
    }
    // The title for the current project (or, for no project, the program's
    // name alone), then the book summary and content list shown anew
    // (emptied for no project).
    virtual void UpdateTitle(ebTitleFor) {}
    // Only the title: the project file was renamed or saved elsewhere.
    virtual void RefreshTitle() {}
    // The book summary shown anew, as much of it as asked.
    virtual void UpdateMainPanel(ebPanelUpdate) {}
    // Appends the text and a line end to the Log page and scrolls to its end.
    virtual void AppendToLog(const wxString&) {}
    // Brings the Log page to the front.
    virtual void ShowLogPage() {}
};

// The three sides a project works with, none owned.
class ebProjectHost {
public:
    ebProjectHost(ebProjectContext& context, pnDialogueHost& dialogue, ebProjectWindow& window)
        : m_context(&context), m_dialogue(&dialogue), m_window(&window)
    {
    }

    ebProjectContext& Context() const { return *m_context; }
    pnDialogueHost& Dialogue() const { return *m_dialogue; }
    // The window when the view works in none of its own (ebView::GetWindow).
    ebProjectWindow& Window() const { return *m_window; }

private:
    ebProjectContext* m_context;
    pnDialogueHost* m_dialogue;
    ebProjectWindow* m_window;
};

// What a document or view that was handed no host gets, after a check that
// fails (who names it): a quiet host, so that this fault does not crash the
// program.  Every document has a host from its template or its constructor.
const ebProjectHost& ebMissingProjectHost(const char* who);

// A host for runs with nobody to answer: every question is answered No at
// once, every message goes to standard error, there is no window and the log
// goes to standard output.
class ebQuietProjectHost : public ebProjectContext, public pnDialogueHost, public ebProjectWindow {
public:
    // The settings and string table are not owned; null settings mean the
    // defaults.
    explicit ebQuietProjectHost(const ebSettings* settings = nullptr, wxStringTable* strings = nullptr);
    ~ebQuietProjectHost() override;

    // This object in its three roles.
    const ebProjectHost& Host() const { return m_host; }

    const ebSettings& GetSettings() override;
    wxStringTable* GetStringTable() override { return m_strings; }
    wxWindow* GetParentWindow() override { return nullptr; }
    bool Ask(const wxString& message, const wxString& caption, long style) override;
    void Report(const wxString& message, const wxString& caption, long style) override;
    // The log has no page here: it goes to standard output.
    void AppendToLog(const wxString& text) override;
    // How many messages Report and Ask have written.
    size_t ReportCount() const { return m_reports; }

private:
    size_t m_reports = 0;
    const ebSettings* m_settings;
    std::unique_ptr<ebSettings> m_defaults;
    wxStringTable* m_strings;
    ebProjectHost m_host;
};
