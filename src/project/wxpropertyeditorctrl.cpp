// The property editor control: one grid row per property of a source, edits
// written back into the properties.
#include "project/wxpropertyeditorctrl.h"

#include "project/rkpropertygridextras.h"
#include "project/wxmultilinetexteditor.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/rkfontdescription.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/cmndata.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

// Shows the properties of a source as rows of a wxPropertyGrid and carries edits back to them.
// ShowData builds the rows. A committed cell passes from OnPropertyGridChange through
// ApplyCellValueToProperty, ApplyTextToProperty and ApplyPropertyValue, which stores the value,
// tells the source and refreshes the rows; the details dialogs join that path at
// ApplyTextToProperty. A value too long for a field is shown in part in a read-only row, and
// m_replacing remembers which of these the user has asked to replace. The source is borrowed:
// ClearEditor drops the pointer without deleting it.
wxIMPLEMENT_CLASS(wxPropertyEditorCtrl, wxPanel);

wxBEGIN_EVENT_TABLE(wxPropertyEditorCtrl, wxPanel)
    EVT_PG_CHANGED(wxID_ANY, wxPropertyEditorCtrl::OnPropertyGridChange)
    EVT_BUTTON(wxID_ANY, wxPropertyEditorCtrl::OnPropertyGridButtonClick)
    EVT_PG_DOUBLE_CLICK(wxID_ANY, wxPropertyEditorCtrl::OnDClickProperty)
wxEND_EVENT_TABLE()

namespace {

// Process-wide re-entry guards: while one control reads a row back or stores
// a value, a nested call in any control returns at once.
bool g_applyingCell = false;
bool g_applyingValue = false;

// Holds a flag true for the length of a scope, whichever return leaves it. The destructor stores
// false, not the earlier value, so a second guard on the same flag would end the first one's
// protection; the two process-wide flags are therefore tested before a guard is made.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ReentryGuard() { m_flag = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& m_flag;
};

const wxChar* const kDefaultCategory = wxT("Properties");

// "RRGGBB" read as one hexadecimal number; an invalid colour otherwise.
wxColour ColourFromHexText(const wxString& text)
{
    if (text.length() != 6)
        return wxColour();
    unsigned long number = 0;
    if (!text.ToULong(&number, 16))
        return wxColour();
    // "FF8000" is read as 0xFF8000: shifting by 16 gives red 255, shifting by 8 and masking gives
    // green 128, and the low byte gives blue 0.
    return wxColour((unsigned char)((number >> 16) & 0xFF), (unsigned char)((number >> 8) & 0xFF),
                    (unsigned char)(number & 0xFF), 255);
}

// The value converted without the toolkit's assertion on a text that is not a
// number or a truth value: 0, 0.0 or false then.
long VariantAsLong(const wxVariant& value)
{
    long number = 0;
    return value.Convert(&number) ? number : 0;
}

double VariantAsDouble(const wxVariant& value)
{
    double number = 0.0;
    return value.Convert(&number) ? number : 0.0;
}

bool VariantAsBool(const wxVariant& value)
{
    bool flag = false;
    return value.Convert(&flag) ? flag : false;
}

// A property's value as a row edits it: on one line.
wxString RowText(const rkProperty& property)
{
    return wxConvertToSingleText(property.m_value.MakeString());
}

} // namespace

wxPropertyEditorCtrl::wxPropertyEditorCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    // Must run before Create, which makes the grid and the note; run afterwards it would set both
    // pointers back to null.
    Init();
    Create(parent, id, pos, size, style);
}

void wxPropertyEditorCtrl::Init()
{
    m_grid = nullptr;
    m_source = nullptr;
    m_nameColumnWidth = 120;
    m_inChangeEvent = false;
    m_updatePending = false;
    m_note = nullptr;
}

