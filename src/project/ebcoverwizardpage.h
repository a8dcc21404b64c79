// The last page of the new-project wizard: an existing picture as the cover,
// or a new cover design started from a template and edited in the designer,
// with a preview of either.
#pragma once

#include "project/ebnewprojectwizardpage.h"

class wxBitmap;
class wxComboBox;
class wxPanel;
class wxRadioButton;
class wxStaticBitmap;
class wxUpdateUIEvent;

enum {
    ID_COVERPAGE_USEEXISTING = 11027,
    ID_COVERPAGE_EXISTINGFILE = 11028,
    ID_COVERPAGE_NEWDESIGN = 11029,
    ID_COVERPAGE_CHOOSETEMPLATE = 11030,
    ID_COVERPAGE_EDITDESIGN = 11031,
    ID_COVERPAGE_PREVIEWPANEL = 11032,
    ID_COVERPAGE_PREVIEWBITMAP = 11033
};

class ebCoverWizardPage : public ebNewProjectWizardPage {
    wxDECLARE_DYNAMIC_CLASS(ebCoverWizardPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebCoverWizardPage() { Init(); }
    explicit ebCoverWizardPage(wxWizard* parent)
    {
        Init();
        Create(parent);
    }

    void Init();
    void CreateControls() override;

    // The import choice on the road from scratch, otherwise Content.
    wxWizardPage* GetPrev() const override;
    // The cover image field from the document, the images found as its list,
    // and a preview: the document's cover image when it is one of them (an
    // imported book's own cover), otherwise the first image.
    bool TransferDataToWindow() override;

    static bool ShowToolTips();

    // The size a picture is shown at in an area: its own when it fits, else
    // scaled down by one factor to fit, at least one pixel each way.
    static wxSize FitPreviewSize(const wxSize& picture, const wxSize& area);
    // Shows the bitmap in the preview, scaled down (never up) to fit the
    // preview panel with its aspect ratio kept, at least one pixel each way.
    void SetCoverBitmap(wxBitmap& bitmap);
    // Previews the image selected in the field; nothing when it cannot be read.
    void SetExistingCoverImage();
    // Previews the document's cover design, without object outlines.
    void SetCoverDesignImage();

    void OnNewprojectwizardUseexistingSelected(wxCommandEvent& event);
    void OnNewprojectwizardExistingfilecomboUpdate(wxUpdateUIEvent& event);
    void OnNewprojectwizardCreatenewdesignSelected(wxCommandEvent& event);
    void OnNewprojectwizardChooseTemplateClick(wxCommandEvent& event);
    void OnNewprojectwizardChooseTemplateUpdate(wxUpdateUIEvent& event);
    void OnNewprojectwizardEditDesignClick(wxCommandEvent& event);
    void OnNewprojectwizardEditDesignUpdate(wxUpdateUIEvent& event);

    wxComboBox* m_existingFileCombo;
    // Read by the document after Finish.
    wxRadioButton* m_newDesignRadio;
    wxPanel* m_previewPanel;
    wxStaticBitmap* m_previewBitmap;
};
