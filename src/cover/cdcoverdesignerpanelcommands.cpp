// The cover designer panel's commands: the questions they ask, the controls
// they let go of and bind again, and the lists and preview they refresh.
// What they do to the design is cdCoverDesignCommands'.
#include "cover/cdcoverdesignerpanel.h"

#include "cover/cdcoverdesignercontrols.h"
#include "cover/cdcoverdesignviewer.h"
#include "cover/cddesignerservices.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/cdkeywordprovider.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/wximagebrowsersettings.h"

#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// The Save dialog's filter, as the toolkit's file dialog expects it.
const wxChar kSaveFilter[] = wxT("Design template files (*.dtempl)|*.dtempl|All files (*.*)|*.*");

} // namespace

// Returns an empty string from each path that must not add an object, so the Add commands test
// only for that. Nothing in the design or the bindings changes here, so a cancelled question
// leaves the selected object bound and its edits in the controls.
wxString cdCoverDesignerPanel::AskNewObjectName(const wxString& message, const wxString& caption)
{
    // Said before the user names an object the design has no room for.
    if (!m_commands.CanAdd()) {
        wxMessageBox(_("Sorry, this design has no room for another object.") + wxT("\n\n")
                         + cdTooManyObjectsMessage(),
                     caption, wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return wxString();
    }
    const wxString name = pnGetTextFromUser(message, caption, wxString(), this);
    if (name.empty())
        return wxString();
    if (m_commands.NameInUse(name)) {
        wxMessageBox(_("An object with this name already exists. Please choose another name."), caption,
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return wxString();
    }
    return name;
}

// Expects the caller to have released the controls with ShowObject(-1, false) before adding. The
// name is read at the design's index but the row comes from the list's count, so the two agree
// only while the list mirrors the design: three rows become four, and the new object is index 3 in
// both.
void cdCoverDesignerPanel::ShowAddedObject(int index)
{
    m_objectList->Append(GetObject(index)->m_name);
    const int last = int(m_objectList->GetCount()) - 1;
    m_objectList->SetSelection(last);
    // The names offered for relative placement are refilled before ShowObject binds the controls,
    // so the control that shows them already knows the new object when it receives its value.
    FillRelativeNames();
    ShowObject(last, false);
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelObjectsSelected(wxCommandEvent& event)
{
    // The user's click has already moved the selection, hence false. ShowObject first commits the
    // controls to the object left behind, so switching objects keeps its edits.
    ShowObject(event.GetSelection(), false);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAddTextClick(wxCommandEvent&)
{
    const wxString name = AskNewObjectName(_("Please enter a new text object name"), _("New Text Object"));
    if (name.empty())
        return;
    // Only after a usable name is given are the edits committed and the controls released. This
    // comes before AddText so that no control stays bound while the design's list of objects
    // changes.
    ShowObject(-1, false);
    ShowAddedObject(m_commands.AddText(name));
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAddBoxClick(wxCommandEvent&)
{
    const wxString name = AskNewObjectName(_("Please enter a new box name"), _("New Box Object"));
    if (name.empty())
        return;
    ShowObject(-1, false);
    ShowAddedObject(m_commands.AddBox(name));
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAddImageClick(wxCommandEvent&)
{
    const wxString caption = _("New Image Object");
    const wxString name = AskNewObjectName(_("Please enter a new image name"), caption);
    if (name.empty())
        return;
    // Unlike the other Add commands, this one can still fail after the controls are released, so
    // each exit below that adds nothing has to bind the selected object again.
    ShowObject(-1, false);
    const wxString path = m_services.ChooseImage(wxGetTopLevelParent(this), *m_imageBrowserSettings,
                                                 m_imageBrowserSettings->GetImageDir());
    // When nothing is added the selected object is bound again, so that the
    // controls keep editing what the list shows.
    if (path.empty()) {
        ShowObject(m_objectList->GetSelection(), false);
        return;
    }

    wxString problem;
    const int index = m_commands.AddImage(name, path, problem);
    // An index of -1 means the design was left without a new object, and problem then holds the
    // text for the user.
    if (index == -1) {
        wxMessageBox(problem, caption, wxOK | wxICON_ERROR, wxGetTopLevelParent(this));
        ShowObject(m_objectList->GetSelection(), false);
        return;
    }
    ShowAddedObject(index);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelDeleteClick(wxCommandEvent&)
{
    const int selection = m_objectList->GetSelection();
    // Asked before GetObject, which needs a valid index, because the selection is -1 when no row
    // is selected.
    if (!m_commands.CanChange(selection))
        return;
    if (wxMessageBox(wxString::Format(_("Delete object %s?"), pnExcerpt(GetObject(selection)->m_name)),
                     _("Delete Graphic Object"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
        != wxYES)
        return;
    // The controls are bound to the object itself, so they must commit and let go while it still
    // exists. Doing this after the question means that answering No leaves the binding as it was.
    ShowObject(-1, false);
    m_commands.Delete(selection);
    FillObjectList();
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelRenameClick(wxCommandEvent&)
{
    const int selection = m_objectList->GetSelection();
    if (!m_commands.CanChange(selection))
        return;
    const wxString caption = _("Rename Graphic Object");
    const wxString oldName = GetObject(selection)->m_name;
    // An empty answer keeps the name (also one too long to be offered).
    const wxString newName =
        pnGetTextFromUser(_("Please enter a new graphic object name"), caption, oldName, this);
    // The unchanged name has to be caught before NameInUse, which would find it on the very object
    // being renamed and report a clash.
    if (newName.empty() || newName == oldName)
        return;
    if (m_commands.NameInUse(newName)) {
        wxMessageBox(_("An object with this name already exists. Please choose another name."), caption,
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return;
    }
    // Released before the name changes, so that no control can later write back a value it took
    // from the object before the rename.
    ShowObject(-1, false);
    m_commands.Rename(selection, newName);
    // Order is unaffected by a rename, so the row's text is replaced in place and the same index
    // is bound again below.
    m_objectList->SetString(unsigned(selection), newName);
    FillRelativeNames();
    ShowObject(selection, false);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelDownClick(wxCommandEvent&)
{
    MoveSelectedObject(1);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelUpClick(wxCommandEvent&)
{
    MoveSelectedObject(-1);
}

// CanMove is asked before the controls are released, so a refused move, such as one without a
// neighbour on that side, changes nothing. With object 2 selected, Up passes -1 and the object
// ends at index 1, which is the index Move hands back.
void cdCoverDesignerPanel::MoveSelectedObject(int step)
{
    const int selection = m_objectList->GetSelection();
    if (!m_commands.CanMove(selection, step))
        return;
    ShowObject(-1, false);
    const int moved = m_commands.Move(selection, step);
    FillObjectList();
    // The list has just been refilled, so the selection must be set again along with the binding,
    // hence true.
    ShowObject(moved, true);
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundPasteClick(wxCommandEvent&)
{
    cdGraphicObject* object = GetSelectedObject();
    // These two styles show no picture, so a pasted one would have no use; the clipboard is not
    // even opened.
    if (!object || object->m_style.m_backgroundStyle == cdBACKGROUND_TRANSPARENT
        || object->m_style.m_backgroundStyle == cdBACKGROUND_COLOUR)
        return;
    // From here on there is no early return: every failed test falls through to Close, because a
    // clipboard left open is blocked for other users.
    if (!wxTheClipboard->Open())
        return;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
        wxBitmapDataObject data;
        if (wxTheClipboard->GetData(data) && data.GetBitmap().IsOk()) {
            if (m_commands.PasteImage(m_objectList->GetSelection(), data.GetBitmap().ConvertToImage())) {
                // The controls stay bound during a paste, so the texture swatch still holds the
                // earlier picture. Transferring it again shows the new one and keeps the next
                // commit from writing the old one back.
                if (wxValidator* texture = m_textureCtrl->GetValidator())
                    texture->TransferToWindow();
                NotifyUpdate();
            }
        }
    }
    wxTheClipboard->Close();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelKeywordClick(wxCommandEvent&)
{
    // A field that shows only an excerpt does not hold the whole text, so nothing may be inserted
    // into it.
    if (!m_keywordProvider || pnExcerptedField::IsExcerpt(m_textCtrl))
        return;
    const wxArrayString keywords = m_keywordProvider->EnumerateKeywords();
    const wxString caption = _("Keywords");
    if (keywords.IsEmpty()) {
        wxMessageBox(_("Sorry, no keywords are currently available."), caption, wxOK | wxICON_ERROR,
                     wxGetTopLevelParent(this));
        return;
    }
    wxSingleChoiceDialog dialog(wxGetTopLevelParent(this), _("Choose a keyword"), caption, keywords);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int index = dialog.GetSelection();
    // The dialog was filled from this same array, so its index applies directly. The word goes in
    // at the insertion point and the rest of the text stays.
    if (index >= 0 && index < int(keywords.GetCount()) && !keywords[size_t(index)].empty())
        m_textCtrl->WriteText(keywords[size_t(index)]);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelTemplatesClick(wxCommandEvent&)
{
    // The chooser works on a copy of the folder. The member takes the new value only once a
    // template has been read, so a cancelled or failed choice keeps the old starting folder.
    wxString folder = m_templateFolder;
    wxString selection;
    if (!m_services.ChooseTemplate(wxGetTopLevelParent(this), m_keywordProvider, folder, selection))
        return;
    if (selection.empty())
        return;
    cdCoverDesign design;
    wxString notes;
    // Read into a separate design, so that a file that cannot be read leaves the working design
    // and the bound controls untouched.
    if (!cdCoverDesignCommands::ReadTemplate(selection, design, &notes)) {
        wxMessageBox(_("Sorry, there was a problem reading this file."), _("Open Design Template"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return;
    }
    // Replace exchanges all objects at once, so the controls must let go of the old one first; the
    // list is then refilled and the preview rendered directly instead of waiting for the timer.
    ShowObject(-1, false);
    m_commands.Replace(design);
    FillObjectList();
    UpdateDesign();
    m_templateFolder = folder;
    // What the template held that the design does not keep.
    if (!notes.empty())
        wxMessageBox(notes, _("Open Design Template"), wxOK | wxICON_INFORMATION, wxGetTopLevelParent(this));
}

bool cdCoverDesignerPanel::SaveTemplate(const wxString& path)
{
    // Edits still sitting in the controls reach the design first, otherwise the file and its
    // thumbnail would lack them.
    TransferDataFromWindow();
    return m_commands.SaveTemplate(path, m_keywordProvider);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelSaveClick(wxCommandEvent&)
{
    const wxString caption = _("Save Design Template");
    wxWindow* parent = wxGetTopLevelParent(this);
    wxFileDialog dialog(parent, caption, pnChooserStart(m_templateFolder, wxString()), wxString(), kSaveFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.GetPath();
    // Works out the name that will really be written: "summer" becomes "summer.dtempl", while a
    // name that has an extension stays equal to chosen and skips the second question.
    const wxString target = cdCoverDesignCommands::TemplateSavePath(chosen);
    // The file dialog asked about the name as typed; the extension added here
    // may name another file that exists.
    if (target != chosen && wxFileExists(target)
        && wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), pnPathExcerpt(target)),
                        caption, wxYES_NO | wxICON_QUESTION, parent)
               != wxYES)
        return;
    // Passes the name as typed, since saving adds the extension itself. That rule and
    // TemplateSavePath must agree, or the question above would concern a different file from the
    // one written.
    if (!SaveTemplate(chosen))
        wxMessageBox(_("Sorry, there was a problem saving this file."), caption, wxOK | wxICON_EXCLAMATION, parent);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelResetClick(wxCommandEvent&)
{
    const wxString message = _("Are you sure you want to reset the design?\nThis operation will clear all objects "
                               "except the background.\n\nIf you accidentally reset the design, press Cancel to get "
                               "back to the previous design.");
    if (wxMessageBox(message, _("Reset Design"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this)) != wxYES)
        return;
    ShowObject(-1, false);
    // Only the panel's working copy is replaced. The design given to SetCoverDesign was copied,
    // which is what lets the message promise a way back through Cancel.
    m_commands.Replace(cdCoverDesignCommands::MakeResetDesign());
    FillObjectList();
    UpdateDesign();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelPreviewClick(wxCommandEvent&)
{
    // What the controls show is what the viewer shows.
    TransferDataFromWindow();
    const wxBitmap bitmap = m_commands.RenderFullSize(m_keywordProvider);
    // When no picture could be made, no viewer opens and no message appears.
    if (bitmap.IsOk()) {
        cdCoverDesignViewer viewer(bitmap, wxGetTopLevelParent(this), cdID_DESIGN_VIEWER, _("Design"),
                                   wxDefaultPosition, wxSize(400, 300),
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        viewer.ShowModal();
    }
}

void cdCoverDesignerPanel::OnCoverdesignerpanelUpdateClick(wxCommandEvent&)
{
    // Renders on request whatever m_autoUpdate says.
    UpdateDesign();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAutoUpdateClick(wxCommandEvent& event)
{
    m_autoUpdate = event.IsChecked();
    // Switching the refresh on renders at once, so changes made while it was off appear without a
    // further edit.
    if (m_autoUpdate)
        UpdateDesign();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelShowOutlinesClick(wxCommandEvent& event)
{
    // The flag belongs to the design, not to the panel, so it has to be set before the preview is
    // rendered from that design.
    m_coverDesign.m_showOutlines = event.IsChecked();
    UpdateDesign();
}
