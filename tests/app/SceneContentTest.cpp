// Every shipped scene loads and draws with no error in the log: a misspelt texture, sound or
// prefab name in a scene shows up as an error line (a plain white surface or a silent clip on
// screen), so it fails here rather than in front of a player.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Every scene loads and draws a frame in one runtime, as the game runs one scene after another:
// an error line (a bad reference, a missing asset, a shader that does not build) fails it.
void DrawEveryShippedScene(bool openGlEs) {
    std::vector<std::string> scenes;
    for (auto& e : fs::directory_iterator(fs::path(TINCAN_CONTENT_DIR) / "scenes"))
        if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    ASSERT_FALSE(scenes.empty());
    fs::path dir = FreshTempDir("tincan-content");
    {
        // one runtime for all, as the game runs one scene after another
        AppOptions o;
        o.headless = true;
        o.dataDir = dir.string();
        o.screenshot = (dir / "frame.png").string();  // a GL context, so textures load
        o.openGlEs = openGlEs;
        GameRuntime runtime(o);
        ASSERT_TRUE(runtime.ok());
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene);
            LogCapture log;
            ASSERT_TRUE(runtime.engine().LoadSceneNow(scene));
            runtime.engine().RunFrames(3);
            runtime.renderer()->RequestCapture(o.screenshot);
            runtime.engine().RunFrame();
            EXPECT_TRUE(runtime.renderer()->captureWritten());
            for (const std::string& e : log.errors) ADD_FAILURE() << e;
        }
        const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        EXPECT_EQ(version.rfind("OpenGL ES 3", 0) == 0, openGlEs) << version;
    }
    fs::remove_all(dir);
}
}  // namespace

TEST(SceneContentTest, EveryShippedSceneLoadsAndDrawsWithoutAnError) {
    DrawEveryShippedScene(false);
}

// Phones, tablets and TV boxes draw through OpenGL ES 3.0: every shader and every texture and
// target format the scenes use must work there too.
TEST(SceneContentTest, EveryShippedSceneDrawsUnderOpenGlEs) {
    DrawEveryShippedScene(true);
}
