// The curve page's bounds: a level under the floor, and a level too far below the level right
// before it; levels measured on their own (a list with gaps) are not each other's neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CurveReport.h"

namespace {
LevelMeasure Measured(int level, int wins) {
    LevelMeasure m;
    m.level = level;
    m.balls = 3;
    m.targets = 6;
    m.rounds = 20;
    m.wins = wins;
    m.stars = wins * 2;
    return m;
}
}  // namespace

TEST(CurveReportTest, BoundsAreTheFloorAndTheDropFromTheLevelBefore) {
    struct Case {
        const char* what;
        std::vector<LevelMeasure> levels;
        std::vector<std::string> bounds;
    };
    const Case cases[] = {
        {"a gentle fall", {Measured(1, 20), Measured(2, 16), Measured(3, 12)}, {}},
        {"30 points below the level before",
         {Measured(4, 20), Measured(5, 14)},  // 100 % then 70 %
         {"level 5: 30 points below level 4"}},
        {"exactly 25 points is still gentle", {Measured(4, 20), Measured(5, 15)}, {}},
        {"under the floor", {Measured(7, 7)}, {"level 7: win rate 35 % is under 40 %"}},
        {"levels with a gap between them are not neighbours",
         {Measured(5, 20), Measured(9, 10)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> bounds;
        std::string page = CurvePage(c.levels, 20, bounds);
        EXPECT_EQ(bounds, c.bounds);
        EXPECT_NE(page.find(c.bounds.empty() ? "Every level keeps them."
                                             : std::to_string(c.bounds.size()) + " levels break"),
                  std::string::npos);
        for (const LevelMeasure& m : c.levels)
            EXPECT_NE(page.find("| " + std::to_string(m.level) + " | 3 | 6 |"), std::string::npos)
                << m.level;
    }
}
