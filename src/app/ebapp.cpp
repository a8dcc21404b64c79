// The application object: start-up, batch build, exit and the data files of
// the user data folder.
#include "app/ebapp.h"

#include "app/ebartprovider.h"
#include "app/ebhelp.h"
#include "app/ebmainframe.h"
#include "app/ebmainpanel.h"
#include "app/ebwelcomedialog.h"
#include "epub/ebepubutils.h"
#include "foundation/pimbrelversion.h"
#include "foundation/pnlaunchfiles.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "imaging/cdbrowserdesignerservices.h"
#include "imaging/wxfilebrowserbitmapchooser.h"
#include "imaging/wximagecache.h"
#include "preferences/ebpreferenceshost.h"
#include "preferences/ebsafefileconfig.h"
#include "project/ebdocmanager.h"
#include "project/ebdoctemplate.h"
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"
#include "project/ebview.h"
#include "speechgui/ebspeechhost.h"
#include "speechgui/ebspeechpreferencespages.h"
#include "widgets/pncolourswatch.h"
#include "widgets/pnfilequestions.h"
#include "widgets/pnmessagedialog.h"
#include "widgets/wxscrollingdialog.h"

#include <wx/cmdline.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/config.h>
#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

ebMainFrame* g_mainFrame = nullptr;
int g_requestedExitStatus = -1;
// Set when the toolkit has started and handed over to the program's start-up.
bool g_startUpReached = false;

// Command-line description; the texts stay in English (no catalogue is
// active when the table is built).
const wxCmdLineEntryDesc g_cmdLineDesc[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "displays help on the command line parameters",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "v", "version", "print version", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "b", "build", "build ePub file and exit", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};

const wxChar kVendorName[] = wxT("Quenlark Software");
const wxChar kDisplayLanguageKey[] = wxT("Misc/DisplayLanguage");
const wxChar kDefaultDisplayLanguage[] = wxT("English (U.K.)");
const wxChar kCatalogName[] = wxT("pimbrel");
const wxChar kResourceArchive[] = wxT("pimbrel.bin");
const wxChar kHelpBook[] = wxT("pimbrel.htb");
const wxChar kStringsFile[] = wxT("strings.dat");
const wxChar kPronunciationFile[] = wxT("pronunciation.txt");
const wxChar kTemplatesFolder[] = wxT("Templates");
const wxChar kEnvAppDir[] = wxT("PIMBRELDIR");
// Where the toolbar descriptions keep what the user changed.
const wxChar kToolbarsPath[] = wxT("/Toolbars");
// Help asked for over a window: a modal help dialog with contents, index and search.
const int kModalHelpStyle = wxHF_CONTENTS | wxHF_INDEX | wxHF_SEARCH | wxHF_FLAT_TOOLBAR | wxHF_DIALOG | wxHF_MODAL;

void WriteText(FILE* stream, const wxString& text)
{
    std::fputs(text.utf8_str().data(), stream);
    std::fflush(stream);
}

void WriteLine(FILE* stream, const wxString& text)
{
    WriteText(stream, text.EndsWith(wxT("\n")) ? text : text + wxT("\n"));
}

