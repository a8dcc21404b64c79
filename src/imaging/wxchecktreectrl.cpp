// The check tree control, its item data and its toggle event.
#include "imaging/wxchecktreectrl.h"

#include "widgets/pncolourfonttext.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

// The tree is registered without dynamic creation, since its only constructor needs a parent and
// an id. The event has defaults for all its arguments, so wxWidgets can also create it by class
// name.
wxIMPLEMENT_CLASS(wxCheckTreeCtrl, wxTreeCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(wxCheckTreeEvent, wxNotifyEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_CHECKTREECTRL_TOGGLED, wxCheckTreeEvent);

wxBEGIN_EVENT_TABLE(wxCheckTreeCtrl, wxTreeCtrl)
    EVT_MOUSE_EVENTS(wxCheckTreeCtrl::OnMouseEvent)
    EVT_CHAR(wxCheckTreeCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

// Drawn for this program: a rounded 12-pixel box, filled with a blue
// gradient and ticked when checked (in greys when also disabled), a light
// grey box with a grey rim when unchecked.
const char* const checked_mac_xpm[] = {
    "16 16 13 1",
    "  c None",
    ". c #000000",
    "a c #1E4696",
    "b c #AACDFA",
    "c c #9BC1F5",
    "d c #8DB5F1",
    "e c #7EAAEC",
    "f c #709EE8",
    "g c #6192E3",
    "h c #5387DF",
    "i c #447BDA",
    "j c #366FD6",
    "k c #2864D2",
    "                ",
    "               .",
    "              ..",
    "   aaaaaaaaaa ..",
    "  abbbbbbbbbb.. ",
    "  accccccccc..  ",
    "  adddddddd..a  ",
    "  ae.eeeee..ea  ",
    "  a...fff..ffa  ",
    "  ag...g..ggga  ",
    "  ahh....hhhha  ",
    "  aiii..iiiiia  ",
    "  ajjjjjjjjjja  ",
    "  akkkkkkkkkka  ",
    "   aaaaaaaaaa   ",
    "                "
};

// Pixel for pixel the shape of the enabled picture; only the colour table differs, so a box does
// not shift when its item is enabled or disabled.
const char* const checked_dis_mac_xpm[] = {
    "16 16 13 1",
    "  c None",
    ". c #646464",
    "a c #828282",
    "b c #E1E1E1",
    "c c #DADADA",
    "d c #D4D4D4",
    "e c #CECECE",
    "f c #C8C8C8",
    "g c #C2C2C2",
    "h c #BCBCBC",
    "i c #B6B6B6",
    "j c #B0B0B0",
    "k c #AAAAAA",
    "                ",
    "               .",
    "              ..",
    "   aaaaaaaaaa ..",
    "  abbbbbbbbbb.. ",
    "  accccccccc..  ",
    "  adddddddd..a  ",
    "  ae.eeeee..ea  ",
    "  a...fff..ffa  ",
    "  ag...g..ggga  ",
    "  ahh....hhhha  ",
    "  aiii..iiiiia  ",
    "  ajjjjjjjjjja  ",
    "  akkkkkkkkkka  ",
    "   aaaaaaaaaa   ",
    "                "
};

// One colour fewer than the checked pictures, as there is no tick. The box covers the same pixels
// as theirs, so toggling changes only the fill, the rim colour and the tick.
const char* const unchecked_mac_xpm[] = {
    "16 16 12 1",
    "  c None",
    ". c #969696",
    "a c #FAFAFA",
    "b c #F7F7F7",
    "c c #F4F4F4",
    "d c #F1F1F1",
    "e c #EEEEEE",
    "f c #ECECEC",
    "g c #E9E9E9",
    "h c #E6E6E6",
    "i c #E3E3E3",
    "j c #E1E1E1",
    "                ",
    "                ",
    "                ",
    "   ..........   ",
    "  .aaaaaaaaaa.  ",
    "  .bbbbbbbbbb.  ",
    "  .cccccccccc.  ",
    "  .dddddddddd.  ",
    "  .eeeeeeeeee.  ",
    "  .ffffffffff.  ",
    "  .gggggggggg.  ",
    "  .hhhhhhhhhh.  ",
    "  .iiiiiiiiii.  ",
    "  .jjjjjjjjjj.  ",
    "   ..........   ",
    "                "
};

// A disabled unchecked box looks like an enabled one: there is no tick to
// grey, and the empty box is grey already.
const char* const* const unchecked_dis_mac_xpm = unchecked_mac_xpm;

} // namespace

wxCheckTreeCtrl::wxCheckTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Runs before Create because the border is part of the creation style. An explicit
    // wxBORDER_NONE is itself a bit of the mask, so a caller who asks for no border keeps that.
    if (!(style & wxBORDER_MASK))
        style |= pnGetSuitableThemedBorderStyle();
    Create(parent, id, pos, size, style, wxDefaultValidator, wxT("treeCtrl"));
    // Comes after Create so that the tree window exists when it is handed the image list.
    LoadIcons();
}

