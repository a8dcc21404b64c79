// The parts of a cover design: defaults, copying, picture measurement and
// their entries in the design record.
#include "cover/cdgraphicobject.h"

#include "cover/cdrecordhelpers.h"

#include "model/ebprojectrecords.h"

#include "foundation/wxdatastreamhelper.h"
#include "widgets/pncolourfonttext.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/stream.h>

#include <climits>
#include <cmath>

// Holds the state of one cover object, its style and its two borders, and moves them to and from a
// stream as lists of named entries. Each list closes with its own end mark, and the next starts
// right behind it: object, style, first border, second border. Reading must follow exactly that
// order. ReadList passes each value to a callback, which stores it in a field or reports it as not
// taken or damaged. The natural picture size is kept beside the picture, with -1 for a size still
// to be measured.
const wxChar cdBACKGROUND_OBJECT_NAME[] = wxT("Background");
const wxChar cdRELATIVE_TO_NONE[] = wxT("<none>");

// ---------------------------------------------------------------------------
// Record helpers

namespace cdRecord {

// The type is checked because wxVariant's GetString would also convert other types, so a number
// would pass as text. On failure out keeps its value.
bool GetString(const wxVariant& v, wxString& out)
{
    if (v.GetType() != wxT("string"))
        return false;
    out = v.GetString();
    return true;
}

// Accepts exactly six hexadecimal digits, such as FF8000. Everything is checked before the
// conversion, so a malformed text leaves out as it was.
bool GetColour(const wxVariant& v, wxColour& out)
{
    wxString text;
    if (!GetString(v, text) || text.length() != 6)
        return false;
    for (wxUniChar c : text) {
        if (!wxIsxdigit(c))
            return false;
    }
    out = pnHexStringToColour(text);
    return true;
}

bool GetFont(const wxVariant& v, wxFont& out)
{
    wxString text;
    if (!GetString(v, text))
        return false;
    // A point size no cover could show is not taken.
    int size = 0, family = 0, style = 0, weight = 0;
    bool underline = false;
    wxString face;
    // This first pass serves only the size check; the font itself is built from the same text
    // further down. Size starts at 0, so if the parser sets nothing the limit is passed and IsOk
    // decides.
    pnParseFontString(text, size, family, style, weight, underline, face);
    if (size > cdMAX_FONT_POINT_SIZE)
        return false;
    wxFont font = pnStringToFont(text);
    if (!font.IsOk())
        return false;
    out = font;
    return true;
}

// Feeds the entries of one list to take, giving it only the record's identity and its value. The
// place names the kind of list being read, which is how the callbacks can treat an unexpected
// record as damage.
bool ReadList(wxInputStream& stream, wxDataInputStream& data, ebRecordPlace place, ebRecordTally* tally,
              const std::function<ebValueRead(ebRecord, const wxVariant&)>& take)
{
    wxDataStreamHelper helper(stream, data);
    ebRecordList entries(place, tally);
    return entries.ReadRecords(
        [&helper](wxVariant& v) {
            // Clears whatever v still holds, so an older value cannot be taken for this entry's.
            v.MakeNull();
            if (helper.Read(v))
                return gvRecordRead::Record;
            // Read returns false both at the end mark and on an error; EndReached tells the two
            // apart, so a broken stream does not pass for a complete list.
            return helper.EndReached() ? gvRecordRead::End : gvRecordRead::Failed;
        },
        [&take](const ebRecordRule& rule, const wxVariant& v) { return take(rule.record, v); });
}

// An invalid colour writes no entry at all. On reading, the field then keeps what it held before:
// a new style whose record lacks the background colour stays white.
void WriteColour(wxDataStreamHelper& helper, const wxColour& colour, const wxString& name)
{
    if (colour.IsOk())
        helper.Write(pnColourToHexString(colour), name);
}

// As with colours, an invalid font leaves no entry, and the reader's field keeps the font it
// already had.
void WriteFont(wxDataStreamHelper& helper, const wxFont& font, const wxString& name)
{
    if (font.IsOk())
        helper.Write(pnFontToString(font), name);
}

} // namespace cdRecord

// ---------------------------------------------------------------------------
// cdGraphicBorderStyle

void cdGraphicBorderStyle::Init()
{
    // These values also stand in for entries missing from a record, since Read changes only the
    // fields whose entries it meets.
    m_colour = *wxBLACK;
    m_width = 2;
}

bool cdGraphicBorderStyle::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    cdRecord::WriteColour(helper, m_colour, ebRecordName(ebRecord::BorderColour));
    helper.Write(m_width, ebRecordName(ebRecord::BorderSize));
    // Without the end mark the reader would take whatever follows as further entries of this
    // border.
    helper.WriteEnd();
    return true;
}

