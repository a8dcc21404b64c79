// Pieces the property editor control uses to show and change values: the
// single-line and multi-line text forms of a value, a colour chooser call, and
// a grid editor that puts a button beside an editable combo box.
#pragma once

#include <wx/colour.h>
#include <wx/propgrid/editors.h>
#include <wx/string.h>

class wxWindow;

// Line feeds, then carriage returns, become the two characters backslash, n.
wxString wxConvertToSingleText(const wxString& text);
// Every backslash-n pair becomes a line feed.
wxString wxConvertToMultilineText(const wxString& text);

// Shows the full colour chooser, preset with `initial` when that is valid and
// titled with `caption` when it is not empty.  The colour chosen, or an invalid
// colour when the user cancels.
wxColour wxGetColourFromUserEx(wxWindow* parent, const wxColour& initial, const wxString& caption);

// The editable combo box of the grid with a details button on its right.  A
// click on the button reaches the grid's parent as a button command event.
class wxPGComboBoxAndButtonEditor : public wxPGComboBoxEditor {
public:
    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;
};

// The registered "ComboBoxAndButton" editor; null until rkPropertyGridExtrasInit
// has run.  The grid library owns it.
extern wxPGEditor* wxPGEditor_ComboBoxAndButton;

wxPGEditor* wxPGConstructComboBoxAndButtonEditorClass();

// Registers the combo-and-button editor once per process; later calls, or an
// editor of that name registered by other code, register nothing more.
void rkPropertyGridExtrasInit();
