// The browser of cover design templates and its template thumbnails.
#include "imaging/cddesignthumbnaildialog.h"

#include "cover/cdcoverdesign.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnwindowhelpers.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

// Lets the user pick a cover template from a folder of .dtempl files. ChooseTemplate builds the
// dialog, stores the keyword provider, has ShowFolder fill the thumbnail control with one item per
// file, and runs the dialog modally. An item loads its own picture and finds the provider by
// climbing from the control to the enclosing dialog, so the provider has to be set before the
// items are loaded. Selecting a thumbnail reads its design afresh and draws it for the preview
// panel. m_currentFolder holds the full folder path throughout and is what the caller gets back
// after OK.
wxIMPLEMENT_CLASS(cdImageThumbnailItem, wxImageThumbnailItem);
wxIMPLEMENT_DYNAMIC_CLASS(cdDesignThumbnailDialog, wxDialog);

wxBEGIN_EVENT_TABLE(cdDesignThumbnailDialog, wxDialog)
    EVT_THUMBNAIL_ITEM_SELECTED(wxID_ANY, cdDesignThumbnailDialog::OnThumbnailSelected)
    EVT_THUMBNAIL_LEFT_DCLICK(wxID_ANY, cdDesignThumbnailDialog::OnLeftDClick)
    EVT_BUTTON(ID_DESIGN_THUMBNAIL_FOLDER_BUTTON, cdDesignThumbnailDialog::OnDesignThumbnailFolderClick)
wxEND_EVENT_TABLE()

namespace {

// The most lines a template's name may take under its thumbnail.
const int kTemplateNameLines = 4;

// The image scaled down by one factor to fit within the size; never enlarged.
// No image for a size with no room.
wxImage FitWithin(const wxImage& image, const wxSize& size)
{
    if (image.GetWidth() <= size.x && image.GetHeight() <= size.y)
        return image;
    // wxImage::Scale needs a positive width and height, so an area without room is turned away
    // first; the invalid image tells Load to give up.
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    const wxSize fitted = pnFitWithin(image.GetSize(), size);
    return image.Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
}

} // namespace

// --- cdImageThumbnailItem ------------------------------------------------------------

bool cdImageThumbnailItem::Load(wxThumbnailCtrl* ctrl, bool reload)
{
    // A picture made earlier is reused unless the caller asks for a reload, which reads the file
    // again.
    if (GetCachedBitmap().IsOk() && !reload)
        return true;
    if (!wxFileExists(GetFilename()))
        return false;
    cdCoverDesign design;
    if (!design.Read(GetFilename()))
        return false;

    // Without a control there is no thumbnail size to ask for, so a fixed 80 by 80 stands in.
    const wxSize size = ctrl ? ctrl->GetThumbnailImageSize() : wxSize(80, 80);
    // A thumbnail stored in the design is preferred; drawing one is the fallback, and only that
    // needs the provider.
    if (!design.m_thumbnailImage.IsOk()) {
        cdKeywordProvider* provider = nullptr;
        // Starts at the control and climbs through its parents. Outside a template browser, or
        // with no control, the loop finds nothing and the provider stays null.
        for (wxWindow* window = ctrl; window; window = window->GetParent()) {
            if (auto* browser = wxDynamicCast(window, cdDesignThumbnailDialog)) {
                provider = browser->m_keywordProvider;
                break;
            }
        }
        design.CreateThumbnail(size, provider);
    }

    wxImage image;
    {
        // Silences the log just while the picture is decoded: one damaged template should fail by
        // itself and not raise a message while a whole folder is shown.
        wxLogNull noLog;
        if (!design.m_thumbnailImage.Load(image) || !image.IsOk())
            return false;
    }
    // A stored thumbnail may be larger than the control's picture area, whatever size was asked
    // for above.
    image = FitWithin(image, size);
    if (!image.IsOk())
        return false;
    SetCachedBitmap(wxBitmap(image));
    return true;
}

// --- cdDesignThumbnailDialog ---------------------------------------------------------

void cdDesignThumbnailDialog::Init()
{
    // Null pointers mark the controls as not yet made; ShowFolder, GetSelection, GetSelections and
    // SetSelection test for that.
    m_currentFolder.clear();
    m_keywordProvider = nullptr;
    m_folderCtrl = nullptr;
    m_thumbnailCtrl = nullptr;
    m_previewPanel = nullptr;
    m_previewBitmap = nullptr;
}

