// Visibility is pure math: these run the renderer subsystem headless, with no GL context.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Registration.h"
#include "platform/World.h"

namespace {
// Counts the callbacks, so a test can tell one change of visibility from a call repeated on each
// frame.
struct ViewProbe : Component {
    int entered = 0;
    int left = 0;
    void OnEnterView() override { ++entered; }
    void OnLeaveView() override { ++left; }
};

class Visibility : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        // SetUp runs for every test but the registry outlives the fixture, so the probe is
        // registered just the first time.
        if (!TypeRegistry::Of<ViewProbe>())
            TypeRegistry::Register<ViewProbe, Component>("ViewProbe");
        EngineConfig cfg;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        renderer = std::make_unique<GlRenderer>();
        renderer->SetRenderOnlyOnCapture(true);  // headless: visibility only, no GL
        // The engine is handed a bare pointer; the fixture keeps ownership of the renderer and
        // destroys it in TearDown.
        engine->AddSubsystem(renderer.get());

        GameObject& cam = World::CreateObject("Main Camera");
        // The camera looks along +z from z = -10, so the can, left at the origin, is 10 units in
        // front of it.
        cam.transform().SetPosition(Vector3(0, 0, -10));
        camera = cam.AddComponent<Camera>();

        GameObject& can = World::CreateObject("Can");
        mesh = can.AddComponent<MeshRenderer>();
        probe = can.AddComponent<ViewProbe>();
    }
    void TearDown() override {
        renderer.reset();
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
    MeshRenderer* mesh = nullptr;
    ViewProbe* probe = nullptr;
};

TEST_F(Visibility, LeavingAndEnteringFireOnlyWhenTheAnswerChanges) {
    // The can starts out as not seen, so the first frame counts as a change and fires one enter.
    engine->RunFrame();
    EXPECT_TRUE(mesh->isVisible());
    EXPECT_EQ(probe->entered, 1);

    // Moving about inside the view fires nothing.
    for (float x : {1.0f, -2.0f, 3.0f}) {
        mesh->transform().SetPosition(Vector3(x, 0, 0));
        engine->RunFrame();
    }
    EXPECT_EQ(probe->entered, 1);
    EXPECT_EQ(probe->left, 0);

    // Out past the side of the frustum (60 degrees high, portrait: about 3.3 wide at z = 0).
    mesh->transform().SetPosition(Vector3(8, 0, 0));
    // Three frames out of view but one leave: the callback belongs to the change, not to the
    // state.
    engine->RunFrames(3);
    EXPECT_FALSE(mesh->isVisible());
    EXPECT_EQ(probe->left, 1);

    // A box that still pokes into the view counts as seen.
    mesh->transform().SetPosition(Vector3(0, 0, 0));
    mesh->transform().SetLocalScale(Vector3(1));
    engine->RunFrame();
    EXPECT_EQ(probe->entered, 2);
    // The centre at 3.4 is just past the edge at about 3.3, so a test of the centre alone would
    // call it hidden. With the scale at 1 the box still reaches back inside.
    mesh->transform().SetPosition(Vector3(3.4f, 0, 0));
    engine->RunFrame();
    EXPECT_TRUE(mesh->isVisible()) << "its left half is still inside";
    EXPECT_EQ(probe->left, 1);
}

TEST_F(Visibility, HiddenCases) {
    struct Case {
        const char* what;
        void (*setup)(Camera&, MeshRenderer&);
    };
    // The distances follow from the camera at z = -10: an object at z = -20 is behind it, and one
    // at the origin is 10 units away, past a far plane of 5.
    const Case cases[] = {
        {"behind the camera",
         [](Camera&, MeshRenderer& m) { m.transform().SetPosition(Vector3(0, 0, -20)); }},
        {"beyond the far plane", [](Camera& c, MeshRenderer&) { c.farClipPlane = 5.0f; }},
        {"switched off", [](Camera&, MeshRenderer& m) { m.SetEnabled(false); }},
        {"object inactive", [](Camera&, MeshRenderer& m) { m.gameObject().SetActive(false); }},
        {"layer not in the culling mask",
         [](Camera& c, MeshRenderer& m) {
             m.gameObject().SetLayer(5);
             // Clears bit 5 and leaves the others set, so layer 5 is the one layer this camera
             // skips.
             c.cullingMask = ~(1 << 5);
         }},
        {"camera switched off", [](Camera& c, MeshRenderer&) { c.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // Undoes whatever the previous case changed, then runs a frame to bring the can back into
        // view. Without that visible frame the next setup would cause no change and fire no leave.
        // A mask of -1 has all bits set.
        camera->SetEnabled(true);
        camera->cullingMask = -1;
        camera->farClipPlane = 1000;
        mesh->SetEnabled(true);
        mesh->gameObject().SetActive(true);
        mesh->gameObject().SetLayer(0);
        mesh->transform().SetPosition(Vector3(0));
        engine->RunFrame();
        ASSERT_TRUE(mesh->isVisible()) << c.what;
        // The probe counts over all cases, so each one checks for one more than before instead of
        // a fixed total.
        int leftBefore = probe->left;

        c.setup(*camera, *mesh);
        engine->RunFrame();
        EXPECT_FALSE(mesh->isVisible()) << c.what;
        EXPECT_EQ(probe->left, leftBefore + 1) << c.what;
    }
}

// The can sits at x = 50, far outside the main camera's view, so the second camera alone keeps it
// visible.
TEST_F(Visibility, AnyCameraThatSeesItKeepsItInView) {
    GameObject& second = World::CreateObject("Side Camera");
    second.transform().SetPosition(Vector3(50, 0, -10));
    second.AddComponent<Camera>();
    mesh->transform().SetPosition(Vector3(50, 0, 0));
    engine->RunFrame();
    EXPECT_TRUE(mesh->isVisible());
    // The can does not move here: losing the last camera that saw it is enough to make it leave.
    second.SetActive(false);
    engine->RunFrame();
    EXPECT_FALSE(mesh->isVisible());
    EXPECT_EQ(probe->left, 1);
}

// A handler that destroys its own object must not upset the rest of the pass.
struct SelfDestroyOnLeave : Component {
    // Destroys at once, in the middle of the renderer's pass, which is the hard case; a delayed
    // destroy would not disturb it.
    void OnLeaveView() override { World::DestroyImmediate(&gameObject()); }
};

TEST_F(Visibility, HandlerMayDestroyObjects) {
    if (!TypeRegistry::Of<SelfDestroyOnLeave>())
        TypeRegistry::Register<SelfDestroyOnLeave, Component>("SelfDestroyOnLeave");
    GameObject& doomed = World::CreateObject("Doomed");
    doomed.AddComponent<MeshRenderer>();
    doomed.AddComponent<SelfDestroyOnLeave>();
    // Added after the component that destroys the object, so a probe on the same object is also
    // caught up in the destruction.
    doomed.AddComponent<ViewProbe>();
    engine->RunFrame();
    doomed.transform().SetPosition(Vector3(0, 0, -50));
    // Both objects move behind the camera before the same frame, so their leave callbacks fall in
    // the same pass.
    mesh->transform().SetPosition(Vector3(0, 0, -50));
    engine->RunFrame();
    EXPECT_EQ(World::Find("Doomed"), nullptr);
    EXPECT_EQ(probe->left, 1) << "the other object still hears it left the view";
}
}  // namespace
