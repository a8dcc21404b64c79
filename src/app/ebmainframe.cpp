// The main window: construction, menus, toolbar and its customisation, title
// and book summary, and the enabled states of the commands.
#include "app/ebmainframe.h"

#include "app/ebapp.h"
#include "app/ebcheckerrun.h"
#include "app/ebfilehistory.h"
#include "app/ebhelp.h"
#include "app/ebmainpanel.h"
#include "app/ebpictures.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "project/ebview.h"
#include "widgets/gvhelpers.h"
#include "widgets/wxcustomisabletoolbar.h"
#include "widgets/wxtoolbarcustomisationdialog.h"

#include <wx/accel.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

const wxChar ebMAIN_TOOLBAR_NAME[] = wxT("Main Toolbar");

// How long a dialog waits for the main window to come on screen.  A window
// manager frames a window in a moment, but on a machine loaded many times
// over that has taken the best part of a minute.
constexpr int kPlacedOnScreenLimitMs = 120000;

wxRect ebMainFrameStartRect(const wxRect& settings, bool sizeStored, bool positionStored, const wxSize& fitting,
                            const wxRect& displayArea)
{
    wxRect rect = settings;
    if (!sizeStored) {
        rect.width = std::max(rect.width, fitting.x);
        rect.height = std::max(rect.height, fitting.y);
    }
    if (!positionStored) {
        rect.x = displayArea.x + (displayArea.width - rect.width) / 2;
        rect.y = displayArea.y + (displayArea.height - rect.height) / 2;
    }
    return ebKeepOnDisplay(rect, displayArea);
}

void ebWakeUpIdleTimer::Notify()
{
    wxWakeUpIdle();
}

wxIMPLEMENT_CLASS(ebMainFrame, wxDocParentFrame);

wxBEGIN_EVENT_TABLE(ebMainFrame, wxDocParentFrame)
    EVT_MENU_RANGE(ID_COMMAND_MENU_FIRST, ID_COMMAND_MENU_LAST, ebMainFrame::OnCommandMenu)
    EVT_MENU(ID_LAUNCH_BOOK, ebMainFrame::OnLaunchBook)
    EVT_UPDATE_UI(ID_LAUNCH_BOOK, ebMainFrame::OnUpdateLaunchBook)
    EVT_MENU(ID_DESIGN_COVER, ebMainFrame::OnDesignCover)
    EVT_UPDATE_UI(ID_DESIGN_COVER, ebMainFrame::OnUpdateDesignCover)
    EVT_MENU(ID_CHECK_BOOK, ebMainFrame::OnCheckBook)
    EVT_UPDATE_UI(ID_CHECK_BOOK, ebMainFrame::OnUpdateCheckBook)
    EVT_MENU(wxID_ABOUT, ebMainFrame::OnAbout)
    EVT_MENU(ID_SETTINGS, ebMainFrame::OnSettings)
    EVT_MENU(wxID_HELP_CONTENTS, ebMainFrame::OnHelpContents)
    EVT_UPDATE_UI(ID_PROJECT_PREFERENCES, ebMainFrame::OnUpdateDisable)
    EVT_UPDATE_UI(ID_COMPILE, ebMainFrame::OnUpdateDisable)
    EVT_MENU(ID_CUSTOMISE_TOOLBARS, ebMainFrame::OnCustomiseToolbars)
    EVT_MENU(ID_CUSTOMISE_THIS_TOOLBAR, ebMainFrame::OnCustomiseThisToolBar)
    EVT_MENU(ID_SHOW_SYMBOL, ebMainFrame::OnShowSymbol)
    EVT_MENU(ID_CLEAR_LOG, ebMainFrame::OnClearLog)
    EVT_MENU(ID_TEXT_TO_MP3, ebMainFrame::OnTextToMP3)
    EVT_UPDATE_UI(ID_TEXT_TO_MP3, ebMainFrame::OnUpdateTextToMP3)
    EVT_MENU(ID_SHOW_PROJECT_FOLDER, ebMainFrame::OnShowProjectFolder)
    EVT_UPDATE_UI(ID_SHOW_PROJECT_FOLDER, ebMainFrame::OnUpdateShowProjectFolder)
    EVT_MENU(ID_SHOW_PRONUNCIATIONS, ebMainFrame::OnShowPronunciationsEditor)
    EVT_IDLE(ebMainFrame::OnIdle)
    EVT_SHOW(ebMainFrame::OnShow)
    EVT_SIZE(ebMainFrame::OnSize)
