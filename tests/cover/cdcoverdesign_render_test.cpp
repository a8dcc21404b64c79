// The cover design renderer: canvas and render scale, object rectangles,
// fills, pictures, borders, texts, outlines, thumbnails, and sizes from files
// that no bitmap could hold.
#include "covertestutil.h"
#include "picturefixtures.h"
#include "testutil.h"

#include "cover/cdcoverdesign.h"
#include "model/cdkeywordprovider.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <climits>
#include <cstring>
#include <string>

using namespace covertest;

namespace {

// A design whose canvas is the given size, with a white background object.
cdCoverDesign MakeCanvas(int width, int height)
{
    cdCoverDesign design;
    design.m_objects.Add(MakeObject(wxT("Background"), 0, 0, width, height));
    design.m_showOutlines = false;
    return design;
}

// Renders at full size without outlines and returns the picture.
wxImage Render(cdCoverDesign& design, cdKeywordProvider* provider = nullptr)
{
    const wxBitmap bitmap = design.CreateDesign(provider, wxDefaultSize);
    EXPECT_TRUE(bitmap.IsOk());
    return bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
}

// Whether any pixel of the rectangle differs from the colour.
bool AnyPixelDiffers(const wxImage& image, const wxRect& rect, const wxColour& colour)
{
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x)
            if (PixelAt(image, x, y) != colour)
                return true;
    return false;
}

} // namespace

TEST(CoverDesignRenderer, RenderScaleFitsTheWantedSizeAndNeverEnlarges)
{
    struct Case {
        wxSize wanted;
        wxSize expected;
    } cases[] = {
        {wxSize(300, 300), wxSize(225, 300)},
        {wxSize(1000, 1000), wxSize(600, 800)},
        {wxDefaultSize, wxSize(600, 800)},
        {wxSize(-1, 10), wxSize(600, 800)},
        {wxSize(700, 500), wxSize(375, 500)},
        {wxSize(600, 800), wxSize(600, 800)},
    };
    for (const Case& c : cases) {
        cdCoverDesign design = MakeCanvas(600, 800);
        const wxBitmap bitmap = design.CreateDesign(nullptr, c.wanted);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(c.expected, bitmap.GetSize()) << c.wanted.x << " x " << c.wanted.y;
    }

    cdCoverDesign noBackground;
    EXPECT_EQ(wxSize(400, 600), noBackground.CreateDesign(nullptr, wxDefaultSize).GetSize());
}

TEST(CoverDesignRenderer, DefaultDesignRendersAtItsCanvasSize)
{
    cdCoverDesign design = MakeDefaultDesign();
    design.m_showOutlines = false;
    const wxImage image = Render(design);
    ASSERT_EQ(wxSize(600, 800), image.GetSize());
    EXPECT_PRED2(ColoursNear, *wxBLACK, PixelAt(image, 0, 0)) << "the 2-pixel border";
    EXPECT_PRED2(ColoursNear, *wxBLACK, PixelAt(image, 599, 799));
    EXPECT_PRED2(ColoursNear, *wxBLACK, PixelAt(image, 1, 400));
    EXPECT_EQ(*wxWHITE, PixelAt(image, 2, 400));
    EXPECT_EQ(*wxWHITE, PixelAt(image, 300, 400));
}