bool cdGraphicBorderStyle::Read(wxInputStream& stream, wxDataInputStream& data, ebRecordTally* tally)
{
    // A malformed colour leaves m_colour untouched, because GetColour assigns only after its
    // checks.
    return cdRecord::ReadList(stream, data, ebRecordPlace::DesignBorder, tally,
                              [this](ebRecord record, const wxVariant& v) {
                                  switch (record) {
                                  case ebRecord::BorderColour:
                                      return ebTakenIf(cdRecord::GetColour(v, m_colour));
                                  case ebRecord::BorderSize:
                                      return ebTakeNumber(v, m_width);
                                  default:
                                      // The grammar places no other entry here.
                                      return ebValueRead::Damaged;
                                  }
                              });
}

// ---------------------------------------------------------------------------
// cdGraphicObjectStyle

cdGraphicObjectStyle::cdGraphicObjectStyle()
    : m_backgroundStyle(cdBACKGROUND_COLOUR),
      m_naturalImageWidth(0),
      m_naturalImageHeight(0),
      m_borderMode(cdBORDER_NONE)
{
    // The borders are set here because the style's own Init does not touch them; a later call of
    // Init keeps their colours and widths.
    m_firstBorder.Init();
    m_secondBorder.Init();
    Init();
}

// Returns to a white colour fill, black text and no border mode. The picture, its file name, the
// cached bitmap, the natural size and both border styles keep their values.
void cdGraphicObjectStyle::Init()
{
    m_backgroundStyle = cdBACKGROUND_COLOUR;
    m_borderMode = cdBORDER_NONE;
    m_foregroundColour = *wxBLACK;
    m_backgroundColour = *wxWHITE;
    m_font = *wxSWISS_FONT;
}

// Belongs after a change of m_image: it drops the bitmap made from the old picture and marks the
// size as unmeasured. The mark is -1, not 0, because the renderer stores 0 for a picture that
// fails to load.
void cdGraphicObjectStyle::InvalidateImageCache()
{
    m_cachedImage = wxNullBitmap;
    m_naturalImageWidth = -1;
    m_naturalImageHeight = -1;
}

// Decodes the picture only while both sizes are -1, so repeated calls cost nothing once it has
// been measured. A failed load leaves -1 in place, and the next call tries again.
void cdGraphicObjectStyle::FindOriginalImageSize()
{
    if (m_naturalImageWidth != -1 || m_naturalImageHeight != -1 || m_image.m_size == 0)
        return;
    wxImage image;
    if (m_image.Load(image) && image.IsOk()) {
        m_naturalImageWidth = image.GetWidth();
        m_naturalImageHeight = image.GetHeight();
    }
}

bool cdGraphicObjectStyle::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    // The style number is also stored in the form of a colour (bits 0-7 as
    // red, 8-15 as green, 16-23 as blue); the integer entry that follows it
    // is the one that counts when reading.
    const wxColour styleAsColour(m_backgroundStyle & 0xFF, (m_backgroundStyle >> 8) & 0xFF,
                                 (m_backgroundStyle >> 16) & 0xFF);
    // For example, 258 is 0x102 and is stored as red 2, green 1, blue 0.
    helper.Write(pnColourToHexString(styleAsColour), ebRecordName(ebRecord::BackgroundStyle));
    if (m_image.m_size != 0) {
        // This entry is a marker: the picture's own bytes follow at once, inside the style's list.
        // Read hands the stream to m_image at the same point, so nothing may be written between
        // the two.
        helper.Write(wxString(), ebRecordName(ebRecord::BackgroundImage));
        m_image.Write(stream, data);
    }
    helper.Write(m_naturalImageWidth, ebRecordName(ebRecord::BackgroundSizeX));
    helper.Write(m_naturalImageHeight, ebRecordName(ebRecord::BackgroundSizeY));
    helper.Write(m_backgroundStyle, ebRecordName(ebRecord::BackgroundStyle));
    helper.Write(m_imageFileName, ebRecordName(ebRecord::BackgroundImageFileName));
    cdRecord::WriteColour(helper, m_backgroundColour, ebRecordName(ebRecord::BackgroundColour));
    cdRecord::WriteColour(helper, m_foregroundColour, ebRecordName(ebRecord::ForegroundColour));
    cdRecord::WriteFont(helper, m_font, ebRecordName(ebRecord::ObjectFont));
    helper.Write(m_borderMode, ebRecordName(ebRecord::BorderMode));
    helper.WriteEnd();

    // Nothing in the stream says which border is which; only their order does, and Read takes them
    // in the same one.
    m_firstBorder.Write(stream, data);
    m_secondBorder.Write(stream, data);
    return true;
}

