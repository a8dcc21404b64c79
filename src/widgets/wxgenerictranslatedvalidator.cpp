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

// The control's item for an untranslated value: selected when the value is known
// and the control has that many items, otherwise the selection stays.
template <class Control>
void SelectTranslated(Control* control, const wxArrayString& values, const wxString& value)
{
    const int index = values.Index(value, true);
    if (index != wxNOT_FOUND && static_cast<unsigned>(index) < control->GetCount())
        control->SetSelection(index);
}

// The untranslated value of the control's selected item, when there is one.
template <class Control>
void ReadTranslated(Control* control, const wxArrayString& values, wxString& value)
{
    const int index = control->GetSelection();
    if (index != wxNOT_FOUND && static_cast<size_t>(index) < values.size())
        value = values[index];
}

} // namespace

bool wxGenericTranslatedValidator::TransferToWindow()
{
    wxWindow* win = GetWindow();
    if (!win)
        return false;

    if (auto* box = wxDynamicCast(win, wxCheckBox)) {
        if (!m_pBool)
            return false;
        box->SetValue(*m_pBool);
        return true;
    }
    if (auto* radio = wxDynamicCast(win, wxRadioButton)) {
        if (!m_pBool)
            return false;
        radio->SetValue(*m_pBool);
        return true;
    }
    if (auto* gauge = wxDynamicCast(win, wxGauge)) {
        if (!m_pInt)
            return false;
        gauge->SetValue(*m_pInt);
        return true;
    }
    if (auto* radioBox = wxDynamicCast(win, wxRadioBox)) {
        if (!m_pInt)
            return false;
        radioBox->SetSelection(*m_pInt);
        return true;
    }
    if (auto* scrollBar = wxDynamicCast(win, wxScrollBar)) {
        if (!m_pInt)
            return false;
        scrollBar->SetThumbPosition(*m_pInt);
        return true;
    }
    if (auto* spin = wxDynamicCast(win, wxSpinCtrl)) {
        if (!m_pInt)
            return false;
        spin->SetValue(*m_pInt);
        return true;
    }
    if (auto* spinButton = wxDynamicCast(win, wxSpinButton)) {
        if (!m_pInt)
            return false;
        spinButton->SetValue(*m_pInt);
        return true;
    }
    if (auto* slider = wxDynamicCast(win, wxSlider)) {
        if (!m_pInt)
            return false;
        slider->SetValue(*m_pInt);
        return true;
    }
    if (auto* button = wxDynamicCast(win, wxButton)) {
        if (!m_pString)
            return false;
        button->SetLabel(*m_pString);
        return true;
    }
    if (auto* combo = wxDynamicCast(win, wxComboBox)) {
        if (m_pInt) {
            combo->SetSelection(*m_pInt);
            return true;
        }
        if (m_pString) {
            const int index = combo->FindString(*m_pString, false);
            if (index == wxNOT_FOUND)
                combo->SetValue(*m_pString);
            else
                combo->SetSelection(index);
            return true;
        }
        return false;
    }
    if (auto* choice = wxDynamicCast(win, wxChoice)) {
        if (m_pInt) {
            choice->SetSelection(*m_pInt);
            return true;
        }
        if (m_pString) {
            SelectTranslated(choice, m_values, *m_pString);
            return true;
        }
        return false;
    }
    if (auto* label = wxDynamicCast(win, wxStaticText)) {
        if (!m_pString)
            return false;
        label->SetLabel(*m_pString);
        return true;
    }
    if (auto* text = wxDynamicCast(win, wxTextCtrl)) {
        if (m_pString) {
            text->SetValue(*m_pString);
            return true;
        }
        if (m_pInt) {
            text->SetValue(wxString::Format(wxT("%d"), *m_pInt));
            return true;
        }
        return false;
    }
    if (auto* checkList = wxDynamicCast(win, wxCheckListBox)) {
        if (!m_pArrayInt)
            return false;
        for (unsigned i = 0; i < checkList->GetCount(); ++i)
            checkList->Check(i, false);
        for (int index : *m_pArrayInt)
            checkList->Check(index);
        return true;
    }
    if (auto* list = wxDynamicCast(win, wxListBox)) {
        if (m_pArrayInt) {
            for (unsigned i = 0; i < list->GetCount(); ++i)
                list->Deselect(i);
            for (int index : *m_pArrayInt)
                list->SetSelection(index);
            return true;
        }
        if (m_pString) {
            SelectTranslated(list, m_values, *m_pString);
            return true;
        }
        return false;
    }
    return false;
}