TEST(CoverDesignRenderer, RectanglesFollowPositionAndSizeRules)
{
    struct Case {
        const char* what;
        int hPos, x, hSize, width;
        wxString relativeTo;
        int expectedX, expectedWidth;
    } cases[] = {
        {"centred 100 on 401", cdPOSITION_CENTRE, 999, cdSIZE_ABSOLUTE, 100, wxT("<none>"), 150, 100},
        {"centred 101 on 401", cdPOSITION_CENTRE, 0, cdSIZE_ABSOLUTE, 101, wxT("<none>"), 150, 101},
        {"centred wider than the canvas", cdPOSITION_CENTRE, 0, cdSIZE_ABSOLUTE, 501, wxT("<none>"), -50, 501},
        {"percentage width truncates", cdPOSITION_ABSOLUTE, 0, cdSIZE_PERCENTAGE, 33, wxT("<none>"), 0, 132},
        {"negative percentage truncates toward zero", cdPOSITION_PERCENTAGE, -10, cdSIZE_ABSOLUTE, 5, wxT("<none>"), -40, 5},
        {"relative to the canvas by name", cdPOSITION_PERCENTAGE, 50, cdSIZE_ABSOLUTE, 5, wxT("Background"), 200, 5},
        {"relative to itself", cdPOSITION_PERCENTAGE, 50, cdSIZE_ABSOLUTE, 5, wxT("Probe"), 200, 5},
        {"relative to a missing name", cdPOSITION_PERCENTAGE, 50, cdSIZE_ABSOLUTE, 5, wxT("Nobody"), 200, 5},
        {"relative to an object", cdPOSITION_PERCENTAGE, 50, cdSIZE_PERCENTAGE, 50, wxT("Anchor"), 150, 100},
        {"centred in an object", cdPOSITION_CENTRE, 0, cdSIZE_ABSOLUTE, 20, wxT("Anchor"), 140, 20},
    };
    for (const Case& c : cases) {
        cdCoverDesign design = MakeCanvas(401, 300);
        design.m_objects.Add(MakeObject(wxT("Anchor"), 50, 60, 200, 100));
        cdGraphicObject probe = MakeObject(wxT("Probe"), c.x, 0, c.width, 10);
        probe.m_horizPositionMode = c.hPos;
        probe.m_horizSizeMode = c.hSize;
        probe.m_relativeTo = c.relativeTo;
        design.m_objects.Add(probe);
        design.CreateDesign(nullptr, wxDefaultSize);
        const wxRect& rect = design.FindObject(wxT("Probe"))->m_rect;
        EXPECT_EQ(c.expectedX, rect.x) << c.what;
        EXPECT_EQ(c.expectedWidth, rect.width) << c.what;
    }
}

TEST(CoverDesignRenderer, CircularReferencesFallBackToTheCanvas)
{
    cdCoverDesign design = MakeCanvas(400, 400);
    cdGraphicObject a = MakeObject(wxT("A"), 10, 10, 100, 100);
    a.m_relativeTo = wxT("B");
    cdGraphicObject b = MakeObject(wxT("B"), 5, 5, 50, 50);
    b.m_relativeTo = wxT("A");
    design.m_objects.Add(a);
    design.m_objects.Add(b);
    design.CreateDesign(nullptr, wxDefaultSize);
    // A is first placed on the canvas, B against it, and A, finishing, against B.
    EXPECT_EQ(wxRect(15, 15, 50, 50), design.FindObject(wxT("B"))->m_rect);
    EXPECT_EQ(wxRect(25, 25, 100, 100), design.FindObject(wxT("A"))->m_rect);
}

// The rectangles of many objects are computed in time linear in them: no
// object looks for its reference, or for the canvas object, among all the
// others, nor for a name among those on the chain of references being
// computed.  Each object is placed one pixel to the right of its reference,
// in a design without a "Background" (whose canvas is looked for, in vain,
// among every object), against a tenth as many: chained forward (each
// object's reference computed before it), as many as a design may hold, and
// backward (each object's reference the one after it, so that the first
// computes the whole chain through, one call within another).
TEST(CoverDesignRenderer, RectanglesOfManyObjectsAreComputedInTimeLinearInThem)
{
    const auto chained = [](size_t count, bool backward) {
        cdCoverDesign design;
        design.m_showOutlines = false;
        for (size_t i = 0; i < count; ++i) {
            const bool placed = backward ? i + 1 < count : i > 0;
            cdGraphicObject object = MakeObject(wxString::Format(wxT("Box %zu"), i), placed ? 1 : 0, 0, 10, 10);
            if (placed)
                object.m_relativeTo = wxString::Format(wxT("Box %zu"), backward ? i + 1 : i - 1);
            object.m_enabled = false;   // placed, not drawn
            design.m_objects.Add(object);
        }
        return design;
    };
    // Rendered a few times over, so that the work takes longer than the
    // clock's grain.
    const auto render = [](cdCoverDesign& design) {
        for (int i = 0; i < 5; ++i)
            design.CreateDesign(nullptr, wxSize(100, 100));
    };
    const struct {
        const char* order;
        size_t most;   // a backward chain is computed as deep as it is long
        bool backward;
    } rows[] = {
        {"forward", size_t(cdMAX_DESIGN_OBJECTS), false},
        {"backward", 5000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.order);
        cdCoverDesign many = chained(row.most, row.backward), fewer = chained(row.most / 10, row.backward);
        // Some twenty times the work for ten times the objects (a larger
        // table of names takes longer to reach); looked for among them, or
        // along the chain, some 65 times and more.
        const double most = 50;
        const testutil::Costs costs = testutil::CompareCosts([&] { render(many); }, [&] { render(fewer); }, most);
        EXPECT_LT(costs.Ratio(), most) << costs.Text();
        const size_t last = row.backward ? 0 : row.most - 1;
        EXPECT_EQ(wxRect(int(row.most) - 1, 0, 10, 10), many.m_objects[last].m_rect);
    }
}

