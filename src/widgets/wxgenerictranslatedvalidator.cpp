// Transfers of the translated validator, one row per kind of control; the first
// matching kind decides (a check list box before the list box it derives from, a
// combo box before a choice).
#include "widgets/wxgenerictranslatedvalidator.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

wxIMPLEMENT_CLASS(wxGenericTranslatedValidator, wxValidator);

wxGenericTranslatedValidator::wxGenericTranslatedValidator(bool* value)
{
    Initialize();
    m_pBool = value;
}

wxGenericTranslatedValidator::wxGenericTranslatedValidator(int* value)
{
    Initialize();
    m_pInt = value;
}

wxGenericTranslatedValidator::wxGenericTranslatedValidator(wxString* value, const wxArrayString& values)
{
    Initialize();
    m_pString = value;
    m_values = values;
}

wxGenericTranslatedValidator::wxGenericTranslatedValidator(wxArrayInt* value)
{
    Initialize();
    m_pArrayInt = value;
}

wxGenericTranslatedValidator::wxGenericTranslatedValidator(const wxGenericTranslatedValidator& other)
    : wxValidator()
{
    Initialize();
    Copy(other);
}

void wxGenericTranslatedValidator::Initialize()
{
    m_pBool = nullptr;
    m_pInt = nullptr;
    m_pString = nullptr;
    m_pArrayInt = nullptr;
}

bool wxGenericTranslatedValidator::Copy(const wxGenericTranslatedValidator& other)
{
    wxValidator::Copy(other);
    m_pBool = other.m_pBool;
    m_pInt = other.m_pInt;
    m_pString = other.m_pString;
    m_pArrayInt = other.m_pArrayInt;
    m_values = other.m_values;
    return true;
}

bool wxGenericTranslatedValidator::Validate(wxWindow*)
{
    return true;
}

namespace {

// Moves the variable into the control (set) or out of it (get), in the
// direction asked; false when no variable of that kind is bound.
template <class T, class Get, class Set>
bool Move(bool toWindow, T* variable, Get get, Set set)
{
    if (!variable)
        return false;
    if (toWindow)
        set(*variable);
    else
        *variable = get();
    return true;
}

// Move through the control's GetValue and SetValue.
template <class T, class Control>
bool MoveValue(bool toWindow, T* variable, Control* control)
{
    return Move(
        toWindow, variable, [control] { return control->GetValue(); }, [control](T value) { control->SetValue(value); });
}

// Move through the control's GetSelection and SetSelection.
template <class Control>
bool MoveSelection(bool toWindow, int* variable, Control* control)
{
    return Move(
        toWindow, variable, [control] { return control->GetSelection(); },
        [control](int index) { control->SetSelection(index); });
}

// Move through the window's label.
bool MoveLabel(bool toWindow, wxString* variable, wxWindow* window)
{
    return Move(
        toWindow, variable, [window] { return window->GetLabel(); },
        [window](const wxString& label) { window->SetLabel(label); });
}

// A string bound to a choice or list box through the untranslated values.
// To the window: the item of the value is selected when the value is known
// and the control has that many items, otherwise the selection stays.  From
// the window: the untranslated value of the selected item, when there is one.
template <class Control>
bool MoveTranslated(bool toWindow, wxString* variable, const wxArrayString& values, Control* control)
{
    if (!variable)
        return false;
    if (toWindow) {
        const int index = values.Index(*variable, true);
        if (index != wxNOT_FOUND && static_cast<unsigned>(index) < control->GetCount())
            control->SetSelection(index);
    } else {
        const int index = control->GetSelection();
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < values.size())
            *variable = values[index];
    }
    return true;
}

} // namespace

bool wxGenericTranslatedValidator::TransferToWindow()
{
    return Transfer(true);
}

bool wxGenericTranslatedValidator::TransferFromWindow()
{
    return Transfer(false);
}