wxEND_EVENT_TABLE()

ebMainFrame::ebMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, wxT("frame"))
{
    // The document parent frame binds its own close handler, which closes
    // the project at once; handlers bound later run first, so this one asks
    // its questions (a running audio batch, the portable-mode file) while the
    // project is still open, and a No leaves everything as it was.  Only
    // when it lets the close go on does the toolkit's handler close the
    // project (asking to save it) and the window.
    Bind(wxEVT_CLOSE_WINDOW, &ebMainFrame::OnCloseWindow, this);
    SetIcon(ebGetAppIcon());
    m_wakeUpTimer.Start(100, wxTIMER_CONTINUOUS);

    RecreateToolbar();
    CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0);

    m_mainPanel = new ebMainPanel(this, wxID_ANY);
    SetEditorProperties();

    CreateMenus();
    Bind(wxEVT_CHAR_HOOK, &ebMainFrame::OnCharHook, this);
    SetMinSize(wxSize(ebMAIN_FRAME_MIN_WIDTH, ebMAIN_FRAME_MIN_HEIGHT));
}

ebMainFrame::~ebMainFrame()
{
    m_wakeUpTimer.Stop();
    StopChecking();
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
}

wxSize ebMainFrame::GetFittingSize()
{
    wxSize client = m_mainPanel->GetUnscrolledSize();
    // A toolbar narrower than its tools hides the last ones behind an arrow.
    if (wxToolBar* toolbar = GetToolBar(); toolbar && toolbar->IsShown())
        client.x = std::max(client.x, toolbar->GetBestSize().x);
    // The outer size adds the menu bar, toolbar and status bar (and the
    // window manager's frame, once known) to the panel's.
    return ClientToWindowSize(client);
}

void ebMainFrame::PlaceAtStart(const wxRect& settings, bool sizeStored, bool positionStored)
{
    m_startSettings = settings;
    m_startSizeStored = sizeStored;
    m_startPositionStored = positionStored;
    PlaceForStart(false);
    // The window manager may put the window where it likes: it is placed
    // again once on screen.
    m_startPlaced = false;
    CallWhenOnScreen([this] {
        if (!IsMaximized() && !IsIconized())
            PlaceForStart(true);
        m_startPlaced = true;
    });
}

void ebMainFrame::PlaceForStart(bool onScreen)
{
    int display = wxDisplay::GetFromPoint(m_startSettings.GetPosition());
    if (display == wxNOT_FOUND)
        display = 0;
    const wxRect rect = ebMainFrameStartRect(m_startSettings, m_startSizeStored, m_startPositionStored,
                                             GetFittingSize(),
                                             wxDisplay(static_cast<unsigned>(display)).GetClientArea());
    SetSize(rect);
    if (onScreen) {
        // The toolkit skips a move to where it believes the window is, so
        // the move goes by way of a neighbouring point.
        Move(rect.GetPosition() + wxPoint(1, 0));
        Move(rect.GetPosition());
    }
    m_startFrameWidth = GetSize().x - GetClientSize().x;
}

void ebMainFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_onScreen)
        m_sizedOnScreen = true;
    // The window manager's frame becomes known some time after the window
    // is mapped, and until then the toolkit counts it as nothing: when it
    // turns out to be wider than the start place allowed for, that place
    // is made again once, or the frame's room would come from the toolbar.
    if (m_startFrameWidth < 0 || !m_onScreen || IsMaximized() || IsIconized())
        return;
    if (GetSize().x - GetClientSize().x != m_startFrameWidth) {
        m_startFrameWidth = -1;
        CallAfter([this] {
            PlaceForStart(true);
            m_startFrameWidth = -1;
        });
    }
}

