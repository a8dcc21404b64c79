// The full-size view of a rendered cover.
#include "cover/cdcoverdesignviewer.h"

#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

// Shows one rendered bitmap in a dialog. Create stores the bitmap first, then makes the window and
// calls CreateControls, which fills the picture control from the stored copy, so that order must
// stay. The sizer is then asked to fit the dialog to the finished controls.
wxIMPLEMENT_DYNAMIC_CLASS(cdCoverDesignViewer, wxScrollingDialog);

void cdCoverDesignViewer::Init()
{
    // Both pointers are null until CreateControls runs, so GetStaticBitmap gives null before
    // Create.
    m_panel = nullptr;
    m_staticBitmap = nullptr;
}

bool cdCoverDesignViewer::Create(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    // A caller may pass in the reference that GetBitmap returned; it is then already stored.
    if (&bitmap != &m_bitmap)
        m_bitmap = bitmap;
    // Stops command events of the controls here instead of letting them travel on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void cdCoverDesignViewer::CreateControls()
{
    pnApplyWindowVariant(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 5);

    m_panel = new wxPanel(this, cdID_DESIGN_VIEWER_PANEL, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->Add(m_panel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_panel->SetSizer(panelSizer);
    m_staticBitmap = new wxStaticBitmap(m_panel, wxID_STATIC, wxNullBitmap);
    panelSizer->Add(m_staticBitmap, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    inner->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Close")));
    buttons->Realize();

    if (m_bitmap.IsOk()) {
        m_staticBitmap->SetBitmap(m_bitmap);
        m_staticBitmap->SetSize(m_bitmap.GetWidth(), m_bitmap.GetHeight());
        m_staticBitmap->InvalidateBestSize();
        // The layout goes by this minimum: an 800 by 1200 picture gets that much room, plus the
        // borders of 5.
        panelSizer->SetItemMinSize(m_staticBitmap, m_bitmap.GetWidth(), m_bitmap.GetHeight());
    }
}
