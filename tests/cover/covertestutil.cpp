// Fixtures shared by the cover design tests.
#include "covertestutil.h"

#include "widgets/pncolourfonttext.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <cstring>

namespace covertest {

// A failed encoding is reported as a test failure without stopping the caller, which still gets
// the block as it was left.
wxImageBlock MakePictureBlock(int width, int height, const wxColour& colour, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxImageBlock block;
    EXPECT_TRUE(block.MakeImageBlock(image, type, 80));
    return block;
}

cdGraphicObject MakeObject(const wxString& name, int x, int y, int width, int height)
{
    cdGraphicObject object;
    // Init comes before the assignments, so nothing it sets can replace the values asked for.
    object.Init();
    object.m_name = name;
    object.m_x = x;
    object.m_y = y;
    object.m_width = width;
    object.m_height = height;
    return object;
}

// Fields not set here keep what MakeObject leaves in them.
cdCoverDesign MakeDefaultDesign()
{
    cdGraphicObject background = MakeObject(wxT("Background"), 0, 0, 600, 800);
    background.m_locked = true;
    background.m_style.m_backgroundStyle = cdBACKGROUND_COLOUR;
    background.m_style.m_borderMode = cdBORDER_SINGLE;
    background.m_style.m_firstBorder.m_width = 2;
    cdCoverDesign design;
    design.m_objects.Add(background);
    return design;
}

// The block's encoded bytes as a string. A block of size zero and one without data both give an
// empty string, so they compare equal.
static std::string BlockBytes(const wxImageBlock& block)
{
    if (block.m_size == 0 || !block.m_data)
        return std::string();
    // The size is passed along because picture data may hold zero bytes, at which a string built
    // from the pointer alone would end.
    return std::string(reinterpret_cast<const char*>(block.m_data), block.m_size);
}

static void ExpectBordersEqual(const cdGraphicBorderStyle& e, const cdGraphicBorderStyle& a, const wxString& where)
{
    EXPECT_EQ(e.m_colour, a.m_colour) << where;
    EXPECT_EQ(e.m_width, a.m_width) << where;
}

void ExpectStoredFieldsEqual(const cdCoverDesign& expected, const cdCoverDesign& actual)
{
    EXPECT_EQ(expected.m_designName, actual.m_designName);
    EXPECT_EQ(expected.m_designFileName, actual.m_designFileName);
    EXPECT_EQ(pnFontToString(expected.m_defaultFont), pnFontToString(actual.m_defaultFont));
    EXPECT_EQ(expected.m_defaultTextColour, actual.m_defaultTextColour);
    EXPECT_EQ(expected.m_defaultBackgroundColour, actual.m_defaultBackgroundColour);
    // The one check that ends the comparison: the loop below indexes both designs by the expected
    // count, so unequal counts must not reach it. It leaves only this function; the calling test
    // runs on.
    ASSERT_EQ(expected.m_objects.GetCount(), actual.m_objects.GetCount());
    for (size_t i = 0; i < expected.m_objects.GetCount(); ++i) {
        const cdGraphicObject& e = expected.m_objects[i];
        const cdGraphicObject& a = actual.m_objects[i];
        // Names the object in each failure by its index from zero and its expected name, as in
        // "object 1 (Title)".
        const wxString where = wxString::Format(wxT("object %zu (%s)"), i, e.m_name);
        EXPECT_EQ(e.m_name, a.m_name) << where;
        EXPECT_EQ(e.m_horizPositionMode, a.m_horizPositionMode) << where;
        EXPECT_EQ(e.m_vertPositionMode, a.m_vertPositionMode) << where;
        EXPECT_EQ(e.m_horizSizeMode, a.m_horizSizeMode) << where;
        EXPECT_EQ(e.m_vertSizeMode, a.m_vertSizeMode) << where;
        EXPECT_EQ(e.m_x, a.m_x) << where;
        EXPECT_EQ(e.m_y, a.m_y) << where;
        EXPECT_EQ(e.m_width, a.m_width) << where;
        EXPECT_EQ(e.m_height, a.m_height) << where;
        EXPECT_EQ(e.m_relativeTo, a.m_relativeTo) << where;
        EXPECT_EQ(e.m_locked, a.m_locked) << where;
        EXPECT_EQ(e.m_enabled, a.m_enabled) << where;
        EXPECT_EQ(e.m_type, a.m_type) << where;
        EXPECT_EQ(e.m_text, a.m_text) << where;
        EXPECT_EQ(e.m_scale, a.m_scale) << where;

        const cdGraphicObjectStyle& es = e.m_style;
        const cdGraphicObjectStyle& as = a.m_style;
        EXPECT_EQ(es.m_backgroundStyle, as.m_backgroundStyle) << where;
        EXPECT_EQ(es.m_image.m_imageType, as.m_image.m_imageType) << where;
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print the bytes of both pictures
        // in the test's output.
        EXPECT_TRUE(BlockBytes(es.m_image) == BlockBytes(as.m_image)) << where;
        EXPECT_EQ(es.m_naturalImageWidth, as.m_naturalImageWidth) << where;
        EXPECT_EQ(es.m_naturalImageHeight, as.m_naturalImageHeight) << where;
        EXPECT_EQ(es.m_imageFileName, as.m_imageFileName) << where;
        EXPECT_EQ(es.m_backgroundColour, as.m_backgroundColour) << where;
        EXPECT_EQ(es.m_foregroundColour, as.m_foregroundColour) << where;
        EXPECT_EQ(pnFontToString(es.m_font), pnFontToString(as.m_font)) << where;
        EXPECT_EQ(es.m_borderMode, as.m_borderMode) << where;
        ExpectBordersEqual(es.m_firstBorder, as.m_firstBorder, where + wxT(" first border"));
        ExpectBordersEqual(es.m_secondBorder, as.m_secondBorder, where + wxT(" second border"));
    }
}

// The point must lie inside the image. Transparency is not part of the result.
wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool ColoursNear(const wxColour& a, const wxColour& b)
{
    // The limit is inclusive and holds for each channel by itself: reds of 200 and 208 are near,
    // 200 and 209 are not, however well green and blue agree.
    const int tolerance = 8;
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance
           && std::abs(a.Blue() - b.Blue()) <= tolerance;
}

std::string RecordBytes(cdCoverDesign& design, bool thumbnail)
{
    StringOutputStream out;
    {
        wxDataOutputStream data(out, wxConvAuto());
        design.Write(out, data, thumbnail);
    }
    return out.m_bytes;
}

std::string TemplateFullOfNotes()
{
    const std::string end = recordbytes::EndRecord();
    // The first byte is the length of the name after it, 24 characters, so the two must change
    // together. Both byte strings are given explicit lengths because they contain zeros, which
    // would otherwise cut them short.
    const std::string header = std::string("\x18\x00\x00\x00", 4) + "quenlarkcoverdesign-utf8"
                               + std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
    // The count matches the two objects appended at the end, refused and cut.
    std::string head = LongRecord("design-count", 2);
    for (int i = 0; i < 40; ++i)
        head += StringRecord("x-future-" + std::to_string(i) + "-" + std::string(400, 'e'), "glow");
    const char* const numbers[] = {"object-x", "object-y", "object-width", "object-height", "object-scale"};
    // Two objects with the same five number fields: refused holds text in each, cut holds 12.5,
    // whose half is lost when a whole number is taken.
    std::string refused = StringRecord("object-name", "Background");
    std::string cut = StringRecord("object-name", "Band");
    for (const char* name : numbers) {
        refused += StringRecord(name, "not a number");
        cut += recordbytes::Counted("double") + recordbytes::Counted(name) + recordbytes::Extended(12.5);
    }
    // One end record follows the design's own records, and four follow each object; the order and
    // number of them matter to whoever reads the stream.
    return header + head + end + refused + end + end + end + end + cut + end + end + end + end;
}

} // namespace covertest
