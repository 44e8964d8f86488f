// The curve page's bounds, judged on rounds with a star: a level under the floor, a level too
// far below the level right before it (levels measured on their own, a list with gaps, are not
// each other's neighbours), the first ten levels under their own floor, a group of ten above the
// group before, and the last group outside its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CurveReport.h"

namespace {
// Twenty rounds, `starred` of them with a star; all won unless said.
LevelMeasure Measured(int level, int starred, int wins = -1) {
    LevelMeasure m;
    m.level = level;
    m.balls = 3;
    m.targets = 6;
    m.rounds = 20;
    m.wins = wins < 0 ? starred : wins;
    m.starred = starred;
    m.stars = starred * 2;
    return m;
}

// Levels first..last, each with `starred` of twenty rounds with a star.
std::vector<LevelMeasure> Levels(int first, int last, int starred) {
    std::vector<LevelMeasure> out;
    for (int n = first; n <= last; ++n) out.push_back(Measured(n, starred));
    return out;
}

std::vector<LevelMeasure> Join(std::vector<LevelMeasure> a, const std::vector<LevelMeasure>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST(CurveReportTest, BoundsAreJudgedOnRoundsWithAStar) {
    struct Case {
        const char* what;
        std::vector<LevelMeasure> levels;
        std::vector<std::string> bounds;
    };
    const Case cases[] = {
        {"a gentle fall", {Measured(11, 20), Measured(12, 16), Measured(13, 12)}, {}},
        {"30 points below the level before",
         {Measured(14, 20), Measured(15, 14)},  // 100 % then 70 %
         {"level 15: 30 points below level 14"}},
        {"exactly 25 points is still gentle", {Measured(14, 20), Measured(15, 15)}, {}},
        {"under the floor",
         {Measured(17, 7)},
         {"level 17: 35 % of rounds with a star is under 40 %"}},
        {"won every round but a walker got away in most",
         {Measured(17, 6, 20)},
         {"level 17: 30 % of rounds with a star is under 40 %"}},
        {"levels with a gap between them are not neighbours",
         {Measured(15, 20), Measured(19, 10)},
         {}},
        {"one of the first ten under 85 %",
         {Measured(2, 20), Measured(3, 16)},
         {"level 3: 80 % with a star, levels 1 to 10 keep 85 %"}},
        {"a group more than 5 points above the one before",
         Join(Levels(61, 70, 12), Levels(71, 76, 14)),  // 60 % then 70 %
         {"levels 71–76: 10 points above levels 61–70"}},
        {"exactly 5 points above is still a fall",
         Join(Levels(61, 70, 12), Levels(71, 76, 13)),
         {}},
        {"the last group too easy",
         Join(Levels(61, 70, 16), Levels(71, 76, 15)),
         {"levels 71–76: 75 % with a star, not 50 to 70 %"}},
        {"the last group too hard",
         Levels(71, 76, 9),
         {"levels 71–76: 45 % with a star, not 50 to 70 %"}},
        {"groups not measured whole are not judged",
         Join(Levels(61, 65, 12), Levels(71, 73, 16)),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> bounds;
        std::string page = CurvePage(c.levels, 20, bounds);
        EXPECT_EQ(bounds, c.bounds);
        EXPECT_NE(
            page.find(c.bounds.empty() ? "The curve keeps every bound."
                                       : std::to_string(c.bounds.size()) + " bounds are broken"),
            std::string::npos);
        for (const LevelMeasure& m : c.levels)
            EXPECT_NE(page.find("| " + std::to_string(m.level) + " | 3 | 6 |"), std::string::npos)
                << m.level;
    }
}

TEST(CurveReportTest, EachRowShowsRoundsWonWithAStarAverageStarsAndThreeStarRounds) {
    LevelMeasure m = Measured(12, 15, 18);
    m.stars = 33;
    m.threeStars = 7;
    std::vector<std::string> bounds;
    std::string page = CurvePage({m}, 20, bounds);
    EXPECT_NE(page.find("| 12 | 3 | 6 | 90 % | 75 % | 1.65 | 7 | ######## |"), std::string::npos)
        << page;
    EXPECT_NE(page.find("| 11–20 (1 measured) | 90 % | 75 % |"), std::string::npos) << page;
}
