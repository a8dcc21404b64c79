// The cover designer panel: the working design, the binding of the controls
// to the selected object, change notifications, the preview and its
// automatic refresh, the enabling rules and the selection by clicking.
#include "cover/cdcoverdesignerpanel.h"

#include "cover/cdcoverdesignercontrols.h"
#include "widgets/pnbusywait.h"
#include "widgets/pncomboboxitems.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnfontselectorcontrol.h"
#include "widgets/pnwindowhelpers.h"
#include "widgets/wximagebrowsersettings.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <chrono>

// Runs the cover designer on its own copy of a design, with the controls bound to one object at a
// time. Showing another object first commits the controls to the one they were bound to, then
// gives them validators that point straight into the new one, so these must be removed before the
// object list changes. An edit marks the design dirty and notes the time; a timer wakes the idle
// handler, which commits the controls and redraws the preview once a second has passed. While the
// panel fills or rebinds controls itself, m_noUpdates silences the notifications this causes.
wxIMPLEMENT_CLASS(cdCoverDesignerPanel, wxPanel);

namespace {

// The picture's border inside the preview host, on each side.
const int kPreviewBorder = 5;

// Whole seconds of a clock that never steps: with the wall clock, setting it
// back would stop the preview from following edits until it caught up again.
long NowInSeconds()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return long(std::chrono::duration_cast<std::chrono::seconds>(sinceStart).count());
}

// Restores the notification guard as it was when the scope ends.
class GuardScope {
public:
    // The earlier value is kept, not assumed to be false: an inner scope must not lift the guard
    // of an outer one, nor the guard that Init sets before the controls exist.
    explicit GuardScope(bool& guard) : m_guard(guard), m_before(guard) { m_guard = true; }
    ~GuardScope() { m_guard = m_before; }

private:
    bool& m_guard;
    bool m_before;
};

// Filling the combo box of the objects' names takes a while for thousands of
// them (half a second for 4,000, one and a half for the 10,000 a design may
// have): from these many objects the wait is shown, by the cursor, and from
// the larger count also by a line saying what is being done.
const pnBusyWaitFrom kObjectsWaitFrom = {500, 5000};

// The wait while the panel lists the design's objects: over the designer's
// window once that is shown (pnBusyWait lets it be drawn first), over the
// window it opens from before then.
class ObjectsWait : public pnBusyWait {
public:
    ObjectsWait(wxWindow* panel, size_t objects)
        : pnBusyWait(objects, kObjectsWaitFrom, _("Please wait, showing %s objects..."), Over(panel))
    {
    }

private:
    static wxWindow* Over(wxWindow* panel)
    {
        wxWindow* window = wxGetTopLevelParent(panel);
        // Gives null when there is no top-level window, or when a hidden one has no parent.
        return window && window->IsShown() ? window : window ? window->GetParent() : nullptr;
    }
};

} // namespace

cdCoverDesignerPanel::cdCoverDesignerPanel(cdDesignerServices& services, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style)
    : m_services(services), m_commands(m_coverDesign)
{
    // Init must come before Create: it sets the control pointers to null, and would wipe out those
    // that CreateControls fills in.
    Init();
    Create(parent, id, pos, size, style);
}

cdCoverDesignerPanel::~cdCoverDesignerPanel()
{
    // Stopped first, so that no tick is sent to a panel that is being taken apart.
    m_timer.Stop();
    // Emptied by the toolkit as it goes, thousands of names would take
    // seconds (pnSetComboBoxItems).
    if (m_relativeToCtrl)
        pnSetComboBoxItems(m_relativeToCtrl, wxArrayString());
    // The texture swatch was given these same settings as not owned, so this is the only place of
    // the two that deletes them.
    if (m_ownsSettings)
        delete m_imageBrowserSettings;
    m_imageBrowserSettings = nullptr;
}

