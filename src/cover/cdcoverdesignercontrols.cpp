// The cover designer panel's swatch, preview picture and field validator.
#include "cover/cdcoverdesignercontrols.h"

#include "cover/cdcoverdesignerpanel.h"
#include "cover/cddesignerservices.h"
#include "widgets/wximagebrowsersettings.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

// Carries values between the designer's controls and what lies behind them. The validator copies a
// bound field into its control, remembers what the control then really showed, and on the way back
// stores a value only if the control has moved away from that. It holds plain pointers, so the
// bound fields must outlive it. The swatch gets its picture file from the designer services, and
// the preview passes clicks up to the panel that contains it.
wxIMPLEMENT_CLASS(cdColourSwatch, pnColourSwatch);
wxIMPLEMENT_CLASS(cdStaticBitmap, wxStaticBitmap);
wxIMPLEMENT_DYNAMIC_CLASS(cdFieldValidator, wxValidator);

// --- cdColourSwatch ------------------------------------------------------------------

cdColourSwatch::cdColourSwatch(cdDesignerServices& services, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxValidator& validator)
    : pnColourSwatch(parent, id, pos, size, style, validator),
      m_services(services),
      m_imageBrowserSettings(new wxImageBrowserSettings),
      m_ownsSettings(true)
{
}

cdColourSwatch::~cdColourSwatch()
{
    if (m_ownsSettings)
        delete m_imageBrowserSettings;
}

void cdColourSwatch::SetImageBrowserSettings(wxImageBrowserSettings* settings, bool owned)
{
    // Passing the settings already held changes only who owns them; without the last test they
    // would be deleted here and then kept as a dangling pointer.
    if (m_ownsSettings && m_imageBrowserSettings && m_imageBrowserSettings != settings)
        delete m_imageBrowserSettings;
    m_imageBrowserSettings = settings;
    // When owned is false, the caller must keep the settings alive for as long as the swatch may
    // use them.
    m_ownsSettings = owned;
}

wxString cdColourSwatch::GetBitmapFilename(wxWindow* parent)
{
    // SetImageBrowserSettings accepts null, and then there is no chooser state to pass on: the
    // answer is the same as after Cancel.
    if (!m_imageBrowserSettings)
        return wxString();
    const wxString current = GetFilename();
    return m_services.ChooseImage(parent, *m_imageBrowserSettings,
                                  current.empty() ? m_imageBrowserSettings->GetImageDir() : current);
}

// --- cdStaticBitmap ------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(cdStaticBitmap, wxStaticBitmap)
    EVT_LEFT_DOWN(cdStaticBitmap::OnLeftDown)
wxEND_EVENT_TABLE()

void cdStaticBitmap::OnLeftDown(wxMouseEvent& event)
{
    // The panel need not be the direct parent, so the search climbs until it meets one. The click
    // position stays relative to this picture, which is what the panel expects.
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        if (auto* panel = wxDynamicCast(window, cdCoverDesignerPanel)) {
            panel->ShowObjectForPosition(event.GetPosition());
            break;
        }
    }
    event.Skip();
}

// --- cdFieldValidator ----------------------------------------------------------------

bool cdFieldValidator::Copy(const cdFieldValidator& other)
{
    wxValidator::Copy(other);
    m_int = other.m_int;
    m_string = other.m_string;
    m_fallback = other.m_fallback;
    // wxWidgets clones a validator when it is set on a window, so the remembered values must
    // travel with the pointers for the clone to recognise an unchanged control.
    m_shownInt = other.m_shownInt;
    m_shownString = other.m_shownString;
    return true;
}

namespace {

// Selects the index when the entries have it, else nothing.
template <class Control>
int SelectIndex(Control* control, int index)
{
    if (index >= 0 && index < int(control->GetCount()))
        control->SetSelection(index);
    else
        control->SetSelection(wxNOT_FOUND);
    // Read back from the control, so that the caller remembers the real selection and not the
    // index it asked for.
    return control->GetSelection();
}

} // namespace

bool cdFieldValidator::TransferToWindow()
{
    wxWindow* window = GetWindow();
    if (!window)
        return false;
    if (m_int) {
        if (auto* spin = wxDynamicCast(window, wxSpinCtrl)) {
            spin->SetValue(*m_int);
            // The control may have limited the value: in a range of 0 to 100 a field of 250 shows
            // as 100. Remembering 100 lets the way back see no change and leave 250 in the field.
            m_shownInt = spin->GetValue();
            return true;
        }
        if (auto* choice = wxDynamicCast(window, wxChoice)) {
            m_shownInt = SelectIndex(choice, *m_int);
            return true;
        }
        if (auto* combo = wxDynamicCast(window, wxComboBox)) {
            m_shownInt = SelectIndex(combo, *m_int);
            return true;
        }
        return false;
    }
    if (m_string) {
        if (auto* combo = wxDynamicCast(window, wxComboBox)) {
            // The search heeds case. If the fallback is missing too, SelectIndex clears the
            // selection.
            int index = combo->FindString(*m_string, true);
            if (index == wxNOT_FOUND)
                index = combo->FindString(m_fallback, true);
            SelectIndex(combo, index);
            m_shownString = combo->GetStringSelection();
            return true;
        }
    }
    return false;
}

bool cdFieldValidator::TransferFromWindow()
{
    wxWindow* window = GetWindow();
    if (!window)
        return false;
    if (m_int) {
        int current;
        if (auto* spin = wxDynamicCast(window, wxSpinCtrl))
            current = spin->GetValue();
        else if (auto* choice = wxDynamicCast(window, wxChoice))
            current = choice->GetSelection();
        else if (auto* combo = wxDynamicCast(window, wxComboBox))
            current = combo->GetSelection();
        else
            return false;
        // In a spin control -1 is an ordinary number and is stored; in a choice or combo box it
        // means that nothing is selected and must not overwrite the field.
        if (current != m_shownInt && !(current == wxNOT_FOUND && !wxDynamicCast(window, wxSpinCtrl))) {
            *m_int = current;
            m_shownInt = current;
        }
        return true;
    }
    if (m_string) {
        if (auto* combo = wxDynamicCast(window, wxComboBox)) {
            const wxString current = combo->GetStringSelection();
            // A stored name that is no longer listed shows as the fallback entry, which equals the
            // remembered text, so the name survives until the user picks another entry.
            if (current != m_shownString) {
                *m_string = current;
                m_shownString = current;
            }
            return true;
        }
    }
    return false;
}
