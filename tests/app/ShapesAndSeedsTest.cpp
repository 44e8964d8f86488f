// The shipped levels on other screens and seeds than the default 540x960 and seed 1: the same
// aim must win wherever a player meets the level (a level that only one shape can win is a
// broken level, not a bot fault). The bot misses now and then as a player does, so each case
// has a few tries with other aim errors, as in PlayBotTest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "engine/core/Engine.h"
#include "engine/scene/ScreenArgs.h"
#include "platform/Time.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(ShapesAndSeedsTest, TheBotWinsTheLevelsOnOtherScreensAndSeeds) {
    struct Case {
        const char* scene;
        const char* screen;
        std::uint64_t seed;
    };
    const Case cases[] = {
        {"level-6", "1280x720", 1},  {"level-6", "2400x1080", 1},  {"level-6", "1536x2048", 1},
        {"level-6", "1080x2340", 7}, {"level-2", "540x960", 7},    {"level-5", "540x960", 42},
        {"level-5", "540x960", 7},   {"level-1", "1536x2048", 42}, {"casualMode", "1280x720", 7},
    };
    fs::path dataDir;
    constexpr int kTries = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + c.screen + " seed " + std::to_string(c.seed));
        bool won = false;
        for (int aim = 0; aim < kTries && !won; ++aim) {
            dataDir = FreshTempDir("tincan-shapes");
            AppOptions o;
            o.headless = true;
            o.autoplay = true;
            o.dataDir = dataDir.string();
            o.screen = c.screen;
            o.seed = c.seed;
            o.botSeed = static_cast<std::int64_t>(c.seed) + aim;
            GameRuntime runtime(o);
            // the screen is set once the engine has reset it, as the game does
            ASSERT_TRUE(ScreenArgs::ApplySize(c.screen));
            ASSERT_TRUE(runtime.engine().LoadSceneNow(c.scene));
            while (!runtime.bot()->outcome().finished && Time::time() < 120)
                runtime.engine().RunFrame();
            EXPECT_TRUE(runtime.bot()->outcome().finished) << runtime.bot()->outcome().ToJson();
            won = runtime.bot()->outcome().won;
        }
        EXPECT_TRUE(won) << "lost all " << kTries << " tries";
    }
    fs::remove_all(dataDir);
}