bool wxPropertyEditorCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // The grid keeps the height the control was made with: the note, when
    // shown, adds to the control instead of taking the grid's rows.
    if (size.y > 0) {
        m_grid->SetMinSize(wxSize(-1, size.y));
        // The -1 drops any minimum height of the control itself, so its height follows from the
        // grid's minimum plus that of the note when it is shown.
        SetMinSize(wxSize(GetMinSize().x, -1));
    }
    return true;
}

void wxPropertyEditorCtrl::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    long gridStyle = wxTAB_TRAVERSAL;
    // A flat list has no category headings to expand or collapse, so the margin that holds their
    // buttons is left out.
    if (GetWindowStyleFlag() & wxPROPERTY_EDITOR_FLAT)
        gridStyle |= wxPG_HIDE_MARGIN;
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, gridStyle, wxPropertyGridNameStr);
    rkPropertyGridExtrasInit();
    sizer->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 0);
    m_note = new pnLongTextNote(this);
    m_note->Hide();
    sizer->Add(m_note, 0, wxGROW | wxTOP, 3);
    // Every editor field the grid makes for a row is guarded as it is made,
    // however the row came to be selected: the grid sends no selection event
    // for a selection the program makes.
    m_grid->Bind(wxEVT_CREATE, [this](wxWindowCreateEvent& event) {
        // The creation event is a command event and travels up from the new child window, which is
        // why one handler bound at the grid sees the editor field of whichever row is selected.
        wxWindow* window = event.GetWindow();
        pnGuardEntry(window);
        // Once the grid has set the field up: its own handlers come first.
        if (auto* field = wxDynamicCast(window, wxTextCtrl))
            field->CallAfter([this, field] { field->Bind(wxEVT_TEXT, &wxPropertyEditorCtrl::OnEditorText, this); });
        event.Skip();
    });
    m_grid->Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent& event) {
        // The note prefers the selected row, so moving the selection can change which property it
        // speaks of.
        UpdateLongTextNote();
        event.Skip();
    });
    SetAutoLayout(true);
    SetSizer(sizer);
}

// The label is also the row's name in the grid (rows are made with wxPG_LABEL as their name), so
// each lookup of a row by property has to go through here. Two properties with the same label
// would share one row.
wxString wxPropertyEditorCtrl::RowLabel(const rkProperty* property)
{
    return property->m_displayName.empty() ? property->GetName() : property->m_displayName;
}

rkProperty* wxPropertyEditorCtrl::PropertyForRow(const wxString& rowName)
{
    if (!m_source || rowName.empty())
        return nullptr;
    // The property's own name is tried first, so it wins over another property's display name with
    // the same text.
    if (rkProperty* property = m_source->FindProperty(rowName))
        return property;
    // A row is named by its label, which is the display name when the
    // property has one.
    return m_source->m_properties.FindPropertyByDisplayName(rowName);
}

// Compares pointers, not names; -1 when there is no source or the property is not in its list.
int wxPropertyEditorCtrl::PositionInSource(rkProperty* property) const
{
    if (!m_source)
        return -1;
    int i = 0;
    for (const rkProperty* listed : m_source->m_properties) {
        if (listed == property)
            return i;
        ++i;
    }
    return -1;
}

void wxPropertyEditorCtrl::ShowData(wxPropertyEditorData* source)
{
    // Comes before m_source is changed, so whatever is still pending in the grid is settled
    // against the old source. A null source therefore simply leaves the control empty.
    ClearEditor();
    if (!source)
        return;
    // This changes the source's own list, so it has to precede the copy of the pointers below.
    source->m_properties.RemoveHiddenProperties();
    m_source = source;
    m_grid->Freeze();

    // Taken in one walk: the rows are made from the source's list, which
    // nothing below changes.
    const std::vector<rkProperty*> properties(source->m_properties.begin(), source->m_properties.end());

    if (GetWindowStyleFlag() & wxPROPERTY_EDITOR_FLAT) {
        for (size_t i = 0; i < properties.size(); ++i)
            DisplayProperty(int(i), properties[i], false);
    } else {
        FindCategories();
        for (const wxString& category : m_categories) {
            // The grid places appended rows under the category appended last, so each heading has
            // to go in just before its own rows.
            m_grid->Append(new wxPropertyCategory(category, wxPG_LABEL));
            for (size_t i = 0; i < properties.size(); ++i) {
                const wxString& own = properties[i]->m_category;
                if (own == category || (own.empty() && category == kDefaultCategory))
                    DisplayProperty(int(i), properties[i], false);
            }
        }
    }
    m_grid->Thaw();
    m_grid->SetSplitterPosition(m_nameColumnWidth);
    UpdateLongTextNote();
}

