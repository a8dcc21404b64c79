// The cover designer panel: a working copy of a cover design, the list of its
// objects, property controls bound to the selected object, a live preview that
// follows the edits about once a second, and the commands that add, remove,
// reorder, rename and restyle objects, open and save templates and view the
// design at full size.  Binding and preview are in cdcoverdesignerpanel.cpp,
// the commands' questions and refreshes in cdcoverdesignerpanelcommands.cpp
// (what they do to the design is cdCoverDesignCommands'), the controls and
// their layout in cdcoverdesignerpanellayout.cpp.
#pragma once

#include "cover/cdcoverdesign.h"
#include "cover/cdcoverdesigncommands.h"

#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/windowid.h>

#include <functional>

class cdColourSwatch;
class cdDesignerServices;
class cdKeywordProvider;
class cdStaticBitmap;
class pnColourSwatchEvent;
class pnFontSelectorControl;
class pnFontSelectorControlEvent;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxImageBrowserSettings;
class wxListBox;
class wxNotebook;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

// Window ids of the panel's controls.  Two pairs share an id: the object list
// and the first notebook page, the third page and the preview picture.
enum {
    ID_COVERDESIGNERPANEL_OBJECTS = 16001,
    ID_COVERDESIGNERPANEL_ADD_TEXT = 16002,
    ID_COVERDESIGNERPANEL_ADD_IMAGE = 16003,
    ID_COVERDESIGNERPANEL_ADD_BOX = 16004,
    ID_COVERDESIGNERPANEL_RENAME = 16005,
    ID_COVERDESIGNERPANEL_DELETE = 16006,
    ID_COVERDESIGNERPANEL_UP = 16007,
    ID_COVERDESIGNERPANEL_DOWN = 16008,
    ID_COVERDESIGNERPANEL_ENABLED = 16009,
    ID_COVERDESIGNERPANEL_NAME = 16010,
    ID_COVERDESIGNERPANEL_NAME_NOTE = 16011,
    ID_COVERDESIGNERPANEL_NOTEBOOK = 16012,
    ID_COVERDESIGNERPANEL_SIZE_POSITION_PAGE = 16001,
    ID_COVERDESIGNERPANEL_X_POS = 16014,
    ID_COVERDESIGNERPANEL_X_MODE = 16015,
    ID_COVERDESIGNERPANEL_Y_POS = 16016,
    ID_COVERDESIGNERPANEL_Y_MODE = 16017,
    ID_COVERDESIGNERPANEL_WIDTH = 16018,
    ID_COVERDESIGNERPANEL_WIDTH_MODE = 16019,
    ID_COVERDESIGNERPANEL_HEIGHT = 16020,
    ID_COVERDESIGNERPANEL_HEIGHT_MODE = 16021,
    ID_COVERDESIGNERPANEL_RELATIVE_TO = 16022,
    ID_COVERDESIGNERPANEL_BACKGROUND_PAGE = 16023,
    ID_COVERDESIGNERPANEL_BACKGROUND_STYLE = 16024,
    ID_COVERDESIGNERPANEL_TEXTURE = 16025,
    ID_COVERDESIGNERPANEL_IMAGE_SCALE = 16026,
    ID_COVERDESIGNERPANEL_BACKGROUND_PASTE = 16027,
    ID_COVERDESIGNERPANEL_BORDER_STYLE = 16028,
    ID_COVERDESIGNERPANEL_BORDER_WIDTH1 = 16029,
    ID_COVERDESIGNERPANEL_BORDER_COLOUR1 = 16030,
    ID_COVERDESIGNERPANEL_BORDER_WIDTH2 = 16031,
    ID_COVERDESIGNERPANEL_BORDER_COLOUR2 = 16032,
    ID_COVERDESIGNERPANEL_TEXT_PAGE = 16033,
    ID_COVERDESIGNERPANEL_TEXT = 16034,
    ID_COVERDESIGNERPANEL_KEYWORD = 16035,
    ID_COVERDESIGNERPANEL_TEXT_FONT = 16036,
    ID_COVERDESIGNERPANEL_TEXT_COLOUR = 16037,
    ID_COVERDESIGNERPANEL_TEMPLATES = 16038,
    ID_COVERDESIGNERPANEL_SAVE = 16039,
    ID_COVERDESIGNERPANEL_RESET = 16040,
    ID_COVERDESIGNERPANEL_VIEW = 16041,
    ID_COVERDESIGNERPANEL_PREVIEW_HOST = 16042,
    ID_COVERDESIGNERPANEL_PREVIEW = 16033,
    ID_COVERDESIGNERPANEL_UPDATE = 16044,
    ID_COVERDESIGNERPANEL_AUTO_UPDATE = 16045,
    ID_COVERDESIGNERPANEL_SHOW_OUTLINES = 16046
};

// Ids of the dialogs the commands open.
const int cdID_DESIGN_VIEWER = 16600;

