// Real GL renders through SDL's offscreen driver (Mesa), read back as pixels.
#include <gtest/gtest.h>

#include "support/OffscreenRig.h"
#include "support/WindowPixels.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/gl/Drawer.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/World.h"

namespace {
namespace fs = std::filesystem;

// Channels are signed, so the subtractions in Near can go below zero without wrapping round.
struct Rgb {
    int r, g, b;
};
// At packs a pixel with red in the top byte, so 0xFF8000FF becomes (255,128,0); the lowest byte is
// dropped. Row 0 is the top of the picture.
Rgb RgbAt(const Image& image, int x, int y) {
    std::uint32_t p = image.At(x, y);
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
               static_cast<int>((p >> 8) & 255)};
}
// Each channel must be within the tolerance by itself, so a large error in one is not hidden by
// two good ones.
bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
std::string Show(Rgb c) {
    return fmt::format("({},{},{})", c.r, c.g, c.b);
}

class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        rig.windowDepth = WindowDepth();
        if (!rig.Open(kWidth, kHeight, "tincan_gl", UseOpenGlEs()))
            GTEST_SKIP() << "no GL context can be made here";
        rig.renderer->SetShadowMapSize(1024);
        rig.Start();
        dir = rig.dir;
        engine = rig.engine.get();
        renderer = rig.renderer.get();
    }
    virtual bool UseOpenGlEs() const { return false; }
    virtual bool WindowDepth() const { return true; }
    void TearDown() override { rig.Close(); }

    // A perspective camera 5 units in front of the origin, looking along +z.
    Camera& WorldCamera(CameraClear clear = CameraClear::SolidColor,
                        Color background = {0, 0, 1, 1}) {
        GameObject& o = World::CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(Vector3(0, 0, -5));
        auto* c = o.AddComponent<Camera>();
        c->clearFlags = clear;
        c->backgroundColor = background;
        return *c;
    }
    MeshRenderer& Mesh(const char* name, const char* mesh, Vector3 position, Color color) {
        GameObject& o = World::CreateObject(name);
        o.transform().SetPosition(position);
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetColor(color);
        return *r;
    }
    Light& Sun(Vector3 euler) {
        GameObject& o = World::CreateObject("Sun");
        o.transform().SetEulerAngles(euler);
        return *o.AddComponent<Light>();
    }
    // A change to the scene shows only in an image read after another call, since each call draws
    // one new frame.
    Image Frame() {
        engine->RunFrame();
        return renderer->ReadFrame();
    }
    Rgb Centre(const Image& i) { return RgbAt(i, kWidth / 2, kHeight / 2); }

    OffscreenRig rig;
    fs::path dir;
    Engine* engine = nullptr;
    GlRenderer* renderer = nullptr;
};

TEST_F(OffscreenRender, RedCubeAtTheCentreGivesRedPixelsThere) {
    // Mirrored and turned cubes too: culling must keep the faces that look at the camera.
    struct Case {
        const char* what;
        Vector3 scale;
        Vector3 euler;
    };
    // A scale of -1 on one axis reverses the winding of the triangles, so the side to be culled
    // has to swap for the mirrored cube.
    const Case cases[] = {{"plain", Vector3(1), Vector3(0)},
                          {"turned", Vector3(1), Vector3(20, 35, 10)},
                          {"mirrored", Vector3(-1, 1, 1), Vector3(0, 30, 0)}};
    WorldCamera();
    Sun(Vector3(30, 20, 0));
    MeshRenderer& cube = Mesh("Cube", "cube", Vector3(0), Color(1, 0, 0, 1));
    for (const Case& c : cases) {
        cube.transform().SetLocalScale(c.scale);
        cube.transform().SetEulerAngles(c.euler);
        Image frame = Frame();
        ASSERT_EQ(frame.width, kWidth);
        Rgb centre = Centre(frame);
        EXPECT_GT(centre.r, 90) << c.what << " " << Show(centre);
        // A ratio is used because the shading changes with the pose: with red at 120, green and
        // blue must each stay below 40.
        EXPECT_LT(centre.g, centre.r / 3) << c.what << " " << Show(centre);
        EXPECT_LT(centre.b, centre.r / 3) << c.what << " " << Show(centre);
        EXPECT_TRUE(Near(RgbAt(frame, 2, 2), Rgb{0, 0, 255}))
            << c.what << ": the corner shows the clear colour";
    }
}