void cdCoverDesignerPanel::Init()
{
    m_keywordProvider = nullptr;
    m_objectList = nullptr;
    m_enabledCtrl = nullptr;
    m_nameCtrl = nullptr;
    m_nameNoteCtrl = nullptr;
    m_xCtrl = nullptr;
    m_xModeCtrl = nullptr;
    m_yCtrl = nullptr;
    m_yModeCtrl = nullptr;
    m_widthCtrl = nullptr;
    m_widthModeCtrl = nullptr;
    m_heightCtrl = nullptr;
    m_heightModeCtrl = nullptr;
    m_relativeToCtrl = nullptr;
    m_backgroundPage = nullptr;
    m_backgroundStyleCtrl = nullptr;
    m_textureCtrl = nullptr;
    m_scaleCtrl = nullptr;
    m_borderStyleCtrl = nullptr;
    m_borderWidth1Ctrl = nullptr;
    m_borderColour1Ctrl = nullptr;
    m_borderWidth2Ctrl = nullptr;
    m_borderColour2Ctrl = nullptr;
    m_textCtrl = nullptr;
    m_fontCtrl = nullptr;
    m_textColourCtrl = nullptr;
    m_previewHost = nullptr;
    m_previewBitmap = nullptr;
    m_imageBrowserSettings = new wxImageBrowserSettings;
    m_ownsSettings = true;
    // Raised from the start, so that events from controls being created do not mark the design as
    // changed.
    m_noUpdates = true;
    m_dirty = false;
    m_lastChangeTime = 0;
    // NotifyUpdate and OnIdle both read the time through m_clock; a replacement must count in
    // seconds too, since OnIdle adds 1 to mean one second.
    m_clock = NowInSeconds;
    m_autoUpdate = true;
    m_renderCount = 0;
    m_timerId = NewControlId();
    m_timer.SetOwner(this, m_timerId);
    // A tick every 1000 milliseconds, matching the whole seconds in which changes are timed.
    m_timer.Start(1000);
}

bool cdCoverDesignerPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style)
{
    // Lets the panel's transfers reach validators on controls that sit inside nested windows, not
    // just on its direct children.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void cdCoverDesignerPanel::SetCoverDesign(const cdCoverDesign& design)
{
    // The validators point into the objects about to be replaced: they go
    // first, without storing anything into the old objects.
    if (m_objectList) {
        GuardScope guard(m_noUpdates);
        UnbindControls();
    }
    // The controls stay blank and unbound after this until TransferDataToWindow fills the lists
    // from the new design.
    m_coverDesign.Copy(design);
}

void cdCoverDesignerPanel::SetImageBrowserSettings(wxImageBrowserSettings* settings, bool owned)
{
    // Settings passed in again must survive, so they are not deleted when the pointer is the one
    // already held.
    if (m_ownsSettings && m_imageBrowserSettings && m_imageBrowserSettings != settings)
        delete m_imageBrowserSettings;
    m_imageBrowserSettings = settings;
    m_ownsSettings = owned;
    // Passed as not owned: with two owners the settings would be deleted twice.
    if (m_textureCtrl)
        m_textureCtrl->SetImageBrowserSettings(settings, false);
}

bool cdCoverDesignerPanel::TransferDataToWindow()
{
    if (m_textureCtrl)
        m_textureCtrl->SetImageBrowserSettings(m_imageBrowserSettings, false);
    // The lists come first, because filling them also selects and binds the first object; the
    // preview is drawn last, from the finished state.
    FillObjectList();
    wxPanel::TransferDataToWindow();
    UpdateDesign();
    return true;
}

bool cdCoverDesignerPanel::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    // The result of the controls' transfers is not passed on, so a caller cannot learn from it
    // that one of them failed.
    return true;
}

cdGraphicObject* cdCoverDesignerPanel::GetObject(int index)
{
    // The index is not checked here, so the caller must know that it is in range, as
    // GetSelectedObject does.
    return &m_coverDesign.m_objects[size_t(index)];
}

cdGraphicObject* cdCoverDesignerPanel::GetSelectedObject()
{
    if (!m_objectList)
        return nullptr;
    const int selection = m_objectList->GetSelection();
    // The list can hold more names than the design has objects while a change to the design has
    // not yet reached it, so the selection is checked against the design itself.
    if (selection == wxNOT_FOUND || selection >= int(m_coverDesign.m_objects.GetCount()))
        return nullptr;
    return GetObject(selection);
}

// --- Binding -------------------------------------------------------------------------

void cdCoverDesignerPanel::BindControl(wxWindow* control, const wxValidator& validator)
{
    // The window keeps a clone, not the validator passed in. The transfer must therefore go
    // through GetValidator: the clone is the one that has to remember what the control showed.
    control->SetValidator(validator);
    if (wxValidator* bound = control->GetValidator())
        bound->TransferToWindow();
}

