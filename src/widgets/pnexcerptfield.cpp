// Fields that show a long text in part, read-only, and keep the text whole.
#include "widgets/pnexcerptfield.h"

#include "widgets/pnentryguard.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

pnLongTextNote::pnLongTextNote(wxWindow* parent) : wxPanel(parent, wxID_ANY), m_replace(nullptr)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_words = new wxStaticText(this, wxID_STATIC, wxString());
    row->Add(m_words, 1, wxRIGHT | wxBOTTOM, 3);
    m_replace = new wxButton(this, wxID_ANY, _("Replace"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_replace->SetToolTip(_("Empties the field, to type a new text in place of the whole one."));
    m_replace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The action may hide or destroy this note: run a copy.
        const std::function<void()> action = m_action;
        if (action)
            action();
    });
    row->Add(m_replace, 0);
    SetSizer(row);
}

void pnLongTextNote::SetNote(const wxString& words, std::function<void()> replace, int width)
{
    m_words->SetLabelText(words);
    m_action = std::move(replace);
    m_replace->Show(bool(m_action));
    if (width > 0) {
        // Under a narrow field the button goes below the words, which wrap
        // to a short line, so that the field's neighbours keep their room.
        const bool narrow = width < FromDIP(300);
        static_cast<wxBoxSizer*>(GetSizer())->SetOrientation(narrow ? wxVERTICAL : wxHORIZONTAL);
        const int button = m_action && !narrow ? m_replace->GetBestSize().x + 5 : 0;
        m_words->Wrap(std::max(width, FromDIP(140)) - button);
    }
    // At its own size until its sizer places it: a note just made is a
    // pixel wide, too small to lay out its button in.
    InvalidateBestSize();
    SetSize(GetBestSize());
    Layout();
}

void pnLongTextNote::Relayout()
{
    wxWindow* parent = GetParent();
    parent->InvalidateBestSize();
    wxWindow* top = wxGetTopLevelParent(parent);
    if (auto* dialog = wxDynamicCast(top, wxDialog)) {
        // The dialog grows within its display; when the notes need more room
        // than the display has, its content scrolls, as it would have had the
        // notes been there when it was first shown.  That happens once the
        // transfer that showed the notes is over, for it moves the controls.
        const int index = wxDisplay::GetFromWindow(dialog);
        const wxRect display = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
        const wxSize best = dialog->GetBestSize();
        const wxRect rect = dialog->GetRect();
        wxRect grown(rect.GetPosition(), wxSize(std::max(rect.width, std::min(best.x, display.width)),
                                                std::max(rect.height, std::min(best.y, display.height))));
        if (grown.GetSize() != rect.GetSize()) {
            grown.x = std::max(display.x, std::min(grown.x, display.GetRight() + 1 - grown.width));
            grown.y = std::max(display.y, std::min(grown.y, display.GetBottom() + 1 - grown.height));
            dialog->SetSize(grown);
        }
        if ((best.x > display.width || best.y > display.height) && dialog->CanDoLayoutAdaptation()) {
            dialog->CallAfter([dialog] {
                if (dialog->CanDoLayoutAdaptation())
                    dialog->DoLayoutAdaptation();
            });
        }
    }
    for (wxWindow* window = parent; window; window = window->IsTopLevel() ? nullptr : window->GetParent())
        window->Layout();
    if (auto* scrolled = wxDynamicCast(parent, wxScrolledWindow))
        scrolled->FitInside();
}

void pnExcerptedText::Show(const wxString& text)
{
    m_whole = text;
    m_part = !pnFitsField(text);
    m_chosen = false;
    m_replacing = false;
}

void pnExcerptedText::Choose(const wxString& text)
{
    Show(text);
    m_chosen = m_part;
}

void pnExcerptedText::Replace()
{
    if (!m_part)
        return;
    m_part = false;
    m_replacing = true;
}

void pnExcerptedText::Edited(const wxString& value)
{
    if (!m_replacing || value.empty())
        return;
    m_replacing = false;
    m_chosen = false;
    m_whole.clear();
}

wxString pnExcerptedText::Shown() const
{
    if (m_replacing)
        return wxString();
    return m_part ? pnFieldExcerpt(m_whole) : m_whole;
}

