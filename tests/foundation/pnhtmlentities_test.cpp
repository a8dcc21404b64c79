/*
 * Checks the lookup of HTML entity names, where 0 means that no such entity exists. One test goes
 * through the complete list from testutil, the other through near misses and extreme input. Both
 * put each name to the pointer-and-length form and to the wxString form, which must agree.
 */
#include "foundation/pnhtmlentities.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every name HTML 4's DTDs declare gives the character they declare, and
// XHTML's "apos" its quote: 253 in all.
TEST(HtmlEntities, EveryNameOfHtml4GivesItsCharacter)
{
    auto entities = testutil::Html4Entities();
    EXPECT_EQ(252u, entities.size());
    // Added after the count, since "apos" is not among the 252.
    entities.emplace_back("apos", 39);
    for (const auto& entity : entities) {
        EXPECT_EQ(entity.second, pnHtmlEntityCharacter(entity.first.data(), entity.first.size())) << entity.first;
        EXPECT_EQ(entity.second, pnHtmlEntityCharacter(wxString::FromUTF8(entity.first.c_str()))) << entity.first;
    }
}

TEST(HtmlEntities, AnythingElseIsNone)
{
    const struct {
        const char* what;
        // A std::string carries its length, so the row with a zero byte reaches the lookup as five
        // bytes instead of ending at "amp".
        std::string name;
        wxUint32 character;
    } rows[] = {
        {"a name of HTML 5 only", "NewLine", 0},
        {"names are case-sensitive", "AMP", 0},
        {"another letter case names another character", "Eacute", 0xC9},
        {"the longest name", "thetasym", 0x3D1},
        {"a longer one that starts with a name", "thetasymx", 0},
        {"a name cut short", "thetasy", 0},
        {"a name with its semicolon", "amp;", 0},
        {"a zero byte inside", std::string("amp\0x", 5), 0},
        {"no name", "", 0},
        {"a megabyte of letters", std::string(1 << 20, 'a'), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.character, pnHtmlEntityCharacter(row.name.data(), row.name.size()));
        EXPECT_EQ(row.character, pnHtmlEntityCharacter(wxString::FromUTF8(row.name.data(), row.name.size())));
    }
    // A null pointer is accepted with length zero.
    EXPECT_EQ(0u, pnHtmlEntityCharacter(nullptr, 0));
    EXPECT_EQ(0u, pnHtmlEntityCharacter(wxString::FromUTF8("caf\xC3\xA9")));
}

} // namespace