// The range of positions and sizes the spin controls offer: wide enough for
// any photograph placed at its natural size.
const int cdMAX_DESIGN_COORDINATE = 100000;

class cdCoverDesignerPanel : public wxPanel {
    wxDECLARE_CLASS(cdCoverDesignerPanel);
    wxDECLARE_EVENT_TABLE();

public:
    // The panel and its swatches ask for pictures and templates through the
    // services, which are not owned and must outlive the panel.
    cdCoverDesignerPanel(cdDesignerServices& services, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL);
    // Deletes the image browser settings when they are the panel's own.
    ~cdCoverDesignerPanel() override;

    void CreateControls();

    // Copies the design into the working design; the controls show it at the
    // next transfer to the window.
    void SetCoverDesign(const cdCoverDesign& design);
    // Deletes the current settings when they are owned, then keeps these.
    void SetImageBrowserSettings(wxImageBrowserSettings* settings, bool owned);
    wxImageBrowserSettings* GetImageBrowserSettings() const { return m_imageBrowserSettings; }

    // Lists the objects, binds the first, transfers every control and
    // renders the preview.
    bool TransferDataToWindow() override;
    // Every bound control into the selected object and the two check boxes
    // into their flags.  Always true.
    bool TransferDataFromWindow() override;

    // The object at the index, which must be valid.
    cdGraphicObject* GetObject(int index);
    // The object selected in the list, or null.
    cdGraphicObject* GetSelectedObject();
    // Commits the controls to the object bound so far, then binds them to the
    // object at the index (none for -1); select also selects it in the list.
    void ShowObject(int index, bool select);
    // Selects the object under a point of the preview picture.
    void ShowObjectForPosition(const wxPoint& point);
    // Both under the wait a design of many objects is given.
    void FillObjectList();
    void FillRelativeNames();
    // Renders the preview at the preview area's size; false (the previous
    // picture kept) when no picture could be made.
    bool UpdateDesign();
    // Records a change for the automatic refresh.
    void NotifyUpdate();

