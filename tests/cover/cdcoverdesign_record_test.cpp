// The design record and the template file: round trips, the exact entries
// that other readers rely on, and files that are damaged or not templates.
#include "covertestutil.h"

#include "cover/cdcoverdesign.h"
#include "foundation/wxdatainputstreamex.h"
#include "model/ebprojectrecords.h"
#include "widgets/pncolourfonttext.h"
#include "testutil.h"
#include "filefaults.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <vector>

using namespace covertest;

namespace {

// A design that uses every stored field with values other than the defaults.
cdCoverDesign MakeRichDesign()
{
    // The thumbnail is left empty here. Tests that need one set it on their own copy, and the
    // thumbnail test relies on a fresh design having none.
    cdCoverDesign design;
    design.m_designName = wxT("Sample design");
    design.m_designFileName = wxT("/templates/sample.dtempl");
    design.m_defaultFont = pnStringToFont(wxT("14,72,93,92,1,DejaVu Serif"));
    design.m_defaultTextColour = wxColour(0x12, 0x34, 0x56);
    design.m_defaultBackgroundColour = wxColour(0xFE, 0xDC, 0xBA);

    // The 300 by 450 size also decides the thumbnail size that the template layout test expects.
    cdGraphicObject background = MakeObject(wxT("Background"), 0, 0, 300, 450);
    background.m_locked = true;
    background.m_style.m_backgroundColour = wxColour(10, 20, 30);
    design.m_objects.Add(background);

    // The accented letter takes the name, and the reference to it from the title below, through
    // the text encoding in both directions.
    cdGraphicObject picture = MakeObject(wxT("Picture \u00e9"), 10, 20, 30, 40);
    // The horizontal and vertical modes differ in both pairs, so code that swapped the two axes on
    // writing or reading would not compare equal.
    picture.m_horizPositionMode = cdPOSITION_CENTRE;
    picture.m_vertPositionMode = cdPOSITION_PERCENTAGE;
    picture.m_horizSizeMode = cdSIZE_PERCENTAGE;
    picture.m_vertSizeMode = cdSIZE_ABSOLUTE;
    picture.m_relativeTo = wxT("Background");
    picture.m_enabled = false;
    picture.m_type = 0;
    picture.m_scale = 75;
    picture.m_style.m_backgroundStyle = cdBACKGROUND_TILED_IMAGE;
    picture.m_style.m_image = MakePictureBlock(8, 6, wxColour(200, 100, 50));
    // The natural size matches the 8 by 6 picture made above.
    picture.m_style.m_naturalImageWidth = 8;
    picture.m_style.m_naturalImageHeight = 6;
    picture.m_style.m_imageFileName = wxT("/pictures/tile.png");
    picture.m_style.m_borderMode = cdBORDER_DOUBLE;
    // The two borders differ in both colour and width, so reading them in the wrong order shows
    // up.
    picture.m_style.m_firstBorder.m_colour = wxColour(1, 2, 3);
    picture.m_style.m_firstBorder.m_width = 5;
    picture.m_style.m_secondBorder.m_colour = wxColour(4, 5, 6);
    picture.m_style.m_secondBorder.m_width = 7;
    design.m_objects.Add(picture);

    // The negative x checks that positions keep their sign through the record.
    cdGraphicObject text = MakeObject(wxT("Title"), -10, 5, 90, 33);
    text.m_relativeTo = wxT("Picture \u00e9");
    text.m_locked = true;
    text.m_type = 1;
    text.m_text = wxT("%TITLE%\nby %AUTHOR%");
    text.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    text.m_style.m_foregroundColour = wxColour(0xAB, 0xCD, 0xEF);
    text.m_style.m_font = pnStringToFont(wxT("20,74,90,90,0,DejaVu Sans"));
    text.m_style.m_naturalImageWidth = -1;
    text.m_style.m_naturalImageHeight = -1;
    design.m_objects.Add(text);
    return design;
}

// Reads a design record from bytes into the design.
bool ReadRecord(cdCoverDesign& design, const std::string& bytes)
{
    // The stream reads the string's bytes in place and does not copy them, so the string must
    // outlive it. A temporary passed by a caller lives until the call returns, which is long
    // enough.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in, wxConvAuto());
    return design.Read(in, data);
}

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa".
size_t CountOf(const std::string& haystack, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

// The first four bytes are the length of the signature, low byte first: 0x18 is 24, the number of
// characters in "quenlarkcoverdesign-utf8". Ten more bytes follow, which makes 38 in all. The
// explicit lengths are needed because the literals contain zero bytes, at which a plain conversion
// to std::string would stop.
const std::string kTemplateHeader = std::string("\x18\x00\x00\x00", 4) + "quenlarkcoverdesign-utf8"
                                    + std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);

} // namespace