// Collects the categories in the order the properties first name them, each once: properties in
// "Font", "Size", "Font" give the headings Font, Size. The comparison is case-sensitive. When no
// property names a category the default heading stands alone, so the list is never empty.
void wxPropertyEditorCtrl::FindCategories()
{
    m_categories.Clear();
    if (m_source) {
        for (int i = 0; i < m_source->GetCount(); ++i) {
            rkProperty* property = m_source->GetProperty(i);
            if (property && !property->m_category.empty() && m_categories.Index(property->m_category) == wxNOT_FOUND)
                m_categories.Add(property->m_category);
        }
    }
    if (m_categories.IsEmpty())
        m_categories.Add(kDefaultCategory);
}

// Creates the property's row, or updates it in place when a row with its label exists, so a
// refresh keeps the rows and the selection. The editor type is tried first, then the type of the
// value, and whatever matches neither becomes a text row. The position argument is not used.
bool wxPropertyEditorCtrl::DisplayProperty(int, rkProperty* property, bool refresh)
{
    if (!property)
        return false;
    const wxString label = RowLabel(property);
    wxPGProperty* row = m_grid->GetPropertyByName(label);
    const wxString& editor = property->m_editorType;
    const wxString valueType = property->m_value.GetType();
    // A value longer than a field holds shows its start (the grid lays out
    // all it is given, and its editor could not hold it), in a row made
    // read-only; a row Replace emptied shows nothing until a new text comes.
    const pnExcerptedText state = RowState(*property);
    const bool part = state.ShowsPart();
    const wxString text = state.Shown();

    if (editor == wxT("choice")) {
        if (!row)
            row = m_grid->Append(new wxEnumProperty(label, wxPG_LABEL, property->m_choices, wxArrayInt(), 0));
        // A new row starts on a placeholder and gets its real value here, so new and existing rows
        // take their text the same way.
        m_grid->SetPropertyValue(row, text);
    } else if (editor == wxT("editablechoice")) {
        if (!row)
            row = m_grid->Append(new wxEditEnumProperty(label, wxPG_LABEL, property->m_choices, wxArrayInt(),
                                                        wxEmptyString));
        m_grid->SetPropertyValue(row, text);
    } else if (editor == wxT("image")) {
        if (!row) {
            wxArrayString names;
            // The image names are asked for only when the row is made; a refresh changes the row's
            // value but not its list.
            if (m_source)
                m_source->EnumerateAllImages(names);
            row = m_grid->Append(new wxEditEnumProperty(label, wxPG_LABEL, names, wxArrayInt(), wxEmptyString));
        }
        m_grid->SetPropertyValue(row, text);
        if (wxPGEditor_ComboBoxAndButton && row->GetEditorClass() != wxPGEditor_ComboBoxAndButton)
            m_grid->SetPropertyEditor(row, wxPGEditor_ComboBoxAndButton);
    } else if (editor == wxT("integer") || valueType == wxT("long")) {
        // An "integer" editor shows a number whatever type the value has: a text such as "abc"
        // appears as 0. The float and bool rows follow the same pattern with 0.0 and false.
        if (!row)
            row = m_grid->Append(new wxIntProperty(label, wxPG_LABEL, VariantAsLong(property->m_value)));
        else
            m_grid->SetPropertyValue(row, wxVariant(VariantAsLong(property->m_value)));
    } else if (editor == wxT("float") || valueType == wxT("double")) {
        if (!row)
            row = m_grid->Append(new wxFloatProperty(label, wxPG_LABEL, VariantAsDouble(property->m_value)));
        else
            m_grid->SetPropertyValue(row, wxVariant(VariantAsDouble(property->m_value)));
    } else if (editor == wxT("bool") || valueType == wxT("bool")) {
        if (!row)
            row = m_grid->Append(new wxBoolProperty(label, wxPG_LABEL, VariantAsBool(property->m_value)));
        else
            m_grid->SetPropertyValue(row, wxVariant(VariantAsBool(property->m_value)));
        m_grid->SetPropertyAttribute(row, wxPG_BOOL_USE_CHECKBOX, 1L, wxPG_RECURSE);
    } else {
        if (!row)
            row = m_grid->Append(new wxStringProperty(label, wxPG_LABEL, text));
        else
            m_grid->SetPropertyValue(row, text);
        // Setting the editor again would rebuild the editor control of a
        // selected row, possibly while it is sending the change event.
        if (CanEditDetails(property) && row->GetEditorClass() != wxPGEditor_TextCtrlAndButton)
            m_grid->SetPropertyEditor(row, wxPGEditor_TextCtrlAndButton);
    }

    // The background colour is asked of the source only while ShowData builds the rows; a refresh
    // leaves it as it was.
    if (!refresh) {
        wxColour colour;
        DeterminePropertyColour(m_source, property, colour);
        if (colour.IsOk())
            m_grid->SetPropertyBackgroundColour(row, colour);
    }
    m_grid->EnableProperty(row, m_source ? m_source->CanEditProperty(property) : true);
    // Works in both directions: a row becomes read-only when its value grows too long, and can be
    // edited again once Replace has emptied it or a shorter value has come. Rows already in the
    // right state are left alone.
    if (row->HasFlag(wxPG_PROP_READONLY) != part)
        m_grid->SetPropertyReadOnly(row, part, wxPG_DONT_RECURSE);
    return true;
}

