// The element editor: one metadata element in full, its instances (items),
// the attributes of the selected instance in a property grid, and a preview of
// the package lines the element writes.  It edits its own copy of the element.
#pragma once

#include "model/ebelement.h"
#include "project/wxpropertyeditordata.h"
#include "widgets/wxscrollingdialog.h"

#include <functional>


class ebElementEditorDialog;
class pnLongTextNote;
class wxListBox;
class wxPropertyEditorCtrl;
class wxTextCtrl;

enum {
    ID_ELEMENT_EDITOR = 22600,
    ID_ELEMENT_EDITOR_ELEMENTS = 22601,
    ID_ELEMENT_EDITOR_ADD_ELEMENT = 22602,
    ID_ELEMENT_EDITOR_DELETE_ELEMENT = 22603,
    ID_ELEMENT_EDITOR_ATTRIBUTES = 22604,
    ID_ELEMENT_EDITOR_ADD_ATTRIBUTE = 22605,
    ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE = 22606,
    ID_ELEMENT_EDITOR_PREVIEW = 22607
};

// Help topic of the element editor.
const int ebHELP_ELEMENT_EDITOR = 1006;

// The attributes of the instance being edited, as the grid shows them: every
// attribute may be edited, none has a details editor, and each applied edit
// refreshes the dialog's preview.
class ebAttributeData : public wxPropertyEditorData {
public:
    ebAttributeData() = default;

    bool ApplyProperty(rkProperty* property, const wxVariant& oldValue, bool edited) override;
    bool CanEditProperty(rkProperty*) override { return true; }
    bool CanEditPropertyDetails(rkProperty*) override { return false; }
    wxString GetDefaultProperty() override { return wxString(); }
    void Modify() override {}

    // Not owned; null while no dialog is attached.
    ebElementEditorDialog* m_dialog = nullptr;

private:
    wxDECLARE_CLASS(ebAttributeData);
};

class ebElementEditorDialog : public wxScrollingDialog {
    wxDECLARE_DYNAMIC_CLASS(ebElementEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    ebElementEditorDialog() { Init(); }
    ebElementEditorDialog(const ebElement& element, wxWindow* parent, wxWindowID id = ID_ELEMENT_EDITOR,
                          const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ebElementEditorDialog() override;

    // Copies the element, then makes the window; its title names the element.
    bool Create(const ebElement& element, wxWindow* parent, wxWindowID id = ID_ELEMENT_EDITOR,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();

    bool TransferDataToWindow() override;
    // Keeps the grid's edits, the one still being typed included, in the
    // current instance.  Always true.
    bool TransferDataFromWindow() override;

    // Lists the instances ("Author 1", "Author 2", ...) and shows the first.
    void PopulateElementList();
    // Keeps the grid's edits in the instance being left, then shows the
    // instance at the index (-1: none).
    void ShowElement(int index);
    void TransferAttributesToGrid();
    bool TransferAttributesFromGrid();
    // The package lines of every instance with a value; none for an element
    // the book's package does not hold.
    wxString GetPreview();
    void ShowPreview();

    // Whether a name can be an attribute in the package: an XML name made of
    // letters, digits, "-", "_" and ".", beginning with a letter or "_", with
    // at most one ":" between a prefix and a local name.
    static bool IsValidAttributeName(const wxString& name);
    // Why the book could not hold a new attribute of that name on the
    // element's instance at the index (the book's package does not hold the
    // element, and so none of its attributes whatever the name; the package
    // allows no such attribute on the element; or the instance has one the
    // package gives the same name): the message refusing it, or empty when
    // it could.
    static wxString RefusalOfNewAttribute(const ebElement& element, size_t index, const wxString& name);
    // Names the attributes of the element's instance at the index that the
    // book leaves out, and why (the attribute of the name selected first);
    // empty when it writes them all.  An empty one is not named unless the
    // package allows no such attribute there.  For an element the book's
    // package leaves out, though it has a name there (the coverage, type,
    // format and source), says so, and where the project uses it, whatever
    // the index.
    static wxString LeftOutWords(const ebElement& element, size_t index, const wxString& selected);
    // Shows those words for the current instance under the grid, or hides them.
    void ShowLeftOutAttributes();

    void OnElementEditorElementsSelected(wxCommandEvent& event);
    void OnElementEditorAddElementClick(wxCommandEvent& event);
    void OnElementEditorDeleteElementClick(wxCommandEvent& event);
    void OnElementEditorDeleteElementUpdate(wxUpdateUIEvent& event);
    void OnElementEditorAddAttributeClick(wxCommandEvent& event);
    void OnElementEditorAddAttributeUpdate(wxUpdateUIEvent& event);
    void OnElementEditorDeleteAttributeClick(wxCommandEvent& event);
    void OnElementEditorDeleteAttributeUpdate(wxUpdateUIEvent& event);
    void OnHelpClick(wxCommandEvent& event);

    static bool ShowToolTips();

    ebElement m_element;
    ebAttributeData m_attributeData;
    wxListBox* m_elementList;
    wxPropertyEditorCtrl* m_attributeCtrl;
    wxTextCtrl* m_previewCtrl;
    // Under the grid: the current instance's attributes the book leaves out.
    pnLongTextNote* m_leftOutNote;
    int m_currentInstance;
    bool m_updating;

private:
    bool HasCurrentInstance() const;
    // Empties the grid, makes the change to the attribute source and shows
    // the source anew; a wait for many rows is shown as one.
    void ChangeAttributeRows(const std::function<void()>& change);
    bool CanDeleteSelectedAttribute();
};
