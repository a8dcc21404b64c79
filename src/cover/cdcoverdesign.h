// A cover design: an ordered list of graphic objects drawn one over the other
// on a canvas sized by the object named "Background".  The model and its
// record are in cdcoverdesign.cpp, the renderer in cdcoverdesignrenderer.cpp.
#pragma once

#include "cover/cdgraphicobject.h"

#include <wx/arrstr.h>
#include <wx/pen.h>

#include <unordered_map>
#include <unordered_set>

class wxDC;
class cdKeywordProvider;

// Canvas of a design that has no "Background" object.
const int cdDEFAULT_CANVAS_WIDTH = 400;
const int cdDEFAULT_CANVAS_HEIGHT = 600;

// The largest bitmap the renderer makes (the canvas, or a prepared picture):
// sizes come from files, and a bitmap past these bounds is not made.
const int cdMAX_BITMAP_SIDE = 16000;
const long long cdMAX_BITMAP_PIXELS = 40000000LL;
// The most objects a design may hold: the designer adds none beyond it, and
// a design record that announces more is refused.
const int cdMAX_DESIGN_OBJECTS = 10000;

// What reading a design record gave.
enum class cdDesignRead {
    Read,
    // Cut short, or out of step: an entry the grammar of the project file
    // does not place in its list (ebRecordList), a count that is no count
    // (ebRecordCount), a picture that cannot be read.
    Damaged,
    // More objects announced than cdMAX_DESIGN_OBJECTS.
    TooManyObjects
};

// The sentence that says how many objects a design may hold, for the
// messages that refuse a design with more.
wxString cdTooManyObjectsMessage();

class cdCoverDesign : public wxObject {
public:
    cdCoverDesign();
    cdCoverDesign(const cdCoverDesign& other);
    cdCoverDesign& operator=(const cdCoverDesign& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~cdCoverDesign() override = default;

    // Design-wide defaults: white background, stock swiss font, black text,
    // outlines shown with a grey dotted pen, thumbnails fitted into 100 x 100.
    // Leaves objects, names, bitmaps and the thumbnail image.
    void Init();
    // Objects (copied), names, rendered bitmap (shared), thumbnail image and
    // defaults; the thumbnail bitmap and thumbnail size stay as they were.
    void Copy(const cdCoverDesign& other);
    // Init, then no names, no objects, no bitmaps, no thumbnail image.
    void Clear();

    // First object with exactly this name, or null.
    cdGraphicObject* FindObject(const wxString& name) const;
    // Topmost object whose last-rendered rectangle holds the point, or -1.
    int HitTestIndex(const wxPoint& pt) const;
    cdGraphicObject* HitTest(const wxPoint& pt) const;
    // Whether any object's text (disabled ones included) holds the keyword.
    bool UsesKeyword(const wxString& keyword) const;
    // Width and height fields of "Background", else 400 x 600.
    wxSize GetBackgroundSize() const;
    // Whether a canvas of this size can be rendered: both sides above 0 and
    // within the renderer's bounds.
    static bool IsValidCanvasSize(const wxSize& size);

    // Renders the design (keywords replaced through the provider when one is
    // given), shrunk to fit the wanted size (-1 on a side: no limit; never
    // enlarged).  Returns the design's rendered bitmap, shared.  A canvas
    // outside IsValidCanvasSize, or a wanted size of 0 or below, gives an
    // invalid bitmap and draws nothing.
    virtual wxBitmap CreateDesign(cdKeywordProvider* provider, const wxSize& size = wxDefaultSize);
    // Draws one object into a context whose user scale is the render scale.
    virtual bool Draw(cdGraphicObject& object, wxDC& dc, cdKeywordProvider* provider);
    // Computes and stores one object's rectangle; chain holds the names on the
    // way to it, to stop circular references.
    virtual bool ComputeRect(cdGraphicObject& object, wxDC& dc, cdKeywordProvider* provider, wxArrayString& chain);

    // Renders without outlines, fitted into the size, and keeps the result as
    // the thumbnail bitmap and as PNG bytes in the thumbnail image.
    void CreateThumbnail(const wxSize& size, cdKeywordProvider* provider);
    // Four rectangles of the given width along the inside of rect, with the
    // context's current pen and brush.
    static bool DrawBorder(const wxRect& rect, int width, wxDC& dc);
    // Repeats the bitmap over the rectangle, clipped to it.  Only the tiles
    // that fall on the context's drawing area are drawn.
    static bool TileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap);

    // The design record: design entries (with the thumbnail picture only when
    // thumbnail is true and there is one), the end record, then each object.
    bool Write(wxOutputStream& stream, wxDataOutputStream& data, bool thumbnail);
    // Reads a design record into this design.  Entries missing from the record
    // keep their values; the objects are replaced by those of the record.
    // Anything but Read leaves the design as it was: a record that is
    // incomplete (a list of entries without its end record, or fewer objects
    // than it announces), out of step or over the bound (cdDesignRead).  What
    // follows the record in the stream is the caller's.
    // Entries of other versions are passed over; each entry met is counted
    // in the tally, and each passed over named there, when one is given.
    cdDesignRead ReadRecord(wxInputStream& stream, wxDataInputStream& data,
                            ebRecordTally* tally = nullptr);
    bool Read(wxInputStream& stream, wxDataInputStream& data)
    {
        return ReadRecord(stream, data) == cdDesignRead::Read;
    }

    // Saves a template file ("*.dtempl"), making a new thumbnail first when
    // makeThumbnail is set.  The file is written beside the target as a
    // temporary file and then put in its place, so a failed save leaves the
    // previous file.  False when it could not be written.
    bool Write(const wxString& path, bool makeThumbnail, cdKeywordProvider* provider);
    // Reads a template file into this design (not reset first).  False when
    // the file cannot be opened; false with an error logged when it is not a
    // template, its record cannot be accepted or anything follows the record,
    // the design then unchanged.  The entries passed over, and the values
    // not taken or taken without a fraction, are noted in the tally, when
    // one is given, for the user of the template to be told.
    bool Read(const wxString& path, ebRecordTally* tally = nullptr);

    cdGraphicObjectArray m_objects;
    wxString m_designName;
    wxString m_designFileName;
    wxBitmap m_renderedBitmap;
    wxBitmap m_thumbnailBitmap;
    wxSize m_thumbnailSize;
    wxImageBlock m_thumbnailImage;
    wxColour m_defaultBackgroundColour;
    wxFont m_defaultFont;
    wxColour m_defaultTextColour;
    bool m_showOutlines;
    wxPen m_outlinePen;

private:
    // While CreateDesign computes the rectangles: the canvas, and the place
    // of the first object of each name, so that no object's rectangle walks
    // the objects for its reference.  Empty at any other time.
    wxSize m_renderCanvas;
    std::unordered_map<wxString, size_t> m_renderNames;
    // The names on the chain of references being computed.
    std::unordered_set<wxString> m_renderChain;
};

// Signature at the start of a template file.
extern const wxChar cdTEMPLATE_SIGNATURE[];