// While a batch build runs nobody is there to answer a dialog: each one is
// answered at once (No, Cancel or OK) and a message box's text goes to
// standard error.
class BatchDialogAnswerer : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (wxMessageDialogBase* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            WriteLine(stderr, box->GetMessage());
            const long style = box->GetMessageDialogStyle();
            if (style & wxYES_NO)
                return wxID_NO;
            return (style & wxCANCEL) ? wxID_CANCEL : wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Dialogs asked for while the main window is not up yet: the portable-mode
// drive question before the window exists, a message about the project
// opened at start-up before the window manager has mapped the window.  The
// toolkit maps a new main window only once the window manager has told it
// the size of its frame, and a dialog shown meanwhile is mapped first: the
// window manager then stacks the main window above it and gives it the
// keyboard, and the program looks frozen.  Such a dialog waits until the
// main window is on screen and placed, and once shown it takes the keyboard,
// as a window manager gives it to a new window (without one the keyboard
// would stay with the window under the mouse pointer).
class StartUpDialogs : public pnInstall, public wxModalDialogHook {
public:
    StartUpDialogs() { Register(); }
    ~StartUpDialogs() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        ebMainFrame* frame = GetMainFrame();
        if (frame && frame->IsPlacedOnScreen())
            return wxID_NONE;
        if (frame)
            frame->WaitUntilPlacedOnScreen();
        dialog->Bind(wxEVT_SHOW, [dialog](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown())
                dialog->CallAfter([dialog] { dialog->Raise(); });
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// For the whole of a batch run: messages to standard error, dialogs answered.
class BatchGuard {
public:
    BatchGuard() : m_previousLog(wxLog::SetActiveTarget(new wxLogStderr)) { m_answerer.Register(); }
    ~BatchGuard()
    {
        m_answerer.Unregister();
        delete wxLog::SetActiveTarget(m_previousLog);
    }

private:
    wxLog* m_previousLog;
    BatchDialogAnswerer m_answerer;
};

// Holds what the toolkit logs before the program's start-up runs.  When the
// toolkit cannot start (no display) the program says so in words of its own;
// otherwise the held messages are logged again once start-up runs.
struct HeldLogRecord {
    wxLogLevel level;
    wxString text;
};

std::vector<HeldLogRecord>& HeldLogRecords()
{
    static std::vector<HeldLogRecord> records;
    return records;
}

class HoldingLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        HeldLogRecords().push_back({level, text});
    }
};

// Puts the toolkit's own log back in place of the holding one, and passes on
// what it held.
void ReleaseHeldLog()
{
    if (!dynamic_cast<HoldingLog*>(wxLog::GetActiveTarget()))
        return;
    delete wxLog::SetActiveTarget(nullptr);
    std::vector<HeldLogRecord> held;
    held.swap(HeldLogRecords());
    for (const HeldLogRecord& record : held)
        wxLogGeneric(record.level, wxT("%s"), record.text);
}

// What the project reads of the running program: the application's
// settings (changed in place by the dialogs that remember folders), string
// table, viewer and editor commands, the pictures of the resource archive and
// the cover designer's choosers.
class AppProjectContext : public ebProjectContext {
public:
    explicit AppProjectContext(ebApp& app) : m_app(app) {}

    const ebSettings& GetSettings() override { return m_app.m_settings; }
    ebSettings& GetEditableSettings() override { return m_app.m_settings; }
    wxStringTable* GetStringTable() override { return &m_app.m_stringTable; }
    wxEditorCommandManager* GetEditorCommandManager() override { return &m_app.m_editorCommandManager; }
    bool LoadBitmapResource(wxBitmap& bitmap, const wxString& path, int bitmapType) override
    {
        return m_app.m_appResources.LoadBitmapResource(bitmap, path, bitmapType, false);
    }
    cdDesignerServices& GetDesignerServices() override { return m_app.GetDesignerServices(); }

private:
    ebApp& m_app;
};

// The Preferences dialog's way to the running program: the application's
// settings, commands, string table and portable-mode request, its languages
// and the main window's editor.
class AppPreferencesHost : public ebPreferencesHost {
public:
    explicit AppPreferencesHost(ebApp& app) : m_app(app) {}

    ebSettings& GetSettings() override { return m_app.m_settings; }
    wxEditorCommandManager& GetCommandManager() override { return m_app.m_editorCommandManager; }
    wxStringTable& GetStringTable() override { return m_app.m_stringTable; }
    bool IsPortableModeRequested() override { return m_app.m_portableModeRequested; }
    void RequestPortableMode(bool portable) override { m_app.m_portableModeRequested = portable; }
    bool IsRunningPortable() override { return m_app.m_portability.m_runningFromExternalDrive; }
    wxArrayString GetLanguageNames() override { return m_app.m_locale.m_supportedLanguages; }
    void ApplyEditorProperties() override
    {
        if (ebMainFrame* frame = GetMainFrame())
            frame->SetEditorProperties();
    }

private:
    ebApp& m_app;
};

// The speech windows' way to the application's speech wrapper, its
// pronunciation table and the phoneme page of the resource archive.
class AppSpeechHost : public ebSpeechHost {
public:
    explicit AppSpeechHost(ebApp& app) : m_app(app) {}

    wxEspeak& GetSpeech() override { return m_app.m_espeak; }
    wxTTSPronunciationTable& GetPronunciationTable() override { return m_app.m_pronunciationTable; }
    void SavePronunciationTable() override { m_app.SavePronunciationTable(); }
    bool LoadPhonemePage(wxString& html) override
    {
        return m_app.m_appResources.LoadTextResource(html, wxT("Resources/phoneme.htm"), false);
    }

private:
    ebApp& m_app;
};

void AddImageHandler(wxImageHandler* handler)
{
    if (wxImage::FindHandler(handler->GetName()))
        delete handler;
    else
        wxImage::AddHandler(handler);
}

struct DefaultFileType {
    const wxChar* name;
    const wxChar* extensions;
    int mediaType;
    const wxChar* viewExtension;
    const wxChar* editExtension;
};

const DefaultFileType kDefaultFileTypes[] = {
    {wxT("HTML files"), wxT("html;htm;xhtml"), wxEDITOR_MEDIA_EBOOK, wxT("html"), wxT("txt")},
    {wxT("Text files"), wxT("txt"), wxEDITOR_MEDIA_EBOOK, wxT("txt"), wxT("txt")},
    {wxT("Image files"), wxT("jpg;jpeg;png;bmp;gif;tif;tiff"), wxEDITOR_MEDIA_IMAGE, wxT("png"), wxT("png")},
    {wxT("CSS files"), wxT("css"), wxEDITOR_MEDIA_DOCUMENT, wxT("txt"), wxT("txt")},
    {wxT("Epub files"), wxT("epub"), wxEDITOR_MEDIA_EBOOK, wxT("epub"), wxT("epub")},
    {wxT("MobiPocket files"), wxT("mobi"), wxEDITOR_MEDIA_EBOOK, wxT("mobi"), wxT("mobi")},
};

const wxChar* const kDefaultStrings[] = {wxT("Table of Contents"), wxT("Cover Page"),
                                         wxT("Contributions by")};

} // namespace

