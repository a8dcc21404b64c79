// The picture browser frame and its picture window.
#include "imaging/wxpicturebrowser.h"

#include "foundation/pnimagetype.h"
#include "foundation/quenlarkfileutilities.h"
#include "imaging/lvjpeg.h"
#include "imaging/pnpicturepreview.h"
#include "widgets/pncolourfonttext.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/windowid.h>

#include <algorithm>
#include <unordered_set>

// Shows the pictures of a file list one at a time in a frame, with a child window that paints the
// current one or a message when there is none. Navigation handlers set m_currentIndex and then
// call ShowFile, which shifts a cache of three items (previous, current, next); OnIdle fills the
// empty slots. Items are scaled to the picture window when loaded, so a resize drops the cache.
// The cache must also be cleared when the list is replaced, before ShowFirstFile. ShowModal runs
// an event loop that HideModal ends through static state shared by all browsers.
wxIMPLEMENT_ABSTRACT_CLASS(wxPictureBrowser, wxFrame);

// Static because at most one browser may be modal at a time; ShowModal tests this flag before it
// starts a loop.
bool wxPictureBrowser::sm_showingModal = false;
int wxPictureBrowser::sm_returnCode = 0;
wxEventLoopBase* wxPictureBrowser::sm_modalLoop = nullptr;

// --- Picture window ---------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxPictureBrowserWindow, wxWindow)
    EVT_PAINT(wxPictureBrowserWindow::OnPaint)
    EVT_ERASE_BACKGROUND(wxPictureBrowserWindow::OnEraseBackground)
    EVT_CHAR(wxPictureBrowserWindow::OnChar)
    EVT_RIGHT_UP(wxPictureBrowserWindow::OnRightUp)
wxEND_EVENT_TABLE()

wxPictureBrowserWindow::wxPictureBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    // wxAutoBufferedPaintDC in OnPaint requires this background style, so it is set before the
    // window is created.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, wxT("panel"));
    SetBackgroundColour(*wxBLACK);
}

void wxPictureBrowserWindow::SetBitmap(wxImage& image)
{
    // An image that is not valid becomes the null bitmap, which makes OnPaint draw its message
    // instead. Nothing is repainted here; the caller refreshes the window, as ShowItem does.
    m_bitmap = image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

void wxPictureBrowserWindow::Clear()
{
    m_bitmap = wxNullBitmap;
}

// Covers the whole client area on each call, since OnEraseBackground leaves the old pixels alone.
// After the fill it draws either the bitmap or the message, not both.
void wxPictureBrowserWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(wxPen(GetBackgroundColour()));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, client.x, client.y);
    if (m_bitmap.IsOk()) {
        // Half of the spare room goes to each side: a 600 wide bitmap in an 800 wide window starts
        // at x = 100. The lower bound of 0 keeps the top-left corner visible when the bitmap is
        // larger than the window, which can happen between a resize and the next load.
        const int x = std::max(0, (client.x - m_bitmap.GetWidth()) / 2);
        const int y = std::max(0, (client.y - m_bitmap.GetHeight()) / 2);
        dc.DrawBitmap(m_bitmap, x, y, true);
        return;
    }
    const wxString text = wxT("No picture to display.");
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxTRANSPARENT);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    dc.DrawText(text, std::max(0, (client.x - width) / 2), std::max(0, (client.y - height) / 2));
}

// Empty on purpose: erasing first would only cause flicker, as OnPaint fills the background
// itself.
void wxPictureBrowserWindow::OnEraseBackground(wxEraseEvent&) {}

// Escape goes straight to the browser's handler, which leaves full screen or, outside it, closes
// the browser. Other keys are skipped so that normal key handling goes on.
void wxPictureBrowserWindow::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (auto* browser = wxDynamicCast(GetParent(), wxPictureBrowser)) {
            wxCommandEvent command(wxEVT_MENU, wxID_PICTUREBROWSER_QUIT_FULLSCREEN);
            browser->OnCancelFullscreen(command);
            return;
        }
    }
    event.Skip();
}

