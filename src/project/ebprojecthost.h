// What the project document, its view and its dialogs need from the running
// program: the settings they read (and the few they change), the words written
// into books, the window their dialogs belong to, the main window's pending
// edits, title, book summary and Log page, the user's answers, help topics
// and the program's pictures.
// The application installs its host at start-up, a batch build a quiet one,
// tests a recording one.
#pragma once

#include <wx/string.h>

#include <memory>

class ebSettings;
class wxBitmap;
class wxEditorCommandManager;
class wxStringTable;
class wxWindow;

class ebProjectHost {
public:
    ebProjectHost();
    virtual ~ebProjectHost();

    // The application settings the document reads: compression level,
    // verbosity, Mobipocket command and the long application name.
    virtual const ebSettings& GetSettings() = 0;
    // The string table handed to the EPUB generator; null when there is none.
    virtual wxStringTable* GetStringTable() = 0;
    // The window that the document's dialogs and messages belong to; may be null.
    virtual wxWindow* GetParentWindow() = 0;
    // Has the main window store its pending edits in the open document.
    virtual void CommitPendingEdits() = 0;
    // The same before the project closes; false when edits could not be
    // stored and the user chose to keep them, so the project stays open.
    virtual bool CommitPendingEditsBeforeClose()
    {
        CommitPendingEdits();
        return true;
    }
    // Asks a question with Yes and No buttons (style: the message box style,
    // icon included); true for Yes.
    virtual bool Ask(const wxString& message, const wxString& caption, long style) = 0;
    // Tells the user something in a message box of the given style.
    virtual void Report(const wxString& message, const wxString& caption, long style) = 0;

    // ---- the main window's side of the open project's view
    // The title for the current project (or, with noDocument, the program's
    // name alone), then the book summary and content list shown anew (emptied
    // with noDocument).
    virtual void UpdateTitle(bool noDocument) = 0;
    // Only the title: the project file was renamed or saved elsewhere.
    virtual void RefreshTitle() = 0;
    // The book summary shown anew (emptied with clear); the content list is
    // refilled only with repopulate.
    virtual void UpdateMainPanel(bool clear, bool repopulate) = 0;
    // Appends the text and a line end to the Log page and scrolls to its end.
    virtual void AppendToLog(const wxString& text) = 0;
    // Brings the Log page to the front.
    virtual void ShowLogPage() = 0;

    // The settings that dialogs change as well as read (folders they remember
    // for next time, such as the Calibre and the template folder).  The
    // default is a copy of GetSettings(), made on first use, whose changes
    // last as long as this host.
    virtual ebSettings& GetEditableSettings();
    // Shows a help topic: with no parent in the application's help window,
    // otherwise in a help viewer over the parent, through the interface
    // customisation the application installs.
    virtual void ShowHelp(int topic, wxWindow* parent);
    // The viewer and editor commands through which files are opened; null
    // when there are none, and nothing is opened.
    virtual wxEditorCommandManager* GetEditorCommandManager() { return nullptr; }
    // Loads one of the program's own pictures ("Resources/wizard.png"); false,
    // the bitmap unchanged, when there is none.  The default has none.
    virtual bool LoadBitmapResource(wxBitmap& bitmap, const wxString& path, int bitmapType);

private:
    std::unique_ptr<ebSettings> m_editableSettings;
};

// The host of this run: the one installed, else a quiet host with default
// settings and no string table.
ebProjectHost& ebGetProjectHost();
// Installs a host (not owned; null goes back to the quiet default) and
// returns the one installed before.
ebProjectHost* ebSetProjectHost(ebProjectHost* host);

// A host for runs with nobody to answer: every question is answered No at
// once, every message goes to standard error, and there is no window.
class ebQuietProjectHost : public ebProjectHost {
public:
    // The settings and string table are not owned; null settings mean the
    // defaults.
    explicit ebQuietProjectHost(const ebSettings* settings = nullptr, wxStringTable* strings = nullptr);
    ~ebQuietProjectHost() override;

    const ebSettings& GetSettings() override;
    wxStringTable* GetStringTable() override { return m_strings; }
    wxWindow* GetParentWindow() override { return nullptr; }
    void CommitPendingEdits() override {}
    bool Ask(const wxString& message, const wxString& caption, long style) override;
    void Report(const wxString& message, const wxString& caption, long style) override;
    void UpdateTitle(bool) override {}
    void RefreshTitle() override {}
    void UpdateMainPanel(bool, bool) override {}
    // The log has no page here: it goes to standard output.
    void AppendToLog(const wxString& text) override;
    void ShowLogPage() override {}

private:
    const ebSettings* m_settings;
    std::unique_ptr<ebSettings> m_defaults;
    wxStringTable* m_strings;
};
