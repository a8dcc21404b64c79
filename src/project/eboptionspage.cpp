// The Options page: check boxes, spin controls and the import encoding,
// all bound to the dialog's working copy.
#include "project/eboptionspage.h"

#include "preferences/ebsettings.h"
#include "project/ebdocument.h"
#include "project/ebprojecthost.h"
#include "project/projectpreferences.h"
#include "project/wxencodingenumerator.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <algorithm>

// Shows a project's generation settings and writes the edits back with hardly any code of its own
// for moving values. While the controls are created, each gets a validator holding a pointer to a
// field, so wxWidgets' window transfers fill the controls and later store them. The import
// encoding takes a detour: its validator works on a list position kept in the page, which is
// turned into a name when the data is read back. With no document the page is still built, but its
// controls are bound to nothing.
wxIMPLEMENT_DYNAMIC_CLASS(ebOptionsPage, wxPanel);

// The table is empty because no control is handled as it changes: edits reach the data only when
// the window's data is transferred.
wxBEGIN_EVENT_TABLE(ebOptionsPage, wxPanel)
wxEND_EVENT_TABLE()

ebOptionsPage::ebOptionsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Must come before Create, whose CreateControls sets the encoding members; the other way round
    // would wipe the list pointer and the position just found.
    Init();
    Create(parent, id, pos, size, style);
}

bool ebOptionsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    // Fitting needs the sizer that CreateControls installs, so it comes after it.
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ebOptionsPage::Init()
{
    m_encodingChoice = nullptr;
    m_encodingIndex = 0;
    // -1 equals no list position, so the comparison in TransferDataFromWindow holds back nothing
    // unless an extra entry was added.
    m_unknownEncodingIndex = -1;
}