TEST(CoverDesignRenderer, DoubleBorderDrawsBorderGapAndInnerBorder)
{
    cdCoverDesign design = MakeCanvas(100, 50);
    cdGraphicObject& background = design.m_objects[0];
    background.m_style.m_backgroundColour = wxColour(0, 0, 255);
    background.m_style.m_borderMode = cdBORDER_DOUBLE;
    background.m_style.m_firstBorder.m_width = 4;
    background.m_style.m_firstBorder.m_colour = wxColour(255, 0, 0);
    background.m_style.m_secondBorder.m_width = 2;
    background.m_style.m_secondBorder.m_colour = wxColour(0, 255, 0);
    const wxImage image = Render(design);

    struct Probe {
        int inset;
        wxColour colour;
    } probes[] = {
        {0, wxColour(255, 0, 0)}, {3, wxColour(255, 0, 0)}, {4, wxColour(0, 0, 255)},
        {5, wxColour(0, 0, 255)}, {6, wxColour(0, 255, 0)}, {7, wxColour(0, 255, 0)},
        {8, wxColour(0, 0, 255)},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(p.colour, PixelAt(image, p.inset, 25)) << "left, inset " << p.inset;
        EXPECT_EQ(p.colour, PixelAt(image, 50, p.inset)) << "top, inset " << p.inset;
        EXPECT_EQ(p.colour, PixelAt(image, 99 - p.inset, 25)) << "right, inset " << p.inset;
        EXPECT_EQ(p.colour, PixelAt(image, 50, 49 - p.inset)) << "bottom, inset " << p.inset;
    }
}

TEST(CoverDesignRenderer, InvalidColoursFallBackToTheDesignDefaults)
{
    cdCoverDesign design = MakeCanvas(60, 60);
    design.m_defaultBackgroundColour = wxColour(10, 20, 30);
    design.m_defaultTextColour = wxColour(200, 0, 200);
    cdGraphicObject box = MakeObject(wxT("Box"), 10, 10, 40, 40);
    box.m_style.m_backgroundColour = wxNullColour;
    box.m_style.m_borderMode = cdBORDER_SINGLE;
    box.m_style.m_firstBorder.m_colour = wxNullColour;
    box.m_style.m_firstBorder.m_width = 3;
    design.m_objects[0].m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    design.m_objects.Add(box);
    const wxImage image = Render(design);
    EXPECT_EQ(wxColour(10, 20, 30), PixelAt(image, 30, 30)) << "no fill: the cleared canvas shows";
    EXPECT_EQ(wxColour(200, 0, 200), PixelAt(image, 11, 30)) << "the border in the default text colour";
}

TEST(CoverDesignRenderer, OutlinesSkipTheCanvasAndIncludeDisabledObjects)
{
    cdCoverDesign design = MakeCanvas(100, 100);
    design.m_showOutlines = true;
    design.m_outlinePen = wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID);
    cdGraphicObject hidden = MakeObject(wxT("Hidden"), 20, 20, 40, 40);
    hidden.m_enabled = false;
    hidden.m_style.m_backgroundColour = *wxBLUE;
    design.m_objects.Add(hidden);
    const wxImage image = design.CreateDesign(nullptr, wxDefaultSize).ConvertToImage();
    EXPECT_EQ(*wxWHITE, PixelAt(image, 40, 40)) << "a disabled object is not filled";
    EXPECT_EQ(wxColour(255, 0, 0), PixelAt(image, 20, 40)) << "but it is outlined";
    EXPECT_EQ(*wxWHITE, PixelAt(image, 0, 50)) << "the canvas is never outlined";
}

