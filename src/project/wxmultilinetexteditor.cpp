// A modal dialog that edits a text property over several lines.
#include "project/wxmultilinetexteditor.h"

#include "widgets/pnexcerptfield.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Lays out a modal dialog around one multi-line field bound to m_value. The constructor creates
// the window, stores the text, and has AddControls build the controls and fill the field. The
// standard OK handling of wxDialog then moves the field's text back through the validator.
wxBEGIN_EVENT_TABLE(wxMultiLineTextEditor, wxDialog)
wxEND_EVENT_TABLE()

wxMultiLineTextEditor::wxMultiLineTextEditor(wxWindow* parent, int id, const wxString& caption,
                                             const wxString& prompt, const wxString& value,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    // Set before AddControls, which copies m_value into the field through the validator at once;
    // set later, the field would open empty.
    m_value = value;
    AddControls(this, prompt);
    Centre(wxBOTH);
}

bool wxMultiLineTextEditor::AddControls(wxWindow* parent, const wxString& prompt)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    auto* label = new wxStaticText(parent, wxID_STATIC, prompt, wxDefaultPosition, wxDefaultSize, 0);
    inner->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(330, 180),
                                wxTE_MULTILINE | wxTE_RICH);
    inner->Add(text, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // A spacer with proportion 1 takes the spare width, which pushes both buttons to the right as
    // the dialog is widened.
    buttons->Add(5, 5, 1, wxALIGN_CENTER | wxALL, 5);
    auto* ok = new wxButton(parent, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER | wxALL, 5);
    auto* cancel = new wxButton(parent, wxID_CANCEL, _("&Cancel"));
    buttons->Add(cancel, 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    inner->Add(buttons, 0, wxEXPAND, 5);

    // Shown before the dialog takes its size, so that a note under a text too
    // long to edit is part of it.
    text->SetValidator(pnExcerptValidator(&m_value));
    text->GetValidator()->TransferToWindow();
    text->SetFocus();
    ok->SetDefault();

    parent->SetAutoLayout(true);
    parent->SetSizer(outer);
    // Fits the dialog to its contents and makes that its minimum, so the layout decides the
    // opening size; centring comes afterwards.
    outer->SetSizeHints(parent);
    return true;
}
