// The cover design dialog around the designer panel.
#include "cover/ebcoverdesigndialog.h"

#include "cover/cdcoverdesignerpanel.h"
#include "cover/cddesignerservices.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/wxuicustomization.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

// Runs one modal edit of a cover design around a designer panel. Construction goes through Init,
// Create and CreateControls, so the panel exists by the time a caller can use the accessors, which
// dereference it without a check. The working design, the keyword provider and the template folder
// are kept in the panel, not in the dialog. EditDesign loads them, waits in ShowModal and takes
// the design and the folder back from the panel on wxID_OK.
wxIMPLEMENT_CLASS(ebCoverDesignDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(ebCoverDesignDialog, wxScrollingDialog)
    EVT_BUTTON(wxID_HELP, ebCoverDesignDialog::OnHelpClick)
wxEND_EVENT_TABLE()

ebCoverDesignDialog::ebCoverDesignDialog(cdDesignerServices& services, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_services(services)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void ebCoverDesignDialog::Init()
{
    m_designerPanel = nullptr;
}

bool ebCoverDesignDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Validation and data transfer reach controls nested inside the panel only with the recursive
    // flag; the blocking flag keeps command events from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Fits the dialog to its controls and makes that its smallest size, so the size passed in does
    // not last. Centring has to follow, because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void ebCoverDesignDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 5);

    m_designerPanel = new cdCoverDesignerPanel(m_services, this, ebID_COVER_DESIGN_PANEL, wxDefaultPosition,
                                               wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    inner->Add(m_designerPanel, 1, wxEXPAND, 0);

    auto* buttons = new wxStdDialogButtonSizer;
    inner->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddButton(new wxButton(this, wxID_OK, _("OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    // Arranges the buttons in the platform's order by their standard ids, so it must come after
    // the last AddButton.
    buttons->Realize();

    if (wxImageBrowserSettings* settings = m_services.GetImageBrowserSettings())
        m_designerPanel->SetImageBrowserSettings(settings, false);

    // The keyboard starts with the list of objects. Left to the toolkit it
    // went to the first spin control, which is disabled until an object is
    // chosen: Escape and the arrow keys then did nothing.
    m_designerPanel->GetObjectList()->SetFocus();
}

void ebCoverDesignDialog::SetKeywordProvider(cdKeywordProvider* provider)
{
    m_designerPanel->m_keywordProvider = provider;
}

cdKeywordProvider* ebCoverDesignDialog::GetKeywordProvider() const
{
    return m_designerPanel->m_keywordProvider;
}

void ebCoverDesignDialog::SetTemplateFolder(const wxString& folder)
{
    m_designerPanel->m_templateFolder = folder;
}

wxString ebCoverDesignDialog::GetTemplateFolder() const
{
    return m_designerPanel->m_templateFolder;
}

bool ebCoverDesignDialog::EditDesign(cdDesignerServices& services, wxWindow* parent, cdCoverDesign& design,
                                     cdKeywordProvider* provider, wxString& templateFolder)
{
    ebCoverDesignDialog dialog(services, parent, ebID_COVER_DESIGN_DIALOG, _("Cover Design"));
    dialog.GetDesignerPanel()->SetCoverDesign(design);
    dialog.SetTemplateFolder(templateFolder);
    dialog.SetKeywordProvider(provider);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The dialog and its panel are destroyed when this function returns, so both results are
    // copied out here. Cancelling or closing the window has already returned above.
    design.Copy(dialog.GetDesignerPanel()->m_coverDesign);
    templateFolder = dialog.GetTemplateFolder();
    return true;
}

bool ebCoverDesignDialog::ShowToolTips()
{
    return gvToolTipsShown();
}

void ebCoverDesignDialog::OnHelpClick(wxCommandEvent&)
{
    wxUICustomization::ShowHelpTopic(ebHELP_COVER_DESIGN, this);
}