TEST(CoverDesignRenderer, PicturesAreScaledPlacedAndTiled)
{
    const wxColour red(255, 0, 0);
    const wxColour white(255, 255, 255);

    // A stretched 200 x 100 picture in a 100 x 100 rectangle covers it and
    // overflows to the right.
    {
        cdCoverDesign design = MakeCanvas(300, 200);
        cdGraphicObject pic = MakeObject(wxT("Pic"), 0, 0, 100, 100);
        pic.m_style.m_backgroundStyle = cdBACKGROUND_STRETCHED_IMAGE;
        pic.m_style.m_image = MakePictureBlock(200, 100, red);
        design.m_objects.Add(pic);
        const wxImage image = Render(design);
        EXPECT_EQ(wxSize(200, 100), design.m_objects[1].m_style.m_cachedImage.GetSize());
        EXPECT_EQ(red, PixelAt(image, 199, 99));
        EXPECT_EQ(white, PixelAt(image, 200, 50));
        EXPECT_EQ(white, PixelAt(image, 50, 100));
    }
    // Scale 50 at render scale 0.5 draws a quarter of the picture's size.
    {
        cdCoverDesign design = MakeCanvas(400, 400);
        cdGraphicObject pic = MakeObject(wxT("Pic"), 100, 100, 80, 80);
        pic.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
        pic.m_scale = 50;
        pic.m_style.m_image = MakePictureBlock(80, 40, red);
        design.m_objects.Add(pic);
        const wxImage image = design.CreateDesign(nullptr, wxSize(200, 200)).ConvertToImage();
        ASSERT_EQ(wxSize(200, 200), image.GetSize());
        EXPECT_EQ(wxSize(20, 10), design.m_objects[1].m_style.m_cachedImage.GetSize());
        EXPECT_EQ(80, design.m_objects[1].m_style.m_naturalImageWidth);
        EXPECT_EQ(red, PixelAt(image, 50, 50));
        EXPECT_EQ(red, PixelAt(image, 69, 59));
        EXPECT_EQ(white, PixelAt(image, 70, 50));
        EXPECT_EQ(white, PixelAt(image, 50, 60));
    }
    // A centred picture sits in the middle of its rectangle.
    {
        cdCoverDesign design = MakeCanvas(100, 100);
        cdGraphicObject pic = MakeObject(wxT("Pic"), 0, 0, 100, 100);
        pic.m_style.m_backgroundStyle = cdBACKGROUND_CENTRED_IMAGE;
        pic.m_style.m_image = MakePictureBlock(20, 10, red);
        design.m_objects.Add(pic);
        const wxImage image = Render(design);
        EXPECT_FALSE(AnyPixelDiffers(image, wxRect(40, 45, 20, 10), red));
        EXPECT_EQ(white, PixelAt(image, 39, 50));
        EXPECT_EQ(white, PixelAt(image, 60, 50));
    }
    // Tiles repeat and the last ones are cut at the rectangle's edge.
    {
        cdCoverDesign design = MakeCanvas(100, 100);
        wxImage tile(10, 10);
        tile.SetRGB(wxRect(0, 0, 10, 10), 0, 0, 255);
        tile.SetRGB(0, 0, 255, 0, 0);
        wxImageBlock block;
        ASSERT_TRUE(block.MakeImageBlock(tile, wxBITMAP_TYPE_PNG, 80));
        cdGraphicObject pic = MakeObject(wxT("Pic"), 5, 5, 25, 15);
        pic.m_style.m_backgroundStyle = cdBACKGROUND_TILED_IMAGE;
        pic.m_style.m_image = block;
        design.m_objects.Add(pic);
        const wxImage image = Render(design);
        EXPECT_EQ(red, PixelAt(image, 5, 5));
        EXPECT_EQ(red, PixelAt(image, 15, 5));
        EXPECT_EQ(red, PixelAt(image, 25, 15));
        EXPECT_EQ(wxColour(0, 0, 255), PixelAt(image, 29, 19)) << "partial tile";
        EXPECT_EQ(white, PixelAt(image, 30, 10)) << "clipped at the right edge";
        EXPECT_EQ(white, PixelAt(image, 10, 20)) << "clipped at the bottom edge";
    }
    // Bytes that are no picture draw nothing and reset the natural size.
    {
        cdCoverDesign design = MakeCanvas(50, 50);
        cdGraphicObject pic = MakeObject(wxT("Pic"), 0, 0, 50, 50);
        pic.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
        pic.m_style.m_image = MakePictureBlock(5, 5, red);
        memset(pic.m_style.m_image.m_data, 0x33, pic.m_style.m_image.m_size);
        pic.m_style.m_borderMode = cdBORDER_SINGLE;
        design.m_objects.Add(pic);
        const wxImage image = Render(design);
        EXPECT_EQ(0, design.m_objects[1].m_style.m_naturalImageWidth);
        EXPECT_EQ(white, PixelAt(image, 25, 25));
        EXPECT_EQ(*wxBLACK, PixelAt(image, 0, 25)) << "the border is still drawn";
    }
    // Neither is a picture whose header claims more than the picture budget
    // (the toolkit would decode it, filling out the missing data with grey).
    {
        cdCoverDesign design = MakeCanvas(50, 50);
        cdGraphicObject pic = MakeObject(wxT("Pic"), 0, 0, 50, 50);
        pic.m_style.m_backgroundStyle = cdBACKGROUND_STRETCHED_IMAGE;
        const std::string claiming = testutil::ClaimingJpeg();
        pic.m_style.m_image.m_data = new unsigned char[claiming.size()];
        memcpy(pic.m_style.m_image.m_data, claiming.data(), claiming.size());
        pic.m_style.m_image.m_size = claiming.size();
        pic.m_style.m_image.m_imageType = wxBITMAP_TYPE_JPEG;
        pic.m_style.InvalidateImageCache();
        design.m_objects.Add(pic);
        design.m_objects[1].m_style.FindOriginalImageSize();
        EXPECT_EQ(-1, design.m_objects[1].m_style.m_naturalImageWidth) << "not measured by decoding";
        const wxImage image = Render(design);
        EXPECT_EQ(0, design.m_objects[1].m_style.m_naturalImageWidth);
        EXPECT_FALSE(design.m_objects[1].m_style.m_cachedImage.IsOk());
        EXPECT_EQ(white, PixelAt(image, 25, 25));
    }
}

