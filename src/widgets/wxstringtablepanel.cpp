/*
 * Turns a string table into a scrolled column of labels and text fields. Create stores the table,
 * makes the window and then builds the rows through RebuildTable, after which the validators load
 * the strings. RebuildTable called later adds rows but moves no values, so those fields wait for
 * the next data transfer.
 */
#include "widgets/wxstringtablepanel.h"

#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowvariant.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxStringTablePanel, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxStringTablePanel, wxScrolledWindow)
wxEND_EVENT_TABLE()

wxStringTablePanel::wxStringTablePanel(wxStringTable* table, wxWindow* parent, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(table, parent, id, pos, size, style);
}

void wxStringTablePanel::Init()
{
    m_table = nullptr;
}

bool wxStringTablePanel::Create(wxStringTable* table, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                const wxSize& size, long style)
{
    m_table = table;
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void wxStringTablePanel::CreateControls()
{
    pnApplyWindowVariant(this);
    // Null keeps the table that Create stored.
    RebuildTable(nullptr);
    TransferDataToWindow();
    SetScrollRate(10, 10);
}

void wxStringTablePanel::RebuildTable(wxStringTable* table)
{
    if (table)
        m_table = table;

    wxSizer* sizer = GetSizer();
    // Made even without rows, so a later RebuildTable finds the same sizer to add to.
    if (!sizer) {
        sizer = new wxBoxSizer(wxVERTICAL);
        SetSizer(sizer);
    }
    if (!m_table || m_table->GetCount() == 0)
        return;

    for (size_t i = 0; i < m_table->GetCount(); ++i) {
        auto* label = new wxStaticText(this, wxID_STATIC, m_table->GetName(i));
        sizer->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        // The validator is bound to the table's own string, not a copy, so the entry must stay
        // where it is while the field lives.
        auto* field = new wxTextCtrl(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                     pnExcerptValidator(m_table->GetStringPtr(i)));
        sizer->Add(field, 0, wxEXPAND | wxALL, 5);
    }
    // Let the scrolled area follow the new rows.
    FitInside();
    Layout();
}
