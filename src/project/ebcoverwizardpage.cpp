// The cover page of the new-project wizard.
#include "project/ebcoverwizardpage.h"

#include "cover/cdcoverdesigncommands.h"
#include "foundation/pnimagetype.h"
#include "foundation/quenlarkfileutilities.h"
#include "imaging/lvjpeg.h"
#include "imaging/pnpicturepreview.h"
#include "preferences/ebsettings.h"
#include "project/ebcontentwizardpage.h"
#include "project/ebcoverdesigneraccess.h"
#include "project/ebdocument.h"
#include "project/ebimportchoicewizardpage.h"
#include "project/ebnewprojectwizard.h"
#include "project/ebprojecthost.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowhelpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

// Lets the user take a picture file or a design as the cover, with one preview shared by both.
// Pictures go from the combo box selection through SetExistingCoverImage, designs from the
// document through SetCoverDesignImage, and both end in SetCoverBitmap, which scales and shows
// them. The state of the radio buttons decides which controls are enabled. The template and
// designer buttons work on a local design and write it to the document, and the folder to the
// settings, only after it is accepted. The widgets must exist before data is transferred.
wxIMPLEMENT_DYNAMIC_CLASS(ebCoverWizardPage, ebNewProjectWizardPage);

wxBEGIN_EVENT_TABLE(ebCoverWizardPage, ebNewProjectWizardPage)
    EVT_RADIOBUTTON(ID_COVERPAGE_USEEXISTING, ebCoverWizardPage::OnNewprojectwizardUseexistingSelected)
    EVT_UPDATE_UI(ID_COVERPAGE_EXISTINGFILE, ebCoverWizardPage::OnNewprojectwizardExistingfilecomboUpdate)
    EVT_RADIOBUTTON(ID_COVERPAGE_NEWDESIGN, ebCoverWizardPage::OnNewprojectwizardCreatenewdesignSelected)
    EVT_BUTTON(ID_COVERPAGE_CHOOSETEMPLATE, ebCoverWizardPage::OnNewprojectwizardChooseTemplateClick)
    EVT_UPDATE_UI(ID_COVERPAGE_CHOOSETEMPLATE, ebCoverWizardPage::OnNewprojectwizardChooseTemplateUpdate)
    EVT_BUTTON(ID_COVERPAGE_EDITDESIGN, ebCoverWizardPage::OnNewprojectwizardEditDesignClick)
    EVT_UPDATE_UI(ID_COVERPAGE_EDITDESIGN, ebCoverWizardPage::OnNewprojectwizardEditDesignUpdate)
wxEND_EVENT_TABLE()

namespace {

// The size the preview panel is made with; it stands in while the panel has
// not been laid out yet.
const wxSize kPreviewSize(200, 300);
// The border around the picture inside the panel.
const int kPreviewBorder = 5;

// The room the preview panel gives a picture.
wxSize PreviewArea(const wxWindow* panel)
{
    const wxSize area = panel->GetSize();
    // One side at zero is enough to use the fallback for both: a panel of 0 by 300 gives 200 by
    // 300.
    return area.x > 0 && area.y > 0 ? area : kPreviewSize;
}

} // namespace

void ebCoverWizardPage::Init()
{
    // Null until CreateControls fills them in, so this must come before it.
    m_existingFileCombo = nullptr;
    m_newDesignRadio = nullptr;
    m_previewPanel = nullptr;
    m_previewBitmap = nullptr;
}

