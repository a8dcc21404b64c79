// Toolbars the user may customise: each is filled from a named description (tools,
// separators and controls, each with an enabled flag, plus the flags shown, labels
// offered and using labels) that a manager owned by the application keeps. A right
// click on such a toolbar offers "Customise...", which sends the command
// ID_CUSTOMISE_THIS_TOOLBAR carrying the description's name up to the frame.
#pragma once

#include <wx/bitmap.h>
#include <wx/toolbar.h>

#include <vector>

class wxConfigBase;
class wxControl;
class wxMenu;

// The command a customisable toolbar sends when the user asks to customise it; its
// string is the toolbar's description name.
enum { ID_CUSTOMISE_THIS_TOOLBAR = 6000 };

// One item of a toolbar description.
class wxToolBarCustomisationInfoItem : public wxObject {
public:
    enum { Tool = 1, Separator = 2, Control = 3 };

    wxToolBarCustomisationInfoItem() = default;
    wxToolBarCustomisationInfoItem(const wxToolBarCustomisationInfoItem& item) : wxObject() { Copy(item); }
    wxToolBarCustomisationInfoItem& operator=(const wxToolBarCustomisationInfoItem& item)
    {
        Copy(item);
        return *this;
    }
    // Copies every field; the bitmaps are shared.
    void Copy(const wxToolBarCustomisationInfoItem& item);

    int m_itemType = Tool;
    int m_id = 0;  // separators carry wxID_SEPARATOR
    wxItemKind m_kind = wxITEM_NORMAL;
    bool m_enabled = true;  // whether the item appears on the toolbar
    wxBitmap m_bitmap;
    wxBitmap m_disabledBitmap;
    wxString m_label;  // translated; shown under the tool when labels are on
    // Untranslated: the item's configuration key and the name its picture is
    // registered under; its translation is the item's text in the customisation
    // dialog.
    wxString m_name;
    wxString m_shortHelp;
    wxString m_longHelp;
};

// A named toolbar description and the iteration that fills a toolbar from it.
class wxToolBarCustomisationInfo : public wxObject {
public:
    explicit wxToolBarCustomisationInfo(const wxString& name = wxEmptyString);
    wxToolBarCustomisationInfo(const wxToolBarCustomisationInfo& info);
    wxToolBarCustomisationInfo& operator=(const wxToolBarCustomisationInfo& info);
    ~wxToolBarCustomisationInfo() override;

    void Init();
    // Copies the name, the three flags and a copy of every item; leaves the own
    // iteration state alone.
    void Copy(const wxToolBarCustomisationInfo& info);

