// The drop-target notebook's drop rule.
#include "widgets/pndroptargetnotebook.h"

// Answers the query wxAuiNotebook sends to the notebook under a tab dragged from another one. The
// answer comes from a lookup in the accepted ids, so until the owner fills that list each drop is
// refused.
wxIMPLEMENT_CLASS(pnDropTargetNotebook, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(pnDropTargetNotebook, wxAuiNotebook)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, pnDropTargetNotebook::OnAllowDrag)
wxEND_EVENT_TABLE()

pnDropTargetNotebook::pnDropTargetNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool pnDropTargetNotebook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    return wxAuiNotebook::Create(parent, id, pos, size, style);
}

void pnDropTargetNotebook::OnAllowDrag(wxAuiNotebookEvent& event)
{
    // The cast gives null when the event comes from something other than a wxAuiNotebook, and the
    // drop is then vetoed.
    auto* source = wxDynamicCast(event.GetEventObject(), wxAuiNotebook);
    // A notebook never gives its last page away.
    if (!source || source->GetPageCount() == 1) {
        event.Veto();
        return;
    }
    // This index counts the source's pages, not this notebook's; out of range it leaves no page,
    // which ends in a veto.
    const int selection = event.GetSelection();
    wxWindow* page = selection >= 0 && static_cast<size_t>(selection) < source->GetPageCount()
                         ? source->GetPage(selection)
                         : nullptr;
    if (page && m_acceptedPageIds.Index(page->GetId()) != wxNOT_FOUND)
        event.Allow();
    else
        event.Veto();
}
