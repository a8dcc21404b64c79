// The element editor: instances, their attributes and the package preview.
#include "project/ebelementeditordialog.h"

#include "epub/ebepubgenerator.h"
#include "foundation/pntextutilities.h"
#include "model/ebattributeschemes.h"
#include "model/ebepubkeywordprovider.h"
#include "preferences/ebsettings.h"
#include "project/wxpropertyeditorctrl.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnbusywait.h"
#include "widgets/pnentryguard.h"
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
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Lets the user edit a private copy of one element: its instances in a list, the chosen instance's
// attributes in a property grid, and the package XML they give in a preview. The grid works on a
// second copy, m_attributeData. An edit therefore travels from the grid's editor
// (SaveCurrentValue) to m_attributeData and from there to the instance at m_currentInstance
// (TransferAttributesFromGrid). Both steps, in that order, have to be done before another instance
// is shown or the current one is copied or judged. A change ends in ShowPreview or ShowElement,
// which redraw the preview and the note on attributes the book leaves out.
wxIMPLEMENT_CLASS(ebAttributeData, wxPropertyEditorData);

// Which property changed does not matter, for the preview is made afresh from the whole list.
// m_dialog is null once the dialog is being destroyed, and an edit applied that late must not
// reach the preview.
bool ebAttributeData::ApplyProperty(rkProperty*, const wxVariant&, bool)
{
    if (m_dialog)
        m_dialog->ShowPreview();
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(ebElementEditorDialog, wxScrollingDialog);

// The Delete buttons and the Add button for attributes have update handlers, so their state
// follows m_currentInstance and the grid's selection without the other handlers setting it. The
// Add button for elements has none, because it works with no instance shown as well.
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

// The attribute a new instance starts with when there is none to copy. It cannot be deleted here,
// and the texts below pass over it when they speak of an element's attributes.
const wxChar* const kValue = wxT("Value");

// Letters as XML names take them: ASCII letters and the other scripts' letters
// (the name-start ranges of XML 1.0 beyond ASCII, without the colon).
bool IsNameLetter(wxUint32 c)
{
    // The gaps between the ranges are meant: 0xD7 and 0xF7 are the multiplication and division
    // signs, 0x37E is the Greek question mark, and the range that ends at 0xD7FF stops before the
    // surrogates.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6)
        || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF)
        || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF)
        || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0xEFFFF);
}

// Marks that combine with a letter and may follow it in a name.
bool IsNameMark(wxUint32 c)
{
    // XML lets none of these open a name, so they are kept apart from the letters, and IsLocalName
    // takes them from the second character on.
    return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A name without a colon: a letter or "_" first, then letters, digits, "-",
// "_" and ".".
bool IsLocalName(const wxString& name)
{
    // An empty part fails, which is how IsValidAttributeName comes to refuse ":role" and "opf:".
    if (name.empty())
        return false;
    bool first = true;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        const wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        const bool start = IsNameLetter(c) || c == '_';
        const bool more = (c >= '0' && c <= '9') || c == '-' || c == '.' || IsNameMark(c);
        // A digit, "-", "." or mark passes only after the first character: "a-1" is a name, while
        // "1a" fails at its "1" and "-a" at its "-".
        if (!start && (first || !more))
            return false;
        first = false;
    }
    return true;
}

// From this many rows the grid takes long enough to fill (about a second at
// 100,000) that the wait is shown: by the cursor, and from the larger count
// also by a line saying what is being done.
const pnBusyWaitFrom kBusyRowsFrom = {10000, 100000};

// The note under the grid names this many of the attributes left out, and
// counts the rest.
const size_t kMostLeftOutLines = 3;

// Names as a sentence lists them: "id", "id and xml:lang", "id, opf:role and
// xml:lang".
wxString NameList(const wxArrayString& names)
{
    wxString list;
    for (size_t i = 0; i < names.GetCount(); ++i) {
        // The separator goes in front of a name, so a single name gets none. Of two names the
        // second is also the last and takes "and" at once, without a comma.
        if (i > 0)
            list += i + 1 == names.GetCount() ? _(" and ") : wxString(wxT(", "));
        list += names[i];
    }
    return list;
}