std::unique_ptr<pnPrivateEnvironmentVariable> ebPrepareEnvironment()
{
    if (getenv("GDK_GL"))
        return nullptr;
    return std::make_unique<pnPrivateEnvironmentVariable>("GDK_GL", "disable");
}

ebApp& wxGetApp()
{
    return *static_cast<ebApp*>(wxApp::GetInstance());
}

ebMainFrame* GetMainFrame() { return g_mainFrame; }
void SetMainFrame(ebMainFrame* mainFrame) { g_mainFrame = mainFrame; }

int ebGetRequestedExitStatus() { return g_requestedExitStatus; }

wxString ebNoDisplayMessage(bool batch)
{
    const wxString command = wxT("\n    xvfb-run -a pimbrel -b book.ebkproj");
    if (batch)
        return _("Pimbrel could not open a display. The batch build (-b) needs one too: the toolkit that draws the "
                 "cover and lays out text cannot start without it.\nOn a machine without a display, run the build "
                 "under a virtual one (from the package xvfb):")
               + command;
    return _("Pimbrel could not open a display to show its window on (is DISPLAY set?).\nTo build a book on a "
             "machine without a display, run the batch build under a virtual one (from the package xvfb):")
           + command;
}

int ebRunProgram(int argc, char** argv)
{
    // Until start-up runs, the toolkit's own words on a start that failed
    // are held back.
    HeldLogRecords().clear();
    g_startUpReached = false;
    g_requestedExitStatus = -1;
    delete wxLog::SetActiveTarget(new HoldingLog);
    const int result = wxEntry(argc, argv);
    if (g_startUpReached) {
        // Start-up ends the program itself after "-v", "-h" and a batch
        // build, with a status of its own choosing.
        return g_requestedExitStatus >= 0 ? g_requestedExitStatus : result;
    }

    // The toolkit could not start, which on this platform means that it
    // found no display.  What needs none is still done: the usage, the
    // version and the complaint about a bad command line.
    wxMessageOutput* previousOutput = wxMessageOutput::Set(new wxMessageOutputStderr);
    wxArrayString args;
    for (int i = 0; i < argc; ++i) {
        // Only the switches and whether a project is named matter here: a
        // name that is no UTF-8 is still a name.
        wxString arg = wxString::FromUTF8(argv[i]);
        if (arg.empty())
            arg = wxString(argv[i], wxConvISO8859_1);
        args.Add(arg);
    }
    wxString projectFile;
    bool batch = false;
    int status = ebReadCommandLine(args, wxGetCwd(), projectFile, batch);
    if (status < 0) {
        WriteLine(stderr, ebNoDisplayMessage(batch));
        status = 1;
    }
    delete wxMessageOutput::Set(previousOutput);
    return status;
}

wxString ebFindApplicationFolder(const wxString& argv0, const wxString& cwd)
{
    const wxString found = pnFindAppPath(argv0, cwd, kEnvAppDir, wxT("Pimbrel"));
    wxString fromEnvironment;
    if (wxGetEnv(kEnvAppDir, &fromEnvironment) && !fromEnvironment.empty())
        return found;
    if (found.empty())
        return found;
    // Installed: <prefix>/bin/pimbrel with its files in <prefix>/share/pimbrel.
    wxFileName installed = wxFileName::DirName(found);
    installed.RemoveLastDir();
    installed.AppendDir(wxT("share"));
    installed.AppendDir(wxT("pimbrel"));
    if (wxFileName(found).GetFullName() == wxT("bin") && installed.DirExists()
        && !wxFileExists(QuenlarkFileUtilities::AppendPaths(found, kResourceArchive, wxT("/")))) {
        wxString path = installed.GetPath();
        return path;
    }
    return found;
}

ebApp::ebApp() : m_dialogue([] { return static_cast<wxWindow*>(GetMainFrame()); })
{
    m_editorCommandManager.Init();
    m_editorCommandManager.m_firstMenuId = 2100;
    m_editorCommandManager.m_lastMenuId = 2150;
    CreateThumbnailCache();
    m_portability.Init();
    m_designerServices = std::make_unique<cdBrowserDesignerServices>(&m_imageBrowserSettings);
    m_preferencesHost = std::make_unique<AppPreferencesHost>(*this);
    m_speechHost = std::make_unique<AppSpeechHost>(*this);
    m_preferencesPages = std::make_unique<ebSpeechPreferencesPages>(*m_speechHost);
    m_projectContext = std::make_unique<AppProjectContext>(*this);
    m_projectHost = std::make_unique<ebProjectHost>(*m_projectContext, m_dialogue, m_noProjectWindow);
    m_lifeInstalls.Install(gvSetPortableStateQuery, [this] { return GetPortableState(); });
}

