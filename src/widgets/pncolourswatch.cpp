// The colour swatch control and its two validators.
#include "widgets/pncolourswatch.h"

#include "foundation/pnimagetype.h"
#include "foundation/pntextutilities.h"
#include "widgets/pncolourfonttext.h"
#include "widgets/pneffects.h"
#include "widgets/pnpictureloader.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

// The class information makes the validators' wxDynamicCast to pnColourSwatch work. This macro
// does not allow creation by name, which the DYNAMIC ones below do.
wxIMPLEMENT_CLASS(pnColourSwatch, wxControl);
wxIMPLEMENT_DYNAMIC_CLASS(pnColourSwatchEvent, wxNotifyEvent);
wxIMPLEMENT_DYNAMIC_CLASS(pnColourSwatchValidator, wxValidator);
wxIMPLEMENT_DYNAMIC_CLASS(pnColourSwatchTypeValidator, wxValidator);
wxDEFINE_EVENT(wxEVT_COMMAND_SWATCH_CHANGED, pnColourSwatchEvent);

// The menu range is handled by the swatch itself because ShowMenu makes it the event handler of
// the menu.
wxBEGIN_EVENT_TABLE(pnColourSwatch, wxControl)
    EVT_PAINT(pnColourSwatch::OnPaint)
    EVT_MOUSE_EVENTS(pnColourSwatch::OnMouseEvent)
    EVT_MENU_RANGE(pnSWATCH_FIRST_MENU_ID, pnSWATCH_LAST_MENU_ID, pnColourSwatch::OnMenu)
wxEND_EVENT_TABLE()

namespace {

// Shared by all swatches and not owned; while it is null, no picture can be chosen through a
// dialog.
pnBitmapChooser* g_bitmapChooser = nullptr;

// Looks only at what follows the last dot, in either case: "a.b.PNG" gives "png" and is accepted.
// A name without a dot, or one ending in ".jpeg", is left out of the menu.
bool IsMenuPicture(const wxString& name)
{
    const int dot = name.Find(wxT('.'), true);
    if (dot == wxNOT_FOUND)
        return false;
    const wxString extension = name.Mid(size_t(dot) + 1).Lower();
    for (const wxChar* known : {wxT("jpg"), wxT("tif"), wxT("tiff"), wxT("png"), wxT("pcx"), wxT("gif"), wxT("xpm")}) {
        if (extension == known)
            return true;
    }
    return false;
}

} // namespace

pnColourSwatch::pnColourSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxValidator& validator)
    : m_mode(pnSWATCH_MODE_COLOUR), m_colour(255, 255, 255)
{
    // Only a style without any border bit gets the default; an explicit wxBORDER_NONE is itself
    // such a bit and is respected.
    if (!(style & wxBORDER_MASK))
        style |= pnGetSuitableThemedBorderStyle();
    Create(parent, id, pos, size, style, validator, wxControlNameStr);
    SetBackgroundColour(m_colour);
    SetInitialSize(size);
}

pnColourSwatch::~pnColourSwatch() = default;

// Hands back the former chooser so that a caller can reinstall it later. Nothing is deleted, so a
// chooser must live as long as it is installed.
pnBitmapChooser* pnColourSwatch::SetBitmapChooser(pnBitmapChooser* chooser)
{
    pnBitmapChooser* previous = g_bitmapChooser;
    g_bitmapChooser = chooser;
    return previous;
}

pnBitmapChooser* pnColourSwatch::GetBitmapChooser()
{
    return g_bitmapChooser;
}

// The swatch has no content to measure, so it reports its present size and a layout keeps the size
// it was given.
wxSize pnColourSwatch::DoGetBestSize() const
{
    return GetSize();
}

// The comparison is case-sensitive, and everything except "Bitmap" means colour mode, including an
// empty name.
int pnColourSwatch::SwatchNameToMode(const wxString& name)
{
    if (name == wxT("Bitmap"))
        return pnSWATCH_MODE_BITMAP;
    return pnSWATCH_MODE_COLOUR;
}

wxString pnColourSwatch::SwatchModeToName(int mode)
{
    return mode == pnSWATCH_MODE_BITMAP ? wxT("Bitmap") : wxT("Colour");
}

wxString pnColourSwatch::GetColourString() const
{
    return pnColourToHexString(m_colour);
}

void pnColourSwatch::SetColourString(const wxString& text)
{
    SetColour(pnHexStringToColour(text));
}

