// The view of the project document.  It has no window of its own: it works in
// the main window (the parent window of the document's host), which takes its
// updates as an ebProjectWindow.  It handles the two commands that need an
// open project, Compile and Project Properties, writes to the main window's
// Log page for the whole program, and keeps the main window's title and book
// summary in step with the document.
#pragma once

#include <wx/docview.h>

class ebDocument;
class ebProjectHost;
class ebProjectWindow;
class wxCommandEvent;
class wxUpdateUIEvent;

// Commands of the main window that only the view of an open project handles;
// with no project they reach the main window, which disables them.
enum {
    ID_PROJECT_PREFERENCES = 2000,
    ID_COMPILE = 2001
};

class ebView : public wxView {
public:
    ebView() = default;

    // Binds the view to the main window, activates it and gives the document
    // its command processor.  Always true.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Commits the main window's edits, then asks the document to close (it may
    // ask whether to save).  False keeps the project open and the view bound;
    // otherwise the view lets go of the main window, whose title and summary
    // return to the no-project state.
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    // The main window's title and summary follow the document; the hint is
    // ignored.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    // A renamed project file changes only the title.
    void OnChangeFilename() override;

    // Appends the text and a line end to the Log page; nothing happens while
    // the view is not bound to the main window.
    void Log(const wxString& text);
    // Whether the view works in the main window (between OnCreate and a
    // successful OnClose).
    bool IsBound() const { return m_bound; }
    // The window the view works in: its frame, while that is still the
    // host's parent window and takes the view's updates (the program's main
    // window does), else the host's window.
    ebProjectWindow& GetWindow() const;
    // Its document's host (ebDocument::GetHost); the view of no document
    // fails a check.
    const ebProjectHost& GetHost() const;

    // Compiles the project: the build log (with its failure line) goes to
    // the Log page, and a failed build brings that page to the front.  A
    // cover generated from the design whose image file is missing is
    // rendered first; one that cannot be made fails the compile.  Before
    // anything is written, a build whose files would replace a file the
    // book is made from fails (ebDocument::CheckBuildOutputs).
    void OnCompile(wxCommandEvent& event);
    void OnUpdateIfDocPresent(wxUpdateUIEvent& event);

    // Project Properties: edits the project in its dialog; after OK the
    // project is marked modified, its cover image rendered again when asked
    // and the main window refreshed.
    void OnProjectPreferences(wxCommandEvent& event);

private:
    // Whether the project generates its cover image from its design and the
    // file is not there: a compile then renders it.
    static bool IsCoverMissing(const ebDocument& doc);
    // Renders the cover image when IsCoverMissing; false when it could not
    // be made.
    bool MakeMissingCover(ebDocument& doc);

    bool m_bound = false;

    wxDECLARE_DYNAMIC_CLASS(ebView);
    wxDECLARE_EVENT_TABLE();
};