// What the window shows is the frame a capture reads, pixel for pixel, whether the cameras drew
// in the window or their picture was copied to it, and neither leaves the next frame changed
// (the second frame is compared too); on desktop GL and ES.
void ExpectWindowShowsTheFrame(Engine& engine, GlRenderer& renderer, int width, int height) {
    for (int pass = 0; pass < 2; ++pass) {
        engine.RunFrame();
        renderer.Render();  // in the window, not yet swapped
        Image frame = renderer.ReadFrame();
        ASSERT_EQ(frame.width, width);
        ASSERT_EQ(frame.height, height);
        EXPECT_EQ(ColourValuesDifferingFromWindow(frame), 0) << "pass " << pass;
    }
}

TEST_F(OffscreenRender, TheWindowShowsTheFrameAsDrawn) {
    WorldCamera(CameraClear::SolidColor, Color(0.2f, 0.3f, 0.4f, 1));
    Sun(Vector3(30, 20, 0));
    // Up and to the right of the centre, so a copy flipped either way would not match.
    Mesh("Cube", "cube", Vector3(0.6f, 0.4f, 0), Color(1, 0, 0, 1));
    ExpectWindowShowsTheFrame(*engine, *renderer, kWidth, kHeight);
}

// The same shaders must build and draw under OpenGL ES 3.0, the phones' API.
class OffscreenRenderEs : public OffscreenRender {
protected:
    bool UseOpenGlEs() const override { return true; }
};

TEST_F(OffscreenRenderEs, TheWindowShowsTheFrameAsDrawn) {
    WorldCamera(CameraClear::SolidColor, Color(0.2f, 0.3f, 0.4f, 1));
    Mesh("Cube", "cube", Vector3(0.6f, 0.4f, 0), Color(1, 0, 0, 1));
    ExpectWindowShowsTheFrame(*engine, *renderer, kWidth, kHeight);
}

// Puts a skybox, a shadowed floor and cube and a transparent sphere into one frame, so that their
// shaders have to work side by side.
TEST_F(OffscreenRenderEs, LitShadowedSceneDrawsUnderOpenGlEs) {
    std::vector<std::string> errors;
    bool onEs = false;
    // Added after SetUp, so onEs becomes true only if the renderer names its API while the frame
    // below is drawn.
    int id = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
        if (line.find("Renderer on OpenGL ES 3") != std::string_view::npos) onEs = true;
    });
    WorldCamera(CameraClear::Skybox);
    Sun(Vector3(30, 20, 0));
    Mesh("Floor", "plane", Vector3(0, -1, 0), Color(0.5f, 0.8f, 0.5f, 1));
    Mesh("Cube", "cube", Vector3(0), Color(1, 0, 0, 1));
    // Stands between the camera and the cube. At an alpha of 0.3 most of the red behind it comes
    // through, so the centre must show both colours.
    MeshRenderer& glass = Mesh("Glass", "sphere", Vector3(0, 0, -1), Color(0, 0, 1, 0.3f));
    glass.material().transparent = true;
    Image frame = Frame();
    // The listener refers to local variables and must be gone before they are.
    Log::RemoveListener(id);
    EXPECT_TRUE(onEs) << "the context is OpenGL ES";
    // The message after the check is evaluated only on failure, when there is a first error to
    // show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Rgb centre = Centre(frame);
    EXPECT_GT(centre.r, 60) << Show(centre);
    EXPECT_GT(centre.b, 40) << "the glass in front tints it: " << Show(centre);
    Rgb sky = RgbAt(frame, kWidth / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "a blue sky above: " << Show(sky);
}