bool wxGenericTranslatedValidator::TransferFromWindow()
{
    wxWindow* win = GetWindow();
    if (!win)
        return false;

    if (auto* box = wxDynamicCast(win, wxCheckBox)) {
        if (!m_pBool)
            return false;
        *m_pBool = box->GetValue();
        return true;
    }
    if (auto* radio = wxDynamicCast(win, wxRadioButton)) {
        if (!m_pBool)
            return false;
        *m_pBool = radio->GetValue();
        return true;
    }
    if (auto* gauge = wxDynamicCast(win, wxGauge)) {
        if (!m_pInt)
            return false;
        *m_pInt = gauge->GetValue();
        return true;
    }
    if (auto* radioBox = wxDynamicCast(win, wxRadioBox)) {
        if (!m_pInt)
            return false;
        *m_pInt = radioBox->GetSelection();
        return true;
    }
    if (auto* scrollBar = wxDynamicCast(win, wxScrollBar)) {
        if (!m_pInt)
            return false;
        *m_pInt = scrollBar->GetThumbPosition();
        return true;
    }
    if (auto* spin = wxDynamicCast(win, wxSpinCtrl)) {
        if (!m_pInt)
            return false;
        *m_pInt = spin->GetValue();
        return true;
    }
    if (auto* spinButton = wxDynamicCast(win, wxSpinButton)) {
        if (!m_pInt)
            return false;
        *m_pInt = spinButton->GetValue();
        return true;
    }
    if (auto* slider = wxDynamicCast(win, wxSlider)) {
        if (!m_pInt)
            return false;
        *m_pInt = slider->GetValue();
        return true;
    }
    if (auto* button = wxDynamicCast(win, wxButton)) {
        if (!m_pString)
            return false;
        *m_pString = button->GetLabel();
        return true;
    }
    if (auto* combo = wxDynamicCast(win, wxComboBox)) {
        if (m_pInt) {
            *m_pInt = combo->GetSelection();
            return true;
        }
        if (m_pString) {
            *m_pString = combo->GetValue();
            return true;
        }
        return false;
    }
    if (auto* choice = wxDynamicCast(win, wxChoice)) {
        if (m_pInt) {
            *m_pInt = choice->GetSelection();
            return true;
        }
        if (m_pString) {
            ReadTranslated(choice, m_values, *m_pString);
            return true;
        }
        return false;
    }
    if (auto* label = wxDynamicCast(win, wxStaticText)) {
        if (!m_pString)
            return false;
        *m_pString = label->GetLabel();
        return true;
    }
    if (auto* text = wxDynamicCast(win, wxTextCtrl)) {
        if (m_pString) {
            *m_pString = text->GetValue();
            return true;
        }
        if (m_pInt) {
            // Leading digits in the manner of atoi: "7x" is 7, no digits is 0.
            *m_pInt = std::atoi(text->GetValue().utf8_str());
            return true;
        }
        return false;
    }
    if (auto* checkList = wxDynamicCast(win, wxCheckListBox)) {
        if (!m_pArrayInt)
            return false;
        m_pArrayInt->Clear();
        for (unsigned i = 0; i < checkList->GetCount(); ++i) {
            if (checkList->IsChecked(i))
                m_pArrayInt->Add(static_cast<int>(i));
        }
        return true;
    }
    if (auto* list = wxDynamicCast(win, wxListBox)) {
        if (m_pArrayInt) {
            m_pArrayInt->Clear();
            wxArrayInt selections;
            list->GetSelections(selections);
            selections.Sort([](int* a, int* b) { return *a - *b; });
            for (int index : selections)
                m_pArrayInt->Add(index);
            return true;
        }
        if (m_pString) {
            ReadTranslated(list, m_values, *m_pString);
            return true;
        }
        return false;
    }
    return false;
}
