// A small control that shows a sample text in the current font and text
// colour, with the font's name and size; a click opens the font dialog and
// ends with a font-selection-changed notification.  Its validator binds it (or a spin control, to the point size)
// to a font-dialog record or to a font and a colour.
#pragma once

#include <wx/control.h>
#include <wx/event.h>
#include <wx/fontdata.h>
#include <wx/gdicmn.h>
#include <wx/validate.h>

class pnFontSelectorControlEvent : public wxNotifyEvent {
public:
    pnFontSelectorControlEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(pnFontSelectorControlEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_FONT_SELECTION_CHANGED, pnFontSelectorControlEvent);

typedef void (wxEvtHandler::*pnFontSelectorControlEventFunction)(pnFontSelectorControlEvent&);
#define pnFontSelectorControlEventHandler(func) wxEVENT_HANDLER_CAST(pnFontSelectorControlEventFunction, func)
#define EVT_FONT_SELECTION_CHANGED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_FONT_SELECTION_CHANGED, id, pnFontSelectorControlEventHandler(fn))

class pnFontSelectorControl : public wxControl {
    wxDECLARE_CLASS(pnFontSelectorControl);
    wxDECLARE_EVENT_TABLE();

public:
    // A style without a border bit gets the sunken border.  Starts with its
    // own window font and foreground colour.
    pnFontSelectorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0,
                          const wxValidator& validator = wxDefaultValidator);

    // The record the font dialog edits: its chosen font is the font shown,
    // its initial font the one the dialog opens with.
    wxFontData& GetFontData() { return m_fontData; }
    const wxFontData& GetFontData() const { return m_fontData; }
    void SetFontData(const wxFontData& data) { m_fontData = data; }
    const wxString& GetSampleText() const { return m_sampleText; }

    // Where text of the given extent is drawn in a client area: centred, but
    // never left of or above 2.
    static wxPoint SampleOrigin(const wxSize& client, const wxSize& text);

    // The font's face with its weight and slant, and its size, as the control
    // shows them beside the sample, such as "DejaVu Serif, 28 pt" or "DejaVu
    // Sans Bold Oblique, 30 pt"; empty for an invalid font.
    static wxString DescribeFont(const wxFont& font);

    // What the control draws: the sample in the chosen font, shrunk where
    // needed so that the whole text fits the control, and the font's
    // description in the control's own font, right of the sample where the
    // control is wide enough, below it where it is tall enough, otherwise left
    // out.  Rectangles are in client coordinates; an empty description
    // rectangle means no description is drawn.
    struct SampleLayout {
        wxFont sampleFont;
        wxRect sampleRect;
        wxString description;
        wxRect descriptionRect;
    };
    SampleLayout ComputeSampleLayout() const;

    // Runs the font dialog on the data; the dialog's result, with the data
    // holding the dialog's record after OK.
    virtual int RunFontDialog(wxWindow* parent, wxFontData& data);

    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    wxWindow* DialogParent() const;

    wxFontData m_fontData;
    wxString m_sampleText;
};

// Binds a font selector to a font-dialog record, or to a font and optionally a
// text colour; or a spin control to a font's point size.  The variables are
// the caller's and are not owned.
class pnFontSelectorValidator : public wxValidator {
    wxDECLARE_DYNAMIC_CLASS(pnFontSelectorValidator);

public:
    pnFontSelectorValidator() = default;
    explicit pnFontSelectorValidator(wxFontData* fontData);
    pnFontSelectorValidator(wxFont* font, wxColour* colour = nullptr);
    pnFontSelectorValidator(const pnFontSelectorValidator& other);

    bool Copy(const pnFontSelectorValidator& other);
    wxObject* Clone() const override { return new pnFontSelectorValidator(*this); }

    // Checks the bound variables: an invalid font or colour is reported in a
    // message box and gives false.  A disabled selector and a spin control
    // always pass.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    // The window is a selector or a spin control, and a record or font is bound.
    bool Acceptable() const;

    wxFontData* m_fontData = nullptr;
    wxFont* m_font = nullptr;
    wxColour* m_colour = nullptr;
};