// Sorts the outcomes into those the note must explain and those it need not, such as an attribute
// that is merely empty. A kind that gives true here needs a sentence in LeftOutLine, or the note
// would show a line without words. There is no default label, so a compiler that checks enum
// switches can point out a new kind that is not sorted yet.
bool IsLeftOut(const ebAttributeUse& use)
{
    switch (use.kind) {
    case ebAttributeUse::kDeclaration:
    case ebAttributeUse::kNotAllowedThere:
    case ebAttributeUse::kValueNotAllowed:
    case ebAttributeUse::kGivesWay:
    case ebAttributeUse::kRepeated:
    case ebAttributeUse::kIdTaken:
        return true;
    case ebAttributeUse::kText:
    case ebAttributeUse::kWritten:
    case ebAttributeUse::kEmpty:
        break;
    }
    return false;
}

// Why the book leaves out the attribute, in one sentence.
wxString LeftOutLine(const ebElement& element, const ebAttributeUse& use)
{
    // Names and values can be of any length, so the sentence quotes excerpts of them.
    const wxString name = pnExcerpt(use.attribute->GetName());
    const wxString value = pnExcerpt(use.attribute->m_value.MakeString());
    const wxString shownElement = wxGetTranslation(element.m_displayName);
    switch (use.kind) {
    case ebAttributeUse::kDeclaration:
        return wxString::Format(_("\"%s\" is not written to the book: it declares a namespace prefix, and the "
                                  "book's package declares its own."),
                                name);
    // An element without an XML name also gets here, since IsKeptOutOfTheBook gives false for it.
    // It has no list of allowed attributes to offer, so it has a sentence of its own.
    case ebAttributeUse::kNotAllowedThere:
        if (element.m_xmlName.empty())
            return wxString::Format(_("\"%s\" is not written to the book: the %s is no element of the book's "
                                      "package."),
                                    name, shownElement);
        return wxString::Format(_("\"%s\" is not written to the book: an EPUB 2 package does not allow it on "
                                  "the %s, which allows %s."),
                                name, shownElement,
                                NameList(ebAttributeSchemes::AllowedAttributeNames(element.m_xmlName)));
    case ebAttributeUse::kValueNotAllowed:
        // The reason is chosen by the name the attribute has in the package, which can differ from
        // the name the project gives it. The sentence still shows the project's name, the one the
        // user sees in the grid.
        if (use.packageName == wxT("id"))
            return wxString::Format(_("\"%s\" is not written to the book: \"%s\" cannot be an id (a letter or "
                                      "\"_\" first, then letters, digits, \"-\", \"_\" and \".\")."),
                                    name, value);
        if (use.packageName == wxT("opf:role"))
            return wxString::Format(_("\"%s\" is not written to the book: \"%s\" is no role an EPUB 2 package "
                                      "allows (a MARC relator code such as aut, edt or ill, or \"oth.\" followed "
                                      "by a role of your own)."),
                                    name, value);
        return wxString::Format(_("\"%s\" is not written to the book: an EPUB 2 package does not allow the "
                                  "value \"%s\"."),
                                name, value);
    // This kind needs writtenInstead to be set: it is followed without a test.
    case ebAttributeUse::kGivesWay:
        return wxString::Format(_("\"%s\" is not written to the book: this item's \"%s\" is written instead."),
                                name, pnExcerpt(use.writtenInstead->GetName()));
    case ebAttributeUse::kRepeated:
        return wxString::Format(_("\"%s\" is not written to the book: an attribute above it is written as "
                                  "\"%s\" already."),
                                name, use.packageName);
    case ebAttributeUse::kIdTaken:
        return wxString::Format(_("\"%s\" is not written to the book: an item above this one has the id "
                                  "\"%s\" already."),
                                name, value);
    // LeftOutWords does not ask for these kinds, as it filters with IsLeftOut first. They give an
    // empty text.
    case ebAttributeUse::kText:
    case ebAttributeUse::kWritten:
    case ebAttributeUse::kEmpty:
        break;
    }
    return wxString();
}

