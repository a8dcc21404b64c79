// The parts of a cover design: defaults, copying, picture measurement and
// their entries in the design record.
#include "cover/cdgraphicobject.h"

#include "cover/cdrecordhelpers.h"

#include "foundation/wxdatastreamhelper.h"
#include "widgets/pncolourfonttext.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/stream.h>

#include <climits>
#include <cmath>

const wxChar cdBACKGROUND_OBJECT_NAME[] = wxT("Background");
const wxChar cdRELATIVE_TO_NONE[] = wxT("<none>");

// ---------------------------------------------------------------------------
// Record helpers

namespace cdRecord {

namespace {

const wxChar* const kDesignEntries[] = {
    wxT("design-name"), wxT("design-filename"), wxT("design-default-font"), wxT("design-default-text-colour"),
    wxT("design-default-background-colour"), wxT("design-count"), wxT("design-thumbnail-image"),
};
const wxChar* const kObjectEntries[] = {
    wxT("object-name"), wxT("object-horiz-position-style"), wxT("object-vert-position-style"),
    wxT("object-horiz-size-style"), wxT("object-vert-size-style"), wxT("object-x"), wxT("object-y"),
    wxT("object-width"), wxT("object-height"), wxT("object-relative-to"), wxT("object-locked"),
    wxT("object-enabled"), wxT("object-type"), wxT("object-text"), wxT("object-scale"),
};
const wxChar* const kStyleEntries[] = {
    wxT("background-style"), wxT("background-image"), wxT("background-size-x"), wxT("background-size-y"),
    wxT("background-image-filename"), wxT("background-colour"), wxT("foreground-colour"), wxT("object-font"),
    wxT("border-mode"),
};
const wxChar* const kBorderEntries[] = {wxT("border-colour"), wxT("border-size")};

template <size_t N>
bool IsIn(const wxString& name, const wxChar* const (&names)[N])
{
    for (const wxChar* known : names) {
        if (name == known)
            return true;
    }
    return false;
}

} // namespace

bool IsEntryOf(const wxString& name, List list)
{
    switch (list) {
    case List::Design:
        return IsIn(name, kDesignEntries);
    case List::Object:
        return IsIn(name, kObjectEntries);
    case List::Style:
        return IsIn(name, kStyleEntries);
    case List::Border:
        return IsIn(name, kBorderEntries);
    }
    return false;
}

bool IsMisplaced(const wxString& name, List list)
{
    if (!gvIsRecordNameForm(name))
        return true;
    for (List other : {List::Design, List::Object, List::Style, List::Border}) {
        if (other != list && IsEntryOf(name, other))
            return true;
    }
    return false;
}

bool GetInt(const wxVariant& v, int& out)
{
    const wxString type = v.GetType();
    if (type == wxT("long")) {
        const long value = v.GetLong();
        if (value < INT_MIN || value > INT_MAX)
            return false;
        out = static_cast<int>(value);
        return true;
    }
    if (type == wxT("bool")) {
        out = v.GetBool() ? 1 : 0;
        return true;
    }
    return false;
}

bool GetBool(const wxVariant& v, bool& out)
{
    const wxString type = v.GetType();
    if (type == wxT("bool")) {
        out = v.GetBool();
        return true;
    }
    if (type == wxT("long")) {
        out = v.GetLong() != 0;
        return true;
    }
    return false;
}

bool GetString(const wxVariant& v, wxString& out)
{
    if (v.GetType() != wxT("string"))
        return false;
    out = v.GetString();
    return true;
}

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
    pnParseFontString(text, size, family, style, weight, underline, face);
    if (size > cdMAX_FONT_POINT_SIZE)
        return false;
    wxFont font = pnStringToFont(text);
    if (!font.IsOk())
        return false;
    out = font;
    return true;
}

void WriteColour(wxDataStreamHelper& helper, const wxColour& colour, const wxString& name)
{
    if (colour.IsOk())
        helper.Write(pnColourToHexString(colour), name);
}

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
    m_colour = *wxBLACK;
    m_width = 2;
}

bool cdGraphicBorderStyle::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    cdRecord::WriteColour(helper, m_colour, wxT("border-colour"));
    helper.Write(m_width, wxT("border-size"));
    helper.WriteEnd();
    return true;
}