TEST_F(OffscreenRender, LitSphereIsBrighterTowardsTheLight) {
    WorldCamera();
    Sun(Vector3(0, 60, 0));  // shining along (0.87, 0, 0.5): from the camera's left
    MeshRenderer& ball = Mesh("Ball", "sphere", Vector3(0), Color(1, 1, 1, 1));
    ball.transform().SetLocalScale(Vector3(3));
    Image frame = Frame();
    // The samples lie equally far to the left and right on the centre row, so the sun's sideways
    // angle is what sets them apart.
    Rgb lit = RgbAt(frame, kWidth / 2 - 20, kHeight / 2);
    Rgb centre = Centre(frame);
    Rgb dark = RgbAt(frame, kWidth / 2 + 20, kHeight / 2);
    EXPECT_GT(lit.r, centre.r + 30) << Show(lit) << " vs " << Show(centre);
    EXPECT_GT(centre.r, dark.r + 10) << "smooth falloff: " << Show(centre) << " vs " << Show(dark);
    EXPECT_GT(dark.r, 40) << "the default ambient keeps the far side visible";

    // An ambient light replaces the default (0.4 grey) and adds evenly to every side: 0.1 takes
    // 0.3 x 0.85 (the share of ambient a side-facing normal gets) off the dark side and the centre.
    GameObject& sky = World::CreateObject("Ambient");
    auto* ambient = sky.AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->color = Color(0.1f, 0.1f, 0.1f, 1);
    frame = Frame();
    // In pixel steps the loss is 0.3 x 0.85 x 255 = 65. It must be the same at both points,
    // although the sun lights them differently.
    EXPECT_NEAR(dark.r - RgbAt(frame, kWidth / 2 + 20, kHeight / 2).r, 65, 6);
    EXPECT_NEAR(centre.r - Centre(frame).r, 65, 6);
}

TEST_F(OffscreenRender, GuiCameraDrawsOverTheWorldInDepthOrder) {
    constexpr int kUiLayer = 5;
    Camera& world = WorldCamera();
    // Layer 5 is taken out of this camera's mask and is the only one in the other's, so no object
    // is drawn by both.
    world.cullingMask = ~(1 << kUiLayer);
    Mesh("Cube", "cube", Vector3(0), Color(1, 0, 0, 1)).material().unlit = true;

    GameObject& uiCam = World::CreateObject("OrthoCamera");
    uiCam.transform().SetPosition(Vector3(100, 0, -10));
    auto* ui = uiCam.AddComponent<Camera>();
    ui->orthographic = true;
    // This is half the height of the view: 10 units over 160 pixels make 16 pixels a unit. The
    // badge therefore reaches 8 pixels from the centre, and the sample at 12 lies beside it.
    ui->orthographicSize = 5;
    // Keeps the colours already drawn and clears only depth, so the cube cannot hide the badge.
    ui->clearFlags = CameraClear::DepthOnly;
    ui->cullingMask = 1 << kUiLayer;
    MeshRenderer& badge = Mesh("Badge", "quad", Vector3(100, 0, 0), Color(0, 1, 0, 1));
    badge.gameObject().SetLayer(kUiLayer);
    badge.material().unlit = true;

    struct Case {
        float uiDepth;
        Rgb centre;
    };
    // The camera with the lower depth draws first. At 1 the badge lands on top of the cube; at -1
    // the world camera follows, and its solid clear wipes the badge out before the cube is drawn.
    for (Case c : {Case{1, Rgb{0, 255, 0}}, Case{-1, Rgb{255, 0, 0}}}) {
        ui->depth = c.uiDepth;
        Image frame = Frame();
        EXPECT_TRUE(Near(Centre(frame), c.centre))
            << "ui depth " << c.uiDepth << ": " << Show(Centre(frame));
        // Beside the 1-unit badge the world camera's cube still shows.
        EXPECT_TRUE(Near(RgbAt(frame, kWidth / 2 + 12, kHeight / 2), Rgb{255, 0, 0}))
            << "ui depth " << c.uiDepth;
        // The world camera does not draw the UI layer: nothing green far from the badge.
        EXPECT_TRUE(Near(RgbAt(frame, 2, 2), Rgb{0, 0, 255}));
    }
}

TEST_F(OffscreenRender, TransparentMaterialsBlendBackToFront) {
    WorldCamera(CameraClear::SolidColor, Color(1, 1, 1, 1));
    auto sheet = [&](const char* name, float z, Color color) -> MeshRenderer& {
        MeshRenderer& r = Mesh(name, "quad", Vector3(0, 0, z), color);
        r.material().transparent = true;
        // Without lighting, the expected pixels follow from alpha alone: half the sheet's colour
        // plus half of what lies behind it.
        r.material().unlit = true;
        return r;
    };
    // Made near first, so drawing in scene order would put the far sheet on top.
    sheet("Near", 0, Color(0, 0, 1, 0.5f));
    MeshRenderer& far = sheet("Far", 1, Color(1, 0, 0, 0.5f));
    // Makes the far sheet stick out around the near one, so it can also be sampled alone.
    far.transform().SetLocalScale(Vector3(3));

    Image frame = Frame();
    // Far red over white: (1, .5, .5); near blue over that: (.5, .25, .75).
    EXPECT_TRUE(Near(Centre(frame), Rgb{128, 64, 191})) << Show(Centre(frame));
    // Beside the small near sheet only the far one blends with the white.
    EXPECT_TRUE(Near(RgbAt(frame, kWidth / 2 + 25, kHeight / 2), Rgb{255, 128, 128}));

    // A higher sorting order draws later whatever the distance.
    far.sortingOrder = 1;
    frame = Frame();
    // The order is now reversed: blue over white gives (.5, .5, 1), and red over that gives (.75,
    // .25, .5), which is 191, 64 and 128 in bytes.
    EXPECT_TRUE(Near(Centre(frame), Rgb{191, 64, 128})) << Show(Centre(frame));
}