void cdCoverDesignerPanel::CommitControls()
{
    wxWindow* const controls[] = {m_enabledCtrl,      m_xCtrl,           m_yCtrl,          m_widthCtrl,
                                  m_heightCtrl,       m_relativeToCtrl,  m_xModeCtrl,      m_yModeCtrl,
                                  m_widthModeCtrl,    m_heightModeCtrl,  m_backgroundStyleCtrl, m_borderStyleCtrl,
                                  m_borderWidth1Ctrl, m_borderWidth2Ctrl, m_textureCtrl,   m_scaleCtrl,
                                  m_textCtrl,         m_borderColour1Ctrl, m_borderColour2Ctrl, m_textColourCtrl,
                                  m_fontCtrl};
    for (wxWindow* control : controls) {
        // A control that is not created yet is null, and one that is unbound has no validator;
        // both are passed over. The name control is not in the array, so names are not stored this
        // way.
        if (control && control->GetValidator())
            control->GetValidator()->TransferFromWindow();
    }
}

void cdCoverDesignerPanel::UnbindControls()
{
    // The list's presence stands for that of the whole set of controls: the lines below use their
    // pointers without a test.
    if (!m_objectList)
        return;
    wxWindow* const controls[] = {m_enabledCtrl,      m_xCtrl,           m_yCtrl,          m_widthCtrl,
                                  m_heightCtrl,       m_relativeToCtrl,  m_xModeCtrl,      m_yModeCtrl,
                                  m_widthModeCtrl,    m_heightModeCtrl,  m_backgroundStyleCtrl, m_borderStyleCtrl,
                                  m_borderWidth1Ctrl, m_borderWidth2Ctrl, m_textureCtrl,   m_scaleCtrl,
                                  m_textCtrl,         m_borderColour1Ctrl, m_borderColour2Ctrl, m_textColourCtrl,
                                  m_fontCtrl};
    // The validators go before the blank values are set. If they stayed, the next commit would
    // take the zeros below for the user's edits and write them into the old object.
    for (wxWindow* control : controls)
        control->SetValidator(wxDefaultValidator);

    m_enabledCtrl->SetValue(false);
    m_xCtrl->SetValue(0);
    m_yCtrl->SetValue(0);
    m_widthCtrl->SetValue(0);
    m_heightCtrl->SetValue(0);
    m_relativeToCtrl->SetSelection(wxNOT_FOUND);
    m_xModeCtrl->SetSelection(0);
    m_yModeCtrl->SetSelection(0);
    m_widthModeCtrl->SetSelection(0);
    m_heightModeCtrl->SetSelection(0);
    m_backgroundStyleCtrl->SetSelection(0);
    m_borderWidth1Ctrl->SetValue(1);
    m_borderWidth2Ctrl->SetValue(1);
    m_textureCtrl->SetBitmap(wxNullBitmap);
    m_textureCtrl->SetFilename(wxString());
    m_textureCtrl->Refresh();
    m_scaleCtrl->SetValue(100);
    pnExcerptedField::Show(m_textCtrl, wxString());
}

int cdCoverDesignerPanel::SwatchModeForStyle(int backgroundStyle)
{
    // Both styles that show no picture edit the background colour; every other style value puts
    // the swatch in picture mode.
    return backgroundStyle == cdBACKGROUND_TRANSPARENT || backgroundStyle == cdBACKGROUND_COLOUR
               ? pnSWATCH_MODE_COLOUR
               : pnSWATCH_MODE_BITMAP;
}

