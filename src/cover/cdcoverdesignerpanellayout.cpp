// The cover designer panel's controls, their layout, its event table and its
// three small pictures.
#include "cover/cdcoverdesignerpanel.h"

#include "cover/cdcoverdesignercontrols.h"
#include "widgets/pnfontselectorcontrol.h"
#include "widgets/pnwindowvariant.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(cdCoverDesignerPanel, wxPanel)
    EVT_SWATCH_CHANGED(wxID_ANY, cdCoverDesignerPanel::OnSwatch)
    EVT_FONT_SELECTION_CHANGED(wxID_ANY, cdCoverDesignerPanel::OnFileSelector)
    EVT_TIMER(wxID_ANY, cdCoverDesignerPanel::OnTimer)
    EVT_SIZE(cdCoverDesignerPanel::OnSize)
    EVT_IDLE(cdCoverDesignerPanel::OnIdle)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_RENAME, cdCoverDesignerPanel::OnCoverdesignerpanelRenameUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_DELETE, cdCoverDesignerPanel::OnCoverdesignerpanelDeleteUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_UP, cdCoverDesignerPanel::OnCoverdesignerpanelUpUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_DOWN, cdCoverDesignerPanel::OnCoverdesignerpanelDownUpdate)
    EVT_CHECKBOX(ID_COVERDESIGNERPANEL_ENABLED, cdCoverDesignerPanel::OnCoverdesignerpanelEnabledClick)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_ENABLED, cdCoverDesignerPanel::OnCoverdesignerpanelEnabledUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_NAME, cdCoverDesignerPanel::OnCoverdesignerpanelNameUpdate)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_X_POS, cdCoverDesignerPanel::OnCoverdesignerpanelXPosUpdated)
    EVT_TEXT(ID_COVERDESIGNERPANEL_X_POS, cdCoverDesignerPanel::OnCoverdesignerpanelXPosTextUpdated)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_X_POS, cdCoverDesignerPanel::OnCoverdesignerpanelXPosUIUpdate)
    EVT_CHOICE(ID_COVERDESIGNERPANEL_X_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelXModeSelected)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_X_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelXModeUpdate)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_Y_POS, cdCoverDesignerPanel::OnCoverdesignerpanelYPosUpdated)
    EVT_TEXT(ID_COVERDESIGNERPANEL_Y_POS, cdCoverDesignerPanel::OnCoverdesignerpanelYPosTextUpdated)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_Y_POS, cdCoverDesignerPanel::OnCoverdesignerpanelYPosUIUpdate)
    EVT_CHOICE(ID_COVERDESIGNERPANEL_Y_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelYModeSelected)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_Y_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelYModeUpdate)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_WIDTH, cdCoverDesignerPanel::OnCoverdesignerpanelWidthUpdated)
    EVT_TEXT(ID_COVERDESIGNERPANEL_WIDTH, cdCoverDesignerPanel::OnCoverdesignerpanelWidthTextUpdated)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_WIDTH, cdCoverDesignerPanel::OnCoverdesignerpanelWidthUIUpdate)
    EVT_CHOICE(ID_COVERDESIGNERPANEL_WIDTH_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelWidthModeSelected)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_WIDTH_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelWidthModeUpdate)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_HEIGHT, cdCoverDesignerPanel::OnCoverdesignerpanelHeightUpdated)
    EVT_TEXT(ID_COVERDESIGNERPANEL_HEIGHT, cdCoverDesignerPanel::OnCoverdesignerpanelHeightTextUpdated)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_HEIGHT, cdCoverDesignerPanel::OnCoverdesignerpanelHeightUIUpdate)
    EVT_CHOICE(ID_COVERDESIGNERPANEL_HEIGHT_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelHeightModeSelected)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_HEIGHT_MODE, cdCoverDesignerPanel::OnCoverdesignerpanelHeightModeUpdate)
    EVT_COMBOBOX(ID_COVERDESIGNERPANEL_RELATIVE_TO, cdCoverDesignerPanel::OnCoverdesignerpanelRelativeToSelected)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_RELATIVE_TO, cdCoverDesignerPanel::OnCoverdesignerpanelRelativeToUpdate)
    EVT_COMBOBOX(ID_COVERDESIGNERPANEL_BACKGROUND_STYLE,
                 cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundStyleSelected)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_IMAGE_SCALE, cdCoverDesignerPanel::OnCoverdesignerpanelImageScaleUpdated)
    EVT_TEXT(ID_COVERDESIGNERPANEL_IMAGE_SCALE, cdCoverDesignerPanel::OnCoverdesignerpanelImageScaleTextUpdated)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE,
                  cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundPasteUpdate)
    EVT_CHOICE(ID_COVERDESIGNERPANEL_BORDER_STYLE, cdCoverDesignerPanel::OnCoverdesignerpanelBorderStyleSelected)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_BORDER_WIDTH1, cdCoverDesignerPanel::OnCoverdesignerpanelBorderWidth1Updated)
    EVT_SPINCTRL(ID_COVERDESIGNERPANEL_BORDER_WIDTH2, cdCoverDesignerPanel::OnCoverdesignerpanelBorderWidth2Updated)
    EVT_TEXT(ID_COVERDESIGNERPANEL_TEXT, cdCoverDesignerPanel::OnCoverdesignerpanelTextTextUpdated)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_TEXT, cdCoverDesignerPanel::OnCoverdesignerpanelTextUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_KEYWORD, cdCoverDesignerPanel::OnCoverdesignerpanelKeywordUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_TEXT_FONT, cdCoverDesignerPanel::OnCoverdesignerpanelTextFontUpdate)
    EVT_UPDATE_UI(ID_COVERDESIGNERPANEL_TEXT_COLOUR, cdCoverDesignerPanel::OnCoverdesignerpanelTextColourUpdate)

    EVT_LISTBOX(ID_COVERDESIGNERPANEL_OBJECTS, cdCoverDesignerPanel::OnCoverdesignerpanelObjectsSelected)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_ADD_TEXT, cdCoverDesignerPanel::OnCoverdesignerpanelAddTextClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_ADD_IMAGE, cdCoverDesignerPanel::OnCoverdesignerpanelAddImageClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_ADD_BOX, cdCoverDesignerPanel::OnCoverdesignerpanelAddBoxClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_RENAME, cdCoverDesignerPanel::OnCoverdesignerpanelRenameClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_DELETE, cdCoverDesignerPanel::OnCoverdesignerpanelDeleteClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_UP, cdCoverDesignerPanel::OnCoverdesignerpanelUpClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_DOWN, cdCoverDesignerPanel::OnCoverdesignerpanelDownClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE, cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundPasteClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_KEYWORD, cdCoverDesignerPanel::OnCoverdesignerpanelKeywordClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_TEMPLATES, cdCoverDesignerPanel::OnCoverdesignerpanelTemplatesClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_SAVE, cdCoverDesignerPanel::OnCoverdesignerpanelSaveClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_RESET, cdCoverDesignerPanel::OnCoverdesignerpanelResetClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_VIEW, cdCoverDesignerPanel::OnCoverdesignerpanelPreviewClick)
    EVT_BUTTON(ID_COVERDESIGNERPANEL_UPDATE, cdCoverDesignerPanel::OnCoverdesignerpanelUpdateClick)
    EVT_CHECKBOX(ID_COVERDESIGNERPANEL_AUTO_UPDATE, cdCoverDesignerPanel::OnCoverdesignerpanelAutoUpdateClick)
    EVT_CHECKBOX(ID_COVERDESIGNERPANEL_SHOW_OUTLINES, cdCoverDesignerPanel::OnCoverdesignerpanelShowOutlinesClick)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// An arrow pointing up: a head 10 pixels wide and 5 rows high over a shaft 4