TEST_F(OffscreenRender, CaptureWritesThePngRightWayUp) {
    WorldCamera(CameraClear::SolidColor, Color(0, 0, 0, 1));
    MeshRenderer& top = Mesh("Top", "cube", Vector3(0, 2.2f, 0), Color(1, 1, 0, 1));
    top.material().unlit = true;
    fs::path png = dir / "shot.png";
    // This only asks for the picture; the file is written during the next frame, so RunFrame must
    // come before the load.
    renderer->RequestCapture(png.string());
    engine->RunFrame();
    Image read;
    ASSERT_TRUE(LoadPng(png.string(), read));
    ASSERT_EQ(read.width, kWidth);
    ASSERT_EQ(read.height, kHeight);
    // No frame runs between the capture and this read, so file and frame must agree in every byte,
    // alpha included.
    EXPECT_EQ(read.rgba, renderer->ReadFrame().rgba);
    int yellowTop = 0, yellowBottom = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Near(RgbAt(read, x, y), Rgb{255, 255, 0}))
                (y < kHeight / 2 ? yellowTop : yellowBottom)++;
    EXPECT_GT(yellowTop, 100) << "the cube above the centre is in the top half of the file";
    EXPECT_EQ(yellowBottom, 0);

    fs::path second = dir / "again.png";
    // This capture needs no further frame: the file is there when the call returns. A folder that
    // does not exist gives false.
    EXPECT_TRUE(CaptureScreenshot(second.string()));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_FALSE(CaptureScreenshot((dir / "no_such_dir" / "x.png").string()));
}

TEST_F(OffscreenRender, IdenticalMeshesShareOneInstancedDraw) {
    WorldCamera();
    Sun(Vector3(50, 30, 0));
    // Moved back from 5 units to 40 so that the grid, 10 cans across and 20 high, fits into the
    // narrow view and none is left out of the count.
    Camera::main()->transform().SetPosition(Vector3(0, 0, -40));
    // Ten cans to a row: number 37 stands at x = 7 - 5 = 2 and y = 3 - 10 = -7.
    for (int i = 0; i < 200; ++i) {
        float t = static_cast<float>(i);
        // Each its own colour: a fade must not split the batch.
        Mesh("Can", "cylinder", Vector3(std::fmod(t, 10.0f) - 5, std::floor(t / 10) - 10, 0),
             Color(t / 200, 0.5f, 1 - t / 200, 1))
            .transform()
            .SetLocalScale(Vector3(0.4f));
    }
    engine->RunFrame();
    const RenderStats& stats = renderer->stats();
    EXPECT_EQ(stats.instances, 200);
    EXPECT_EQ(stats.shadowCasters, 200);
    // Drawn one at a time, the cans would take 200 calls for the shadow map and 200 more for the
    // camera.
    EXPECT_EQ(stats.drawCalls, 2) << "one shadow draw and one camera draw";
}

// A box above a floor, seen from straight above, lit at a slant.
struct ShadowScene {
    Camera* cam;
    Light* sun;
    MeshRenderer* floor;
    MeshRenderer* box;
    // Where the light through the box's centre meets the floor.
    Vector3 Hit() const {
        Vector3 d = sun->transform().forward();
        Vector3 p = box->transform().position();
        return p + d * (-p.y / d.y);
    }
};

