// The game as a player runs it: the real windowed set-up (SDL window and input, measured frame
// time, the sound device, a picture every frame), here on the offscreen driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/BallControl.h"
#include "gameplay/TargetControl.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/WindowPixels.h"

namespace {
namespace fs = std::filesystem;

TEST(WindowedRuntime, AScriptedThrowKnocksCansDownInMeasuredFrames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    fs::path dir = fs::temp_directory_path() / ("tincan_window_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "none.json") << "[]";  // the throw is added once the ball is ready
    AppOptions options;
    options.scene = "level-1";
    options.inputFile = (dir / "none.json").string();
    options.dataDir = (dir / "data").string();
    options.screen = "270x480";  // a small window keeps the software renderer quick
    {
        GameRuntime runtime(options);
        ASSERT_TRUE(runtime.ok());
        ASSERT_NE(runtime.window(), nullptr);
        Engine& engine = runtime.engine();
        ASSERT_TRUE(engine.LoadSceneNow("level-1"));

        struct Can {
            ObjectRef ref;
            float startY;
        };
        std::vector<Can> cans;
        for (auto* t : World::FindObjectsOfType<TargetControl>())
            cans.push_back({t->gameObject().ref(), t->transform().position().y});
        ASSERT_FALSE(cans.empty());

        std::set<double> frameTimes;
        float ballFarthest = -1e9f, ballStart = 0;
        bool ballSeen = false;
        int frames = 0;
        double thrownAt = -1;
        // Game time decides when the ball is ready and how long the cans take to fall; real
        // time only bounds a machine too busy to get there.
        while (frames < 3000 && Time::realtimeSinceStartup() < 30 &&
               (thrownAt < 0 || Time::timeSinceLevelLoad() < thrownAt + 1.5)) {
            BallControl* ball = nullptr;
            for (auto* b : World::FindObjectsOfType<BallControl>()) ball = b;
            // A straight flick up the middle, over a few frames however long they take.
            if (thrownAt < 0 && ball && ball->isBallActive && Time::timeSinceLevelLoad() > 1.2) {
                thrownAt = Time::timeSinceLevelLoad();
                std::int64_t f = Time::frameCount() + 1;
                auto add = [&](ScriptedEvent::Type type, std::int64_t frame, Vector2 at) {
                    runtime.scriptedInput()->Add(ScriptedEvent::At(type, frame, at));
                };
                add(ScriptedEvent::Type::PointerDown, f, {135, 96});
                add(ScriptedEvent::Type::PointerMove, f + 2, {135, 165});
                add(ScriptedEvent::Type::PointerUp, f + 4, {135, 235});
            }
            engine.RunFrame(-1);
            ++frames;
            frameTimes.insert(static_cast<double>(Time::unscaledDeltaTime()));
            if (ball) {
                float z = ball->transform().position().z;
                if (!ballSeen) ballStart = z;
                ballSeen = true;
                ballFarthest = std::max(ballFarthest, z);
            }
        }
        ASSERT_GE(thrownAt, 0) << "the ball never became ready";
        // Frames were measured, not fixed: each advances the clocks by the whole sixtieths of a
        // second it lasted (what rounding left over goes to the next), so a round is a short
        // list of frame lengths that a replay can follow exactly.
        EXPECT_GT(frames, 10);
        EXPECT_GT(*frameTimes.rbegin(), 0.0);
        for (double t : frameTimes) {
            double sixtieths = t * 60.0;
            EXPECT_NEAR(sixtieths, std::round(sixtieths), 1e-3) << t;
        }

        ASSERT_TRUE(ballSeen);
        EXPECT_GT(ballFarthest - ballStart, 2.0f) << "the ball flew towards the cans";

        int fallen = 0;
        for (auto& can : cans) {
            GameObject* o = can.ref.Get();
            if (!o || o->transform().position().y < can.startY - 0.3f) ++fallen;
        }
        EXPECT_GE(fallen, 1) << "of " << cans.size() << " cans";

        // Every frame is drawn in the window; the last one is a real picture, not one colour.
        EXPECT_GT(runtime.renderer()->stats().drawCalls, 0);
        Image frame = runtime.renderer()->ReadFrame();
        ASSERT_GT(frame.width, 0);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < frame.height; y += 16)
            for (int x = 0; x < frame.width; x += 16) colours.insert(frame.At(x, y));
        EXPECT_GT(colours.size(), 20u);

        // A window within the software rasteriser's budget is drawn in place, canvas and all,
        // holding no picture of its size, and shows what a capture reads. Mesa's llvmpipe
        // rounds a few pixels of the textured world a few steps apart (up to 3 seen) in the
        // window's buffer and in the target's; nothing more may differ.
        runtime.renderer()->Render();  // not swapped yet
        EXPECT_TRUE(runtime.renderer()->drewInWindow());
        EXPECT_EQ(runtime.renderer()->targetPixels(), 0);
        Image drawn = runtime.renderer()->ReadFrame();
        ASSERT_EQ(drawn.width, 270);
        ASSERT_EQ(drawn.height, 480);
        EXPECT_EQ(ColourValuesDifferingFromWindow(drawn, 8), 0);
        EXPECT_LT(ColourValuesDifferingFromWindow(drawn), 270 * 480 * 3 / 100);
        engine.Quit();
    }
    fs::remove_all(dir);
}
}  // namespace
