// The element editor: instances, their attributes and the package preview.
#include "project/ebelementeditordialog.h"

#include "foundation/pntextutilities.h"
#include "preferences/ebsettings.h"
#include "project/wxpropertyeditorctrl.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wxuicustomization.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

wxIMPLEMENT_CLASS(ebAttributeData, wxPropertyEditorData);

bool ebAttributeData::ApplyProperty(rkProperty*, const wxVariant&, bool)
{
    if (m_dialog)
        m_dialog->ShowPreview();
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(ebElementEditorDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(ebElementEditorDialog, wxScrollingDialog)
    EVT_LISTBOX(ID_ELEMENT_EDITOR_ELEMENTS, ebElementEditorDialog::OnElementEditorElementsSelected)
    EVT_BUTTON(ID_ELEMENT_EDITOR_ADD_ELEMENT, ebElementEditorDialog::OnElementEditorAddElementClick)
    EVT_BUTTON(ID_ELEMENT_EDITOR_DELETE_ELEMENT, ebElementEditorDialog::OnElementEditorDeleteElementClick)
    EVT_UPDATE_UI(ID_ELEMENT_EDITOR_DELETE_ELEMENT, ebElementEditorDialog::OnElementEditorDeleteElementUpdate)
    EVT_BUTTON(ID_ELEMENT_EDITOR_ADD_ATTRIBUTE, ebElementEditorDialog::OnElementEditorAddAttributeClick)
    EVT_UPDATE_UI(ID_ELEMENT_EDITOR_ADD_ATTRIBUTE, ebElementEditorDialog::OnElementEditorAddAttributeUpdate)
    EVT_BUTTON(ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE, ebElementEditorDialog::OnElementEditorDeleteAttributeClick)
    EVT_UPDATE_UI(ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE, ebElementEditorDialog::OnElementEditorDeleteAttributeUpdate)
    EVT_BUTTON(wxID_HELP, ebElementEditorDialog::OnHelpClick)
wxEND_EVENT_TABLE()

namespace {

const wxChar* const kValue = wxT("Value");

// Letters as XML names take them: ASCII letters and the other scripts' letters
// (the name-start ranges of XML 1.0 beyond ASCII, without the colon).
bool IsNameLetter(wxUint32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6)
        || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF)
        || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF)
        || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0xEFFFF);
}

// Marks that combine with a letter and may follow it in a name.
bool IsNameMark(wxUint32 c)
{
    return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A name without a colon: a letter or "_" first, then letters, digits, "-",
// "_" and ".".
bool IsLocalName(const wxString& name)
{
    if (name.empty())
        return false;
    bool first = true;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        const bool start = IsNameLetter(c) || c == '_';
        const bool more = (c >= '0' && c <= '9') || c == '-' || c == '.' || IsNameMark(c);
        if (!start && (first || !more))
            return false;
        first = false;
    }
    return true;
}

} // namespace

ebElementEditorDialog::ebElementEditorDialog(const ebElement& element, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Init();
    Create(element, parent, id, caption, pos, size, style);
}

ebElementEditorDialog::~ebElementEditorDialog()
{
    // The grid shows the attribute source, a member: the windows go first.
    m_attributeData.m_dialog = nullptr;
    DestroyChildren();
}

void ebElementEditorDialog::Init()
{
    m_attributeData.m_dialog = this;
    m_elementList = nullptr;
    m_attributeCtrl = nullptr;
    m_previewCtrl = nullptr;
    m_currentInstance = -1;
    m_updating = false;
}

