// The cover design renderer: canvas sizing, object rectangles, fills,
// pictures, borders, texts with keywords, outlines and thumbnails.
#include "cover/cdcoverdesign.h"

#include "foundation/pntextutilities.h"
#include "foundation/pnxmltext.h"
#include "model/cdkeywordprovider.h"

#include "widgets/pnformattext.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// An int result of 64-bit arithmetic, kept within int.
int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A product of doubles truncated toward zero, kept within int.
int TruncToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Whether a bitmap of this size may be made.
bool IsDrawableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= cdMAX_BITMAP_SIDE && height <= cdMAX_BITMAP_SIDE
           && static_cast<long long>(width) * height <= cdMAX_BITMAP_PIXELS;
}

// Object rectangles come from stored sizes: one that reaches this far from the
// canvas, or has a negative size, is not drawn at all.
const int cdMAX_COORDINATE = 1000000;

bool IsDrawableRect(const wxRect& rect)
{
    return rect.width >= 0 && rect.height >= 0 && rect.width <= cdMAX_COORDINATE
           && rect.height <= cdMAX_COORDINATE && std::abs(static_cast<long long>(rect.x)) <= cdMAX_COORDINATE
           && std::abs(static_cast<long long>(rect.y)) <= cdMAX_COORDINATE;
}

// One filled rectangle; an empty or inside-out one draws nothing.  Parts far
// outside any canvas are cut off first, so the toolkit never sees coordinates
// near the limits of int.
void FillRect(wxDC& dc, long long x, long long y, long long w, long long h)
{
    if (w <= 0 || h <= 0)
        return;
    const long long limit = 2LL * cdMAX_COORDINATE;
    const long long left = std::max(x, -limit), right = std::min(x + w, limit);
    const long long top = std::max(y, -limit), bottom = std::min(y + h, limit);
    if (left >= right || top >= bottom)
        return;
    dc.DrawRectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top));
}

// The rectangle moved in by the inset on every side.
wxRect Shrink(const wxRect& rect, int inset)
{
    return wxRect(ClampToInt(static_cast<long long>(rect.x) + inset),
                  ClampToInt(static_cast<long long>(rect.y) + inset),
                  ClampToInt(static_cast<long long>(rect.width) - 2LL * inset),
                  ClampToInt(static_cast<long long>(rect.height) - 2LL * inset));
}

} // namespace

wxBitmap cdCoverDesign::CreateDesign(cdKeywordProvider* provider, const wxSize& size)
{
    const wxSize canvas = GetBackgroundSize();
    if (!IsValidCanvasSize(canvas))
        return wxNullBitmap;

    const int w = canvas.x;
    const int h = canvas.y;
    double scale = 1.0;
    if (!(size.x == -1 || size.y == -1 || (size.x >= w && size.y >= h))) {
        if (size.x <= 0 || size.y <= 0)
            return wxNullBitmap;
        scale = std::min(static_cast<double>(size.x) / w, static_cast<double>(size.y) / h);
    }

    wxSize bitmapSize(w, h);
    if (scale != 1.0) {
        // A very thin canvas shrunk a lot keeps at least one pixel per side.
        bitmapSize.x = std::max(1, static_cast<int>(w * scale));
        bitmapSize.y = std::max(1, static_cast<int>(h * scale));
    }

    if (!m_renderedBitmap.IsOk() || m_renderedBitmap.GetSize() != bitmapSize)
        m_renderedBitmap = wxBitmap(bitmapSize.x, bitmapSize.y);
    if (!m_renderedBitmap.IsOk())
        return wxNullBitmap;

    // Selecting the bitmap unshares it, so bitmaps returned by earlier renders
    // keep their pictures.
    wxMemoryDC dc;
    dc.SelectObject(m_renderedBitmap);
    dc.SetBackground(wxBrush(m_defaultBackgroundColour.IsOk() ? m_defaultBackgroundColour : *wxWHITE));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.Clear();

    const size_t count = m_objects.GetCount();
    m_renderCanvas = canvas;
    for (size_t i = 0; i < count; ++i) {
        m_objects[i].m_rectComputed = false;
        m_renderNames.emplace(m_objects[i].m_name, i);
    }
    for (size_t i = 0; i < count; ++i) {
        wxArrayString chain;
        ComputeRect(m_objects[i], dc, provider, chain);
    }
    m_renderNames.clear();

    if (scale != 1.0)
        dc.SetUserScale(scale, scale);

    for (size_t i = 0; i < count; ++i)
        Draw(m_objects[i], dc, provider);

    if (m_showOutlines && count > 0) {
        for (size_t i = 0; i < count; ++i) {
            const cdGraphicObject& object = m_objects[i];
            if (object.m_name == cdBACKGROUND_OBJECT_NAME || !IsDrawableRect(object.m_rect))
                continue;
            dc.SetPen(m_outlinePen);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(object.m_rect);
        }
    }

    dc.SelectObject(wxNullBitmap);
    return m_renderedBitmap;
}