ebApp::~ebApp()
{
    // The hooks point into this object: they come off before any member goes.
    m_runInstalls.RemoveAll();
    m_lifeInstalls.RemoveAll();
    // Left by a start-up that ended early; the normal exit deleted it.
    delete m_imageCache;
    m_imageCache = nullptr;
}

ebPreferencesHost& ebApp::GetPreferencesHost()
{
    return *m_preferencesHost;
}

ebPreferencesPageProvider& ebApp::GetPreferencesPages()
{
    return *m_preferencesPages;
}

ebSpeechHost& ebApp::GetSpeechHost()
{
    return *m_speechHost;
}

cdDesignerServices& ebApp::GetDesignerServices()
{
    return *m_designerServices;
}

gvPortableState ebApp::GetPortableState() const
{
    gvPortableState state;
    state.m_dataDriveInUse = m_portability.m_dataDriveInUse;
    state.m_settingsFile = m_portability.m_settingsFile;
    state.m_dataDrive = m_portability.m_dataDrive;
    state.m_appDir = m_appDir;
    return state;
}

bool ebApp::OnInit()
{
    g_startUpReached = true;
    ReleaseHeldLog();
    wxArrayString args;
    for (int i = 0; i < argc; ++i)
        args.Add(argv[i]);
    return StartUp(args);
}

bool ebApp::StartUp(const wxArrayString& args)
{
    SetAppName(m_settings.m_shortAppName);
    // The Mac application menu's Preferences item and Help menu title have
    // no counterpart here.
    // Keeps the configuration file (~/.config/Pimbrel.conf) apart from the
    // user data folder (~/.local/share/Pimbrel).
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxLog::SetTimestamp(wxString());
    const wxString cwd = wxGetCwd();

    RegisterFileHandlers();
    InstallArtProvider();
    LoadThumbnailCacheIndex();

    wxString projectFile;
    if (!ParseCommandLine(args, cwd, projectFile))
        return false;
    // A batch build never waits for a person: from here on its messages go
    // to standard error and any dialog is answered at once.
    std::unique_ptr<BatchGuard> batchGuard;
    if (m_batchMode && !projectFile.empty())
        batchGuard.reset(new BatchGuard);
    InstallInterfaceHooks();
    if (!OpenConfiguration(args, cwd, !batchGuard))
        return false;

    // A batch build shows no window: the help, the toolbar description and
    // the main window are left out.
    const bool windows = !batchGuard;
    InitializeLocaleAndResources();
    InitializeStringTable();
    InitializePronunciationTable();
    if (windows)
        InitializeHelp();
    LoadCommands();

    // The toolkit ignores the single-document flag: at most one project stays
    // open through SetMaxDocsOpen(1) in RegisterDocumentTemplate.
    m_docManager = new ebDocManager;
    LoadSettings();
    if (windows)
        InitializeToolbars();
    RegisterDocumentTemplate();
    if (windows)
        CreateMainFrame();

    if (m_batchMode && !projectFile.empty()) {
        g_requestedExitStatus = BatchBuild(projectFile);
        // The toolkit runs no exit work after a start-up that returns false:
        // what start-up made is given back here, and nothing is saved.
        ReleaseServices();
        return false;
    }

    OpenStartupProject(projectFile);
    // From the event loop, over the window on screen: shown modally from
    // here it could end up beneath the window, which looks frozen.
    if (m_settings.m_showWelcomeDialog)
        g_mainFrame->CallWhenOnScreen([this] { ShowWelcomeDialog(); });
    return true;
}

void ebApp::RegisterFileHandlers()
{
    // The help book and the program's pages need the type of a file only to
    // tell HTML from pictures, which the file system knows by the extension.
    // Asked of the desktop's type database it would read that whole database
    // and look up an icon for every type in it, a large part of start-up.
    wxSystemOptions::SetOption(wxT("filesys.no-mimetypesmanager"), 1);
    static bool memoryHandlerAdded = false;
    if (!memoryHandlerAdded) {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        memoryHandlerAdded = true;
    }
    AddImageHandler(new wxPNGHandler);
    AddImageHandler(new wxJPEGHandler);
    AddImageHandler(new wxGIFHandler);
    AddImageHandler(new wxTIFFHandler);
    AddImageHandler(new wxPCXHandler);
    AddImageHandler(new wxXPMHandler);
    AddImageHandler(new wxICOHandler);
}

