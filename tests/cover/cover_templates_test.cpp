// The cover templates shipped in resources/templates: each reads, renders at
// its canvas size, fits a thumbnail and writes back byte for byte.  With
// PIMBREL_WRITE_TEMPLATES=1 in the environment the same file first (re)makes
// those templates from the designs below; PIMBREL_COVER_PREVIEW_DIR names a
// folder that then receives a PNG rendering of each.
#include "covertestutil.h"

#include "cover/cdcoverdesign.h"
#include "model/cdkeywordprovider.h"
#include "widgets/pncolourfonttext.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdlib>

using namespace covertest;

namespace {

// The path comes from the compile-time PIMBREL_SOURCE_DIR, so the test reads the templates in the
// source tree, and a run that writes templates changes them there.
wxString TemplatesDir()
{
    return wxString::FromUTF8(PIMBREL_SOURCE_DIR) + wxT("/resources/templates");
}

// The object starts with no size or position, so each caller places it with PlaceAcross before
// adding it. Keywords such as %TITLE% stay in the text as they are; the provider handed to
// CreateDesign supplies the book's values.
cdGraphicObject MakeText(const wxString& name, const wxString& text, const wxString& font, const wxColour& colour)
{
    cdGraphicObject object = MakeObject(name, 0, 0, 0, 0);
    object.m_type = 1;
    object.m_text = text;
    object.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    object.m_style.m_font = pnStringToFont(font);
    object.m_style.m_foregroundColour = colour;
    return object;
}

// Percentages of the reference object, centred across it.
void PlaceAcross(cdGraphicObject& object, const wxString& relativeTo, int y, int width, int height)
{
    // Against the 600 by 800 background, y 16, width 84 and height 32 give a box 504 wide and 256
    // high whose top is at 128. Both size modes and the height are overwritten here, so a caller
    // that wants other values sets them after this call.
    object.m_relativeTo = relativeTo;
    object.m_horizPositionMode = cdPOSITION_CENTRE;
    object.m_vertPositionMode = cdPOSITION_PERCENTAGE;
    object.m_horizSizeMode = cdSIZE_PERCENTAGE;
    object.m_vertSizeMode = cdSIZE_PERCENTAGE;
    object.m_y = y;
    object.m_width = width;
    object.m_height = height;
}

// The stock font depends on the desktop's settings; a shipped template names
// its fonts, so it reads and draws the same everywhere.
cdCoverDesign& NameAllFonts(cdCoverDesign& design)
{
    const wxFont plain = pnStringToFont(wxT("12,74,90,90,0,DejaVu Sans"));
    design.m_defaultFont = plain;
    // Only objects still on the stock font change; fonts named through MakeText stay. An object
    // added after this loop would keep the stock font, so the builders call this last.
    for (size_t i = 0; i < design.m_objects.GetCount(); ++i) {
        if (design.m_objects[i].m_style.m_font == *wxSWISS_FONT)
            design.m_objects[i].m_style.m_font = plain;
    }
    // This refers to the caller's local design; the builders return by value, so the design is
    // copied out before that local is destroyed.
    return design;
}

// The canvas size the test checks, 600 by 800, is set here. Other objects name "Background" as
// their reference, so the name has to match theirs exactly.
cdGraphicObject MakeBackground(const wxColour& colour)
{
    cdGraphicObject background = MakeObject(wxT("Background"), 0, 0, 600, 800);
    background.m_locked = true;
    background.m_style.m_backgroundColour = colour;
    return background;
}

// Title over a rule and the author, on a warm paper colour.
cdCoverDesign MakeTitleAndAuthor()
{
    cdCoverDesign design;
    design.m_objects.Add(MakeBackground(wxColour(0xF7, 0xF3, 0xEA)));

    cdGraphicObject title = MakeText(wxT("Title"), wxT("%TITLE%"), wxT("40,72,90,92,0,DejaVu Serif"),
                                     wxColour(0x1E, 0x2A, 0x3A));
    PlaceAcross(title, wxT("Background"), 16, 84, 32);
    design.m_objects.Add(title);

    cdGraphicObject rule = MakeObject(wxT("Rule"), 0, 0, 0, 0);
    PlaceAcross(rule, wxT("Background"), 52, 40, 0);
    // The rule's thickness is in pixels, not percent: even 1 percent of 800 would be 8 pixels.
    // This must follow PlaceAcross, which sets the percentage mode and a height of 0.
    rule.m_vertSizeMode = cdSIZE_ABSOLUTE;
    rule.m_height = 3;
    rule.m_style.m_backgroundColour = wxColour(0x8A, 0x6D, 0x3B);
    design.m_objects.Add(rule);

    cdGraphicObject author = MakeText(wxT("Author"), wxT("%AUTHOR%"), wxT("24,72,93,90,0,DejaVu Serif"),
                                      wxColour(0x3A, 0x3A, 0x3A));
    PlaceAcross(author, wxT("Background"), 58, 84, 14);
    design.m_objects.Add(author);
    return NameAllFonts(design);
}

// A coloured panel with a double gold frame on a dark blue ground.
cdCoverDesign MakeFramedPanel()
{
    cdCoverDesign design;
    design.m_objects.Add(MakeBackground(wxColour(0x1F, 0x3B, 0x57)));

    // The 80 and 74 turn into percentages through the size modes below: 480 by 592 on the 600 by
    // 800 canvas. PlaceAcross doesn't fit here because the panel is centred vertically too.
    cdGraphicObject panel = MakeObject(wxT("Panel"), 0, 0, 80, 74);
    panel.m_relativeTo = wxT("Background");
    panel.m_horizPositionMode = cdPOSITION_CENTRE;
    panel.m_vertPositionMode = cdPOSITION_CENTRE;
    panel.m_horizSizeMode = cdSIZE_PERCENTAGE;
    panel.m_vertSizeMode = cdSIZE_PERCENTAGE;
    panel.m_style.m_backgroundColour = wxColour(0xF4, 0xE9, 0xD0);
    panel.m_style.m_borderMode = cdBORDER_DOUBLE;
    panel.m_style.m_firstBorder.m_colour = wxColour(0xC9, 0xA2, 0x27);
    panel.m_style.m_firstBorder.m_width = 6;
    panel.m_style.m_secondBorder.m_colour = wxColour(0xC9, 0xA2, 0x27);
    panel.m_style.m_secondBorder.m_width = 2;
    design.m_objects.Add(panel);

    cdGraphicObject title = MakeText(wxT("Title"), wxT("%TITLE%"), wxT("36,74,90,92,0,DejaVu Sans"),
                                     wxColour(0x1F, 0x3B, 0x57));
    // Percentages nest: 84 percent of a panel that is 80 percent of the canvas makes the title
    // about 67 percent of the canvas width.
    PlaceAcross(title, wxT("Panel"), 14, 84, 44);
    design.m_objects.Add(title);

    cdGraphicObject author = MakeText(wxT("Author"), wxT("%AUTHOR%"), wxT("22,74,90,90,0,DejaVu Sans"),
                                      wxColour(0x5A, 0x4A, 0x2A));
    PlaceAcross(author, wxT("Panel"), 68, 84, 16);
    design.m_objects.Add(author);
    return NameAllFonts(design);
}

// An evening landscape, painted here pixel by pixel: a sky fading from deep
// blue to orange, a low sun and two rows of hills.
wxImage PaintLandscape(int width, int height)
{
    wxImage image(width, height);
    // At 600 by 800 the sun is centred at (408, 448) with radius 66, low enough for the far hills
    // to hide its lower edge.
    const double sunX = width * 0.68, sunY = height * 0.56, sunR = width * 0.11;
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets t reach exactly 1 in the bottom row, so height must be at
        // least 2.
        const double t = static_cast<double>(y) / (height - 1);
        const int skyR = static_cast<int>(0x1B + (0xF2 - 0x1B) * t);
        const int skyG = static_cast<int>(0x26 + (0x9C - 0x26) * t);
        const int skyB = static_cast<int>(0x5E + (0x52 - 0x5E) * t);
        for (int x = 0; x < width; ++x) {
            int r = skyR, g = skyG, b = skyB;
            const double dx = x - sunX, dy = y - sunY;
            if (dx * dx + dy * dy <= sunR * sunR) {
                r = 0xFF, g = 0xE0, b = 0x8A;
            }
            // The far ridge stays between 0.58 and 0.66 of the height and the near one between
            // 0.69 and 0.79, so they never cross. The sine steps are per pixel, so a wider image
            // shows more waves, not longer ones.
            const double far = height * 0.62 + height * 0.04 * std::sin(x * 0.021 + 1.0);
            const double near = height * 0.74 + height * 0.05 * std::sin(x * 0.013 + 2.6);
            // Near is tested first because each row below the near ridge is also below the far
            // one; the other order would paint all hills in the far colour.
            if (y >= near) {
                r = 0x1F, g = 0x3A, b = 0x22;
            }
            else if (y >= far) {
                r = 0x3E, g = 0x5E, b = 0x3A;
            }
            image.SetRGB(x, y, r, g, b);
        }
    }
    return image;
}