bool cdCoverDesign::ComputeRect(cdGraphicObject& object, wxDC& dc, cdKeywordProvider* provider,
                                wxArrayString& chain)
{
    if (object.m_rectComputed)
        return true;

    // Within CreateDesign the canvas and the objects' names are at hand.
    const bool rendering = !m_renderNames.empty();
    const wxSize canvas = rendering ? m_renderCanvas : GetBackgroundSize();
    wxRect reference(0, 0, canvas.x, canvas.y);

    const wxString& relativeTo = object.m_relativeTo;
    // Within CreateDesign the names on the chain are looked up in a table of
    // them, not walked: a chain may run through every object.
    const bool onChain =
        rendering ? m_renderChain.count(relativeTo) != 0 : chain.Index(relativeTo) != wxNOT_FOUND;
    if (!relativeTo.empty() && relativeTo != cdBACKGROUND_OBJECT_NAME && relativeTo != object.m_name && !onChain) {
        const auto named = rendering ? m_renderNames.find(relativeTo) : m_renderNames.end();
        cdGraphicObject* other = !rendering              ? FindObject(relativeTo)
                                 : named != m_renderNames.end() ? &m_objects[named->second]
                                                                : nullptr;
        if (other) {
            chain.Add(relativeTo);
            if (rendering)
                m_renderChain.insert(relativeTo);
            if (ComputeRect(*other, dc, provider, chain))
                reference = other->m_rect;
            chain.RemoveAt(chain.GetCount() - 1);
            if (rendering)
                m_renderChain.erase(relativeTo);
        }
    }

    // 64-bit arithmetic, divisions truncating toward zero, results kept within int.
    const long long refW = reference.width;
    const long long refH = reference.height;
    const int width = object.m_horizSizeMode == cdSIZE_PERCENTAGE
                          ? ClampToInt(refW * object.m_width / 100)
                          : object.m_width;
    const int height = object.m_vertSizeMode == cdSIZE_PERCENTAGE
                           ? ClampToInt(refH * object.m_height / 100)
                           : object.m_height;

    long long x;
    switch (object.m_horizPositionMode) {
    case cdPOSITION_PERCENTAGE: x = reference.x + refW * object.m_x / 100; break;
    case cdPOSITION_CENTRE: x = reference.x + (refW - width) / 2; break;
    default: x = static_cast<long long>(reference.x) + object.m_x; break;
    }
    long long y;
    switch (object.m_vertPositionMode) {
    case cdPOSITION_PERCENTAGE: y = reference.y + refH * object.m_y / 100; break;
    case cdPOSITION_CENTRE: y = reference.y + (refH - height) / 2; break;
    default: y = static_cast<long long>(reference.y) + object.m_y; break;
    }

    object.m_rect = wxRect(ClampToInt(x), ClampToInt(y), width, height);
    object.m_rectComputed = true;
    return true;
}

