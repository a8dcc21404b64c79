// What the cover designer's commands do to a working design, without any
// window: adding, deleting, renaming and reordering objects, pasting a
// picture into one, opening, saving and resetting the design, and rendering
// it at full size.  The designer panel asks the user first, lets go of its
// controls before a command changes the object list, and shows the result.
#pragma once

#include "cover/cdcoverdesign.h"

#include <wx/bitmap.h>
#include <wx/string.h>

class cdKeywordProvider;
class wxImage;

class cdCoverDesignCommands {
public:
    // The commands work on the design, which must outlive them.
    explicit cdCoverDesignCommands(cdCoverDesign& design);

    // An object of exactly this name is in the design.
    bool NameInUse(const wxString& name) const;
    // The object at the index exists and is not locked: it may be renamed
    // or deleted.
    bool CanChange(int index) const;
    // The object at the index has a neighbour step places away (-1 above,
    // 1 below) to change places with.
    bool CanMove(int index, int step) const;

    // Whether the design has room for another object (cdMAX_DESIGN_OBJECTS).
    bool CanAdd() const;
    // Each Add appends its new object, topmost, and gives its index; -1, with
    // nothing added, when CanAdd says there is no room.  A text
    // object is as wide as the "Background" object (300 without one) and 80
    // high, on a transparent background.
    int AddText(const wxString& name);
    // A white box across the top third of the "Background" object (300 x 200
    // without one).
    int AddBox(const wxString& name);
    // An image object at the natural size of the picture in the file, which
    // it keeps as its image record.  -1, with nothing added, when the file
    // gives no picture; problem then says why, in words for the user (a
    // picture beyond the picture budget is named with its size, a design
    // without room for it with the bound).
    int AddImage(const wxString& name, const wxString& path, wxString& problem);

    // Deletes the object (which CanChange allows), and objects that were
    // relative to it become relative to the canvas.
    void Delete(int index);
    // Gives the object a new name (not in use), and every relative-to
    // reference to the old name follows it.
    void Rename(int index, const wxString& newName);
    // Exchanges the object with its neighbour step places away (which
    // CanMove allows) and gives the object's new index.
    int Move(int index, int step);
    // Empties every relative-to name that names no object.
    void RemoveInvalidRelativeTo();
    // Puts the picture into the object's image record as a PNG, keeping the
    // object's size.  False, with the object unchanged, when it cannot be
    // encoded.
    bool PasteImage(int index, const wxImage& image);

    // Reads a template file into the design given; false when the file is
    // missing or cannot be read.  notes, when given, receives what the user
    // of the template should be told: the entries passed over and the values
    // not taken or taken without a fraction, a short line for each of the
    // first few of each kind (ebDescribeTemplateNotes; empty when there are
    // none).
    static bool ReadTemplate(const wxString& path, cdCoverDesign& design, wxString* notes = nullptr);
    // The working design becomes a copy of the design (an opened template,
    // or the one Reset starts over with).
    void Replace(const cdCoverDesign& design);
    // The design Reset starts over with: a locked white 600 x 800
    // "Background" with a single 2-pixel black border.
    static cdCoverDesign MakeResetDesign();

    // Writes the design as a template file with a thumbnail rendered with
    // the keywords' values; a name without an extension gets ".dtempl".
    // False when it could not be written.
    bool SaveTemplate(const wxString& path, cdKeywordProvider* keywords);
    // The path a template chosen as "path" is saved to.
    static wxString TemplateSavePath(const wxString& path);

    // The design at full size, without the outlines the preview may show;
    // invalid when it cannot be rendered.
    wxBitmap RenderFullSize(cdKeywordProvider* keywords);

private:
    // A new object with the defaults, the name and the type.
    static cdGraphicObject MakeNewObject(const wxString& name, int type);
    int Append(const cdGraphicObject& object);

    cdCoverDesign& m_design;
};