// The landscape stretched over the canvas, a framed band for the title and
// the author in white near the foot.
cdCoverDesign MakeLandscape()
{
    cdCoverDesign design;
    cdGraphicObject background = MakeBackground(*wxWHITE);
    wxImage landscape = PaintLandscape(600, 800);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
    // function that returns a design.
    EXPECT_TRUE(background.m_style.m_image.MakeImageBlock(landscape, wxBITMAP_TYPE_PNG, 80));
    background.m_style.m_backgroundStyle = cdBACKGROUND_STRETCHED_IMAGE;
    background.m_style.m_naturalImageWidth = 600;
    background.m_style.m_naturalImageHeight = 800;
    design.m_objects.Add(background);

    cdGraphicObject band = MakeObject(wxT("Band"), 0, 0, 0, 0);
    PlaceAcross(band, wxT("Background"), 9, 86, 26);
    band.m_style.m_backgroundColour = wxColour(0xFD, 0xF8, 0xEC);
    band.m_style.m_borderMode = cdBORDER_DOUBLE;
    band.m_style.m_firstBorder.m_colour = wxColour(0x1B, 0x26, 0x5E);
    band.m_style.m_firstBorder.m_width = 3;
    band.m_style.m_secondBorder.m_colour = wxColour(0x1B, 0x26, 0x5E);
    band.m_style.m_secondBorder.m_width = 1;
    design.m_objects.Add(band);

    cdGraphicObject title = MakeText(wxT("Title"), wxT("%TITLE%"), wxT("34,72,90,92,0,DejaVu Serif"),
                                     wxColour(0x1B, 0x26, 0x5E));
    // The 6 percent above and the 88 percent height leave 6 percent below, so the title sits
    // evenly in the band.
    PlaceAcross(title, wxT("Band"), 6, 92, 88);
    design.m_objects.Add(title);

    cdGraphicObject author = MakeText(wxT("Author"), wxT("%AUTHOR%"), wxT("26,74,90,92,0,DejaVu Sans"), *wxWHITE);
    // The text starts at row 672 of 800, below the near ridge's lowest point at 632, so the white
    // letters lie wholly on the dark hills.
    PlaceAcross(author, wxT("Background"), 84, 90, 10);
    design.m_objects.Add(author);
    return NameAllFonts(design);
}

