// The thumbnail browser dialog: folder tree, thumbnail grid, OK/Cancel/Help.
#include "imaging/wxthumbnailbrowserdialog.h"

#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/utils.h>

// Lets the user pick image files from a folder tree on the left and a thumbnail grid on the right.
// A selection change in the tree goes to OnImageBrowserDirctrlSelChanged, which has ShowFolder
// refill the grid. SetSelection takes the same route from code: it moves the tree and then looks
// up the file among the thumbnails just listed. The getters read the grid's selection. The two
// control pointers stay null until CreateControls has run, and the methods that can run earlier
// test them. m_folderChangeDepth, shared by SetSelection and the tree handler, decides whether a
// tree event may list a folder.
wxIMPLEMENT_DYNAMIC_CLASS(wxThumbnailBrowserDialog, wxDialog);

// Only the folder control's own event is handled: its inner tree's selection
// event reaches the dialog as well, and handling both would list each folder
// twice.
wxBEGIN_EVENT_TABLE(wxThumbnailBrowserDialog, wxDialog)
    EVT_DIRCTRL_SELECTIONCHANGED(wxThumbnailBrowserDialog::ID_IMAGE_BROWSER_DIRCTRL,
                                 wxThumbnailBrowserDialog::OnImageBrowserDirctrlSelChanged)
    EVT_THUMBNAIL_LEFT_CLICK(wxThumbnailBrowserDialog::ID_IMAGE_BROWSER_BROWSER, wxThumbnailBrowserDialog::OnLeftClick)
    EVT_THUMBNAIL_LEFT_DCLICK(wxThumbnailBrowserDialog::ID_IMAGE_BROWSER_BROWSER,
                              wxThumbnailBrowserDialog::OnLeftDClick)
wxEND_EVENT_TABLE()

namespace {

bool IsListedImage(const wxString& name)
{
    // AfterLast returns the whole string when there is no dot, so a file named just "jpg" equals
    // its own extension and is refused, while "scan.JPG" gives "jpg" and is listed.
    const wxString extension = name.AfterLast(wxT('.')).Lower();
    if (extension == name.Lower())
        return false;
    return extension == wxT("jpg") || extension == wxT("jpeg") || extension == wxT("gif") || extension == wxT("bmp") ||
           extension == wxT("png") || extension == wxT("pcx") || extension == wxT("tif") || extension == wxT("tiff");
}

wxString JoinPath(const wxString& folder, const wxString& name)
{
    // A root folder already ends in a slash: "/" and "a.png" give "/a.png". The spelling matters
    // because SetSelection later finds items by comparing whole paths.
    return folder.EndsWith(wxT("/")) ? folder + name : folder + wxT("/") + name;
}

} // namespace

wxThumbnailBrowserDialog::wxThumbnailBrowserDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool wxThumbnailBrowserDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    // Null until CreateControls assigns them, so tree events arriving during construction are
    // ignored and SetSelection stores its path instead.
    m_dirCtrl = nullptr;
    m_imageBrowser = nullptr;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    pnApplyWindowVariant(this);
    CreateControls();
    // Fit replaces the size passed in with the one the controls need, and SetSizeHints makes that
    // the smallest size the user can drag to.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    CentreOnParent(wxBOTH);
    // Has to wait for the controls: with either pointer null, SetSelection would only store the
    // path again.
    if (!m_pendingSelection.empty())
        SetSelection(m_pendingSelection);
    m_splitter->UpdateSize();
    return true;
}

void wxThumbnailBrowserDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxGROW | wxALL, 5);

    m_splitter = new wxSplitterWindow(this, ID_IMAGE_BROWSER_SPLITTERWINDOW, wxDefaultPosition, wxSize(500, 400),
                                      wxSP_3DBORDER | wxSP_3DSASH | wxSP_LIVE_UPDATE | wxNO_BORDER | wxCLIP_CHILDREN,
                                      wxT("splitter"));
    // Both panes are children of the splitter, not of the dialog, because the splitter positions
    // its own children.
    m_dirCtrl = new wxGenericDirCtrl(m_splitter, ID_IMAGE_BROWSER_DIRCTRL, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxDIRCTRL_DIR_ONLY, _("All files (*.*)|*.*"), 0,
                                     wxTreeCtrlNameStr);
    m_imageBrowser = new wxThumbnailCtrl(m_splitter, ID_IMAGE_BROWSER_BROWSER, wxDefaultPosition, wxDefaultSize,
                                         wxTHUMBNAIL_MULTIPLE_SELECTION | wxTHUMBNAIL_FILENAME_LABEL |
                                             wxTHUMBNAIL_EXTENSION_LABEL | 0x0040 | wxVSCROLL | wxHSCROLL |
                                             wxSUNKEN_BORDER);
    m_splitter->SplitVertically(m_dirCtrl, m_imageBrowser, 180);
    inner->Add(m_splitter, 1, wxGROW | wxALL | wxFIXED_MINSIZE, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxGROW, 0);
    // The only stretching entry in the row, so it takes the spare width and pushes the buttons to
    // the right.
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void wxThumbnailBrowserDialog::ShowFolder(const wxString& folder)
{
    wxBusyCursor busy;
    // Clearing before Freeze lets the grid reset its scroll position at once. If it were frozen,
    // Thaw would carry the old folder's position over to the new one.
    m_imageBrowser->Clear();
    m_imageBrowser->Freeze();
    {
        wxLogNull noLog;
        wxDir dir;
        if (wxDir::Exists(folder) && dir.Open(folder)) {
            wxString name;
            for (bool more = dir.GetFirst(&name, wxT("*.*"), wxDIR_FILES); more; more = dir.GetNext(&name)) {
                const wxString path = JoinPath(folder, name);
                if (wxFileExists(path) && IsListedImage(name))
                    m_imageBrowser->Append(new wxImageThumbnailItem(path), true);
            }
        }
    }
    m_imageBrowser->Thaw();
}

void wxThumbnailBrowserDialog::SetSelection(const wxString& path)
{
    if (!m_dirCtrl || !m_imageBrowser) {
        m_pendingSelection = path;
        return;
    }
    // From 0, the tree event counts up to 1 and lists its folder, while an event nested inside it
    // reaches 2 and is ignored. From the initial -1, one nested level is still listed.
    m_folderChangeDepth = 0;
    if (wxDirExists(path)) {
        m_dirCtrl->SetPath(path);
        return;
    }
    // The lookup below relies on the tree's change event having filled the grid by the time
    // SetPath returns.
    m_dirCtrl->SetPath(wxPathOnly(path));
    m_folderChangeDepth = -1;
    // The comparison is exact, so the path must be spelled as JoinPath builds it. If it is not
    // found, the folder stays open with nothing selected.
    const int index = m_imageBrowser->FindItemForFilename(path);
    if (index != -1) {
        m_imageBrowser->Select(index, true);
        m_imageBrowser->EnsureVisible(index);
    }
}

wxString wxThumbnailBrowserDialog::GetSelection() const
{
    // How the dialog was closed is not considered, so callers check the return code before using
    // the result.
    return m_imageBrowser ? m_imageBrowser->GetSelectedFilename() : wxString();
}

wxArrayString wxThumbnailBrowserDialog::GetSelections() const
{
    return m_imageBrowser ? m_imageBrowser->GetSelectedFilenames() : wxArrayString();
}

void wxThumbnailBrowserDialog::OnImageBrowserDirctrlSelChanged(wxTreeEvent& event)
{
    if (!m_dirCtrl || !m_imageBrowser)
        return;
    ++m_folderChangeDepth;
    if (m_folderChangeDepth <= 1 && event.GetItem().IsOk()) {
        // The cast yields null for tree items without folder data, and those are skipped.
        auto* data = dynamic_cast<wxDirItemData*>(m_dirCtrl->GetTreeCtrl()->GetItemData(event.GetItem()));
        if (data && data->m_isDir)
            ShowFolder(data->m_path);
    }
    --m_folderChangeDepth;
}

void wxThumbnailBrowserDialog::OnLeftClick(wxThumbnailEvent& event)
{
    const int index = event.GetIndex();
    // The grid has already updated its selection when this event arrives, so an Alt click both
    // selects the item and toggles its tag.
    if ((event.GetFlags() & wxTHUMBNAIL_ALT_DOWN) && index != -1)
        m_imageBrowser->Tag(index, !m_imageBrowser->IsTagged(index));
}

void wxThumbnailBrowserDialog::OnLeftDClick(wxThumbnailEvent&)
{
    // EndModal is only valid while a modal loop runs. Shown modeless, the dialog is hidden rather
    // than destroyed, and its owner can still read the return code and the selection.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
