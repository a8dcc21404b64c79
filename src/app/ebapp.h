// The application object: lives for the whole run and owns every shared
// service (settings, configuration, locale, resources, string table, viewer
// and editor commands, document manager, ...).  Other parts reach it through
// wxGetApp() and read and write its members directly; the main window is
// reached through GetMainFrame().
#pragma once

#include "app/ebeditorcommandmanager.h"
#include "app/ebuicustomization.h"
#include "app/wxapplocale.h"
#include "app/wxappresources.h"
#include "app/wxportability.h"
#include "foundation/gvportablefolders.h"
#include "foundation/pnchildenvironment.h"
#include "foundation/pnscopedinstall.h"
#include "foundation/wxstringtable.h"
#include "preferences/ebimagebrowsersettings.h"
#include "preferences/ebsettings.h"
#include "project/ebprojecthost.h"
#include "speech/wxbatchtexttomp3encoder.h"
#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"
#include "widgets/wxcustomisabletoolbar.h"

#include <wx/app.h>
#include <wx/arrstr.h>

#include <memory>

class wxDocManager;
class wxConfigBase;
class wxHtmlHelpController;
class ebMainFrame;
class ebPreferencesHost;
class ebPreferencesPageProvider;
class ebProjectContext;
class ebProjectHost;
class cdDesignerServices;
class ebSpeechHost;
class pnBitmapChooser;
class wxImageCache;

class ebApp : public wxApp {
public:
    ebApp();
    ~ebApp() override;

    // Parses the command line and runs the whole start-up (StartUp).  False
    // after "-h", "-v", a bad command line, a refused drive question or a
    // batch build; the exit status is then ebGetRequestedExitStatus().
    bool OnInit() override;
    // Writes the settings and "commands.dat" and deletes the owned services
    // (ShutDown).  Returns 0.
    int OnExit() override;

    // Start-up from the given command line (the program's name first).  True
    // when the program goes on into its event loop.
    bool StartUp(const wxArrayString& args);
    // The exit work: settings saved and flushed through the safe save,
    // "commands.dat" written, the owned services deleted.  Does nothing when
    // no configuration was opened (start-up did not get that far), so it may
    // run twice.
    void ShutDown();

    // Gives back what start-up made (main window, document manager, help,
    // configuration) without saving anything: for a run that ends in
    // start-up, such as a batch build, after which the toolkit runs no exit
    // work.  May run when start-up stopped part way.
    void ReleaseServices();
    // Writes a toolkit assertion to standard error and goes on: the toolkit's
    // own handler shows a modal dialog, which would hang a batch run.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;
    // The portable-mode state of this run: the folder helpers follow it.
    gvPortableState GetPortableState() const;

    // How the dialogs the main window opens reach this application: the
    // Preferences dialog (with the Speech and MP3 pages the provider adds),
    // the speech windows and the cover designer.  They live as long as this
    // object.
    ebPreferencesHost& GetPreferencesHost();
    ebPreferencesPageProvider& GetPreferencesPages();
    ebSpeechHost& GetSpeechHost();
    cdDesignerServices& GetDesignerServices();

    // The application folder joined with a relative name ("/" between them
    // unless the folder ends with one or the name begins with one).
    wxString GetFullAppPath(const wxString& name) const;

    // ---- data files in the user data folder
    // The three default words, then "strings.dat" over them.
    void InitializeStringTable();
    // Writes "strings.dat" through the safe save; false when it failed.
    bool SaveStringTable();
    // Loads "pronunciation.txt" when it exists and attaches the table to the
    // speech wrapper in every case.
    void InitializePronunciationTable();
    // Writes the table to "pronunciation.txt"; a failure is not reported.
    void SavePronunciationTable();
    // Adds the default file types that "commands.dat" did not bring.
    void InitializeCommands();
    // Creates the user data folder and copies the application's templates
    // that the user's "Templates" folder lacks.  Always true.
    bool CopyApplicationData();
    // The current language's copy of the file below dir, else dir/name.
    wxString GetLocalisedLocalFile(const wxString& dir, const wxString& name);
    // Removes the existing files of m_tempFiles, silently.
    void DeleteTemporaryFiles();
    // Path of a file in the user data folder.
    static wxString GetUserDataFile(const wxString& name);