// pixels wide, black outline, white inside, 14 rows in all.
const char* const kUpArrow[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "X c #FFFFFF",
    "                ",
    "       ..       ",
    "      .XX.      ",
    "     .XXXX.     ",
    "    .XXXXXX.    ",
    "   ....XX....   ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      ....      ",
    "                ",
};

// The up arrow turned top to bottom, row for row, so an edit to one has to be mirrored in the
// other. The first string gives 16 columns, 16 rows, 3 colours and 1 character per pixel, so
// exactly three colour lines and sixteen rows of sixteen characters must follow it.
const char* const kDownArrow[] = {
    "16 16 3 1",
    "  c None",
    ". c #000000",
    "X c #FFFFFF",
    "                ",
    "      ....      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "      .XX.      ",
    "   ....XX....   ",
    "    .XXXXXX.    ",
    "     .XXXX.     ",
    "      .XX.      ",
    "       ..       ",
    "                ",
};

// A brown clipboard with a grey clip and a lined sheet of paper over it.
const char* const kPaste[] = {
    "16 16 8 1",
    "  c None",
    "B c #6B4A1C",
    "b c #B88A4A",
    "G c #5E5E5E",
    "g c #C8C8C8",
    "o c #6F7A8C",
    "w c #FFFFFF",
    "p c #7C92C8",
    "    GGGGGG      ",
    " BBBGggggGBBB   ",
    " BbbGGGGGGbbB   ",
    " BbbbbbbbbbbB   ",
    " BbbbbbbbbbbB   ",
    " Bbbbboooooooooo",
    " Bbbbbowwwwwwwwo",
    " Bbbbbowppppppwo",
    " Bbbbbowwwwwwwwo",
    " Bbbbbowppppppwo",
    " Bbbbbowwwwwwwwo",
    " Bbbbbowppppwwwo",
    " Bbbbbowwwwwwwwo",
    " Bbbbbowwwwwwwwo",
    " BBBBBowwwwwwwwo",
    "      oooooooooo",
};

