// The explorer started in a level walks its in-game screens: the pause board, the options
// dialog on it and the end card (reached by letting the play bot finish the round).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Explorer.h"

TEST(ExplorerLevelTest, ReachesThePauseBoardTheOptionsAndTheEndCardWithNoDeadEnd) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.scene = "level-1";
    o.dt = 1.0 / 30;
    ExplorerReport report = Explorer(o).Run();
    EXPECT_TRUE(report.errors.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.deadEnds.empty()) << report.SummaryJson();
    auto reached = [&](const std::string& scene, const std::string& dialog) {
        return std::any_of(report.states.begin(), report.states.end(), [&](const ExplorerState& s) {
            return s.scene == scene && s.dialog == dialog;
        });
    };
    EXPECT_TRUE(reached("level-1", "PauseBoard")) << report.SummaryJson();
    EXPECT_TRUE(reached("level-1", "OptionsDialog")) << report.SummaryJson();
    EXPECT_TRUE(reached("level-1", "LevelScoreCard")) << report.SummaryJson();
    // home leads to the title, the next button to the next level
    EXPECT_TRUE(reached("TitleScene", "")) << report.SummaryJson();
    EXPECT_TRUE(reached("level-2", "")) << report.SummaryJson();
}