void ebOptionsPage::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();
    // The validators below keep addresses inside this document, so it must remain the same live
    // object for as long as the page can transfer data.
    ebDocument* doc = GetDocument();

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(column, 1, wxGROW | wxALL, 5);

    // The tool tip setting is read once per page, so changing it has no effect on controls already
    // made.
    auto help = [tips](wxWindow* window, const wxString& text) {
        window->SetHelpText(text);
        if (tips)
            window->SetToolTip(text);
    };
    // With its border on both sides the 5 pixel gap takes up 15 pixels of height.
    auto spacer = [&] { column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5); };
    // A check box bound to the flag (when there is a working copy).
    auto check = [&](int id, const wxString& label, const wxString& helpText, bool* flag) {
        auto* box = new wxCheckBox(this, id, label);
        // Only a starting state: the validator replaces it with the flag's value when data is
        // transferred to the window. Without a flag the box stays clear.
        box->SetValue(false);
        help(box, helpText);
        if (flag)
            box->SetValidator(wxGenericValidator(flag));
        return box;
    };
    // The box keeps the page as its parent and only its place in the layout changes. The 10 pixel
    // spacer puts it 10 pixels further in than the boxes added straight to the column.
    auto indented = [&](wxCheckBox* box) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        column->Add(row, 0, wxGROW, 0);
        row->Add(10, 5, 0, wxALIGN_CENTER_VERTICAL, 0);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    ebEpubOptions* options = doc ? &doc->m_epubOptions : nullptr;
    // Turns a member of the options into its address in this document, or null without one, which
    // check takes as a box to leave unbound.
    auto field = [&](bool ebEpubOptions::*member) { return options ? &(options->*member) : nullptr; };

    spacer();
    column->Add(check(ID_OPTIONS_GENERATE_EPUB, _("Generate &Epub"), _("Check to generate Epub files"),
                      field(&ebEpubOptions::m_generateEpub)),
                0, wxALL, 5);
    column->Add(check(ID_OPTIONS_GENERATE_MOBIPOCKET, _("Generate &MobiPocket"),
                      _("Check to generate MobiPocket files"), field(&ebEpubOptions::m_generateMobipocket)),
                0, wxALL, 5);
    column->Add(check(ID_OPTIONS_GENERATE_COVER_PAGE, _("Generate co&ver page"), _("Check to generate a cover page."),
                      field(&ebEpubOptions::m_generateCoverPage)),
                0, wxALL, 5);
    indented(check(ID_OPTIONS_COVER_DETAIL, _("&Expand image to fit page"),
                   _("Check to stretch the cover image to fit the page width."),
                   field(&ebEpubOptions::m_expandCoverImage)));
    // This flag belongs to the document and not to its options, so field cannot reach it. The id
    // shared with the box above does no harm to the transfer, since each validator has its own
    // pointer.
    indented(check(ID_OPTIONS_COVER_DETAIL, _("&Automatically regenerate your cover design after editing properties"),
                   _("Check to have book info changes reflected in the cover image."),
                   doc ? &doc->m_autoGenerateCover : nullptr));
    spacer();
    column->Add(check(ID_OPTIONS_GENERATE_TOC, _("Generate T&OC"), _("Check to generate a table of contents."),
                      field(&ebEpubOptions::m_generateContentsPage)),
                0, wxALL, 5);
    spacer();
    column->Add(check(ID_OPTIONS_GENERATE_TITLE_PAGE, _("Generate &title page"), _("Check to generate a title page."),
                      field(&ebEpubOptions::m_generateTitlePage)),
                0, wxALL, 5);
    spacer();
    column->Add(check(ID_OPTIONS_GENERATE_GUIDE, _("Generate g&uide"),
                      _("Check to generate the guide section of the opf file."),
                      field(&ebEpubOptions::m_generateGuide)),
                0, wxALL, 5);
    spacer();
    column->Add(check(ID_OPTIONS_GENERATE_CSS, _("Generate C&SS file"), _("Check to generate a simple style file."),
                      field(&ebEpubOptions::m_generateStyleSheet)),
                0, wxALL, 5);

    // The spin range is widened to hold a stored value outside 0 to 100, so
    // that such a value comes back unchanged.
    auto spin = [&](int id, const wxString& helpText, int* value) {
        // A stored 150 gives the range 0 to 150 and a stored -5 gives -5 to 100, while 40 leaves
        // it at 0 to 100. With a fixed range the control could not hold 150, and OK would store a
        // different number.
        const int stored = value ? *value : 0;
        // GTK draws its own buttons beside the number: 60 pixels is the least
        // width, more when the theme needs it.
        auto* ctrl = new wxSpinCtrl(this, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                    std::min(0, stored), std::max(100, stored), 0);
        ctrl->SetMinSize(wxSize(std::max(60, ctrl->GetBestSize().x), -1));
        help(ctrl, helpText);
        if (value)
            ctrl->SetValidator(wxGenericValidator(value));
        return ctrl;
    };
    auto* spacing = new wxBoxSizer(wxHORIZONTAL);
    column->Add(spacing, 0, wxGROW | wxLEFT, 5);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    spacing->Add(5, 5, 0, centred, 5);
    spacing->Add(new wxStaticText(this, wxID_STATIC, _("&Paragraph spacing:")), 0, centred, 5);
    spacing->Add(spin(ID_OPTIONS_PARAGRAPH_SPACING, _("Specify the normal paragraph spacing in points."),
                      options ? &options->m_paragraphSpacing : nullptr),
                 0, centred, 5);
    spacing->Add(new wxStaticText(this, wxID_STATIC, _("pt")), 0, centred, 5);
    spacing->Add(5, 5, 0, centred, 5);
    spacing->Add(new wxStaticText(this, wxID_STATIC, _("&First line indent:")), 0, centred, 5);
    spacing->Add(spin(ID_OPTIONS_FIRST_LINE_INDENT, _("Specify the normal paragraph frst line indent in mm."),
                      options ? &options->m_firstLineIndent : nullptr),
                 0, centred, 5);
    spacing->Add(new wxStaticText(this, wxID_STATIC, _("mm")), 0, centred, 5);

    spacer();
    column->Add(check(ID_OPTIONS_ALLOW_HTML, _("&Allow HTML in imported text files"),
                      _("If checked, HTML in imported text files will be permitted."),
                      field(&ebEpubOptions::m_allowHtmlInText)),
                0, wxALL, 5);
    spacer();
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Import encoding:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_encodingChoice = new wxChoice(this, ID_OPTIONS_IMPORT_ENCODING, wxDefaultPosition, wxSize(200, -1));
    help(m_encodingChoice, _("The encoding used when importing text files."));
    column->Add(m_encodingChoice, 0, wxALL, 5);

    // Positions in the control double as the enumerator's indexes, both here and in
    // TransferDataFromWindow. Sorting the list or putting an entry ahead of these would pair the
    // wrong names.
    m_encodingChoice->Append(wxEncodingEnumerator::GetEncodingDescriptions());
    if (options) {
        if (wxEncodingEnumerator::HasEncodingForName(options->m_importEncoding)) {
            m_encodingIndex = wxEncodingEnumerator::FindEncodingForName(options->m_importEncoding);
        } else {
            // A name the list does not know is offered as it is, so that an
            // untouched OK keeps it.
            m_unknownEncodingIndex = m_encodingChoice->Append(options->m_importEncoding);
            m_encodingIndex = m_unknownEncodingIndex;
        }
        // Bound to the page's member and not to the options, which hold a name. The position has
        // to be set before the first transfer to the window, which selects it.
        m_encodingChoice->SetValidator(wxGenericValidator(&m_encodingIndex));
    }
}

bool ebOptionsPage::TransferDataFromWindow()
{
    // Has to run first: the validators store the selected position in m_encodingIndex, which the
    // lines below read.
    wxPanel::TransferDataFromWindow();
    ebDocument* doc = GetDocument();
    // A negative position means nothing is selected, and the stored name stays. So it does for the
    // extra entry: after a list of 20 encodings it sits at position 20, for which the enumerator
    // has no name. Picking a listed encoding instead replaces the unknown name.
    if (doc && m_encodingIndex >= 0 && m_encodingIndex != m_unknownEncodingIndex)
        doc->m_epubOptions.m_importEncoding = wxEncodingEnumerator::GetEncodingName(unsigned(m_encodingIndex));
    return true;
}

ebDocument* ebOptionsPage::GetDocument() const
{
    return ProjectPreferences::FindWorkingDocument(this);
}

bool ebOptionsPage::ShowToolTips()
{
    return gvToolTipsShown();
}