void ebApp::InstallArtProvider()
{
    // Once for the process: the toolkit owns the provider.
    static bool installed = false;
    if (!installed) {
        wxArtProvider::Push(new ebArtProvider);
        installed = true;
    }
}

void ebApp::CreateThumbnailCache()
{
    if (m_imageCache)
        return;
    m_imageCache = new wxImageCache;
    m_imageCache->SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
}

void ebApp::LoadThumbnailCacheIndex()
{
    // Made again when an earlier exit in this process deleted it.
    CreateThumbnailCache();
    // A private folder of the user's in the temporary folder; a name taken by
    // anything else leaves the cache disabled and the choosers without it.
    m_imageCache->SetCacheStorageFolderFromTemp();
    m_imageCache->LoadCacheIndex();
}

int ebReadCommandLine(const wxArrayString& args, const wxString& cwd, wxString& projectFile, bool& batch)
{
    std::vector<wxWCharBuffer> buffers;
    std::vector<wxChar*> pointers;
    for (const wxString& arg : args)
        buffers.push_back(arg.wc_str());
    for (wxWCharBuffer& buffer : buffers)
        pointers.push_back(buffer.data());
    pointers.push_back(nullptr);

    wxCmdLineParser parser(g_cmdLineDesc);
    parser.SetCmdLine(static_cast<int>(buffers.size()), pointers.data());
    int parsed;
    {
        wxLogNull quiet;
        parsed = parser.Parse(true);
    }
    if (parsed != 0)
        return 1;
    if (parser.Found(wxT("h"))) {
        WriteText(stdout, parser.GetUsageString());
        return 0;
    }
    if (parser.Found(wxT("v"))) {
        WriteLine(stdout, pnGetProgramVersionLine());
        return 0;
    }
    projectFile.clear();
    if (parser.GetParamCount() > 0) {
        wxFileName name(parser.GetParam(0));
        name.Normalize(wxPATH_NORM_TILDE | wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG,
                       cwd);
        projectFile = name.GetFullPath();
    }
    // A batch build needs its project: without one the program would start a
    // window that nobody may answer.
    if (parser.Found(wxT("b")) && projectFile.empty()) {
        WriteLine(stderr, _("The switch -b needs a project file to build."));
        WriteText(stderr, parser.GetUsageString());
        return 1;
    }
    batch = parser.Found(wxT("b"));
    return -1;
}

bool ebApp::ParseCommandLine(const wxArrayString& args, const wxString& cwd, wxString& projectFile)
{
    g_requestedExitStatus = ebReadCommandLine(args, cwd, projectFile, m_batchMode);
    return g_requestedExitStatus < 0;
}

void ebApp::InstallInterfaceHooks()
{
    // A second start-up of this object (tests run several) installs afresh.
    RemoveInterfaceHooks();
    // Dialogs that do not fit the screen scroll; the file helpers' "try
    // again?" questions become message boxes (in batch mode they answer No).
    m_runInstalls.Install(pnSetDialogLayoutAdaptation, true);
    if (!m_batchMode) {
        // Asked after the message-box hook: the program's message box, which
        // that hook shows instead of the toolkit's, comes here too.
        m_runInstalls.Add(std::make_unique<StartUpDialogs>());
        m_runInstalls.Install(pnSetFileQuestion, pnMessageBoxFileQuestion());
        // Message boxes with the window icon of their kind, wide enough for
        // their caption and closed by Escape.
        m_runInstalls.Install(pnSetProgramMessageBoxes, true);
    }
    if (!m_bitmapChooser)
        m_bitmapChooser = std::make_unique<wxFileBrowserBitmapChooser>();
    m_runInstalls.Install(pnColourSwatch::SetBitmapChooser, m_bitmapChooser.get());
    // Every dialog opens help and asks whether to show tool tips here.
    m_runInstalls.Install(wxUICustomization::Set, &m_uiCustomization);
}

void ebApp::RemoveInterfaceHooks()
{
    m_runInstalls.RemoveAll();
}