TEST(CoverDesignRecord, DesignWrittenForTheProjectReadsBackEqual)
{
    // The design gets a thumbnail so that its absence from the bytes shows that the writer left it
    // out, and not that there was none to write.
    cdCoverDesign design = MakeRichDesign();
    design.m_thumbnailImage = MakePictureBlock(5, 5, *wxGREEN);
    const std::string bytes = RecordBytes(design, false);
    EXPECT_EQ(std::string::npos, bytes.find("design-thumbnail-image")) << "the project file holds no thumbnail";

    // The target starts with a thumbnail and an object of its own. The stale object must be
    // replaced, not added to, while the thumbnail must survive because the record has no entry for
    // it. The two thumbnails differ, so the field comparison below cannot cover them.
    cdCoverDesign read;
    const wxImageBlock keptThumbnail = MakePictureBlock(3, 3, *wxRED);
    read.m_thumbnailImage = keptThumbnail;
    read.m_objects.Add(MakeObject(wxT("Stale"), 0, 0, 1, 1));
    ASSERT_TRUE(ReadRecord(read, bytes));
    ExpectStoredFieldsEqual(design, read);
    EXPECT_EQ(keptThumbnail.m_size, read.m_thumbnailImage.m_size) << "the reader's thumbnail is kept";

    // Written again, the record is the same byte for byte.
    EXPECT_TRUE(bytes == RecordBytes(read, false));
}

TEST(CoverDesignRecord, ThumbnailTravelsOnlyWhenAskedAndPresent)
{
    cdCoverDesign design = MakeRichDesign();
    // Asking for the thumbnail is not enough: an empty one writes no entry at all, rather than an
    // entry with an empty picture.
    EXPECT_EQ(0u, CountOf(RecordBytes(design, true), "design-thumbnail-image")) << "empty thumbnail";

    design.m_thumbnailImage = MakePictureBlock(9, 7, *wxCYAN);
    const std::string bytes = RecordBytes(design, true);
    EXPECT_EQ(1u, CountOf(bytes, "design-thumbnail-image"));

    cdCoverDesign read;
    ASSERT_TRUE(ReadRecord(read, bytes));
    // The sizes must match before the bytes are compared, or memcmp could run past the end of the
    // shorter block. That is why this check stops the test.
    ASSERT_EQ(design.m_thumbnailImage.m_size, read.m_thumbnailImage.m_size);
    EXPECT_EQ(0, memcmp(design.m_thumbnailImage.m_data, read.m_thumbnailImage.m_data, read.m_thumbnailImage.m_size));
    ExpectStoredFieldsEqual(design, read);
}

TEST(CoverDesignRecord, StyleEntriesAsOtherReadersExpectThem)
{
    // One object with few settings keeps the record small enough to look for single entries by
    // their exact bytes.
    cdCoverDesign design;
    cdGraphicObject centred = MakeObject(wxT("C"), 0, 0, 10, 10);
    centred.m_style.m_backgroundStyle = cdBACKGROUND_CENTRED_IMAGE;
    centred.m_style.m_naturalImageWidth = -1;
    centred.m_style.m_naturalImageHeight = -1;
    design.m_objects.Add(centred);
    const std::string bytes = RecordBytes(design, false);

    // The style number as colour digits first, then as an integer.
    const std::string asDigits = StringRecord("background-style", "030000");
    // Style 3 is stored twice under one name, as the text "030000" and as the integer 3. The
    // reader lets the last occurrence count, so both forms have to give the same style.
    const std::string asNumber = LongRecord("background-style", 3);
    const size_t digitsAt = bytes.find(asDigits);
    ASSERT_NE(std::string::npos, digitsAt);
    EXPECT_LT(digitsAt, bytes.find(asNumber));
    // The name has 16 characters and the zero byte makes 17. Including that byte keeps a longer
    // name that merely begins with "background-image" from being counted.
    EXPECT_EQ(0u, CountOf(bytes, std::string("background-image\x00", 17))) << "no picture, no picture entry";
    EXPECT_NE(std::string::npos, bytes.find(LongRecord("background-size-x", -1)));
    EXPECT_NE(std::string::npos, bytes.find(LongRecord("background-size-y", -1)));
    EXPECT_NE(std::string::npos, bytes.find(LongRecord("design-count", 1)));
    // The two entries are joined into one search string, so this checks that the size directly
    // follows the colour as well as both values.
    EXPECT_NE(std::string::npos, bytes.find(StringRecord("border-colour", "000000") + LongRecord("border-size", 2)));

    cdCoverDesign read;
    ASSERT_TRUE(ReadRecord(read, bytes));
    ASSERT_EQ(1u, read.m_objects.GetCount());
    EXPECT_EQ(cdBACKGROUND_CENTRED_IMAGE, read.m_objects[0].m_style.m_backgroundStyle);
}

