// A tree whose items carry a check box: each item's icon shows one of four
// pictures (checked or not, enabled or not); clicking the icon or pressing
// Space on the selected item flips it and sends a toggle event.  Items added
// without check data behave as plain tree items.
#pragma once

#include <wx/treectrl.h>

class wxImageList;

// The check state of one item.  The tree owns it and deletes it with the item.
class wxCheckTreeItemData : public wxTreeItemData {
public:
    wxCheckTreeItemData() = default;

    bool GetChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The second text of the two-text add operations, otherwise the label.
    const wxString& GetValue() const { return m_value; }
    void SetValue(const wxString& value) { m_value = value; }
    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }

private:
    bool m_checked = false;
    bool m_enabled = true;
    wxString m_value;
    wxString m_label;
};

// Sent after an item was toggled by the user: its new state, the item and
// its data (not owned).
class wxCheckTreeEvent : public wxNotifyEvent {
public:
    wxCheckTreeEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxCheckTreeEvent(const wxCheckTreeEvent& event) = default;

    bool GetChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    const wxTreeItemId& GetItem() const { return m_item; }
    void SetItem(const wxTreeItemId& item) { m_item = item; }
    wxCheckTreeItemData* GetData() const { return m_data; }
    void SetData(wxCheckTreeItemData* data) { m_data = data; }

    wxEvent* Clone() const override { return new wxCheckTreeEvent(*this); }

private:
    bool m_checked = false;
    wxTreeItemId m_item;
    wxCheckTreeItemData* m_data = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxCheckTreeEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_CHECKTREECTRL_TOGGLED, wxCheckTreeEvent);

typedef void (wxEvtHandler::*wxCheckTreeEventFunction)(wxCheckTreeEvent&);
#define wxCheckTreeEventHandler(func) wxEVENT_HANDLER_CAST(wxCheckTreeEventFunction, func)
#define EVT_CHECKTREECTRL_TOGGLED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_CHECKTREECTRL_TOGGLED, id, wxCheckTreeEventHandler(fn))

// Picture numbers of the image list.
enum {
    wxCHECKTREE_CHECKED = 0,
    wxCHECKTREE_CHECKED_DISABLED = 1,
    wxCHECKTREE_UNCHECKED = 2,
    wxCHECKTREE_UNCHECKED_DISABLED = 3
};

class wxCheckTreeCtrl : public wxTreeCtrl {
    wxDECLARE_CLASS(wxCheckTreeCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    // A style without a border bit gets the sunken border.
    wxCheckTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS);

    // Makes the four pictures and gives them to the tree, which owns them.
    bool LoadIcons();
    // The item's check data, or null.
    wxCheckTreeItemData* GetData(const wxTreeItemId& item) const;
    // Shows the picture of the item's state; false for an item without data.
    bool SetIcon(const wxTreeItemId& item);
    // Change an item with data (without an event); true in any case.
    bool CheckItem(const wxTreeItemId& item, bool check);
    bool EnableItem(const wxTreeItemId& item, bool enable);
    // Every descendant, or every ancestor, takes the state; the item itself
    // does not change.  Disabled items change too.
    void CheckChildren(const wxTreeItemId& item, bool check);
    void CheckParents(const wxTreeItemId& item, bool check);

    // Without data a new one is made; its state, label and value (the label
    // when none is given) are set.  The tree takes the data over.
    wxTreeItemId AddCheckedRoot(const wxString& label, bool checked = false, wxCheckTreeItemData* data = nullptr);
    wxTreeItemId AddCheckedRoot(const wxString& label, const wxString& value, bool checked = false,
                                wxCheckTreeItemData* data = nullptr);
    wxTreeItemId AddCheckedItem(const wxTreeItemId& parent, const wxString& label, bool checked = false,
                                wxCheckTreeItemData* data = nullptr);
    wxTreeItemId AddCheckedItem(const wxTreeItemId& parent, const wxString& label, const wxString& value,
                                bool checked = false, wxCheckTreeItemData* data = nullptr);

    void OnMouseEvent(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

private:
    // Flips an enabled item with data and sends the toggle event.
    void ToggleCheck(const wxTreeItemId& item);
    static wxCheckTreeItemData* Prepare(wxCheckTreeItemData* data, const wxString& label, const wxString& value,
                                        bool checked);

    wxImageList* m_imageList = nullptr;
};