// The colour is displayed as the window background, which is why OnPaint draws nothing for it;
// m_colour and the background must therefore change together. Repainting is left to the caller.
void pnColourSwatch::SetColour(const wxColour& colour)
{
    m_colour = colour;
    SetBackgroundColour(colour);
}

void pnColourSwatch::OnPaint(wxPaintEvent&)
{
    // The paint DC is created even when nothing is drawn: a paint handler has to make one, or on
    // some platforms the area stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    if (m_mode == pnSWATCH_MODE_BITMAP && m_bitmap.IsOk())
        pnTileBitmap(dc, wxRect(wxPoint(0, 0), GetSize()), m_bitmap);
}

// Walks up past panels and book pages to the nearest dialog or frame, so that a chooser opens over
// a real window; null when there is none.
wxWindow* pnColourSwatch::DialogParent() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        if (wxDynamicCast(window, wxDialog) || wxDynamicCast(window, wxFrame))
            return window;
    }
    return nullptr;
}

// The caller's data changes only on OK; after a cancel it still holds what went in. The result is
// read before Destroy, while the dialog still exists.
int pnColourSwatch::RunColourDialog(wxWindow* parent, wxColourData& data)
{
    auto* dialog = new wxColourDialog(parent, &data);
    const int result = dialog->ShowModal();
    if (result == wxID_OK)
        data = dialog->GetColourData();
    dialog->Destroy();
    return result;
}

void pnColourSwatch::PopupFolderMenu(wxMenu* menu, const wxPoint& pos)
{
    PopupMenu(menu, pos);
}

void pnColourSwatch::OnMouseEvent(wxMouseEvent& event)
{
    // The event table delivers every mouse event, motion included; only the press of the left
    // button acts.
    if (event.GetEventType() != wxEVT_LEFT_DOWN)
        return;
    wxWindow* parent = DialogParent();
    if (m_mode == pnSWATCH_MODE_COLOUR) {
        wxColourData data;
        data.SetChooseFull(true);
        data.SetColour(m_colour);
        if (RunColourDialog(parent, data) == wxID_OK)
            SetColour(data.GetColour());
        Refresh(true);
    } else if (m_mode == pnSWATCH_MODE_BITMAP) {
        if (HasFlag(pnSWATCH_FOLDER_MENU)) {
            ShowMenu();
        } else {
            // An empty name means that nothing was chosen or no chooser is installed, and the
            // present picture stays.
            const wxString filename = GetBitmapFilename(parent);
            if (!filename.empty())
                LoadImage(filename);
        }
    }
    // Sent after every left press that gets here, also when the dialog was cancelled, so a
    // listener has to compare values if it needs to know of a real change.
    SendChanged();
}

// ProcessEvent runs the listeners before it returns, so they read the swatch as the click left it.
void pnColourSwatch::SendChanged()
{
    pnColourSwatchEvent changed(wxEVT_COMMAND_SWATCH_CHANGED, GetId());
    GetEventHandler()->ProcessEvent(changed);
}

void pnColourSwatch::ShowMenu()
{
    if (m_imageFolder.empty() || !wxDirExists(m_imageFolder))
        return;
    std::vector<wxString> names;
    {
        // Keeps the toolkit from reporting a folder that cannot be read; such a folder simply
        // gives no names. The block ends the silence before the menu is shown.
        wxLogNull noLog;
        wxDir dir(m_imageFolder);
        wxString name;
        if (dir.IsOpened()) {
            for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
                if (IsMenuPicture(name))
                    names.push_back(name);
            }
        }
    }
    if (names.empty())
        return;
    // A directory listing has no guaranteed order. This comparison is case-sensitive, so "B.png"
    // comes before "a.png".
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });

    // Kept as a member because OnMenu looks the chosen entry up in it; the next click replaces it.
    m_menu = std::make_unique<wxMenu>();
    m_menu->SetEventHandler(this);
    for (size_t i = 0; i < names.size(); ++i) {
        // Past the last loading id an entry gets an id the toolkit makes for
        // it, so that it cannot collide with another command of the window.
        const int id =
            int(i) <= pnSWATCH_LAST_MENU_ID - pnSWATCH_FIRST_MENU_ID ? pnSWATCH_FIRST_MENU_ID + int(i) : wxID_ANY;
        // A single "&" in a label marks a shortcut letter, so it is doubled: "a&b.png" becomes
        // "a&&b.png". OnMenu reads the label text with this undone and gets the file name back.
        wxString label = names[i];
        label.Replace(wxT("&"), wxT("&&"));
        m_menu->Append(id, label, wxString());
    }
    const wxSize size = GetSize();
    PopupFolderMenu(m_menu.get(), wxPoint(size.x / 2, size.y / 2));
}