bool wxGenericTranslatedValidator::Transfer(bool toWindow)
{
    wxWindow* win = GetWindow();
    if (!win)
        return false;

    if (auto* box = wxDynamicCast(win, wxCheckBox))
        return MoveValue(toWindow, m_pBool, box);
    if (auto* radio = wxDynamicCast(win, wxRadioButton))
        return MoveValue(toWindow, m_pBool, radio);
    if (auto* gauge = wxDynamicCast(win, wxGauge))
        return MoveValue(toWindow, m_pInt, gauge);
    if (auto* radioBox = wxDynamicCast(win, wxRadioBox))
        return MoveSelection(toWindow, m_pInt, radioBox);
    if (auto* scrollBar = wxDynamicCast(win, wxScrollBar))
        return Move(
            toWindow, m_pInt, [scrollBar] { return scrollBar->GetThumbPosition(); },
            [scrollBar](int position) { scrollBar->SetThumbPosition(position); });
    if (auto* spin = wxDynamicCast(win, wxSpinCtrl))
        return MoveValue(toWindow, m_pInt, spin);
    if (auto* spinButton = wxDynamicCast(win, wxSpinButton))
        return MoveValue(toWindow, m_pInt, spinButton);
    if (auto* slider = wxDynamicCast(win, wxSlider))
        return MoveValue(toWindow, m_pInt, slider);
    if (auto* button = wxDynamicCast(win, wxButton))
        return MoveLabel(toWindow, m_pString, button);
    if (auto* combo = wxDynamicCast(win, wxComboBox)) {
        if (m_pInt)
            return MoveSelection(toWindow, m_pInt, combo);
        // A text that no item has (compared without regard to case) becomes
        // the combo box's value.
        return Move(
            toWindow, m_pString, [combo] { return combo->GetValue(); },
            [combo](const wxString& text) {
                const int index = combo->FindString(text, false);
                if (index == wxNOT_FOUND)
                    combo->SetValue(text);
                else
                    combo->SetSelection(index);
            });
    }
    if (auto* choice = wxDynamicCast(win, wxChoice)) {
        if (m_pInt)
            return MoveSelection(toWindow, m_pInt, choice);
        return MoveTranslated(toWindow, m_pString, m_values, choice);
    }
    if (auto* label = wxDynamicCast(win, wxStaticText))
        return MoveLabel(toWindow, m_pString, label);
    if (auto* text = wxDynamicCast(win, wxTextCtrl)) {
        if (m_pString)
            return MoveValue(toWindow, m_pString, text);
        // Leading digits in the manner of atoi: "7x" is 7, no digits is 0.
        return Move(
            toWindow, m_pInt, [text] { return std::atoi(text->GetValue().utf8_str()); },
            [text](int number) { text->SetValue(wxString::Format(wxT("%d"), number)); });
    }
    if (auto* checkList = wxDynamicCast(win, wxCheckListBox)) {
        if (!m_pArrayInt)
            return false;
        if (toWindow) {
            for (unsigned i = 0; i < checkList->GetCount(); ++i)
                checkList->Check(i, false);
            for (int index : *m_pArrayInt)
                checkList->Check(index);
        } else {
            m_pArrayInt->Clear();
            for (unsigned i = 0; i < checkList->GetCount(); ++i) {
                if (checkList->IsChecked(i))
                    m_pArrayInt->Add(static_cast<int>(i));
            }
        }
        return true;
    }
    if (auto* list = wxDynamicCast(win, wxListBox)) {
        if (!m_pArrayInt)
            return MoveTranslated(toWindow, m_pString, m_values, list);
        if (toWindow) {
            for (unsigned i = 0; i < list->GetCount(); ++i)
                list->Deselect(i);
            for (int index : *m_pArrayInt)
                list->SetSelection(index);
        } else {
            m_pArrayInt->Clear();
            wxArrayInt selections;
            list->GetSelections(selections);
            selections.Sort([](int* a, int* b) { return *a - *b; });
            for (int index : selections)
                m_pArrayInt->Add(index);
        }
        return true;
    }
    return false;
}
