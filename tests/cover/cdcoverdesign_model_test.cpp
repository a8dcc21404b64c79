// The cover design model: defaults, copying, the "Background" rule, lookups,
// hit tests and sizing an object from its picture.
#include "covertestutil.h"

#include "cover/cdcoverdesign.h"

#include <gtest/gtest.h>

using covertest::MakeObject;
using covertest::MakePictureBlock;

// Checks the state of a new design, then of a graphic object in two steps, once as constructed and
// once after Init(), because the two differ in m_relativeTo.
TEST(CoverDesignModel, NewDesignAndPartsHaveTheirDefaults)
{
    cdCoverDesign design;
    EXPECT_EQ(0u, design.m_objects.GetCount());
    EXPECT_TRUE(design.m_designName.empty());
    EXPECT_EQ(*wxWHITE, design.m_defaultBackgroundColour);
    EXPECT_EQ(*wxBLACK, design.m_defaultTextColour);
    EXPECT_EQ(*wxSWISS_FONT, design.m_defaultFont);
    EXPECT_TRUE(design.m_showOutlines);
    EXPECT_EQ(wxColour(128, 128, 128, 255), design.m_outlinePen.GetColour());
    EXPECT_EQ(1, design.m_outlinePen.GetWidth());
    EXPECT_EQ(wxPENSTYLE_DOT, design.m_outlinePen.GetStyle());
    EXPECT_EQ(wxSize(100, 100), design.m_thumbnailSize);
    EXPECT_FALSE(design.m_renderedBitmap.IsOk());

    cdGraphicObject object;
    EXPECT_TRUE(object.m_relativeTo.empty()) << "the constructor leaves relative-to empty";
    object.Init();
    EXPECT_EQ(wxT("<none>"), object.m_relativeTo);
    EXPECT_EQ(100, object.m_scale);
    EXPECT_TRUE(object.m_enabled);
    EXPECT_FALSE(object.m_locked);
    EXPECT_EQ(wxRect(0, 0, 0, 0), object.m_rect);

    // These values are read after Init() has run, so they describe an object that is ready for
    // use, not one that was only constructed.
    const cdGraphicObjectStyle& style = object.m_style;
    EXPECT_EQ(cdBACKGROUND_COLOUR, style.m_backgroundStyle);
    EXPECT_EQ(cdBORDER_NONE, style.m_borderMode);
    EXPECT_EQ(*wxWHITE, style.m_backgroundColour);
    EXPECT_EQ(*wxBLACK, style.m_foregroundColour);
    // Zero here does not mean "not measured yet": FindOriginalImageSize() skips a 0 x 0 style, so
    // a picture put into a fresh style needs InvalidateImageCache() first.
    EXPECT_EQ(0, style.m_naturalImageWidth);
    EXPECT_EQ(0, style.m_naturalImageHeight);
    EXPECT_EQ(*wxBLACK, style.m_firstBorder.m_colour);
    EXPECT_EQ(2, style.m_firstBorder.m_width);
    EXPECT_EQ(2, style.m_secondBorder.m_width);
}

// Grows one design step by step: no objects, then an object whose name differs only in case, then
// the real "Background". The first two must both give the fallback of 400 x 600.
TEST(CoverDesignModel, CanvasComesFromTheBackgroundObjectOnly)
{
    cdCoverDesign design;
    EXPECT_EQ(wxSize(400, 600), design.GetBackgroundSize());

    design.m_objects.Add(MakeObject(wxT("background"), 0, 0, 50, 60));
    EXPECT_EQ(wxSize(400, 600), design.GetBackgroundSize()) << "names match case-sensitively";

    cdGraphicObject background = MakeObject(wxT("Background"), 0, 0, 70, 90);
    // With percentage modes the 70 and 90 could be taken as shares of some other size; the canvas
    // must still be exactly 70 x 90.
    background.m_horizSizeMode = cdSIZE_PERCENTAGE;
    background.m_vertSizeMode = cdSIZE_PERCENTAGE;
    design.m_objects.Add(background);
    EXPECT_EQ(wxSize(70, 90), design.GetBackgroundSize()) << "percentage modes do not scale the canvas";
}