// A label, right-aligned in its grid cell.
wxStaticText* AddLabel(wxWindow* parent, wxSizer* sizer, const wxString& text, int flags)
{
    // The parent must be the window that the sizer lays out, since a sizer positions windows but
    // does not own them; the parent destroys the label. The id wxID_STATIC is shared by many
    // labels, so a search by id can't pick out a particular one.
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    // In a two-column grid this fills the left cell, so the caller's next Add lands in the right
    // cell of the same row. Proportion 0 is fine here because a grid sizes its cells by column and
    // row.
    sizer->Add(label, 0, flags, 5);
    return label;
}

// A spin control at least the given width; wider where the platform's spin
// buttons need more room for their arrows and digits.
wxSpinCtrl* MakeSpin(wxWindow* parent, int id, const wxString& initial, int width, int min, int max, int value)
{
    // The start value is passed twice, as text and as a number, and callers keep the two in step:
    // "100" with 100, "1" with 1. The value also has to lie between min and max.
    auto* spin = new wxSpinCtrl(parent, id, initial, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max,
                                value);
    // The larger of the two widths wins: with 65 asked for, a best width of 80 gives 80 and a best
    // width of 50 gives 65. The -1 leaves the height to the control. SetInitialSize also makes the
    // result the minimum size, so a sizer does not squeeze the control below it.
    spin->SetInitialSize(wxSize(std::max(width, spin->GetBestSize().x), -1));
    return spin;
}

} // namespace

// Turns a picture name into a bitmap built from the pixel tables above. The names look like PNG
// files but are only keys: no file is opened, and the comparison is exact, including case.
// CreateControls asks for all three while it makes its bitmap buttons, so a renamed key must be
// changed in both places.
wxBitmap cdCoverDesignerPanel::GetBitmapResource(const wxString& name)
{
    if (name == wxT("up16x16.png"))
        return wxBitmap(kUpArrow);
    if (name == wxT("down16x16.png"))
        return wxBitmap(kDownArrow);
    if (name == wxT("paste_small.png"))
        return wxBitmap(kPaste);
    // An unknown name gives an invalid bitmap instead of an error, so a misspelt key shows up only
    // as a button without its picture.
    return wxNullBitmap;
}