TEST(CoverDesignRecord, ReaderToleratesMissingUnknownAndMistypedEntries)
{
    // Each object is made of four lists, each closed by its own end record: the object's entries,
    // its style's, and those of its two borders. With the design's own list, two objects without
    // entries therefore take 1 + 2 * 4 = 9 end records, as in the last row.
    const std::string end = StringRecord("*END*", "*END*");
    struct Case {
        const char* what;
        std::string bytes;
        size_t objects;
        wxString name;
        int x;
        int style;
    } cases[] = {
        {"no design-count: no objects", StringRecord("design-name", "N") + end, 0, wxString(), 0, 1},
        {"unknown entries are skipped in every list",
         StringRecord("design-future", "x") + LongRecord("design-count", 1) + end
             + StringRecord("object-name", "A") + LongRecord("object-future", 9) + LongRecord("object-x", 12) + end
             + LongRecord("style-future", 1) + LongRecord("background-style", 4) + end
             + StringRecord("border-future", "z") + end + end,
         1, wxT("A"), 12, 4},
        {"the last occurrence counts; the string form of the style is decoded",
         LongRecord("design-count", 1) + end + LongRecord("object-x", 1) + LongRecord("object-x", 2) + end
             + LongRecord("background-style", 2) + StringRecord("background-style", "050000") + end + end + end,
         1, wxString(), 2, 5},
        {"entries of the wrong type or with impossible values leave their fields alone",
         LongRecord("design-count", 1) + end + LongRecord("object-name", 4) + StringRecord("object-x", "left") + end
             + StringRecord("background-style", "zz") + StringRecord("object-font", "100000000,74,90,90,0,")
             + StringRecord("foreground-colour", "12") + end + end + end,
         1, wxString(), 0, 1},
        {"empty lists of entries read as defaults",
         LongRecord("design-count", 2) + end + end + end + end + end + end + end + end + end, 2, wxString(), 0, 1},
    };
    // The name, position and style expected in a row belong to the first object. The checks on
    // Last() reach the second object in the row that announces two.
    for (const Case& c : cases) {
        cdCoverDesign design;
        ASSERT_TRUE(ReadRecord(design, c.bytes)) << c.what;
        ASSERT_EQ(c.objects, design.m_objects.GetCount()) << c.what;
        // Without objects there is no element to index, so the remaining checks do not apply.
        if (c.objects == 0)
            continue;
        const cdGraphicObject& first = design.m_objects[0];
        EXPECT_EQ(c.name, first.m_name) << c.what;
        EXPECT_EQ(c.x, first.m_x) << c.what;
        EXPECT_EQ(c.style, first.m_style.m_backgroundStyle) << c.what;
        EXPECT_EQ(wxT("<none>"), design.m_objects.Last().m_relativeTo) << c.what;
        // Only the row of wrong values stores a font or a text colour, and the reader takes
        // neither: the point size is far too large and "12" is too short for a colour. The
        // defaults are therefore right for every row.
        EXPECT_EQ(*wxSWISS_FONT, first.m_style.m_font) << c.what;
        EXPECT_EQ(*wxBLACK, first.m_style.m_foregroundColour) << c.what;
        EXPECT_EQ(100, design.m_objects.Last().m_scale) << c.what;
    }
}

