// The textures of a scene no longer shown are let go a few frames into the next one, except
// those the next scene names (drawn or not, and handed to the driver while it was readied
// behind the scene before) and those its frames draw (a lasting object's); one asked for again
// later is read again and looks as before.
#include <gtest/gtest.h>

#include "support/OffscreenRig.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneLibrary.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {
namespace fs = std::filesystem;

// A card in view and a sprite far out of it, each scene with textures of its own.
std::string Scene(const std::string& shown, const std::string& far) {
    return R"({"objects": [
  {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera",
    "fields": {"clearFlags": "SolidColor", "backgroundColor": "#000000"}}]},
  {"name": "Card", "scale": [6, 6, 1], "components": [{"type": "MeshRenderer",
    "fields": {"mesh": "quad", "unlit": true, "mainTexture": ")" +
           shown + R"("}}]},
  {"name": "Far", "position": [1000, 0, 0], "components": [{"type": "SpriteRenderer",
    "fields": {"texture": ")" +
           far + R"(", "size": [1, 1]}}]}
]})";
}

class SceneTextures : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterRenderExtrasTypes();
        if (!rig.Open(64, 64, "tincan_scene_textures"))
            GTEST_SKIP() << "no GL context can be made here";
        fs::create_directories(rig.dir / "scenes");
        std::ofstream(rig.dir / "scenes" / "first.json") << Scene("red", "first_far");
        std::ofstream(rig.dir / "scenes" / "second.json") << Scene("green", "second_far");
        SceneLibrary::Get().Scan(rig.dir.string());
        const std::pair<const char*, std::uint32_t> pictures[] = {{"red", 0xff0000ff},
                                                                  {"green", 0x00ff00ff},
                                                                  {"first_far", 0x808080ff},
                                                                  {"second_far", 0x808080ff},
                                                                  {"lasting", 0x0000ffff}};
        for (const auto& [name, rgba] : pictures) {
            Image image{8, 8, {}};
            for (int i = 0; i < 64; ++i)
                for (int shift : {24, 16, 8, 0})
                    image.rgba.push_back(static_cast<unsigned char>(rgba >> shift));
            ASSERT_TRUE(
                WritePng(image, (rig.dir / "textures" / (std::string(name) + ".png")).string()));
        }
        rig.Start();
    }
    void TearDown() override { rig.Close(); }
    std::uint32_t Centre() {
        Image frame = rig.renderer->ReadFrame();
        return frame.At(frame.width / 2, frame.height / 2);
    }
    OffscreenRig rig;
};

TEST_F(SceneTextures, AScenesTexturesGoWithItAndComeBackWhenAskedForAgain) {
    Engine& engine = *rig.engine;
    GlRenderer& renderer = *rig.renderer;
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    // Drawn in every scene, at the edge of the view: a lasting object's texture stays.
    GameObject& lasting = World::CreateObject("Lasting");
    World::KeepAcrossLoads(lasting);
    lasting.transform().SetPosition(Vector3(2.2f, 0, 0));
    lasting.AddComponent<SpriteRenderer>()->texture = TextureAsset{"lasting"};
    engine.RunFrames(5);
    for (const char* name : {"red", "first_far", "lasting"})
        ASSERT_TRUE(renderer.HoldsTexture(name)) << name;
    const std::uint32_t red = Centre();
    EXPECT_EQ(red >> 8, 0xff0000u);

    // Readied behind the first, so its textures reach the driver before it shows.
    auto op = SceneManager::LoadSceneAsync("second");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    engine.RunFrames(2);
    for (int frames = 0; !renderer.ReadyToShow() && frames < 120; ++frames) engine.RunFrame();
    ASSERT_TRUE(renderer.ReadyToShow());
    ASSERT_TRUE(renderer.HoldsTexture("second_far"));
    const long long reads = renderer.texturesRead();
    op->SetAllowSceneActivation(true);
    engine.RunFrame();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "second");
    engine.RunFrame();
    EXPECT_TRUE(renderer.HoldsTexture("red")) << "not in the first frame of the next scene";
    engine.RunFrames(5);
    EXPECT_FALSE(renderer.HoldsTexture("red"));
    EXPECT_FALSE(renderer.HoldsTexture("first_far"));
    EXPECT_TRUE(renderer.HoldsTexture("green"));
    EXPECT_TRUE(renderer.HoldsTexture("second_far")) << "named by the scene, though not drawn";
    EXPECT_TRUE(renderer.HoldsTexture("lasting")) << "drawn by the scene's frames";
    EXPECT_EQ(Centre() >> 8, 0x00ff00u);
    EXPECT_EQ(renderer.texturesRead(), reads) << "nothing kept was read again";

    // The first scene's picture, asked for again: read again, and drawn as before.
    World::Find("Card")->GetComponent<MeshRenderer>()->material().mainTexture = TextureAsset{"red"};
    engine.RunFrames(2);
    EXPECT_TRUE(renderer.HoldsTexture("red"));
    EXPECT_EQ(renderer.texturesRead(), reads + 1);
    EXPECT_EQ(Centre(), red);

    // Back to the first scene: the second's go, the picture both draw stays.
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    engine.RunFrames(5);
    EXPECT_FALSE(renderer.HoldsTexture("green"));
    EXPECT_FALSE(renderer.HoldsTexture("second_far"));
    EXPECT_TRUE(renderer.HoldsTexture("red"));
    EXPECT_EQ(Centre(), red);
}
}  // namespace