// An element the book's package leaves out, though it has a name there: the
// project keeps it for its own use.  (The publisher's web site, which has no
// such name, reaches the book only through other elements' texts.)
bool IsKeptOutOfTheBook(const ebElement& element)
{
    // False for an element without an XML name: its attributes are then explained one by one
    // through LeftOutLine instead of by KeptOutWords.
    return !element.m_xmlName.empty() && !ebEpubGenerator::IsPackageElement(element);
}

// Says that the element is not written to the book, and where the project
// uses it.
wxString KeptOutWords(const ebElement& element, size_t index)
{
    const wxString shownElement = wxGetTranslation(element.m_displayName);
    const wxString keyword = ebEpubKeywordProvider::KeywordOf(element);
    wxString words = keyword.empty()
        ? wxString::Format(_("The %s is not written to the book: it is kept in the project."), shownElement)
        : wxString::Format(_("The %s is not written to the book: it is kept in the project, where the cover "
                             "design's keyword %s gives its text."),
                           shownElement, keyword);
    // An index equal to the number of instances stands for no item shown, and then only the
    // element itself is spoken of.
    if (index < element.m_instances.GetCount()) {
        for (const rkProperty* attribute : element.m_instances[index].m_attributes) {
            // The first attribute other than "Value" settles it: one line speaks for them all, so
            // the loop stops there.
            if (attribute->GetName() != kValue) {
                words += wxT("\n");
                words += _("None of its attributes is written to the book either.");
                break;
            }
        }
    }
    return words;
}

// Shows a wait for a grid of that many rows while it lives.
class RowsWait : public pnBusyWait {
public:
    // The wait ends with the object, so it has to be a named local that lives through the whole
    // refill. An unnamed temporary would be gone before the grid starts.
    RowsWait(size_t rows, wxWindow* over)
        : pnBusyWait(rows, kBusyRowsFrom, _("Please wait, showing %s attributes..."), over)
    {
    }
};

} // namespace

ebElementEditorDialog::ebElementEditorDialog(const ebElement& element, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    // Init has to come first: Create already shows the first instance, and that path reads
    // m_currentInstance to decide whether there are attributes to store back.
    Init();
    Create(element, parent, id, caption, pos, size, style);
}

// The link to the dialog is cut before the windows go, so that an edit applied while the grid
// closes ends in ApplyProperty without a call to ShowPreview. Left to the base class destructor,
// the child windows would be destroyed only after the members of this class.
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
    m_leftOutNote = nullptr;
    // -1 means that no instance is shown. Attributes are then neither loaded into the grid nor
    // stored back from it.
    m_currentInstance = -1;
    m_updating = false;
}

bool ebElementEditorDialog::Create(const ebElement& element, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // All editing happens on this copy, so the element passed in stays as it was. The copy has to
    // be there before CreateControls, which takes the title and the list entries from it.
    m_element.Copy(element);
    // Command events that the dialog does not handle stop here instead of climbing to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxScrollingDialog::Create(parent, id, caption.empty() ? _("Element") : caption, pos, size, style))
        return false;
    CreateControls();
    // Fits the dialog to its controls and makes that its smallest size, so it follows
    // CreateControls. Centring comes last because it needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void ebElementEditorDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    // Read once while the controls are made, so a change of the setting takes effect when the
    // dialog is next opened. The help text is set either way.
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

    // A label's mnemonic takes the focus to the control that follows it in tab order, which is the
    // order of creation. So the label is created directly before the control it names, here and
    // for the attributes and the preview below.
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
    // The book's package is shown below: what it leaves out is said here.
    m_leftOutNote = new pnLongTextNote(this);
    // A hidden window gets no room from the sizer, so the note takes up space only once
    // ShowLeftOutAttributes has something to say.
    m_leftOutNote->Hide();
    inner->Add(m_leftOutNote, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    m_attributeCtrl->GetGrid()->Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent& event) {
        // The selected attribute's reason comes first.
        ShowLeftOutAttributes();
        // Without Skip the event would end here, and handlers bound to the grid before this one
        // would not see the selection change.
        event.Skip();
    });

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
    // AddButton only files the buttons by their ids. Realize puts them into the platform's usual
    // order and so comes after the last of them.
    buttons->Realize();
    top->Add(buttons, 0, wxGROW | wxALL, 5);

    SetTitle(_("Editing ") + wxGetTranslation(m_element.m_displayName));
    // This comes last because it shows the first instance, which writes to the list, the grid, the
    // note and the preview made above.
    PopulateElementList();
}

