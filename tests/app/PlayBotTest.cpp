// The play bot must win every shipped level scene within its ball budget. The scenes are listed
// when the test runs, so a level added later is played without touching this file; a level the
// bot cannot win fails here on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShippedScenes.h"
#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "engine/core/Engine.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace fs = std::filesystem;

TEST(PlayBotTest, TheBotWinsEveryShippedLevelWithinItsBudget) {
    std::vector<std::string> scenes = ShippedRoundScenes();
    ASSERT_FALSE(scenes.empty());
    fs::path dataDir = fs::temp_directory_path() / ("tincan-bot-" + std::to_string(getpid()));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        ASSERT_TRUE(runtime.engine().LoadSceneNow(scene));
        runtime.engine().RunFrames(2);
        int budget = ScoreDisplayer::ballsLeftCount;
        int extraCans = 0;
        for (auto* t : World::FindObjectsOfType<TargetControl>())
            if (t->gameObject().name().find("Extra") != std::string::npos) ++extraCans;

        // two minutes of game time is far more than any round of a few balls takes
        while (!runtime.bot()->outcome().finished && Time::time() < 120)
            runtime.engine().RunFrame();
        const RoundOutcome& out = runtime.bot()->outcome();
        EXPECT_TRUE(out.finished);
        EXPECT_TRUE(out.won) << out.ToJson();
        EXPECT_GE(out.ballsUsed, 1);
        EXPECT_LE(out.ballsUsed, budget + extraCans) << out.ToJson();
        std::printf("%s\n", out.ToJson().c_str());
    }
    fs::remove_all(dataDir);
}