// A record cut anywhere short of its last end record, or one that announces
// more objects than follow, is refused whole: the design being read into (a
// project's design, the designer's working design) keeps every field.
TEST(CoverDesignRecord, IncompleteRecordsLeaveTheDesignAlone)
{
    cdCoverDesign stored = MakeRichDesign();
    stored.m_thumbnailImage = MakePictureBlock(4, 4, *wxBLUE);
    // The thumbnail is included so that some of the cuts below fall inside picture data and not
    // only inside entries.
    const std::string full = RecordBytes(stored, true);
    // Every proper prefix is tried, from no bytes at all to one byte short of the whole record.
    // The complete record is left out because it reads successfully.
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        // The target is the default design, whose contents differ from the stored one, so a field
        // taken over from a partial record would be noticed.
        cdCoverDesign design = covertest::MakeDefaultDesign();
        EXPECT_FALSE(ReadRecord(design, full.substr(0, length)));
        ExpectStoredFieldsEqual(covertest::MakeDefaultDesign(), design);
        // One failing length is enough to find the cause. Going on would repeat much the same
        // failure for each remaining byte of the record.
        if (::testing::Test::HasFailure())
            break;
    }

    const std::string end = StringRecord("*END*", "*END*");
    // The four end records close the object's list, its style and its two borders, so this object
    // is complete by itself.
    const std::string oneObject = StringRecord("object-name", "Only") + end + end + end + end;
    cdCoverDesign design = covertest::MakeDefaultDesign();
    EXPECT_FALSE(ReadRecord(design, LongRecord("design-count", 2) + end + oneObject)) << "one object of two";
    ExpectStoredFieldsEqual(covertest::MakeDefaultDesign(), design);
    // The same bytes with the right count are accepted, which shows that the count alone caused
    // the refusal. It also shows that the design can still be read into after a failed attempt.
    ASSERT_TRUE(ReadRecord(design, LongRecord("design-count", 1) + end + oneObject));
    ASSERT_EQ(1u, design.m_objects.GetCount());
    EXPECT_EQ(wxT("Only"), design.m_objects[0].m_name);
}

// A record out of step (an entry of one list met in another, a name no
// entry has, a count that cannot be one, a picture without bytes) is
// refused whole, whatever follows: reading on would take one object's
// entries for another's.
TEST(CoverDesignRecord, RecordsOutOfStepLeaveTheDesignAlone)
{
    // The pieces nest as the lists do in a record: a style carries its two borders, and an object
    // carries its style. Each row below puts these together with one thing out of place.
    const std::string end = StringRecord("*END*", "*END*");
    const std::string border = StringRecord("border-colour", "102030") + LongRecord("border-size", 3) + end;
    const std::string style = LongRecord("background-style", 1) + LongRecord("border-mode", 1) + end + border + border;
    const std::string object = StringRecord("object-name", "Box") + LongRecord("object-scale", 50) + end + style;
    const std::string head = LongRecord("design-count", 1) + end;
    // These bytes follow a picture entry whose text is empty. The length is given because the
    // literal holds zero bytes.
    const std::string emptyPicture = std::string("\x0F\0\0\0\0\0\0\0", 8);
    // Unlike the tolerant cases above, most of these entries have names that belong to another
    // list, so skipping them could hide that the reader has lost its place. A mistyped count is
    // refused as well, although a mistyped name or position is not, because the count decides how
    // many objects are read next.
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"a negative object count", LongRecord("design-count", -1) + end},
        {"an object count that is no number", StringRecord("design-count", "one") + end + object},
        {"an object's entry in the design's list", StringRecord("object-name", "Box") + head + object},
        {"a style's entry in the object's list",
         head + StringRecord("object-name", "Box") + LongRecord("border-mode", 1) + end + style},
        {"an object's entry in the style's list",
         head + StringRecord("object-name", "Box") + end + LongRecord("object-scale", 50) + end + border + border},
        {"a border's entry in the style's list",
         head + StringRecord("object-name", "Box") + end + LongRecord("border-size", 3) + end + border + border},
        {"a style's entry in a border's list", head + StringRecord("object-name", "Box") + end
                                                    + LongRecord("background-style", 1) + end + border
                                                    + LongRecord("border-mode", 1) + end},
        {"the design's entry in an object's list", head + LongRecord("design-count", 1) + end + style},
        {"an element's attribute among the entries", head + StringRecord("Value", "Title") + end + style},
        {"a prefixed name among the entries", head + StringRecord("opf:role", "aut") + end + style},
        {"a picture of no bytes", head + StringRecord("object-name", "Box") + end
                                      + StringRecord("background-image", "") + emptyPicture + end + border + border},
        {"a thumbnail of no bytes", StringRecord("design-thumbnail-image", "") + emptyPicture + head + object},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        cdCoverDesign design = MakeRichDesign();
        wxMemoryInputStream in(row.bytes.data(), row.bytes.size());
        wxDataInputStreamEx data(in, wxConvAuto());
        // ReadRecord gives the reason for a refusal, which the bool returned by Read cannot.
        // Damaged is kept apart from TooManyObjects, which the next test expects.
        EXPECT_EQ(cdDesignRead::Damaged, design.ReadRecord(in, data));
        ExpectStoredFieldsEqual(MakeRichDesign(), design);
    }
    // The same entries in their places read.
    cdCoverDesign design;
    // This proves the shared pieces valid, so the refusals above come from the misplaced entries
    // and not from a mistake in the pieces.
    ASSERT_TRUE(ReadRecord(design, head + object));
    ASSERT_EQ(1u, design.m_objects.GetCount());
    EXPECT_EQ(50, design.m_objects[0].m_scale);
    // The second border's size is the last value in the record, so finding it shows that the
    // reader kept in step to the end.
    EXPECT_EQ(3, design.m_objects[0].m_style.m_secondBorder.m_width);
}

