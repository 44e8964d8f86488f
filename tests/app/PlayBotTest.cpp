// The play bot must win every shipped level scene within its ball budget, in one of a few
// tries. The scenes are listed when the test runs, so a level added later is played without
// touching this file; a level the bot cannot win fails here on purpose.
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
#include "engine/input/ScriptedInput.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/TraceCapture.h"

namespace fs = std::filesystem;

TEST(PlayBotTest, TheBotWinsEveryShippedLevelWithinItsBudget) {
    std::vector<std::string> scenes = ShippedRoundScenes();
    ASSERT_FALSE(scenes.empty());
    fs::path dataDir = fs::temp_directory_path() / ("tincan-bot-" + std::to_string(getpid()));
    // The later levels are meant to beat a decent player now and then, so the bot has a few
    // tries, each with other aim errors; a level it cannot win in any of them is broken.
    constexpr int kTries = 5;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        bool won = false;
        for (int seed = 1; seed <= kTries && !won; ++seed) {
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
            AppOptions o;
            o.headless = true;
            o.autoplay = true;
            o.botSeed = seed;
            o.dataDir = dataDir.string();
            GameRuntime runtime(o);
            ASSERT_TRUE(runtime.engine().LoadSceneNow(scene));
            runtime.engine().RunFrames(2);
            int budget = ScoreDisplayer::ballsLeftCount;
            int extraCans = 0;
            for (auto* t : World::FindObjectsOfType<TargetControl>())
                if (t->gameObject().name().find("Extra") != std::string::npos) ++extraCans;

            // three minutes of game time is far more than any round of a few balls takes
            while (!runtime.bot()->outcome().finished && Time::time() < 180)
                runtime.engine().RunFrame();
            const RoundOutcome& out = runtime.bot()->outcome();
            EXPECT_TRUE(out.finished) << out.ToJson();
            EXPECT_GE(out.ballsUsed, 1);
            EXPECT_LE(out.ballsUsed, budget + extraCans) << out.ToJson();
            won = out.won;
            std::printf("%s\n", out.ToJson().c_str());
        }
        EXPECT_TRUE(won) << "lost all " << kTries << " tries";
    }
    fs::remove_all(dataDir);
}

TEST(PlayBotTest, ByKeysItsRoundIsKeyEventsAloneAndItsRecordPlaysTheRoundAgain) {
    fs::path dataDir = fs::temp_directory_path() / ("tincan-keybot-" + std::to_string(getpid()));
    // A round of level 3: by the bot on keys (its key events written out), or by those events.
    auto play = [&](bool bot, const std::string& input, std::string* record) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        AppOptions o;
        o.headless = true;
        o.autoplay = bot;
        o.keys = bot;
        o.botSeed = 2;
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        EXPECT_TRUE(runtime.engine().LoadSceneNow("level-3"));
        if (!input.empty()) {
            EXPECT_TRUE(runtime.scriptedInput()->LoadJson(input, "record"));
        }
        for (int i = 0; i < 60 * 120 && !RoundOutcome::FromRound().finished; ++i)
            runtime.engine().RunFrame();
        if (record) *record = runtime.bot()->SwipesJson();
        return RoundOutcome::FromRound();
    };
    std::string record;
    TraceCapture byBot;
    RoundOutcome out = play(true, "", &record);
    ASSERT_TRUE(out.finished) << out.ToJson();
    EXPECT_TRUE(byBot.OfType("pointer").empty());
    EXPECT_FALSE(byBot.OfType("ball thrown").empty());
    for (auto& e : byBot.OfType("ball thrown")) EXPECT_EQ(e.Get("input"), "keys");
    EXPECT_EQ(record.find("pointer"), std::string::npos) << record.substr(0, 200);
    EXPECT_NE(record.find("\"key\": \"Space\""), std::string::npos);

    // the keys it pressed, played back with no bot, play the same round
    RoundOutcome again = play(false, record, nullptr);
    EXPECT_TRUE(again.finished);
    EXPECT_EQ(again.ballsUsed, out.ballsUsed);
    EXPECT_EQ(again.points, out.points);
    EXPECT_EQ(again.won, out.won);
    fs::remove_all(dataDir);
}