void cdCoverDesignerPanel::BindControls(cdGraphicObject& object)
{
    // The validators made here keep addresses inside this object, so it must stay where it is
    // until the controls are bound elsewhere or unbound. Edits still in the controls must be
    // committed before this call, as ShowObject does, because each new validator displaces the old
    // one and its transfer overwrites the control.
    cdGraphicObjectStyle& style = object.m_style;
    BindControl(m_enabledCtrl, wxGenericValidator(&object.m_enabled));
    BindControl(m_xCtrl, cdFieldValidator(&object.m_x));
    BindControl(m_yCtrl, cdFieldValidator(&object.m_y));
    BindControl(m_widthCtrl, cdFieldValidator(&object.m_width));
    BindControl(m_heightCtrl, cdFieldValidator(&object.m_height));
    BindControl(m_relativeToCtrl, cdFieldValidator(&object.m_relativeTo, cdRELATIVE_TO_NONE));
    BindControl(m_xModeCtrl, cdFieldValidator(&object.m_horizPositionMode));
    BindControl(m_yModeCtrl, cdFieldValidator(&object.m_vertPositionMode));
    BindControl(m_widthModeCtrl, cdFieldValidator(&object.m_horizSizeMode));
    BindControl(m_heightModeCtrl, cdFieldValidator(&object.m_vertSizeMode));
    BindControl(m_backgroundStyleCtrl, cdFieldValidator(&style.m_backgroundStyle));
    BindControl(m_borderStyleCtrl, cdFieldValidator(&style.m_borderMode));
    BindControl(m_borderWidth1Ctrl, cdFieldValidator(&style.m_firstBorder.m_width));
    BindControl(m_borderWidth2Ctrl, cdFieldValidator(&style.m_secondBorder.m_width));
    // With null in place of a picture, this swatch edits a colour alone, as do the second border's
    // and the text's.
    BindControl(m_borderColour1Ctrl,
                pnColourSwatchValidator(&style.m_firstBorder.m_colour, static_cast<wxBitmap*>(nullptr), nullptr));
    BindControl(m_borderColour2Ctrl,
                pnColourSwatchValidator(&style.m_secondBorder.m_colour, static_cast<wxBitmap*>(nullptr), nullptr));
    // The mode is set and the last object's picture and file name are cleared before binding,
    // because BindControl fills the swatch at once. Otherwise an object without a picture could be
    // shown with its predecessor's.
    m_textureCtrl->SetSwatchMode(SwatchModeForStyle(style.m_backgroundStyle));
    m_textureCtrl->SetBitmap(wxNullBitmap);
    m_textureCtrl->SetFilename(wxString());
    BindControl(m_textureCtrl, pnColourSwatchValidator(&style.m_backgroundColour, &style.m_image));
    m_textureCtrl->Refresh();
    BindControl(m_textCtrl, pnExcerptValidator(&object.m_text));
    BindControl(m_textColourCtrl,
                pnColourSwatchValidator(&style.m_foregroundColour, static_cast<wxBitmap*>(nullptr), nullptr));
    BindControl(m_fontCtrl, pnFontSelectorValidator(&style.m_font));
    BindControl(m_scaleCtrl, cdFieldValidator(&object.m_scale));
}

void cdCoverDesignerPanel::ShowObject(int index, bool select)
{
    if (!m_objectList)
        return;
    // Covers the commit as well as the binding: filling spin and text controls raises the same
    // events as typing, and choosing an object is not a change to the design.
    GuardScope guard(m_noUpdates);
    // Must run while the old validators are still in place, since they alone know which object the
    // pending edits belong to.
    CommitControls();
    // An index outside the design, such as -1, means that no object is shown.
    if (index < 0 || index >= int(m_coverDesign.m_objects.GetCount()))
        UnbindControls();
    else
        BindControls(m_coverDesign.m_objects[size_t(index)]);
    // Callers pass false when the list already stands as it should. An index beyond the list's
    // entries leaves the selection alone, and a negative one clears it.
    if (select && index < int(m_objectList->GetCount()))
        m_objectList->SetSelection(index < 0 ? wxNOT_FOUND : index);
}

void cdCoverDesignerPanel::FillObjectList()
{
    if (!m_objectList)
        return;
    // Shown before either list is touched, and until both are full.
    const ObjectsWait wait(this, m_coverDesign.m_objects.GetCount());
    // Whatever is still bound keeps its edits before the lists are emptied.
    ShowObject(-1, false);
    m_objectList->Clear();
    for (size_t i = 0; i < m_coverDesign.m_objects.GetCount(); ++i)
        m_objectList->Append(m_coverDesign.m_objects[i].m_name);
    FillRelativeNameList();
    if (m_objectList->GetCount() > 0) {
        // The selection is made here, so ShowObject is told not to make it again. An empty design
        // skips both and stays unbound.
        m_objectList->SetSelection(0);
        ShowObject(0, false);
    }
}