bool cdGraphicObjectStyle::Read(wxInputStream& stream, wxDataInputStream& data, ebRecordTally* tally)
{
    const bool read = cdRecord::ReadList(stream, data, ebRecordPlace::DesignStyle, tally, [&](ebRecord record,
                                                                                            const wxVariant& v) {
        switch (record) {
        case ebRecord::BackgroundStyle:
            // Both forms of the style number share one entry name, so the value's type tells them
            // apart. The one read last wins, and Write puts the integer after the colour.
            if (v.GetType() == wxT("string")) {
                wxColour styleAsColour;
                if (!cdRecord::GetColour(v, styleAsColour))
                    return ebValueRead::NotTaken;
                // Reverses the packing in Write: red 2, green 1, blue 0 give 2 + 256 + 0 = 258.
                m_backgroundStyle = styleAsColour.Red() | (styleAsColour.Green() << 8) | (styleAsColour.Blue() << 16);
                return ebValueRead::Taken;
            }
            return ebTakeNumber(v, m_backgroundStyle);
        case ebRecord::BackgroundImage:
            // The picture is written only when it holds bytes: one that
            // cannot be read leaves the stream out of step.
            return m_image.Read(stream, data) ? ebValueRead::Taken : ebValueRead::Damaged;
        case ebRecord::BackgroundSizeX:
            return ebTakeNumber(v, m_naturalImageWidth);
        case ebRecord::BackgroundSizeY:
            return ebTakeNumber(v, m_naturalImageHeight);
        case ebRecord::BackgroundImageFileName:
            return ebTakenIf(cdRecord::GetString(v, m_imageFileName));
        case ebRecord::BackgroundColour:
            return ebTakenIf(cdRecord::GetColour(v, m_backgroundColour));
        case ebRecord::ForegroundColour:
            return ebTakenIf(cdRecord::GetColour(v, m_foregroundColour));
        case ebRecord::ObjectFont:
            return ebTakenIf(cdRecord::GetFont(v, m_font));
        case ebRecord::BorderMode:
            return ebTakeNumber(v, m_borderMode);
        default:
            // The grammar places no other entry here.
            return ebValueRead::Damaged;
        }
    });
    // Stops at the first list that fails, since the position in the stream can no longer be relied
    // on. Fields taken before the failure keep their new values, so after false the style may be
    // partly changed.
    return read && m_firstBorder.Read(stream, data, tally) && m_secondBorder.Read(stream, data, tally);
}

// ---------------------------------------------------------------------------
// cdGraphicObject

cdGraphicObject::cdGraphicObject()
    : m_horizPositionMode(cdPOSITION_ABSOLUTE),
      m_vertPositionMode(cdPOSITION_ABSOLUTE),
      m_horizSizeMode(cdSIZE_ABSOLUTE),
      m_vertSizeMode(cdSIZE_ABSOLUTE),
      m_x(0),
      m_y(0),
      m_width(0),
      m_height(0),
      m_locked(false),
      m_enabled(true),
      m_type(0),
      m_scale(100),
      m_rect(0, 0, 0, 0),
      m_rectComputed(false)
{
}

// Resets modes, flags, type and scale, but not the name, text, position, size, rectangle or style.
void cdGraphicObject::Init()
{
    m_horizPositionMode = cdPOSITION_ABSOLUTE;
    m_vertPositionMode = cdPOSITION_ABSOLUTE;
    m_horizSizeMode = cdSIZE_ABSOLUTE;
    m_vertSizeMode = cdSIZE_ABSOLUTE;
    m_locked = false;
    m_enabled = true;
    m_type = 0;
    // ComputeRect returns at once while this flag is set, so a rectangle worked out under the old
    // modes would otherwise stay in use.
    m_rectComputed = false;
    // The renderer looks this up like any other name; when no object is called that, the whole
    // canvas is the reference.
    m_relativeTo = cdRELATIVE_TO_NONE;
    m_scale = 100;
}

