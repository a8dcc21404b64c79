// A panel holding one property grid that shows the properties of a property
// source and writes the user's edits back into them.
#pragma once

#include "project/wxpropertyeditordata.h"
#include "widgets/pnexcerptfield.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>

#include <map>

// The control's own style bit: no category rows, rows in list order.
#define wxPROPERTY_EDITOR_FLAT 0x20

class wxPropertyEditorCtrl : public wxPanel {
public:
    wxPropertyEditorCtrl() { Init(); }
    wxPropertyEditorCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Empties the control, then shows the source (nothing for null).  The
    // source's hidden properties are deleted from its own list first.  The
    // caller keeps the source alive while it is shown.
    void ShowData(wxPropertyEditorData* source);
    void FindCategories();

    // Creates or updates the property's row; index is its position in the
    // source and does not place the row.  refresh is false on first display.
    bool DisplayProperty(int index, rkProperty* property, bool refresh);
    bool DisplayProperty(rkProperty* property);
    // Rewrites every row from its property.
    void UpdateData();

    // Reads the property's row back into the property; a row that shows part
    // of a long value (read-only) leaves the value as it is.
    void ApplyCellValueToProperty(rkProperty* property);
    // Stores a text as the property's value, converted to the value's type.
    void ApplyTextToProperty(rkProperty* property, wxString text);
    // Stores a value, switches off an exclusive partner and notifies the
    // source; then the rows are rewritten, later when the value came from the
    // grid's own change event (the grid must not be changed while it sends it).
    void ApplyPropertyValue(wxPropertyEditorData* source, rkProperty* property, const wxVariant& value);
    rkProperty* FindMutuallyExclusiveProperty(rkProperty* property);
    void DeterminePropertyColour(wxPropertyEditorData* source, rkProperty* property, wxColour& colour);

    bool CanEditDetails(rkProperty* property);
    bool CanEditDetails();
    // Opens the details editor of the selected row; true when a new value was
    // applied.
    bool EditDetails(wxWindow* parent);
    bool EditDefaultProperty(wxPropertyEditorData* source);

    // The property of the selected row (and the row through `row`); null when
    // nothing is selected.
    rkProperty* FindSelectedProperty(wxPGProperty*& row);
    rkProperty* FindSelectedProperty();
    rkProperty* FindProperty(int index);

    // Commits the value still being typed into a row.
    void SaveCurrentValue();
    void ClearEditor();
    void SetNameColumnWidth(int width) { m_nameColumnWidth = width; }
    int GetNameColumnWidth() const { return m_nameColumnWidth; }

    // The nearest frame or dialog at or above the control; null when none.
    virtual wxWindow* FindTopLevelWindow();

    wxPropertyGrid* GetGrid() const { return m_grid; }
    wxPropertyEditorData* GetSource() const { return m_source; }
    const wxArrayString& GetCategories() const { return m_categories; }

    void OnPropertyGridChange(wxPropertyGridEvent& event);
    void OnPropertyGridButtonClick(wxCommandEvent& event);
    void OnDClickProperty(wxPropertyGridEvent& event);
    // A key in a row's editor field.
    void OnEditorText(wxCommandEvent& event);

    // The label of a property's row: its display name, else its name.
    static wxString RowLabel(const rkProperty* property);

    // The note under the grid about a value too long for its row (the
    // selected row's, else the first such row's); hidden when there is none.
    pnLongTextNote* GetLongTextNote() const { return m_note; }
    // Empties the row of the named property, when it shows part of its
    // value, so that it takes a new text: the note's Replace button.  The
    // property keeps its value until a new text is committed in the row.
    void ReplaceValue(const wxString& name);

private:
    // The source's property for a row name (a label).
    rkProperty* PropertyForRow(const wxString& rowName);
    int PositionInSource(rkProperty* property) const;
    // The font chooser for a font spec text; true with the new text
    // when a valid font was chosen.
    bool EditFontDetails(wxWindow* parent, const wxString& text, wxString& newText);

    wxPropertyGrid* m_grid;
    wxArrayString m_categories;
    // Rewrites the rows once the events being handled are done.
    void ScheduleUpdate();
    // The property's value as the row shows it, by the rule every field
    // over a project text follows (pnExcerptedText).
    pnExcerptedText RowState(const rkProperty& property) const;
    // The row the note speaks of: the selected one when it shows part of its
    // value or waits for a new one, else the first such row.
    rkProperty* FindLongTextProperty();
    void UpdateLongTextNote();
    pnLongTextNote* m_note;
    // The rows Replace emptied, by property name, with the text each keeps
    // until a new one is committed.
    std::map<wxString, wxString> m_replacing;

    wxPropertyEditorData* m_source;
    int m_nameColumnWidth;
    bool m_inChangeEvent;
    bool m_updatePending;

    wxDECLARE_CLASS(wxPropertyEditorCtrl);
    wxDECLARE_EVENT_TABLE();
};
