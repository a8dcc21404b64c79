// A scrolled panel with one labelled, editable field per entry of a string
// table.  The fields are bound by validators to the table's stored values, so
// the owning dialog's data transfer reads and writes the table directly.
#pragma once

#include "foundation/wxstringtable.h"

#include <wx/scrolwin.h>

class wxStringTablePanel : public wxScrolledWindow {
public:
    wxStringTablePanel() { Init(); }
    wxStringTablePanel(wxStringTable* table, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);

    // The table is not owned and must outlive the panel; it may be null, and
    // the rows are then built later by RebuildTable.
    bool Create(wxStringTable* table, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    // Adds a label and a field for every entry.  A non-null table becomes the
    // panel's table first.  Rows already present stay: build once per table.
    void RebuildTable(wxStringTable* table = nullptr);
    void ShowTable() {}

    wxStringTable* GetTable() const { return m_table; }

    static bool ShowToolTips() { return true; }

private:
    wxStringTable* m_table;

    wxDECLARE_DYNAMIC_CLASS(wxStringTablePanel);
    wxDECLARE_EVENT_TABLE();
};