// wxWidgets calls this as the dialog opens. The fields were filled during creation by
// PopulateElementList, so only the splitter is left to place.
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
        // A value still open in the grid's editor is not yet in m_attributeData. It is saved there
        // first, or the transfer below would store the list without the last thing typed before
        // OK.
        m_attributeCtrl->SaveCurrentValue();
        TransferAttributesFromGrid();
    }
    return true;
}

bool ebElementEditorDialog::HasCurrentInstance() const
{
    // The index is held against the list as well, so one that has run past the end reads as no
    // instance instead of reaching outside the array.
    return m_currentInstance >= 0 && size_t(m_currentInstance) < m_element.m_instances.GetCount();
}

// Rebuilds the list with numbers that start at 1, so instance 0 of "Title" reads "Title 1", and
// ends on the first instance. A caller that wants another one calls ShowElement afterwards. With
// no instance at all the grid and preview stay as they are until ShowElement(-1) clears them.
void ebElementEditorDialog::PopulateElementList()
{
    m_updating = true;
    m_elementList->Clear();
    const wxString name = wxGetTranslation(m_element.m_displayName);
    for (size_t i = 0; i < m_element.m_instances.GetCount(); ++i)
        m_elementList->Append(wxString::Format(wxT("%s %d"), name, int(i + 1)));
    if (!m_element.m_instances.IsEmpty()) {
        m_elementList->SetSelection(0);
        // ShowElement begins by storing the grid's list into the instance at m_currentInstance.
        // That index must therefore still mean the same instance when the list is rebuilt, or be
        // -1.
        ShowElement(0);
    }
    m_updating = false;
}

void ebElementEditorDialog::ShowElement(int index)
{
    m_updating = true;
    // A value still being typed belongs to the instance being left.
    m_attributeCtrl->SaveCurrentValue();
    // Stores into the instance being left, so it has to run before m_currentInstance changes.
    TransferAttributesFromGrid();
    // wxNOT_FOUND, which a list box without a selection reports, is -1 and lands here too.
    if (index < 0 || size_t(index) >= m_element.m_instances.GetCount()) {
        m_currentInstance = -1;
        TransferAttributesToGrid();
        pnExcerptedField::Show(m_previewCtrl, wxEmptyString);
    } else {
        // The order of index, grid and preview matters. TransferAttributesToGrid loads by the new
        // index, and GetPreview stores the grid's list back into the current instance. Were the
        // preview made before the grid is refilled, the attributes of the instance just left would
        // overwrite this one's.
        m_currentInstance = index;
        TransferAttributesToGrid();
        if (m_elementList->GetSelection() != index)
            m_elementList->SetSelection(index);
        pnExcerptedField::Show(m_previewCtrl, GetPreview());
    }
    ShowLeftOutAttributes();
    m_updating = false;
}

void ebElementEditorDialog::TransferAttributesToGrid()
{
    // The wait is measured by the larger of the rows coming and the rows leaving: a switch from
    // 50,000 attributes to 3 still counts as 50,000. While the dialog is being built it is not on
    // screen, so the wait is shown over its parent.
    const size_t rows = HasCurrentInstance()
        ? m_element.m_instances[size_t(m_currentInstance)].m_attributes.GetCount()
        : 0;
    // Emptying a grid of many rows takes as long as filling it.
    const RowsWait wait(std::max(rows, m_attributeCtrl->GetSource() ? size_t(m_attributeCtrl->GetSource()->GetCount())
                                                                     : size_t(0)),
                        IsShown() ? this : GetParent());
    // The grid lets go of the source before its list is replaced.
    m_attributeCtrl->ClearEditor();
    if (!HasCurrentInstance()) {
        // m_attributeData keeps its old list here. That does no harm, since
        // TransferAttributesFromGrid stores nothing while there is no current instance.
        m_attributeCtrl->ShowData(nullptr);
        return;
    }
    rkProperties& attributes = m_element.m_instances[size_t(m_currentInstance)].m_attributes;
    // Attributes with choices get a drop-down that takes typed text as well, the others a plain
    // text field. This is set before the copy below because the grid shows the copies, not these.
    for (rkProperty* attribute : attributes)
        attribute->m_editorType = attribute->m_choices.IsEmpty() ? wxT("string") : wxT("editablechoice");
    m_attributeData.m_properties.Clear();
    m_attributeData.m_properties.Copy(attributes);
    m_attributeCtrl->ShowData(&m_attributeData);
}

