// The main window: the only top-level window, a document parent frame with
// the menus, the customisable "Main Toolbar", a two-field status bar and the
// main panel.  It keeps the title and book summary, routes the commands and
// enables them at idle time; the commands' own work lives in
// ebmainframecommands.cpp and in the classes that own the data.
#pragma once

#include "project/ebprojecthost.h"

#include <wx/docview.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class ebCheckerRun;
class ebDocument;
class ebMainPanel;
class ebView;
class wxToolBarCustomisationInfo;

// The main window's own commands (Compile and Project Properties are the
// view's, in project/ebview.h).
enum {
    ID_SETTINGS = 2002,
    ID_CUSTOMISE_TOOLBARS = 2003,
    ID_LAUNCH_BOOK = 2004,
    ID_CHECK_BOOK = 2005,
    ID_DESIGN_COVER = 2006,
    ID_SHOW_SYMBOL = 2007,
    ID_CLEAR_LOG = 2008,
    ID_TEXT_TO_MP3 = 2009,
    ID_SHOW_PROJECT_FOLDER = 2010,
    ID_SHOW_PRONUNCIATIONS = 2011,
    // The pop-up menu of viewer and editor commands.
    ID_COMMAND_MENU_FIRST = 2100,
    ID_COMMAND_MENU_LAST = 2150,
    ID_CUSTOMISE_TOOLBARS_DIALOG = 10011
};

// The name of the main window's toolbar description.
extern const wxChar ebMAIN_TOOLBAR_NAME[];
// The smallest size of the main window.
const int ebMAIN_FRAME_MIN_WIDTH = 400;
const int ebMAIN_FRAME_MIN_HEIGHT = 440;

// The main window's first rectangle.  A stored size and a stored place win;
// without a stored size the window grows from the default size (settings) to
// the size its layout asks (fitting), and without a stored place it is
// centred on the display area.  Either way it is then kept on the display
// area, shrunk when it is larger.
wxRect ebMainFrameStartRect(const wxRect& settings, bool sizeStored, bool positionStored, const wxSize& fitting,
                            const wxRect& displayArea);

// Keeps idle events coming while the user does nothing, so that work driven
// from idle time (the audio-book batch) goes on.
class ebWakeUpIdleTimer : public wxTimer {
public:
    void Notify() override;
};

// The view of the open project works in this window and sends it its updates
// (ebProjectWindow).
class ebMainFrame : public wxDocParentFrame, public ebProjectWindow {
public:
    // Builds the whole window: icon, timer, toolbar, status bar, panel, menus
    // and the recent-file list from the configuration's "FileHistory" group.
    ebMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE);
    // Stops the timer and clears the application's main-window pointer when
    // it points here.
    ~ebMainFrame() override;

    // The open project (the document manager's first document, once it
    // holds a project: ebDocument::IsLoaded) and its view, or null.
    ebDocument* GetCurrentDocument() const;
    ebView* GetCurrentView() const;

    // Commits pending edits before the project is saved, compiled, edited or
    // closed: the Files page's fields, then the built-in editor's file.
    // False when the editor's text could not be saved and the user chose to
    // keep it (it stays in the editor, still modified).
    bool SaveEdits();
    // ---- the view's updates (ebProjectWindow)
    // SaveEdits, for the view and the document.
    void CommitPendingEdits() override;
    bool CommitPendingEditsBeforeClose() override;
    // The built-in editor takes the font of "Misc/EditorFont".
    void SetEditorProperties();
    // The title for the current project (the project file's name without
    // folder and extension, " - ", the long application name), or the long
    // application name alone without a project or for no project; then the
    // summary with the content list (UpdateMainPanel: SummaryAndFiles, or
    // Clear for no project).
    void UpdateTitle(ebTitleFor titleFor) override;
    // Only the title, as UpdateTitle makes it for the project.
    void RefreshTitle() override;
    // The book summary: title, author, publisher and the cover thumbnail of
    // the current project, or the placeholders when cleared or without a
    // project (which also empties the content list); with SummaryAndFiles
    // the Files page's fields follow the project's entries again and the
    // content list is refilled.
    void UpdateMainPanel(ebPanelUpdate update) override;
    // The main panel's Log page: the text appended with a line end (scrolled
    // to its end), or the page brought to the front.
    void AppendToLog(const wxString& text) override;
    void ShowLogPage() override;

    // The outer size at which the toolbar shows every tool and the Files page
    // shows whole, without scrolling.
    wxSize GetFittingSize();
    // Sizes and places the window for start-up from the settings' rectangle
    // (ebMainFrameStartRect on the display that shows its place), and once
    // more when it is on screen unless it is then maximized or iconized.
    void PlaceAtStart(const wxRect& settings, bool sizeStored, bool positionStored);

    // Creates or rebuilds the toolbar from the "Main Toolbar" description;
    // without the description there is no toolbar.
    void RecreateToolbar();
    // Fills a description with the main toolbar's items; true.
    static bool CreateCustomisation(wxToolBarCustomisationInfo* info);
    // Runs the toolbar customisation dialog (over parent, or this window when
    // null), then rebuilds, shows or hides the toolbar as the changes need.
    void ShowToolBarCustomisation(const wxString& name, wxWindow* parent);

    // Runs the work from the event loop once this window is on screen: a
    // window manager maps a new window some time after it is shown, and a
    // dialog shown over a window not yet mapped can end up beneath it.
    // Dropped when the window goes first.
    void CallWhenOnScreen(const std::function<void()>& work);
    // Whether the window is on screen, placed there again when PlaceAtStart
    // sized it, and laid out at its size on screen: the state in which a
    // dialog may be shown over it.
    bool IsPlacedOnScreen() const;
    // Runs the event loop until the window is placed on screen, unless it is
    // hidden or iconized (the window manager maps it only once restored),
    // goes meanwhile, or is not on screen after two minutes.  Every window
    // of the program is disabled meanwhile, as under a modal dialog.
    // Whatever the loop runs meanwhile (a dialog, other work waiting for the
    // window) comes first; this returns once that has ended too.
    void WaitUntilPlacedOnScreen();

    // The title text for a project file and the long application name.
    static wxString MakeTitle(const wxString& projectFile, const wxString& appName);

    // Whether Check's checkers are running; Compile and Check wait for them.
    bool IsChecking() const { return m_checkerRun != nullptr; }
    // Ends the running checkers (a closing project takes its check along).
    void StopChecking();
    // The arguments of a checker run: the configured command split into its
    // words (quotes group; a command naming an existing file is one word),
    // then the book as one argument of its own.  Empty when the command holds
    // no word.
    static wxArrayString MakeCheckerArguments(const wxString& command, const wxString& book);
    // Opens files in the viewers or editors of their types (type names):
    // one applicable command runs at once, several are offered in the
    // pop-up menu over the window, none lets the desktop open the first file.
    bool LaunchFile(wxWindow* window, const wxString& file, const wxString& typeName, bool edit);
    bool LaunchFile(wxWindow* window, const wxArrayString& files, const wxArrayString& typeNames, bool edit);
    // The about page with its placeholders filled in: the version with
    // " (Unicode)", the build date, its year, and pictures referenced into
    // the resource archive pointed at the archive's file URL.
    static wxString PrepareAboutPage(const wxString& page, const wxString& buildDate, const wxString& archiveUrl);
    // Writes or removes "startup.cnf" in the application folder when the
    // portable-mode request differs from this run's mode, and says which;
    // false (after saying so) when the file could not be written or removed.
    bool ApplyPortableModeRequest();

    ebMainPanel* m_mainPanel = nullptr;
    ebWakeUpIdleTimer m_wakeUpTimer;