TEST(CoverDesignRecord, AnImpossibleObjectCountIsRejected)
{
    const std::string end = StringRecord("*END*", "*END*");
    cdCoverDesign design = MakeRichDesign();
    const cdCoverDesign before = design;
    // The name comes before the count, so the reader has met a valid new value by the time it
    // refuses the record. The design must still keep its old name. The count fits in a signed
    // 32-bit integer, so it is refused for its size and not as a negative number.
    const std::string bytes = StringRecord("design-name", "Other") + LongRecord("design-count", 2000000000) + end;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in, wxConvAuto());
    EXPECT_EQ(cdDesignRead::TooManyObjects, design.ReadRecord(in, data));
    ExpectStoredFieldsEqual(before, design);
}

TEST(CoverDesignTemplate, FileLayoutAndByteForByteRoundTrip)
{
    testutil::TempDir dir;
    cdCoverDesign design = MakeRichDesign();
    const wxString path = dir.File(wxT("rich.dtempl"));
    // With true, Write also draws a thumbnail and stores it in the design itself, which had none
    // until now. The record compared below is made after this call and so contains the same
    // picture.
    ASSERT_TRUE(design.Write(path, true, nullptr));
    // The template must be the only entry in the folder: a successful save leaves no temporary or
    // backup file behind.
    EXPECT_EQ(std::vector<std::string>{"rich.dtempl"}, testutil::FolderEntries(dir.Path()));

    const std::string bytes = testutil::ReadBytes(path);
    ASSERT_EQ(kTemplateHeader, bytes.substr(0, kTemplateHeader.size()));
    EXPECT_TRUE(bytes.substr(kTemplateHeader.size()) == RecordBytes(design, true));

    // The thumbnail is a PNG no larger than 100 x 100 and keeps the proportions.
    ASSERT_EQ(wxBITMAP_TYPE_PNG, design.m_thumbnailImage.m_imageType);
    wxImage thumbnail;
    ASSERT_TRUE(design.m_thumbnailImage.Load(thumbnail));
    // The 300 by 450 canvas is fitted to a height of 100, and 300 * 100 / 450 = 66.67 is cut down
    // to 66.
    EXPECT_EQ(wxSize(66, 100), thumbnail.GetSize());
    EXPECT_TRUE(design.m_showOutlines) << "outlines are switched back on";

    cdCoverDesign read;
    ASSERT_TRUE(read.Read(path));
    ExpectStoredFieldsEqual(design, read);
    ASSERT_EQ(design.m_thumbnailImage.m_size, read.m_thumbnailImage.m_size);

    // Saved over an older template, with a file of the user's own named like
    // a backup beside it: that file stays.
    const wxString again = dir.File(wxT("again.dtempl"));
    ASSERT_TRUE(testutil::WriteBytes(again, "older"));
    ASSERT_TRUE(testutil::WriteBytes(again + wxT(".bak"), "the user's own"));
    // With false the thumbnail that was read from the first file is written back as it is, which
    // the comparison of whole files below depends on.
    ASSERT_TRUE(read.Write(again, false, nullptr));
    EXPECT_TRUE(bytes == testutil::ReadBytes(again));
    EXPECT_EQ("the user's own", testutil::ReadBytes(again + wxT(".bak")));
}

