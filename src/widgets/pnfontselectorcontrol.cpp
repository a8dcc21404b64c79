// The font selector control and its validator.
#include "widgets/pnfontselectorcontrol.h"

#include "widgets/pncolourfonttext.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(pnFontSelectorControl, wxControl);
wxIMPLEMENT_DYNAMIC_CLASS(pnFontSelectorControlEvent, wxNotifyEvent);
wxIMPLEMENT_DYNAMIC_CLASS(pnFontSelectorValidator, wxValidator);
wxDEFINE_EVENT(wxEVT_COMMAND_FONT_SELECTION_CHANGED, pnFontSelectorControlEvent);

wxBEGIN_EVENT_TABLE(pnFontSelectorControl, wxControl)
    EVT_PAINT(pnFontSelectorControl::OnPaint)
    EVT_MOUSE_EVENTS(pnFontSelectorControl::OnMouseEvent)
wxEND_EVENT_TABLE()

pnFontSelectorControl::pnFontSelectorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxValidator& validator)
    : m_sampleText(wxT("abcdeABCDE"))
{
    if (!(style & wxBORDER_MASK))
        style |= pnGetSuitableThemedBorderStyle();
    // The base was default-constructed, so the window exists only from this call on; the font and
    // colours read below need it.
    Create(parent, id, pos, size, style, validator, wxControlNameStr);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_fontData.SetInitialFont(GetFont());
    m_fontData.SetChosenFont(GetFont());
    m_fontData.SetColour(GetForegroundColour());
    SetInitialSize(size);
}

wxSize pnFontSelectorControl::DoGetBestSize() const
{
    // SetInitialSize asks for the best size where the caller left a dimension at its default.
    // Answering with the current size keeps what Create gave the control, whatever the sample or
    // font.
    return GetSize();
}

wxPoint pnFontSelectorControl::SampleOrigin(const wxSize& client, const wxSize& text)
{
    // Text of 100 x 20 in a client area of 200 x 40 starts at (50, 10). Text 300 wide would start
    // at -50 and is held at 2, so its beginning stays visible.
    return wxPoint(std::max(2, (client.x - text.x) / 2), std::max(2, (client.y - text.y) / 2));
}

wxString pnFontSelectorControl::DescribeFont(const wxFont& font)
{
    if (!font.IsOk())
        return wxString();
    // The face with its weight and slant, as font choosers name the styles
    // of a family: the sample alone does not tell Oblique from a plain face.
    static const struct {
        wxFontWeight weight;
        // wxTRANSLATE only marks the name for the message catalogue; the lookup happens in the
        // loop below, so this static table does not freeze one language.
        const char* name;
    } weights[] = {
        {wxFONTWEIGHT_THIN, wxTRANSLATE("Thin")},        {wxFONTWEIGHT_EXTRALIGHT, wxTRANSLATE("Extra Light")},
        {wxFONTWEIGHT_LIGHT, wxTRANSLATE("Light")},      {wxFONTWEIGHT_MEDIUM, wxTRANSLATE("Medium")},
        {wxFONTWEIGHT_SEMIBOLD, wxTRANSLATE("Semi-Bold")}, {wxFONTWEIGHT_BOLD, wxTRANSLATE("Bold")},
        {wxFONTWEIGHT_EXTRABOLD, wxTRANSLATE("Extra Bold")}, {wxFONTWEIGHT_HEAVY, wxTRANSLATE("Heavy")},
        {wxFONTWEIGHT_EXTRAHEAVY, wxTRANSLATE("Extra Heavy")},
    };
    wxString face = font.GetFaceName();
    for (const auto& weight : weights) {
        // The normal weight is not in the table and so adds no word. The weights differ from each
        // other, so at most one name is appended.
        if (font.GetWeight() == weight.weight)
            face += wxT(" ") + wxGetTranslation(weight.name);
    }
    if (font.GetStyle() == wxFONTSTYLE_ITALIC)
        face += wxT(" ") + _("Italic");
    else if (font.GetStyle() == wxFONTSTYLE_SLANT)
        face += wxT(" ") + _("Oblique");
    return wxString::Format(_("%s, %d pt"), face, font.GetPointSize());
}

namespace {

// Room kept between the control's edge, the sample and the description.
const int kSampleMargin = 2;
const int kDescriptionMargin = 5;
const int kDescriptionGap = 8;
// The least room the sample is given before the description moves below it
// or is left out: a sample squeezed smaller than this no longer shows the font.
const wxSize kLeastSampleArea(48, 10);

} // namespace