void ebCoverWizardPage::CreateControls()
{
    wxBoxSizer* column = CreatePageColumn(
        _("Cover Design"),
        _("Choose whether to use an existing file, or create a new design for your e-book cover. You can edit your design further at any time."));
    AddGap(column);

    // wxRB_GROUP starts a new group, and the second radio button, made without it, joins that
    // group. Turning one on therefore turns the other off.
    auto* useExisting = new wxRadioButton(this, ID_COVERPAGE_USEEXISTING, _("&Use an existing file"),
                                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    useExisting->SetValue(true);
    column->Add(useExisting, 0, wxALIGN_LEFT | wxALL, 5);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(fileRow, 0, wxGROW, 0);
    // A spacer that indents the field below its radio button; the design row starts with the same
    // one.
    fileRow->Add(15, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_existingFileCombo = new wxComboBox(this, ID_COVERPAGE_EXISTINGFILE, wxEmptyString, wxDefaultPosition,
                                         wxSize(200, -1), 0, nullptr, wxCB_DROPDOWN);
    fileRow->Add(m_existingFileCombo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Kept as a member because the update handlers read it. The other button needs no member,
    // being its opposite.
    m_newDesignRadio = new wxRadioButton(this, ID_COVERPAGE_NEWDESIGN, _("Create a &new design"));
    m_newDesignRadio->SetValue(false);
    column->Add(m_newDesignRadio, 0, wxALIGN_LEFT | wxALL, 5);

    auto* designRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(designRow, 1, wxGROW, 0);
    designRow->Add(15, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    designRow->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* templates = new wxButton(this, ID_COVERPAGE_CHOOSETEMPLATE, _("Templates"));
    buttons->Add(templates, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* templatesNote = new wxStaticText(this, wxID_STATIC,
                                           _("Choose from existing templates. Text will be added automatically."),
                                           wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    // Wrapped at 150 pixels, so that the note does not widen the button column at the expense of
    // the preview.
    templatesNote->Wrap(150);
    buttons->Add(templatesNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* design = new wxButton(this, ID_COVERPAGE_EDITDESIGN, _("Design"));
    buttons->Add(design, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* designNote = new wxStaticText(this, wxID_STATIC, _("Edit your design in more detail, adding text and images."),
                                        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    designNote->Wrap(150);
    buttons->Add(designNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_previewPanel = new wxPanel(this, ID_COVERPAGE_PREVIEWPANEL, wxDefaultPosition, kPreviewSize, wxNO_BORDER);
    designRow->Add(m_previewPanel, 1, wxGROW | wxALL, 5);
    auto* previewColumn = new wxBoxSizer(wxVERTICAL);
    m_previewPanel->SetSizer(previewColumn);
    // Starts with no picture; the first successful preview fills it.
    m_previewBitmap = new wxStaticBitmap(m_previewPanel, ID_COVERPAGE_PREVIEWBITMAP, wxNullBitmap);
    // SetCoverBitmap subtracts this same border on both sides when it works out the room for a
    // picture, so the two uses must stay in step.
    previewColumn->Add(m_previewBitmap, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kPreviewBorder);

    auto* closing = new wxStaticText(this, wxID_STATIC,
                                     _("Now press Finish to create the project, and press Compile to make the book."));
    closing->Wrap(380);
    column->Add(closing, 0, wxALIGN_LEFT | wxALL, 5);

    SetHelp(m_existingFileCombo, _("The cover image to use."));

    // The validator is given the address of the document's cover path, so the field works on the
    // document itself. Without a document the field has no validator.
    if (ebDocument* doc = GetDocument())
        m_existingFileCombo->SetValidator(pnExcerptValidator(&doc->m_fileLocations.m_coverImageFile));
}

wxWizardPage* ebCoverWizardPage::GetPrev() const
{
    ebNewProjectWizard* wizard = ebNewProjectWizard::sm_wizard;
    if (!wizard)
        return ebNewProjectWizardPage::GetPrev();
    // A project from scratch has no content page on its way here, so Back returns to the import
    // choice.
    if (wizard->m_fromScratch)
        return wizard->m_importChoicePage;
    return wizard->m_contentPage;
}

bool ebCoverWizardPage::TransferDataToWindow()
{
    if (GetValidator())
        GetValidator()->TransferToWindow();
    else
        ebNewProjectWizardPage::TransferDataToWindow();

    ebNewProjectWizard* wizard = GetWizard();
    ebDocument* doc = GetDocument();
    // Read before Clear, which empties the text of a combo box along with its list. It is put back
    // below, and when no images were found it stays as the field's content.
    const wxString text = pnExcerptedField::WholeText(m_existingFileCombo);
    m_existingFileCombo->Clear();
    if (wizard && !wizard->m_imageFilesFound.IsEmpty())
        m_existingFileCombo->Append(wizard->m_imageFilesFound);
    pnExcerptedField::Show(m_existingFileCombo, text);

    if (m_existingFileCombo->GetCount() > 0) {
        // The document's own cover (an imported book's) is kept when it is
        // one of the pictures found; otherwise the first picture is offered.
        int chosen = 0;
        if (doc && !text.empty()) {
            // Both sides are made absolute against the project folder and normalised before
            // comparing. With the project in /books/tale, the text cover.jpg can then match an
            // entry given as /books/tale/cover.jpg.
            const wxString cover = QuenlarkFileUtilities::NormalisePath(
                QuenlarkFileUtilities::MakeAbsolute(text, doc->m_fileLocations.m_projectFolder));
            for (unsigned i = 0; i < m_existingFileCombo->GetCount(); ++i) {
                const wxString entry = QuenlarkFileUtilities::NormalisePath(QuenlarkFileUtilities::MakeAbsolute(
                    m_existingFileCombo->GetString(i), doc->m_fileLocations.m_projectFolder));
                if (entry == cover) {
                    chosen = static_cast<int>(i);
                    break;
                }
            }
        }
        // The picture offered replaces the text, however long.
        pnExcerptedField::Replace(m_existingFileCombo, m_existingFileCombo->GetString(unsigned(chosen)));
        // SetExistingCoverImage works from the selected index, not from the text, so the entry
        // must be selected before that call.
        m_existingFileCombo->SetSelection(chosen);
        SetExistingCoverImage();
    }
    return true;
}

bool ebCoverWizardPage::ShowToolTips()
{
    return ebNewProjectWizard::ShowToolTips();
}

wxSize ebCoverWizardPage::FitPreviewSize(const wxSize& picture, const wxSize& area)
{
    return pnFitWithin(picture, area);
}

// The caller's bitmap is replaced by the scaled one when it is too large, so pass one that may
// change. A bitmap that is not valid leaves the current preview in place.
void ebCoverWizardPage::SetCoverBitmap(wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return;
    // The picture fits inside its border: a picture as tall as the panel would
    // lose its top and bottom rows, and with them a cover's border lines.
    const wxSize panel = PreviewArea(m_previewPanel);
    // A panel of 200 by 300 leaves 190 by 290. A picture of 1000 by 1500 is then limited by its
    // width, at a factor of 0.19, and is shown at 190 by 285.
    const wxSize area(panel.x - 2 * kPreviewBorder, panel.y - 2 * kPreviewBorder);
    const wxSize shown = FitPreviewSize(bitmap.GetSize(), area);
    // A picture that already fits skips the conversion and resampling and is shown as it is.
    if (shown != bitmap.GetSize()) {
        wxImage image = bitmap.ConvertToImage();
        image.Rescale(shown.x, shown.y, wxIMAGE_QUALITY_HIGH);
        bitmap = wxBitmap(image);
    }
    pnShowBitmapAtItsSize(m_previewBitmap, m_previewPanel, this, bitmap);
}

void ebCoverWizardPage::SetExistingCoverImage()
{
    const int selection = m_existingFileCombo->GetSelection();
    // This return and the ones below leave the previous preview standing.
    if (selection == wxNOT_FOUND)
        return;
    wxString path = m_existingFileCombo->GetString(selection);
    ebDocument* doc = GetDocument();
    // List entries may be relative to the project folder. Without a document a relative path is
    // tried as it stands, against the current directory.
    if (doc && !QuenlarkFileUtilities::IsAbsolutePath(path))
        path = QuenlarkFileUtilities::AppendPaths(doc->m_fileLocations.m_projectFolder, path, wxT("/"));
    if (path.empty() || !wxFileExists(path))
        return;
    const int type = pnDetermineImageType(path);
    if (type == pnIMAGE_TYPE_NONE)
        return;
    wxImage image;
    if (pnLoadPictureForBox(image, path, type, PreviewArea(m_previewPanel)) != pnPictureLoad::Loaded)
        return;
    // Done before the bitmap is made, because SetCoverBitmap computes the fit from the bitmap's
    // size and a turned picture can have its width and height exchanged.
    lvMakeUpright(image, path);
    wxBitmap bitmap(image);
    SetCoverBitmap(bitmap);
}

void ebCoverWizardPage::SetCoverDesignImage()
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    cdCoverDesign& design = doc->m_coverDesign;
    // The flag belongs to the document's own design, not to a copy. It is switched off for the
    // rendering and put back at the end, whether or not a bitmap came out, so that previewing does
    // not alter the project.
    const bool showOutlines = design.m_showOutlines;
    design.m_showOutlines = false;
    wxBitmap bitmap = design.CreateDesign(&doc->m_keywordProvider, wxDefaultSize);
    if (bitmap.IsOk())
        SetCoverBitmap(bitmap);
    design.m_showOutlines = showOutlines;
}

void ebCoverWizardPage::OnNewprojectwizardUseexistingSelected(wxCommandEvent& event)
{
    // The panel may still show the design, so the selected picture is drawn again.
    if (event.IsChecked())
        SetExistingCoverImage();
}

void ebCoverWizardPage::OnNewprojectwizardExistingfilecomboUpdate(wxUpdateUIEvent& event)
{
    // The field follows the opposite of the new design button, which is enough because one of the
    // two is on.
    event.Enable(!m_newDesignRadio->GetValue());
}

void ebCoverWizardPage::OnNewprojectwizardCreatenewdesignSelected(wxCommandEvent& event)
{
    // Replaces a picture left in the shared preview with the document's current design.
    if (event.IsChecked())
        SetCoverDesignImage();
}

void ebCoverWizardPage::OnNewprojectwizardChooseTemplateClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    ebProjectContext& context = doc->GetHost().Context();
    ebSettings& settings = context.GetEditableSettings();
    wxWindow* wizard = wxGetTopLevelParent(this);
    // A copy of the stored folder, so that browsing elsewhere and then cancelling does not change
    // the setting.
    wxString folder = settings.m_templateDir;
    wxString selection;
    // Accepting without picking a template counts as cancelling: neither the design nor the folder
    // is stored.
    if (!ebChooseCoverTemplate(context.GetDesignerServices(), wizard, &doc->m_keywordProvider, folder, selection)
        || selection.empty())
        return;

    // The template is read into a separate design, so a file that fails to read leaves the
    // document's design untouched.
    cdCoverDesign design;
    design.Init();
    wxString notes;
    if (cdCoverDesignCommands::ReadTemplate(selection, design, &notes)) {
        // Stored before the preview call below, which renders the document's design rather than
        // this local one.
        doc->m_coverDesign.Copy(design);
        settings.m_templateDir = folder;
        SetCoverDesignImage();
        // What the template held that the design does not keep.
        if (!notes.empty())
            wxMessageBox(notes, _("Open Design Template"), wxOK | wxICON_INFORMATION, wizard);
    } else {
        wxMessageBox(_("Sorry, there was a problem reading this file."), _("Open Design Template"),
                     wxOK | wxICON_WARNING, wizard);
    }
}

void ebCoverWizardPage::OnNewprojectwizardChooseTemplateUpdate(wxUpdateUIEvent& event)
{
    // wxWidgets sends update events repeatedly while the program is idle, so the button follows
    // the radio button without any code in the radio handlers.
    event.Enable(m_newDesignRadio->GetValue());
}

void ebCoverWizardPage::OnNewprojectwizardEditDesignClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    ebProjectContext& context = doc->GetHost().Context();
    ebSettings& settings = context.GetEditableSettings();
    cdCoverDesign design;
    // The designer edits this copy. On cancel it is dropped, and the document, the stored folder
    // and the preview stay as they were.
    design.Copy(doc->m_coverDesign);
    wxString folder = settings.m_templateDir;
    if (!ebEditCoverDesign(context.GetDesignerServices(), wxGetTopLevelParent(this), design,
                           &doc->m_keywordProvider, folder))
        return;
    // Copied back first, since SetCoverDesignImage draws from the document.
    doc->m_coverDesign.Copy(design);
    settings.m_templateDir = folder;
    SetCoverDesignImage();
}

void ebCoverWizardPage::OnNewprojectwizardEditDesignUpdate(wxUpdateUIEvent& event)
{
    // Same condition as for the template button, so the two are enabled and disabled together.
    event.Enable(m_newDesignRadio->GetValue());
}