    // ---- help and the toolbar description
    // The help book's section: with a parent in a modal help dialog over it
    // (an empty topic: the contents), returning once it is closed; without
    // one in the help window, which stays open beside the program.
    void ShowHelp(const wxString& topic, wxWindow* parent);
    void ShowHelp(int topic, wxWindow* parent);
    // The help book of the current language ("pimbrel.htb").
    wxString GetHelpBookPath();
    // Makes the description "Main Toolbar" (filled by the main window) and
    // hands it to the toolbar customisation manager.
    void FillToolBarCustomisationManager();

    // Compiles one project without showing a window: the build log on
    // standard output, errors on standard error.  0 when the EPUB was built,
    // 1 otherwise.
    int BatchBuild(const wxString& projectFile);

    wxDocManager* m_docManager = nullptr;
    wxHtmlHelpController* m_helpController = nullptr;
    ebSettings m_settings;
    wxAppResources m_appResources;
    // Holds the toolbar description "Main Toolbar".
    wxToolBarCustomisationManager m_toolBarCustomisationManager;
    ebEditorCommandManager m_editorCommandManager;
    wxString m_appDir;
    wxConfigBase* m_config = nullptr;
    // The thumbnail cache ("pimbrel-image-cache-index.idx" in the temporary
    // folder), made by the constructor and deleted at exit; every image
    // chooser uses it through the image browser settings.
    wxImageCache* m_imageCache = nullptr;
    // The image chooser's remembered state, kept in m_settings.
    ebImageBrowserSettings m_imageBrowserSettings{m_settings, m_imageCache};
    // Help and tool tips for the dialogs of the lower libraries.
    ebUICustomization m_uiCustomization;
    wxPortability m_portability;
    wxAppLocale m_locale;
    wxStringTable m_stringTable;
    // Temporary files to delete when the main window closes.
    wxArrayString m_tempFiles;
    // Reading aloud, the custom pronunciations and the audio-book batch;
    // the main window stops their children when it closes.
    wxEspeak m_espeak;
    wxTTSPronunciationTable m_pronunciationTable;
    wxBatchTextToMP3Encoder m_batchEncoder;
    bool m_portableModeRequested = false;
    // True while a batch build runs: nothing is saved and no dialog waits.
    bool m_batchMode = false;

protected:
    // The steps of StartUp, in the order it runs them.  A step that returns
    // false ends the start-up with the exit status it chose.
    // Memory file system and the image handlers (PNG, JPEG, GIF, TIFF, PCX,
    // XPM, ICO); adding them again does nothing.  The file system takes a
    // file's type from its extension, not from the desktop's type database.
    void RegisterFileHandlers();
    void InstallArtProvider();
    void LoadThumbnailCacheIndex();
    // "-h" and "-v" print and end the start-up with status 0, a bad command
    // line with 1; otherwise the project file (made absolute against cwd)
    // and the batch flag are taken.
    bool ParseCommandLine(const wxArrayString& args, const wxString& cwd, wxString& projectFile);
    // Dialog layout adaptation, the file helpers' questions and the
    // program's message boxes (not in batch mode), the colour swatches'
    // picture chooser and the interface customisation (help and tool tips).
    // They stay until the exit work (ShutDown or ReleaseServices) removes
    // them.
    void InstallInterfaceHooks();
    // Puts back, last first, what InstallInterfaceHooks replaced.
    void RemoveInterfaceHooks();
    // Application folder, portable mode (false when the drive question was
    // refused; no question when mayAsk is false) and the configuration object.
    bool OpenConfiguration(const wxArrayString& args, const wxString& cwd, bool mayAsk);
    // The display language from the configuration, the locale and the
    // resource archive.
    void InitializeLocaleAndResources();
    void InitializeHelp();
    // "commands.dat" when it exists, then the default file types it lacks.
    void LoadCommands();
    // Defaults, the application's templates, then the configuration.
    void LoadSettings();
    // The toolbar description, with what the user changed in earlier runs.
    void InitializeToolbars();
    void RegisterDocumentTemplate();
    void CreateMainFrame();
    // The command line's project, else (when enabled) the most recent one.
    void OpenStartupProject(const wxString& projectFile);
    // Its New Project button starts a new project as File > New does.
    // Start-up leaves it to the event loop, once the main window is on
    // screen.
    void ShowWelcomeDialog();

private:
    void CreateThumbnailCache();