bool cdDesignThumbnailDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    // Fits the dialog to its contents and makes that the minimum size, so the size passed in gives
    // way to the fitted one. It needs the controls in place, and centring has to follow because
    // the size changes here.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void cdDesignThumbnailDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 5);

    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(folderRow, 0, wxEXPAND, 0);
    folderRow->Add(new wxStaticText(this, wxID_STATIC, _("Template Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   5);
    m_folderCtrl = new wxTextCtrl(this, ID_DESIGN_THUMBNAIL_FOLDER, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    folderRow->Add(m_folderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    folderRow->Add(new wxButton(this, ID_DESIGN_THUMBNAIL_FOLDER_BUTTON, wxT("..."), wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT),
                   0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);

    auto* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(pictureRow, 1, wxEXPAND, 0);
    m_thumbnailCtrl = new wxThumbnailCtrl(this, ID_DESIGN_THUMBNAIL_CTRL, wxDefaultPosition, wxSize(300, 300),
                                          wxTHUMBNAIL_FILENAME_LABEL | 0x40 | wxVSCROLL | wxSUNKEN_BORDER
                                              | wxTAB_TRAVERSAL);
    // Proportion 0 keeps the list at its own width; the preview panel, added with 1, takes up the
    // extra width when the dialog grows.
    pictureRow->Add(m_thumbnailCtrl, 0, wxEXPAND, 0);
    m_previewPanel = new wxPanel(this, ID_DESIGN_THUMBNAIL_PREVIEW_PANEL, wxDefaultPosition, wxDefaultSize,
                                 wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    pictureRow->Add(m_previewPanel, 1, wxEXPAND | wxLEFT, 5);
    auto* previewSizer = new wxBoxSizer(wxVERTICAL);
    m_previewPanel->SetSizer(previewSizer);
    m_previewBitmap = new wxStaticBitmap(m_previewPanel, ID_DESIGN_THUMBNAIL_PREVIEW, wxNullBitmap,
                                         wxDefaultPosition, wxSize(200, 300));
    previewSizer->Add(m_previewBitmap, 1, wxEXPAND, 0);

    auto* buttons = new wxStdDialogButtonSizer;
    inner->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddButton(new wxButton(this, wxID_OK, _("OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    // Puts the buttons in the platform's order, which works only once they have all been added.
    buttons->Realize();

    m_thumbnailCtrl->SetItemFrameStyle(1);
    // Template names are what the user chooses by: they wrap rather than end
    // in an ellipsis.
    m_thumbnailCtrl->SetMaxLabelLines(kTemplateNameLines);
}

void cdDesignThumbnailDialog::ShowFolder(const wxString& folder)
{
    // A folder that does not exist yet is created, so the first use shows an empty list. If that
    // fails, the test further down leaves the list empty as well.
    if (!folder.empty() && !wxDirExists(folder))
        QuenlarkFileUtilities::MkDirRecursively(folder);
    // The field shows an excerpt only, so the path must be taken from m_currentFolder and not read
    // back from the control. ChangeValue sends no text event.
    if (m_folderCtrl)
        m_folderCtrl->ChangeValue(pnPathExcerpt(folder));
    m_currentFolder = folder;
    if (!m_thumbnailCtrl)
        return;

    wxBusyCursor busy;
    m_thumbnailCtrl->Clear();
    // Holds back repainting while items are added one by one. Any return put between here and Thaw
    // would leave the control frozen.
    m_thumbnailCtrl->Freeze();

    std::vector<wxString> paths;
    if (wxDirExists(folder)) {
        wxLogNull noLog;
        wxDir dir(folder);
        wxString name;
        if (dir.IsOpened()) {
            for (bool more = dir.GetFirst(&name, wxT("*.*"), wxDIR_FILES); more; more = dir.GetNext(&name)) {
                const wxString path = folder + wxT("/") + name;
                // The extension decides, in any case: "Cover.DTEMPL" is listed. The wildcard above
                // only narrows the names.
                if (wxFileExists(path) && pnGetExtension(path).Lower() == wxT("dtempl"))
                    paths.push_back(path);
            }
        }
    }
    // wxDir promises no order. The paths share the folder, so the file names decide, compared by
    // character code: "Zebra" comes before "apple".
    std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (const wxString& path : paths)
        m_thumbnailCtrl->Append(new cdImageThumbnailItem(path), true);

    m_thumbnailCtrl->Thaw();
}

wxString cdDesignThumbnailDialog::GetSelection() const
{
    return m_thumbnailCtrl ? m_thumbnailCtrl->GetSelectedFilename() : wxString();
}

wxArrayString cdDesignThumbnailDialog::GetSelections() const
{
    return m_thumbnailCtrl ? m_thumbnailCtrl->GetSelectedFilenames() : wxArrayString();
}

// Selects among the items already listed and never fills the list itself, so ShowFolder has to run
// first for a file to be found. A directory changes only the current folder and the field.
void cdDesignThumbnailDialog::SetSelection(const wxString& path)
{
    if (!m_thumbnailCtrl)
        return;
    if (wxDirExists(path)) {
        m_currentFolder = path;
        m_folderCtrl->ChangeValue(pnPathExcerpt(path));
        return;
    }
    m_currentFolder = wxPathOnly(path);
    m_folderCtrl->ChangeValue(pnPathExcerpt(m_currentFolder));
    const int index = m_thumbnailCtrl->FindItemForFilename(path);
    // A path that is not listed leaves the selection as it was, though the current folder has
    // already moved to that of the path.
    if (index != -1) {
        m_thumbnailCtrl->Select(index);
        m_thumbnailCtrl->EnsureVisible(index);
    }
}

void cdDesignThumbnailDialog::OnThumbnailSelected(wxThumbnailEvent& event)
{
    const int index = event.GetIndex();
    if (index < 0 || !m_thumbnailCtrl)
        return;
    wxThumbnailItem* item = m_thumbnailCtrl->GetItem(index);
    if (!item)
        return;
    // The cover is drawn to the panel's present size, so a panel without room gets no preview.
    const wxSize area = m_previewPanel->GetClientSize();
    if (area.x <= 0 || area.y <= 0)
        return;

    // Reads the file again to draw the cover at preview size instead of enlarging the small
    // thumbnail. Where reading or drawing fails, the previous preview stays.
    cdCoverDesign design;
    if (!design.Read(item->GetFilename()))
        return;
    // Outlines help placing objects in the designer; a preview shows the cover.
    design.m_showOutlines = false;
    wxBitmap bitmap = design.CreateDesign(m_keywordProvider, area);
    if (!bitmap.IsOk())
        return;
    // The drawn cover can come out larger than the area asked for; it is then shrunk, and a
    // smaller one is left alone.
    if (bitmap.GetWidth() > area.x || bitmap.GetHeight() > area.y)
        bitmap = wxBitmap(FitWithin(bitmap.ConvertToImage(), area));
    pnShowBitmapAtItsSize(m_previewBitmap, m_previewPanel, this, bitmap);
}

void cdDesignThumbnailDialog::OnLeftDClick(wxThumbnailEvent&)
{
    // Double-clicking closes the dialog just as OK does. EndModal requires the dialog to be
    // running under ShowModal, as it is in ChooseTemplate.
    EndModal(wxID_OK);
}

void cdDesignThumbnailDialog::OnDesignThumbnailFolderClick(wxCommandEvent&)
{
    wxDirDialog dialog(this, _("Choose a directory"), pnChooserStart(m_currentFolder, wxString()),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Cancelling the directory chooser leaves the folder and the list untouched.
    if (dialog.ShowModal() == wxID_OK)
        ShowFolder(dialog.GetPath());
}

bool cdDesignThumbnailDialog::ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                                             wxString& selection)
{
    cdDesignThumbnailDialog browser(parent, ID_DESIGN_THUMBNAIL_DIALOG, _("Design Templates"), wxDefaultPosition,
                                    wxSize(400, 300),
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Has to come before ShowFolder, because items look the provider up in this dialog when they
    // draw a missing thumbnail.
    browser.m_keywordProvider = provider;
    browser.ShowFolder(folder);
    // On cancel the caller's folder and selection keep their values, even if the user had moved to
    // another folder meanwhile.
    if (browser.ShowModal() != wxID_OK)
        return false;
    selection = browser.GetSelection();
    // Gives back the folder last shown, which differs from the one passed in when the user picked
    // another.
    folder = browser.m_currentFolder;
    return true;
}