bool cdGraphicBorderStyle::Read(wxInputStream& stream, wxDataInputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    wxVariant v;
    while (helper.Read(v)) {
        const wxString name = v.GetName();
        if (name == wxT("border-colour"))
            cdRecord::GetColour(v, m_colour);
        else if (name == wxT("border-size"))
            cdRecord::GetInt(v, m_width);
        else if (cdRecord::IsMisplaced(name, cdRecord::List::Border))
            return false;
        v.MakeNull();
    }
    return helper.EndReached();
}

// ---------------------------------------------------------------------------
// cdGraphicObjectStyle

cdGraphicObjectStyle::cdGraphicObjectStyle()
    : m_backgroundStyle(cdBACKGROUND_COLOUR),
      m_naturalImageWidth(0),
      m_naturalImageHeight(0),
      m_borderMode(cdBORDER_NONE)
{
    m_firstBorder.Init();
    m_secondBorder.Init();
    Init();
}

void cdGraphicObjectStyle::Init()
{
    m_backgroundStyle = cdBACKGROUND_COLOUR;
    m_borderMode = cdBORDER_NONE;
    m_foregroundColour = *wxBLACK;
    m_backgroundColour = *wxWHITE;
    m_font = *wxSWISS_FONT;
}

void cdGraphicObjectStyle::InvalidateImageCache()
{
    m_cachedImage = wxNullBitmap;
    m_naturalImageWidth = -1;
    m_naturalImageHeight = -1;
}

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
    helper.Write(pnColourToHexString(styleAsColour), wxT("background-style"));
    if (m_image.m_size != 0) {
        helper.Write(wxString(), wxT("background-image"));
        m_image.Write(stream, data);
    }
    helper.Write(m_naturalImageWidth, wxT("background-size-x"));
    helper.Write(m_naturalImageHeight, wxT("background-size-y"));
    helper.Write(m_backgroundStyle, wxT("background-style"));
    helper.Write(m_imageFileName, wxT("background-image-filename"));
    cdRecord::WriteColour(helper, m_backgroundColour, wxT("background-colour"));
    cdRecord::WriteColour(helper, m_foregroundColour, wxT("foreground-colour"));
    cdRecord::WriteFont(helper, m_font, wxT("object-font"));
    helper.Write(m_borderMode, wxT("border-mode"));
    helper.WriteEnd();

    m_firstBorder.Write(stream, data);
    m_secondBorder.Write(stream, data);
    return true;
}