class OffscreenShadows : public OffscreenRender {
protected:
    ShadowScene Scene() {
        ShadowScene s;
        s.cam = &WorldCamera();
        s.cam->transform().SetPosition(Vector3(0, 12, 0));
        s.cam->transform().SetEulerAngles(Vector3(90, 0, 0));  // looking straight down
        s.sun = &Sun(Vector3(60, 0, 0));
        s.floor = &Mesh("Floor", "plane", Vector3(0), Color(0.9f, 0.9f, 0.9f, 1));
        s.box = &Mesh("Box", "cube", Vector3(0, 2, 0), Color(0.2f, 0.6f, 0.2f, 1));
        return s;
    }
    Rgb Pixel(const Image& frame, const Camera& cam, Vector3 world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return RgbAt(frame, static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
};

TEST_F(OffscreenShadows, DirectionalLightCastsAShadowOnTheFloor) {
    ShadowScene scene = Scene();
    // The shadow's spot against the same spot mirrored, with one filtered tap (a software
    // rasteriser's) and with four (a GPU's softer edge).
    for (int taps : {1, 4}) {
        SCOPED_TRACE(fmt::format("{} taps", taps));
        renderer->SetShadowTaps(taps);
        scene.sun->shadows = true;
        Vector3 hit = scene.Hit(), mirror(-hit.x, 0, -hit.z);
        Image frame = Frame();
        Rgb shadowed = Pixel(frame, *scene.cam, hit), open = Pixel(frame, *scene.cam, mirror);
        EXPECT_LT(shadowed.r * 10, open.r * 7) << Show(shadowed) << " vs " << Show(open);

        scene.sun->shadows = false;
        frame = Frame();
        EXPECT_TRUE(Near(Pixel(frame, *scene.cam, hit), Pixel(frame, *scene.cam, mirror), 3))
            << "no shadow when the light casts none";
    }
}

TEST_F(OffscreenShadows, TheMapIsDrawnAgainOnlyWhenSomethingThatCastsMoves) {
    ShadowScene scene = Scene();
    Image first = Frame();
    EXPECT_FALSE(renderer->stats().shadowMapKept);
    EXPECT_GT(renderer->stats().shadowCasters, 0);
    Image second = Frame();
    EXPECT_TRUE(renderer->stats().shadowMapKept) << "nothing moved";
    EXPECT_EQ(renderer->stats().shadowCasters, 0);
    EXPECT_EQ(first.rgba, second.rgba) << "the kept map casts the same shadow";

    const Vector3 before = scene.Hit();
    scene.box->transform().SetPosition(Vector3(1.5f, 2, 0));
    Image moved = Frame();
    EXPECT_FALSE(renderer->stats().shadowMapKept) << "the box moved";
    const Rgb left = Pixel(moved, *scene.cam, before), now = Pixel(moved, *scene.cam, scene.Hit());
    EXPECT_LT(now.r * 10, left.r * 7)
        << "the shadow went with the box: " << Show(now) << " vs " << Show(left);
    Frame();
    EXPECT_TRUE(renderer->stats().shadowMapKept);

    // A caster whose own look changes but not its place keeps the map too; one switched off
    // does not.
    scene.box->SetColor(Color(1, 0, 0, 1));
    Frame();
    EXPECT_TRUE(renderer->stats().shadowMapKept);
    scene.box->castShadows = false;
    Frame();
    EXPECT_FALSE(renderer->stats().shadowMapKept);
}

TEST_F(OffscreenShadows, SurfacesTheMapCannotReachDrawWithoutTheLookup) {
    ShadowScene scene = Scene();
    scene.floor->castShadows = false;  // the map is fitted to the box alone
    // A small tile far off to the side, beyond the map's edge.
    MeshRenderer& tile = Mesh("Tile", "quad", Vector3(4, 0.01f, 4), Color(1, 1, 1, 1));
    tile.transform().SetEulerAngles(Vector3(90, 0, 0));
    tile.castShadows = false;
    Frame();
    const int away = renderer->stats().shadowedInstances;
    EXPECT_GE(away, 1) << "the floor under the box looks the shadow up";
    // Moved under the box's shadow, the tile needs the lookup too.
    tile.transform().SetPosition(scene.Hit() + Vector3(0, 0.01f, 0));
    Image frame = Frame();
    EXPECT_EQ(renderer->stats().shadowedInstances, away + 1);
    Rgb shaded = Pixel(frame, *scene.cam, scene.Hit());
    EXPECT_LT(shaded.r, 200) << "and it is in the shadow: " << Show(shaded);
}

// Overlays (the canvas) draw over every camera at the window's own size: this one clears a
// column one pixel wide.
struct ColumnOverlay : OverlayDrawer {
    int x = 0;
    void DrawOverlay(const RenderContext&) override {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, 0, 1, 10000);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(OffscreenRender, ASmallerPictureIsScaledUpWithAFilterUnderASharpCanvas) {
    // A quarter of the window's pixels: the cameras draw 45x80.
    renderer->SetPixelBudget(kWidth * kHeight / 4.0);
    WorldCamera(CameraClear::SolidColor, Color(0, 0, 1, 1));
    Mesh("Cube", "cube", Vector3(0), Color(1, 0, 0, 1)).material().unlit = true;
    auto column = std::make_shared<ColumnOverlay>();
    column->x = kWidth / 2 + 30;
    DrawRegistry::AddOverlay(column);

    Image frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(Near(Centre(frame), Rgb{255, 0, 0})) << Show(Centre(frame));
    EXPECT_TRUE(Near(RgbAt(frame, 2, 2), Rgb{0, 0, 255}));
    // The cube's edge passes through colours between red and blue: filtered, not blocky.
    int between = 0;
    for (int x = 0; x < kWidth / 2; ++x) {
        Rgb c = RgbAt(frame, x, kHeight / 2);
        between += c.r > 40 && c.r < 215 && c.b > 40 && c.b < 215;
    }
    EXPECT_GE(between, 1);
    // The canvas's column is one pixel wide at the window's size.
    const int y = kHeight / 4;
    EXPECT_TRUE(Near(RgbAt(frame, column->x, y), Rgb{0, 255, 0}));
    EXPECT_TRUE(Near(RgbAt(frame, column->x - 1, y), Rgb{0, 0, 255}));
    EXPECT_TRUE(Near(RgbAt(frame, column->x + 1, y), Rgb{0, 0, 255}));

    // Scaled straight into the window, the frame read back is what the window shows.
    ExpectWindowShowsTheFrame(*engine, *renderer, kWidth, kHeight);
    EXPECT_EQ(renderer->renderScale().PictureSize(), (std::pair<int, int>{45, 80}));

    // The player's "full" draws every pixel from the next frame on, and "auto" the budget again.
    RenderSettings::SetRenderScale(RenderScaleChoice::Full);
    Frame();
    EXPECT_EQ(renderer->renderScale().PictureSize(), (std::pair<int, int>{kWidth, kHeight}));
    RenderSettings::SetRenderScale(RenderScaleChoice::Auto);
    Frame();
    EXPECT_EQ(renderer->renderScale().PictureSize(), (std::pair<int, int>{45, 80}));
    DrawRegistry::RemoveOverlay(column);
}

// At the window's size the cameras draw straight into it and no framebuffer of that size is
// held; a smaller picture goes through the target, which goes again when the window is drawn
// whole. What the window shows is the frame read back either way.
TEST_F(OffscreenRender, AWholeWindowIsDrawnInPlaceAndASmallerPictureThroughTheTarget) {
    WorldCamera(CameraClear::SolidColor, Color(0.2f, 0.3f, 0.4f, 1));
    Sun(Vector3(30, 20, 0));
    Mesh("Cube", "cube", Vector3(0.6f, 0.4f, 0), Color(1, 0, 0, 1));
    auto column = std::make_shared<ColumnOverlay>();
    column->x = kWidth / 2 + 30;
    DrawRegistry::AddOverlay(column);
    struct Step {
        const char* what;
        double budget;  // 0: the whole window
        bool capture;
        bool inWindow;
        long long targetPixels;
    };
    const Step steps[] = {
        {"whole", 0, false, true, 0},
        {"quarter", kWidth * kHeight / 4.0, false, false, 45 * 80},
        {"whole again", 0, false, true, 0},
        {"whole, captured", 0, true, false, kWidth * kHeight},
        {"whole after the capture", 0, false, true, 0},
    };
    for (const Step& step : steps) {
        renderer->SetPixelBudget(step.budget);
        if (step.capture) renderer->RequestCapture((dir / "capture.png").string());
        engine->RunFrame();
        EXPECT_EQ(renderer->drewInWindow(), step.inWindow) << step.what;
        EXPECT_EQ(renderer->targetPixels(), step.targetPixels) << step.what;
        if (step.capture) {
            EXPECT_TRUE(renderer->captureWritten()) << step.what;
        }
        ExpectWindowShowsTheFrame(*engine, *renderer, kWidth, kHeight);
    }
    DrawRegistry::RemoveOverlay(column);
}

// A window without a depth buffer is drawn through the target at any size.
class OffscreenRenderNoWindowDepth : public OffscreenRender {
protected:
    bool WindowDepth() const override { return false; }
};

TEST_F(OffscreenRenderNoWindowDepth, TheWholeWindowIsDrawnThroughTheTarget) {
    WorldCamera(CameraClear::SolidColor, Color(0.2f, 0.3f, 0.4f, 1));
    Sun(Vector3(30, 20, 0));
    Mesh("Cube", "cube", Vector3(0.6f, 0.4f, 0), Color(1, 0, 0, 1));
    engine->RunFrame();
    EXPECT_FALSE(renderer->drewInWindow());
    EXPECT_EQ(renderer->targetPixels(), kWidth * kHeight);
    ExpectWindowShowsTheFrame(*engine, *renderer, kWidth, kHeight);
}

TEST_F(OffscreenRender, TexturesTileOffsetAndCrossFade) {
    // A 2x1 texture, red on the left and green on the right, and a plain blue one.
    Image halves{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
    Image blue{1, 1, {0, 0, 255, 255}};
    // Materials name a texture without folder or extension, so the files must be in the textures
    // folder before the first draw looks for them.
    ASSERT_TRUE(WritePng(halves, (dir / "textures" / "halves.png").string()));
    ASSERT_TRUE(WritePng(blue, (dir / "textures" / "blue.png").string()));
    WorldCamera(CameraClear::SolidColor, Color(0, 0, 0, 1));
    MeshRenderer& sign = Mesh("Sign", "quad", Vector3(0), Color(1, 1, 1, 1));
    sign.transform().SetLocalScale(Vector3(4));
    sign.material().unlit = true;
    sign.material().mainTexture = TextureAsset{"halves"};
    sign.material().SetTexture("_BlendTex", TextureAsset{"blue"});

    struct Case {
        const char* what;
        float offset;
        float blend;
        Rgb left, right;
    };
    // The texture is two texels wide, so an offset of 0.5 moves it by one texel and, as it
    // repeats, swaps the two colours.
    const Case cases[] = {
        {"plain", 0, 0, {255, 0, 0}, {0, 255, 0}},
        {"offset by half", 0.5f, 0, {0, 255, 0}, {255, 0, 0}},
        {"cross-faded all the way", 0, 1, {0, 0, 255}, {0, 0, 255}},
        {"cross-faded half way", 0, 0.5f, {128, 0, 128}, {0, 128, 128}},
    };
    for (const Case& c : cases) {
        sign.material().mainTextureOffset = Vector2(c.offset, 0);
        sign.material().SetFloat("_Blend", c.blend);
        Image frame = Frame();
        // Sample a quarter of the quad in from each side, away from the filtered middle.
        Rgb left = RgbAt(frame, kWidth / 2 - 20, kHeight / 2);
        Rgb right = RgbAt(frame, kWidth / 2 + 20, kHeight / 2);
        // The tolerance is wide because two texels stretched over the whole quad are filtered, and
        // some of the neighbouring colour reaches the sample.
        EXPECT_TRUE(Near(left, c.left, 40)) << c.what << " left " << Show(left);
        EXPECT_TRUE(Near(right, c.right, 40)) << c.what << " right " << Show(right);
    }
}

TEST_F(OffscreenRender, MissingTextureIsLoggedOnceAndDrawnWhite) {
    std::vector<std::string> errors;
    int id = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    // The clear colour is black, so white at the centre can come only from the cube.
    WorldCamera(CameraClear::SolidColor, Color(0, 0, 0, 1));
    MeshRenderer& r = Mesh("Cube", "cube", Vector3(0), Color(1, 1, 1, 1));
    r.material().unlit = true;
    r.material().mainTexture = TextureAsset{"nowhere"};
    Image first = Frame();
    engine->RunFrames(2);
    // Later frames find the failed name remembered, and draw it white too.
    Image later = Frame();
    Log::RemoveListener(id);
    EXPECT_TRUE(Near(Centre(first), Rgb{255, 255, 255})) << Show(Centre(first));
    EXPECT_TRUE(Near(Centre(later), Rgb{255, 255, 255})) << Show(Centre(later));
    // Four frames have been drawn by now, yet one error is allowed. It is an ASSERT because the
    // next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'nowhere'"), std::string::npos) << errors[0];
}
}  // namespace
