// The Strings page of the Preferences dialog.
#include "preferences/ebapplicationsettingsstringpage.h"

#include "preferences/ebpreferenceshost.h"
#include "widgets/gvhelpers.h"
#include "widgets/wxstringtablepanel.h"

#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ebApplicationSettingsStringPage, wxPanel);

ebApplicationSettingsStringPage::ebApplicationSettingsStringPage(ebPreferencesHost& host, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
    : m_host(host)
{
    Init();
    Create(parent, id, pos, size, style);
}

void ebApplicationSettingsStringPage::Init()
{
    m_stringTablePanel = nullptr;
}

bool ebApplicationSettingsStringPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ebApplicationSettingsStringPage::CreateControls()
{
    auto* box = ebCreateSettingsPageColumn(
        this, _("Strings in books"),
        _("Specify the words written into the books you build, such as the title of the table of contents, "
          "for example in the language of your books. An empty value writes the name itself."));
    box->Add(5, 5);
    m_stringTablePanel = new wxStringTablePanel;
    m_stringTablePanel->Create(nullptr, this, ID_STRINGPAGE_TABLE, wxDefaultPosition, wxSize(300, 150),
                               wxNO_BORDER | wxTAB_TRAVERSAL);
    // Its rows keep their own margins, which line them up with the heading.
    box->Add(m_stringTablePanel, 1, wxEXPAND);
    // The panel makes its own font smaller once more; its rows take the
    // page's, like the other pages.
    m_stringTablePanel->SetFont(GetFont());
    m_stringTablePanel->RebuildTable(&m_host.GetStringTable());
}

bool ebApplicationSettingsStringPage::ShowToolTips()
{
    return gvToolTipsShown();
}
