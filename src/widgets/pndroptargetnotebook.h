// The toolkit's advanced notebook that accepts a tab dragged over from another
// notebook only for the pages whose window ids it lists.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/dynarray.h>

class pnDropTargetNotebook : public wxAuiNotebook {
    wxDECLARE_CLASS(pnDropTargetNotebook);
    wxDECLARE_EVENT_TABLE();

public:
    pnDropTargetNotebook(wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxAUI_NB_DEFAULT_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);

    // Window ids of the pages that may be dropped here; the owner fills it.
    wxArrayInt& GetAcceptedPageIds() { return m_acceptedPageIds; }

    // Allows the drop when the source notebook (the event's object) keeps at least
    // one page and the dragged page's window id is accepted; refuses it otherwise.
    void OnAllowDrag(wxAuiNotebookEvent& event);

private:
    wxArrayInt m_acceptedPageIds;
};