void wxPictureBrowserWindow::OnRightUp(wxMouseEvent& event)
{
    auto* browser = wxDynamicCast(GetParent(), wxPictureBrowser);
    if (!browser)
        return;
    wxMenu* menu = browser->IsFullScreen() ? browser->GetFullScreenMenu() : browser->GetMoreMenu();
    // The click position is relative to this window, while the menu is popped up relative to the
    // frame, so it is converted by way of screen coordinates.
    if (menu)
        browser->ShowBrowserMenu(menu, browser->ScreenToClient(ClientToScreen(event.GetPosition())));
}

// --- Browser ------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxPictureBrowser, wxFrame)
    EVT_BUTTON(wxID_CANCEL, wxPictureBrowser::OnCancel)
    EVT_BUTTON(wxID_PICTUREBROWSER_PREVIOUS, wxPictureBrowser::OnPrevious)
    EVT_BUTTON(wxID_PICTUREBROWSER_NEXT, wxPictureBrowser::OnNext)
    EVT_BUTTON(wxID_PICTUREBROWSER_MAKE_PUZZLE, wxPictureBrowser::OnMakePuzzle)
    EVT_MENU(wxID_CANCEL, wxPictureBrowser::OnCancel)
    EVT_MENU(wxID_PICTUREBROWSER_PREVIOUS, wxPictureBrowser::OnPrevious)
    EVT_MENU(wxID_PICTUREBROWSER_NEXT, wxPictureBrowser::OnNext)
    EVT_MENU(wxID_PICTUREBROWSER_MAKE_PUZZLE, wxPictureBrowser::OnMakePuzzle)
    EVT_MENU(wxID_PICTUREBROWSER_QUIT_FULLSCREEN, wxPictureBrowser::OnCancelFullscreen)
    EVT_MENU(wxID_PICTUREBROWSER_BROWSE_DIR, wxPictureBrowser::OnBrowseDir)
    EVT_MENU(wxID_PICTUREBROWSER_FIRST, wxPictureBrowser::OnShowFirst)
    EVT_MENU(wxID_PICTUREBROWSER_LAST, wxPictureBrowser::OnShowLast)
    EVT_MENU(wxID_PICTUREBROWSER_SHOW_FULLSCREEN, wxPictureBrowser::OnShowFullScreen)
    EVT_MENU(wxID_PICTUREBROWSER_GOTO_FILE, wxPictureBrowser::OnGotoFile)
    EVT_BUTTON(wxID_PICTUREBROWSER_MORE, wxPictureBrowser::OnMore)
    EVT_UPDATE_UI(wxID_PICTUREBROWSER_PREVIOUS, wxPictureBrowser::OnUpdatePrevious)
    EVT_UPDATE_UI(wxID_PICTUREBROWSER_NEXT, wxPictureBrowser::OnUpdateNext)
    EVT_SIZE(wxPictureBrowser::OnSize)
    EVT_CLOSE(wxPictureBrowser::OnCloseWindow)
    EVT_IDLE(wxPictureBrowser::OnIdle)
wxEND_EVENT_TABLE()

wxPictureBrowser::wxPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style, long options)
    : m_options(options)
{
    // The context help style only takes effect if it is set before Create, hence the two-step
    // creation of the frame.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_CONTEXTHELP);
    Create(parent, id, title, pos, size, style | wxCLIP_CHILDREN, wxT("frame"));
    SetBackgroundColour(*wxBLACK);
    // Borrows the icon of the application's main frame. The browser may be the top window itself,
    // and then there is nothing to borrow.
    if (auto* top = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame)) {
        if (top != this && !top->GetIcons().IsEmpty())
            SetIcon(top->GetIcons().GetIcon(wxDefaultSize));
    }

    // The go-to menu's commands come from a range of ids reserved for this
    // browser alone, so no file can collide with another command.
    m_firstGotoId = wxIdManager::ReserveId(kMaxGotoEntries);
    // ReserveId gives wxID_NONE when no range is free; OnGotoFile then offers no menu and the
    // destructor has nothing to give back.
    if (m_firstGotoId != wxID_NONE)
        Bind(wxEVT_MENU, &wxPictureBrowser::OnDoGotoFile, this, m_firstGotoId, m_firstGotoId + kMaxGotoEntries - 1);

    // Called from the constructor, so this class's own CreateControls and ShowBlank run, even
    // where a derived class overrides them. ShowBlank comes second because it draws into the
    // windows CreateControls makes.
    CreateControls();
    ShowBlank();
}