bool cdGraphicObjectStyle::Read(wxInputStream& stream, wxDataInputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    wxVariant v;
    while (helper.Read(v)) {
        const wxString name = v.GetName();
        if (name == wxT("background-style")) {
            wxColour styleAsColour;
            if (v.GetType() == wxT("string")) {
                if (cdRecord::GetColour(v, styleAsColour))
                    m_backgroundStyle = styleAsColour.Red() | (styleAsColour.Green() << 8)
                                        | (styleAsColour.Blue() << 16);
            }
            else
                cdRecord::GetInt(v, m_backgroundStyle);
        }
        else if (name == wxT("background-image")) {
            // The picture is written only when it holds bytes: one that
            // cannot be read leaves the stream out of step.
            if (!m_image.Read(stream, data))
                return false;
        }
        else if (name == wxT("background-size-x"))
            cdRecord::GetInt(v, m_naturalImageWidth);
        else if (name == wxT("background-size-y"))
            cdRecord::GetInt(v, m_naturalImageHeight);
        else if (name == wxT("background-image-filename"))
            cdRecord::GetString(v, m_imageFileName);
        else if (name == wxT("background-colour"))
            cdRecord::GetColour(v, m_backgroundColour);
        else if (name == wxT("foreground-colour"))
            cdRecord::GetColour(v, m_foregroundColour);
        else if (name == wxT("object-font"))
            cdRecord::GetFont(v, m_font);
        else if (name == wxT("border-mode"))
            cdRecord::GetInt(v, m_borderMode);
        else if (cdRecord::IsMisplaced(name, cdRecord::List::Style))
            return false;
        v.MakeNull();
    }
    return helper.EndReached() && m_firstBorder.Read(stream, data) && m_secondBorder.Read(stream, data);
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

void cdGraphicObject::Init()
{
    m_horizPositionMode = cdPOSITION_ABSOLUTE;
    m_vertPositionMode = cdPOSITION_ABSOLUTE;
    m_horizSizeMode = cdSIZE_ABSOLUTE;
    m_vertSizeMode = cdSIZE_ABSOLUTE;
    m_locked = false;
    m_enabled = true;
    m_type = 0;
    m_rectComputed = false;
    m_relativeTo = cdRELATIVE_TO_NONE;
    m_scale = 100;
}

// A natural size times a percentage, truncated toward zero and kept within int.
static int ScaleDimension(int natural, int scale)
{
    const double value = std::trunc(natural * (scale / 100.0));
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void cdGraphicObject::ApplySizeFromImage()
{
    if (m_horizSizeMode != cdSIZE_ABSOLUTE || m_vertSizeMode != cdSIZE_ABSOLUTE)
        return;
    if (m_style.m_backgroundStyle == cdBACKGROUND_TILED_IMAGE
        || m_style.m_backgroundStyle == cdBACKGROUND_STRETCHED_IMAGE)
        return;
    if (m_name == cdBACKGROUND_OBJECT_NAME || m_style.m_image.m_size == 0)
        return;

    m_style.FindOriginalImageSize();
    const int w = m_style.m_naturalImageWidth;
    const int h = m_style.m_naturalImageHeight;
    if (w > 0 && h != 0) {
        if (m_scale == 100) {
            m_width = w;
            m_height = h;
        }
        else {
            m_width = ScaleDimension(w, m_scale);
            m_height = ScaleDimension(h, m_scale);
        }
    }
}

bool cdGraphicObject::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    helper.Write(m_name, wxT("object-name"));
    helper.Write(m_horizPositionMode, wxT("object-horiz-position-style"));
    helper.Write(m_vertPositionMode, wxT("object-vert-position-style"));
    helper.Write(m_horizSizeMode, wxT("object-horiz-size-style"));
    helper.Write(m_vertSizeMode, wxT("object-vert-size-style"));
    helper.Write(m_x, wxT("object-x"));
    helper.Write(m_y, wxT("object-y"));
    helper.Write(m_width, wxT("object-width"));
    helper.Write(m_height, wxT("object-height"));
    helper.Write(m_relativeTo, wxT("object-relative-to"));
    helper.Write(m_locked, wxT("object-locked"));
    helper.Write(m_enabled, wxT("object-enabled"));
    helper.Write(m_type, wxT("object-type"));
    helper.Write(m_text, wxT("object-text"));
    helper.Write(m_scale, wxT("object-scale"));
    helper.WriteEnd();
    return m_style.Write(stream, data);
}

bool cdGraphicObject::Read(wxInputStream& stream, wxDataInputStream& data)
{
    wxDataStreamHelper helper(stream, data);
    wxVariant v;
    while (helper.Read(v)) {
        const wxString name = v.GetName();
        if (name == wxT("object-name"))
            cdRecord::GetString(v, m_name);
        else if (name == wxT("object-horiz-position-style"))
            cdRecord::GetInt(v, m_horizPositionMode);
        else if (name == wxT("object-vert-position-style"))
            cdRecord::GetInt(v, m_vertPositionMode);
        else if (name == wxT("object-horiz-size-style"))
            cdRecord::GetInt(v, m_horizSizeMode);
        else if (name == wxT("object-vert-size-style"))
            cdRecord::GetInt(v, m_vertSizeMode);
        else if (name == wxT("object-x"))
            cdRecord::GetInt(v, m_x);
        else if (name == wxT("object-y"))
            cdRecord::GetInt(v, m_y);
        else if (name == wxT("object-width"))
            cdRecord::GetInt(v, m_width);
        else if (name == wxT("object-height"))
            cdRecord::GetInt(v, m_height);
        else if (name == wxT("object-relative-to"))
            cdRecord::GetString(v, m_relativeTo);
        else if (name == wxT("object-locked"))
            cdRecord::GetBool(v, m_locked);
        else if (name == wxT("object-enabled"))
            cdRecord::GetBool(v, m_enabled);
        else if (name == wxT("object-type"))
            cdRecord::GetInt(v, m_type);
        else if (name == wxT("object-text"))
            cdRecord::GetString(v, m_text);
        else if (name == wxT("object-scale"))
            cdRecord::GetInt(v, m_scale);
        else if (cdRecord::IsMisplaced(name, cdRecord::List::Object))
            return false;
        v.MakeNull();
    }
    return helper.EndReached() && m_style.Read(stream, data);
}