void cdCoverDesignerPanel::FillRelativeNames()
{
    if (!m_relativeToCtrl)
        return;
    const ObjectsWait wait(this, m_coverDesign.m_objects.GetCount());
    // The wait is shown here and not in FillRelativeNameList, because FillObjectList calls that
    // one under a wait of its own.
    FillRelativeNameList();
}

void cdCoverDesignerPanel::FillRelativeNameList()
{
    if (!m_relativeToCtrl)
        return;
    wxArrayString names;
    names.Alloc(m_coverDesign.m_objects.GetCount() + 1);
    // The extra entry for which Alloc counts one more. It is also the validator's fallback, so an
    // object whose reference is empty or not listed shows this entry.
    names.Add(cdRELATIVE_TO_NONE);
    for (size_t i = 0; i < m_coverDesign.m_objects.GetCount(); ++i)
        names.Add(m_coverDesign.m_objects[i].m_name);
    pnSetComboBoxItems(m_relativeToCtrl, names);
}

// --- Preview -------------------------------------------------------------------------

wxSize cdCoverDesignerPanel::PreviewArea() const
{
    if (!m_previewHost)
        return wxSize(0, 0);
    const wxSize host = m_previewHost->GetClientSize();
    // The border is taken off twice in each direction: a host of 210 x 310 leaves 200 x 300. A
    // host under 10 pixels gives a negative size, which UpdateDesign turns away.
    return wxSize(host.x - 2 * kPreviewBorder, host.y - 2 * kPreviewBorder);
}

bool cdCoverDesignerPanel::UpdateDesign()
{
    // Brings the controls' pending edits into the design, so that the picture shows what the user
    // sees in the fields.
    TransferDataFromWindow();
    // Cleared even if no picture can be drawn below; otherwise the idle handler would try again
    // and again while the host is hidden. A later resize marks the design dirty anew.
    m_dirty = false;
    if (!m_previewBitmap)
        return false;

    // A host with no room (hidden, or squeezed to nothing) gets no picture:
    // the design is never asked for a bitmap of no size.
    const wxSize area = PreviewArea();
    if (area.x <= 0 || area.y <= 0)
        return false;
    wxBitmap bitmap = m_coverDesign.CreateDesign(m_keywordProvider, area);
    if (!bitmap.IsOk())
        return false;
    const wxSize shown = pnFitWithin(bitmap.GetSize(), area);
    // The bitmap is scaled only when its size differs from the fitted one, which spares the costly
    // high-quality scaling otherwise.
    if (shown != bitmap.GetSize())
        bitmap = wxBitmap(bitmap.ConvertToImage().Scale(shown.x, shown.y, wxIMAGE_QUALITY_HIGH));
    // Counts only the renders that gave a picture; the early returns above do not reach it.
    ++m_renderCount;

    pnShowBitmapAtItsSize(m_previewBitmap, m_previewHost, this, bitmap);
    return true;
}

void cdCoverDesignerPanel::NotifyUpdate()
{
    if (m_noUpdates)
        return;
    m_dirty = true;
    // Each further change moves the time on, so steady typing puts the redraw off until the user
    // pauses.
    m_lastChangeTime = m_clock();
}

void cdCoverDesignerPanel::OnTimer(wxTimerEvent&)
{
    // Idle events normally follow other events. Without this nudge the last edit could stay
    // undrawn until the user next moved the mouse or pressed a key.
    wxWakeUpIdle();
}

void cdCoverDesignerPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Times are whole seconds: a change noted at 10 is due as soon as the clock reads 11, which
    // may be less than a full second later. A change made after that tick waits for the next one.
    if (m_autoUpdate && m_dirty && m_clock() >= m_lastChangeTime + 1) {
        // Lowered before the work begins, so that an idle event arriving during the redraw does
        // not start another.
        m_dirty = false;
        UpdateDesign();
    }
}

void cdCoverDesignerPanel::OnSize(wxSizeEvent& event)
{
    // The picture must be fitted to the new area. Going through the notification means that
    // dragging the window's edge leads to one redraw at the end instead of one at each step.
    NotifyUpdate();
    event.Skip();
}