bool ebApp::OpenConfiguration(const wxArrayString& args, const wxString& cwd, bool mayAsk)
{
    wxString argv0 = wxStandardPaths::Get().GetExecutablePath();
    if (argv0.empty() && !args.empty())
        argv0 = args[0];
    m_appDir = ebFindApplicationFolder(argv0, cwd);
    if (!m_portability.DetectPortableMode(m_appDir, mayAsk)) {
        g_requestedExitStatus = 1;
        return false;
    }
    m_portableModeRequested = m_portability.m_runningFromExternalDrive;

    if (m_portability.m_runningFromExternalDrive || m_portability.m_dataDriveInUse)
        m_config = new ebSafeFileConfig(wxEmptyString, wxEmptyString, m_portability.m_settingsFile,
                                        wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    else
        m_config = new ebSafeFileConfig(m_settings.m_shortAppName, kVendorName, wxEmptyString,
                                        wxEmptyString, wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);

    // The configuration is m_config alone: no second configuration object
    // may appear on demand and write the same file at exit.
    wxConfigBase::DontCreateOnDemand();
    return true;
}

void ebApp::InitializeLocaleAndResources()
{
    wxString language;
    m_config->Read(kDisplayLanguageKey, &language);
    if (language.empty()) {
        language = kDefaultDisplayLanguage;
        m_config->Write(kDisplayLanguageKey, language);
    }
    m_locale.Initialize(language, m_appDir, kCatalogName);
    m_appResources.Init(m_appDir, GetLocalisedLocalFile(m_appDir, kResourceArchive));
}

void ebApp::InitializeHelp()
{
    ebRegisterXhtmlFilter();
    m_helpController = new ebHelpController(wxHF_DEFAULT_STYLE, nullptr);
    m_helpController->Initialize(GetHelpBookPath());
}

wxString ebApp::GetHelpBookPath()
{
    return GetLocalisedLocalFile(m_appDir, kHelpBook);
}

void ebApp::ShowHelp(const wxString& topic, wxWindow* parent)
{
    if (parent) {
        wxModalHelp(parent, GetHelpBookPath(), topic, kModalHelpStyle);
        return;
    }
    if (!m_helpController)
        return;
    if (topic.empty())
        m_helpController->DisplayContents();
    else
        m_helpController->DisplaySection(topic);
}

void ebApp::ShowHelp(int topic, wxWindow* parent)
{
    if (parent) {
        wxModalHelp(parent, GetHelpBookPath(), topic, kModalHelpStyle);
        return;
    }
    if (m_helpController)
        m_helpController->DisplaySection(topic);
}

void ebApp::LoadCommands()
{
    const wxString commandsFile = GetUserDataFile(pnCOMMANDS_FILE_NAME);
    if (wxFileExists(commandsFile))
        m_editorCommandManager.Load(commandsFile);
    InitializeCommands();
}

void ebApp::LoadSettings()
{
    m_settings.Init(GetPortableState());
    CopyApplicationData();
    m_settings.LoadConfig(*m_config, GetPortableState());
}

void ebApp::InitializeToolbars()
{
    FillToolBarCustomisationManager();
    // What the user hid or showed in earlier runs stays so.
    m_toolBarCustomisationManager.Load(kToolbarsPath, *m_config);
}

void ebApp::FillToolBarCustomisationManager()
{
    m_toolBarCustomisationManager.Clear();
    wxToolBarCustomisationInfo* info = new wxToolBarCustomisationInfo(ebMAIN_TOOLBAR_NAME);
    ebMainFrame::CreateCustomisation(info);
    m_toolBarCustomisationManager.Add(info);
}

void ebApp::RegisterDocumentTemplate()
{
    // The project's documents and views reach this application through the
    // template that makes them.
    new ebDocTemplate(m_docManager, *m_projectHost, _("Pimbrel Document"), wxT("*.ebkproj"), wxEmptyString,
                      wxT("ebkproj"), wxT("Pimbrel Document"), wxT("Pimbrel Document View"),
                      wxCLASSINFO(ebDocument), wxCLASSINFO(ebView));
    m_docManager->SetMaxDocsOpen(1);
}

void ebApp::CreateMainFrame()
{
    g_mainFrame = new ebMainFrame(m_docManager, nullptr, wxID_ANY, m_settings.m_longAppName,
                                  wxPoint(m_settings.m_windowX, m_settings.m_windowY),
                                  wxSize(m_settings.m_windowWidth, m_settings.m_windowHeight),
                                  wxDEFAULT_FRAME_STYLE);
    // A first start's default size is too small for the toolbar and the
    // Files page: the window takes the size they ask instead.  Any size and
    // place are kept on the display (a stored place may be from a larger one).
    g_mainFrame->PlaceAtStart(wxRect(m_settings.m_windowX, m_settings.m_windowY,
                                     m_settings.m_windowWidth, m_settings.m_windowHeight),
                              m_config && ebSettings::HasStoredWindowSize(*m_config),
                              m_config && ebSettings::HasStoredWindowPosition(*m_config));
    if (!m_batchMode)
        g_mainFrame->Show(true);
    if (m_settings.m_frameStatus == 2)
        g_mainFrame->Iconize(true);
    else if (m_settings.m_frameStatus == 3)
        g_mainFrame->Maximize(true);
    SetTopWindow(g_mainFrame);
}

wxString ebDescribeUnopenableProject(const wxString& projectFile)
{
    // Nothing at the path (no file, or a folder on its way missing or a
    // file), a folder, a device or a file this user may not read.
    const wxString problem = ebDescribeReadProblem(projectFile);
    if (problem.empty())
        return problem;
    if (problem == _("The file does not exist."))
        return wxString::Format(_("Could not find %s."), pnPathExcerpt(projectFile));
    return wxString::Format(_("Could not open %s."), pnPathExcerpt(projectFile)) + wxT(" ") + problem;
}

void ebApp::OpenStartupProject(const wxString& projectFile)
{
    // A project named on the command line that cannot be read (nothing at
    // its path, a folder, a pipe, a file the user may not read) is named,
    // with the reason the batch build gives.  The last project of an earlier
    // run that has gone since is passed over: the user did not ask for it.
    if (!projectFile.empty()) {
        const wxString problem = ebDescribeUnopenableProject(projectFile);
        if (!problem.empty())
            m_projectHost->Dialogue().Report(problem, m_settings.m_longAppName, wxOK | wxICON_EXCLAMATION);
        else
            m_docManager->CreateDocument(projectFile, wxDOC_SILENT);
        return;
    }
    wxFileHistory* history = m_docManager->GetFileHistory();
    if (!m_settings.m_loadLastDocument || !history || history->GetCount() == 0)
        return;
    const wxString last = history->GetHistoryFile(0);
    if (wxFileExists(last))
        m_docManager->CreateDocument(last, wxDOC_SILENT);
}

void ebApp::ShowWelcomeDialog()
{
    ebWelcomeDialog dialog(g_mainFrame, ID_WELCOMEDIALOG, _("Welcome to Pimbrel"), wxDefaultPosition, wxSize(400, 300),
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) {
            dialog.CentreOnParent();
            dialog.Raise();
        }
    });
    if (dialog.ShowModal() == ID_WELCOMEDIALOG_NEW_PROJECT)
        m_docManager->CreateDocument(wxEmptyString, wxDOC_NEW);
}