void pnColourSwatch::OnMenu(wxCommandEvent& event)
{
    if (!HasFlag(pnSWATCH_FOLDER_MENU) || !m_menu)
        return;
    // The entry is found by its id, so a command in the range that is not from this menu is
    // ignored.
    wxMenuItem* item = m_menu->FindItem(event.GetId());
    if (!item)
        return;
    // The path is rebuilt from the label and the present folder, so m_imageFolder must still be
    // the one the menu was built from.
    LoadImage(m_imageFolder + wxT("/") + item->GetItemLabelText());
}

// Returns true only when the new picture is in place; every failure leaves the former bitmap and
// file name. A missing file or an unknown type fails silently, while a picture that does not load
// is reported to the user.
bool pnColourSwatch::LoadImage(const wxString& filename)
{
    if (filename.empty() || !wxFileExists(filename))
        return false;
    const int type = pnDetermineImageType(filename);
    if (type == pnIMAGE_TYPE_NONE)
        return false;
    wxImage image;
    wxString tooLarge;
    const pnPictureLoad loaded = pnLoadPicture(image, filename, type, &tooLarge);
    if (loaded != pnPictureLoad::Loaded) {
        wxMessageBox(loaded == pnPictureLoad::TooLarge
                         ? tooLarge
                         : wxString::Format(_("Sorry, could not load background image %s."), pnPathExcerpt(filename)),
                     wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
        return false;
    }
    // Done only after the picture has loaded, so a failed load cannot leave the block holding a
    // different file from the bitmap shown.
    if (HasFlag(pnSWATCH_KEEP_IMAGE_BLOCK)) {
        wxImage unused;
        m_imageBlock.MakeImageBlock(filename, type, unused, false);
    }
    m_bitmap = wxBitmap(image);
    m_bitmapFilename = filename;
    Refresh();
    return true;
}

wxString pnColourSwatch::GetBitmapFilename(wxWindow* parent)
{
    if (!g_bitmapChooser)
        return wxString();
    return g_bitmapChooser->ChooseBitmap(parent, m_bitmapFilename, m_imageFolder);
}

// --- pnColourSwatchValidator ---------------------------------------------------------

pnColourSwatchValidator::pnColourSwatchValidator(wxColour* colour, wxBitmap* bitmap, wxString* filename)
{
    // All targets start as null, which marks a value that is not transferred; each constructor
    // then sets the ones it was given.
    Init();
    m_colour = colour;
    m_bitmap = bitmap;
    m_filename = filename;
}

pnColourSwatchValidator::pnColourSwatchValidator(wxColour* colour, wxImageBlock* imageBlock)
{
    Init();
    m_colour = colour;
    m_imageBlock = imageBlock;
}

// Windows keep a clone of the validator they are given. Copies share the same target pointers, so
// the targets must outlive the window, not just the original validator.
pnColourSwatchValidator::pnColourSwatchValidator(const pnColourSwatchValidator& other) : wxValidator()
{
    Copy(other);
}

void pnColourSwatchValidator::Init()
{
    m_colour = nullptr;
    m_filename = nullptr;
    m_bitmap = nullptr;
    m_imageBlock = nullptr;
}

bool pnColourSwatchValidator::Copy(const pnColourSwatchValidator& other)
{
    wxValidator::Copy(other);
    m_colour = other.m_colour;
    m_filename = other.m_filename;
    m_bitmap = other.m_bitmap;
    m_imageBlock = other.m_imageBlock;
    return true;
}

// True only when attached to a swatch and at least one target is set; both transfers depend on it
// before they use the window.
bool pnColourSwatchValidator::CheckValidator() const
{
    return GetWindow() && wxDynamicCast(GetWindow(), pnColourSwatch) &&
           (m_colour || m_filename || m_bitmap || m_imageBlock);
}

// Checks the set-up alone: a swatch holds no typed input that could be wrong.
bool pnColourSwatchValidator::Validate(wxWindow*)
{
    return CheckValidator();
}

bool pnColourSwatchValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    auto* swatch = wxDynamicCast(GetWindow(), pnColourSwatch);
    // An invalid colour or bitmap is skipped, so the swatch keeps what it had.
    if (m_colour && m_colour->IsOk())
        swatch->SetColour(*m_colour);
    if (m_bitmap && m_bitmap->IsOk())
        swatch->SetBitmap(*m_bitmap);
    if (m_filename)
        swatch->SetFilename(*m_filename);
    // The swatch takes over the block in any case, but its bitmap changes only if the block
    // decodes; a failure there does not fail the transfer.
    if (m_imageBlock) {
        swatch->GetImageBlock() = *m_imageBlock;
        wxImage image;
        if (swatch->GetImageBlock().Load(image) && image.IsOk())
            swatch->SetBitmap(wxBitmap(image));
    }
    swatch->Refresh();
    return true;
}

