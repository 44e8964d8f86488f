// A scene loaded behind another is readied while the other still shows: its textures decoded
// and handed to the driver, its programs built and its draws rehearsed where nobody sees them,
// so its first frame builds nothing, and it looks as it does once it has settled.
#include <gtest/gtest.h>

#include "support/OffscreenRig.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneLibrary.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/gl/ScenePrefetch.h"
#include "engine/scene/SceneTypes.h"
#include "platform/SceneManager.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kShowing = R"({"objects": [
  {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera",
    "fields": {"clearFlags": "SolidColor", "backgroundColor": "#202020"}}]},
  {"name": "Card", "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad", "unlit": true}}]}
]})";

// Lit, shadowed and textured, with a sprite, a sky and a hidden panel of its own texture.
constexpr const char* kNext = R"({"objects": [
  {"name": "Cam", "position": [0, 6, -6], "rotation": [40, 0, 0], "components": [{"type": "Camera",
    "fields": {"clearFlags": "Skybox"}}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light",
    "fields": {"type": "Directional", "shadows": true}}]},
  {"name": "Floor", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer",
    "fields": {"mesh": "plane", "mainTexture": "boards"}}]},
  {"name": "Box", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
    "fields": {"mesh": "cube", "mainTexture": "boards", "color": "#C04020"}}]},
  {"name": "Badge", "position": [1.5, 1, 0], "components": [{"type": "SpriteRenderer",
    "fields": {"texture": "badge", "size": [1, 1]}}]},
  {"name": "Panel", "active": false, "components": [{"type": "SpriteRenderer",
    "fields": {"texture": "panel", "size": [1, 1]}}]}
]})";

class ScenePreparation : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterRenderExtrasTypes();
        if (!rig.Open(96, 128, "tincan_prepare")) GTEST_SKIP() << "no GL context can be made here";
        fs::create_directories(rig.dir / "scenes");
        fs::create_directories(rig.dir / "prefabs");
        std::ofstream(rig.dir / "scenes" / "showing.json") << kShowing;
        std::ofstream(rig.dir / "scenes" / "next.json") << kNext;
        std::ofstream(rig.dir / "scenes" / "signed.json")
            << R"({"objects": [{"prefab": "Sign"}, {"name": "boards and more",)"
            << R"( "components": [{"type": "SpriteRenderer", "fields": {"texture": "boards"}}]}]})";
        std::ofstream(rig.dir / "prefabs" / "Sign.json")
            << R"({"name": "Sign", "components": [{"type": "SpriteRenderer",)"
            << R"( "fields": {"texture": "badge"}}, {"type": "SpriteRenderer",)"
            << R"( "fields": {"texture": "no_such_picture"}}]})";
        SceneLibrary::Get().Scan(rig.dir.string());
        for (const char* name : {"boards", "badge", "panel"}) {
            Image image{16, 16, std::vector<unsigned char>(16 * 16 * 4, 180)};
            ASSERT_TRUE(
                WritePng(image, (rig.dir / "textures" / (std::string(name) + ".png")).string()));
        }
        rig.Start();
    }
    void TearDown() override { rig.Close(); }
    OffscreenRig rig;
};

TEST_F(ScenePreparation, ASceneLoadedBehindAnotherShowsWithNothingLeftToBuild) {
    Engine& engine = *rig.engine;
    GlRenderer& renderer = *rig.renderer;
    ASSERT_TRUE(engine.LoadSceneNow("showing"));
    engine.RunFrames(3);

    auto op = SceneManager::LoadSceneAsync("next");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    engine.RunFrames(2);
    EXPECT_FALSE(renderer.ReadyToShow()) << "just built, nothing of it readied yet";
    int frames = 0;
    while (!renderer.ReadyToShow() && frames < 120) {
        engine.RunFrame();
        ++frames;
    }
    ASSERT_TRUE(renderer.ReadyToShow()) << "readied within two seconds of frames";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "showing") << "and meanwhile the other still shows";

    const long long builds = GlShader::buildCount();
    op->SetAllowSceneActivation(true);
    engine.RunFrame();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "next");
    engine.RunFrame();
    EXPECT_EQ(GlShader::buildCount(), builds) << "its first frames built no program";
    Image first = renderer.ReadFrame();

    // The rehearsal drew into the shadow map and a target of its own: the first frame is the
    // one the settled scene keeps drawing.
    engine.RunFrames(3);
    EXPECT_EQ(renderer.ReadFrame().rgba, first.rgba);
}
TEST_F(ScenePreparation, AScenesFileAndItsPrefabsNameTheTexturesToDecodeFirst) {
    // Every string naming a texture file: the scene's own first, then its prefabs'; the rest
    // (a missing picture, names of other things) not.
    EXPECT_EQ(TexturesNamedBy("signed"), (std::vector<std::string>{"boards", "badge"}));
    EXPECT_TRUE(TexturesNamedBy("no such scene").empty());
}
}  // namespace