int ebApp::OnExit()
{
    ShutDown();
    wxApp::OnExit();
    return 0;
}

void ebApp::ShutDown()
{
    if (!m_config) {
        RemoveInterfaceHooks();
        return;
    }
    if (m_docManager && m_docManager->GetFileHistory()) {
        m_config->SetPath(wxT("/FileHistory"));
        m_docManager->FileHistorySave(*m_config);
        m_config->SetPath(wxT("/"));
    }
    m_settings.SaveConfig(*m_config, GetPortableState());
    m_toolBarCustomisationManager.Save(kToolbarsPath, *m_config);
    // A commands file that cannot be written stays as it was; the user is
    // told why, as for the settings below.
    const wxString commandsFile = GetUserDataFile(pnCOMMANDS_FILE_NAME);
    errno = 0;
    if (!m_editorCommandManager.Save(commandsFile)) {
        const int error = errno;
        WriteLine(stderr, _("The editor commands were not saved.") + wxT(" ") +
                              QuenlarkFileUtilities::DescribeWriteFailure(commandsFile, error));
    }

    // The choosers wrote the cache's changes as they closed.
    delete m_imageCache;
    m_imageCache = nullptr;
    delete m_docManager;
    m_docManager = nullptr;
    delete m_helpController;
    m_helpController = nullptr;
    // The configuration is written through the safe save; a file that
    // cannot be written (or is no regular file) stays as it was, and the
    // user who closed the program is told why where a closing program can.
    if (auto* config = dynamic_cast<ebSafeFileConfig*>(m_config)) {
        if (!config->Flush()) {
            WriteLine(stderr, _("The settings were not saved.") + wxT(" ") + config->GetFlushFailure());
            config->DiscardChanges();
        }
    }
    delete m_config;
    m_config = nullptr;
    RemoveInterfaceHooks();
}

void ebApp::ReleaseServices()
{
    if (g_mainFrame) {
        ebMainFrame* mainFrame = g_mainFrame;
        SetMainFrame(nullptr);
        delete mainFrame;
    }
    delete m_docManager;
    m_docManager = nullptr;
    delete m_helpController;
    m_helpController = nullptr;
    if (ebSafeFileConfig* config = dynamic_cast<ebSafeFileConfig*>(m_config))
        config->DiscardChanges();
    delete m_config;
    m_config = nullptr;
    RemoveInterfaceHooks();
}

void ebApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                            const wxChar* msg)
{
    // The toolkit's own handler shows a modal dialog, which a damaged
    // settings file could bring up in a batch run with nobody to close it.
    // The assertion is written to standard error and the program goes on.
    WriteLine(stderr, wxString::Format(wxT("%s:%d: assertion \"%s\" failed in %s()%s%s"), file, line, cond, func,
                                       msg && *msg ? wxT(": ") : wxT(""), msg ? msg : wxT("")));
}

wxString ebApp::GetFullAppPath(const wxString& name) const
{
    if ((!m_appDir.empty() && m_appDir.Last() == '/') || name.StartsWith(wxT("/")))
        return m_appDir + name;
    return m_appDir + wxT("/") + name;
}

wxString ebApp::GetUserDataFile(const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(gvGetUserAppDataDirectory(), name, wxT("/"));
}

void ebApp::InitializeStringTable()
{
    for (const wxChar* name : kDefaultStrings)
        m_stringTable.AddString(name, name);
    {
        wxLogNull quiet;
        m_stringTable.LoadFile(GetUserDataFile(kStringsFile));
    }
}

