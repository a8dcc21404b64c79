// Text forms of property values, the colour chooser call and the
// combo-and-button grid editor.
#include "project/rkpropertygridextras.h"

#include <wx/colordlg.h>
#include <wx/propgrid/propgrid.h>

// Converts property values between one-line and multi-line text, runs the colour chooser and
// supplies a grid editor that pairs a combo box with a button. The editor reaches the grid through
// this pointer, which rkPropertyGridExtrasInit fills, so that function has to run before a
// property is given the editor. The text and colour functions keep no state and need no such
// preparation.
wxPGEditor* wxPGEditor_ComboBoxAndButton = nullptr;

namespace {

const wxChar* const kComboBoxAndButtonName = wxT("ComboBoxAndButton");

} // namespace

wxString wxConvertToSingleText(const wxString& text)
{
    wxString s = text;
    // Each character is replaced on its own, so a carriage return followed by a line feed gives
    // two backslash-n pairs.
    s.Replace(wxT("\n"), wxT("\\n"));
    s.Replace(wxT("\r"), wxT("\\n"));
    return s;
}

wxString wxConvertToMultilineText(const wxString& text)
{
    wxString s = text;
    // A backslash and n that the user typed as such also become a line feed, since the one-line
    // form has no escape for them.
    s.Replace(wxT("\\n"), wxT("\n"));
    return s;
}

wxColour wxGetColourFromUserEx(wxWindow* parent, const wxColour& initial, const wxString& caption)
{
    wxColourData data;
    data.SetChooseFull(true);
    if (initial.IsOk())
        data.SetColour(initial);
    wxColourDialog dialog(parent, &data);
    if (!caption.empty())
        dialog.SetTitle(caption);
    if (dialog.ShowModal() == wxID_OK)
        return dialog.GetColourData().GetColour();
    return wxColour();
}

// This name is the key in the library's editor map, so it must stay the one
// rkPropertyGridExtrasInit looks up.
wxString wxPGComboBoxAndButtonEditor::GetName() const { return kComboBoxAndButtonName; }

wxPGWindowList wxPGComboBoxAndButtonEditor::CreateControls(wxPropertyGrid* grid, wxPGProperty* property,
                                                           const wxPoint& pos, const wxSize& size) const
{
    // For a cell 200 wide and 20 high the button is asked to be 18 square, starting 182 to the
    // right of the cell's left edge and one pixel above its top.
    int side = size.GetHeight() - 2;
    wxWindow* button = grid->GenerateEditorButton(wxPoint(pos.x + size.GetWidth() - side, pos.y - 1),
                                                  wxSize(side, side));
    // The combo box is sized from the width the button really got. With 18 in a cell of 200 it
    // becomes 200 - 18 - 8 = 174 wide, which leaves 8 pixels between the two.
    int buttonWidth = button->GetSize().GetWidth();
    wxWindow* combo = wxPGEditor_ComboBox
                          ->CreateControls(grid, property, pos,
                                           wxSize(size.GetWidth() - buttonWidth - 8, size.GetHeight()))
                          .GetPrimary();
    return wxPGWindowList(combo, button);
}

wxPGEditor* wxPGConstructComboBoxAndButtonEditorClass() { return new wxPGComboBoxAndButtonEditor; }

void rkPropertyGridExtrasInit()
{
    static bool done = false;
    if (done)
        return;
    if (!wxPGEditor_ComboBoxAndButton) {
        // The library refuses (with an assertion) a second editor of the same
        // name, so adopt one that other code registered first.
        if (wxPGGlobalVars) {
            auto it = wxPGGlobalVars->m_mapEditorClasses.find(kComboBoxAndButtonName);
            if (it != wxPGGlobalVars->m_mapEditorClasses.end())
                wxPGEditor_ComboBoxAndButton = static_cast<wxPGEditor*>(it->second);
        }
        if (!wxPGEditor_ComboBoxAndButton)
            wxPGEditor_ComboBoxAndButton =
                wxPropertyGrid::RegisterEditorClass(wxPGConstructComboBoxAndButtonEditorClass(), true);
    }
    done = true;
}