// The description claims its room first and the sample is then shrunk into what is left, so a
// change to the description's rectangle must also reduce sampleArea or the two overlap. Nothing is
// stored: OnPaint computes the layout afresh at each paint.
pnFontSelectorControl::SampleLayout pnFontSelectorControl::ComputeSampleLayout() const
{
    SampleLayout layout;
    const wxSize client = GetClientSize();
    const wxFont& chosen = m_fontData.GetChosenFont();
    // The fallback to the control's own font gives the measuring below a font even when the record
    // holds no valid one.
    layout.sampleFont = chosen.IsOk() ? chosen : GetFont();

    // The description goes right of the sample when both fit side by side,
    // below it when the control is tall enough, and is dropped otherwise.
    wxRect sampleArea(kSampleMargin, kSampleMargin, client.x - 2 * kSampleMargin, client.y - 2 * kSampleMargin);
    const wxString description = DescribeFont(layout.sampleFont);
    if (!description.empty()) {
        wxCoord dw = 0, dh = 0;
        GetTextExtent(description, &dw, &dh);
        // The area already leaves 2 pixels free at the right, so only the rest of the
        // description's margin is added. With a client width of 200 and dw = 100 this is 111: the
        // sample keeps 196 - 111 = 85 pixels and ends at 87, the description starts at 95, and the
        // gap of 8 lies between.
        const int besideWidth = dw + kDescriptionGap + kDescriptionMargin - kSampleMargin;
        if (sampleArea.width - besideWidth >= kLeastSampleArea.x && dh <= sampleArea.height) {
            layout.description = description;
            layout.descriptionRect = wxRect(client.x - kDescriptionMargin - dw, (client.y - dh) / 2, dw, dh);
            sampleArea.width -= besideWidth;
        } else if (dw <= sampleArea.width && sampleArea.height - dh >= kLeastSampleArea.y) {
            layout.description = description;
            // In a client height of 50 with dh = 15 the description starts at 33, which is where
            // the sample area, cut from 46 to 31, ends.
            layout.descriptionRect = wxRect((client.x - dw) / 2, client.y - kSampleMargin - dh, dw, dh);
            sampleArea.height -= dh;
        }
    }

    // Large fonts are drawn smaller until the whole sample fits its area, so
    // that no glyph is cut at the top or bottom.
    wxCoord tw = 0, th = 0;
    // Measured through the window and not a paint context, so the layout can also be computed
    // outside a paint event.
    GetTextExtent(m_sampleText, &tw, &th, nullptr, nullptr, &layout.sampleFont);
    // Zero extents would divide by zero below, and an area without width or height could not be
    // met by shrinking; in both cases the font stays as it is.
    if ((tw > sampleArea.width || th > sampleArea.height) && tw > 0 && th > 0 && sampleArea.width > 0
        && sampleArea.height > 0) {
        // The tighter direction decides: a 40 pt sample of 200 x 50 in an area of 100 x 40 has the
        // ratios 0.5 and 0.8, so the first try is 20 pt.
        double size = layout.sampleFont.GetFractionalPointSize()
                      * std::min(double(sampleArea.width) / tw, double(sampleArea.height) / th);
        // Text extents do not scale exactly with the point size, so the estimate is measured again
        // and lowered by half a point until it fits. The loop ends at 1 pt at the latest, even if
        // the text is still too large there.
        for (;;) {
            layout.sampleFont.SetFractionalPointSize(std::max(1.0, size));
            GetTextExtent(m_sampleText, &tw, &th, nullptr, nullptr, &layout.sampleFont);
            if ((tw <= sampleArea.width && th <= sampleArea.height) || size <= 1.0)
                break;
            size -= 0.5;
        }
    }
    // SampleOrigin expects a full client area and keeps its own minimum of 2, so the margins are
    // added back for the call and taken off the offset afterwards. For the area (2, 2, 85, 36) and
    // text of 60 x 20 it returns (14, 10), which is also the final position.
    const wxPoint origin = SampleOrigin(sampleArea.GetSize() + wxSize(2 * kSampleMargin, 2 * kSampleMargin),
                                        wxSize(tw, th));
    layout.sampleRect = wxRect(sampleArea.x - kSampleMargin + origin.x, sampleArea.y - kSampleMargin + origin.y, tw,
                               th);
    return layout;
}

void pnFontSelectorControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const SampleLayout layout = ComputeSampleLayout();
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetFont(layout.sampleFont);
    dc.SetTextForeground(m_fontData.GetColour().IsOk() ? m_fontData.GetColour() : GetForegroundColour());
    dc.DrawText(m_sampleText, layout.sampleRect.GetPosition());
    if (!layout.description.empty()) {
        // The description was measured in the control's own font, so it must be drawn in that font
        // to fill its rectangle.
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawText(layout.description, layout.descriptionRect.GetPosition());
    }
    dc.SetFont(wxNullFont);
}

wxWindow* pnFontSelectorControl::DialogParent() const
{
    // The search starts at the parent and takes the nearest dialog or frame, passing over panels
    // and other containers; without one the font dialog gets no parent.
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        if (wxDynamicCast(window, wxDialog) || wxDynamicCast(window, wxFrame))
            return window;
    }
    return nullptr;
}

