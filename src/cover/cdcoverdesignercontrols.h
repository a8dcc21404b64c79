// The small controls of the cover designer panel: the colour and picture
// swatch whose picture comes from the image chooser, the preview picture that
// reports clicks, and the validator that binds a design field to a spin
// control, a choice or a combo box without ever storing a value the control
// could not show.
#pragma once

#include "widgets/pncolourswatch.h"

#include <wx/statbmp.h>
#include <wx/validate.h>

class cdDesignerServices;
class wxImageBrowserSettings;

// A swatch that asks for its picture through the designer services' image
// chooser, remembering the chooser's place in its image browser settings.
class cdColourSwatch : public pnColourSwatch {
    wxDECLARE_CLASS(cdColourSwatch);

public:
    // Starts with settings of its own.  The services are not owned and must
    // outlive the swatch.
    cdColourSwatch(cdDesignerServices& services, wxWindow* parent, wxWindowID id,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator);
    ~cdColourSwatch() override;

    // Deletes the current settings when they are owned, then keeps these.
    void SetImageBrowserSettings(wxImageBrowserSettings* settings, bool owned);
    wxImageBrowserSettings* GetImageBrowserSettings() const { return m_imageBrowserSettings; }

    // The services' image chooser, opening at the swatch's current picture
    // file, else at the settings' folder.  The chosen file, or empty after
    // Cancel.
    wxString GetBitmapFilename(wxWindow* parent) override;

private:
    cdDesignerServices& m_services;
    wxImageBrowserSettings* m_imageBrowserSettings;
    bool m_ownsSettings;
};

// The preview picture: a click selects the object under it in the nearest
// cover designer panel among its parents.
class cdStaticBitmap : public wxStaticBitmap {
    wxDECLARE_CLASS(cdStaticBitmap);
    wxDECLARE_EVENT_TABLE();

public:
    cdStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0,
                   const wxString& name = wxStaticBitmapNameStr)
        : wxStaticBitmap(parent, id, bitmap, pos, size, style, name)
    {
    }

    void OnLeftDown(wxMouseEvent& event);
};

// Binds an int field to a spin control (its value), a choice or a combo box
// (the selected index), or a string field to a combo box (the selected text).
// A value the control cannot hold (out of the spin range, no such entry) is
// shown as near as the control allows: the spin control's nearest bound, the
// choice with nothing selected, the combo box's fallback entry.  It is
// written back only when the user has changed the control since, so opening
// and closing the designer never alters a stored value.
class cdFieldValidator : public wxValidator {
    wxDECLARE_DYNAMIC_CLASS(cdFieldValidator);

public:
    cdFieldValidator() = default;
    explicit cdFieldValidator(int* value) : m_int(value) {}
    // fallback: the entry shown for a text that is not among the entries.
    cdFieldValidator(wxString* value, const wxString& fallback) : m_string(value), m_fallback(fallback) {}
    cdFieldValidator(const cdFieldValidator& other) : wxValidator() { Copy(other); }

    bool Copy(const cdFieldValidator& other);
    wxObject* Clone() const override { return new cdFieldValidator(*this); }

    bool Validate(wxWindow*) override { return true; }
    // False for an unsupported window or nothing bound.
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    int* m_int = nullptr;
    wxString* m_string = nullptr;
    wxString m_fallback;
    // What the control held right after the last transfer to it.
    int m_shownInt = 0;
    wxString m_shownString;
};