struct BundledTemplate {
    const wxChar* file;
    cdCoverDesign (*make)();
};

// The test covers just the templates listed here. A new entry needs its file in the templates
// folder, which a run with PIMBREL_WRITE_TEMPLATES creates.
const BundledTemplate kTemplates[] = {
    {wxT("title-and-author.dtempl"), MakeTitleAndAuthor},
    {wxT("framed-panel.dtempl"), MakeFramedPanel},
    {wxT("evening-landscape.dtempl"), MakeLandscape},
};

// Sample book data for the thumbnails and previews.
struct SampleBook {
    wxString title = wxT("The Lighthouse Keeper");
    wxString author = wxT("Mara Ellingsworth");
    cdKeywordProvider provider;
    SampleBook()
    {
        // The provider gets the addresses of this object's own strings. They are declared before
        // it and so outlive it on destruction.
        provider.AddKeyword(wxT("%TITLE%"), &title);
        provider.AddKeyword(wxT("%AUTHOR%"), &author);
    }
};

} // namespace

TEST(CoverTemplates, BundledTemplatesReadRenderAndRoundTrip)
{
    SampleBook book;
    // Only the variable's presence counts, so a value of 0 also rewrites the templates. All are
    // written before the checks below read them back.
    if (wxGetenv(wxT("PIMBREL_WRITE_TEMPLATES"))) {
        ASSERT_TRUE(wxFileName::Mkdir(TemplatesDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        for (const BundledTemplate& t : kTemplates) {
            cdCoverDesign design = t.make();
            ASSERT_TRUE(design.Write(TemplatesDir() + wxT("/") + t.file, true, &book.provider)) << t.file;
        }
    }
    const wxChar* previewDir = wxGetenv(wxT("PIMBREL_COVER_PREVIEW_DIR"));

    testutil::TempDir dir;
    for (const BundledTemplate& t : kTemplates) {
        const wxString path = TemplatesDir() + wxT("/") + t.file;
        cdCoverDesign design;
        ASSERT_TRUE(design.Read(path)) << t.file;
        // A changed builder fails here until the shipped templates are written again.
        ExpectStoredFieldsEqual(t.make(), design);

        // The thumbnail the template carries fits the browser's box.
        wxImage thumbnail;
        ASSERT_TRUE(design.m_thumbnailImage.Load(thumbnail)) << t.file;
        // One eighth of the 600 by 800 canvas.
        EXPECT_EQ(wxSize(75, 100), thumbnail.GetSize()) << t.file;

        design.m_showOutlines = false;
        const wxBitmap cover = design.CreateDesign(&book.provider, wxDefaultSize);
        ASSERT_TRUE(cover.IsOk()) << t.file;
        EXPECT_EQ(wxSize(600, 800), cover.GetSize()) << t.file;
        // The cover keeps its proportions inside the size asked for: 800 shrinks to 200, a
        // quarter, so 600 becomes 150.
        EXPECT_EQ(wxSize(150, 200), design.CreateDesign(&book.provider, wxSize(200, 200)).GetSize()) << t.file;
        // The folder must already exist, as nothing here creates it.
        if (previewDir)
            cover.SaveFile(wxString(previewDir) + wxT("/") + wxFileName(t.file).GetName() + wxT(".png"),
                           wxBITMAP_TYPE_PNG);

        const wxString copy = dir.File(t.file);
        ASSERT_TRUE(design.Write(copy, false, nullptr)) << t.file;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both files' bytes, as
        // EXPECT_EQ would.
        EXPECT_TRUE(testutil::ReadBytes(path) == testutil::ReadBytes(copy)) << t.file << " differs when written back";
    }
}
