// The environment of started programs: what the program sets for itself alone
// stays out of it, as the user had it, and comes back when the setting ends.
#include "foundation/pnchildenvironment.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kName[] = "PIMBREL_TEST_PRIVATE";

// The variable as a started program gets it, from the list and from the map
// (the two must agree); "<unset>" when it is missing.
std::string InChildren()
{
    std::string fromList = "<unset>";
    int found = 0;
    for (const std::string& entry : pnChildEnvironment()) {
        if (entry.rfind(std::string(kName) + "=", 0) == 0) {
            fromList = entry.substr(sizeof kName);
            ++found;
        }
    }
    EXPECT_LE(found, 1) << "named twice";
    const wxEnvVariableHashMap map = pnChildEnvironmentMap();
    const auto it = map.find(wxT("PIMBREL_TEST_PRIVATE"));
    const std::string fromMap = it == map.end() ? "<unset>" : testutil::Utf8(it->second);
    EXPECT_EQ(fromList, fromMap);
    return fromList;
}

std::string Own()
{
    const char* value = getenv(kName);
    return value ? value : "<unset>";
}

} // namespace

TEST(ChildEnvironment, PrivateValuesStayOutOfChildrenAndEndWithTheirObject)
{
    const struct {
        const char* user;  // null: not set
        std::string seen;
    } rows[] = {
        {nullptr, "<unset>"},
        {"mine", "mine"},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seen);
        testutil::EnvOverride env;
        if (row.user)
            env.Set(wxT("PIMBREL_TEST_PRIVATE"), wxString::FromUTF8(row.user));
        else
            env.Unset(wxT("PIMBREL_TEST_PRIVATE"));
        env.Set(wxT("PIMBREL_TEST_OTHER"), wxT("passes"));
        {
            pnPrivateEnvironmentVariable outer(kName, "ours");
            EXPECT_EQ("ours", Own());
            EXPECT_EQ(row.seen, InChildren());
            {
                // Set again on top: children still get what the user had.
                pnPrivateEnvironmentVariable inner(kName, "ours again");
                EXPECT_EQ("ours again", Own());
                EXPECT_EQ(row.seen, InChildren());
            }
            EXPECT_EQ("ours", Own());
            EXPECT_EQ(row.seen, InChildren());
            wxEnvVariableHashMap map = pnChildEnvironmentMap();
            EXPECT_EQ(1u, map.count(wxT("PIMBREL_TEST_OTHER")));
        }
        EXPECT_EQ(row.user ? row.user : "<unset>", Own());
        EXPECT_EQ(row.seen, InChildren());
    }
}