    // Writes the working design, with what the controls hold, as a template
    // file with a new thumbnail; a name without an extension gets ".dtempl".
    // False when it could not be written.
    bool SaveTemplate(const wxString& path);

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);

    bool IsDirty() const { return m_dirty; }
    bool GetAutoUpdate() const { return m_autoUpdate; }
    // How many times the preview has been rendered.
    long GetRenderCount() const { return m_renderCount; }
    wxListBox* GetObjectList() const { return m_objectList; }
    cdStaticBitmap* GetPreviewBitmap() const { return m_previewBitmap; }
    wxPanel* GetPreviewHost() const { return m_previewHost; }
    wxTimer& GetTimer() { return m_timer; }
    // The clock the automatic refresh counts its one-second pause on, in
    // whole seconds; by default one that never steps.  Tests step their own.
    void SetClock(const std::function<long()>& clock) { m_clock = clock; }

    // --- Change notifications, enabling rules, timer (cdcoverdesignerpanel.cpp)
    void OnSwatch(pnColourSwatchEvent& event);
    void OnFileSelector(pnFontSelectorControlEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCoverdesignerpanelRenameUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelDeleteUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelUpUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelDownUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelEnabledClick(wxCommandEvent& event);
    void OnCoverdesignerpanelEnabledUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelNameUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelXPosUpdated(wxSpinEvent& event);
    void OnCoverdesignerpanelXPosTextUpdated(wxCommandEvent& event);
    void OnCoverdesignerpanelXPosUIUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelXModeSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelXModeUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelYPosUpdated(wxSpinEvent& event);
    void OnCoverdesignerpanelYPosTextUpdated(wxCommandEvent& event);
    void OnCoverdesignerpanelYPosUIUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelYModeSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelYModeUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelWidthUpdated(wxSpinEvent& event);
    void OnCoverdesignerpanelWidthTextUpdated(wxCommandEvent& event);
    void OnCoverdesignerpanelWidthUIUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelWidthModeSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelWidthModeUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelHeightUpdated(wxSpinEvent& event);
    void OnCoverdesignerpanelHeightTextUpdated(wxCommandEvent& event);
    void OnCoverdesignerpanelHeightUIUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelHeightModeSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelHeightModeUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelRelativeToSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelRelativeToUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelBackgroundStyleSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelImageScaleUpdated(wxSpinEvent& event);
    void OnCoverdesignerpanelImageScaleTextUpdated(wxCommandEvent& event);
    void OnCoverdesignerpanelBackgroundPasteUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelBorderStyleSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelBorderWidth1Updated(wxSpinEvent& event);
    void OnCoverdesignerpanelBorderWidth2Updated(wxSpinEvent& event);
    void OnCoverdesignerpanelTextTextUpdated(wxCommandEvent& event);
    void OnCoverdesignerpanelTextUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelKeywordUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelTextFontUpdate(wxUpdateUIEvent& event);
    void OnCoverdesignerpanelTextColourUpdate(wxUpdateUIEvent& event);

    // --- Commands (cdcoverdesignerpanelcommands.cpp)
    void OnCoverdesignerpanelObjectsSelected(wxCommandEvent& event);
    void OnCoverdesignerpanelAddTextClick(wxCommandEvent& event);
    void OnCoverdesignerpanelAddImageClick(wxCommandEvent& event);
    void OnCoverdesignerpanelAddBoxClick(wxCommandEvent& event);
    void OnCoverdesignerpanelRenameClick(wxCommandEvent& event);
    void OnCoverdesignerpanelDeleteClick(wxCommandEvent& event);
    void OnCoverdesignerpanelUpClick(wxCommandEvent& event);
    void OnCoverdesignerpanelDownClick(wxCommandEvent& event);
    void OnCoverdesignerpanelBackgroundPasteClick(wxCommandEvent& event);
    void OnCoverdesignerpanelKeywordClick(wxCommandEvent& event);
    void OnCoverdesignerpanelTemplatesClick(wxCommandEvent& event);
    void OnCoverdesignerpanelSaveClick(wxCommandEvent& event);
    void OnCoverdesignerpanelResetClick(wxCommandEvent& event);
    void OnCoverdesignerpanelPreviewClick(wxCommandEvent& event);
    void OnCoverdesignerpanelUpdateClick(wxCommandEvent& event);
    void OnCoverdesignerpanelAutoUpdateClick(wxCommandEvent& event);
    void OnCoverdesignerpanelShowOutlinesClick(wxCommandEvent& event);

    // The working design, the folder the template browser starts in, and the
    // keyword provider (not owned; null for none).
    cdCoverDesign m_coverDesign;
    wxString m_templateFolder;
    cdKeywordProvider* m_keywordProvider;

private:
    // Own image browser settings, no keyword provider, auto-update on, the
    // refresh timer started.
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Asks for a new object's name; empty when cancelled or already in use,
    // or when the design has no room for another object (the user was told,
    // and in that case not asked).
    wxString AskNewObjectName(const wxString& message, const wxString& caption);
    // Lists the object an Add command appended to the design, selects and
    // binds it.
    void ShowAddedObject(int index);
    // Up (-1) and Down (1): the selected object changes places with its
    // neighbour and stays selected.
    void MoveSelectedObject(int step);
    // Binds a control (which then transfers to itself) or unbinds it.
    void BindControl(wxWindow* control, const wxValidator& validator);
    void CommitControls();
    void UnbindControls();
    void BindControls(cdGraphicObject& object);
    // FillRelativeNames without a wait of its own.
    void FillRelativeNameList();
    // The area the preview picture may fill: the host less the picture's border.
    wxSize PreviewArea() const;
    // Swatch mode for a background style.
    static int SwatchModeForStyle(int backgroundStyle);
    void OnScaleChanged();
    bool SelectedIsBackground();
    void EnableIfSelected(wxUpdateUIEvent& event);
    void EnableIfMovable(wxUpdateUIEvent& event);

    cdDesignerServices& m_services;
    wxListBox* m_objectList;
    wxCheckBox* m_enabledCtrl;
    wxTextCtrl* m_nameCtrl;
    wxStaticText* m_nameNoteCtrl;
    wxSpinCtrl* m_xCtrl;
    wxChoice* m_xModeCtrl;
    wxSpinCtrl* m_yCtrl;
    wxChoice* m_yModeCtrl;
    wxSpinCtrl* m_widthCtrl;
    wxChoice* m_widthModeCtrl;
    wxSpinCtrl* m_heightCtrl;
    wxChoice* m_heightModeCtrl;
    wxComboBox* m_relativeToCtrl;
    wxPanel* m_backgroundPage;
    wxComboBox* m_backgroundStyleCtrl;
    cdColourSwatch* m_textureCtrl;
    wxSpinCtrl* m_scaleCtrl;
    wxChoice* m_borderStyleCtrl;
    wxSpinCtrl* m_borderWidth1Ctrl;
    cdColourSwatch* m_borderColour1Ctrl;
    wxSpinCtrl* m_borderWidth2Ctrl;
    cdColourSwatch* m_borderColour2Ctrl;
    wxTextCtrl* m_textCtrl;
    pnFontSelectorControl* m_fontCtrl;
    cdColourSwatch* m_textColourCtrl;
    wxPanel* m_previewHost;
    cdStaticBitmap* m_previewBitmap;
    wxImageBrowserSettings* m_imageBrowserSettings;
    bool m_ownsSettings;
    bool m_noUpdates;
    bool m_dirty;
    long m_lastChangeTime;
    std::function<long()> m_clock;
    bool m_autoUpdate;
    wxWindowIDRef m_timerId;
    wxTimer m_timer;
    long m_renderCount;
    // The commands' work on the working design.
    cdCoverDesignCommands m_commands;
};