int pnFontSelectorControl::RunFontDialog(wxWindow* parent, wxFontData& data)
{
    auto* dialog = new wxFontDialog(parent, data);
    dialog->SetTitle(_("Please choose a font"));
    const int result = dialog->ShowModal();
    // The record must be copied out before Destroy, and only after OK, so a cancelled dialog
    // leaves the caller's data untouched.
    if (result == wxID_OK)
        data = dialog->GetFontData();
    dialog->Destroy();
    return result;
}

void pnFontSelectorControl::OnMouseEvent(wxMouseEvent& event)
{
    if (event.GetEventType() != wxEVT_LEFT_DOWN)
        return;
    // The dialog works on a copy, which replaces the control's record only after OK.
    wxFontData data = m_fontData;
    if (RunFontDialog(DialogParent(), data) == wxID_OK) {
        m_fontData = data;
        // Makes the next click open the dialog on the font just chosen.
        m_fontData.SetInitialFont(m_fontData.GetChosenFont());
    }
    Refresh(true);
    // Sent after OK and Cancel alike, once the record is settled, so a handler can read the
    // current state through GetFontData but cannot conclude that the font differs.
    pnFontSelectorControlEvent changed(wxEVT_COMMAND_FONT_SELECTION_CHANGED, GetId());
    GetEventHandler()->ProcessEvent(changed);
}

// --- pnFontSelectorValidator -------------------------------------------------------

pnFontSelectorValidator::pnFontSelectorValidator(wxFontData* fontData) : m_fontData(fontData) {}

pnFontSelectorValidator::pnFontSelectorValidator(wxFont* font, wxColour* colour) : m_font(font), m_colour(colour) {}

pnFontSelectorValidator::pnFontSelectorValidator(const pnFontSelectorValidator& other) : wxValidator()
{
    // Copies share the caller's variables, since only the pointers are taken over. A clone held by
    // a window therefore writes to the same font as the original, and those variables must outlive
    // both.
    Copy(other);
}

bool pnFontSelectorValidator::Copy(const pnFontSelectorValidator& other)
{
    wxValidator::Copy(other);
    m_fontData = other.m_fontData;
    m_font = other.m_font;
    m_colour = other.m_colour;
    return true;
}

bool pnFontSelectorValidator::Acceptable() const
{
    wxWindow* window = GetWindow();
    if (!window || !(wxDynamicCast(window, pnFontSelectorControl) || wxDynamicCast(window, wxSpinCtrl)))
        return false;
    // A colour alone is not enough: without a record or a font, Validate and both transfers fail.
    return m_fontData || m_font;
}

bool pnFontSelectorValidator::Validate(wxWindow* parent)
{
    if (!Acceptable())
        return false;
    auto* selector = wxDynamicCast(GetWindow(), pnFontSelectorControl);
    if (!selector || !selector->IsEnabled())
        return true;
    // The font is checked before the colour and the first problem returns, so one call shows at
    // most one message.
    if ((m_fontData && !m_fontData->GetChosenFont().IsOk()) || (m_font && !m_font->IsOk())) {
        wxMessageBox(_("The font is invalid."), _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    if (m_colour && !m_colour->IsOk()) {
        wxMessageBox(_("The colour is invalid."), _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

bool pnFontSelectorValidator::TransferToWindow()
{
    if (!Acceptable())
        return false;
    if (auto* spin = wxDynamicCast(GetWindow(), wxSpinCtrl)) {
        // An invalid font leaves the spin control's value alone, and the transfer still counts as
        // successful.
        if (m_font && m_font->IsOk())
            spin->SetValue(m_font->GetPointSize());
        return true;
    }
    auto* selector = wxDynamicCast(GetWindow(), pnFontSelectorControl);
    // A reference to the control's own record, so the assignments below change the control
    // directly.
    wxFontData& data = selector->GetFontData();
    if (m_fontData)
        data = *m_fontData;
    if (m_font) {
        // Both fonts are set: the chosen one is what the control draws, the initial one is what
        // the dialog opens with.
        data.SetInitialFont(*m_font);
        data.SetChosenFont(*m_font);
    }
    if (m_colour)
        data.SetColour(*m_colour);
    // Changing the record does not repaint the control by itself.
    selector->Refresh();
    return true;
}

bool pnFontSelectorValidator::TransferFromWindow()
{
    if (!Acceptable())
        return false;
    if (auto* spin = wxDynamicCast(GetWindow(), wxSpinCtrl)) {
        // Only the point size is taken from the spin control; face, weight and style of the bound
        // font stay.
        if (m_font && m_font->IsOk())
            m_font->SetPointSize(spin->GetValue());
        return true;
    }
    auto* selector = wxDynamicCast(GetWindow(), pnFontSelectorControl);
    const wxFontData& data = selector->GetFontData();
    // The whole record goes back, including the initial font and the dialog's other settings, not
    // just the font and colour.
    if (m_fontData)
        *m_fontData = data;
    if (m_font)
        *m_font = data.GetChosenFont();
    if (m_colour)
        *m_colour = data.GetColour();
    return true;
}
