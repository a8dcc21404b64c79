// The cover designer's full-size view: one rendered cover at its own pixel
// size with a Close button.  A cover larger than the screen makes the dialog
// scroll instead of being shrunk.
#pragma once

#include "widgets/wxscrollingdialog.h"

#include <wx/bitmap.h>

class wxPanel;
class wxStaticBitmap;

// Window id of the panel that holds the picture.
const int cdID_DESIGN_VIEWER_PANEL = 16601;

class cdCoverDesignViewer : public wxScrollingDialog {
    wxDECLARE_DYNAMIC_CLASS(cdCoverDesignViewer);

public:
    // Create must follow.
    cdCoverDesignViewer() { Init(); }
    cdCoverDesignViewer(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
    {
        Init();
        Create(bitmap, parent, id, caption, pos, size, style);
    }

    void Init();
    // Keeps a shared copy of the bitmap (an invalid one shows an empty
    // picture area) and fits the dialog to it.
    bool Create(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    static bool ShowToolTips() { return true; }

    wxStaticBitmap* GetStaticBitmap() const { return m_staticBitmap; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

private:
    wxPanel* m_panel;
    wxStaticBitmap* m_staticBitmap;
    wxBitmap m_bitmap;
};
