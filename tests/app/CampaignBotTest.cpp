// The campaign bot plays levels 1 to 3 from the first scene through the real screens and leaves
// the store as a player's would be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/CampaignBot.h"
#include "app/GameRuntime.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"
#include "gameplay/LevelManager.h"
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

namespace fs = std::filesystem;

TEST(CampaignBotTest, TheRangeIsTwoLevelNumbersInOrder) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    for (Case c : {Case{"1-3", true, 1, 3}, Case{"76-76", true, 76, 76}, Case{"3-1", false, 0, 0},
                   Case{"0-3", false, 0, 0}, Case{"1-77", false, 0, 0}, Case{"1", false, 0, 0},
                   Case{"-3", false, 0, 0}, Case{"1-3x", false, 0, 0},
                   Case{"99999999999-1", false, 0, 0}}) {
        SCOPED_TRACE(c.text);
        int first = 0, last = 0;
        EXPECT_EQ(CampaignBot::ParseRange(c.text, first, last), c.ok);
        if (c.ok) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
}

TEST(CampaignBotTest, LevelsOneToThreeArePlayedThroughTheScreens) {
    fs::path dataDir = FreshTempDir("tincan-campaign-bot");
    TraceCapture trace;
    CampaignReport report;
    {
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        ASSERT_TRUE(runtime.engine().LoadSceneNow(kStartScene));
        CampaignBot bot(runtime.engine(), *runtime.scriptedInput(), 1, 3);
        report = bot.Run();
        runtime.engine().Quit();
    }
    EXPECT_TRUE(report.complete) << report.SummaryJson();
    ASSERT_FALSE(report.rounds.empty());
    // the rounds come in level order, each level until it is won
    int level = 1;
    for (const CampaignRound& r : report.rounds) {
        EXPECT_EQ(r.level, level) << r.ToJson();
        if (r.won) ++level;
    }
    EXPECT_EQ(level, 4);

    // every move went through taps on the screens: the title's play button, two next buttons
    int nextTaps = 0, playTaps = 0;
    for (auto& e : trace.OfType("button click")) {
        nextTaps += e.Get("button") == "NextLevelButton";
        playTaps += e.Get("button") == "PlayButton";
    }
    EXPECT_EQ(playTaps, 1);
    EXPECT_EQ(nextTaps, 2);

    // the saved state, read afresh: stars, best score, unlocks and the win and loss counts
    {
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        for (const CampaignRound& r : report.rounds) {
            if (!r.won) continue;
            SCOPED_TRACE(r.ToJson());
            EXPECT_GE(LevelManager::GetNumberOfStars(r.level), r.stars);
            EXPECT_GE(LevelManager::GetNumberOfWins(r.level), 1);
            if (r.stars > 0) {
                EXPECT_TRUE(LevelManager::IsUnlocked(r.level + 1));
            }
        }
        int best = 0, lost1 = 0;
        for (const CampaignRound& r : report.rounds) {
            best = std::max(best, r.points);
            lost1 += r.level == 1 && !r.won;
        }
        EXPECT_EQ(Store::GetInt("BestScore"), best);
        EXPECT_EQ(LevelManager::GetNumberOfLoses(1), lost1);
    }
    fs::remove_all(dataDir);
}
