/*
 * Pins down how version text is read and ordered. One table feeds strings through rkParseVersion
 * and checks the three numbers, a second checks the text comparisons, and direct calls cover the
 * numeric overloads and the any-version test. Rows are independent, so order doesn't matter.
 */
#include "foundation/rkversion.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    long major, minor, release;
};

TEST(VersionText, ParsesThreeParts)
{
    // Text without a leading number counts as 0 and parsing goes on, so "2.x.3" gives 2, 0, 3; a
    // fourth part is dropped. An oversized part stops at 2147483647, even where long is wider.
    const ParseCase cases[] = {
        {"1.05", 1, 5, 0},
        {"2.x.3", 2, 0, 3},
        {"1", 1, 0, 0},
        {"1.2.3.4", 1, 2, 3},
        {"", 0, 0, 0},
        {"x.x.x", 0, 0, 0},
        {" 3.-2.7b", 3, -2, 7},
        {"abc.1", 0, 1, 0},
        {"99999999999.1.1", 2147483647, 1, 1},
    };
    for (const ParseCase& c : cases) {
        // No row expects -99, so an output left unwritten fails.
        long major = -99, minor = -99, release = -99;
        rkParseVersion(wxString::FromUTF8(c.text), major, minor, release);
        EXPECT_EQ(c.major, major) << c.text;
        EXPECT_EQ(c.minor, minor) << c.text;
        EXPECT_EQ(c.release, release) << c.text;
    }
}

struct CompareCase {
    const char* a;
    const char* b;
    bool gt, eq, ge;
};

TEST(VersionText, ComparesPartByPart)
{
    // Parts compare as numbers: 1.10 beats 1.9 because 10 > 9. In each row, ge equals gt or eq.
    const CompareCase cases[] = {
        {"1.10", "1.9", true, false, true},
        {"1.9", "1.10", false, false, false},
        {"1.05", "1.5", false, true, true},
        {"2", "1.9.9", true, false, true},
        {"1.x", "1.0.0", false, true, true},
        {"1.2.3", "1.2.4", false, false, false},
        {"1.2.5", "1.2.4", true, false, true},
        {"-1", "0", false, false, false},
        {"", "0.0.0", false, true, true},
    };
    for (const CompareCase& c : cases) {
        const wxString a = wxString::FromUTF8(c.a), b = wxString::FromUTF8(c.b);
        EXPECT_EQ(c.gt, rkVersionGt(a, b)) << c.a << " > " << c.b;
        EXPECT_EQ(c.eq, rkVersionEq(a, b)) << c.a << " = " << c.b;
        EXPECT_EQ(c.ge, rkVersionGe(a, b)) << c.a << " >= " << c.b;
    }
    // The numeric forms decide on the first differing part.
    EXPECT_TRUE(rkVersionGt(2, 0, 0, 1, 99, 99));
    EXPECT_FALSE(rkVersionGt(1, 2, 3, 1, 2, 3));
    EXPECT_TRUE(rkVersionGe(1, 2, 3, 1, 2, 3));
    EXPECT_FALSE(rkVersionEq(1, 2, 3, 1, 2, 4));
}

TEST(VersionText, AnyVersionIsEmptyOrAnyInBrackets)
{
    EXPECT_TRUE(rkVersionAny(wxT("")));
    EXPECT_TRUE(rkVersionAny(wxT("<Any>")));
    // Both the brackets and the capital A are required.
    EXPECT_FALSE(rkVersionAny(wxT("Any")));
    EXPECT_FALSE(rkVersionAny(wxT("<any>")));
    EXPECT_FALSE(rkVersionAny(wxT("1.0")));
}

} // namespace