bool wxPropertyEditorCtrl::DisplayProperty(rkProperty* property)
{
    if (!m_source)
        return false;
    return DisplayProperty(PositionInSource(property), property, true);
}

// Goes over every property, not just the edited one, because applying one value may have changed
// others, as with an exclusive group.
void wxPropertyEditorCtrl::UpdateData()
{
    if (!m_source)
        return;
    for (int i = 0; i < m_source->GetCount(); ++i)
        DisplayProperty(i, m_source->GetProperty(i), true);
    UpdateLongTextNote();
}

// Worked out afresh on each call from the current value and m_replacing, so no stored state can go
// stale. An entry whose text no longer matches the value has no effect, even if it has not been
// erased.
pnExcerptedText wxPropertyEditorCtrl::RowState(const rkProperty& property) const
{
    const wxString text = RowText(property);
    pnExcerptedText state(text);
    // Replace holds only while the value is the one it emptied the row of.
    if (const auto it = m_replacing.find(property.GetName()); it != m_replacing.end() && it->second == text)
        state.Replace();
    return state;
}

// Chooses the property the note speaks of: the selected one when its value is too long or being
// replaced, otherwise the first such property in source order, so a long value is pointed out even
// with nothing selected.
rkProperty* wxPropertyEditorCtrl::FindLongTextProperty()
{
    if (!m_source)
        return nullptr;
    const auto noted = [this](const rkProperty& property) {
        const pnExcerptedText state = RowState(property);
        return state.ShowsPart() || state.IsReplacing();
    };
    if (rkProperty* selected = FindSelectedProperty(); selected && noted(*selected))
        return selected;
    for (int i = 0; i < m_source->GetCount(); ++i) {
        rkProperty* property = m_source->GetProperty(i);
        if (property && noted(*property))
            return property;
    }
    return nullptr;
}