bool wxCheckTreeCtrl::LoadIcons()
{
    m_imageList = new wxImageList(16, 16, true, 1);
    // The tree deletes the list from here on; m_imageList is only a borrowed pointer and must not
    // be deleted by this class.
    AssignImageList(m_imageList);
    // The order of adding decides each picture's number, so it must match the wxCHECKTREE_ enum:
    // the checked box becomes 0, the disabled unchecked one 3. SetIcon passes those numbers to the
    // tree.
    for (const char* const* picture : {checked_mac_xpm, checked_dis_mac_xpm, unchecked_mac_xpm, unchecked_dis_mac_xpm})
        m_imageList->Add(wxBitmap(picture));
    return true;
}

wxCheckTreeItemData* wxCheckTreeCtrl::GetData(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    // Item data of another type gives null as well, so such items are treated like those without
    // check data.
    return dynamic_cast<wxCheckTreeItemData*>(GetItemData(item));
}

bool wxCheckTreeCtrl::SetIcon(const wxTreeItemId& item)
{
    wxCheckTreeItemData* data = GetData(item);
    if (!data)
        return false;
    // The picture is derived from both flags each time. An unchecked, disabled item, for example,
    // gets wxCHECKTREE_UNCHECKED_DISABLED, number 3.
    int picture;
    if (data->GetChecked())
        picture = data->GetEnabled() ? wxCHECKTREE_CHECKED : wxCHECKTREE_CHECKED_DISABLED;
    else
        picture = data->GetEnabled() ? wxCHECKTREE_UNCHECKED : wxCHECKTREE_UNCHECKED_DISABLED;
    SetItemImage(item, picture, wxTreeItemIcon_Normal);
    return true;
}

bool wxCheckTreeCtrl::CheckItem(const wxTreeItemId& item, bool check)
{
    if (wxCheckTreeItemData* data = GetData(item)) {
        data->SetChecked(check);
        // SetIcon reads the state back from the data, so the data must be changed first.
        SetIcon(item);
    }
    return true;
}

bool wxCheckTreeCtrl::EnableItem(const wxTreeItemId& item, bool enable)
{
    if (wxCheckTreeItemData* data = GetData(item)) {
        data->SetEnabled(enable);
        SetIcon(item);
    }
    return true;
}

void wxCheckTreeCtrl::CheckChildren(const wxTreeItemId& item, bool check)
{
    if (!item.IsOk())
        return;
    // Each level of the recursion has its own cookie, so walking a child's subtree does not
    // disturb the walk over its siblings.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
        wxCheckTreeItemData* data = GetData(child);
        // Children already in the wanted state are left alone, which saves needless icon updates.
        if (data && data->GetChecked() != check)
            CheckItem(child, check);
        // Descends whatever the child itself was: below an item that has no check data, or that
        // already has the state, there may be items that still differ.
        CheckChildren(child, check);
    }
}