void ebMainFrame::CreateMenus()
{
    wxMenu* fileMenu = new wxMenu;
    fileMenu->Append(wxID_NEW, _("&New...\tCtrl+N"), _("Creates a new project."));
    fileMenu->Append(wxID_OPEN, _("&Open...\tCtrl+O"), _("Opens an existing project."));
    fileMenu->Append(wxID_CLOSE, _("&Close\tCtrl+W"), _("Closes the current project."));
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_SAVE, _("&Save\tCtrl+S"), _("Saves the current project."));
    fileMenu->Append(wxID_SAVEAS, _("Save &As...\tF12"), _("Saves the current project to a new location."));
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_COMPILE, _("C&ompile\tF5"), _("Compiles the project to an epub."));
    fileMenu->Append(ID_CHECK_BOOK, _("C&heck\tF6"), _("Checks the epub file."));
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_TEXT_TO_MP3, _("C&reate Audio Files...\tShift+Ctrl+M"),
                     _("Generates audio files (WAV or MP3)."));
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, _("E&xit"), _("Quits Pimbrel."));

    wxMenu* editMenu = new wxMenu;
    editMenu->Append(ID_PROJECT_PREFERENCES, _("&Project Preferences...\tCtrl+K"),
                     _("Edits the Project Preferences."));
    editMenu->Append(ID_DESIGN_COVER, _("&Design Cover...\tCtrl+D"), _("Opens the Cover Designer."));

    // The recently used projects follow the File menu's last item.
    wxDocManager* manager = GetDocumentManager();
    wxConfigBase* config = wxTheApp ? wxGetApp().m_config : nullptr;
    if (manager && manager->GetFileHistory()) {
        manager->FileHistoryUseMenu(fileMenu);
        if (config) {
            config->SetPath(wxT("/FileHistory"));
            gvLoadFileHistory(*manager->GetFileHistory(), *config);
            config->SetPath(wxT("/"));
        }
    }

    wxMenu* viewMenu = new wxMenu;
    viewMenu->Append(ID_SETTINGS, _("&Preferences...\tCtrl+T"), _("Edits the global Preferences."));
    viewMenu->Append(ID_CUSTOMISE_TOOLBARS, _("Customise &Toolbars..."), _("Edits the toolbar appearance."));
    viewMenu->Append(ID_SHOW_PRONUNCIATIONS, _("&Manage Pronunciations...\tShift+Ctrl+P"),
                     _("Manages replacement pronunciations."));
    viewMenu->AppendSeparator();
    viewMenu->Append(ID_CLEAR_LOG, _("&Clear Log"), _("Clears the log window."));
    viewMenu->AppendSeparator();
    viewMenu->Append(ID_LAUNCH_BOOK, _("&Launch Book\tF10"), _("Launches the compiled book."));
    viewMenu->Append(ID_SHOW_PROJECT_FOLDER, _("&Show Project Folder\tShift+Ctrl+F"), _("Opens the project folder."));

    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(wxID_HELP_CONTENTS, _("&Help Contents"), _("Shows the online help."));
    helpMenu->Append(wxID_ABOUT, _("&About Pimbrel"), _("Gives information about Pimbrel."));

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    menuBar->Append(editMenu, _("&Edit"));
    menuBar->Append(viewMenu, _("&View"));
    menuBar->Append(helpMenu, _("&Help"));
    SetMenuBar(menuBar);
}

namespace {

// The enabled menu item, in the menu or its submenus, whose accelerator is
// the key with exactly these modifiers (wxACCEL_ flags); null for none.
wxMenuItem* FindAcceleratorItem(const wxMenu& menu, int flags, int keyCode)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            if (wxMenuItem* found = FindAcceleratorItem(*item->GetSubMenu(), flags, keyCode))
                return found;
            continue;
        }
        std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        if (accelerator && accelerator->GetFlags() == flags && accelerator->GetKeyCode() == keyCode)
            return item->IsEnabled() ? item : nullptr;
    }
    return nullptr;
}