bool ebApp::SaveStringTable()
{
    return m_stringTable.SaveFile(GetUserDataFile(kStringsFile));
}

void ebApp::InitializePronunciationTable()
{
    const wxString path = GetUserDataFile(kPronunciationFile);
    if (wxFileExists(path)) {
        m_pronunciationTable.LoadFile(path);
        m_pronunciationTable.Index();
    }
    m_espeak.m_pronunciationTable = &m_pronunciationTable;
}

void ebApp::SavePronunciationTable()
{
    m_pronunciationTable.SaveFile(GetUserDataFile(kPronunciationFile));
}

void ebApp::InitializeCommands()
{
    for (const DefaultFileType& row : kDefaultFileTypes) {
        if (m_editorCommandManager.GetFileType(row.name, wxEDITOR_LOOKUP_BY_NAME))
            continue;
        wxEditorCommands fileType(row.name, wxEmptyString, row.extensions, row.mediaType);
        fileType.InitializeDefaults(row.viewExtension, row.editExtension);
        m_editorCommandManager.AddFileType(fileType);
    }
}

bool ebApp::CopyApplicationData()
{
    wxLogNull quiet;
    const wxString userDir = gvGetUserAppDataDirectory(m_settings.m_longAppName);
    if (!wxDirExists(userDir))
        QuenlarkFileUtilities::MkDirRecursively(userDir);
    QuenlarkFileUtilities::CopyDir(GetFullAppPath(kTemplatesFolder),
                                   QuenlarkFileUtilities::AppendPaths(userDir, kTemplatesFolder, wxT("/")),
                                   true, wxT("*"), wxDIR_FILES);
    return true;
}

wxString ebApp::GetLocalisedLocalFile(const wxString& dir, const wxString& name)
{
    const wxString path = m_locale.GetValidCanonicalPathFile(dir, name);
    if (wxFileExists(path))
        return path;
    return QuenlarkFileUtilities::AppendPaths(dir, name, wxT("/"));
}

void ebApp::DeleteTemporaryFiles()
{
    wxLogNull quiet;
    for (const wxString& path : m_tempFiles) {
        if (wxFileExists(path))
            wxRemoveFile(path);
    }
}

int ebApp::BatchBuild(const wxString& projectFile)
{
    m_batchMode = true;
    const wxString problem = ebDescribeUnopenableProject(projectFile);
    if (!problem.empty()) {
        WriteLine(stderr, problem);
        return 1;
    }

    // Nothing in a batch build may wait for a person.
    BatchGuard guard;
    ebQuietProjectHost quietHost(&m_settings, &m_stringTable);
    pnInstalls quiet;
    for (wxObjectList::compatibility_iterator node = m_docManager->GetTemplates().GetFirst(); node;
         node = node->GetNext()) {
        if (auto* made = dynamic_cast<ebDocTemplate*>(static_cast<wxObject*>(node->GetData())))
            quiet.Install<const ebProjectHost*>([made](const ebProjectHost* host) { return made->SetHost(host); },
                                                &quietHost.Host());
    }

    int status = 1;
    ebDocument* project =
        wxDynamicCast(m_docManager->CreateDocument(projectFile, wxDOC_SILENT), ebDocument);
    if (!project) {
        // The project's own refusal names the file and says why; only when
        // it said nothing is there anything to add.
        if (quietHost.ReportCount() == 0)
            WriteLine(stderr, wxString::Format(_("Could not open %s."), pnPathExcerpt(projectFile)));
    } else {
        const wxString failureLine = _("*** Compilation failed.");
        wxString log;
        // Nothing is written, the cover image rendered first included, when
        // a file the build writes would replace one the book is made from.
        const bool sound = project->CheckBuildOutputs(log, project->m_autoGenerateCover);
        if (sound && project->m_autoGenerateCover && !project->RegenerateCoverDesign()) {
            // A book without its cover is no success.
            WriteLine(stderr, _("The cover image could not be made from the cover design."));
            WriteLine(stderr, failureLine);
        } else {
            const bool built = sound && project->Build(log);
            wxString reason;
            if (!built) {
                // The reason is the last message before the failure line; it
                // goes to standard error with that line, and only there.
                if (log.EndsWith(failureLine))
                    log.RemoveLast(failureLine.length());
                log.Trim();
                reason = log.AfterLast(wxT('\n'));
                log.RemoveLast(reason.length());
            }
            if (!log.empty())
                WriteText(stdout, log.EndsWith(wxT("\n")) ? log : log + wxT("\n"));
            if (built) {
                status = 0;
            } else {
                if (!reason.empty())
                    WriteLine(stderr, reason);
                WriteLine(stderr, failureLine);
            }
        }
        project->Modify(false);
        m_docManager->CloseDocuments(true);
    }
    return status;
}