// Gives source and target different values before Copy(), so that each check shows which side a
// value came from. Clear() is then tried on the filled target.
TEST(CoverDesignModel, CopyDuplicatesObjectsButKeepsTheTargetsThumbnailSettings)
{
    cdCoverDesign source;
    source.m_objects.Add(MakeObject(wxT("Box"), 1, 2, 3, 4));
    source.m_designName = wxT("Name");
    source.m_showOutlines = false;
    source.m_defaultTextColour = *wxRED;
    source.m_thumbnailImage = MakePictureBlock(4, 4, *wxGREEN);

    cdCoverDesign target;
    // The thumbnail size and bitmap belong to the target and must outlast Copy(), whereas the
    // thumbnail image is taken over from the source.
    target.m_thumbnailSize = wxSize(50, 70);
    target.m_thumbnailBitmap = wxBitmap(5, 5);
    target.Copy(source);

    EXPECT_EQ(wxSize(50, 70), target.m_thumbnailSize);
    EXPECT_TRUE(target.m_thumbnailBitmap.IsOk());
    EXPECT_EQ(wxT("Name"), target.m_designName);
    EXPECT_FALSE(target.m_showOutlines);
    EXPECT_EQ(*wxRED, target.m_defaultTextColour);
    EXPECT_EQ(source.m_thumbnailImage.m_size, target.m_thumbnailImage.m_size);

    ASSERT_EQ(1u, target.m_objects.GetCount());
    // Different addresses alone would not rule out shared contents, so the copy is also renamed
    // and the source's name checked.
    EXPECT_NE(&source.m_objects[0], &target.m_objects[0]);
    target.m_objects[0].m_name = wxT("Changed");
    EXPECT_EQ(wxT("Box"), source.m_objects[0].m_name) << "copied objects are independent";

    target.Clear();
    EXPECT_EQ(0u, target.m_objects.GetCount());
    EXPECT_TRUE(target.m_designName.empty());
    // Copy() had set this to false, so true here proves that Clear() restores the default and does
    // not merely empty the object list.
    EXPECT_TRUE(target.m_showOutlines);
    EXPECT_EQ(0u, target.m_thumbnailImage.m_size);
}

TEST(CoverDesignModel, FindHitTestAndKeywordUse)
{
    cdCoverDesign design;
    EXPECT_EQ(-1, design.HitTestIndex(wxPoint(0, 0)));
    EXPECT_EQ(nullptr, design.HitTest(wxPoint(0, 0)));

    design.m_objects.Add(MakeObject(wxT("Low"), 0, 0, 0, 0));
    design.m_objects.Add(MakeObject(wxT("High"), 0, 0, 0, 0));
    // The objects were made with zero width and height, so the hits below can only come from
    // m_rect. The two rectangles overlap from 50 to 99 on both axes.
    design.m_objects[0].m_rect = wxRect(0, 0, 100, 100);
    design.m_objects[1].m_rect = wxRect(50, 50, 100, 100);
    // Disabling the upper object serves two checks: it must still win the hit test and still count
    // in the keyword search.
    design.m_objects[1].m_enabled = false;
    design.m_objects[1].m_text = wxT("by %AUTHOR%");

    EXPECT_EQ(1, design.HitTestIndex(wxPoint(60, 60))) << "the later object is on top, disabled or not";
    EXPECT_EQ(0, design.HitTestIndex(wxPoint(10, 10)));
    // Low covers x from 0 to 99, so 99 is its last column; y = 10 lies above High, which leaves
    // Low as the only candidate.
    EXPECT_EQ(0, design.HitTestIndex(wxPoint(99, 10)));
    // High starts at 50 and is 100 wide, so its last column is 149 and x = 150 misses it.
    EXPECT_EQ(-1, design.HitTestIndex(wxPoint(150, 60))) << "the right edge is outside";
    EXPECT_EQ(&design.m_objects[1], design.HitTest(wxPoint(149, 149)));

    EXPECT_EQ(&design.m_objects[1], design.FindObject(wxT("High")));
    EXPECT_EQ(nullptr, design.FindObject(wxT("high")));
    EXPECT_TRUE(design.UsesKeyword(wxT("%AUTHOR%"))) << "disabled objects count";
    EXPECT_FALSE(design.UsesKeyword(wxT("%author%")));
}