    // The picture chooser every colour swatch uses.
    std::unique_ptr<pnBitmapChooser> m_bitmapChooser;
    // The image chooser and template browser of the cover designer, on the
    // image browser settings.
    std::unique_ptr<cdDesignerServices> m_designerServices;
    // How the project's documents and views reach this application, handed
    // to them by the document template (a batch build puts a quiet host in
    // its place while it runs): the settings and data, message boxes over the
    // main window, and no window of its own (the view sends its updates to
    // the main window it works in).
    std::unique_ptr<ebProjectContext> m_projectContext;
    pnMessageBoxDialogue m_dialogue;
    ebProjectWindow m_noProjectWindow;
    std::unique_ptr<ebProjectHost> m_projectHost;
    // How the Preferences dialog, the speech windows and the pages they add
    // reach this application; the main window hands them to the dialogs.
    std::unique_ptr<ebPreferencesHost> m_preferencesHost;
    std::unique_ptr<ebSpeechHost> m_speechHost;
    std::unique_ptr<ebPreferencesPageProvider> m_preferencesPages;
    // The process-wide hooks this object installed, each group removed last
    // first: for its whole life (the portable state the folder helpers
    // follow), and from start-up to the exit work.  Both
    // point into this object, so they are declared after everything else.
    pnInstalls m_lifeInstalls;
    pnInstalls m_runInstalls;
};

wxDECLARE_APP(ebApp);

// The main window; null until start-up creates it (and in tests).
ebMainFrame* GetMainFrame();
void SetMainFrame(ebMainFrame* frame);

// Reads the command line (the program's name first).  "-h" writes the usage
// and "-v" the version line to standard output, a bad command line (also
// "-b" without a project) its complaint and the usage to standard error: the
// program then ends with the returned status (0 or 1).  Otherwise -1, with the
// project file made absolute against cwd (empty when none) and the batch
// switch.
int ebReadCommandLine(const wxArrayString& args, const wxString& cwd, wxString& projectFile, bool& batch);
// Why the project file named on the command line cannot be opened at all:
// "Could not find <path>." when nothing is there, else "Could not open
// <path>." with the reason (a folder, a pipe or device, no permission);
// empty when it can be read.  The batch build prints it, the window shows it.
wxString ebDescribeUnopenableProject(const wxString& projectFile);

// Runs the program: the toolkit, then start-up and the event loop; returns
// the exit status.  When the toolkit cannot start (there is no display),
// "-h", "-v" and a bad command line are still answered, and anything else
// ends with the program's own message on what to do (ebNoDisplayMessage) on
// standard error and the status 1.
int ebRunProgram(int argc, char** argv);
// What the program says when it finds no display, for a batch build or for a
// start of the window: that it needs one, and how to build a book on a
// machine without one (under xvfb-run).
wxString ebNoDisplayMessage(bool batch);

// The exit status that start-up chose when it ended the program on purpose
// (0 after "-v", "-h" or a successful batch build, 1 after a failed one or a
// bad command line); -1 when it chose none.
int ebGetRequestedExitStatus();

// Before the toolkit starts, in every run: the GTK GL set-up, which nothing in
// the program draws with and which takes some 50 MiB, is skipped
// (GDK_GL=disable), unless the user's environment sets GDK_GL.  The setting is
// this process's alone and lasts as long as the returned object (null when
// the user's own value stays): the programs it starts get the user's
// environment.
std::unique_ptr<pnPrivateEnvironmentVariable> ebPrepareEnvironment();

// The application folder: $PIMBRELDIR when set; else share/pimbrel beside
// the program's bin folder when installed; else the program's own folder
// (the build tree, which holds pimbrel.bin beside the program).
wxString ebFindApplicationFolder(const wxString& argv0, const wxString& cwd);