// A 300x200 white canvas with one transparent text object, black 24-point
// "%TITLE%", at 50,50 and 200x100.
static cdCoverDesign TitleDesign()
{
    cdCoverDesign design = MakeCanvas(300, 200);
    cdGraphicObject text = MakeObject(wxT("Title"), 50, 50, 200, 100);
    text.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    text.m_style.m_foregroundColour = wxColour(0, 0, 0);
    text.m_style.m_font = wxFont(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    text.m_text = wxT("%TITLE%");
    design.m_objects.Add(text);
    return design;
}

TEST(CoverDesignRenderer, TextGetsKeywordsAndStaysInsideItsRectangle)
{
    wxString title = wxT("WWWW");
    cdKeywordProvider provider;
    provider.AddKeyword(wxT("%TITLE%"), &title);

    cdCoverDesign design = TitleDesign();

    const wxImage withTitle = Render(design, &provider);
    EXPECT_TRUE(AnyPixelDiffers(withTitle, wxRect(50, 50, 200, 100), *wxWHITE));
    EXPECT_FALSE(AnyPixelDiffers(withTitle, wxRect(0, 0, 300, 50), *wxWHITE)) << "nothing above";
    EXPECT_FALSE(AnyPixelDiffers(withTitle, wxRect(0, 150, 300, 50), *wxWHITE)) << "nothing below";

    // The value is read at drawing time, and without a provider the keyword
    // itself is drawn: both change the picture.
    title = wxT("I");
    const wxImage narrow = Render(design, &provider);
    int inkWide = 0, inkNarrow = 0;
    for (int y = 50; y < 150; ++y)
        for (int x = 50; x < 250; ++x) {
            inkWide += PixelAt(withTitle, x, y) != *wxWHITE;
            inkNarrow += PixelAt(narrow, x, y) != *wxWHITE;
        }
    EXPECT_GT(inkWide, inkNarrow * 2);
}

// A title of megabytes (a project from elsewhere) draws as fast as a short
// one and looks as its start does: wrapping it whole measured every word.
TEST(CoverDesignRenderer, TextOfMegabytesDrawsInTimeAsItsStartDoes)
{
    wxString title;
    title.reserve((16u << 20) + 16);
    while (title.length() < (16u << 20))
        title += wxT("Long title \u00e9 ");
    cdKeywordProvider provider;
    provider.AddKeyword(wxT("%TITLE%"), &title);

    // The start overflows the rectangle too, so the same lines show.
    wxString start = title.Left(1000);
    cdKeywordProvider startProvider;
    startProvider.AddKeyword(wxT("%TITLE%"), &start);

    cdCoverDesign design = TitleDesign();

    // What no renderer can spare is putting the whole title in place of its
    // keyword: copying 64 MB into fresh memory, which costs several times
    // the start's drawing, and more still while other programs share the
    // memory bus.  The reference pays that too, so the whole costs at most
    // about as much as it does, idle or beside a busy machine's other work;
    // measuring every word took 70 s, hundreds of times as much.
    wxImage whole, start1000;
    size_t substituted = 0;
    const double most = 10.0;
    const testutil::Costs costs = testutil::CompareCosts([&] { whole = Render(design, &provider); },
                                                         [&] {
                                                             start1000 = Render(design, &startProvider);
                                                             wxString text = design.m_objects.Last().m_text;
                                                             provider.PerformSubstitutions(text);
                                                             substituted = text.length();
                                                         },
                                                         most);
    EXPECT_EQ(title.length(), substituted) << "the reference put the whole title in";
    EXPECT_LT(costs.Ratio(), most) << costs.Text();
    ASSERT_TRUE(whole.IsOk() && start1000.IsOk());
    EXPECT_EQ(0, memcmp(whole.GetData(), start1000.GetData(), size_t(whole.GetWidth()) * whole.GetHeight() * 3));
}

// A text with a character no UTF-8 can hold (a surrogate alone, as a
// project or template from elsewhere may give one) reaches the text layout
// as valid UTF-8, the character drawn as U+FFFD, like the XML the program
// writes: the layout warned of every such text and drew nothing of it.
TEST(CoverDesignRenderer, TextsWithCharactersUtf8CannotHoldDrawTheReplacement)
{
    const wxString high(wxUniChar(0xD800)), low(wxUniChar(0xDC00)), fffd(wxUniChar(0xFFFD));
    const struct {
        const char* where;
        wxString text;      // the object's
        wxString title;     // %TITLE%'s value
        wxString drawn;     // drawn as this text would be
    } rows[] = {
        {"a high surrogate alone in the text", wxT("A") + high + wxT("B"), wxT(""), wxT("A") + fffd + wxT("B")},
        {"a low surrogate alone in the text", low + wxT(" AB"), wxT(""), fffd + wxT(" AB")},
        {"a pair the wrong way round", wxT("A") + low + high, wxT(""), wxT("A") + fffd + fffd},
        {"a surrogate in a keyword's value", wxT("%TITLE%"), wxT("AB") + high, wxT("AB") + fffd},
        {"a surrogate beside a keyword", high + wxT("%TITLE%"), wxT("AB"), fffd + wxT("AB")},
        {"a zero character, dropped", wxT("A") + wxString(wxUniChar(0)) + wxT("B"), wxT(""), wxT("AB")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        wxString title = row.title;
        cdKeywordProvider provider;
        provider.AddKeyword(wxT("%TITLE%"), &title);
        cdCoverDesign design = TitleDesign();
        design.m_objects[1].m_text = row.text;
        wxImage drawn;
        std::string warnings;
        {
            testutil::StandardErrorCapture held;
            drawn = Render(design, &provider);
            warnings = held.Text();
        }
        EXPECT_EQ("", warnings);
        design.m_objects[1].m_text = row.drawn;
        const wxImage expected = Render(design, nullptr);
        ASSERT_TRUE(drawn.IsOk() && expected.IsOk());
        EXPECT_TRUE(AnyPixelDiffers(drawn, wxRect(50, 50, 200, 100), *wxWHITE));
        EXPECT_EQ(0, memcmp(drawn.GetData(), expected.GetData(), size_t(drawn.GetWidth()) * drawn.GetHeight() * 3));
    }
}

TEST(CoverDesignRenderer, BitmapIsReusedButEarlierResultsKeepTheirPicture)
{
    cdCoverDesign design = MakeCanvas(40, 40);
    design.m_objects[0].m_style.m_backgroundColour = wxColour(255, 0, 0);
    const wxBitmap first = design.CreateDesign(nullptr, wxDefaultSize);
    design.m_objects[0].m_style.m_backgroundColour = wxColour(0, 255, 0);
    const wxBitmap second = design.CreateDesign(nullptr, wxDefaultSize);
    EXPECT_EQ(wxColour(255, 0, 0), PixelAt(first.ConvertToImage(), 20, 20));
    EXPECT_EQ(wxColour(0, 255, 0), PixelAt(second.ConvertToImage(), 20, 20));
    EXPECT_EQ(wxSize(40, 40), design.m_renderedBitmap.GetSize());
}

TEST(CoverDesignRenderer, ThumbnailFitsItsBoxAndRestoresOutlines)
{
    cdCoverDesign design = MakeDefaultDesign();
    design.m_showOutlines = true;
    design.CreateThumbnail(wxSize(100, 100), nullptr);
    EXPECT_TRUE(design.m_showOutlines);
    EXPECT_EQ(wxSize(75, 100), design.m_thumbnailBitmap.GetSize());
    EXPECT_EQ(wxBITMAP_TYPE_PNG, design.m_thumbnailImage.m_imageType);
    wxImage decoded;
    ASSERT_TRUE(design.m_thumbnailImage.Load(decoded));
    EXPECT_EQ(wxSize(75, 100), decoded.GetSize());
}

TEST(CoverDesignRenderer, SizesNoBitmapCouldHoldAreRefused)
{
    // Canvases that cannot be rendered give an invalid bitmap, no assertion.
    const wxSize badCanvases[] = {wxSize(0, 800), wxSize(600, 0), wxSize(-600, 800),
                                  wxSize(600, -1), wxSize(INT_MAX, INT_MAX), wxSize(100000, 10),
                                  wxSize(15000, 15000)};
    for (const wxSize& canvas : badCanvases) {
        // A design with a thumbnail of its earlier, drawable state.
        cdCoverDesign design = MakeCanvas(600, 800);
        design.CreateThumbnail(wxSize(100, 100), nullptr);
        ASSERT_TRUE(design.m_thumbnailImage.IsOk());
        design.m_objects[0].m_width = canvas.x;
        design.m_objects[0].m_height = canvas.y;
        EXPECT_FALSE(cdCoverDesign::IsValidCanvasSize(canvas));
        EXPECT_FALSE(design.CreateDesign(nullptr, wxDefaultSize).IsOk()) << canvas.x << " x " << canvas.y;
        design.CreateThumbnail(wxSize(100, 100), nullptr);
        EXPECT_FALSE(design.m_thumbnailBitmap.IsOk());
        EXPECT_FALSE(design.m_thumbnailImage.IsOk()) << "the previous design's picture is gone";
    }
    cdCoverDesign design = MakeCanvas(600, 800);
    EXPECT_FALSE(design.CreateDesign(nullptr, wxSize(0, 0)).IsOk()) << "nothing fits in 0 x 0";
    EXPECT_EQ(wxSize(1, 100), MakeCanvas(10, 1000).CreateDesign(nullptr, wxSize(100, 100)).GetSize());

    // Objects with impossible sizes or scales are skipped; the rest is drawn,
    // quickly and without a huge allocation.
    cdCoverDesign objects = MakeCanvas(200, 200);
    struct Odd {
        int x, y, width, height, style, scale;
    } odd[] = {
        {0, 0, INT_MAX, INT_MAX, cdBACKGROUND_COLOUR, 100},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, cdBACKGROUND_TILED_IMAGE, 100},
        {0, 0, 200, 200, cdBACKGROUND_TILED_IMAGE, 1},
        {-999000, -999000, 1000000, 1000000, cdBACKGROUND_TILED_IMAGE, 100},
        {0, 0, 50, 50, cdBACKGROUND_IMAGE, INT_MAX},
        {0, 0, 50, 50, cdBACKGROUND_IMAGE, -100},
        {0, 0, 50, 50, cdBACKGROUND_CENTRED_IMAGE, 0},
        {0, 0, 2000000000, 10, cdBACKGROUND_STRETCHED_IMAGE, 100},
        {0, 0, -50, -50, cdBACKGROUND_COLOUR, 100},
        {0, 0, 200, 200, cdBACKGROUND_TRANSPARENT, 100},
    };
    // The same objects at sizes the canvas holds, drawn whole, are what the
    // odd ones cost at most a few times over.  The outline of a rectangle a
    // million pixels wide, which the toolkit strokes, costs ten times all the
    // rest: the ordinary design outlines the same rectangles, with nothing in
    // them.
    cdCoverDesign ordinary = MakeCanvas(200, 200);
    for (const Odd& o : odd) {
        cdGraphicObject outline = MakeObject(wxT("Outline"), o.x, o.y, o.width, o.height);
        outline.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
        ordinary.m_objects.Add(outline);
        for (const bool isOdd : {true, false}) {
            cdGraphicObject object =
                isOdd ? MakeObject(wxT("Odd"), o.x, o.y, o.width, o.height) : MakeObject(wxT("Ordinary"), 0, 0, 50, 50);
            object.m_style.m_backgroundStyle = o.style;
            object.m_style.m_backgroundColour = *wxRED;
            object.m_style.m_image = MakePictureBlock(4, 4, *wxRED);
            object.m_style.m_borderMode = cdBORDER_DOUBLE;
            object.m_style.m_firstBorder.m_width = isOdd ? INT_MAX : 4;
            object.m_scale = isOdd ? o.scale : 100;
            object.m_text = wxT("text");
            object.m_style.m_font = wxFont(wxFontInfo(cdMAX_FONT_POINT_SIZE));
            (isOdd ? objects : ordinary).m_objects.Add(object);
        }
    }
    for (cdCoverDesign* each : {&objects, &ordinary}) {
        cdGraphicObject last = MakeObject(wxT("Last"), 150, 150, 50, 50);
        last.m_style.m_backgroundColour = wxColour(0, 0, 255);
        each->m_objects.Add(last);
        each->m_showOutlines = true;
    }
    wxImage image;
    wxSize shrunk;
    const double most = 15.0;
    const testutil::Costs costs = testutil::CompareCosts(
        [&] {
            image = objects.CreateDesign(nullptr, wxDefaultSize).ConvertToImage();
            shrunk = objects.CreateDesign(nullptr, wxSize(100, 100)).GetSize();
        },
        [&] {
            ordinary.CreateDesign(nullptr, wxDefaultSize).ConvertToImage();
            ordinary.CreateDesign(nullptr, wxSize(100, 100));
        },
        most);
    ASSERT_EQ(wxSize(200, 200), image.GetSize());
    EXPECT_EQ(wxColour(0, 0, 255), PixelAt(image, 175, 175));
    EXPECT_EQ(wxSize(100, 100), shrunk) << "shrunk too";
    EXPECT_LT(costs.Ratio(), most) << costs.Text();

    // A stored scale that would make a picture larger than any bitmap leaves
    // the object's size within int.
    cdGraphicObject sized = MakeObject(wxT("Sized"), 0, 0, 1, 1);
    sized.m_scale = INT_MAX;
    sized.m_style.m_image = MakePictureBlock(300, 200, *wxRED);
    sized.m_style.InvalidateImageCache();
    sized.ApplySizeFromImage();
    EXPECT_EQ(INT_MAX, sized.m_width);
}