// Builds the window tree and its sizers from the outside in, storing in members the controls that
// other methods need. The panel window must already exist, and m_services, m_autoUpdate and
// m_coverDesign must hold their values, because they are read here. Run it once per panel: a
// second run would add another set of children and overwrite the stored pointers. Parents own the
// child windows, and a window owns the sizer set on it, so nothing here is deleted by hand. The
// order of creation also decides the tab order.
void cdCoverDesignerPanel::CreateControls()
{
    pnApplyWindowVariant(this);
    // Used for buttons and spin controls as well as labels: a border on four sides, centred
    // vertically in a horizontal row.
    const int labelFlags = wxALL | wxALIGN_CENTER_VERTICAL;
    // Right alignment makes sense only in a grid cell, where a short label can be narrower than
    // its column. A horizontal box sizer places items side by side along that direction, so rows
    // use labelFlags instead.
    const int gridLabelFlags = wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT;

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(panelSizer);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 with wxEXPAND is repeated at each level down to the columns sizer, so that it
    // fills the whole panel; dropping either at one level would stop the stretching there. The
    // border of 5 adds nothing, because no side flag such as wxALL goes with it. The same holds
    // for the other plain wxEXPAND items below.
    panelSizer->Add(outer, 1, wxEXPAND, 5);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND, 5);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(columns, 1, wxEXPAND, 5);

    // --- Left column: objects, property pages, design commands
    auto* left = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 here against 1 for the right column: if the panel becomes 100 pixels wider, the
    // preview side gets the full 100 and this column keeps its width.
    columns->Add(left, 0, wxEXPAND, 5);
    left->Add(new wxStaticText(this, wxID_STATIC, _("Objects:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* objectsArea = new wxBoxSizer(wxVERTICAL);
    // The one stretching item in the left column. Spare height goes to the object list, while the
    // notebook and the design buttons keep their own heights.
    left->Add(objectsArea, 1, wxEXPAND, 5);
    auto* objectsRow = new wxBoxSizer(wxHORIZONTAL);
    objectsArea->Add(objectsRow, 1, wxEXPAND, 5);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    objectsRow->Add(listColumn, 0, wxEXPAND, 5);
    // Starts empty; no objects are listed during construction. The 200 by 80 size acts as a
    // minimum: the list can grow in height with its row, but its column has proportion 0 and so
    // does not widen.
    m_objectList = new wxListBox(this, ID_COVERDESIGNERPANEL_OBJECTS, wxDefaultPosition, wxSize(200, 80), 0,
                                 nullptr, wxLB_SINGLE);
    listColumn->Add(m_objectList, 1, wxALL | wxEXPAND, 5);

    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    // With no wxEXPAND the buttons stay at the top of the row at their natural height, while the
    // list beside them stretches.
    objectsRow->Add(buttonColumn, 0, 0, 5);
    auto* buttonRows = new wxBoxSizer(wxHORIZONTAL);
    buttonColumn->Add(buttonRows, 1, wxALIGN_CENTER_HORIZONTAL, 5);
    auto* addButtons = new wxBoxSizer(wxVERTICAL);
    buttonRows->Add(addButtons, 0, wxEXPAND, 5);
    // Only the first button of each column has a top border. The others rely on the 5 pixels below
    // the button above them, which keeps the gaps at 5 instead of 10. No button has a left border,
    // since the list already leaves 5 pixels on that side.
    addButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_ADD_TEXT, _("Add &Text")), 0,
                    wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
    addButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_ADD_IMAGE, _("Add I&mage")), 0,
                    wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    addButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_ADD_BOX, _("Add &Box")), 0,
                    wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    auto* editButtons = new wxBoxSizer(wxVERTICAL);
    buttonRows->Add(editButtons, 0, wxEXPAND, 5);
    editButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_RENAME, _("&Rename")), 0,
                     wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
    editButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_DELETE, _("&Delete")), 0,
                     wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    editButtons->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    // This spacer and its twin after the second arrow have the same size and proportion, which
    // keeps the pair centred. Change them together.
    arrows->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL, 5);
    arrows->Add(new wxBitmapButton(this, ID_COVERDESIGNERPANEL_UP, GetBitmapResource(wxT("up16x16.png")),
                                   wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW),
                0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 5);
    arrows->Add(new wxBitmapButton(this, ID_COVERDESIGNERPANEL_DOWN, GetBitmapResource(wxT("down16x16.png")),
                                   wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW),
                0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, 5);
    arrows->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL, 5);
    m_enabledCtrl = new wxCheckBox(this, ID_COVERDESIGNERPANEL_ENABLED, _("&Enabled"));
    // Setting the value from code sends no checkbox event, so the click handler in the event table
    // does not run here.
    m_enabledCtrl->SetValue(false);
    buttonColumn->Add(m_enabledCtrl, 0, wxALL, 5);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    objectsArea->Add(nameRow, 0, wxEXPAND, 5);
    auto* nameLabel = new wxStaticText(this, wxID_STATIC, _("&Name:"));
    // The label, the name field and the note are all created hidden. A sizer gives hidden windows
    // no room, so the row takes up no height until something shows them and lays the panel out
    // again. The label is kept only in a local variable, so code that shows the row has to reach
    // it through the panel's children or the sizer.
    nameLabel->Show(false);
    nameRow->Add(nameLabel, 0, labelFlags, 5);
    m_nameCtrl = new wxTextCtrl(this, ID_COVERDESIGNERPANEL_NAME, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
    m_nameCtrl->Show(false);
    nameRow->Add(m_nameCtrl, 1, labelFlags, 5);
    m_nameNoteCtrl = new wxStaticText(this, ID_COVERDESIGNERPANEL_NAME_NOTE, wxString(), wxDefaultPosition,
                                      wxSize(90, -1));
    m_nameNoteCtrl->Show(false);
    nameRow->Add(m_nameNoteCtrl, 0, labelFlags, 5);

    // The notebook is the parent of its three pages, as wxNotebook requires, and the controls on a
    // page are children of that page, not of this panel. It is not added to the left sizer until
    // the pages are complete, because its size is measured from them.
    auto* notebook = new wxNotebook(this, ID_COVERDESIGNERPANEL_NOTEBOOK);

    // Page "Size && Position"
    auto* sizePage = new wxPanel(notebook, ID_COVERDESIGNERPANEL_SIZE_POSITION_PAGE, wxDefaultPosition,
                                 wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* sizePageSizer = new wxBoxSizer(wxVERTICAL);
    sizePage->SetSizer(sizePageSizer);
    auto* sizeBox = new wxBoxSizer(wxVERTICAL);
    sizePageSizer->Add(sizeBox, 1, wxALL | wxEXPAND, 5);
    // Zero rows means that the row count follows from the items: ten items in two columns make
    // five rows. Cells fill from left to right, so each label must be followed by exactly one
    // item. A missing or extra one would shift everything after it into the wrong column.
    auto* sizeGrid = new wxFlexGridSizer(0, 2, 0, 0);
    // Columns count from 0, so this is the right-hand one: the fields take the spare width and the
    // labels stay as wide as the longest of them.
    sizeGrid->AddGrowableCol(1);
    sizeBox->Add(sizeGrid, 0, wxEXPAND, 5);
    // A row takes the first modeCount entries. X and Y take 3 and so offer Centre; Width and
    // Height take 2 and stop after Percentage. An entry meant for positions only must therefore
    // come last. The order also fixes the selection index: 0, 1 and 2.
    const wxString positionModes[] = {_("Absolute"), _("Percentage"), _("Centre")};
    // One line of the grid as data, so that four similar rows share one loop.
    struct Row {
        wxString label;
        int valueId, modeId, modeCount;
        // The address of a member pointer, not a control: the loop writes the new control through
        // it, so &m_xCtrl in the table ends up filling m_xCtrl. The rows being const does not
        // prevent this, as only the address itself is const.
        wxSpinCtrl** value;
        wxChoice** mode;
    };
    const Row rows[] = {
        {_("X position:"), ID_COVERDESIGNERPANEL_X_POS, ID_COVERDESIGNERPANEL_X_MODE, 3, &m_xCtrl, &m_xModeCtrl},
        {_("Y position:"), ID_COVERDESIGNERPANEL_Y_POS, ID_COVERDESIGNERPANEL_Y_MODE, 3, &m_yCtrl, &m_yModeCtrl},
        {_("Width:"), ID_COVERDESIGNERPANEL_WIDTH, ID_COVERDESIGNERPANEL_WIDTH_MODE, 2, &m_widthCtrl,
         &m_widthModeCtrl},
        {_("Height:"), ID_COVERDESIGNERPANEL_HEIGHT, ID_COVERDESIGNERPANEL_HEIGHT_MODE, 2, &m_heightCtrl,
         &m_heightModeCtrl},
    };
    // Traced for "Width:": the label fills the left cell, and a box with the spin control and the
    // mode choice fills the right one. The two controls are stored in m_widthCtrl and
    // m_widthModeCtrl, and the choice gets Absolute at index 0 and Percentage at index 1. No mode
    // is selected here.
    for (const Row& row : rows) {
        AddLabel(sizePage, sizeGrid, row.label, gridLabelFlags);
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        sizeGrid->Add(box, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
        *row.value = MakeSpin(sizePage, row.valueId, wxT("0"), 65, -cdMAX_DESIGN_COORDINATE,
                              cdMAX_DESIGN_COORDINATE, 0);
        box->Add(*row.value, 0, labelFlags, 5);
        *row.mode = new wxChoice(sizePage, row.modeId);
        // Proportion 1 lets the choice take the spare width of the cell, while the spin control
        // keeps the width MakeSpin gave it.
        box->Add(*row.mode, 1, labelFlags, 5);
        for (int i = 0; i < row.modeCount; ++i)
            (*row.mode)->Append(positionModes[i]);
    }
    AddLabel(sizePage, sizeGrid, _("Relative to:"), gridLabelFlags);
    // Read-only means that the user can pick an entry but not type one. Unlike the mode choices,
    // the list gets no entries in this method.
    m_relativeToCtrl = new wxComboBox(sizePage, ID_COVERDESIGNERPANEL_RELATIVE_TO, wxString(), wxDefaultPosition,
                                      wxDefaultSize, 0, nullptr, wxCB_READONLY);
    sizeGrid->Add(m_relativeToCtrl, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    // The doubled ampersand shows as a single one; a lone ampersand would mark a keyboard
    // shortcut. Pages are numbered in the order they are added, so this one is page 0, Background
    // 1 and Text 2.
    notebook->AddPage(sizePage, _("Size && Position"), false);

    // Page "Background"
    m_backgroundPage = new wxPanel(notebook, ID_COVERDESIGNERPANEL_BACKGROUND_PAGE, wxDefaultPosition,
                                   wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* backgroundPageSizer = new wxBoxSizer(wxVERTICAL);
    m_backgroundPage->SetSizer(backgroundPageSizer);
    auto* backgroundBox = new wxBoxSizer(wxVERTICAL);
    backgroundPageSizer->Add(backgroundBox, 0, wxEXPAND, 5);
    // Filled like the size grid, one label and one item per row. Rows with several controls wrap
    // them in a box sizer so that they still count as one item.
    auto* backgroundGrid = new wxFlexGridSizer(0, 2, 0, 0);
    backgroundGrid->AddGrowableCol(1);
    backgroundBox->Add(backgroundGrid, 1, wxEXPAND, 5);

    AddLabel(m_backgroundPage, backgroundGrid, _("Style:"), gridLabelFlags);
    // The order decides the selection index, from 0 for Transparent to 5 for Stretched Image, so a
    // new style put in the middle renumbers those after it. The entries are appended near the end
    // of this method.
    const wxString styles[] = {_("Transparent"),   _("Colour"),      _("Image"),
                               _("Centred Image"), _("Tiled Image"), _("Stretched Image")};
    m_backgroundStyleCtrl = new wxComboBox(m_backgroundPage, ID_COVERDESIGNERPANEL_BACKGROUND_STYLE, wxString(),
                                           wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    backgroundGrid->Add(m_backgroundStyleCtrl, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    AddLabel(m_backgroundPage, backgroundGrid, _("Texture:"), gridLabelFlags);
    auto* textureRow = new wxBoxSizer(wxHORIZONTAL);
    backgroundGrid->Add(textureRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
    // The only swatch given pnSWATCH_KEEP_IMAGE_BLOCK, and the only one whose help text offers an
    // image as well as a colour. The event table sends the change events of the swatches to
    // OnSwatch under wxID_ANY, so their distinct ids are what tell them apart.
    m_textureCtrl = new cdColourSwatch(m_services, m_backgroundPage, ID_COVERDESIGNERPANEL_TEXTURE,
                                       wxDefaultPosition, wxSize(65, 40), pnSWATCH_KEEP_IMAGE_BLOCK);
    textureRow->Add(m_textureCtrl, 1, wxALL | wxEXPAND, 5);
    textureRow->Add(new wxStaticText(m_backgroundPage, wxID_STATIC, _("Scale:")), 0, labelFlags, 5);
    // A percentage that starts at 100 and runs from 1 to 2000. The lower limit keeps a scale of
    // zero from being chosen.
    m_scaleCtrl = MakeSpin(m_backgroundPage, ID_COVERDESIGNERPANEL_IMAGE_SCALE, wxT("100"), 65, 1, 2000, 100);
    // The right border is left out here and the left border is left out on the percent sign, so
    // that the sign sits directly against the number.
    textureRow->Add(m_scaleCtrl, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    textureRow->Add(new wxStaticText(m_backgroundPage, wxID_STATIC, wxT("%")), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    textureRow->Add(new wxBitmapButton(m_backgroundPage, ID_COVERDESIGNERPANEL_BACKGROUND_PASTE,
                                       GetBitmapResource(wxT("paste_small.png")), wxDefaultPosition, wxDefaultSize,
                                       wxBU_AUTODRAW),
                    0, labelFlags, 5);

    AddLabel(m_backgroundPage, backgroundGrid, _("Border style:"), gridLabelFlags);
    m_borderStyleCtrl = new wxChoice(m_backgroundPage, ID_COVERDESIGNERPANEL_BORDER_STYLE);
    backgroundGrid->Add(m_borderStyleCtrl, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    // The same scheme as the position rows: the two addresses say which members receive the new
    // controls. The range of 1 to 100 leaves out 0, since having no border is a choice of style,
    // "None", not a width.
    struct BorderRow {
        wxString label;
        int widthId, colourId;
        wxSpinCtrl** width;
        cdColourSwatch** colour;
    };
    const BorderRow borderRows[] = {
        {_("Border 1 width:"), ID_COVERDESIGNERPANEL_BORDER_WIDTH1, ID_COVERDESIGNERPANEL_BORDER_COLOUR1,
         &m_borderWidth1Ctrl, &m_borderColour1Ctrl},
        {_("Border 2 width:"), ID_COVERDESIGNERPANEL_BORDER_WIDTH2, ID_COVERDESIGNERPANEL_BORDER_COLOUR2,
         &m_borderWidth2Ctrl, &m_borderColour2Ctrl},
    };
    for (const BorderRow& row : borderRows) {
        AddLabel(m_backgroundPage, backgroundGrid, row.label, gridLabelFlags);
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        backgroundGrid->Add(box, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
        *row.width = MakeSpin(m_backgroundPage, row.widthId, wxT("1"), 50, 1, 100, 1);
        box->Add(*row.width, 0, labelFlags, 5);
        // The fixed gap also gets a border of 5 on each side, so it takes up 5 + 5 + 5 = 15 pixels
        // between the width and its colour label.
        box->Add(5, 5, 0, labelFlags, 5);
        box->Add(new wxStaticText(m_backgroundPage, wxID_STATIC, _("Colour:")), 0, labelFlags, 5);
        *row.colour =
            new cdColourSwatch(m_services, m_backgroundPage, row.colourId, wxDefaultPosition, wxSize(25, 25));
        box->Add(*row.colour, 1, labelFlags, 5);
    }
    notebook->AddPage(m_backgroundPage, _("Background"), false);

    // Page "Text"
    auto* textPage = new wxPanel(notebook, ID_COVERDESIGNERPANEL_TEXT_PAGE, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER);
    // Asks for validation and data transfer to go below the page's direct children. No control on
    // this page is given a validator in this method; the two validators set further down belong to
    // check boxes outside the notebook.
    textPage->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    auto* textPageSizer = new wxBoxSizer(wxVERTICAL);
    textPage->SetSizer(textPageSizer);
    auto* textBox = new wxBoxSizer(wxVERTICAL);
    textPageSizer->Add(textBox, 1, wxEXPAND, 5);
    // The width of -1 is left to the sizer and 65 is the starting height. Typing raises the text
    // event that the table sends to OnCoverdesignerpanelTextTextUpdated.
    m_textCtrl = new wxTextCtrl(textPage, ID_COVERDESIGNERPANEL_TEXT, wxString(), wxDefaultPosition,
                                wxSize(-1, 65), wxTE_MULTILINE | wxTE_RICH2);
    textBox->Add(m_textCtrl, 1, wxALL | wxEXPAND, 5);
    auto* keywordRow = new wxBoxSizer(wxHORIZONTAL);
    textBox->Add(keywordRow, 0, wxALIGN_RIGHT, 5);
    keywordRow->Add(new wxButton(textPage, ID_COVERDESIGNERPANEL_KEYWORD, _("Insert Keyword...")), 0,
                    wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* fontGrid = new wxFlexGridSizer(0, 2, 0, 0);
    fontGrid->AddGrowableCol(1);
    textBox->Add(fontGrid, 1, wxEXPAND, 5);
    AddLabel(textPage, fontGrid, _("Font:"), gridLabelFlags);
    // Despite the handler's name, the table sends this control's font change event to
    // OnFileSelector.
    m_fontCtrl = new pnFontSelectorControl(textPage, ID_COVERDESIGNERPANEL_TEXT_FONT, wxDefaultPosition,
                                           wxSize(100, 35));
    fontGrid->Add(m_fontCtrl, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    AddLabel(textPage, fontGrid, _("Colour:"), gridLabelFlags);
    m_textColourCtrl = new cdColourSwatch(m_services, textPage, ID_COVERDESIGNERPANEL_TEXT_COLOUR,
                                          wxDefaultPosition, wxSize(25, 20));
    fontGrid->Add(m_textColourCtrl, 1, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);
    notebook->AddPage(textPage, _("Text"), false);

    // The widest page sets the width once, so that the preview beside the
    // notebook does not move as the pages are turned.
    notebook->SetMinSize(notebook->GetBestSize());
    // Added only after the minimum size is fixed. With proportion 0 the notebook stays at that
    // height and leaves spare height to the object list.
    left->Add(notebook, 0, wxEXPAND | wxTOP, 5);

    auto* designButtons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(designButtons, 0, wxEXPAND | wxRIGHT, 5);
    designButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_TEMPLATES, _("&Templates")), 0, labelFlags, 5);
    designButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_SAVE, _("&Save")), 0, labelFlags, 5);
    designButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_RESET, _("&Reset")), 0, labelFlags, 5);
    designButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_VIEW, _("&View")), 0, labelFlags, 5);

    // --- Right column: the preview and its buttons
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 1, wxEXPAND | wxLEFT, 5);
    m_previewHost = new wxPanel(this, ID_COVERDESIGNERPANEL_PREVIEW_HOST, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    right->Add(m_previewHost, 1, wxALL | wxEXPAND, 5);
    auto* hostSizer = new wxBoxSizer(wxVERTICAL);
    m_previewHost->SetSizer(hostSizer);
    // This spacer and the one after the picture have equal proportions and share the height left
    // over, which centres the picture vertically. In a host 500 pixels high, the 300 pixel picture
    // with its two borders takes 310, and each spacer gets 95 of the remaining 190.
    hostSizer->Add(0, 0, 1, wxALIGN_CENTER_HORIZONTAL, 5);
    // Starts with no bitmap, so the explicit 300 by 300 size is what gives the preview its room
    // before a picture has been set.
    m_previewBitmap = new cdStaticBitmap(m_previewHost, ID_COVERDESIGNERPANEL_PREVIEW, wxNullBitmap,
                                         wxDefaultPosition, wxSize(300, 300));
    hostSizer->Add(m_previewBitmap, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    hostSizer->Add(0, 0, 1, wxALIGN_CENTER_HORIZONTAL, 5);

    auto* previewButtons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(previewButtons, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    previewButtons->Add(new wxButton(this, ID_COVERDESIGNERPANEL_UPDATE, _("&Update")), 0, labelFlags, 5);
    // Both boxes start as the values they are bound to: a rendering before
    // the first transfer to the window reads them back.
    auto* autoUpdate = new wxCheckBox(this, ID_COVERDESIGNERPANEL_AUTO_UPDATE, _("&Auto-update"));
    autoUpdate->SetValue(m_autoUpdate);
    previewButtons->Add(autoUpdate, 0, labelFlags, 5);
    auto* showOutlines = new wxCheckBox(this, ID_COVERDESIGNERPANEL_SHOW_OUTLINES, _("&Show outlines"));
    showOutlines->SetValue(m_coverDesign.m_showOutlines);
    previewButtons->Add(showOutlines, 0, labelFlags, 5);

    // Help texts, also shown as tool tips (the panel always shows them).
    const struct {
        // Two entries are looked up by id because their buttons were not kept in variables.
        // FindWindow also searches nested windows, so it reaches the paste button inside the
        // notebook page. It returns null for an id that does not exist yet and the loop uses the
        // result directly, so this table has to come after the controls it names.
        wxWindow* control;
        wxString text;
    } helps[] = {
        {m_textureCtrl, _("Click on this to choose a new colour or image.")},
        {FindWindow(ID_COVERDESIGNERPANEL_BACKGROUND_PASTE), _("Click to paste a graphic from the clipboard.")},
        {m_borderColour1Ctrl, _("Click on this to choose a colour for the border.")},
        {m_borderColour2Ctrl, _("Click on this to choose a colour for the border.")},
        {m_fontCtrl, _("Click to change the text font.")},
        {m_textColourCtrl, _("Click on this to choose a text colour.")},
        {FindWindow(ID_COVERDESIGNERPANEL_RESET), _("Click to reset this design to defaults.")},
    };
    for (const auto& help : helps) {
        help.control->SetHelpText(help.text);
        if (ShowToolTips())
            help.control->SetToolTip(help.text);
    }

    // SetValidator stores a copy of the temporary, but the copy still points at the member. Later
    // transfers move the value between the box and that bool, so the member must stay at the same
    // address for as long as the box exists. Assigning a new design to m_coverDesign keeps the
    // address and is fine.
    autoUpdate->SetValidator(wxGenericValidator(&m_autoUpdate));
    showOutlines->SetValidator(wxGenericValidator(&m_coverDesign.m_showOutlines));

    for (const wxString& style : styles)
        m_backgroundStyleCtrl->Append(style);
    // The indices are 0 for None, 1 for Single and 2 for Double, in the order of these calls.
    m_borderStyleCtrl->Append(_("None"));
    m_borderStyleCtrl->Append(_("Single"));
    m_borderStyleCtrl->Append(_("Double"));

    // Cleared last, when the control pointers assigned here are set and the fixed lists are
    // filled. Controls can send events while they are being created or filled, and a handler
    // acting on one then could meet a pointer that has no control yet. New controls belong above
    // this line.
    m_noUpdates = false;
}