void wxPropertyEditorCtrl::UpdateLongTextNote()
{
    // The note is null from Init until CreateControls has made it.
    if (!m_note)
        return;
    rkProperty* property = FindLongTextProperty();
    const bool shown = m_note->IsShown();
    if (!property) {
        if (shown) {
            m_note->Hide();
            m_note->Relayout();
        }
        return;
    }
    const pnExcerptedText state = RowState(*property);
    const wxString words = wxString::Format(_("%s: %s"), RowLabel(property), state.NoteWords());
    // Stays empty when the row has already been emptied by Replace, or when the source does not
    // let the property be edited.
    std::function<void()> replace;
    if (state.ShowsPart() && (!m_source || m_source->CanEditProperty(property))) {
        // Looked up by name when the button is pressed: the rows may have
        // been shown anew by then.
        const wxString name = property->GetName();
        replace = [this, name] { ReplaceValue(name); };
    }
    m_note->SetNote(words, replace, GetSize().x);
    if (!shown)
        m_note->Show();
    // Needed even when the note was already visible, since new words may take a different height.
    m_note->Relayout();
}

// Empties the row of a long value so that a new text can be typed. The state is checked again
// because the source or the value may have changed between showing the button and pressing it.
void wxPropertyEditorCtrl::ReplaceValue(const wxString& name)
{
    rkProperty* property = m_source ? m_source->FindProperty(name) : nullptr;
    if (!property || !RowState(*property).ShowsPart())
        return;
    // The value stays as it is until a new text is committed in the row: a
    // Replace pressed by mistake loses nothing.
    m_replacing[name] = RowText(*property);
    DisplayProperty(property);
    if (wxPGProperty* row = m_grid->GetPropertyByName(RowLabel(property))) {
        m_grid->SelectProperty(row, true);
    }
    // Called directly because a selection made by the program sends no event that would update the
    // note.
    UpdateLongTextNote();
}

// Takes the text of a row the user has committed and stores it in the property, unless the row
// stands for a long value it does not fully hold.
void wxPropertyEditorCtrl::ApplyCellValueToProperty(rkProperty* property)
{
    if (g_applyingCell)
        return;
    ReentryGuard guard(g_applyingCell);
    if (!m_source || !property)
        return;
    wxPGProperty* row = m_grid->GetPropertyByName(RowLabel(property));
    if (!row)
        return;
    // The rule decides: a row that shows part of a long value, or that
    // Replace emptied and that holds no new text yet, never writes back; the
    // value stays whole.
    pnExcerptedText state = RowState(*property);
    const wxString value = m_grid->GetPropertyValueAsString(row);
    wxString text = RowText(*property);
    state.Take(value, text);
    // A new text has ended the replacement, so the entry goes before the value is applied; for an
    // ordinary row there is nothing to erase.
    if (!state.IsReplacing())
        m_replacing.erase(property->GetName());
    if (state.ShowsPart() || state.IsReplacing())
        return;
    ApplyTextToProperty(property, value);
}

// Converts the text to the type the value already has, not to one suggested by the editor, so an
// edit does not change the type of a bool, long or double. Both committed cells and the details
// dialogs end here, with text in its one-line form; multi-line kinds get their line breaks back
// first.
void wxPropertyEditorCtrl::ApplyTextToProperty(rkProperty* property, wxString text)
{
    if (property->m_editorType == wxT("multiline") || property->m_editorType == wxT("stringlist"))
        text = wxConvertToMultilineText(text);

    wxVariant value = property->m_value;
    const wxString type = value.GetType();
    if (type == wxT("bool")) {
        // The comparison is exact: "1" and "true" give true, and every other text gives false.
        value = (text == wxT("1") || text == wxT("true"));
    } else if (type == wxT("long")) {
        // The zero is what remains when the text holds no number: "42" stores 42, "abc" stores 0.
        long number = 0;
        text.ToLong(&number);
        value = number;
    } else if (type == wxT("double")) {
        double number = 0.0;
        text.ToDouble(&number);
        value = number;
    } else {
        value = text;
    }
    // The variant will replace the property's own, name included, so it has to carry the same
    // name.
    value.SetName(property->m_value.GetName());
    ApplyPropertyValue(m_source, property, value);
}

