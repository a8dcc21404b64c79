// Hooks installed for a while: each install puts back what it replaced, and a
// holder of several removes them last first, whatever was there before.
#include "foundation/pnscopedinstall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two hooks of the kind the program has: a setter that returns what it
// replaced, and every value each one was set to, in order.
std::string g_first = "default";
std::vector<std::string> g_firstHistory;
std::string SetFirst(std::string value)
{
    g_firstHistory.push_back(value);
    std::string previous = g_first;
    g_first = value;
    return previous;
}

int* g_second = nullptr;
int* SetSecond(int* value)
{
    int* previous = g_second;
    g_second = value;
    return previous;
}

} // namespace

TEST(ScopedInstall, PutsBackWhatWasThereAndNestsAsScopesDo)
{
    g_firstHistory.clear();
    {
        pnScopedInstall<std::string> outer(SetFirst, "outer");
        EXPECT_EQ("outer", g_first);
        EXPECT_EQ("default", outer.GetPrevious());
        {
            pnScopedInstall<std::string> inner(SetFirst, "inner");
            EXPECT_EQ("inner", g_first);
        }
        EXPECT_EQ("outer", g_first);
    }
    EXPECT_EQ("default", g_first);
    EXPECT_EQ((std::vector<std::string>{"outer", "inner", "outer", "default"}), g_firstHistory);
}

TEST(ScopedInstall, AHolderRemovesItsHooksLastFirst)
{
    g_firstHistory.clear();
    int value = 3;
    int before = 1;
    g_second = &before;
    {
        pnInstalls installs;
        installs.Install(SetFirst, "first");
        installs.Install(SetSecond, &value);
        // A hook installed twice by the same holder: removing both in
        // reverse order ends with the value from before either.
        installs.Install(SetFirst, "again");
        // A setter that is not a plain function names its type; it notes
        // what the first hook held when it was put back.
        std::string firstWhenRemoved;
        installs.Install<int>(
            [&](int v) {
                if (v == 0)
                    firstWhenRemoved = g_first;
                return 0;
            },
            1);
        EXPECT_FALSE(installs.IsEmpty());
        EXPECT_EQ("again", g_first);
        EXPECT_EQ(&value, g_second);

        installs.RemoveAll();
        EXPECT_TRUE(installs.IsEmpty());
        EXPECT_EQ("again", firstWhenRemoved) << "the last install goes first";
        EXPECT_EQ("default", g_first);
        EXPECT_EQ(&before, g_second);
        EXPECT_EQ((std::vector<std::string>{"first", "again", "first", "default"}), g_firstHistory);

        // Installed again after a removal, and removed when the holder goes.
        installs.Install(SetSecond, &value);
        EXPECT_EQ(&value, g_second);
    }
    EXPECT_EQ(&before, g_second);
    g_second = nullptr;
}