bool pnColourSwatchValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    auto* swatch = wxDynamicCast(GetWindow(), pnColourSwatch);
    if (m_colour)
        *m_colour = swatch->GetColour();
    if (m_bitmap)
        *m_bitmap = swatch->GetBitmap();
    if (m_filename)
        *m_filename = swatch->GetFilename();
    if (m_imageBlock)
        *m_imageBlock = swatch->GetImageBlock();
    return true;
}

// --- pnColourSwatchTypeValidator -------------------------------------------------------

wxBEGIN_EVENT_TABLE(pnColourSwatchTypeValidator, wxValidator)
    EVT_CHOICE(wxID_ANY, pnColourSwatchTypeValidator::OnChangeSelection)
wxEND_EVENT_TABLE()

pnColourSwatchTypeValidator::pnColourSwatchTypeValidator(wxString* modeName, pnColourSwatch* swatch)
    : m_modeName(modeName), m_swatch(swatch)
{
    // Index 0 and 1 must match the order of the entries in the choice control. The names are found
    // by position, so the control may show translated labels while the stored name stays the same.
    m_modeNames.Add(wxT("Colour"));
    m_modeNames.Add(wxT("Bitmap"));
}

pnColourSwatchTypeValidator::pnColourSwatchTypeValidator(const pnColourSwatchTypeValidator& other) : wxValidator()
{
    Copy(other);
}

bool pnColourSwatchTypeValidator::Copy(const pnColourSwatchTypeValidator& other)
{
    wxValidator::Copy(other);
    m_modeName = other.m_modeName;
    m_swatch = other.m_swatch;
    m_modeNames = other.m_modeNames;
    return true;
}

bool pnColourSwatchTypeValidator::Bound() const
{
    return GetWindow() && wxDynamicCast(GetWindow(), wxChoice) && m_modeName && m_swatch;
}

bool pnColourSwatchTypeValidator::Validate(wxWindow*)
{
    return Bound();
}

// Callers must have checked that the window is a wxChoice. With no selection the index is -1, the
// text is empty, and SwatchNameToMode turns that into colour mode.
wxString pnColourSwatchTypeValidator::SelectedName() const
{
    auto* choice = wxDynamicCast(GetWindow(), wxChoice);
    const int selection = choice->GetSelection();
    if (selection >= 0 && selection < int(m_modeNames.GetCount()))
        return m_modeNames[size_t(selection)];
    return choice->GetStringSelection();
}

bool pnColourSwatchTypeValidator::TransferToWindow()
{
    if (!Bound())
        return false;
    auto* choice = wxDynamicCast(GetWindow(), wxChoice);
    // Selecting by position comes first, since the labels may differ from the stored names:
    // "Bitmap" is index 1 and needs a control with at least two entries. Other names are looked up
    // by label.
    const int index = m_modeNames.Index(*m_modeName, true);
    if (index != wxNOT_FOUND && index < int(choice->GetCount()))
        choice->SetSelection(index);
    else
        choice->SetStringSelection(*m_modeName);
    m_swatch->SetSwatchMode(pnColourSwatch::SwatchNameToMode(*m_modeName));
    return true;
}

bool pnColourSwatchTypeValidator::TransferFromWindow()
{
    if (!Bound())
        return false;
    *m_modeName = SelectedName();
    return true;
}

// Switches the swatch as soon as the user chooses, but leaves *m_modeName alone until
// TransferFromWindow, so cancelling the dialog keeps the stored name. The event is not skipped, so
// its handling ends here.
void pnColourSwatchTypeValidator::OnChangeSelection(wxCommandEvent&)
{
    // Bound is not used because it also asks for m_modeName, which this preview does not need.
    if (!GetWindow() || !wxDynamicCast(GetWindow(), wxChoice) || !m_swatch)
        return;
    m_swatch->SetSwatchMode(pnColourSwatch::SwatchNameToMode(SelectedName()));
    m_swatch->Refresh();
}