// Whether the window is a text field (also the text of a combo box or a
// spin control) and the key one that text fields use: typing, moving,
// deleting, selecting all, the clipboard, undo and redo.  The spin control's
// base class has no class information of its own, so the toolkit's type
// test would take every control for one: the language's is asked.
bool KeyEditsText(const wxWindow* window, const wxKeyEvent& event)
{
    if (!window || (!dynamic_cast<const wxTextEntry*>(window) && !dynamic_cast<const wxSpinCtrlBase*>(window)))
        return false;
    if (event.AltDown())
        return false;
    const int code = event.GetKeyCode();
    if (!event.ControlDown())
        return code < WXK_F1 || code > WXK_F24;
    switch (code) {
    case 'A': case 'C': case 'V': case 'X': case 'Z': case 'Y':
    case WXK_INSERT: case WXK_DELETE: case WXK_BACK:
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_HOME: case WXK_END:
        return true;
    default:
        return false;
    }
}

} // namespace

void ebMainFrame::OnCharHook(wxKeyEvent& event)
{
    // The toolkit offers a key to the control with the focus before the
    // menus, and a control with a binding of its own for it keeps it (the
    // content list moves its cursor on Ctrl+N): a menu's key goes to the
    // menu first, unless a text field needs it for editing.
    event.Skip();
    wxMenuBar* menuBar = GetMenuBar();
    if (!menuBar || KeyEditsText(FindFocus(), event))
        return;
    int flags = wxACCEL_NORMAL;
    if (event.ControlDown())
        flags |= wxACCEL_CTRL;
    if (event.AltDown())
        flags |= wxACCEL_ALT;
    if (event.ShiftDown())
        flags |= wxACCEL_SHIFT;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i) {
        if (wxMenuItem* item = FindAcceleratorItem(*menuBar->GetMenu(i), flags, event.GetKeyCode())) {
            event.Skip(false);
            ProcessCommand(item);
            return;
        }
    }
}

void ebMainFrame::CallWhenOnScreen(const std::function<void()>& work)
{
    if (m_onScreen)
        CallAfter(work);
    else
        m_onScreenWork.push_back(work);
}

bool ebMainFrame::IsPlacedOnScreen() const
{
    if (!m_onScreen || !m_startPlaced)
        return false;
    // Until the window manager has framed the window, the toolkit lays it out
    // at a placeholder size of a few pixels, and it may still have that size
    // when it comes on screen (one maximized from the start gets its size
    // only then): a dialog centred over it would land in a corner.  The
    // window manager makes it no smaller than its least size, and whatever
    // size it gives comes with a size event.
    const wxSize least = GetMinSize();
    const wxSize size = GetSize();
    return m_sizedOnScreen || (size.x >= least.x && size.y >= least.y);
}

void ebMainFrame::WaitUntilPlacedOnScreen()
{
    const wxWeakRef<ebMainFrame> self(this);
    bool late = false;
    const auto waiting = [&self, &late] {
        return !late && self && !self->IsBeingDeleted() && self->IsShown() && !self->IsIconized()
               && !self->IsPlacedOnScreen();
    };
    if (!waiting())
        return;
    // Meanwhile the program is as busy as under the dialog it is about to
    // show, perhaps half way through opening a project: the user's clicks
    // and keys must not start other work.
    wxWindowDisabler disabled;
    // A window manager that never frames the window would leave the program
    // waiting with nothing on screen: after a while the question comes on
    // its own.
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&late](wxTimerEvent&) {
        late = true;
        wxWakeUpIdle();
    });
    limit.StartOnce(kPlacedOnScreenLimitMs);
    // The window comes on screen from the event loop, and is placed from its
    // queue of work.  A dialog that this loop runs meanwhile runs a loop of
    // its own: this one ends at the first idle moment in which it is the
    // innermost again.
    wxGUIEventLoop loop;
    bool ending = false;
    const auto check = [&](wxIdleEvent& event) {
        event.Skip();
        if (!ending && !waiting() && wxEventLoopBase::GetActive() == &loop) {
            ending = true;
            loop.ScheduleExit();
        }
    };
    wxTheApp->Bind(wxEVT_IDLE, check);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, check);
}

void ebMainFrame::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown() || m_onScreen)
        return;
    m_onScreen = true;
    for (const std::function<void()>& work : m_onScreenWork)
        CallAfter(work);
    m_onScreenWork.clear();
}

// ---------------------------------------------------------------------------
// The open project

ebDocument* ebMainFrame::GetCurrentDocument() const
{
    ebDocument* doc = GetOpeningOrCurrentDocument();
    return doc && doc->IsLoaded() ? doc : nullptr;
}

