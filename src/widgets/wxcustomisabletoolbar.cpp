// Toolbar descriptions, their manager and the customisable toolbar.
#include "widgets/wxcustomisabletoolbar.h"

#include <wx/config.h>
#include <wx/control.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/module.h>

// ---- items

void wxToolBarCustomisationInfoItem::Copy(const wxToolBarCustomisationInfoItem& item)
{
    // The copy constructor and operator= both rely on this list, so a field added to the class
    // must be added here too, or copies would keep its default value.
    m_itemType = item.m_itemType;
    m_id = item.m_id;
    m_kind = item.m_kind;
    m_enabled = item.m_enabled;
    m_bitmap = item.m_bitmap;
    m_disabledBitmap = item.m_disabledBitmap;
    m_label = item.m_label;
    m_name = item.m_name;
    m_shortHelp = item.m_shortHelp;
    m_longHelp = item.m_longHelp;
}

// ---- descriptions

wxToolBarCustomisationInfo::wxToolBarCustomisationInfo(const wxString& name)
{
    Init();
    m_name = name;
}

wxToolBarCustomisationInfo::wxToolBarCustomisationInfo(const wxToolBarCustomisationInfo& info)
    : wxObject()
{
    // Copy leaves the iteration state alone, so the new description starts without a toolbar and
    // needs its own Reset before it can create tools.
    Init();
    Copy(info);
}

wxToolBarCustomisationInfo& wxToolBarCustomisationInfo::operator=(const wxToolBarCustomisationInfo& info)
{
    // Copy deletes this description's items before it reads those of info, so assigning a
    // description to itself would otherwise lose them all.
    if (this != &info)
        Copy(info);
    return *this;
}

wxToolBarCustomisationInfo::~wxToolBarCustomisationInfo()
{
    Clear();
}

void wxToolBarCustomisationInfo::Init()
{
    m_currentIndex = -1;
    m_separatorPending = false;
    m_toolsAdded = 0;
    m_shown = true;
    m_labelsOffered = false;
    m_usingLabels = false;
    m_toolbar = nullptr;
}

void wxToolBarCustomisationInfo::Copy(const wxToolBarCustomisationInfo& info)
{
    Clear();
    m_shown = info.m_shown;
    m_labelsOffered = info.m_labelsOffered;
    m_usingLabels = info.m_usingLabels;
    m_name = info.m_name;
    // Each description deletes its own items, so the copy needs new ones; sharing the pointers
    // would delete them twice.
    for (const wxToolBarCustomisationInfoItem* item : info.m_items)
        m_items.push_back(new wxToolBarCustomisationInfoItem(*item));
}