// Takes the menus apart before the frame goes, then drops the cached pictures and returns the
// reserved ids. The child windows still exist at this point, as the base class destroys them
// later, so ClearImages may still blank them.
wxPictureBrowser::~wxPictureBrowser()
{
    // The menus were given this frame as their event handler; pointing them back at themselves
    // keeps them from referring to a frame that is being destroyed.
    if (m_moreMenu)
        m_moreMenu->SetEventHandler(m_moreMenu.get());
    if (m_fullScreenMenu)
        m_fullScreenMenu->SetEventHandler(m_fullScreenMenu.get());
    m_moreMenu.reset();
    m_fullScreenMenu.reset();
    m_gotoMenu.reset();
    ClearImages(true);
    if (m_firstGotoId != wxID_NONE)
        wxIdManager::UnreserveId(m_firstGotoId, kMaxGotoEntries);
}

// Builds the child windows, the button row, both popup menus and the accelerators. The option bits
// decide whether the information panel and the folder and go-to entries exist; without its bit
// m_infoPanel stays null, which is why its users test it.
void wxPictureBrowser::CreateControls()
{
    m_pictureWindow = new wxPictureBrowserWindow(this, wxID_PICTUREBROWSER_PICTURE, wxDefaultPosition, wxSize(10, 10),
                                                 wxNO_BORDER | wxFULL_REPAINT_ON_RESIZE);
    if (m_options & wxPICTUREBROWSER_SHOW_HTML)
        m_infoPanel = new wxHtmlWindow(this, wxID_PICTUREBROWSER_HTML, wxDefaultPosition, wxSize(10, 80),
                                       wxHW_SCROLLBAR_AUTO | wxNO_BORDER, wxT("htmlWindow"));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the picture window all spare height; the panel and the buttons below keep
    // their own.
    sizer->Add(m_pictureWindow, 1, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    if (m_infoPanel)
        sizer->Add(m_infoPanel, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* more = new wxButton(this, wxID_PICTUREBROWSER_MORE, _("More..."));
    auto* previous = new wxButton(this, wxID_PICTUREBROWSER_PREVIOUS, _("<<"), wxDefaultPosition, wxSize(40, -1));
    auto* next = new wxButton(this, wxID_PICTUREBROWSER_NEXT, _(">>"), wxDefaultPosition, wxSize(40, -1));
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
    auto* help = new wxButton(this, wxID_HELP, _("Help"));
    buttons->Add(more, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(previous, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    buttons->Add(next, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    buttons->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(help, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetSizer(sizer);
    // Never so small that the buttons are cut off.
    SetMinClientSize(sizer->CalcMin());
    Layout();

    const struct {
        wxButton* button;
        wxString text;
    } helps[] = {
        {previous, _("Shows the previous image.")},
        {next, _("Shows the next image.")},
        {more, _("Shows a menu of further commands.")},
        {close, _("Closes the picture browser.")},
        {help, _("Shows the online help for this dialog.")},
    };
    for (const auto& entry : helps) {
        entry.button->SetHelpText(entry.text);
        if (UsingTooltips())
            entry.button->SetToolTip(entry.text);
    }

    // A popup menu is not owned by the window that shows it, so the browser holds both menus
    // itself and reuses them for each popup.
    m_moreMenu = std::make_unique<wxMenu>();
    if (m_options & wxPICTUREBROWSER_BROWSE_DIR) {
        m_moreMenu->Append(wxID_PICTUREBROWSER_BROWSE_DIR, _("&Browse for Folder..."));
        m_moreMenu->AppendSeparator();
    }
    m_moreMenu->Append(wxID_PICTUREBROWSER_FIRST, _("Go To &First"));
    m_moreMenu->Append(wxID_PICTUREBROWSER_LAST, _("Go To &Last"));
    if (m_options & wxPICTUREBROWSER_GOTO_FILE)
        m_moreMenu->Append(wxID_PICTUREBROWSER_GOTO_FILE, _("&Go To File..."));
    // Sends the commands to the frame's event table, where the EVT_MENU entries stand beside the
    // EVT_BUTTON entries for the same ids.
    m_moreMenu->SetEventHandler(this);

    m_fullScreenMenu = std::make_unique<wxMenu>();
    if (m_options & wxPICTUREBROWSER_BROWSE_DIR) {
        m_fullScreenMenu->Append(wxID_PICTUREBROWSER_BROWSE_DIR, _("&Browse for Folder..."));
        m_fullScreenMenu->AppendSeparator();
    }
    m_fullScreenMenu->Append(wxID_PICTUREBROWSER_PREVIOUS, _("Go To &Previous"));
    m_fullScreenMenu->Append(wxID_PICTUREBROWSER_NEXT, _("Go To &Next"));
    m_fullScreenMenu->Append(wxID_PICTUREBROWSER_FIRST, _("Go To &First"));
    m_fullScreenMenu->Append(wxID_PICTUREBROWSER_LAST, _("Go To &Last"));
    if (m_options & wxPICTUREBROWSER_GOTO_FILE)
        m_fullScreenMenu->Append(wxID_PICTUREBROWSER_GOTO_FILE, _("&Go To File..."));
    m_fullScreenMenu->AppendSeparator();
    m_fullScreenMenu->Append(wxID_PICTUREBROWSER_QUIT_FULLSCREEN, _("Quit F&ull Screen"));
    m_fullScreenMenu->Append(wxID_CANCEL, _("&Quit Picture Browser"));
    m_fullScreenMenu->AppendSeparator();
    m_fullScreenMenu->Append(wxID_HELP, _("&Help"));
    m_fullScreenMenu->SetEventHandler(this);

    // The first matching entry wins, so Escape leaves full screen.
    wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_LEFT, wxID_PICTUREBROWSER_PREVIOUS},
        {wxACCEL_NORMAL, WXK_RIGHT, wxID_PICTUREBROWSER_NEXT},
        {wxACCEL_NORMAL, WXK_SPACE, wxID_PICTUREBROWSER_NEXT},
        {wxACCEL_NORMAL, WXK_ESCAPE, wxID_PICTUREBROWSER_QUIT_FULLSCREEN},
        {wxACCEL_NORMAL, WXK_HOME, wxID_PICTUREBROWSER_FIRST},
        {wxACCEL_NORMAL, WXK_END, wxID_PICTUREBROWSER_LAST},
        {wxACCEL_NORMAL, WXK_ESCAPE, wxID_CANCEL},
    };
    // Accelerators arrive as menu commands, so the keys reach the same handlers as the menu
    // entries, whether or not the menu with that entry is on screen.
    SetAcceleratorTable(wxAcceleratorTable(int(WXSIZEOF(entries)), entries));
}

// The order matters: the cache belongs to the old list and goes first, then the list is filled,
// then the first picture is loaded. The frame is shown even when that picture fails or the list is
// empty.
bool wxPictureBrowser::Initialise()
{
    ClearImages(true);
    InitialiseImages();
    const bool shown = ShowFirstFile();
    Show(true);
    return shown;
}

bool wxPictureBrowser::InitialiseImages()
{
    // Emptied here because GetImageFilenames appends.
    m_files.Clear();
    GetImageFilenames(m_files);
    return true;
}

// Reads the folder once and then goes through the names pattern by pattern, so the list is ordered
// by pattern first and by directory order within each. The cached pictures are not touched; the
// caller clears them, as OnBrowseDir does.
bool wxPictureBrowser::FindFiles(const wxString& folder, const wxArrayString& patterns)
{
    m_folder = folder;
    m_currentIndex = 0;
    if (!wxDirExists(folder))
        return false;
    wxLogNull noLog;
    wxDir dir;
    if (!dir.Open(folder))
        return false;
    wxArrayString lowerPatterns;
    for (const wxString& pattern : patterns)
        lowerPatterns.Add(pattern.Lower());
    // Every file: "*.*" would leave out names without a dot on this system.
    if (lowerPatterns.IsEmpty())
        lowerPatterns.Add(wxT("*"));
    // Emptied only once the folder has been opened, so a folder that cannot be read leaves the old
    // list in place.
    m_files.Clear();
    wxBusyCursor busy;

    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    const wxString prefix = folder.EndsWith(wxT("/")) ? folder : folder + wxT("/");
    std::unordered_set<wxString, wxStringHash, wxStringEqual> taken;
    // File names compare with their extension's case ignored, as on the
    // systems whose pattern lists these are.
    for (const wxString& pattern : lowerPatterns) {
        for (const wxString& file : names) {
            if (!wxMatchWild(pattern, file.Lower(), false))
                continue;
            wxString stem = file;
            pnStripExtension(stem);
            // The set holds names without extension, so the earlier pattern wins: with "*.jpg"
            // before "*.png", a.jpg is listed and a.png is left out. It also keeps a file that
            // matches two patterns from being listed twice.
            if (taken.insert(stem).second)
                m_files.Add(prefix + file);
        }
    }
    return true;
}

bool wxPictureBrowser::ShowFirstFile()
{
    m_currentIndex = 0;
    // The previous index -1 makes index 0 look like a step forward, so ShowFile takes the picture
    // from m_next. That slot must be empty or belong to the new list, which is why callers clear
    // the cache first.
    return ShowFile(0, -1);
}

// Reuses the cache according to the distance between the two indexes, then loads the picture only
// if it is not there yet. It does not change m_currentIndex; callers set that first and pass the
// old value as previousIndex.
bool wxPictureBrowser::ShowFile(int index, int previousIndex)
{
    if (index == previousIndex || index < 0 || index >= GetImageCount())
        return false;
    wxBusyCursor busy;
    // A step forward from 4 to 5 turns picture 4 into the previous item and the preloaded 5 into
    // the current one. The move leaves m_next null, and OnIdle later loads 6 into it.
    if (index == previousIndex + 1) {
        m_previous = std::move(m_current);
        m_current = std::move(m_next);
    } else if (index == previousIndex - 1) {
        m_next = std::move(m_current);
        m_current = std::move(m_previous);
    } else {
        // After a jump, or a wrap in a list of more than two, no slot matches its index any more,
        // so all three are dropped.
        m_previous.reset();
        m_current.reset();
        m_next.reset();
    }
    if (!m_current)
        m_current = std::make_unique<wxPictureBrowserCacheItem>();
    // An item that failed is not tried again while it lives.
    if (m_current->m_failed)
        return false;
    // A neighbour already loaded in idle time skips this step and is shown at once.
    if (!m_current->m_image->IsOk()) {
        m_current->m_failed = !LoadImage(index, *m_current);
        if (m_current->m_failed)
            return false;
    }
    ShowItem(*m_current);
    return true;
}

void wxPictureBrowser::ShowBlank()
{
    if (m_infoPanel) {
        wxString page = wxT("<HTML><BODY BGCOLOR=\"$BACKGROUND-COLOUR$\" TEXT=\"$TEXT-COLOUR$\">\n</BODY></HTML>");
        // The page is white with text in the frame's background colour, which the constructor set
        // to black. The hex strings are added after a "#", as HTML colours need.
        page.Replace(wxT("$BACKGROUND-COLOUR$"), wxT("#") + pnColourToHexString(*wxWHITE));
        page.Replace(wxT("$TEXT-COLOUR$"), wxT("#") + pnColourToHexString(GetBackgroundColour()));
        m_infoPanel->SetPage(page);
        m_infoPanel->Update();
    }
    if (m_pictureWindow) {
        m_pictureWindow->Clear();
        m_pictureWindow->Refresh(true);
        // Paints at once instead of waiting for the event loop, as a slow load may follow.
        m_pictureWindow->Update();
    }
}

bool wxPictureBrowser::PreLoad(const wxString&)
{
    return true;
}

// Fills the item from the file at the index: names first, then type check, decoding, turning and
// scaling. Callers turn a false result into m_failed, so a file refused here or by PreLoad is not
// tried again while its item lives.
bool wxPictureBrowser::LoadImage(int index, wxPictureBrowserCacheItem& item)
{
    if (index < 0 || index >= GetImageCount())
        return false;
    item.m_path = m_files[size_t(index)];
    wxString folder, name, extension;
    wxFileName::SplitPath(item.m_path, &folder, &name, &extension);
    item.m_name = name;
    item.m_title.clear();
    item.m_description.clear();
    const int type = pnDetermineImageType(item.m_path);
    if (type == pnIMAGE_TYPE_NONE)
        return false;
    // The existence test comes after the hook, so it sees whatever PreLoad did to the file.
    if (!PreLoad(item.m_path) || !wxFileExists(item.m_path))
        return false;
    // Only what the picture window shows is decoded of a photograph beyond
    // the picture budget; any other picture beyond it fails like a damaged one.
    const wxSize shown = m_pictureWindow ? m_pictureWindow->GetSize() : wxSize();
    if (pnLoadPictureForBox(*item.m_image, item.m_path, type, shown) != pnPictureLoad::Loaded)
        return false;
    // Must run before the scaling, so that the picture is fitted with the width and height it will
    // be shown with.
    lvMakeUpright(*item.m_image, item.m_path);
    if (item.m_image->GetWidth() == 0 || item.m_image->GetHeight() == 0)
        item.m_failed = true;
    else
        ScaleImage(*item.m_image);
    return true;
}

void wxPictureBrowser::SaveWindowSize(const wxRect&) {}

wxSize wxPictureBrowser::FitPicture(const wxSize& picture, const wxSize& window)
{
    if (picture.x <= 0 || picture.y <= 0 || window.x <= 0 || window.y <= 0)
        return picture;
    // The smaller ratio decides, so both sides fit: 4000 x 2000 in a 1000 x 600 window gives
    // min(0.25, 0.3) = 0.25 and thus 1000 x 500.
    const double factor = std::min(double(window.x) / picture.x, double(window.y) / picture.y);
    if (factor >= 1.0)
        return picture;
    // Truncation can give 0 for a very flat picture: 4000 x 2 at 0.25 would be 1000 x 0, and the
    // lower bound makes it 1000 x 1.
    return wxSize(std::max(1, int(picture.x * factor)), std::max(1, int(picture.y * factor)));
}

void wxPictureBrowser::ScaleImage(wxImage& image)
{
    if (!image.IsOk() || !m_pictureWindow)
        return;
    const wxSize size = FitPicture(image.GetSize(), m_pictureWindow->GetSize());
    if (size != image.GetSize())
        image.Rescale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
}

// Without showBlank the picture window keeps its own bitmap, so the old picture stays on screen
// while the cache is refilled.
void wxPictureBrowser::ClearImages(bool showBlank)
{
    if (showBlank)
        ShowBlank();
    m_previous.reset();
    m_current.reset();
    m_next.reset();
}

void wxPictureBrowser::ShowItem(wxPictureBrowserCacheItem& item)
{
    if (item.m_failed || !item.m_image->IsOk() || !m_pictureWindow)
        return;
    m_pictureWindow->SetBitmap(*item.m_image);
    // No erase is needed because OnPaint repaints the whole area; Update makes the picture appear
    // before any further loading starts.
    m_pictureWindow->Refresh(false);
    m_pictureWindow->Update();
}

void wxPictureBrowser::DoShowFullScreen(bool show, long style)
{
    if (IsFullScreen() == show)
        return;
    // Buttons and panel are hidden before the frame changes state, as the picture window alone
    // fills the screen. Leaving full screen shows them again.
    for (wxWindow* child : GetChildren()) {
        if (wxDynamicCast(child, wxButton))
            child->Show(!show);
    }
    if (m_infoPanel)
        m_infoPanel->Show(!show);
    ShowFullScreen(show, style);
    if (m_pictureWindow)
        m_pictureWindow->SetFocus();
}

wxString wxPictureBrowser::GetCurrentImageFilename() const
{
    // Covers an empty list and an index left at -1 by OnShowLast.
    if (m_currentIndex < 0 || m_currentIndex >= GetImageCount())
        return wxString();
    return m_files[size_t(m_currentIndex)];
}

wxString wxPictureBrowser::ChooseFolder(const wxString& message, const wxString& startFolder)
{
    wxDirDialog dialog(this, message, startFolder, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void wxPictureBrowser::ShowBrowserMenu(wxMenu* menu, const wxPoint& pos)
{
    PopupMenu(menu, pos);
}

// Disables the other top-level windows, runs a loop until HideModal, then hides the frame and
// returns the code given there. The frame is not destroyed, so its list and current index can
// still be read afterwards.
int wxPictureBrowser::ShowModal()
{
    if (sm_showingModal)
        return 0;
    Show(true);
    {
        // Re-enables the other windows when the block is left, before the method returns.
        wxWindowDisabler disabler(this);
        sm_showingModal = true;
        sm_returnCode = 0;
        // The toolkit's own loop, so idle time and queued calls are handled
        // as in any modal dialog; HideModal ends it.
        wxGUIEventLoop loop;
        if (sm_showingModal) {
            sm_modalLoop = &loop;
            loop.Run();
        }
        sm_modalLoop = nullptr;
        Hide();
        // Full screen is left before the rectangle is taken, so SaveWindowSize does not get the
        // size of the screen.
        if (IsFullScreen())
            ShowFullScreen(false, wxFULLSCREEN_ALL);
        SaveWindowSize(GetRect());
    }
    return sm_returnCode;
}

// Records the code and asks the running loop to exit. Without a running loop it only sets the
// static fields, and it does not hide the frame itself.
void wxPictureBrowser::HideModal(int returnCode)
{
    sm_showingModal = false;
    sm_returnCode = returnCode;
    // Once only: a second exit would end an outer loop as well.
    if (sm_modalLoop) {
        sm_modalLoop->ScheduleExit(returnCode);
        sm_modalLoop = nullptr;
    }
}

// Creates the slot if it is empty and records the outcome in m_failed. An item that failed before
// is left as it is, so repeated idle calls cost nothing.
void wxPictureBrowser::LoadInto(int index, std::unique_ptr<wxPictureBrowserCacheItem>& item)
{
    if (!item)
        item = std::make_unique<wxPictureBrowserCacheItem>();
    if (!item->m_failed)
        item->m_failed = !LoadImage(index, *item);
}

// --- Handlers ------------------------------------------------------------------------

void wxPictureBrowser::OnCancel(wxCommandEvent&)
{
    HideModal(wxID_CANCEL);
}

void wxPictureBrowser::OnPrevious(wxCommandEvent&)
{
    const int count = GetImageCount();
    if (count == 0)
        return;
    const int old = m_currentIndex;
    // Wraps from the first picture to the last. In a list of one the new index equals the old, and
    // ShowFile then does nothing.
    m_currentIndex = old <= 0 ? count - 1 : old - 1;
    ShowFile(m_currentIndex, old);
}

void wxPictureBrowser::OnNext(wxCommandEvent&)
{
    const int count = GetImageCount();
    if (count == 0)
        return;
    const int old = m_currentIndex;
    // Wraps from the last picture to the first; from the last of 10, old = 9 gives 0, which
    // ShowFile treats as a jump.
    m_currentIndex = old >= count - 1 ? 0 : old + 1;
    ShowFile(m_currentIndex, old);
}

void wxPictureBrowser::OnMakePuzzle(wxCommandEvent&)
{
    // Ends the loop with its own code, which lets the caller of ShowModal tell this from a cancel
    // and ask for the current file name.
    HideModal(wxID_PICTUREBROWSER_MAKE_PUZZLE);
}

void wxPictureBrowser::OnCancelFullscreen(wxCommandEvent&)
{
    if (IsFullScreen())
        DoShowFullScreen(false, 0);
    else
        HideModal(wxID_CANCEL);
}

void wxPictureBrowser::OnBrowseDir(wxCommandEvent&)
{
    const wxString folder = ChooseFolder(_("Choose a folder of image files"), m_folder);
    if (folder.empty())
        return;
    m_folder = folder;
    if (!wxDirExists(folder))
        return;
    // Has to happen before ShowFirstFile, which would otherwise show a cached picture of the old
    // folder.
    ClearImages(true);
    wxArrayString patterns;
    for (const wxChar* pattern : {wxT("*.jpg"), wxT("*.jpeg"), wxT("*.png"), wxT("*.bmp")})
        patterns.Add(pattern);
    // The pattern order sets the preference among files of the same name: JPEG first, then PNG,
    // then BMP.
    FindFiles(folder, patterns);
    ShowFirstFile();
}

void wxPictureBrowser::OnShowFirst(wxCommandEvent&)
{
    const int old = m_currentIndex;
    m_currentIndex = 0;
    ShowFile(0, old);
}

void wxPictureBrowser::OnShowLast(wxCommandEvent&)
{
    const int old = m_currentIndex;
    // An empty list gives -1, which ShowFile and OnIdle both reject.
    m_currentIndex = GetImageCount() - 1;
    ShowFile(m_currentIndex, old);
}

void wxPictureBrowser::OnShowFullScreen(wxCommandEvent&)
{
    if (!IsFullScreen())
        DoShowFullScreen(true, wxFULLSCREEN_ALL);
}

void wxPictureBrowser::OnGotoFile(wxCommandEvent&)
{
    m_gotoMenu.reset();
    const int count = GetImageCount();
    if (count == 0 || m_firstGotoId == wxID_NONE)
        return;
    // A list longer than the id range offers the entries around the current file.
    const int entries = std::min(count, kMaxGotoEntries);
    // Centres the range on the current file and keeps it inside the list. With 2500 files and 1000
    // entries, index 1800 gives offset 1300, index 2400 is held at 1500, and index 100 at 0.
    m_gotoOffset = std::max(0, std::min(m_currentIndex - entries / 2, count - entries));
    m_gotoMenu = std::make_unique<wxMenu>();
    for (int i = 0; i < entries; ++i) {
        wxString name;
        wxFileName::SplitPath(m_files[size_t(m_gotoOffset + i)], nullptr, &name, nullptr);
        // A file name's "&" is no mnemonic.
        m_gotoMenu->Append(m_firstGotoId + i, wxControl::EscapeMnemonics(name));
    }
    ShowBrowserMenu(m_gotoMenu.get(), ScreenToClient(wxGetMousePosition()));
}

void wxPictureBrowser::OnDoGotoFile(wxCommandEvent& event)
{
    // Undoes the numbering of OnGotoFile: with offset 1300, the entry whose id is 500 above the
    // first stands for file 1800.
    const int index = m_gotoOffset + event.GetId() - m_firstGotoId;
    if (index < 0 || index >= GetImageCount())
        return;
    const int old = m_currentIndex;
    m_currentIndex = index;
    ShowFile(index, old);
}

void wxPictureBrowser::OnMore(wxCommandEvent&)
{
    wxWindow* button = FindWindow(wxID_PICTUREBROWSER_MORE);
    if (!button || !m_moreMenu)
        return;
    const wxRect rect = button->GetRect();
    // The menu opens at the button's lower left corner; the button is a child of the frame, so its
    // rectangle is already in the frame's coordinates.
    ShowBrowserMenu(m_moreMenu.get(), wxPoint(rect.x, rect.y + rect.height));
}

void wxPictureBrowser::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    // OnPrevious would wrap at the first picture, but the button is disabled there.
    event.Enable(m_currentIndex > 0);
}

void wxPictureBrowser::OnUpdateNext(wxUpdateUIEvent& event)
{
    event.Enable(GetImageCount() > 0 && m_currentIndex < GetImageCount() - 1);
}

// The cached pictures were scaled for the old size, so they are dropped and OnIdle loads them
// again. The displayed bitmap stays until then.
void wxPictureBrowser::OnSize(wxSizeEvent& event)
{
    ClearImages(false);
    if (!IsFullScreen()) {
        // Skipping lets the frame lay out its sizer. In full screen the event is not skipped, and
        // the picture window is stretched over the whole client area without the sizer's borders.
        event.Skip();
        return;
    }
    if (m_pictureWindow)
        m_pictureWindow->SetSize(wxRect(wxPoint(0, 0), GetClientSize()));
}

void wxPictureBrowser::OnCloseWindow(wxCloseEvent&)
{
    // Only ends the modal loop; the frame is not destroyed, so its owner decides when it goes.
    HideModal(wxID_CANCEL);
}

// Loads the current picture if it is missing, for instance after a resize, and then its
// neighbours, so that the next step in either direction needs no load. Failed items are passed
// over, which keeps a damaged file from being read on each idle event.
void wxPictureBrowser::OnIdle(wxIdleEvent& event)
{
    // Lets the toolkit's own idle handling go on as well.
    event.Skip();
    const int count = GetImageCount();
    if (m_currentIndex < 0 || count == 0)
        return;
    if (!m_current || (!m_current->m_image->IsOk() && !m_current->m_failed)) {
        wxBusyCursor busy;
        LoadInto(m_currentIndex, m_current);
        if (!m_current->m_failed)
            ShowItem(*m_current);
    }
    // Neighbours do not wrap: at the first picture there is no previous item, and at the last no
    // next one.
    if (m_currentIndex > 0 && (!m_previous || !m_previous->m_image->IsOk()))
        LoadInto(m_currentIndex - 1, m_previous);
    if (m_currentIndex < count - 1 && (!m_next || !m_next->m_image->IsOk()))
        LoadInto(m_currentIndex + 1, m_next);
}

void wxPictureBrowser::OnReturnToHost(wxCommandEvent&) {}