void cdCoverDesignerPanel::ShowObjectForPosition(const wxPoint& point)
{
    if (!m_previewBitmap)
        return;
    // The click is measured on the picture as shown, so its size on screen is the scale to convert
    // from. A size of zero is refused below, since it would be a divisor.
    const wxSize shown = m_previewBitmap->GetSize();
    const wxSize design = m_coverDesign.GetBackgroundSize();
    if (shown.x <= 0 || shown.y <= 0)
        return;
    wxPoint at = point;
    if (shown != design) {
        // With a design of 600 x 800 shown at 225 x 300, a click at 90, 150 becomes 240, 400 in
        // the design. Working in double keeps the fraction until the end, where int cuts it off.
        at.x = int(double(point.x) * design.x / shown.x);
        at.y = int(double(point.y) * design.y / shown.y);
    }
    const int index = m_coverDesign.HitTestIndex(at);
    // A click that meets no object keeps the current selection and its bindings.
    if (index != -1)
        ShowObject(index, true);
}

// --- Change notifications ------------------------------------------------------------

void cdCoverDesignerPanel::OnSwatch(pnColourSwatchEvent& event)
{
    cdGraphicObject* object = GetSelectedObject();
    if (!object)
        return;
    // Only the texture swatch can change the picture, and with it the object's size. The colour
    // swatches just mark the change, and their values are read at the next commit.
    if (event.GetId() == ID_COVERDESIGNERPANEL_TEXTURE && m_textureCtrl->GetValidator()) {
        // The new picture must be in the object before its cache is dropped and its size worked
        // out, or the size would come from the old one.
        m_textureCtrl->GetValidator()->TransferFromWindow();
        object->m_style.InvalidateImageCache();
        object->ApplySizeFromImage();
        // The size was changed in the object, not in the controls, so both size fields are shown
        // again. This also renews the value their validators remember.
        if (m_widthCtrl->GetValidator())
            m_widthCtrl->GetValidator()->TransferToWindow();
        if (m_heightCtrl->GetValidator())
            m_heightCtrl->GetValidator()->TransferToWindow();
    }
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnFileSelector(pnFontSelectorControlEvent&)
{
    // Without an object there is nothing the font could apply to, so the preview is left as it is.
    if (GetSelectedObject())
        NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundStyleSelected(wxCommandEvent& event)
{
    if (m_noUpdates || event.GetSelection() == wxNOT_FOUND)
        return;
    wxValidator* texture = m_textureCtrl->GetValidator();
    // The swatch gives up its value while it is still in its old mode; once the mode has changed,
    // it could no longer tell what the user had set there.
    if (texture)
        texture->TransferFromWindow();
    // The object takes its new style at once, so that Paste follows the choice.
    if (wxValidator* style = m_backgroundStyleCtrl->GetValidator())
        style->TransferFromWindow();
    // Follows the committed style, so that the transfer below fills the swatch with the object's
    // colour or picture to suit the new mode.
    m_textureCtrl->SetSwatchMode(SwatchModeForStyle(event.GetSelection()));
    m_textureCtrl->Refresh();
    if (texture)
        texture->TransferToWindow();
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnScaleChanged()
{
    // Binding another object sets the scale control and can raise this event. Without the guard,
    // merely selecting an object would recompute its size from its picture.
    if (m_noUpdates)
        return;
    // The scale has to be in the object before ApplySizeFromImage uses it.
    TransferDataFromWindow();
    if (cdGraphicObject* object = GetSelectedObject()) {
        object->ApplySizeFromImage();
        object->m_style.InvalidateImageCache();
        if (m_widthCtrl->GetValidator())
            m_widthCtrl->GetValidator()->TransferToWindow();
        if (m_heightCtrl->GetValidator())
            m_heightCtrl->GetValidator()->TransferToWindow();
    }
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelImageScaleUpdated(wxSpinEvent&)
{
    // The arrows and typing raise different events, so both handlers lead to the same work.
    OnScaleChanged();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelImageScaleTextUpdated(wxCommandEvent&)
{
    OnScaleChanged();
}

// The plain handlers store nothing: the validators deliver the values when UpdateDesign runs or
// another object is shown. They only start the clock for the redraw.
void cdCoverDesignerPanel::OnCoverdesignerpanelEnabledClick(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelXPosUpdated(wxSpinEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelXPosTextUpdated(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelXModeSelected(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelYPosUpdated(wxSpinEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelYPosTextUpdated(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelYModeSelected(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelWidthUpdated(wxSpinEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelWidthTextUpdated(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelWidthModeSelected(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelHeightUpdated(wxSpinEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelHeightTextUpdated(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelHeightModeSelected(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelRelativeToSelected(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelBorderStyleSelected(wxCommandEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelBorderWidth1Updated(wxSpinEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelBorderWidth2Updated(wxSpinEvent&) { NotifyUpdate(); }
void cdCoverDesignerPanel::OnCoverdesignerpanelTextTextUpdated(wxCommandEvent&) { NotifyUpdate(); }

// --- Enabling rules ------------------------------------------------------------------

bool cdCoverDesignerPanel::SelectedIsBackground()
{
    cdGraphicObject* object = GetSelectedObject();
    // The background is known by its name and not by its place, since Move can put it anywhere in
    // the list.
    return object && object->m_name == cdBACKGROUND_OBJECT_NAME;
}

void cdCoverDesignerPanel::EnableIfSelected(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedObject() != nullptr);
}

void cdCoverDesignerPanel::EnableIfMovable(wxUpdateUIEvent& event)
{
    // The background is the frame the others are measured by, so its position, size modes and
    // reference cannot be edited. Its width and height can, through EnableIfSelected.
    event.Enable(GetSelectedObject() != nullptr && !SelectedIsBackground());
}

void cdCoverDesignerPanel::OnCoverdesignerpanelRenameUpdate(wxUpdateUIEvent& event)
{
    cdGraphicObject* object = GetSelectedObject();
    // The same rule as CanChange in the commands, so the button is grey whenever the command would
    // do nothing.
    event.Enable(object && !object->m_locked);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelDeleteUpdate(wxUpdateUIEvent& event)
{
    cdGraphicObject* object = GetSelectedObject();
    // A reset design starts with a locked background, so Delete is grey until another object is
    // selected.
    event.Enable(object && !object->m_locked);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelUpUpdate(wxUpdateUIEvent& event)
{
    // Tests for the first entry and for no selection together: 0 and wxNOT_FOUND, which is -1,
    // both fail.
    event.Enable(m_objectList && m_objectList->GetSelection() > 0);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelDownUpdate(wxUpdateUIEvent& event)
{
    const int selection = m_objectList ? m_objectList->GetSelection() : wxNOT_FOUND;
    // The first test is needed because -1 would pass the second. It also keeps a null list from
    // being used. With 3 entries, selections 0 and 1 can move down and 2 cannot.
    event.Enable(selection != wxNOT_FOUND && selection < int(m_objectList->GetCount()) - 1);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelEnabledUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelXPosUIUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelXModeUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelYPosUIUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelYModeUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelWidthModeUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelHeightModeUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelRelativeToUpdate(wxUpdateUIEvent& event) { EnableIfMovable(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelNameUpdate(wxUpdateUIEvent& event) { EnableIfSelected(event); }
// Width and height ask only for a selection, so the background's size can be changed here although
// its position cannot.
void cdCoverDesignerPanel::OnCoverdesignerpanelWidthUIUpdate(wxUpdateUIEvent& event) { EnableIfSelected(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelHeightUIUpdate(wxUpdateUIEvent& event) { EnableIfSelected(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelTextUpdate(wxUpdateUIEvent& event) { EnableIfSelected(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelKeywordUpdate(wxUpdateUIEvent& event)
{
    // A keyword goes into the text where the user types; a text shown in part
    // takes none until it is replaced.
    event.Enable(GetSelectedObject() != nullptr && !pnExcerptedField::IsExcerpt(m_textCtrl));
}
void cdCoverDesignerPanel::OnCoverdesignerpanelTextFontUpdate(wxUpdateUIEvent& event) { EnableIfSelected(event); }
void cdCoverDesignerPanel::OnCoverdesignerpanelTextColourUpdate(wxUpdateUIEvent& event) { EnableIfSelected(event); }

void cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundPasteUpdate(wxUpdateUIEvent& event)
{
    cdGraphicObject* object = GetSelectedObject();
    // Paste is offered for the same styles that put the swatch in picture mode. The style is read
    // from the object, not from the control, so it must have been committed when the user chose
    // it.
    event.Enable(object && object->m_style.m_backgroundStyle != cdBACKGROUND_TRANSPARENT
                 && object->m_style.m_backgroundStyle != cdBACKGROUND_COLOUR);
}