TEST(CoverDesignTemplate, OtherVersionsAreReadAlike)
{
    testutil::TempDir dir;
    cdCoverDesign design = MakeRichDesign();
    // This header differs from kTemplateHeader only in the first two of the ten bytes after the
    // signature. The record behind it has the usual form.
    std::string bytes = std::string("\x18\x00\x00\x00", 4) + "quenlarkcoverdesign-utf8"
                        + std::string("\x40\x00\x80\x00\x00\x00\x00\x00\x00\x00", 10) + RecordBytes(design, true);
    const wxString path = dir.File(wxT("v2.dtempl"));
    ASSERT_TRUE(testutil::WriteBytes(path, bytes));
    cdCoverDesign read;
    ASSERT_TRUE(read.Read(path));
    ExpectStoredFieldsEqual(design, read);
}

// A template as the first build wrote it (one of the bundled templates, kept
// here as it was) reads whole and without a word: its thumbnail, and each
// object with the object it is placed against.
TEST(CoverDesignTemplate, AFileTheFirstBuildWroteReadsWithItsThumbnail)
{
    cdCoverDesign read;
    ebRecordTally tally;
    // The directory macro has to expand to a string literal, since it is joined to the file name
    // at compile time.
    ASSERT_TRUE(read.Read(wxT(PIMBREL_TEST_DATA_DIR "/first-build.dtempl"), &tally));
    EXPECT_TRUE(tally.PassedOver().IsEmpty());
    EXPECT_TRUE(tally.ValuesNotTaken().IsEmpty());

    // A PNG of 1625 bytes, 75 x 100 pixels.
    ASSERT_EQ(1625u, read.m_thumbnailImage.m_size);
    // The exact size was asserted just before, so there are at least four bytes to compare with
    // the start of the PNG signature.
    EXPECT_EQ(0, memcmp("\x89PNG", read.m_thumbnailImage.m_data, 4));
    wxImage thumbnail;
    ASSERT_TRUE(read.m_thumbnailImage.Load(thumbnail));
    // This agrees with the 600 by 800 background below: fitted to a height of 100, the width
    // becomes 600 * 100 / 800 = 75.
    EXPECT_EQ(wxSize(75, 100), thumbnail.GetSize());

    const struct {
        const char* name;
        const char* relativeTo;
        int y, width, height;
        const char* text;
    } objects[] = {
        {"Background", "<none>", 0, 600, 800, ""},
        {"Title", "Background", 16, 84, 32, "%TITLE%"},
        {"Rule", "Background", 52, 40, 3, ""},
        {"Author", "Background", 58, 84, 14, "%AUTHOR%"},
    };
    // The count must hold before the loop, which indexes both the table and the design up to four.
    ASSERT_EQ(4u, read.m_objects.GetCount());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(objects[i].name);
        const cdGraphicObject& object = read.m_objects[i];
        EXPECT_EQ(objects[i].name, testutil::Utf8(object.m_name));
        EXPECT_EQ(objects[i].relativeTo, testutil::Utf8(object.m_relativeTo));
        EXPECT_EQ(objects[i].y, object.m_y);
        EXPECT_EQ(objects[i].width, object.m_width);
        EXPECT_EQ(objects[i].height, object.m_height);
        EXPECT_EQ(objects[i].text, testutil::Utf8(object.m_text));
    }
    EXPECT_EQ(cdPOSITION_CENTRE, read.m_objects[1].m_horizPositionMode);
    // Index 2 is the rule. Its height of 3 has to stay absolute: taken as a percentage of the
    // background's 800 it would become 24.
    EXPECT_EQ(cdSIZE_ABSOLUTE, read.m_objects[2].m_vertSizeMode);
}

