// The cover designer's commands on a working design.
#include "cover/cdcoverdesigncommands.h"

#include "foundation/pnimagetype.h"
#include "model/ebprojectrecords.h"
#include "widgets/pnpictureloader.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

// Edits a cover design held by reference, so that a command's result is at once in the caller's
// object list. The adding commands build a complete object first and hand it to Append, which
// enforces the object limit; the others check the index, and for deleting and renaming the lock
// too, before they touch the array. Objects refer to one another by name through m_relativeTo, so
// deleting and renaming also mend those names. An index is only a position in the list and goes
// stale after Delete or Move. Templates are read into a design the caller supplies, and the
// working design changes only when Replace copies it in.
const wxChar kTemplateExtension[] = wxT("dtempl");

} // namespace

cdCoverDesignCommands::cdCoverDesignCommands(cdCoverDesign& design) : m_design(design) {}

bool cdCoverDesignCommands::NameInUse(const wxString& name) const
{
    return m_design.FindObject(name) != nullptr;
}

bool cdCoverDesignCommands::CanChange(int index) const
{
    // The range tests come first, so the array is never indexed with a bad position such as the -1
    // of an empty selection.
    return index >= 0 && index < int(m_design.m_objects.GetCount()) && !m_design.m_objects[size_t(index)].m_locked;
}

bool cdCoverDesignCommands::CanMove(int index, int step) const
{
    const int count = int(m_design.m_objects.GetCount());
    // Both ends of the exchange must be in the list: with 3 objects, index 2 with step 1 gives 3
    // and is refused, as is index 0 with step -1. The lock plays no part here.
    return index >= 0 && index < count && index + step >= 0 && index + step < count;
}

cdGraphicObject cdCoverDesignCommands::MakeNewObject(const wxString& name, int type)
{
    cdGraphicObject object;
    object.Init();
    object.m_name = name;
    object.m_type = type;
    return object;
}

bool cdCoverDesignCommands::CanAdd() const
{
    return m_design.m_objects.GetCount() < size_t(cdMAX_DESIGN_OBJECTS);
}

int cdCoverDesignCommands::Append(const cdGraphicObject& object)
{
    // A design with more objects could not be opened again.
    if (!CanAdd())
        return -1;
    m_design.m_objects.Add(object);
    // The new object is last in the list: with 4 objects before the call the count is now 5 and
    // the index 4.
    return int(m_design.m_objects.GetCount()) - 1;
}

int cdCoverDesignCommands::AddText(const wxString& name)
{
    cdGraphicObject object = MakeNewObject(name, 1);
    const cdGraphicObject* background = m_design.FindObject(cdBACKGROUND_OBJECT_NAME);
    object.m_width = background ? background->m_width : 300;
    object.m_height = 80;
    object.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    return Append(object);
}

int cdCoverDesignCommands::AddBox(const wxString& name)
{
    cdGraphicObject object = MakeNewObject(name, 0);
    if (const cdGraphicObject* background = m_design.FindObject(cdBACKGROUND_OBJECT_NAME)) {
        object.m_width = background->m_width;
        // Whole-number division drops the remainder: a Background 800 high gives a box 266 high.
        object.m_height = background->m_height / 3;
    } else {
        object.m_width = 300;
        object.m_height = 200;
    }
    return Append(object);
}

int cdCoverDesignCommands::AddImage(const wxString& name, const wxString& path, wxString& problem)
{
    // Asked before the file is opened, so that a full design costs no picture loading and the user
    // reads about the limit, not about the picture.
    if (!CanAdd()) {
        problem = cdTooManyObjectsMessage();
        return -1;
    }
    cdGraphicObject object = MakeNewObject(name, 0);
    const int type = pnDetermineImageType(path);
    wxImage image;
    wxString tooLarge;
    const pnPictureLoad loaded = pnLoadPicture(image, path, type, &tooLarge);
    // The image block is made only from a picture that loaded. Should that step fail, loaded is
    // still Loaded, so the general message is chosen. The object is still a local here, so
    // returning leaves the design untouched.
    if (loaded != pnPictureLoad::Loaded || !object.m_style.m_image.MakeImageBlock(path, type, image, false)) {
        problem = loaded == pnPictureLoad::TooLarge ? tooLarge : _("Sorry, could not load this image.");
        return -1;
    }
    object.m_width = image.GetWidth();
    object.m_height = image.GetHeight();
    object.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
    return Append(object);
}

