/*
 * Checks the mapping from file name to numeric image type and back to an extension.
 */
#include "foundation/pnimagetype.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTypeText, TypeFromExtension)
{
    // Case is ignored, and only an extension of the last path part counts: "folder.png/readme"
    // gives -1.
    const struct { const char* path; int type; } cases[] = {
        {"Photo.JPEG", 17}, {"a/b/cover.jpg", 17}, {"scan.TIFF", 11}, {"scan.tif", 11},
        {"x.gif", 13}, {"x.bmp", 1}, {"x.png", 15}, {"x.Pcx", 21}, {"x.xpm", 9},
        {"archive.tar.gz", -1}, {"noextension", -1}, {"cover.ico", -1}, {"", -1},
        {"folder.png/readme", -1}, {"trailingdot.", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.type, pnDetermineImageType(wxString::FromUTF8(c.path))) << c.path;
}

TEST(ImageTypeText, ExtensionFromType)
{
    // Type 17 gives "jpg", though "JPEG" maps to it too. Unknown types give an empty string.
    const struct { int type; const char* ext; } cases[] = {
        {1, "bmp"}, {9, "xpm"}, {11, "tif"}, {13, "gif"}, {15, "png"}, {17, "jpg"}, {21, "pcx"},
        {0, ""}, {3, ""}, {50, ""}, {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString::FromUTF8(c.ext), pnDetermineImageExtension(c.type)) << c.type;
}

} // namespace