ebDocument* ebMainFrame::GetOpeningOrCurrentDocument() const
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || manager->GetDocuments().empty())
        return nullptr;
    return wxDynamicCast(manager->GetDocuments().GetFirst()->GetData(), ebDocument);
}

ebView* ebMainFrame::GetCurrentView() const
{
    ebDocument* doc = GetCurrentDocument();
    return doc ? wxDynamicCast(doc->GetFirstView(), ebView) : nullptr;
}

bool ebMainFrame::SaveEdits()
{
    return !m_mainPanel || m_mainPanel->SaveEdits();
}

void ebMainFrame::CommitPendingEdits()
{
    SaveEdits();
}

bool ebMainFrame::CommitPendingEditsBeforeClose()
{
    return SaveEdits();
}

void ebMainFrame::AppendToLog(const wxString& text)
{
    if (m_mainPanel)
        m_mainPanel->AppendToLog(text);
}

void ebMainFrame::ShowLogPage()
{
    if (m_mainPanel)
        m_mainPanel->ShowPage(ebLOG_PAGE);
}

void ebMainFrame::SetEditorProperties()
{
    if (!m_mainPanel || !wxTheApp)
        return;
    m_mainPanel->SetEditorFont(wxGetApp().m_settings.m_editorFont);
}

// ---------------------------------------------------------------------------
// Title and book summary

wxString ebMainFrame::MakeTitle(const wxString& projectFile, const wxString& appName)
{
    const wxString name = wxFileName(projectFile).GetName();
    if (name.empty())
        return appName;
    return name + wxT(" - ") + appName;
}

void ebMainFrame::RefreshTitle()
{
    const wxString appName = wxGetApp().m_settings.m_longAppName;
    ebDocument* doc = GetCurrentDocument();
    if (!doc) {
        SetTitle(appName);
        return;
    }
    // A project not yet saved has no file: its name stands in.
    const wxString file = doc->GetFilename().empty() ? doc->GetUserReadableName() : doc->GetFilename();
    SetTitle(MakeTitle(file, appName));
}

void ebMainFrame::UpdateTitle(ebTitleFor titleFor)
{
    const bool noProject = titleFor == ebTitleFor::NoProject;
    if (noProject) {
        StopChecking();
        // How the project's last audio run ended is no news for the next
        // project; a run still going shows its progress there on.
        if (wxGetApp().m_batchEncoder.m_state == wxBATCH_STATE_IDLE)
            SetStatusText(wxEmptyString, 1);
    }
    if (noProject || !GetCurrentDocument())
        SetTitle(wxGetApp().m_settings.m_longAppName);
    else
        RefreshTitle();
    UpdateMainPanel(noProject ? ebPanelUpdate::Clear : ebPanelUpdate::SummaryAndFiles);
}

void ebMainFrame::UpdateMainPanel(ebPanelUpdate update)
{
    if (!m_mainPanel)
        return;
    ebDocument* doc = GetCurrentDocument();
    if (!doc || update == ebPanelUpdate::Clear) {
        m_mainPanel->ClearFiles();
        m_mainPanel->SetSummary(_("<no title>"), _("<no author>"), _("<no publisher>"), wxNullBitmap);
        return;
    }
    if (update == ebPanelUpdate::SummaryAndFiles) {
        // The project may have replaced its content entries (Project
        // Properties copies them back): the fields follow.
        m_mainPanel->RefreshFiles();
    }
    const ebFileLocations& loc = doc->m_fileLocations;
    wxString cover = loc.m_coverImageFile;
    if (!cover.empty() && !QuenlarkFileUtilities::IsAbsolutePath(cover))
        cover = QuenlarkFileUtilities::AppendPaths(loc.m_projectFolder, cover, wxT("/"));
    wxBitmap thumbnail = ebMakeThumbnail(cover, ebTHUMBNAIL_BOX);
    if (!thumbnail.IsOk())
        thumbnail = ebGetPicture(wxT("blankcover"));
    m_mainPanel->SetSummary(doc->m_basicInfo.GetTitle(), doc->m_basicInfo.GetAuthor(),
                            doc->m_basicInfo.GetPublisher(), thumbnail);
}