TEST(CoverDesignTemplate, FilesThatAreNotTemplatesLeaveTheDesignAlone)
{
    testutil::TempDir dir;
    const std::string end = StringRecord("*END*", "*END*");
    cdCoverDesign good = MakeRichDesign();
    const std::string goodRecord = RecordBytes(good, true);
    // The first rows fail at the signature or directly after it; 28 bytes are the 4 of the length
    // plus the 24 of the text. The later rows have a valid header and fail in the record. A
    // template must also end exactly where its record ends, so even one extra zero byte is
    // refused.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another signature", std::string("\x11\x00\x00\x00", 4) + "ebookproject-utf8" + goodRecord},
        {"a huge signature count", std::string("\xF0\xFF\xFF\x7F", 4) + "quenlarkcoverdesign-utf8"},
        {"the signature alone", kTemplateHeader.substr(0, 28)},
        {"an empty file", std::string()},
        {"an impossible object count", kTemplateHeader + LongRecord("design-count", 100000000) + end},
        {"a template cut short", (kTemplateHeader + goodRecord).substr(0, 200)},
        {"fewer objects than announced", kTemplateHeader + LongRecord("design-count", 2) + end
                                             + StringRecord("object-name", "Only") + end + end + end + end},
        {"more objects than announced", kTemplateHeader + goodRecord + StringRecord("object-name", "More") + end
                                            + end + end + end},
        {"a byte after the record", kTemplateHeader + goodRecord + std::string(1, '\0')},
        {"a negative object count", kTemplateHeader + LongRecord("design-count", -1) + end},
    };
    for (const Case& c : cases) {
        const wxString path = dir.File(wxT("bad.dtempl"));
        ASSERT_TRUE(testutil::WriteBytes(path, c.bytes));
        cdCoverDesign design = MakeRichDesign();
        // The capture has to exist before the read, or the error would be logged without being
        // collected.
        testutil::LogCapture log;
        EXPECT_FALSE(design.Read(path)) << c.what;
        const std::vector<wxString> errors = log.Messages(wxLOG_Error);
        // Exactly one message is expected, so a failure deep in the record must not add an error
        // of its own to the general one.
        ASSERT_EQ(1u, errors.size()) << c.what;
        // One over the bound on objects says the bound.
        const std::string bound = std::string(c.what) == "an impossible object count"
                                      ? " A cover design holds at most 10,000 objects."
                                      : "";
        EXPECT_EQ("Sorry, this is not a valid cover design template." + bound, testutil::Utf8(errors[0])) << c.what;
        ExpectStoredFieldsEqual(MakeRichDesign(), design);
    }

    cdCoverDesign design;
    testutil::LogCapture log;
    // A missing file returns false like a damaged one but logs nothing, so a caller that wants to
    // tell the user has to do so itself.
    EXPECT_FALSE(design.Read(dir.File(wxT("missing.dtempl"))));
    EXPECT_TRUE(log.Messages(wxLOG_Error).empty()) << "a missing file is only a false result";
}

TEST(CoverDesignTemplate, FailedSaveKeepsThePreviousFile)
{
    testutil::TempDir dir;
    const wxString path = dir.File(wxT("kept.dtempl"));
    cdCoverDesign first = MakeRichDesign();
    ASSERT_TRUE(first.Write(path, false, nullptr));
    const std::string before = testutil::ReadBytes(path);

    // The disk fills up before the new file is whole.
    cdCoverDesign second;
    // The second design differs from the first, so the old file's bytes could not be mistaken for
    // a successful save of the new one.
    second.m_objects.Add(MakeObject(wxT("Other"), 0, 0, 5, 5));
    {
        // The limit applies only inside this block. It has to be lifted before the checks below
        // and before the last save, which must fail because of its path alone.
        filefaults::FileSizeLimit full(10);
        EXPECT_FALSE(second.Write(path, false, nullptr));
    }
    EXPECT_TRUE(before == testutil::ReadBytes(path));
    // The listing shows that the failed save also removed whatever it had begun to write.
    EXPECT_EQ(std::vector<std::string>{"kept.dtempl"}, testutil::FolderEntries(dir.Path()));

    // The folders in this path do not exist, and Write reports that as a false result.
    EXPECT_FALSE(second.Write(dir.File(wxT("no/such/folder.dtempl")), false, nullptr));
}
