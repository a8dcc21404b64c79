// The parts of a cover design: one border, the fill-and-frame style of an
// object, a named graphic object (box, image or text) and the owning list of
// objects.  The family shares this header; the design itself is cdCoverDesign.
#pragma once

#include "foundation/pnowningarray.h"
#include "widgets/wximageblock.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;
class wxDataInputStream;
class wxDataOutputStream;
class ebRecordTally;

// How x and y are read (stored in files: the numbers must stay).
enum cdPositionMode {
    cdPOSITION_ABSOLUTE = 0,   // pixels from the reference rectangle's edge
    cdPOSITION_PERCENTAGE = 1, // percent of the reference width or height
    cdPOSITION_CENTRE = 2      // centred in the reference; the coordinate is ignored
};

// How width and height are read.
enum cdSizeMode {
    cdSIZE_ABSOLUTE = 0,
    cdSIZE_PERCENTAGE = 1
};

// How an object is filled.
enum cdBackgroundStyle {
    cdBACKGROUND_TRANSPARENT = 0,
    cdBACKGROUND_COLOUR = 1,
    cdBACKGROUND_IMAGE = 2,
    cdBACKGROUND_CENTRED_IMAGE = 3,
    cdBACKGROUND_TILED_IMAGE = 4,
    cdBACKGROUND_STRETCHED_IMAGE = 5
};

// How an object is framed.
enum cdBorderMode {
    cdBORDER_NONE = 0,
    cdBORDER_SINGLE = 1,
    cdBORDER_DOUBLE = 2
};

// The largest font point size a stored design may give.
const int cdMAX_FONT_POINT_SIZE = 1000;

// Name of the object that is the canvas.
extern const wxChar cdBACKGROUND_OBJECT_NAME[];
// Relative-to value of an object placed against the canvas.
extern const wxChar cdRELATIVE_TO_NONE[];

// One border: colour and width in pixels.
class cdGraphicBorderStyle : public wxObject {
public:
    cdGraphicBorderStyle() { Init(); }
    cdGraphicBorderStyle(const cdGraphicBorderStyle& other) = default;
    cdGraphicBorderStyle& operator=(const cdGraphicBorderStyle& other) = default;

    // Black, width 2.
    void Init();
    void Copy(const cdGraphicBorderStyle& other) { *this = other; }

    // "border-colour", "border-size" and the end record.
    bool Write(wxOutputStream& stream, wxDataOutputStream& data);
    // Entries until the end record, each judged by the project file's
    // grammar (ebRecordList): entries of other versions are passed over
    // (named in the tally, when one is given).  False when the data ends or breaks
    // before the end record, or an entry shows the record out of step; the
    // fields read so far are then set.
    bool Read(wxInputStream& stream, wxDataInputStream& data, ebRecordTally* tally = nullptr);

    wxColour m_colour;
    int m_width;
};

// How an object is filled and framed.
class cdGraphicObjectStyle : public wxObject {
public:
    cdGraphicObjectStyle();
    cdGraphicObjectStyle(const cdGraphicObjectStyle& other) = default;
    cdGraphicObjectStyle& operator=(const cdGraphicObjectStyle& other) = default;

    // Colour fill, no border, black text on white, the stock swiss font.
    // Leaves the picture, its cache and natural size, the file name and the borders.
    void Init();
    // Every field; the cached image is shared, the picture bytes are copied.
    void Copy(const cdGraphicObjectStyle& other) { *this = other; }

    // Forgets the prepared picture and marks its natural size as not measured
    // (-1 x -1), so the next measurement or draw decodes the picture again.
    void InvalidateImageCache();
    // Decodes the picture to learn its natural size, only when the size is
    // marked as not measured and there is a picture; otherwise, or when the
    // picture cannot be decoded, nothing changes.
    void FindOriginalImageSize();

    // The style entries (the picture record right after "background-image"),
    // the end record, then both borders.
    bool Write(wxOutputStream& stream, wxDataOutputStream& data);
    // False when any of the three lists of entries is cut short or out of
    // step, or its picture cannot be read.  Entries of other versions: as
    // the border's.
    bool Read(wxInputStream& stream, wxDataInputStream& data, ebRecordTally* tally = nullptr);

    int m_backgroundStyle;
    wxBitmap m_cachedImage;
    wxImageBlock m_image;
    int m_naturalImageWidth;
    int m_naturalImageHeight;
    wxString m_imageFileName;
    wxColour m_backgroundColour;
    wxColour m_foregroundColour;
    wxFont m_font;
    int m_borderMode;
    cdGraphicBorderStyle m_firstBorder;
    cdGraphicBorderStyle m_secondBorder;
};

// One named object of a design.
class cdGraphicObject : public wxObject {
public:
    // Name, relative-to and text empty, coordinates and rectangle 0; every
    // creator calls Init right after.
    cdGraphicObject();
    cdGraphicObject(const cdGraphicObject& other) = default;
    cdGraphicObject& operator=(const cdGraphicObject& other) = default;

    // Modes 0, unlocked, enabled, type 0, relative to "<none>", scale 100.
    // Leaves name, position, size, text, style and rectangle.
    void Init();
    // Every field, the rectangle and its computed flag included.
    void Copy(const cdGraphicObject& other) { *this = other; }

    // Sizes an absolute-sized, non-tiled, non-stretched object (not the
    // canvas) from its picture at its scale; nothing changes otherwise or
    // when the picture cannot be decoded.
    void ApplySizeFromImage();

    // The object entries, the end record, then the style.
    bool Write(wxOutputStream& stream, wxDataOutputStream& data);
    // False when the object's record or its style's is cut short or out of
    // step.
    bool Read(wxInputStream& stream, wxDataInputStream& data, ebRecordTally* tally = nullptr);

    wxString m_name;
    int m_horizPositionMode;
    int m_vertPositionMode;
    int m_horizSizeMode;
    int m_vertSizeMode;
    int m_x;
    int m_y;
    int m_width;
    int m_height;
    wxString m_relativeTo;
    cdGraphicObjectStyle m_style;
    bool m_locked;
    bool m_enabled;
    int m_type;
    wxString m_text;
    int m_scale;
    wxRect m_rect;
    bool m_rectComputed;
};

// The design's objects in drawing order; owns them.
class cdGraphicObjectArray : public pnOwningArray<cdGraphicObject> {
};