// ---------------------------------------------------------------------------
// Enabled states

bool ebMainFrame::TryBefore(wxEvent& event)
{
    // A project still being opened (its file read, or the user asked about
    // it) is no project yet: the commands its view and the document manager
    // offer for one wait until it is open.
    const ebDocument* opening = GetOpeningOrCurrentDocument();
    if (opening && !opening->IsLoaded() && IsProjectCommand(event.GetId())) {
        if (event.GetEventType() == wxEVT_UPDATE_UI) {
            static_cast<wxUpdateUIEvent&>(event).Enable(false);
            return true;
        }
        if (event.GetEventType() == wxEVT_MENU)
            return true;
    }
    if (IsChecking() && (event.GetId() == ID_COMPILE || event.GetId() == ID_CHECK_BOOK)) {
        if (event.GetEventType() == wxEVT_UPDATE_UI) {
            static_cast<wxUpdateUIEvent&>(event).Enable(false);
            return true;
        }
        // A key pressed before the menus were brought up to date.
        if (event.GetEventType() == wxEVT_MENU)
            return true;
    }
    return wxDocParentFrame::TryBefore(event);
}

bool ebMainFrame::IsProjectCommand(int id)
{
    switch (id) {
    case wxID_SAVE:
    case wxID_SAVEAS:
    case wxID_CLOSE:
    case wxID_REVERT:
    case ID_COMPILE:
    case ID_PROJECT_PREFERENCES:
        return true;
    default:
        return false;
    }
}

void ebMainFrame::OnUpdateDisable(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

void ebMainFrame::OnUpdateDesignCover(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentDocument() != nullptr);
}

void ebMainFrame::OnUpdateShowProjectFolder(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentDocument() != nullptr);
}

void ebMainFrame::OnUpdateLaunchBook(wxUpdateUIEvent& event)
{
    ebDocument* doc = GetCurrentDocument();
    event.Enable(doc && !doc->m_fileLocations.m_destinationFile.empty());
}

void ebMainFrame::OnUpdateCheckBook(wxUpdateUIEvent& event)
{
    ebDocument* doc = GetCurrentDocument();
    event.Enable(doc && !doc->m_fileLocations.m_destinationFile.empty()
                 && !wxGetApp().m_settings.m_epubCheckCommand.empty());
}

// ---------------------------------------------------------------------------
// The toolbar

bool ebMainFrame::CreateCustomisation(wxToolBarCustomisationInfo* info)
{
    const struct {
        int id;
        const wxChar* name;
        const char* label;
        const char* shortHelp;
        const char* longHelp;
        const wxChar* picture;
    } tools[] = {
        {wxID_NEW, wxT("New project"), wxTRANSLATE("New"), wxTRANSLATE("Create project"),
         wxTRANSLATE("Creates a new project."), wxT("new_large")},
        {wxID_OPEN, wxT("Open project"), wxTRANSLATE("Open"), wxTRANSLATE("Open project"),
         wxTRANSLATE("Opens an existing project."), wxT("open_large")},
        {wxID_SAVE, wxT("Save project"), wxTRANSLATE("Save"), wxTRANSLATE("Save project"),
         wxTRANSLATE("Saves this project."), wxT("save_large")},
        {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr, nullptr},
        {ID_PROJECT_PREFERENCES, wxT("Edit project"), wxTRANSLATE("Edit"), wxTRANSLATE("Edit project"),
         wxTRANSLATE("Shows the project properties dialog"), wxT("editdoc24x24")},
        {ID_DESIGN_COVER, wxT("Design Cover"), wxTRANSLATE("Cover"), wxTRANSLATE("Design cover"),
         wxTRANSLATE("Shows the cover design dialog"), wxT("coverdesign24x24")},
        {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr, nullptr},
        {ID_COMPILE, wxT("Compile"), wxTRANSLATE("Compile"), wxTRANSLATE("Compile"),
         wxTRANSLATE("Compiles the project to an epub"), wxT("compile24x24")},
        {ID_CHECK_BOOK, wxT("Check"), wxTRANSLATE("Check"), wxTRANSLATE("Check epub consistency"),
         wxTRANSLATE("Checks epub file"), wxT("tick24x24")},
        {ID_LAUNCH_BOOK, wxT("Launch"), wxTRANSLATE("Launch"), wxTRANSLATE("Launch book"),
         wxTRANSLATE("Launches the ePub book"), wxT("launch24x24")},
        {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr, nullptr},
        {ID_SETTINGS, wxT("Preferences"), wxTRANSLATE("Options"), wxTRANSLATE("Options"),
         wxTRANSLATE("Shows the application preferences"), wxT("spanner_large")},
    };
    for (const auto& tool : tools) {
        if (!tool.name) {
            info->AddSeparator();
            continue;
        }
        info->AddButton(tool.id, tool.name, wxGetTranslation(tool.label), ebGetPicture(tool.picture),
                        wxGetTranslation(tool.shortHelp), wxGetTranslation(tool.longHelp));
    }
    info->m_labelsOffered = true;
    info->m_usingLabels = !gvHasSmallScreen(600);
    return true;
}