    // Each Add returns the new item, which the description owns and whose fields the
    // caller may still change. An empty short help becomes the name's translation.
    wxToolBarCustomisationInfoItem* AddTool(int id, const wxString& name, const wxString& label,
                                            const wxBitmap& bitmap, const wxBitmap& disabledBitmap,
                                            wxItemKind kind, const wxString& shortHelp,
                                            const wxString& longHelp, int itemType);
    wxToolBarCustomisationInfoItem* AddButton(int id, const wxString& name, const wxString& label,
                                              const wxBitmap& bitmap,
                                              const wxString& shortHelp = wxEmptyString,
                                              const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddCheckButton(int id, const wxString& name, const wxString& label,
                                                   const wxBitmap& bitmap,
                                                   const wxString& shortHelp = wxEmptyString,
                                                   const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddRadioButton(int id, const wxString& name, const wxString& label,
                                                   const wxBitmap& bitmap,
                                                   const wxString& shortHelp = wxEmptyString,
                                                   const wxString& longHelp = wxEmptyString);
    wxToolBarCustomisationInfoItem* AddSeparator();
    // The control window itself is made by the owner when it fills the toolbar.
    wxToolBarCustomisationInfoItem* AddControl(int id, const wxString& name,
                                               const wxString& shortHelp = wxEmptyString,
                                               const wxString& longHelp = wxEmptyString);

    int GetTotalItemCount() const { return static_cast<int>(m_items.size()); }
    // Items whose enabled flag is set, separators included.
    int GetEnabledItemCount() const;
    // n must be a valid position.
    wxToolBarCustomisationInfoItem* GetItem(int n) { return m_items[n]; }
    const wxToolBarCustomisationInfoItem* GetItem(int n) const { return m_items[n]; }
    // The first item with the id or the name (exact), or null.
    wxToolBarCustomisationInfoItem* Find(int id) const;
    wxToolBarCustomisationInfoItem* Find(const wxString& name) const;
    void Clear();

    // Filling a toolbar: Reset(toolbar), then while GetNextItem() is true, CreateTool()
    // for a tool or CreateTool(control) with a control made for a control item; then
    // realise the toolbar. Separators appear only between two items that appear, one
    // for any run of them.
    bool Reset(wxToolBarBase* toolbar);
    bool GetNextItem();
    wxToolBarCustomisationInfoItem* GetCurrentItem() { return m_items[m_currentIndex]; }
    const wxToolBarCustomisationInfoItem* GetCurrentItem() const { return m_items[m_currentIndex]; }
    bool IsEnabled() const { return GetCurrentItem()->m_enabled; }
    bool IsSeparator() const { return GetCurrentItem()->m_itemType == wxToolBarCustomisationInfoItem::Separator; }
    bool IsButton() const { return GetCurrentItem()->m_itemType == wxToolBarCustomisationInfoItem::Tool; }
    bool IsControl() const { return GetCurrentItem()->m_itemType == wxToolBarCustomisationInfoItem::Control; }
    // False, adding nothing, before Reset; otherwise whether the toolbar made a tool.
    bool CreateTool();
    bool CreateTool(wxControl* control);

    // The path, "/" when the path is not empty, then the key.
    static wxString GetKey(const wxString& path, const wxString& key);
    // Writes or reads, under path/name: "Enabled" (shown), "UsingLabels", and
    // "<item name> Enabled" for each item that is not a separator. A missing key
    // leaves its value unchanged. Both return true.
    bool Save(const wxString& path, wxConfigBase& config) const;
    bool Load(const wxString& path, wxConfigBase& config);

    wxString m_name;
    std::vector<wxToolBarCustomisationInfoItem*> m_items;  // owned
    int m_currentIndex = -1;
    bool m_separatorPending = false;
    int m_toolsAdded = 0;
    bool m_shown = true;
    bool m_labelsOffered = false;
    bool m_usingLabels = false;
    wxToolBarBase* m_toolbar = nullptr;  // not owned

private:
    bool BeforeNewTool();
};

// The application's descriptions, in the order they were added; owns them.
class wxToolBarCustomisationManager : public wxObject {
public:
    wxToolBarCustomisationManager() = default;
    wxToolBarCustomisationManager(const wxToolBarCustomisationManager&) = delete;
    wxToolBarCustomisationManager& operator=(const wxToolBarCustomisationManager&) = delete;
    ~wxToolBarCustomisationManager() override { Clear(); }

    void Add(wxToolBarCustomisationInfo* info);
    // Exact, case-sensitive name; null or -1 when missing.
    wxToolBarCustomisationInfo* Find(const wxString& name) const;
    int FindIndex(const wxString& name) const;
    // n must be a valid position.
    wxToolBarCustomisationInfo* GetNth(int n) const { return m_infos[n]; }
    int GetCount() const { return static_cast<int>(m_infos.size()); }
    void Clear();

    // Each description's Save or Load under the path joined with its name.
    bool Save(const wxString& path, wxConfigBase& config) const;
    bool Load(const wxString& path, wxConfigBase& config);

private:
    std::vector<wxToolBarCustomisationInfo*> m_infos;
};

// A toolbar that shows a description. Its owner sets the customisation name right
// after creating it; while the name is empty the toolbar offers no menu.
class wxCustomisableToolBar : public wxToolBar {
    wxDECLARE_CLASS(wxCustomisableToolBar);
    wxDECLARE_EVENT_TABLE();

public:
    wxCustomisableToolBar(wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTB_HORIZONTAL);
    ~wxCustomisableToolBar() override;

    void Init();
    // Creates the toolbar window with the name "toolbar"; true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void SetCustomisationName(const wxString& name) { m_customisationName = name; }
    const wxString& GetCustomisationName() const { return m_customisationName; }
    // When set, the toolbar is stretched to its parent's client width.
    void SetUseParentWidth(bool use) { m_useParentWidth = use; }
    bool GetUseParentWidth() const { return m_useParentWidth; }

    // Pop the shared "Customise..." menu up at the mouse (nothing without a name).
    // GTK's toolbar passes no mouse buttons on to the toolkit, only right clicks on
    // its tools, so those offer the menu too.
    void OnRightDown(wxMouseEvent& event);
    void OnToolRightClick(wxCommandEvent& event);
    // Sends ID_CUSTOMISE_THIS_TOOLBAR with the customisation name through the toolbar's
    // own handlers, from where it travels up to the frame.
    void OnCustomise(wxCommandEvent& event);

    // The id of the menu item, shared by every customisable toolbar of the run.
    static int GetMenuCommandId() { return sm_commandId; }
    // The shared menu; null until the first time it is shown.
    static wxMenu* GetMenu() { return sm_menu; }
    static void CleanUpMenu();

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void PopupCustomiseMenu();

    wxString m_customisationName;
    bool m_useParentWidth = false;

    static int sm_commandId;
    static wxMenu* sm_menu;
};