// Stores a value and reports it. The property is changed first and the source is told afterwards
// with the old value, so the source finds the new state in place and can still compare. A nested
// call, for instance from within ApplyProperty, returns without storing anything.
void wxPropertyEditorCtrl::ApplyPropertyValue(wxPropertyEditorData* source, rkProperty* property,
                                              const wxVariant& value)
{
    if (g_applyingValue)
        return;
    ReentryGuard guard(g_applyingValue);
    if (!source || !property)
        return;
    wxVariant oldValue = property->m_value;
    property->m_value = value;

    // In a group where A is true, ticking B stores true in B, sets A to false, and tells the
    // source about A and then B. Only the last call, for the edited property, passes true.
    if (rkProperty* partner = FindMutuallyExclusiveProperty(property)) {
        wxVariant partnerOld = partner->m_value;
        wxString name = partner->m_value.GetName();
        partner->m_value = false;
        partner->m_value.SetName(name);
        source->ApplyProperty(partner, partnerOld, false);
    }
    source->ApplyProperty(property, oldValue, true);
    source->Modify();
    // During the grid's change event the row's editor is still in use, so the refresh waits until
    // the event is over; after a details dialog opened outside that event it can be done at once.
    if (m_inChangeEvent)
        ScheduleUpdate();
    else
        UpdateData();
}

void wxPropertyEditorCtrl::ScheduleUpdate()
{
    // Several changes before the queued call runs share one refresh.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Dropped with the control when it goes first.
    CallAfter([this] {
        // Cleared before the refresh, so a request made while it runs queues another instead of
        // being lost. If the editor has been cleared meanwhile, UpdateData finds no source and
        // does nothing.
        m_updatePending = false;
        UpdateData();
    });
}

// Returns the first other property of the same group that is a bool and true, or null. One result
// is enough as long as a group has at most one true member, which ApplyPropertyValue keeps up by
// clearing the partner on each change.
rkProperty* wxPropertyEditorCtrl::FindMutuallyExclusiveProperty(rkProperty* property)
{
    if (!m_source || !property || property->m_exclusiveGroup.empty())
        return nullptr;
    for (int i = 0; i < m_source->GetCount(); ++i) {
        rkProperty* other = m_source->GetProperty(i);
        if (other && other != property && other->m_exclusiveGroup == property->m_exclusiveGroup
            && other->m_value.GetType() == wxT("bool") && VariantAsBool(other->m_value))
            return other;
    }
    return nullptr;
}

void wxPropertyEditorCtrl::DeterminePropertyColour(wxPropertyEditorData* source, rkProperty* property,
                                                   wxColour& colour)
{
    // Without a source the colour is left as passed in; ShowData's callee passes an invalid one
    // and then sets no background.
    if (source && property)
        colour = source->GetPropertyColour(property->GetName());
}

// Decides whether a property gets a button and a details dialog. One without an editor type never
// does; otherwise the source decides, and with no source everything but a plain choice qualifies.
bool wxPropertyEditorCtrl::CanEditDetails(rkProperty* property)
{
    if (!property || property->m_editorType.empty())
        return false;
    if (m_source)
        return m_source->CanEditPropertyDetails(property);
    return property->m_editorType != wxT("choice");
}

bool wxPropertyEditorCtrl::CanEditDetails()
{
    if (!m_source)
        return false;
    return CanEditDetails(FindSelectedProperty());
}