// Runs change, which adds or removes rows of m_attributeData, while the grid is detached, so that
// the grid never shows a property that is already deleted. The change is called once and at once,
// so it may capture the caller's locals by reference. It reaches m_element only when the caller
// transfers the list afterwards.
void ebElementEditorDialog::ChangeAttributeRows(const std::function<void()>& change)
{
    const RowsWait wait(m_attributeData.m_properties.GetCount(), IsShown() ? this : GetParent());
    // The grid lets go of the source (keeping its last edit) before its
    // list changes.
    m_attributeCtrl->ClearEditor();
    change();
    m_attributeCtrl->ShowData(&m_attributeData);
}

// Replaces the instance's whole list with m_attributeData, so pointers to the instance's
// attributes must not be kept across this call. It does not look into the grid's editor: a value
// still being typed needs SaveCurrentValue first.
bool ebElementEditorDialog::TransferAttributesFromGrid()
{
    if (HasCurrentInstance()) {
        rkProperties& attributes = m_element.m_instances[size_t(m_currentInstance)].m_attributes;
        attributes.Clear();
        attributes.Copy(m_attributeData.m_properties);
    }
    return true;
}

// More than a getter: it first stores the grid's list into the current instance, because the XML
// is made from m_element. Call it only when m_attributeData belongs to m_currentInstance.
wxString ebElementEditorDialog::GetPreview()
{
    TransferAttributesFromGrid();
    // The lines an element would make are no preview of a book that leaves
    // the element out.
    if (!ebEpubGenerator::IsPackageElement(m_element))
        return wxString();
    return m_element.GenerateXML(wxEmptyString, wxEmptyString);
}

void ebElementEditorDialog::ShowPreview()
{
    // An element whose values run to megabytes shows its start, as a field
    // shows a long text.
    if (m_previewCtrl)
        pnExcerptedField::Show(m_previewCtrl, GetPreview());
    // The note judges m_element too, which GetPreview has just brought level with the grid.
    ShowLeftOutAttributes();
}

// Gives the message to show, or an empty text when the attribute may be added. The element is
// judged first, then whether the package allows the name on it, and last whether another attribute
// of the instance already goes by that name in the package.
wxString ebElementEditorDialog::RefusalOfNewAttribute(const ebElement& element, size_t index,
                                                      const wxString& name)
{
    const wxString shownElement = wxGetTranslation(element.m_displayName);
    if (!ebEpubGenerator::IsPackageElement(element)) {
        wxString refusal = wxString::Format(_("Sorry, the book could not hold an attribute of the %s: the %s is "
                                              "no element of the book's package, so none of its attributes is "
                                              "written."),
                                            shownElement, shownElement);
        const wxString keyword = ebEpubKeywordProvider::KeywordOf(element);
        if (!keyword.empty())
            refusal += wxT("\n")
                + wxString::Format(_("The project keeps the %s for the cover design's keyword %s."), shownElement,
                                   keyword);
        return refusal;
    }
    // Without an instance there is nothing to hold the name against, so nothing is refused.
    if (index >= element.m_instances.GetCount())
        return wxString();
    const ebElementInstance& instance = element.m_instances[index];
    const wxString packageName = ebAttributeSchemes::PackageAttributeName(element.m_xmlName, name, instance);
    if (packageName.empty())
        return wxString::Format(_("Sorry, the book could not hold \"%s\": an EPUB 2 package does not allow it "
                                  "on the %s.\nThe %s allows %s."),
                                pnExcerpt(name), shownElement, shownElement,
                                NameList(ebAttributeSchemes::AllowedAttributeNames(element.m_xmlName)));
    // Two names that differ in the project can become one name in the package, and XML allows an
    // attribute name only once in a tag. So the package names are compared, not the names as
    // typed.
    for (const rkProperty* attribute : instance.m_attributes) {
        if (attribute->GetName() != wxT("Value")
            && ebAttributeSchemes::PackageAttributeName(element.m_xmlName, attribute->GetName(), instance)
                == packageName)
            return wxString::Format(_("Sorry, the book could not hold \"%s\" beside this item's \"%s\": both go "
                                      "into the book as \"%s\"."),
                                    pnExcerpt(name), pnExcerpt(attribute->GetName()), packageName);
    }
    return wxString();
}