wxString pnExcerptedText::NoteWords() const
{
    if (m_part)
        return pnFieldNote(m_whole);
    if (m_replacing)
        return pnFieldReplacingNote(m_whole.length());
    return wxString();
}

bool pnExcerptedText::Take(const wxString& value, wxString& text)
{
    Edited(value);
    if (m_part || m_replacing) {
        // The window stands for a whole text it does not show: the part
        // shown, or the empty field, is never written back.
        if (!m_chosen || text == m_whole)
            return false;
        text = m_whole;
        return true;
    }
    if (value == text)
        return false;
    text = value;
    return true;
}

namespace {

// The note under one field, and the state of the field it belongs to.
class FieldNote : public pnLongTextNote {
public:
    FieldNote(wxWindow* field, wxTextEntry* entry) : pnLongTextNote(field->GetParent()), m_field(field), m_entry(entry)
    {
        // Choosing an entry of a combo box's list replaces the text whole.
        field->Bind(wxEVT_COMBOBOX, &FieldNote::OnChosen, this);
        field->Bind(wxEVT_TEXT, &FieldNote::OnText, this);
    }

    // Shows a text of the project's, as the rule shows it.
    void ShowText(const wxString& text)
    {
        m_state.Show(text);
        Apply(true);
    }

    // Shows a text the user chose (given back whole however long), and tells
    // whoever commits the field's changes as they come.
    void ChooseText(const wxString& text)
    {
        m_state.Choose(text);
        if (!m_state.ShowsPart()) {
            Apply(false);
            m_entry->SetValue(text);
            return;
        }
        Apply(true);
        wxCommandEvent changed(wxEVT_TEXT, m_field->GetId());
        changed.SetEventObject(m_field);
        changed.SetString(m_entry->GetValue());
        m_field->GetEventHandler()->ProcessEvent(changed);
    }

    pnExcerptedText& State() { return m_state; }
    wxWindow* GetField() const { return m_field; }

    // Does what the Replace button does, when the note offers it.
    void AwaitNewText()
    {
        if (m_state.ShowsPart() && m_editable)
            OnReplace();
    }

private:
    // Puts the state on the screen: the field's text (when value is true),
    // the field as editable as it was made unless it shows a part, and the
    // note while the field stands for a text it does not show.
    void Apply(bool value)
    {
        const bool part = m_state.ShowsPart();
        const bool noted = part || m_state.IsReplacing();
        if (noted && !m_noted)
            m_editable = m_entry->IsEditable();
        if (value)
            m_entry->ChangeValue(m_state.Shown());
        if (noted || m_noted)
            m_entry->SetEditable(part ? false : m_editable);
        const bool was = m_noted;
        m_noted = noted;
        if (noted) {
            SetNote(m_state.NoteWords(),
                    part && m_editable ? std::function<void()>([this] { OnReplace(); }) : std::function<void()>(),
                    std::max(m_field->GetSize().x, m_field->GetMinSize().x));
            Show(m_field->IsShown() && m_field->GetContainingSizer());
            Relayout();
        } else if (was) {
            Hide();
            Relayout();
        }
    }

    void OnReplace()
    {
        // The field is emptied without a text-changed event: a page that
        // commits every change keeps the whole text until a new one is typed.
        m_state.Replace();
        Apply(true);
        m_field->SetFocus();
    }

    void OnText(wxCommandEvent& event)
    {
        if (m_state.IsReplacing()) {
            m_state.Edited(m_entry->GetValue());
            if (!m_state.IsReplacing())
                Apply(false);
        }
        event.Skip();
    }

    void OnChosen(wxCommandEvent& event)
    {
        // The pick is in the field by now.
        if (m_state.ShowsPart() || m_state.IsReplacing()) {
            m_state.Show(m_entry->GetValue());
            Apply(false);
        }
        event.Skip();
    }