bool ebElementEditorDialog::Create(const ebElement& element, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    m_element.Copy(element);
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxScrollingDialog::Create(parent, id, caption.empty() ? _("Element") : caption, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void ebElementEditorDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();
    auto help = [tips](wxWindow* window, const wxString& text) {
        window->SetHelpText(text);
        if (tips)
            window->SetToolTip(text);
    };

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxGROW | wxALL, 5);

    auto buttonColumn = [&](wxSizer* row, int addId, const wxString& addHelp, int deleteId,
                            const wxString& deleteHelp) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        row->Add(column, 0, wxALIGN_TOP, 0);
        auto* add = new wxButton(this, addId, _("Add"));
        help(add, addHelp);
        column->Add(add, 0, wxGROW | wxALL, 5);
        auto* remove = new wxButton(this, deleteId, _("Delete"));
        help(remove, deleteHelp);
        column->Add(remove, 0, wxGROW | wxALL, 5);
    };

    inner->Add(new wxStaticText(this, wxID_STATIC, _("&Elements:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* elementRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(elementRow, 1, wxGROW, 0);
    m_elementList = new wxListBox(this, ID_ELEMENT_EDITOR_ELEMENTS, wxDefaultPosition, wxSize(300, 90), 0,
                                  nullptr, wxLB_SINGLE);
    help(m_elementList, _("Lists items comprising this element."));
    elementRow->Add(m_elementList, 1, wxGROW | wxALL, 5);
    buttonColumn(elementRow, ID_ELEMENT_EDITOR_ADD_ELEMENT, _("Click to add a new item for this element."),
                 ID_ELEMENT_EDITOR_DELETE_ELEMENT, _("Click to delete the selected item."));

    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

    inner->Add(new wxStaticText(this, wxID_STATIC, _("&Attributes:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* attributeRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(attributeRow, 1, wxGROW, 0);
    m_attributeCtrl = new wxPropertyEditorCtrl(this, ID_ELEMENT_EDITOR_ATTRIBUTES, wxDefaultPosition,
                                               wxSize(200, 100), wxTAB_TRAVERSAL | wxPROPERTY_EDITOR_FLAT);
    if (tips)
        m_attributeCtrl->SetToolTip(_("Lists the attributes for the selected element."));
    attributeRow->Add(m_attributeCtrl, 1, wxGROW | wxALL, 5);
    buttonColumn(attributeRow, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE, _("Click to add an attribute."),
                 ID_ELEMENT_EDITOR_DELETE_ATTRIBUTE, _("Click to delete an attribute."));

    inner->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

    inner->Add(new wxStaticText(this, wxID_STATIC, _("&Preview:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_previewCtrl = new wxTextCtrl(this, ID_ELEMENT_EDITOR_PREVIEW, wxEmptyString, wxDefaultPosition,
                                   wxSize(-1, 80), wxTE_MULTILINE | wxTE_READONLY);
    help(m_previewCtrl, _("Shows a preview of the element XML."));
    inner->Add(m_previewCtrl, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    buttons->Realize();
    top->Add(buttons, 0, wxGROW | wxALL, 5);

    SetTitle(_("Editing ") + wxGetTranslation(m_element.m_displayName));
    PopulateElementList();
}

bool ebElementEditorDialog::TransferDataToWindow()
{
    wxScrollingDialog::TransferDataToWindow();
    // The grid had no width of its own when it was first filled, so its name
    // column is placed again now that the dialog is laid out.
    m_attributeCtrl->GetGrid()->SetSplitterPosition(m_attributeCtrl->GetNameColumnWidth());
    return true;
}

bool ebElementEditorDialog::TransferDataFromWindow()
{
    wxScrollingDialog::TransferDataFromWindow();
    if (HasCurrentInstance()) {
        m_attributeCtrl->SaveCurrentValue();
        TransferAttributesFromGrid();
    }
    return true;
}

bool ebElementEditorDialog::HasCurrentInstance() const
{
    return m_currentInstance >= 0 && size_t(m_currentInstance) < m_element.m_instances.GetCount();
}

void ebElementEditorDialog::PopulateElementList()
{
    m_updating = true;
    m_elementList->Clear();
    const wxString name = wxGetTranslation(m_element.m_displayName);
    for (size_t i = 0; i < m_element.m_instances.GetCount(); ++i)
        m_elementList->Append(wxString::Format(wxT("%s %d"), name, int(i + 1)));
    if (!m_element.m_instances.IsEmpty()) {
        m_elementList->SetSelection(0);
        ShowElement(0);
    }
    m_updating = false;
}

void ebElementEditorDialog::ShowElement(int index)
{
    m_updating = true;
    // A value still being typed belongs to the instance being left.
    m_attributeCtrl->SaveCurrentValue();
    TransferAttributesFromGrid();
    if (index < 0 || size_t(index) >= m_element.m_instances.GetCount()) {
        m_currentInstance = -1;
        TransferAttributesToGrid();
        pnExcerptedField::Show(m_previewCtrl, wxEmptyString);
    } else {
        m_currentInstance = index;
        TransferAttributesToGrid();
        if (m_elementList->GetSelection() != index)
            m_elementList->SetSelection(index);
        pnExcerptedField::Show(m_previewCtrl, GetPreview());
    }
    m_updating = false;
}

void ebElementEditorDialog::TransferAttributesToGrid()
{
    // The grid lets go of the source before its list is replaced.
    m_attributeCtrl->ClearEditor();
    if (!HasCurrentInstance()) {
        m_attributeCtrl->ShowData(nullptr);
        return;
    }
    rkProperties& attributes = m_element.m_instances[size_t(m_currentInstance)].m_attributes;
    for (size_t i = 0; i < attributes.GetCount(); ++i) {
        rkProperty* attribute = attributes.GetNth(int(i));
        attribute->m_editorType = attribute->m_choices.IsEmpty() ? wxT("string") : wxT("editablechoice");
    }
    m_attributeData.m_properties.Clear();
    m_attributeData.m_properties.Copy(attributes);
    m_attributeCtrl->ShowData(&m_attributeData);
}

bool ebElementEditorDialog::TransferAttributesFromGrid()
{
    if (HasCurrentInstance()) {
        rkProperties& attributes = m_element.m_instances[size_t(m_currentInstance)].m_attributes;
        attributes.Clear();
        attributes.Copy(m_attributeData.m_properties);
    }
    return true;
}

wxString ebElementEditorDialog::GetPreview()
{
    TransferAttributesFromGrid();
    return m_element.GenerateXML(wxEmptyString, wxEmptyString);
}

void ebElementEditorDialog::ShowPreview()
{
    // An element whose values run to megabytes shows its start, as a field
    // shows a long text.
    if (m_previewCtrl)
        pnExcerptedField::Show(m_previewCtrl, GetPreview());
}

bool ebElementEditorDialog::IsValidAttributeName(const wxString& name)
{
    const int colon = name.Find(wxT(':'));
    if (colon == wxNOT_FOUND)
        return IsLocalName(name);
    const wxString prefix = name.Left(size_t(colon));
    const wxString local = name.Mid(size_t(colon) + 1);
    return IsLocalName(prefix) && IsLocalName(local);
}

void ebElementEditorDialog::OnElementEditorElementsSelected(wxCommandEvent&)
{
    if (m_updating)
        return;
    ShowElement(m_elementList->GetSelection());
}

void ebElementEditorDialog::OnElementEditorAddElementClick(wxCommandEvent&)
{
    m_attributeCtrl->SaveCurrentValue();
    TransferAttributesFromGrid();
    ebElementInstance instance;
    if (HasCurrentInstance())
        instance.Copy(m_element.m_instances[size_t(m_currentInstance)]);
    else
        instance.SetAttributeValue(kValue, wxEmptyString);
    m_element.AddInstance(instance);
    PopulateElementList();
    ShowElement(int(m_element.m_instances.GetCount()) - 1);
}

void ebElementEditorDialog::OnElementEditorDeleteElementClick(wxCommandEvent&)
{
    if (!HasCurrentInstance() || m_element.m_instances.GetCount() < 2)
        return;
    const wxString message = wxString::Format(wxT("Delete %s?"), m_elementList->GetStringSelection());
    if (wxMessageBox(message, _("Delete Item"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this)) == wxNO)
        return;
    m_attributeCtrl->SaveCurrentValue();
    TransferAttributesFromGrid();
    m_element.RemoveInstance(static_cast<unsigned long>(m_currentInstance));
    m_currentInstance = -1;
    PopulateElementList();
    ShowElement(m_element.m_instances.IsEmpty() ? -1 : 0);
}

void ebElementEditorDialog::OnElementEditorDeleteElementUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_currentInstance != -1 && m_element.m_instances.GetCount() > 1);
}

void ebElementEditorDialog::OnElementEditorAddAttributeClick(wxCommandEvent&)
{
    if (!HasCurrentInstance())
        return;
    m_attributeCtrl->SaveCurrentValue();
    wxWindow* parent = wxGetTopLevelParent(this);
    const wxString name =
        wxGetTextFromUser(_("Please enter an attribute name."), _("New Attribute"), wxEmptyString, parent);
    if (name.empty())
        return;
    if (m_attributeData.m_properties.FindProperty(name)) {
        wxMessageBox(_("Sorry, this attribute name has already been used."), _("New Attribute"),
                     wxOK | wxICON_INFORMATION, parent);
        return;
    }
    // An attribute that is not an XML name would make the package invalid.
    if (!IsValidAttributeName(name)) {
        wxMessageBox(wxString::Format(_("Sorry, \"%s\" cannot be an attribute name.\nUse letters, digits, "
                                        "\"-\", \"_\" and \".\", beginning with a letter or \"_\", and at most "
                                        "one \":\" after a prefix (as in opf:role)."),
                                      pnExcerpt(name)),
                     _("New Attribute"), wxOK | wxICON_INFORMATION, parent);
        return;
    }
    m_attributeCtrl->ClearEditor();
    m_attributeData.m_properties.AddProperty(new rkProperty(name, wxEmptyString), wxEmptyString);
    m_attributeCtrl->ShowData(&m_attributeData);
    ShowPreview();
}

void ebElementEditorDialog::OnElementEditorAddAttributeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_currentInstance != -1);
}

bool ebElementEditorDialog::CanDeleteSelectedAttribute()
{
    if (m_currentInstance == -1 || !m_attributeCtrl)
        return false;
    rkProperty* selected = m_attributeCtrl->FindSelectedProperty();
    return selected && selected->GetName() != kValue;
}

void ebElementEditorDialog::OnElementEditorDeleteAttributeClick(wxCommandEvent&)
{
    if (!CanDeleteSelectedAttribute())
        return;
    rkProperty* attribute = m_attributeCtrl->FindSelectedProperty();
    const wxString message =
        wxString::Format(wxT("Delete attribute %s?"), pnExcerpt(attribute->GetName(), pnSHOWN_LINE_LENGTH));
    if (wxMessageBox(message, _("Delete Attribute"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
        == wxNO)
        return;
    // The grid lets go of the attribute (keeping its last edit) before it goes.
    m_attributeCtrl->ClearEditor();
    m_attributeData.m_properties.DeleteProperty(attribute);
    m_attributeCtrl->ShowData(&m_attributeData);
    TransferAttributesFromGrid();
    ShowPreview();
}

void ebElementEditorDialog::OnElementEditorDeleteAttributeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(CanDeleteSelectedAttribute());
}

void ebElementEditorDialog::OnHelpClick(wxCommandEvent&)
{
    wxUICustomization::ShowHelpTopic(ebHELP_ELEMENT_EDITOR, this);
}

bool ebElementEditorDialog::ShowToolTips()
{
    return gvToolTipsShown();
}
