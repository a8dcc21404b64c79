// The guards of what work costs take the best of a few tries: a try that a
// burst of load inflated is made again, and only a cost too high in every
// try fails its guard.
#include "testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(CostGuard, ATryOverTheBoundIsMadeAgainAndTheBestOfAtMostThreeCounts)
{
    const double most = 6.0;
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> measures;   // each try's work and reference
        size_t tries;                                      // how many are made
        double best;                                       // the ratio given
    } rows[] = {
        {"under at once", {{2, 1}, {50, 1}, {50, 1}}, 1, 2.0},
        {"a burst over the first try", {{6.8, 1}, {1.5, 1}, {50, 1}}, 2, 1.5},
        {"at the bound, then under", {{12, 2}, {5.9, 1}, {50, 1}}, 2, 5.9},
        {"under at the third", {{9, 1}, {7, 1}, {3, 1}, {1, 1}}, 3, 3.0},
        {"over in every try: the best, not the last", {{12, 1}, {15, 2}, {9, 1}, {1, 1}}, 3, 7.5},
        {"a reference too quick to measure, then one", {{1, 0}, {4, 2}, {50, 1}}, 2, 2.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        size_t made = 0;
        const testutil::Costs costs = testutil::BestOfTries(
            [&] {
                testutil::Costs tried;
                tried.work = row.measures.at(made).first;
                tried.reference = row.measures.at(made).second;
                ++made;
                return tried;
            },
            most);
        EXPECT_EQ(row.tries, made);
        EXPECT_EQ(int(row.tries), costs.tries);
        EXPECT_DOUBLE_EQ(row.best, costs.Ratio());
        const bool many = row.tries > 1;
        EXPECT_EQ(many, costs.Text().find("the best of " + std::to_string(row.tries) + " tries") != std::string::npos)
            << costs.Text();
    }
}