    wxWindow* m_field;
    wxTextEntry* m_entry;
    pnExcerptedText m_state;
    // The note is up: the field shows part of a text or waits for a new one.
    bool m_noted = false;
    // Whether the field was made editable, taken when the note comes up.
    bool m_editable = true;
};

FieldNote* FindNote(wxWindow* field)
{
    if (!field || !field->GetParent())
        return nullptr;
    for (wxWindow* sibling : field->GetParent()->GetChildren()) {
        if (auto* note = dynamic_cast<FieldNote*>(sibling); note && note->GetField() == field)
            return note;
    }
    return nullptr;
}

size_t IndexOf(wxSizer* sizer, const wxSizerItem* item)
{
    size_t index = 0;
    for (wxSizerItem* child : sizer->GetChildren()) {
        if (child == item)
            break;
        ++index;
    }
    return index;
}

// The sizer, at or under root, that holds the sizer child as an item.
wxSizer* HolderOf(wxSizer* root, const wxSizer* child)
{
    if (!root)
        return nullptr;
    for (wxSizerItem* item : root->GetChildren()) {
        if (item->GetSizer() == child)
            return root;
        if (wxSizer* found = HolderOf(item->GetSizer(), child))
            return found;
    }
    return nullptr;
}

int TopBorder(const wxSizerItem* item)
{
    return item->GetFlag() & wxTOP ? item->GetBorder() : 0;
}

// The items laid out beside the one at index: its row in a grid, every other
// item of a horizontal box.  None in a vertical box.
std::vector<wxSizerItem*> RowOf(wxSizer* sizer, size_t index)
{
    std::vector<wxSizerItem*> row;
    const wxSizerItemList& items = sizer->GetChildren();
    size_t first = 0;
    size_t count = items.size();
    if (auto* grid = wxDynamicCast(sizer, wxGridSizer)) {
        const size_t columns = std::max(grid->GetEffectiveColsCount(), 1);
        first = index - index % columns;
        count = std::min(count, first + columns);
    } else if (auto* box = wxDynamicCast(sizer, wxBoxSizer); !box || box->GetOrientation() != wxHORIZONTAL) {
        return row;
    }
    for (size_t i = first; i < count; ++i) {
        if (i != index)
            row.push_back(items[i]);
    }
    return row;
}

// A note under a field makes the field's row taller.  What the row centred
// (the field's label, its buttons) would then sit centred on the field and
// its note: each such item instead goes into a band as tall as the field
// with its borders, so that it stays centred on the field; and the item
// holding the field keeps to the top of the row.  The same holds up the
// rows that hold the row, as far as they run across.  top is the field's
// distance from the top of its item, height the field's height.
void AlignRowsWithField(wxWindow* parent, wxSizer* sizer, wxSizerItem* item, int top, int height)
{
    while (sizer && item) {
        item->SetFlag(item->GetFlag() & ~wxALIGN_CENTER_VERTICAL);
        top += TopBorder(item);
        const size_t index = IndexOf(sizer, item);
        for (wxSizerItem* beside : RowOf(sizer, index)) {
            const int flag = beside->GetFlag();
            if (!(flag & wxALIGN_CENTER_VERTICAL) || (flag & wxEXPAND) || beside->IsSpacer())
                continue;
            const size_t at = IndexOf(sizer, beside);
            const int proportion = beside->GetProportion();
            const int border = beside->GetBorder();
            wxWindow* window = beside->GetWindow();
            wxSizer* inner = beside->GetSizer();
            sizer->Detach(int(at));
            auto* band = new wxBoxSizer(wxVERTICAL);
            band->SetMinSize(wxSize(-1, 2 * top + height));
            band->AddStretchSpacer(1);
            const int innerFlag = (flag & ~wxALIGN_CENTER_VERTICAL) | (proportion > 0 ? wxEXPAND : 0);
            if (window)
                band->Add(window, 0, innerFlag, border);
            else
                band->Add(inner, 0, innerFlag, border);
            band->AddStretchSpacer(1);
            sizer->Insert(at, band, proportion, flag & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL), 0);
        }
        wxSizer* holder = HolderOf(parent->GetSizer(), sizer);
        item = holder ? holder->GetItem(sizer) : nullptr;
        sizer = holder;
    }
}

// The note for the field, placed under it: the field's place in its sizer
// becomes a column of the field and the note.
FieldNote* MakeNote(wxWindow* field, wxTextEntry* entry)
{
    auto* note = new FieldNote(field, entry);
    note->Hide();
    // Made long after the field's neighbours, the note would otherwise come
    // last of them all in Tab order: its Replace follows its field.
    note->MoveAfterInTabOrder(field);
    wxSizer* sizer = field->GetContainingSizer();
    if (!sizer)
        return note;
    wxSizerItem* item = sizer->GetItem(field);
    const size_t index = IndexOf(sizer, item);
    const int proportion = item->GetProportion();
    const int flag = item->GetFlag();
    const int border = item->GetBorder();
    auto* text = wxDynamicCast(field, wxTextCtrl);
    const bool multiLine = text && text->IsMultiLine();
    sizer->Detach(field);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(field, multiLine ? 1 : 0, wxGROW);
    column->Add(note, 0, wxGROW | wxTOP, 3);
    wxSizerItem* placed = sizer->Insert(index, column, proportion, flag, border);
    AlignRowsWithField(field->GetParent(), sizer, placed, 0, field->GetEffectiveMinSize().y);
    return note;
}

} // namespace