// A natural size times a percentage, truncated toward zero and kept within int.
static int ScaleDimension(int natural, int scale)
{
    // At 50 percent, 333 gives 166.5 and so 166. The limits are tested while the value is still a
    // double, because converting one outside int's range is undefined.
    const double value = std::trunc(natural * (scale / 100.0));
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Sets the object's size to its picture's natural size times the scale. It applies only when both
// sizes are absolute, since percentages are worked out from the reference rectangle. Tiled and
// stretched pictures are fitted to the rectangle instead of deciding it, and the background object
// is left alone as well.
void cdGraphicObject::ApplySizeFromImage()
{
    if (m_horizSizeMode != cdSIZE_ABSOLUTE || m_vertSizeMode != cdSIZE_ABSOLUTE)
        return;
    if (m_style.m_backgroundStyle == cdBACKGROUND_TILED_IMAGE
        || m_style.m_backgroundStyle == cdBACKGROUND_STRETCHED_IMAGE)
        return;
    if (m_name == cdBACKGROUND_OBJECT_NAME || m_style.m_image.m_size == 0)
        return;

    // Measures only if the size is marked as unknown; otherwise the stored numbers are used as
    // they are.
    m_style.FindOriginalImageSize();
    const int w = m_style.m_naturalImageWidth;
    const int h = m_style.m_naturalImageHeight;
    // A width of 0 or -1 means there is no usable measurement, and the object keeps its present
    // size.
    if (w > 0 && h != 0) {
        // At 100 percent the numbers are copied directly, without a detour through floating point.
        if (m_scale == 100) {
            m_width = w;
            m_height = h;
        }
        else {
            // A 600 by 900 picture at 50 percent makes the object 300 by 450.
            m_width = ScaleDimension(w, m_scale);
            m_height = ScaleDimension(h, m_scale);
        }
    }
}

// The computed rectangle and its flag are not stored, because CreateDesign works them out anew for
// each render.
bool cdGraphicObject::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    helper.Write(m_name, ebRecordName(ebRecord::ObjectName));
    helper.Write(m_horizPositionMode, ebRecordName(ebRecord::ObjectHorizPositionStyle));
    helper.Write(m_vertPositionMode, ebRecordName(ebRecord::ObjectVertPositionStyle));
    helper.Write(m_horizSizeMode, ebRecordName(ebRecord::ObjectHorizSizeStyle));
    helper.Write(m_vertSizeMode, ebRecordName(ebRecord::ObjectVertSizeStyle));
    helper.Write(m_x, ebRecordName(ebRecord::ObjectX));
    helper.Write(m_y, ebRecordName(ebRecord::ObjectY));
    helper.Write(m_width, ebRecordName(ebRecord::ObjectWidth));
    helper.Write(m_height, ebRecordName(ebRecord::ObjectHeight));
    helper.Write(m_relativeTo, ebRecordName(ebRecord::ObjectRelativeTo));
    helper.Write(m_locked, ebRecordName(ebRecord::ObjectLocked));
    helper.Write(m_enabled, ebRecordName(ebRecord::ObjectEnabled));
    helper.Write(m_type, ebRecordName(ebRecord::ObjectType));
    helper.Write(m_text, ebRecordName(ebRecord::ObjectText));
    helper.Write(m_scale, ebRecordName(ebRecord::ObjectScale));
    helper.WriteEnd();
    // The style follows the object's end mark as a list of its own, not as an entry of this one.
    return m_style.Write(stream, data);
}

// Entries missing from the record leave their fields alone, so the object should hold its defaults
// before this is called.
bool cdGraphicObject::Read(wxInputStream& stream, wxDataInputStream& data, ebRecordTally* tally)
{
    const bool read = cdRecord::ReadList(stream, data, ebRecordPlace::DesignObject, tally, [this](ebRecord record,
                                                                                               const wxVariant& v) {
        switch (record) {
        case ebRecord::ObjectName:
            return ebTakenIf(cdRecord::GetString(v, m_name));
        case ebRecord::ObjectHorizPositionStyle:
            // The number is not compared with the known modes here. ComputeRect treats a position
            // mode other than percentage or centre as absolute, and a size mode other than
            // percentage likewise.
            return ebTakeNumber(v, m_horizPositionMode);
        case ebRecord::ObjectVertPositionStyle:
            return ebTakeNumber(v, m_vertPositionMode);
        case ebRecord::ObjectHorizSizeStyle:
            return ebTakeNumber(v, m_horizSizeMode);
        case ebRecord::ObjectVertSizeStyle:
            return ebTakeNumber(v, m_vertSizeMode);
        case ebRecord::ObjectX:
            return ebTakeNumber(v, m_x);
        case ebRecord::ObjectY:
            return ebTakeNumber(v, m_y);
        case ebRecord::ObjectWidth:
            // No limit is applied here; Draw leaves out an object whose computed rectangle has a
            // negative side or one above 1000000.
            return ebTakeNumber(v, m_width);
        case ebRecord::ObjectHeight:
            return ebTakeNumber(v, m_height);
        case ebRecord::ObjectRelativeTo:
            return ebTakenIf(cdRecord::GetString(v, m_relativeTo));
        case ebRecord::ObjectLocked:
            return ebTakeFlag(v, m_locked);
        case ebRecord::ObjectEnabled:
            return ebTakeFlag(v, m_enabled);
        case ebRecord::ObjectType:
            return ebTakeNumber(v, m_type);
        case ebRecord::ObjectText:
            return ebTakenIf(cdRecord::GetString(v, m_text));
        case ebRecord::ObjectScale:
            return ebTakeNumber(v, m_scale);
        default:
            // The grammar places no other entry here.
            return ebValueRead::Damaged;
        }
    });
    // The style begins right behind the object's end mark, so it is read only if this list ended
    // properly.
    return read && m_style.Read(stream, data, tally);
}
