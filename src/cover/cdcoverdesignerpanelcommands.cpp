// The cover designer panel's commands: adding, deleting, renaming and
// reordering objects, pasting a picture, inserting a keyword, opening and
// saving templates, resetting, viewing and the preview buttons.
#include "cover/cdcoverdesignerpanel.h"

#include "cover/cdcoverdesignercontrols.h"
#include "cover/cdcoverdesignviewer.h"
#include "cover/cddesignerservices.h"
#include "foundation/pnimagetype.h"
#include "model/cdkeywordprovider.h"
#include "widgets/pnpictureloader.h"
#include "widgets/wximagebrowsersettings.h"

#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace {

// The Save dialog's filter, as the toolkit's file dialog expects it.
const wxChar kSaveFilter[] = wxT("Design template files (*.dtempl)|*.dtempl|All files (*.*)|*.*");

const wxChar kTemplateExtension[] = wxT("dtempl");

} // namespace

cdGraphicObject cdCoverDesignerPanel::MakeNewObject(const wxString& name, int type)
{
    cdGraphicObject object;
    object.Init();
    object.m_name = name;
    object.m_type = type;
    return object;
}

wxString cdCoverDesignerPanel::AskNewObjectName(const wxString& message, const wxString& caption)
{
    const wxString name = wxGetTextFromUser(message, caption, wxString(), this);
    if (name.empty())
        return wxString();
    if (m_coverDesign.FindObject(name)) {
        wxMessageBox(_("An object with this name already exists. Please choose another name."), caption,
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return wxString();
    }
    return name;
}

void cdCoverDesignerPanel::AppendObject(const cdGraphicObject& object)
{
    m_coverDesign.m_objects.Add(object);
    m_objectList->Append(object.m_name);
    const int last = int(m_objectList->GetCount()) - 1;
    m_objectList->SetSelection(last);
    FillRelativeNames();
    ShowObject(last, false);
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelObjectsSelected(wxCommandEvent& event)
{
    ShowObject(event.GetSelection(), false);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAddTextClick(wxCommandEvent&)
{
    const wxString name = AskNewObjectName(_("Please enter a new text object name"), _("New Text Object"));
    if (name.empty())
        return;
    ShowObject(-1, false);
    cdGraphicObject object = MakeNewObject(name, 1);
    const cdGraphicObject* background = m_coverDesign.FindObject(cdBACKGROUND_OBJECT_NAME);
    object.m_width = background ? background->m_width : 300;
    object.m_height = 80;
    object.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    AppendObject(object);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAddBoxClick(wxCommandEvent&)
{
    const wxString name = AskNewObjectName(_("Please enter a new box name"), _("New Box Object"));
    if (name.empty())
        return;
    ShowObject(-1, false);
    cdGraphicObject object = MakeNewObject(name, 0);
    if (const cdGraphicObject* background = m_coverDesign.FindObject(cdBACKGROUND_OBJECT_NAME)) {
        object.m_width = background->m_width;
        object.m_height = background->m_height / 3;
    } else {
        object.m_width = 300;
        object.m_height = 200;
    }
    AppendObject(object);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAddImageClick(wxCommandEvent&)
{
    const wxString caption = _("New Image Object");
    const wxString name = AskNewObjectName(_("Please enter a new image name"), caption);
    if (name.empty())
        return;
    ShowObject(-1, false);
    cdGraphicObject object = MakeNewObject(name, 0);

    const wxString path = cdGetDesignerServices().ChooseImage(wxGetTopLevelParent(this), *m_imageBrowserSettings,
                                                              m_imageBrowserSettings->GetImageDir());
    // When nothing is added the selected object is bound again, so that the
    // controls keep editing what the list shows.
    if (path.empty()) {
        ShowObject(m_objectList->GetSelection(), false);
        return;
    }

    const int type = pnDetermineImageType(path);
    wxImage image;
    wxString tooLarge;
    const pnPictureLoad loaded = pnLoadPicture(image, path, type, &tooLarge);
    if (loaded != pnPictureLoad::Loaded || !object.m_style.m_image.MakeImageBlock(path, type, image, false)) {
        wxMessageBox(loaded == pnPictureLoad::TooLarge ? tooLarge : _("Sorry, could not load this image."), caption,
                     wxOK | wxICON_ERROR, wxGetTopLevelParent(this));
        ShowObject(m_objectList->GetSelection(), false);
        return;
    }
    object.m_width = image.GetWidth();
    object.m_height = image.GetHeight();
    object.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
    AppendObject(object);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelDeleteClick(wxCommandEvent&)
{
    const int selection = m_objectList->GetSelection();
    cdGraphicObject* object = GetSelectedObject();
    if (!object || object->m_locked)
        return;
    if (wxMessageBox(wxString::Format(_("Delete object %s?"), object->m_name), _("Delete Graphic Object"),
                     wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
        != wxYES)
        return;
    ShowObject(-1, false);
    m_coverDesign.m_objects.RemoveAt(size_t(selection));
    RemoveInvalidRelativeTo();
    FillObjectList();
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelRenameClick(wxCommandEvent&)
{
    const int selection = m_objectList->GetSelection();
    cdGraphicObject* object = GetSelectedObject();
    if (!object || object->m_locked)
        return;
    const wxString caption = _("Rename Graphic Object");
    const wxString oldName = object->m_name;
    const wxString newName =
        wxGetTextFromUser(_("Please enter a new graphic object name"), caption, oldName, this);
    if (newName.empty() || newName == oldName)
        return;
    if (m_coverDesign.FindObject(newName)) {
        wxMessageBox(_("An object with this name already exists. Please choose another name."), caption,
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return;
    }
    ShowObject(-1, false);
    for (size_t i = 0; i < m_coverDesign.m_objects.GetCount(); ++i) {
        if (m_coverDesign.m_objects[i].m_relativeTo == oldName)
            m_coverDesign.m_objects[i].m_relativeTo = newName;
    }
    object->m_name = newName;
    m_objectList->SetString(unsigned(selection), newName);
    FillRelativeNames();
    ShowObject(selection, false);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelDownClick(wxCommandEvent&)
{
    const int selection = m_objectList->GetSelection();
    if (selection == wxNOT_FOUND || selection >= int(m_coverDesign.m_objects.GetCount()) - 1)
        return;
    ShowObject(-1, false);
    cdGraphicObject& here = m_coverDesign.m_objects[size_t(selection)];
    cdGraphicObject& next = m_coverDesign.m_objects[size_t(selection) + 1];
    const cdGraphicObject saved(here);
    here.Copy(next);
    next.Copy(saved);
    FillObjectList();
    ShowObject(selection + 1, true);
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelUpClick(wxCommandEvent&)
{
    const int selection = m_objectList->GetSelection();
    if (selection == wxNOT_FOUND || selection <= 0 || selection >= int(m_coverDesign.m_objects.GetCount()))
        return;
    ShowObject(-1, false);
    cdGraphicObject& here = m_coverDesign.m_objects[size_t(selection)];
    cdGraphicObject& previous = m_coverDesign.m_objects[size_t(selection) - 1];
    const cdGraphicObject saved(here);
    here.Copy(previous);
    previous.Copy(saved);
    FillObjectList();
    ShowObject(selection - 1, true);
    NotifyUpdate();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelBackgroundPasteClick(wxCommandEvent&)
{
    cdGraphicObject* object = GetSelectedObject();
    if (!object || object->m_style.m_backgroundStyle == cdBACKGROUND_TRANSPARENT
        || object->m_style.m_backgroundStyle == cdBACKGROUND_COLOUR)
        return;
    if (!wxTheClipboard->Open())
        return;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
        wxBitmapDataObject data;
        if (wxTheClipboard->GetData(data) && data.GetBitmap().IsOk()) {
            const wxImage image = data.GetBitmap().ConvertToImage();
            if (object->m_style.m_image.MakeImageBlock(image, pnIMAGE_TYPE_PNG, 80)) {
                object->m_style.InvalidateImageCache();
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
    if (!m_keywordProvider)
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
    if (index >= 0 && index < int(keywords.GetCount()) && !keywords[size_t(index)].empty())
        m_textCtrl->WriteText(keywords[size_t(index)]);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelTemplatesClick(wxCommandEvent&)
{
    wxString folder = m_templateFolder;
    wxString selection;
    if (!cdGetDesignerServices().ChooseTemplate(wxGetTopLevelParent(this), m_keywordProvider, folder, selection))
        return;
    if (selection.empty())
        return;
    cdCoverDesign design;
    if (!wxFileExists(selection) || !design.Read(selection)) {
        wxMessageBox(_("Sorry, there was a problem reading this file."), _("Open Design Template"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
        return;
    }
    ShowObject(-1, false);
    m_coverDesign.Copy(design);
    FillObjectList();
    UpdateDesign();
    m_templateFolder = folder;
}

wxString cdCoverDesignerPanel::TemplateSavePath(const wxString& path)
{
    if (path.empty() || !wxFileName(path).GetExt().empty())
        return path;
    // "name." has an empty extension too: it becomes "name.dtempl".
    if (path.EndsWith(wxT(".")))
        return path + kTemplateExtension;
    return path + wxT(".") + kTemplateExtension;
}

bool cdCoverDesignerPanel::SaveTemplate(const wxString& path)
{
    TransferDataFromWindow();
    return m_coverDesign.Write(TemplateSavePath(path), true, m_keywordProvider);
}

void cdCoverDesignerPanel::OnCoverdesignerpanelSaveClick(wxCommandEvent&)
{
    const wxString caption = _("Save Design Template");
    wxWindow* parent = wxGetTopLevelParent(this);
    wxFileDialog dialog(parent, caption, m_templateFolder, wxString(), kSaveFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.GetPath();
    const wxString target = TemplateSavePath(chosen);
    // The file dialog asked about the name as typed; the extension added here
    // may name another file that exists.
    if (target != chosen && wxFileExists(target)
        && wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), target), caption,
                        wxYES_NO | wxICON_QUESTION, parent)
               != wxYES)
        return;
    if (!SaveTemplate(chosen))
        wxMessageBox(_("Sorry, there was a problem saving this file."), caption, wxOK | wxICON_EXCLAMATION, parent);
}

cdCoverDesign cdCoverDesignerPanel::MakeResetDesign()
{
    cdCoverDesign design;
    cdGraphicObject background;
    background.Init();
    background.m_name = cdBACKGROUND_OBJECT_NAME;
    background.m_type = 0;
    background.m_width = 600;
    background.m_height = 800;
    background.m_style.m_backgroundStyle = cdBACKGROUND_COLOUR;
    background.m_locked = true;
    background.m_style.m_borderMode = cdBORDER_SINGLE;
    background.m_style.m_firstBorder.m_width = 2;
    design.m_objects.Add(background);
    return design;
}

void cdCoverDesignerPanel::OnCoverdesignerpanelResetClick(wxCommandEvent&)
{
    const wxString message = _("Are you sure you want to reset the design?\nThis operation will clear all objects "
                               "except the background.\n\nIf you accidentally reset the design, press Cancel to get "
                               "back to the previous design.");
    if (wxMessageBox(message, _("Reset Design"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this)) != wxYES)
        return;
    ShowObject(-1, false);
    m_coverDesign.Copy(MakeResetDesign());
    FillObjectList();
    UpdateDesign();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelPreviewClick(wxCommandEvent&)
{
    // What the controls show is what the viewer shows.
    TransferDataFromWindow();
    const bool outlines = m_coverDesign.m_showOutlines;
    m_coverDesign.m_showOutlines = false;
    const wxBitmap bitmap = m_coverDesign.CreateDesign(m_keywordProvider);
    if (bitmap.IsOk()) {
        cdCoverDesignViewer viewer(bitmap, wxGetTopLevelParent(this), cdID_DESIGN_VIEWER, _("Design"),
                                   wxDefaultPosition, wxSize(400, 300),
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        viewer.ShowModal();
    }
    m_coverDesign.m_showOutlines = outlines;
}

void cdCoverDesignerPanel::OnCoverdesignerpanelUpdateClick(wxCommandEvent&)
{
    UpdateDesign();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelAutoUpdateClick(wxCommandEvent& event)
{
    m_autoUpdate = event.IsChecked();
    if (m_autoUpdate)
        UpdateDesign();
}

void cdCoverDesignerPanel::OnCoverdesignerpanelShowOutlinesClick(wxCommandEvent& event)
{
    m_coverDesign.m_showOutlines = event.IsChecked();
    UpdateDesign();
}
