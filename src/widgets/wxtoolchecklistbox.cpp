// The tool list: row markup, pictures in the memory file system, check clicks.
#include "widgets/wxtoolchecklistbox.h"

#include "widgets/pnwidgetpictures.h"
#include "widgets/pnwindowhelpers.h"
#include "widgets/wxcustomisabletoolbar.h"

#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

// Shows a toolbar description as a list of HTML rows and lets clicks switch its items.
// UseCustomisation registers the item pictures and sets the row count; the base class then asks
// OnGetItem for the markup of a row, whose memory: addresses lead back to those pictures.
// OnLeftDown changes the item in the description itself, redraws and reports the row to the
// handlers, so the description must stay alive while it is shown.
wxIMPLEMENT_CLASS(wxToolCheckListBox, wxHtmlListBox);

wxBEGIN_EVENT_TABLE(wxToolCheckListBox, wxHtmlListBox)
    EVT_LEFT_DOWN(wxToolCheckListBox::OnLeftDown)
wxEND_EVENT_TABLE()

namespace {

const wxString kCheckedImage = wxT("checked.png");
const wxString kUncheckedImage = wxT("unchecked.png");

long GetSuitableThemedBorderStyle()
{
    return wxSUNKEN_BORDER;
}

void AddMemoryPicture(const wxString& name, const wxBitmap& bitmap)
{
    // Storing a bitmap as PNG needs the PNG handler; wxImage owns the one added here.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;  // a name registered twice is replaced
    // AddFile refuses a name that is already taken, so the old picture goes first; for a new name
    // the removal would log an error, which is silenced.
    wxMemoryFSHandler::RemoveFile(name);
    wxMemoryFSHandler::AddFile(name, bitmap, wxBITMAP_TYPE_PNG);
}

void RemoveMemoryPicture(const wxString& name)
{
    // Two items of the same name share one picture but are listed twice, so the second removal
    // finds nothing and would log an error.
    wxLogNull quiet;
    wxMemoryFSHandler::RemoveFile(name);
}

} // namespace

wxToolCheckListBox::wxToolCheckListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    // An explicit wxBORDER_NONE lies within the mask too and is respected.
    if (!(style & wxBORDER_MASK))
        style |= GetSuitableThemedBorderStyle();
    Create(parent, id, pos, size, style, wxT("htmlListBox"));
    AddMemoryPicture(kCheckedImage, pnDrawCheckPicture(true));
    AddMemoryPicture(kUncheckedImage, pnDrawCheckPicture(false));
    SetSelectionBackground(*wxWHITE);
    // The list is shorter than a toolbar's tools: its last row is cut, and
    // the scrollbar shows that more follow.
    pnKeepScrollbarsVisible(this);
}

wxToolCheckListBox::~wxToolCheckListBox()
{
    RemoveMemoryPicture(kCheckedImage);
    RemoveMemoryPicture(kUncheckedImage);
    ClearMemoryBitmaps();
}

// The old pictures must go before the new ones are registered, since both are tracked in
// m_imageNames.
void wxToolCheckListBox::UseCustomisation(wxToolBarCustomisationInfo* info)
{
    ClearMemoryBitmaps();
    m_info = info;
    if (m_info)
        AddMemoryBitmaps();
    UpdateList();
}

void wxToolCheckListBox::UpdateList()
{
    SetItemCount(m_info ? m_info->GetTotalItemCount() : 0);
    RefreshAll();
}

void wxToolCheckListBox::AddMemoryBitmaps()
{
    if (!m_info)
        return;
    // Starting again from 32 forgets the previous description's sizes: pictures of 48 x 24 and 16
    // x 16 give a column of 48 x 32.
    m_imageWidth = 32;
    m_imageHeight = 32;
    for (const wxToolBarCustomisationInfoItem* item : m_info->m_items) {
        if (!item->m_bitmap.IsOk())
            continue;
        AddMemoryPicture(item->m_name, item->m_bitmap);
        m_imageNames.Add(item->m_name);
        m_imageWidth = wxMax(m_imageWidth, item->m_bitmap.GetWidth());
        m_imageHeight = wxMax(m_imageHeight, item->m_bitmap.GetHeight());
    }
}

void wxToolCheckListBox::ClearMemoryBitmaps()
{
    // Works from the recorded names, not from m_info, so it needs no live description.
    for (const wxString& name : m_imageNames)
        RemoveMemoryPicture(name);
    m_imageNames.Clear();
}

wxString wxToolCheckListBox::OnGetItem(size_t n) const
{
    if (!m_info)
        return wxString::Format(wxT("<b>Item %d</b>"), static_cast<int>(n));
    const wxToolBarCustomisationInfoItem* item = m_info->GetItem(static_cast<int>(n));
    if (item->m_itemType == wxToolBarCustomisationInfoItem::Separator)
        return wxT("<hr>");
    const wxString check = wxString::Format(wxT("<img src=\"memory:%s\">"),
                                            item->m_enabled ? kCheckedImage : kUncheckedImage);
    const wxString picture = item->m_bitmap.IsOk()
                                 ? wxString::Format(wxT("<img src=\"memory:%s\">"), item->m_name)
                                 : wxString();
    return wxString::Format(
        wxT("<table border=0><tr><td valign=center width=16 height=32>%s</td>")
        wxT("<td valign=center width=%d height=%d>%s</td><td valign=center>%s</td></tr></table>"),
        check, m_imageWidth, m_imageHeight, picture, wxGetTranslation(item->m_name));
}

wxColour wxToolCheckListBox::GetSelectedTextColour(const wxColour&) const
{
    return *wxBLACK;
}

wxColour wxToolCheckListBox::GetSelectedTextBgColour(const wxColour&) const
{
    return *wxWHITE;
}

void wxToolCheckListBox::OnLeftDown(wxMouseEvent& event)
{
    const int row = VirtualHitTest(event.GetPosition().y);
    if (row != wxNOT_FOUND && event.GetPosition().x <= CheckColumnWidth && m_info) {
        wxToolBarCustomisationInfoItem* item = m_info->GetItem(row);
        if (item->m_itemType != wxToolBarCustomisationInfoItem::Separator) {
            // Switched before the event is sent, so that handlers already find the new state in
            // the description.
            item->m_enabled = !item->m_enabled;
            RefreshAll();
            wxCommandEvent toggled(wxEVT_CHECKLISTBOX, GetId());
            toggled.SetEventObject(this);
            toggled.SetInt(row);
            GetEventHandler()->ProcessEvent(toggled);
        }
    }
    // Skipped in every case, so that the base class still handles the selection.
    event.Skip();
}