void pnExcerptedField::Show(wxWindow* field, const wxString& text)
{
    wxTextEntry* entry = EntryOf(field);
    if (!entry)
        return;
    pnGuardEntry(field);
    // Wrapping at words only: the toolkit's default also breaks a word too
    // long for a line, which for a long text without spaces takes seconds a
    // key (bench/long-fields.sh); wrapping at words takes a tenth of a second.
    if (auto* control = wxDynamicCast(field, wxTextCtrl); control && control->IsMultiLine()) {
        const long style = control->GetWindowStyleFlag();
        if (!(style & (wxTE_WORDWRAP | wxTE_CHARWRAP | wxTE_DONTWRAP)))
            control->SetWindowStyleFlag(style | wxTE_WORDWRAP);
    }
    FieldNote* note = FindNote(field);
    if (!note && pnFitsField(text)) {
        entry->ChangeValue(text);
        return;
    }
    if (!note)
        note = MakeNote(field, entry);
    note->ShowText(text);
}

bool pnExcerptedField::Take(wxWindow* field, wxString& text)
{
    wxTextEntry* entry = EntryOf(field);
    if (!entry)
        return false;
    if (FieldNote* note = FindNote(field))
        return note->State().Take(entry->GetValue(), text);
    const wxString value = entry->GetValue();
    if (value == text)
        return false;
    text = value;
    return true;
}

bool pnExcerptedField::IsExcerpt(wxWindow* field)
{
    FieldNote* note = FindNote(field);
    return note && note->State().ShowsPart();
}

bool pnExcerptedField::IsReplacing(wxWindow* field)
{
    FieldNote* note = FindNote(field);
    return note && note->State().IsReplacing();
}

void pnExcerptedField::AwaitNewText(wxWindow* field)
{
    if (FieldNote* note = FindNote(field))
        note->AwaitNewText();
}

wxString pnExcerptedField::WholeText(wxWindow* field)
{
    if (FieldNote* note = FindNote(field); note && (note->State().ShowsPart() || note->State().IsReplacing()))
        return note->State().Whole();
    const wxTextEntry* entry = EntryOf(field);
    return entry ? entry->GetValue() : wxString();
}

void pnExcerptedField::Replace(wxWindow* field, const wxString& text)
{
    wxTextEntry* entry = EntryOf(field);
    if (!entry)
        return;
    pnGuardEntry(field);
    FieldNote* note = FindNote(field);
    if (!note && pnFitsField(text)) {
        entry->SetValue(text);
        return;
    }
    if (!note)
        note = MakeNote(field, entry);
    note->ChooseText(text);
}

pnLongTextNote* pnExcerptedField::NoteOf(wxWindow* field)
{
    return FindNote(field);
}

wxTextEntry* pnExcerptedField::EntryOf(wxWindow* window)
{
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text;
    if (auto* combo = wxDynamicCast(window, wxComboBox))
        return combo;
    return nullptr;
}

pnExcerptValidator::pnExcerptValidator(wxString* text) : m_text(text) {}

pnExcerptValidator::pnExcerptValidator(const pnExcerptValidator& other) : wxValidator(), m_text(other.m_text)
{
    wxValidator::Copy(other);
}

bool pnExcerptValidator::Validate(wxWindow*)
{
    return true;
}

bool pnExcerptValidator::TransferToWindow()
{
    if (!pnExcerptedField::EntryOf(GetWindow()) || !m_text)
        return false;
    pnExcerptedField::Show(GetWindow(), *m_text);
    return true;
}

bool pnExcerptValidator::TransferFromWindow()
{
    if (!pnExcerptedField::EntryOf(GetWindow()) || !m_text)
        return false;
    pnExcerptedField::Take(GetWindow(), *m_text);
    return true;
}