TEST(CoverDesignModel, ApplySizeFromImage)
{
    // Odd sides make rounding visible: at scale 50, 301 x 201 gives 150.5 x 100.5, which must
    // become 150 x 100.
    const wxImageBlock picture = MakePictureBlock(301, 201, *wxBLUE);
    struct Case {
        const char* what;
        const wxChar* name;
        int scale;
        int sizeMode;
        int backgroundStyle;
        bool withPicture;
        wxSize expected;
    } cases[] = {
        {"natural size at 100", wxT("Pic"), 100, cdSIZE_ABSOLUTE, cdBACKGROUND_IMAGE, true, wxSize(301, 201)},
        {"half size truncated", wxT("Pic"), 50, cdSIZE_ABSOLUTE, cdBACKGROUND_CENTRED_IMAGE, true, wxSize(150, 100)},
        {"tiled is left alone", wxT("Pic"), 100, cdSIZE_ABSOLUTE, cdBACKGROUND_TILED_IMAGE, true, wxSize(7, 9)},
        {"stretched is left alone", wxT("Pic"), 100, cdSIZE_ABSOLUTE, cdBACKGROUND_STRETCHED_IMAGE, true, wxSize(7, 9)},
        {"percentage size is left alone", wxT("Pic"), 100, cdSIZE_PERCENTAGE, cdBACKGROUND_IMAGE, true, wxSize(7, 9)},
        {"the canvas is left alone", wxT("Background"), 100, cdSIZE_ABSOLUTE, cdBACKGROUND_IMAGE, true, wxSize(7, 9)},
        {"no picture", wxT("Pic"), 100, cdSIZE_ABSOLUTE, cdBACKGROUND_IMAGE, false, wxSize(7, 9)},
    };
    for (const Case& c : cases) {
        // The starting size of 7 x 9 matches no size derived from the picture, so a result of 7 x
        // 9 means that the object was left alone.
        cdGraphicObject object = MakeObject(c.name, 0, 0, 7, 9);
        object.m_scale = c.scale;
        // Only the vertical mode is set from the row, so the percentage row shows that this mode
        // alone is enough to prevent resizing.
        object.m_vertSizeMode = c.sizeMode;
        object.m_style.m_backgroundStyle = c.backgroundStyle;
        if (c.withPicture)
            object.m_style.m_image = picture;
        // Must come before ApplySizeFromImage(): it marks the natural size unknown, and without
        // that the fresh 0 x 0 would pass for a measured size.
        object.m_style.InvalidateImageCache();
        object.ApplySizeFromImage();
        EXPECT_EQ(c.expected, wxSize(object.m_width, object.m_height)) << c.what;
    }
}

// Follows the natural size through its states: 0 when fresh, -1 when marked unknown, and the
// picture's real size once measured.
TEST(CoverDesignModel, NaturalSizeIsMeasuredOnlyWhenMarkedUnknown)
{
    cdGraphicObjectStyle style;
    style.m_image = MakePictureBlock(30, 20, *wxRED);
    style.FindOriginalImageSize();
    EXPECT_EQ(0, style.m_naturalImageWidth) << "a fresh style's 0 x 0 counts as measured";

    style.InvalidateImageCache();
    EXPECT_EQ(-1, style.m_naturalImageWidth);
    style.FindOriginalImageSize();
    EXPECT_EQ(30, style.m_naturalImageWidth);
    EXPECT_EQ(20, style.m_naturalImageHeight);

    // Bytes that are no picture leave the size unknown.
    cdGraphicObjectStyle broken;
    broken.m_image = MakePictureBlock(3, 3, *wxRED);
    // Overwrites the block's own bytes in place and keeps m_size, so the style still holds data of
    // the same length that no longer decodes as a picture.
    memset(broken.m_image.m_data, 0x5A, broken.m_image.m_size);
    broken.InvalidateImageCache();
    broken.FindOriginalImageSize();
    // The -1 set by InvalidateImageCache() must survive the failed measurement; a 0 would count as
    // measured from then on.
    EXPECT_EQ(-1, broken.m_naturalImageWidth);
}