// Opens the dialog that suits the selected property's editor type and applies its result. Returns
// true only when a different text was applied: cancelling, confirming the same text, or an editor
// type with no dialog here gives false.
bool wxPropertyEditorCtrl::EditDetails(wxWindow* parent)
{
    if (!CanEditDetails())
        return false;
    wxPGProperty* row = nullptr;
    rkProperty* property = FindSelectedProperty(row);
    if (!property || !row)
        return false;
    // The details editors take the whole value, not the part a row shows.
    const wxString text = RowText(*property);
    const wxString& editor = property->m_editorType;

    bool changed = false;
    wxString newText;
    if (editor == wxT("multiline") || editor == wxT("stringlist")) {
        wxMultiLineTextEditor dialog(parent, -1, _("Edit Text Property"),
                                     wxString::Format(_("Edit %s:"), pnExcerpt(RowLabel(property))),
                                     wxConvertToMultilineText(text), wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        if (dialog.ShowModal() == wxID_OK) {
            newText = wxConvertToSingleText(dialog.m_value);
            changed = true;
        }
    } else if (editor == wxT("filename")) {
        // Else it starts in the source's folder.
        const wxString sourceFolder = m_source ? m_source->GetFolder() : wxString();
        // A relative name is resolved against the source's folder so the chooser can start there;
        // an empty one stays empty instead of turning into the folder itself.
        const wxString path = text.empty() ? text : QuenlarkFileUtilities::MakeAbsolute(text, sourceFolder);
        wxString folder, name;
        pnFileChooserStart(path, sourceFolder, folder, name);
        wxFileDialog dialog(parent, _("Choose a filename"), folder, name, wxT("*.*"), wxFD_OPEN);
        if (dialog.ShowModal() == wxID_OK) {
            newText = dialog.GetPath();
            changed = true;
        }
    } else if (editor == wxT("path")) {
        const wxString folder = m_source ? m_source->GetFolder() : wxString();
        const wxString path = text.empty() ? text : QuenlarkFileUtilities::MakeAbsolute(text, folder);
        wxDirDialog dialog(parent, _("Choose a path"), pnChooserStart(path, folder),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        if (dialog.ShowModal() == wxID_OK) {
            newText = dialog.GetPath();
            changed = true;
        }
    } else if (editor == wxT("colour")) {
        wxColour chosen = wxGetColourFromUserEx(parent, ColourFromHexText(text), _("Please choose a colour"));
        if (chosen.IsOk()) {
            // Two digits for each part keep the six characters ColourFromHexText requires: 255,
            // 128, 0 becomes "FF8000".
            newText = wxString::Format(wxT("%02X%02X%02X"), chosen.Red(), chosen.Green(), chosen.Blue());
            changed = true;
        }
    } else if (editor == wxT("font")) {
        changed = EditFontDetails(parent, text, newText);
    }
    if (!changed || newText == text)
        return false;
    // Bypasses ApplyCellValueToProperty on purpose: the dialog worked on the whole value, so the
    // rule that stops a partly shown row from writing back does not apply.
    ApplyTextToProperty(property, newText);
    return true;
}

// Writes newText only on success; a cancelled dialog, an invalid font or a font that cannot be
// turned into a description returns false and leaves it untouched.
bool wxPropertyEditorCtrl::EditFontDetails(wxWindow* parent, const wxString& text, wxString& newText)
{
    wxFont initial = *wxNORMAL_FONT;
    rkFontSpecToFont(text, initial);
    wxFontData data;
    data.SetInitialFont(initial);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return false;
    wxString spec;
    if (!rkFontToFontSpec(chosen, spec))
        return false;
    newText = spec;
    return true;
}

// Opens the details of the source's default property. The result tells whether there is such a
// property, not whether it was changed, so a cancelled dialog still returns true. The source
// should be the one being shown, because EditDetails works on m_source.
bool wxPropertyEditorCtrl::EditDefaultProperty(wxPropertyEditorData* source)
{
    if (!source)
        return false;
    wxString name = source->GetDefaultProperty();
    if (name.empty())
        return false;
    rkProperty* property = source->FindProperty(name);
    if (!source->m_properties.Contains(property))
        return false;
    wxPGProperty* row = m_grid->GetPropertyByName(RowLabel(property));
    // EditDetails acts on the selection, so the row has to be selected first; the false leaves the
    // keyboard focus where it is.
    if (row)
        m_grid->SelectProperty(row, false);
    EditDetails(FindTopLevelWindow());
    return true;
}

// Sets row only when something is selected, so callers start it at null. A selected row may still
// match no property, as a category heading can, which is why EditDetails tests both results.
rkProperty* wxPropertyEditorCtrl::FindSelectedProperty(wxPGProperty*& row)
{
    wxPGProperty* selected = m_grid ? m_grid->GetSelection() : nullptr;
    if (!selected)
        return nullptr;
    row = selected;
    return PropertyForRow(selected->GetName());
}

rkProperty* wxPropertyEditorCtrl::FindSelectedProperty()
{
    wxPGProperty* row = nullptr;
    return FindSelectedProperty(row);
}

rkProperty* wxPropertyEditorCtrl::FindProperty(int index)
{
    if (!m_source || index < 0 || index >= m_source->GetCount())
        return nullptr;
    return m_source->GetProperty(index);
}

// Gives up the selection, which closes the open editor, then runs the queued events at once,
// including a refresh left by ScheduleUpdate, while the rows and the source are still there.
void wxPropertyEditorCtrl::SaveCurrentValue()
{
    m_grid->ClearSelection();
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

// The order matters: saving comes first because OnPropertyGridChange ignores events once m_source
// is null. The Replace entries go too, since they are keyed by name and another source may use the
// same names. With no source left, the last call hides the note.
void wxPropertyEditorCtrl::ClearEditor()
{
    SaveCurrentValue();
    m_grid->Clear();
    m_source = nullptr;
    m_replacing.clear();
    UpdateLongTextNote();
}

// Walks up from the control to the nearest frame or dialog, to serve as parent for the details
// dialogs; null when there is neither.
wxWindow* wxPropertyEditorCtrl::FindTopLevelWindow()
{
    for (wxWindow* win = this; win; win = win->GetParent()) {
        if (wxDynamicCast(win, wxFrame) || wxDynamicCast(win, wxDialog))
            return win;
    }
    return nullptr;
}

void wxPropertyEditorCtrl::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    if (!m_source)
        return;
    wxPGProperty* row = event.GetProperty();
    if (!row || row->GetName().empty())
        return;
    if (rkProperty* property = PropertyForRow(row->GetName())) {
        // Marks the event as running, so ApplyPropertyValue postpones the refresh instead of
        // changing rows the grid is still working on.
        ReentryGuard inEvent(m_inChangeEvent);
        ApplyCellValueToProperty(property);
    }
}

void wxPropertyEditorCtrl::OnEditorText(wxCommandEvent& event)
{
    // The grid takes a text typed into a combo box's field for an echo, and
    // never commits it, when it equals the last text typed into any: an edit
    // dropped without a word.  A text that differs from the row's is an edit.
    auto* field = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
    wxPGProperty* row = m_grid->GetSelection();
    if (field && row && field->GetValue() != row->GetValueAsString())
        m_grid->EditorsValueWasModified();
    // Passed on so that the grid's own text handling still runs.
    event.Skip();
}

void wxPropertyEditorCtrl::OnPropertyGridButtonClick(wxCommandEvent&)
{
    if (!m_source)
        return;
    EditDetails(FindTopLevelWindow());
}

void wxPropertyEditorCtrl::OnDClickProperty(wxPropertyGridEvent&)
{
    // No check is needed here: EditDetails returns at once when there is no source, no selection
    // or no details to edit.
    EditDetails(FindTopLevelWindow());
}