void cdCoverDesignCommands::Delete(int index)
{
    if (!CanChange(index))
        return;
    // The object must be gone before the sweep, or its name would still be found and the
    // references to it would stay.
    m_design.m_objects.RemoveAt(size_t(index));
    RemoveInvalidRelativeTo();
}

void cdCoverDesignCommands::Rename(int index, const wxString& newName)
{
    if (!CanChange(index))
        return;
    cdGraphicObject& object = m_design.m_objects[size_t(index)];
    const wxString oldName = object.m_name;
    for (size_t i = 0; i < m_design.m_objects.GetCount(); ++i) {
        // References are names, not indexes, so each match is rewritten: after "Title" becomes
        // "Heading", an object placed relative to "Title" is relative to "Heading".
        if (m_design.m_objects[i].m_relativeTo == oldName)
            m_design.m_objects[i].m_relativeTo = newName;
    }
    object.m_name = newName;
}

int cdCoverDesignCommands::Move(int index, int step)
{
    if (!CanMove(index, step))
        return index;
    // Each object's whole state changes places: name, geometry, style,
    // picture, text and flags.
    cdGraphicObject& here = m_design.m_objects[size_t(index)];
    cdGraphicObject& there = m_design.m_objects[size_t(index + step)];
    // A full copy is needed because the next line overwrites the object at index. References by
    // name need no mending, since the names travel with their objects.
    const cdGraphicObject saved(here);
    here.Copy(there);
    there.Copy(saved);
    return index + step;
}

void cdCoverDesignCommands::RemoveInvalidRelativeTo()
{
    for (size_t i = 0; i < m_design.m_objects.GetCount(); ++i) {
        cdGraphicObject& object = m_design.m_objects[i];
        // An empty name already means the canvas and is left alone.
        if (!object.m_relativeTo.empty() && !m_design.FindObject(object.m_relativeTo))
            object.m_relativeTo.clear();
    }
}

bool cdCoverDesignCommands::PasteImage(int index, const wxImage& image)
{
    if (index < 0 || index >= int(m_design.m_objects.GetCount()))
        return false;
    cdGraphicObject& object = m_design.m_objects[size_t(index)];
    if (!object.m_style.m_image.MakeImageBlock(image, pnIMAGE_TYPE_PNG, 80))
        return false;
    // Without this the style could go on drawing the picture it had cached before the paste.
    object.m_style.InvalidateImageCache();
    return true;
}

bool cdCoverDesignCommands::ReadTemplate(const wxString& path, cdCoverDesign& design, wxString* notes)
{
    ebRecordTally tally;
    // The existence test keeps a missing path away from Read. On failure notes is not written, so
    // the caller must look at the result first.
    if (!wxFileExists(path) || !design.Read(path, &tally))
        return false;
    // A message box, not a Log: it must fit the screen.
    if (notes)
        *notes = ebDescribeTemplateNotes(tally, path);
    return true;
}

void cdCoverDesignCommands::Replace(const cdCoverDesign& design)
{
    m_design.Copy(design);
}

cdCoverDesign cdCoverDesignCommands::MakeResetDesign()
{
    cdCoverDesign design;
    cdGraphicObject background;
    background.Init();
    // The name matters: AddText and AddBox look this object up by it to take their sizes, and the
    // lock set below makes CanChange refuse to rename or delete it.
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

wxString cdCoverDesignCommands::TemplateSavePath(const wxString& path)
{
    // An extension of whatever kind is respected: "cover.txt" stays as it is, while "cover" goes
    // on to become "cover.dtempl".
    if (path.empty() || !wxFileName(path).GetExt().empty())
        return path;
    // "name." has an empty extension too: it becomes "name.dtempl".
    if (path.EndsWith(wxT(".")))
        return path + kTemplateExtension;
    return path + wxT(".") + kTemplateExtension;
}

bool cdCoverDesignCommands::SaveTemplate(const wxString& path, cdKeywordProvider* keywords)
{
    return m_design.Write(TemplateSavePath(path), true, keywords);
}

wxBitmap cdCoverDesignCommands::RenderFullSize(cdKeywordProvider* keywords)
{
    const bool outlines = m_design.m_showOutlines;
    // The flag is switched off in the working design itself, since CreateDesign draws from that,
    // and is put back afterwards so the preview keeps its setting.
    m_design.m_showOutlines = false;
    const wxBitmap bitmap = m_design.CreateDesign(keywords);
    m_design.m_showOutlines = outlines;
    return bitmap;
}