wxString ebElementEditorDialog::LeftOutWords(const ebElement& element, size_t index, const wxString& selected)
{
    if (IsKeptOutOfTheBook(element))
        return KeptOutWords(element, index);
    const std::vector<ebAttributeUse> uses = element.AttributeUses(index);
    // These point into uses, which is constant and outlives them. The attributes themselves belong
    // to the element, so it must not change before the words are made.
    std::vector<const ebAttributeUse*> leftOut;
    for (const ebAttributeUse& use : uses) {
        if (!IsLeftOut(use))
            continue;
        // The selected attribute's reason is the one the user looks for.
        if (!selected.empty() && use.attribute->GetName() == selected)
            leftOut.insert(leftOut.begin(), &use);
        else
            leftOut.push_back(&use);
    }
    wxString words;
    // The selected attribute was put in front so that this cut cannot hide it. With five left out
    // and the fifth selected, the lines tell of the fifth, first and second, and the count below
    // says 2 more.
    for (size_t i = 0; i < leftOut.size() && i < kMostLeftOutLines; ++i) {
        if (i > 0)
            words += wxT("\n");
        // Each reason of several is set off, for they wrap to a few lines.
        if (leftOut.size() > 1)
            words += wxT("\u2022 ");
        words += LeftOutLine(element, *leftOut[i]);
    }
    if (leftOut.size() > kMostLeftOutLines) {
        const size_t more = leftOut.size() - kMostLeftOutLines;
        words += wxT("\n");
        // Four left out give more = 1 and the singular; six give 3 and the plural.
        words += wxString::Format(wxPLURAL("%zu more attribute is not written to the book either.",
                                           "%zu more attributes are not written to the book either.", more),
                                  more);
    }
    return words;
}

// Brings the note in line with m_element, so the grid's list has to be stored there before. The
// text is wrapped to the grid's width but not below 360 DIP, since the grid can still be narrow
// before the dialog is laid out: at normal scale a width of 200 gives lines of 360, one of 500
// gives 500.
void ebElementEditorDialog::ShowLeftOutAttributes()
{
    if (!m_leftOutNote)
        return;
    // An element the book leaves out is named so with no item shown too.
    const rkProperty* selected = HasCurrentInstance() ? m_attributeCtrl->FindSelectedProperty() : nullptr;
    // With no item shown the number of instances is passed as the index, one past the last, which
    // KeptOutWords takes as no item.
    const wxString words =
        LeftOutWords(m_element, HasCurrentInstance() ? size_t(m_currentInstance) : m_element.m_instances.GetCount(),
                     selected ? selected->GetName() : wxString());
    const bool shown = m_leftOutNote->IsShown();
    if (words.empty()) {
        if (shown) {
            m_leftOutNote->Hide();
            m_leftOutNote->Relayout();
        }
        return;
    }
    // This runs with selections and edits in the grid, so the same words again should not cost a
    // new layout.
    if (shown && m_leftOutNote->GetWords()->GetLabelText() == words)
        return;
    // Wrapped to the grid's row, so that the note does not widen the dialog.
    m_leftOutNote->SetNote(words, std::function<void()>(),
                           std::max(m_attributeCtrl->GetSize().x, m_attributeCtrl->FromDIP(360)));
    // Shown before the new layout, for the sizer would give a hidden note no room.
    m_leftOutNote->Show();
    m_leftOutNote->Relayout();
}

bool ebElementEditorDialog::IsValidAttributeName(const wxString& name)
{
    // Splits at the first colon. A second one ends up in the local part, where no colon is
    // allowed: "a:b:c" gives "a" and "b:c" and is refused, while "opf:role" passes with both
    // halves.
    const int colon = name.Find(wxT(':'));
    if (colon == wxNOT_FOUND)
        return IsLocalName(name);
    const wxString prefix = name.Left(size_t(colon));
    const wxString local = name.Mid(size_t(colon) + 1);
    return IsLocalName(prefix) && IsLocalName(local);
}