void wxCheckTreeCtrl::CheckParents(const wxTreeItemId& item, bool check)
{
    if (!item.IsOk())
        return;
    // Climbs until the root has no parent. Siblings are not consulted: with check false, an
    // ancestor is unchecked even if another of its children is still checked.
    for (wxTreeItemId ancestor = GetItemParent(item); ancestor.IsOk(); ancestor = GetItemParent(ancestor)) {
        wxCheckTreeItemData* data = GetData(ancestor);
        if (data && data->GetChecked() != check)
            CheckItem(ancestor, check);
    }
}

wxCheckTreeItemData* wxCheckTreeCtrl::Prepare(wxCheckTreeItemData* data, const wxString& label,
                                              const wxString& value, bool checked)
{
    if (!data)
        data = new wxCheckTreeItemData;
    // The enabled flag is not touched, so data that a caller passes in disabled stays disabled and
    // gets a grey tick when checked.
    data->SetChecked(checked);
    data->SetLabel(label);
    data->SetValue(value);
    return data;
}

wxTreeItemId wxCheckTreeCtrl::AddCheckedRoot(const wxString& label, bool checked, wxCheckTreeItemData* data)
{
    return AddCheckedRoot(label, label, checked, data);
}

wxTreeItemId wxCheckTreeCtrl::AddCheckedRoot(const wxString& label, const wxString& value, bool checked,
                                             wxCheckTreeItemData* data)
{
    // The item is added without a picture (-1), because SetIcon picks one from the item's data and
    // needs the finished item to find it.
    const wxTreeItemId root = AddRoot(label, -1, -1, Prepare(data, label, value, checked));
    SetIcon(root);
    return root;
}

wxTreeItemId wxCheckTreeCtrl::AddCheckedItem(const wxTreeItemId& parent, const wxString& label, bool checked,
                                             wxCheckTreeItemData* data)
{
    return AddCheckedItem(parent, label, label, checked, data);
}

wxTreeItemId wxCheckTreeCtrl::AddCheckedItem(const wxTreeItemId& parent, const wxString& label,
                                             const wxString& value, bool checked, wxCheckTreeItemData* data)
{
    const wxTreeItemId item = AppendItem(parent, label, -1, -1, Prepare(data, label, value, checked));
    SetIcon(item);
    return item;
}

void wxCheckTreeCtrl::ToggleCheck(const wxTreeItemId& item)
{
    wxCheckTreeItemData* data = GetData(item);
    if (!data || !data->GetEnabled())
        return;
    // The data and icon change before the event goes out, so a handler already finds the tree in
    // the new state.
    data->SetChecked(!data->GetChecked());
    SetIcon(item);
    wxCheckTreeEvent event(wxEVT_COMMAND_CHECKTREECTRL_TOGGLED, GetId());
    event.SetEventObject(this);
    event.SetItem(item);
    event.SetChecked(data->GetChecked());
    // The pointer still belongs to the tree, so a copy of the event may use it only as long as the
    // item exists.
    event.SetData(data);
    // Handlers run before this call returns. They can spread the state with CheckChildren or
    // CheckParents without causing further toggle events, since those go through CheckItem, which
    // sends none.
    GetEventHandler()->ProcessEvent(event);
}

void wxCheckTreeCtrl::OnMouseEvent(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (event.GetEventType() == wxEVT_LEFT_DOWN && (flags & wxTREE_HITTEST_ONITEMICON) && item.IsOk())
        ToggleCheck(item);
    // Passed on even after a toggle, so the tree still does its own selecting and expanding.
    event.Skip();
}

void wxCheckTreeCtrl::OnKeyDown(wxKeyEvent& event)
{
    // Other keys go on to the tree for navigation; Space stops here, so the tree does not act on
    // it as well.
    if (event.GetKeyCode() != WXK_SPACE) {
        event.Skip();
        return;
    }
    wxTreeItemId item;
    // GetSelection is meant for single-selection trees only, so with wxTR_MULTIPLE the focused
    // item stands for the current one.
    if (HasFlag(wxTR_MULTIPLE))
        item = GetFocusedItem();
    else
        item = GetSelection();
    if (item.IsOk())
        ToggleCheck(item);
}
