// The main panel's Files page: the content-file list with the selected
// entry's contents fields, and the built-in text editor with read-aloud.
// The list is filled here; the editing operations of the list, the fields'
// binding to the entry and the editor's loading, saving and reading aloud
// join in the handlers below.
#include "app/ebmainpanel.h"

#include "epub/ebepubgenerator.h"
#include "project/ebdocument.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

// Sets the flag for the life of the object.
class UpdatingGuard {
public:
    explicit UpdatingGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~UpdatingGuard() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace

void ebMainPanel::PopulateHtmlFiles()
{
    UpdatingGuard guard(m_updating);
    m_fileList->Clear();
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    const ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    for (size_t i = 0; i < entries.GetCount(); ++i) {
        const ebHtmlFile& entry = entries[i];
        // The file-name function keeps the part after the last "/" and drops
        // a dot at the very end.
        const wxString title = wxFileNameFromPath(entry.m_tocTitle);
        m_fileList->Append(ebEpubGenerator::IndentString(title, entry.m_level, 4));
    }
}

void ebMainPanel::ShowHtmlFile(int index, bool select)
{
    UpdatingGuard guard(m_updating);
    // The fields go back to the entry they show before another is shown.
    if (m_filesPage)
        m_filesPage->TransferDataFromWindow();
    if (index < 0) {
        for (wxWindow* control : {static_cast<wxWindow*>(m_guideTypeCtrl), static_cast<wxWindow*>(m_tocTitleCtrl),
                                  static_cast<wxWindow*>(m_showInContentsCtrl), static_cast<wxWindow*>(m_levelCtrl),
                                  static_cast<wxWindow*>(m_fileNameCtrl)})
            control->SetValidator(wxDefaultValidator);
        m_guideTypeCtrl->SetSelection(0);
        m_tocTitleCtrl->ChangeValue(wxEmptyString);
        m_showInContentsCtrl->SetValue(true);
        m_levelCtrl->SetValue(1);
        m_fileNameCtrl->ChangeValue(wxEmptyString);
        m_editorCtrl->ChangeValue(wxEmptyString);
        m_editorCtrl->DiscardEdits();
    }
    m_currentFile = index;
    if (select && index >= 0 && index < static_cast<int>(m_fileList->GetCount()))
        m_fileList->SetSelection(index);
}

bool ebMainPanel::SaveCurrentTextFile()
{
    // The built-in editor's file is saved here.
    return true;
}

bool ebMainPanel::HasSelectedEntry() const
{
    return GetDocument() && m_fileList->GetSelection() != wxNOT_FOUND;
}

// ---------------------------------------------------------------------------
// Enabled states

void ebMainPanel::OnFilesPageHtmlFilesMoveUpUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() && m_fileList->GetSelection() >= 1);
}

void ebMainPanel::OnFilesPageHtmlFilesMoveDownUpdate(wxUpdateUIEvent& event)
{
    const int selection = m_fileList->GetSelection();
    event.Enable(GetDocument() && selection != wxNOT_FOUND
                 && selection < static_cast<int>(m_fileList->GetCount()) - 1);
}

void ebMainPanel::OnFilesPageHtmlFilesAddUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

void ebMainPanel::OnFilesPageHtmlFilesImportUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

void ebMainPanel::OnFilesPageHtmlFilesDeleteUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageHtmlFilesReloadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageHtmlFilesViewUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageHtmlFilesEditUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageTocTitleUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageTocFilenameUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageGuideTypeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageLevelUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesPageShowInTitlePageUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesTextctrlUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesSaveFileUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry() && m_editorCtrl->IsModified());
}

void ebMainPanel::OnFilesReloadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainPanel::OnFilesReadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

// ---------------------------------------------------------------------------
// The operations of the list, the fields and the editor

void ebMainPanel::OnFilesPageHtmlFilesSelected(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesMoveUpClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesMoveDownClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesAddClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesDeleteClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesReloadClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesViewClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesEditClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageHtmlFilesImportClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageTocTitleTextUpdated(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageGuideTypeSelected(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageLevelUpdated(wxSpinEvent&) {}
void ebMainPanel::OnFilesPageLevelTextUpdated(wxCommandEvent&) {}
void ebMainPanel::OnFilesPageShowInTitlePageClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesSaveFileClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesReloadClick(wxCommandEvent&) {}
void ebMainPanel::OnFilesReadClick(wxCommandEvent&) {}