protected:
    // ---- routing and enabled states
    // While the checkers run, Compile and Check are disabled whoever would
    // handle them (the view handles Compile); while a project is being
    // opened, so is every command on a project that the view or the document
    // manager handles (IsProjectCommand).
    bool TryBefore(wxEvent& event) override;
    void OnUpdateDisable(wxUpdateUIEvent& event);
    void OnUpdateDesignCover(wxUpdateUIEvent& event);
    void OnUpdateShowProjectFolder(wxUpdateUIEvent& event);
    void OnUpdateLaunchBook(wxUpdateUIEvent& event);
    void OnUpdateCheckBook(wxUpdateUIEvent& event);
    void OnCustomiseToolbars(wxCommandEvent& event);
    void OnCustomiseThisToolBar(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);

    // ---- the commands' work (ebmainframecommands.cpp)
    void OnCommandMenu(wxCommandEvent& event);
    void OnLaunchBook(wxCommandEvent& event);
    void OnDesignCover(wxCommandEvent& event);
    // Brings the Log page to the front and starts the EPUB checker, then the
    // preflight checker when it is on, without waiting: their lines reach the
    // Log page as they arrive (from the idle handler).
    void OnCheckBook(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnShowSymbol(wxCommandEvent& event);
    void OnClearLog(wxCommandEvent& event);
    void OnShowProjectFolder(wxCommandEvent& event);
    void OnShowPronunciationsEditor(wxCommandEvent& event);
    // Asks before stopping a running audio batch (No keeps the window open),
    // stops speech, saves the string table, deletes the run's temporary files,
    // writes or removes "startup.cnf" when portable mode was switched (a
    // failure keeps the window open) and records the window's state and
    // geometry in the settings; then the document manager closes the project
    // (storing pending edits and asking to save it) and the window goes.
    void OnCloseWindow(wxCloseEvent& event);

    // ---- audio books
    void OnTextToMP3(wxCommandEvent& event);
    // Enabled with a project; the label says Stop while the batch runs.
    void OnUpdateTextToMP3(wxUpdateUIEvent& event);
    // One step of the audio-book batch and of the checkers; their messages
    // go to the Log page.
    void OnIdle(wxIdleEvent& event);

private:
    // The document manager's first document, whether or not it holds a
    // project yet.
    ebDocument* GetOpeningOrCurrentDocument() const;
    // Save, Save As, Close, Revert, Compile and Project Properties.
    static bool IsProjectCommand(int id);
    void CreateMenus();
    // A key that is a menu item's accelerator runs that item (when it is
    // enabled) whatever control has the focus, except a text field that
    // needs the key for editing.
    void OnCharHook(wxKeyEvent& event);
    // The toolkit reports a top-level window shown once it is mapped.
    void OnShow(wxShowEvent& event);
    // Sizes and places the window from the start-up values kept by
    // PlaceAtStart; on screen it also asks the window manager to move it.
    void PlaceForStart(bool onScreen);
    void OnSize(wxSizeEvent& event);
    // Tells the user plainly that a command cannot be used in this build.
    void ReportNotAvailable(const wxString& command);

    std::unique_ptr<ebCheckerRun> m_checkerRun;
    bool m_onScreen = false;
    // False from PlaceAtStart until the window is placed again on screen.
    bool m_startPlaced = true;
    // Whether the window has been laid out at a new size since it came on
    // screen.
    bool m_sizedOnScreen = false;
    // What PlaceAtStart was given, and the width of the window manager's
    // frame the start place allowed for (-1 once the place is settled).
    wxRect m_startSettings;
    bool m_startSizeStored = false;
    bool m_startPositionStored = false;
    int m_startFrameWidth = -1;
    std::vector<std::function<void()>> m_onScreenWork;

    wxDECLARE_CLASS(ebMainFrame);
    wxDECLARE_EVENT_TABLE();
};
