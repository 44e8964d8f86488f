// Who draws a texture decides what the driver holds of it: on a capped pixel budget, the large
// textures the cameras alone draw small (a mesh's, a sprite's) are held from their second level
// down, the canvas's keep every level, and so does one both draw; with the player's "full" the
// cameras' come back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/canvas/CanvasTypes.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasImage.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/RenderSettings.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "support/OffscreenRig.h"

namespace {
using Size = std::pair<int, int>;

// The first levels of every texture the context holds (names are handed out from 1 up).
std::vector<Size> HeldFirstLevels() {
    std::vector<Size> sizes;
    for (GLuint name = 1; name < 512; ++name) {
        if (!glIsTexture(name)) continue;
        GLint width = 0, height = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        if (glGetError() != GL_NO_ERROR) continue;  // not a 2D texture
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        sizes.emplace_back(width, height);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return sizes;
}

bool Holds(const std::vector<Size>& sizes, Size size) {
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

class TextureDetail : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterRenderExtrasTypes();
        RegisterCanvasTypes();
        if (!rig.Open(320, 320, "tincan_texture_detail"))
            GTEST_SKIP() << "no GL context can be made here";
        // A software rasteriser's budget on any driver: the cameras' detail is capped.
        rig.renderer->SetPixelBudget(RenderScale::kSoftwarePixelBudget);
        rig.Start();
        RenderSettings::SetRenderScale(RenderScaleChoice::Auto);
    }
    void TearDown() override {
        RenderSettings::SetRenderScale(RenderScaleChoice::Auto);
        rig.Close();
    }
    // Each picture of its own size, so what the driver holds tells which it is.
    void Picture(const char* name, int width, int height) {
        Image image{width, height,
                    std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4, 200)};
        ASSERT_TRUE(
            WritePng(image, (rig.dir / "textures" / (std::string(name) + ".png")).string()));
    }
    // A quad about 50 pixels high in view.
    MeshRenderer& Card(const char* name, const char* texture, float x) {
        GameObject& o = World::CreateObject(name);
        o.transform().SetPosition(Vector3(x, 0, 0));
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetMesh("quad");
        r->material().unlit = true;
        r->material().mainTexture = TextureAsset{texture};
        return *r;
    }
    void CanvasImageOf(GameObject& canvas, const char* texture, float y) {
        GameObject& o = World::CreateObject(texture, &canvas.transform());
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = Vector2(0.5f);
        rt->anchoredPosition = Vector2(0, y);
        rt->sizeDelta = Vector2(60, 30);
        o.AddComponent<CanvasImage>()->sprite = TextureAsset{texture};
    }
    OffscreenRig rig;
};

TEST_F(TextureDetail, TheCamerasLargeTexturesAreHeldSmallerAndTheCanvasKeepsItsOwn) {
    Picture("mesh_picture", 512, 512);
    Picture("sprite_picture", 1024, 512);
    Picture("canvas_picture", 768, 384);
    Picture("both_picture", 384, 768);
    Picture("near_picture", 640, 640);
    GameObject& eye = World::CreateObject("Main Camera");
    eye.transform().SetPosition(Vector3(0, 0, -5));
    eye.AddComponent<Camera>()->clearFlags = CameraClear::SolidColor;
    Card("Mesh", "mesh_picture", -1.5f);
    Card("Both", "both_picture", 1.5f);
    GameObject& sprite = World::CreateObject("Sprite");
    sprite.transform().SetPosition(Vector3(0, 1.5f, 0));
    sprite.AddComponent<SpriteRenderer>()->texture = TextureAsset{"sprite_picture"};
    // Behind them, filling the view: shown larger than half its side, it keeps every level.
    Card("Near", "near_picture", 0).transform().SetLocalScale(Vector3(20, 20, 1));
    World::Find("Near")->transform().SetPosition(Vector3(0, 0, 3));
    GameObject& canvas = World::CreateObject("UI");
    canvas.AddComponent<Canvas>();
    CanvasImageOf(canvas, "canvas_picture", -100);
    CanvasImageOf(canvas, "both_picture", -140);

    rig.engine->RunFrames(2);
    std::vector<Size> held = HeldFirstLevels();
    EXPECT_TRUE(Holds(held, {256, 256}) && !Holds(held, {512, 512})) << "a mesh's, drawn small";
    EXPECT_TRUE(Holds(held, {512, 256}) && !Holds(held, {1024, 512})) << "a sprite's, drawn small";
    EXPECT_TRUE(Holds(held, {768, 384})) << "the canvas's";
    EXPECT_TRUE(Holds(held, {384, 768})) << "one both draw";
    EXPECT_TRUE(Holds(held, {640, 640})) << "one magnified near the camera";

    // The player's "full": the cameras' come back whole from the next frame.
    RenderSettings::SetRenderScale(RenderScaleChoice::Full);
    rig.engine->RunFrames(2);
    held = HeldFirstLevels();
    EXPECT_TRUE(Holds(held, {512, 512}) && !Holds(held, {256, 256}));
    EXPECT_TRUE(Holds(held, {1024, 512}) && !Holds(held, {512, 256}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
}  // namespace