// Pointers returned earlier by the Add methods, Find or GetItem dangle after this. The iteration
// position is not touched, so call Reset before filling a toolbar again.
void wxToolBarCustomisationInfo::Clear()
{
    for (wxToolBarCustomisationInfoItem* item : m_items)
        delete item;
    m_items.clear();
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddTool(
    int id, const wxString& name, const wxString& label, const wxBitmap& bitmap,
    const wxBitmap& disabledBitmap, wxItemKind kind, const wxString& shortHelp,
    const wxString& longHelp, int itemType)
{
    auto* item = new wxToolBarCustomisationInfoItem;
    item->m_itemType = itemType;
    item->m_id = id;
    item->m_kind = kind;
    item->m_bitmap = bitmap;
    item->m_disabledBitmap = disabledBitmap;
    item->m_label = label;
    item->m_name = name;
    // The translation is looked up once, in the language current when the item is added, and
    // stored. An item without a name, such as a separator, keeps its empty help text.
    item->m_shortHelp = shortHelp.empty() && !name.empty() ? wxGetTranslation(name) : shortHelp;
    item->m_longHelp = longHelp;
    m_items.push_back(item);
    return item;
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddButton(
    int id, const wxString& name, const wxString& label, const wxBitmap& bitmap,
    const wxString& shortHelp, const wxString& longHelp)
{
    return AddTool(id, name, label, bitmap, wxNullBitmap, wxITEM_NORMAL, shortHelp, longHelp,
                   wxToolBarCustomisationInfoItem::Tool);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddCheckButton(
    int id, const wxString& name, const wxString& label, const wxBitmap& bitmap,
    const wxString& shortHelp, const wxString& longHelp)
{
    return AddTool(id, name, label, bitmap, wxNullBitmap, wxITEM_CHECK, shortHelp, longHelp,
                   wxToolBarCustomisationInfoItem::Tool);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddRadioButton(
    int id, const wxString& name, const wxString& label, const wxBitmap& bitmap,
    const wxString& shortHelp, const wxString& longHelp)
{
    // The toolkit treats neighbouring radio tools as one group with a single tool pressed, so a
    // separator or another kind of tool appearing between two of them splits the group.
    return AddTool(id, name, label, bitmap, wxNullBitmap, wxITEM_RADIO, shortHelp, longHelp,
                   wxToolBarCustomisationInfoItem::Tool);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddSeparator()
{
    // Separators all share this id and an empty name, so looking one up by either finds only the
    // first; reach the others by position.
    return AddTool(wxID_SEPARATOR, wxEmptyString, wxEmptyString, wxNullBitmap, wxNullBitmap,
                   wxITEM_NORMAL, wxEmptyString, wxEmptyString,
                   wxToolBarCustomisationInfoItem::Separator);
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::AddControl(
    int id, const wxString& name, const wxString& shortHelp, const wxString& longHelp)
{
    return AddTool(id, name, wxEmptyString, wxNullBitmap, wxNullBitmap, wxITEM_NORMAL, shortHelp,
                   longHelp, wxToolBarCustomisationInfoItem::Control);
}

int wxToolBarCustomisationInfo::GetEnabledItemCount() const
{
    int count = 0;
    for (const wxToolBarCustomisationInfoItem* item : m_items) {
        if (item->m_enabled)
            ++count;
    }
    return count;
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::Find(int id) const
{
    for (wxToolBarCustomisationInfoItem* item : m_items) {
        if (item->m_id == id)
            return item;
    }
    return nullptr;
}

wxToolBarCustomisationInfoItem* wxToolBarCustomisationInfo::Find(const wxString& name) const
{
    for (wxToolBarCustomisationInfoItem* item : m_items) {
        if (item->m_name == name)
            return item;
    }
    return nullptr;
}

// Starts an iteration: at -1, the first GetNextItem steps to position 0. With a null toolbar the
// items can still be walked, but both CreateTool methods then return false.
bool wxToolBarCustomisationInfo::Reset(wxToolBarBase* toolbar)
{
    m_currentIndex = -1;
    m_separatorPending = false;
    m_toolsAdded = 0;
    m_toolbar = toolbar;
    return true;
}

// Steps to the next enabled tool or control. With A, separator, disabled B, separator, C, the
// first call stops at 0; the second passes 1, 2 and 3, notes a pending separator and stops at 4;
// the third returns false with the index at 5. After false there is no current item, so
// GetCurrentItem and the Is methods must not be called.
bool wxToolBarCustomisationInfo::GetNextItem()
{
    const int count = GetTotalItemCount();
    ++m_currentIndex;
    // A separator's own enabled flag is never consulted: it appears only between
    // two items that appear.
    while (m_currentIndex < count) {
        const wxToolBarCustomisationInfoItem* item = m_items[m_currentIndex];
        const bool separator = item->m_itemType == wxToolBarCustomisationInfoItem::Separator;
        if (!separator && item->m_enabled)
            break;
        // Only noted here; BeforeNewTool adds it once a following item is really made. That is why
        // a run of separators gives one and a trailing one gives none.
        if (separator)
            m_separatorPending = true;
        ++m_currentIndex;
    }
    return m_currentIndex < count;
}

bool wxToolBarCustomisationInfo::BeforeNewTool()
{
    if (!m_toolbar)
        return false;
    // Nothing has been added yet when the count is 0, so a separator that would lead the toolbar
    // is dropped.
    if (m_separatorPending && m_toolsAdded > 0)
        m_toolbar->AddSeparator();
    // Cleared even when no separator was added: for separator, A, B the leading one must not turn
    // up later between A and B. An item the caller skips without CreateTool leaves the flag set
    // for the next one made.
    m_separatorPending = false;
    ++m_toolsAdded;
    return true;
}

bool wxToolBarCustomisationInfo::CreateTool()
{
    if (!BeforeNewTool())
        return false;
    // Needs a valid position, so the last GetNextItem must have returned true.
    const wxToolBarCustomisationInfoItem* item = GetCurrentItem();
    return m_toolbar->AddTool(item->m_id, item->m_label, item->m_bitmap, item->m_disabledBitmap,
                              item->m_kind, item->m_shortHelp, item->m_longHelp, nullptr) != nullptr;
}

bool wxToolBarCustomisationInfo::CreateTool(wxControl* control)
{
    if (!BeforeNewTool())
        return false;
    // The toolkit expects the control to be a child of this toolbar. Only the window is handed
    // over; the item's label and help texts are not used here.
    return m_toolbar->AddControl(control) != nullptr;
}

wxString wxToolBarCustomisationInfo::GetKey(const wxString& path, const wxString& key)
{
    return path.empty() ? key : path + wxT("/") + key;
}

bool wxToolBarCustomisationInfo::Save(const wxString& path, wxConfigBase& config) const
{
    // With path "Toolbars", name "Main" and an item "Open", the item's flag is stored at
    // "Toolbars/Main/Open Enabled".
    const wxString base = GetKey(path, m_name);
    config.Write(GetKey(base, wxT("Enabled")), m_shown);
    config.Write(GetKey(base, wxT("UsingLabels")), m_usingLabels);
    for (const wxToolBarCustomisationInfoItem* item : m_items) {
        // Separators have no name, so they would all write to the same key, and their flag has no
        // effect on the toolbar anyway.
        if (item->m_itemType != wxToolBarCustomisationInfoItem::Separator)
            config.Write(GetKey(base, item->m_name + wxT(" Enabled")), item->m_enabled);
    }
    return true;
}

bool wxToolBarCustomisationInfo::Load(const wxString& path, wxConfigBase& config)
{
    const wxString base = GetKey(path, m_name);
    config.Read(GetKey(base, wxT("Enabled")), &m_shown);
    config.Read(GetKey(base, wxT("UsingLabels")), &m_usingLabels);
    // Only items already in the description are read, so add them all before loading. Items with
    // the same name share one key and get the same flag.
    for (wxToolBarCustomisationInfoItem* item : m_items) {
        if (item->m_itemType != wxToolBarCustomisationInfoItem::Separator)
            config.Read(GetKey(base, item->m_name + wxT(" Enabled")), &item->m_enabled);
    }
    return true;
}

// ---- manager

void wxToolBarCustomisationManager::Add(wxToolBarCustomisationInfo* info)
{
    // The manager deletes info later, so it must come from new and not be null. If two
    // descriptions have the same name, Find returns the one added first, and both use the same
    // configuration keys.
    m_infos.push_back(info);
}

wxToolBarCustomisationInfo* wxToolBarCustomisationManager::Find(const wxString& name) const
{
    const int index = FindIndex(name);
    return index == -1 ? nullptr : m_infos[index];
}

int wxToolBarCustomisationManager::FindIndex(const wxString& name) const
{
    for (size_t i = 0; i < m_infos.size(); ++i) {
        if (m_infos[i]->m_name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void wxToolBarCustomisationManager::Clear()
{
    for (wxToolBarCustomisationInfo* info : m_infos)
        delete info;
    m_infos.clear();
}

bool wxToolBarCustomisationManager::Save(const wxString& path, wxConfigBase& config) const
{
    for (const wxToolBarCustomisationInfo* info : m_infos)
        info->Save(path, config);
    return true;
}

bool wxToolBarCustomisationManager::Load(const wxString& path, wxConfigBase& config)
{
    for (wxToolBarCustomisationInfo* info : m_infos)
        info->Load(path, config);
    return true;
}

// ---- toolbar

int wxCustomisableToolBar::sm_commandId = -1;
wxMenu* wxCustomisableToolBar::sm_menu = nullptr;

// The class has no default constructor, so it is registered for run-time type checks but not for
// creation by name.
wxIMPLEMENT_CLASS(wxCustomisableToolBar, wxToolBar);

wxBEGIN_EVENT_TABLE(wxCustomisableToolBar, wxToolBar)
    EVT_RIGHT_DOWN(wxCustomisableToolBar::OnRightDown)
    EVT_TOOL_RCLICKED(wxID_ANY, wxCustomisableToolBar::OnToolRightClick)
wxEND_EVENT_TABLE()

wxCustomisableToolBar::wxCustomisableToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

wxCustomisableToolBar::~wxCustomisableToolBar()
{
    // The shared menu must not point at a toolbar that is gone.
    if (sm_menu)
        sm_menu->SetInvokingWindow(nullptr);
    // The arguments must match the Bind in Init; the id is still the same, as it is chosen once
    // per run.
    Unbind(wxEVT_MENU, &wxCustomisableToolBar::OnCustomise, this, sm_commandId);
}

void wxCustomisableToolBar::Init()
{
    m_useParentWidth = false;
    // The first toolbar picks the id and later ones reuse it, since they share one menu item.
    // Being known only at run time, it is bound here and not in the event table.
    if (sm_commandId == -1)
        sm_commandId = wxNewId();
    Bind(wxEVT_MENU, &wxCustomisableToolBar::OnCustomise, this, sm_commandId);
}

bool wxCustomisableToolBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    wxToolBar::Create(parent, id, pos, size, style, wxT("toolbar"));
    return true;
}

void wxCustomisableToolBar::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // With the option on and a parent 640 wide, a request for 200 becomes 640. wxDefaultCoord is
    // passed on as it is, so the base class decides what it means.
    if (m_useParentWidth && GetParent() && width != wxDefaultCoord) {
        // A parent without width yet (not laid out) leaves the width asked for, so
        // the toolbar is never made zero wide.
        const int parentWidth = GetParent()->GetClientSize().GetWidth();
        if (parentWidth > 0)
            width = parentWidth;
    }
    wxToolBar::DoSetSize(x, y, width, height, sizeFlags);
}

void wxCustomisableToolBar::OnRightDown(wxMouseEvent&)
{
    PopupCustomiseMenu();
}

void wxCustomisableToolBar::OnToolRightClick(wxCommandEvent&)
{
    PopupCustomiseMenu();
}

void wxCustomisableToolBar::PopupCustomiseMenu()
{
    // Without a name, OnCustomise would send a command that identifies no description.
    if (m_customisationName.empty())
        return;
    // The menu is built on first use and then kept, so its text stays in the language of that
    // moment. The id is already set, because Init ran for this toolbar.
    if (!sm_menu) {
        sm_menu = new wxMenu;
        sm_menu->Append(sm_commandId, _("Customise..."), wxEmptyString, wxITEM_NORMAL);
    }
    // Both handlers ignore their event and use the mouse position, which is in screen coordinates,
    // whereas PopupMenu expects those of this window.
    const wxPoint pos = ScreenToClient(wxGetMousePosition());
    PopupMenu(sm_menu, pos);
}

void wxCustomisableToolBar::OnCustomise(wxCommandEvent&)
{
    // A new event with a different id: the menu's own id leads back to this handler, while the
    // fixed one can be handled by the frame.
    wxCommandEvent event(wxEVT_MENU, ID_CUSTOMISE_THIS_TOOLBAR);
    event.SetString(m_customisationName);
    GetEventHandler()->ProcessEvent(event);
}

void wxCustomisableToolBar::CleanUpMenu()
{
    delete sm_menu;
    // Back to null so that a second call is harmless, the destructor skips the menu, and a later
    // right click would build a new one.
    sm_menu = nullptr;
}

namespace {

// Deletes the shared menu when the program ends.
class wxCustomisableToolBarModule : public wxModule {
public:
    // Nothing to prepare, as the menu is made on demand; returning false would stop the program
    // from starting.
    bool OnInit() override { return true; }
    void OnExit() override { wxCustomisableToolBar::CleanUpMenu(); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxCustomisableToolBarModule);
};

// The toolkit finds modules through their class information and creates them itself, so without
// this macro OnExit would never run.
wxIMPLEMENT_DYNAMIC_CLASS(wxCustomisableToolBarModule, wxModule);

} // namespace