void ebElementEditorDialog::OnElementEditorElementsSelected(wxCommandEvent&)
{
    // A selection event raised while the dialog itself refills the list must not start another
    // switch of instances.
    if (m_updating)
        return;
    ShowElement(m_elementList->GetSelection());
}

void ebElementEditorDialog::OnElementEditorAddElementClick(wxCommandEvent&)
{
    // The new item starts as a copy of the current one, so edits still in the grid have to be
    // stored before it is copied.
    m_attributeCtrl->SaveCurrentValue();
    TransferAttributesFromGrid();
    ebElementInstance instance;
    if (HasCurrentInstance())
        instance.Copy(m_element.m_instances[size_t(m_currentInstance)]);
    else
        instance.SetAttributeValue(kValue, wxEmptyString);
    m_element.AddInstance(instance);
    // The new instance went to the end, so m_currentInstance still means the same one while the
    // list is rebuilt. That rebuild shows the first instance, and the line below then moves on to
    // the new one.
    PopulateElementList();
    ShowElement(int(m_element.m_instances.GetCount()) - 1);
}

void ebElementEditorDialog::OnElementEditorDeleteElementClick(wxCommandEvent&)
{
    // The last instance cannot be deleted. The button is disabled for that case too, but update
    // events come in idle time, so the handler tests for itself.
    if (!HasCurrentInstance() || m_element.m_instances.GetCount() < 2)
        return;
    const wxString message = wxString::Format(wxT("Delete %s?"), m_elementList->GetStringSelection());
    if (wxMessageBox(message, _("Delete Item"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this)) == wxNO)
        return;
    m_attributeCtrl->SaveCurrentValue();
    TransferAttributesFromGrid();
    m_element.RemoveInstance(static_cast<unsigned long>(m_currentInstance));
    // Reset before the list is rebuilt, since m_attributeData still holds the deleted instance's
    // attributes. After deleting the first of two, index 0 means the former second, and
    // ShowElement would store the deleted attributes over it.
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
    // Where the book holds no attribute of any name, none is asked for.
    if (!ebEpubGenerator::IsPackageElement(m_element)) {
        // The empty name is not looked at: for such an element RefusalOfNewAttribute returns
        // before it comes to the name.
        wxMessageBox(RefusalOfNewAttribute(m_element, size_t(m_currentInstance), wxEmptyString), _("New Attribute"),
                     wxOK | wxICON_INFORMATION, parent);
        return;
    }
    const wxString name =
        pnGetTextFromUser(_("Please enter an attribute name."), _("New Attribute"), wxEmptyString, parent);
    // Cancelling and entering nothing both end here without a message.
    if (name.empty())
        return;
    // Catches the same name in the grid's own list. Different names that meet in the package are
    // left to RefusalOfNewAttribute below.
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
    // The instance is judged as the grid holds it.
    TransferAttributesFromGrid();
    const wxString refusal = RefusalOfNewAttribute(m_element, size_t(m_currentInstance), name);
    if (!refusal.empty()) {
        wxMessageBox(refusal, _("New Attribute"), wxOK | wxICON_INFORMATION, parent);
        return;
    }
    ChangeAttributeRows(
        [this, &name] { m_attributeData.m_properties.AddProperty(new rkProperty(name, wxEmptyString), wxEmptyString); });
    // This also carries the new row into m_element, through GetPreview.
    ShowPreview();
}

void ebElementEditorDialog::OnElementEditorAddAttributeUpdate(wxUpdateUIEvent& event)
{
    // Stays enabled for an element that the book leaves out, where a click explains why no
    // attribute can be added.
    event.Enable(m_currentInstance != -1);
}

// Asked by both the update handler and the click handler, so the button's state and what a click
// does follow one rule: a row is selected, and it is not "Value".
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
    // The pointer was taken before the question and belongs to m_attributeData's list. It must not
    // be used once DeleteProperty has run, so the name was read for the message beforehand.
    ChangeAttributeRows([this, attribute] { m_attributeData.m_properties.DeleteProperty(attribute); });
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