void ebMainFrame::RecreateToolbar()
{
    wxToolBarCustomisationInfo* info = wxGetApp().m_toolBarCustomisationManager.Find(ebMAIN_TOOLBAR_NAME);
    if (!info)
        return;
    long style = wxNO_BORDER | wxTB_FLAT | wxTB_HORIZONTAL;
    if (info->m_usingLabels)
        style |= wxTB_TEXT;

    wxToolBar* toolbar = GetToolBar();
    if (toolbar) {
        if (toolbar->GetWindowStyleFlag() != style)
            toolbar->SetWindowStyleFlag(style);
        toolbar->ClearTools();
    } else {
        wxCustomisableToolBar* customisable = new wxCustomisableToolBar(this, wxID_ANY, wxDefaultPosition,
                                                                        wxDefaultSize, style);
        customisable->SetCustomisationName(ebMAIN_TOOLBAR_NAME);
        SetToolBar(customisable);
        customisable->SetHelpText(_("The toolbar gives you easy access to commonly used commands."));
        toolbar = customisable;
    }
    toolbar->SetToolBitmapSize(wxSize(24, 24));

    info->Reset(toolbar);
    while (info->GetNextItem())
        info->CreateTool();
    toolbar->Realize();
    toolbar->Show(info->m_shown);
    SendSizeEvent();
}

void ebMainFrame::OnCustomiseToolbars(wxCommandEvent&)
{
    ShowToolBarCustomisation(wxEmptyString, nullptr);
}

void ebMainFrame::OnCustomiseThisToolBar(wxCommandEvent& event)
{
    ShowToolBarCustomisation(event.GetString(), nullptr);
}

void ebMainFrame::ShowToolBarCustomisation(const wxString& name, wxWindow* parent)
{
    if (!parent)
        parent = this;
    ebApp& app = wxGetApp();
    wxToolBarCustomisationDialog dialog;
    dialog.m_showToolTips = gvToolTipsShown();
    dialog.m_initialToolbar = name;
    dialog.Create(&app.m_toolBarCustomisationManager, parent, ID_CUSTOMISE_TOOLBARS_DIALOG,
                  _("Customise Toolbars"), wxDefaultPosition, wxSize(400, 300),
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The dialog edits the descriptions in place: its result says nothing.
    dialog.ShowModal();

    for (const wxString& changed : dialog.m_changedToolbars) {
        wxToolBarCustomisationInfo* info = app.m_toolBarCustomisationManager.Find(changed);
        if (!info || changed != ebMAIN_TOOLBAR_NAME)
            continue;
        if (dialog.m_toolsChangedToolbars.Index(changed) != wxNOT_FOUND
            || dialog.m_labelsChangedToolbars.Index(changed) != wxNOT_FOUND) {
            RecreateToolbar();
        } else if (dialog.m_shownChangedToolbars.Index(changed) != wxNOT_FOUND && GetToolBar()) {
            GetToolBar()->Show(info->m_shown);
            SendSizeEvent();
        }
    }
}

// ---------------------------------------------------------------------------
// Help

void ebMainFrame::OnHelpContents(wxCommandEvent&)
{
    wxGetApp().ShowHelp(wxEmptyString, nullptr);
}