bool cdCoverDesign::Draw(cdGraphicObject& object, wxDC& dc, cdKeywordProvider* provider)
{
    if (!object.m_enabled || !IsDrawableRect(object.m_rect))
        return true;

    cdGraphicObjectStyle& style = object.m_style;
    const wxRect& rect = object.m_rect;

    // 1. Fill.
    if (style.m_backgroundStyle == cdBACKGROUND_COLOUR) {
        if (style.m_backgroundColour.IsOk()) {
            dc.SetBrush(wxBrush(style.m_backgroundColour));
            dc.SetPen(*wxTRANSPARENT_PEN);
            FillRect(dc, rect.x, rect.y, rect.width, rect.height);
        }
    }
    else {
        double sx = 1.0, sy = 1.0;
        dc.GetUserScale(&sx, &sy);
        if (style.m_image.m_size != 0) {
            // The picture is prepared at device size, so it is drawn unscaled.
            wxImage image;
            if (style.m_image.Load(image) && image.IsOk()) {
                const int pw = image.GetWidth();
                const int ph = image.GetHeight();
                style.m_naturalImageWidth = pw;
                style.m_naturalImageHeight = ph;
                int nw = pw, nh = ph;
                bool scaled = false;
                wxImageResizeQuality quality = wxIMAGE_QUALITY_NORMAL;
                if (style.m_backgroundStyle == cdBACKGROUND_STRETCHED_IMAGE && pw > 0 && ph > 0) {
                    const double f = std::max(static_cast<double>(rect.width) / pw,
                                              static_cast<double>(rect.height) / ph);
                    nw = TruncToInt(pw * f * sx);
                    nh = TruncToInt(ph * f * sy);
                    quality = wxIMAGE_QUALITY_HIGH;
                    scaled = true;
                }
                else if (object.m_scale != 100 || sx != 1.0) {
                    nw = TruncToInt(static_cast<double>(pw) * object.m_scale * sx / 100);
                    nh = TruncToInt(static_cast<double>(ph) * object.m_scale * sy / 100);
                    scaled = true;
                }
                if (scaled && (nw != pw || nh != ph)) {
                    // A picture scaled to nothing, or to more than a bitmap
                    // may hold, is not drawn.
                    if (IsDrawableSize(nw, nh))
                        image = image.Scale(nw, nh, quality);
                    else
                        image = wxImage();
                }
            }
            else {
                image = wxImage();
                style.m_naturalImageWidth = 0;
                style.m_naturalImageHeight = 0;
            }
            style.m_cachedImage = image.IsOk() ? wxBitmap(image) : wxNullBitmap;
        }

        if (style.m_cachedImage.IsOk()) {
            const wxBitmap& bitmap = style.m_cachedImage;
            dc.SetUserScale(1.0, 1.0);
            switch (style.m_backgroundStyle) {
            case cdBACKGROUND_IMAGE:
            case cdBACKGROUND_STRETCHED_IMAGE:
                dc.DrawBitmap(bitmap, TruncToInt(rect.x * sx), TruncToInt(rect.y * sy), true);
                break;
            case cdBACKGROUND_CENTRED_IMAGE: {
                const long long cx = rect.x + (static_cast<long long>(rect.width) - bitmap.GetWidth()) / 2;
                const long long cy = rect.y + (static_cast<long long>(rect.height) - bitmap.GetHeight()) / 2;
                dc.DrawBitmap(bitmap, TruncToInt(cx * sx), TruncToInt(cy * sy), true);
                break;
            }
            case cdBACKGROUND_TILED_IMAGE:
                TileBitmap(wxRect(TruncToInt(rect.x * sx), TruncToInt(rect.y * sy),
                                  TruncToInt(rect.width * sx), TruncToInt(rect.height * sy)),
                           dc, bitmap);
                break;
            default:
                break;
            }
            dc.SetUserScale(sx, sy);
        }
    }

    // 2. Borders.
    if (style.m_borderMode == cdBORDER_SINGLE || style.m_borderMode == cdBORDER_DOUBLE) {
        const int first = style.m_firstBorder.m_width;
        const int second = style.m_secondBorder.m_width;

        const wxColour c1 = style.m_firstBorder.m_colour.IsOk() ? style.m_firstBorder.m_colour
                                                                  : m_defaultTextColour;
        dc.SetPen(wxPen(c1, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(c1));
        DrawBorder(rect, first, dc);

        if (style.m_borderMode == cdBORDER_DOUBLE) {
            const wxColour gap = style.m_backgroundColour.IsOk() ? style.m_backgroundColour
                                                                 : m_defaultBackgroundColour;
            dc.SetPen(wxPen(gap, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(gap));
            DrawBorder(Shrink(rect, first), second, dc);

            const wxColour c2 = style.m_secondBorder.m_colour.IsOk() ? style.m_secondBorder.m_colour
                                                                       : m_defaultTextColour;
            dc.SetPen(wxPen(c2, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(c2));
            DrawBorder(Shrink(rect, ClampToInt(static_cast<long long>(first) + second)), second, dc);
        }
    }

    // 3. Text.
    if (!object.m_text.empty()) {
        wxString text = object.m_text;
        if (provider)
            provider->PerformSubstitutions(text);
        dc.SetFont(style.m_font.IsOk() ? style.m_font : m_defaultFont);
        dc.SetTextForeground(style.m_foregroundColour.IsOk() ? style.m_foregroundColour
                                                             : m_defaultTextColour);
        // A book's title or description may run to megabytes, and wrapping
        // measures every word: no more goes in than the rectangle can show, a
        // pixel's width a character, on every line it holds and the next.
        const long long lineHeight = std::max(1, dc.GetTextExtent(wxT("X")).GetHeight());
        const long long shown = std::max<long long>(1, rect.width) * (rect.height / lineHeight + 2);
        if (static_cast<long long>(text.length()) > shown)
            text = pnExcerpt(text, static_cast<size_t>(shown));
        // The layout takes only valid UTF-8: a character it cannot hold (a
        // surrogate alone, from a project, a template or a keyword's value)
        // is drawn as XML would hold it, U+FFFD, not dropped with its text.
        pnMakeXmlSafe(text);
        pnFormatText(dc, text, rect, pnFORMAT_TEXT_CENTRE_HORIZONTAL | pnFORMAT_TEXT_CENTRE_VERTICAL);
    }
    return true;
}

bool cdCoverDesign::DrawBorder(const wxRect& rect, int width, wxDC& dc)
{
    const long long x = rect.x, y = rect.y, w = rect.width, h = rect.height, b = width;
    FillRect(dc, x, y, w, b);
    FillRect(dc, x + w - b, y, b, h);
    FillRect(dc, x, y + h - b, w, b);
    FillRect(dc, x, y, b, h);
    return true;
}

bool cdCoverDesign::TileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap)
{
    if (!bitmap.IsOk() || rect.width <= 0 || rect.height <= 0)
        return true;
    const int bw = bitmap.GetWidth();
    const int bh = bitmap.GetHeight();
    if (bw <= 0 || bh <= 0)
        return true;

    // Tiles off the drawing area would be clipped away: start at the first
    // tile that reaches the visible part and stop after the last, so a huge
    // rectangle costs no more than the area it covers.
    const wxSize area = dc.GetSize();
    const long long left = std::max<long long>(rect.x, dc.DeviceToLogicalX(0));
    const long long top = std::max<long long>(rect.y, dc.DeviceToLogicalY(0));
    const long long right = std::min<long long>(static_cast<long long>(rect.x) + rect.width,
                                                dc.DeviceToLogicalX(area.x) + 1);
    const long long bottom = std::min<long long>(static_cast<long long>(rect.y) + rect.height,
                                                 dc.DeviceToLogicalY(area.y) + 1);
    if (left >= right || top >= bottom)
        return true;

    dc.SetClippingRegion(rect);
    wxMemoryDC source;
    source.SelectObjectAsSource(bitmap);
    const long long firstColumn = rect.x + (left - rect.x) / bw * bw;
    const long long firstRow = rect.y + (top - rect.y) / bh * bh;
    for (long long column = firstColumn; column < right; column += bw) {
        for (long long row = firstRow; row < bottom; row += bh)
            dc.Blit(static_cast<int>(column), static_cast<int>(row), bw, bh, &source, 0, 0, wxCOPY, false);
    }
    source.SelectObject(wxNullBitmap);
    dc.DestroyClippingRegion();
    return true;
}

void cdCoverDesign::CreateThumbnail(const wxSize& size, cdKeywordProvider* provider)
{
    const bool showOutlines = m_showOutlines;
    m_showOutlines = false;

    m_thumbnailBitmap = CreateDesign(provider, size);
    if (m_thumbnailBitmap.IsOk()) {
        wxImage image = m_thumbnailBitmap.ConvertToImage();
        if (image.GetWidth() > size.x || image.GetHeight() > size.y) {
            const double factor = std::min(static_cast<double>(size.x) / image.GetWidth(),
                                           static_cast<double>(size.y) / image.GetHeight());
            const int tw = static_cast<int>(image.GetWidth() * factor);
            const int th = static_cast<int>(image.GetHeight() * factor);
            if (IsDrawableSize(tw, th))
                image = image.Scale(tw, th, wxIMAGE_QUALITY_HIGH);
        }
        m_thumbnailImage.MakeImageBlock(image, wxBITMAP_TYPE_PNG, 80);
        m_thumbnailBitmap = wxBitmap(image);
    } else {
        // A design that cannot be drawn has no thumbnail: keeping the last one
        // would show (and store) a picture of another design.
        m_thumbnailImage.Clear();
    }

    m_showOutlines = showOutlines;
}
