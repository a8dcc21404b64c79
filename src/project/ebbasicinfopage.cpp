// The Basics page: one field per metadata element, bound to the element's
// first value in the dialog's working copy.
#include "project/ebbasicinfopage.h"

#include "preferences/ebsettings.h"
#include "project/ebdocument.h"
#include "project/ebelementeditordialog.h"
#include "project/ebprojecthost.h"
#include "project/projectpreferences.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wxgenericvariantvalidator.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Shows the book's metadata as text fields that edit the working document directly through
// validators. CreateControls lays out the fields, then binds each to its ebElement and records
// which details button belongs to which field and element. A click on a details button looks up
// that record, opens the element editor and, after OK, copies the result back and binds the field
// again. The page keeps raw pointers into the document's m_basicInfo, so the document must outlive
// the bindings.
wxIMPLEMENT_DYNAMIC_CLASS(ebBasicInfoPage, wxPanel);

// The details buttons share one handler that tells them apart by id. A new button needs an entry
// here and a row in the bindings table of CreateControls; without that row the handler finds no
// field and returns.
wxBEGIN_EVENT_TABLE(ebBasicInfoPage, wxPanel)
    EVT_BUTTON(ID_BASICS_DATE_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_TITLE_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_LANGUAGE_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_IDENTIFIER_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_CONTRIBUTORS_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_PUBLISHER_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_SUBJECT_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_DESCRIPTION_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_RIGHTS_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_COVERAGE_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_TYPE_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_FORMAT_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_SOURCE_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_AUTHOR_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
    EVT_BUTTON(ID_BASICS_RELATION_DETAILS, ebBasicInfoPage::OnBasicsDetailsClick)
wxEND_EVENT_TABLE()

ebBasicInfoPage::ebBasicInfoPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool ebBasicInfoPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Asks for validation and data transfer to reach nested windows too. This assignment replaces
    // the extra style instead of adding to it.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    // If the window can't be created, no controls are built, since they would have no usable
    // parent.
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ebBasicInfoPage::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(inner, 1, wxGROW | wxALL, 5);
    // Zero rows means that rows are added as needed: every two items form one, a label and the
    // sizer holding its fields. The second column takes the extra width.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    inner->Add(grid, 1, wxGROW | wxALL, 5);

    auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_STATIC, text); };
    // A label in the grid's first column, right-aligned.
    auto addLabel = [&](wxSizer* sizer, const wxString& text, int align = wxALIGN_CENTER_VERTICAL) {
        sizer->Add(label(text), 0, wxALIGN_RIGHT | align | wxALL, 5);
    };
    // The label of a second element on a row.
    auto addInnerLabel = [&](wxSizer* sizer, const wxString& text) {
        sizer->Add(label(text), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    // The help text is set in either case; the tool tip depends on the program's setting at the
    // time the page is built.
    auto help = [tips](wxWindow* window, const wxString& text) {
        window->SetHelpText(text);
        if (tips)
            window->SetToolTip(text);
    };
    // Returns the field without placing it, so the caller picks its proportion and flags. A width
    // of -1 leaves the width to the control's default, and an empty help text sets neither help
    // nor tool tip.
    auto field = [&](int id, int width, const wxString& helpText) {
        auto* text = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0);
        if (!helpText.empty())
            help(text, helpText);
        return text;
    };
    auto details = [&](int id) {
        auto* button = new wxButton(this, id, _("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        help(button, _("Click to edit details for this attribute."));
        return button;
    };
    // Fills exactly one grid row, label first, and returns the sizer of the right-hand cell.
    // Adding to the grid outside this helper must also come in pairs, or the later labels slip
    // into the wrong column.
    auto row = [&](const wxString& text) {
        addLabel(grid, text);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(sizer, 0, wxGROW, 0);
        return sizer;
    };
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    wxBoxSizer* r = row(_("Book &title:"));
    r->Add(field(ID_BASICS_TITLE, -1, _("The book's title.")), 1, centred, 5);
    r->Add(details(ID_BASICS_TITLE_DETAILS), 0, centred, 5);

    r = row(_("&Language:"));
    r->Add(field(ID_BASICS_LANGUAGE, -1, _("The book's language, such en for English.")), 1, centred, 5);
    r->Add(details(ID_BASICS_LANGUAGE_DETAILS), 0, centred, 5);

    r = row(_("&Identifier:"));
    r->Add(field(ID_BASICS_IDENTIFIER, -1, _("A unique identifier for the book such as an ISBN.")), 1, centred, 5);
    r->Add(details(ID_BASICS_IDENTIFIER_DETAILS), 0, centred, 5);

    r = row(_("&Author:"));
    r->Add(field(ID_BASICS_AUTHOR, -1, _("The book's author.")), 1, centred, 5);
    r->Add(details(ID_BASICS_AUTHOR_DETAILS), 0, centred, 5);
    addInnerLabel(r, _("&Date:"));
    r->Add(field(ID_BASICS_DATE, 100, _("The book's publication date.")), 0, centred, 5);
    r->Add(details(ID_BASICS_DATE_DETAILS), 0, centred, 5);

    r = row(_("&Contributor(s):"));
    r->Add(field(ID_BASICS_CONTRIBUTORS, -1, _("Book contributors, if any.")), 1, centred, 5);
    r->Add(details(ID_BASICS_CONTRIBUTORS_DETAILS), 0, centred, 5);

    r = row(_("&Publisher:"));
    r->Add(field(ID_BASICS_PUBLISHER, -1, _("The book's publisher.")), 1, centred, 5);
    r->Add(details(ID_BASICS_PUBLISHER_DETAILS), 0, centred, 5);
    addInnerLabel(r, _("Publisher &web site:"));
    // The web site has no details button, which is why its binding further down carries a button
    // id of 0.
    r->Add(field(ID_BASICS_URL, -1, _("The publisher's web site.")), 1, centred, 5);

    r = row(_("&Subject:"));
    r->Add(field(ID_BASICS_SUBJECT, -1, _("The book's subject, for example General Fiction.")), 1, centred, 5);
    r->Add(details(ID_BASICS_SUBJECT_DETAILS), 0, centred, 5);

    // The description takes the page's spare height.
    addLabel(grid, _("D&escription:"), wxALIGN_TOP);
    // Laid out without the row helper, which would centre the label vertically; here the label and
    // button stay at the top beside the tall field.
    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(descriptionRow, 0, wxGROW, 0);
    // Rows count from 0: title, language, identifier, author, contributors, publisher and subject
    // are 0 to 6, so the description is 7. Inserting or removing a row above it means changing
    // this number.
    grid->AddGrowableRow(7);
    auto* description = new wxTextCtrl(this, ID_BASICS_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                       wxSize(300, 50), wxTE_MULTILINE);
    help(description, _("A description for the book."));
    descriptionRow->Add(description, 1, wxGROW | wxALL, 5);
    descriptionRow->Add(details(ID_BASICS_DESCRIPTION_DETAILS), 0, wxALIGN_TOP | wxALL, 5);

    r = row(_("&Rights:"));
    r->Add(field(ID_BASICS_RIGHTS, 170, wxEmptyString), 0, centred, 5);
    r->Add(details(ID_BASICS_RIGHTS_DETAILS), 0, centred, 5);
    // Takes the width left over, which pushes the Coverage group to the right edge.
    r->AddStretchSpacer(1);
    addInnerLabel(r, _("Co&verage:"));
    r->Add(field(ID_BASICS_COVERAGE, 170, wxEmptyString), 0, centred, 5);
    r->Add(details(ID_BASICS_COVERAGE_DETAILS), 0, centred, 5);

    // Two elements side by side, the second label taking the spare width so
    // that both pairs line up with the Rights row.
    auto pair = [&](const wxString& firstLabel, int firstId, int firstButton, const wxString& secondLabel,
                    int secondId, int secondButton) {
        wxBoxSizer* outer = row(firstLabel);
        // A nested grid inside the row's right-hand cell. Its first column is as wide as the
        // widest first group and its second one grows.
        auto* cells = new wxFlexGridSizer(0, 2, 0, 0);
        cells->AddGrowableCol(1);
        outer->Add(cells, 1, wxGROW, 0);
        auto* first = new wxBoxSizer(wxHORIZONTAL);
        cells->Add(first, 0, wxALIGN_CENTER_VERTICAL, 0);
        first->Add(field(firstId, 170, wxEmptyString), 0, centred, 5);
        first->Add(details(firstButton), 0, centred, 5);
        auto* second = new wxBoxSizer(wxHORIZONTAL);
        cells->Add(second, 0, wxGROW, 0);
        // Proportion 1 stretches the label across the free space, and the right alignment puts its
        // text next to the field it names.
        second->Add(new wxStaticText(this, wxID_STATIC, secondLabel, wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
                    1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        second->Add(field(secondId, 170, wxEmptyString), 0, centred, 5);
        second->Add(details(secondButton), 0, centred, 5);
    };
    pair(_("&Type:"), ID_BASICS_TYPE, ID_BASICS_TYPE_DETAILS, _("&Format:"), ID_BASICS_FORMAT,
         ID_BASICS_FORMAT_DETAILS);
    pair(_("&Source:"), ID_BASICS_SOURCE, ID_BASICS_SOURCE_DETAILS, _("&Relation:"), ID_BASICS_RELATION,
         ID_BASICS_RELATION_DETAILS);

    // Without a working document the page still shows its fields, but they have no validators and
    // no button mappings, so nothing typed is stored and the details buttons do nothing.
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    ebBasicInfo& info = doc->m_basicInfo;
    // Ties a field to its element. The pointers refer to members of the document's own
    // m_basicInfo, so edits reach the working copy without a separate save step on this page.
    struct Binding {
        int ctrlId;
        int buttonId;  // 0: no details button
        ebElement* element;
    };
    // The details buttons are mapped in this order.
    const Binding bindings[] = {
        {ID_BASICS_AUTHOR, ID_BASICS_AUTHOR_DETAILS, &info.m_author},
        {ID_BASICS_TITLE, ID_BASICS_TITLE_DETAILS, &info.m_title},
        {ID_BASICS_LANGUAGE, ID_BASICS_LANGUAGE_DETAILS, &info.m_language},
        {ID_BASICS_IDENTIFIER, ID_BASICS_IDENTIFIER_DETAILS, &info.m_identifier},
        {ID_BASICS_DATE, ID_BASICS_DATE_DETAILS, &info.m_date},
        {ID_BASICS_CONTRIBUTORS, ID_BASICS_CONTRIBUTORS_DETAILS, &info.m_contributors},
        {ID_BASICS_PUBLISHER, ID_BASICS_PUBLISHER_DETAILS, &info.m_publisher},
        {ID_BASICS_SUBJECT, ID_BASICS_SUBJECT_DETAILS, &info.m_subject},
        {ID_BASICS_DESCRIPTION, ID_BASICS_DESCRIPTION_DETAILS, &info.m_description},
        {ID_BASICS_RIGHTS, ID_BASICS_RIGHTS_DETAILS, &info.m_rights},
        {ID_BASICS_COVERAGE, ID_BASICS_COVERAGE_DETAILS, &info.m_coverage},
        {ID_BASICS_TYPE, ID_BASICS_TYPE_DETAILS, &info.m_type},
        {ID_BASICS_FORMAT, ID_BASICS_FORMAT_DETAILS, &info.m_format},
        {ID_BASICS_SOURCE, ID_BASICS_SOURCE_DETAILS, &info.m_source},
        {ID_BASICS_RELATION, ID_BASICS_RELATION_DETAILS, &info.m_relation},
        {ID_BASICS_URL, 0, &info.m_url},
    };
    for (const Binding& b : bindings) {
        // The validator is attached to the variant of the element's default value, not to the
        // element as a whole. Whoever replaces the element's values later has to attach a new one,
        // as OnBasicsDetailsClick does.
        if (wxWindow* ctrl = FindWindow(b.ctrlId))
            ctrl->SetValidator(wxGenericVariantValidator(b.element->GetDefaultValueVariant()));
        if (b.buttonId)
            AddButtonMapping(b.ctrlId, b.buttonId, b.element);
    }
}

// Appends to three parallel arrays in which one index describes one button. They must grow
// together, or a button would open the element of another field. The element isn't owned here.
void ebBasicInfoPage::AddButtonMapping(int ctrlId, int buttonId, ebElement* element)
{
    m_elementCtrlIds.Add(ctrlId);
    m_detailsButtonIds.Add(buttonId);
    m_detailsElements.push_back(element);
}

int ebBasicInfoPage::GetElementCtrlForDetailsButton(int buttonId) const
{
    // The date is the fifth binding, so its button is found at 4, and entry 4 of m_elementCtrlIds
    // is ID_BASICS_DATE. An unmapped id yields -1, which the click handler takes as nothing to do.
    const int at = m_detailsButtonIds.Index(buttonId);
    return at == wxNOT_FOUND ? -1 : m_elementCtrlIds[at];
}

ebElement* ebBasicInfoPage::GetElementForDetailsButton(int buttonId) const
{
    // Uses the same index as GetElementCtrlForDetailsButton, so both answers belong to the same
    // binding.
    const int at = m_detailsButtonIds.Index(buttonId);
    return at == wxNOT_FOUND ? nullptr : m_detailsElements[size_t(at)];
}

ebDocument* ebBasicInfoPage::GetDocument() const
{
    return ProjectPreferences::FindWorkingDocument(this);
}

void ebBasicInfoPage::OnBasicsDetailsClick(wxCommandEvent& event)
{
    const int ctrlId = GetElementCtrlForDetailsButton(event.GetId());
    if (ctrlId == -1)
        return;
    // Gives null when the window is missing or isn't a text control; the check below covers both
    // cases.
    auto* text = wxDynamicCast(FindWindow(ctrlId), wxTextCtrl);
    ebElement* element = GetElementForDetailsButton(event.GetId());
    if (!element || !text)
        return;
    // What was typed so far is the first value the editor shows.
    if (wxValidator* validator = text->GetValidator())
        validator->TransferFromWindow();

    ebElementEditorDialog editor(*element, wxGetTopLevelParent(this), ID_ELEMENT_EDITOR, _("Element"),
                                 wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Cancel discards the editor's changes, but the text transferred above has already been
    // written into the element and stays there.
    if (editor.ShowModal() != wxID_OK)
        return;
    // The old validator points into the instances that the copy replaces.
    text->SetValidator(wxDefaultValidator);
    element->Copy(editor.m_element);
    // The variant is fetched again after the copy, because the earlier one belonged to the values
    // just replaced. Doing this before the copy would bind the field to a value about to
    // disappear.
    text->SetValidator(wxGenericVariantValidator(element->GetDefaultValueVariant()));
    // Attaching a validator doesn't update the field, so the new first value is pushed into it
    // here. Otherwise the old text would stay visible and be written back at the next transfer.
    text->GetValidator()->TransferToWindow();
}

bool ebBasicInfoPage::ShowToolTips()
{
    return gvToolTipsShown();
}
