// The fifth page of the new-project wizard: the names of the content files
// the new project will use.
#pragma once

#include "project/ebnewprojectwizardpage.h"

class wxComboBox;
class wxListBox;

enum {
    ID_CONTENTPAGE_LIST = 11024,
    ID_CONTENTPAGE_CSS = 11025
};

class ebContentWizardPage : public ebNewProjectWizardPage {
    wxDECLARE_DYNAMIC_CLASS(ebContentWizardPage);

public:
    ebContentWizardPage() { Init(); }
    explicit ebContentWizardPage(wxWizard* parent)
    {
        Init();
        Create(parent);
    }

    void Init();
    void CreateControls() override;

    // The import choice after an e-book import, otherwise the Import page.
    wxWizardPage* GetPrev() const override;
    // The hidden style-sheet field, then the list from the document's
    // content files (file names only, in list order).
    bool TransferDataToWindow() override;

    static bool ShowToolTips();

    wxListBox* m_contentList;
    // Never shown: passes the document's style sheet through unchanged.
    wxComboBox* m_cssCombo;
};
