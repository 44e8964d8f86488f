/*
 * Checks the camera's conversions between world, screen and viewport points, how cameras are found
 * and listed, and how their fields survive loading and copying. The fixture registers the scene
 * types before the base fixture's set-up, and the tests then put cameras on new world objects or
 * load them from JSON text. The screen size is static state, so the projection tests set it before
 * they convert anything. Expected points are either worked out by hand from field of view, size
 * and aspect, or checked by going there and back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneLibrary.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Camera.h"
#include "support/EngineTest.h"

namespace {
constexpr float kEps = 1e-3f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// One camera set-up for the round trip. The viewport is x, y, width and height as fractions of the
// screen, so {0.5, 0, 0.5, 1} is the right half.
struct CameraCase {
    const char* label;
    bool orthographic;
    float fovOrSize;
    Vector3 position;
    Vector3 euler;
    Vector4 viewport;
    int screenW, screenH;
};
}  // namespace

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        EngineTest::SetUp();
    }
    // The camera belongs to its world object, so the returned reference goes bad once that object
    // is destroyed. The object's name is also what Camera::FindByName looks for.
    Camera& MakeCamera(const std::string& name, const Vector3& position = Vector3(0),
                       const Vector3& euler = Vector3(0)) {
        auto& o = World::CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        return *o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForPerspectiveAndOrthographicCameras) {
    const CameraCase cases[] = {
        {"perspective, straight", false, 60, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, 540, 960},
        {"perspective, turned and raised",
         false,
         35,
         {2, 5, -8},
         {20, -30, 10},
         {0, 0, 1, 1},
         1080,
         2340},
        {"perspective, right half viewport",
         false,
         75,
         {0, 1, 0},
         {0, 90, 0},
         {0.5f, 0, 0.5f, 1},
         800,
         600},
        {"orthographic, straight", true, 5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, 540, 960},
        {"orthographic, turned, inset viewport",
         true,
         3.5f,
         {-4, 2, 1},
         {-15, 200, 0},
         {0.1f, 0.2f, 0.6f, 0.5f},
         1920,
         1080},
    };
    for (const auto& c : cases) {
        Screen::Set(c.screenW, c.screenH);
        Camera& cam = MakeCamera(c.label, c.position, c.euler);
        cam.orthographic = c.orthographic;
        cam.fieldOfView = c.fovOrSize;
        // Both settings get the same number, so one table column serves either kind of projection.
        cam.orthographicSize = c.fovOrSize;
        cam.viewport = c.viewport;
        Rect r = cam.pixelRect();
        for (float fx : {0.05f, 0.5f, 0.93f})
            for (float fy : {0.1f, 0.5f, 0.99f})
                for (float depth : {0.5f, 7.0f, 120.0f}) {
                    // Screen points count from the corner of the whole screen. In the right half
                    // viewport of 800 x 600 the rect starts at 400 and is 400 wide, so fx 0.5
                    // gives x 600, while the viewport point below must come back as 0.5.
                    Vector3 screen(r.x + fx * r.width, r.y + fy * r.height, depth);
                    std::string what = std::string(c.label) + " at " + std::to_string(fx) + "," +
                                       std::to_string(fy) + "," + std::to_string(depth);
                    Vector3 world = cam.ScreenToWorldPoint(screen);
                    // Within float precision: a twentieth of a pixel on a phone-sized screen.
                    ExpectNear(cam.WorldToScreenPoint(world), screen, 0.05f, what);
                    Vector3 vp = cam.WorldToViewportPoint(world);
                    EXPECT_NEAR(vp.x, fx, 5e-5f) << what;
                    EXPECT_NEAR(vp.y, fy, 5e-5f) << what;
                    // The tolerance grows with depth because float error does: at depth 120 it is
                    // 0.0012.
                    EXPECT_NEAR(vp.z, depth, 1e-5f * depth) << what;
                    // The ray through the screen point passes through the same world point.
                    Ray ray = cam.ScreenPointToRay(Vector2(screen));
                    Vector3 toPoint = world - ray.origin;
                    // With a direction of unit length, checked below, the dot product is the
                    // distance along the ray to the spot nearest the point. GetPoint at that
                    // distance must then hit the point itself.
                    float along = glm::dot(toPoint, ray.direction);
                    // The point has to lie ahead of the ray's origin, not on its backward
                    // extension; kEps leaves room for rounding.
                    EXPECT_GT(along, -kEps) << what;
                    ExpectNear(ray.GetPoint(along), world, kEps * std::max(1.0f, depth), what);
                    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << what;
                }
        // Takes the camera away at once, so the cases do not pile up in the world.
        World::DestroyImmediate(&cam.gameObject());
    }
}

TEST_F(CameraTest, ScreenEdgesMapToTheFrustumInWorldSpace) {
    Screen::Set(500, 500);
    Camera& persp = MakeCamera("persp");
    persp.fieldOfView = 90;  // half height at depth d is d
    // Looking along +z with +x to the right and +y up, origin of the screen bottom-left.
    ExpectNear(persp.WorldToScreenPoint(Vector3(1, 0, 1)), Vector3(500, 250, 1), kEps, "right");
    // At depth 2 the half height is 2, so y -2 is the bottom edge, screen y 0. In the next check
    // depth 3 puts the top left corner 3 to the left and 3 up.
    ExpectNear(persp.WorldToScreenPoint(Vector3(0, -2, 2)), Vector3(250, 0, 2), kEps, "bottom");
    ExpectNear(persp.ScreenToWorldPoint(Vector3(0, 500, 3)), Vector3(-3, 3, 3), kEps, "top left");

    Screen::Set(800, 600);
    persp.viewport = Vector4(0.5f, 0, 0.5f, 1);  // the right half: 400 x 600 pixels
    // The aspect is the viewport's, not the screen's. At depth 1 the half height is 1, so the half
    // width is about 0.667.
    float halfAspect = 400.0f / 600.0f;
    ExpectNear(persp.ScreenToWorldPoint(Vector3(800, 300, 1)), Vector3(halfAspect, 0, 1), kEps,
               "viewport right edge");
    // Screen x 400 is the left edge of the viewport, hence the negative half width.
    ExpectNear(persp.ScreenToWorldPoint(Vector3(400, 600, 1)), Vector3(-halfAspect, 1, 1), kEps,
               "viewport top left");

    Screen::Set(540, 960);
    Camera& ortho = MakeCamera("ortho", Vector3(0, 1, -10), Vector3(0, 90, 0));
    ortho.orthographic = true;
    ortho.orthographicSize = 5;
    // Turned to look along +x, its right is -z; the half width is size * aspect.
    float halfWidth = 5.0f * 540.0f / 960.0f;
    // Depth 4 along +x gives x 4, the top edge adds 5 to the camera's height of 1, and the right
    // edge goes 2.8125 towards -z, to -12.8125.
    ExpectNear(ortho.ScreenToWorldPoint(Vector3(540, 960, 4)), Vector3(4, 6, -10 - halfWidth), kEps,
               "ortho top right");
    ExpectNear(ortho.WorldToViewportPoint(Vector3(9, 1, -10)), Vector3(0.5f, 0.5f, 9), kEps,
               "ortho centre");
    // In a perspective view a ray through the corner would lean away from the view direction; here
    // it must not.
    Ray ray = ortho.ScreenPointToRay(Vector2(0, 0));
    ExpectNear(ray.direction, Vector3(1, 0, 0), kEps, "ortho rays are parallel");
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    // The camera stands at z 5 and looks along +z, so the world origin is 5 behind it and z 9 is 4
    // ahead.
    Camera& cam = MakeCamera("cam", Vector3(0, 0, 5));
    EXPECT_LT(cam.WorldToViewportPoint(Vector3(0, 0, 0)).z, 0);
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(0, 0, 9)).z, 4, kEps);
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera& other = MakeCamera("GuiCamera");
    Camera& disabled = MakeCamera("Old");
    disabled.gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    // An untagged camera does not stand in for a missing main one, and the tagged one does not
    // count while it is disabled.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = MakeCamera("Main Camera");
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    // Deactivating the object hides the camera just as disabling the component does.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::FindByName("GuiCamera"), &other);
    // The search by name leaves out disabled cameras too, although the object exists.
    EXPECT_EQ(Camera::FindByName("Old"), nullptr);
    EXPECT_EQ(Camera::FindByName("Nobody"), nullptr);
    // With two tagged cameras the first in scene order is the main one.
    main.gameObject().SetActive(true);
    Camera& second = MakeCamera("Second Camera");
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    // Once the first tagged camera is disabled, the search goes on to the next one.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
}

// The cameras are made with depths 5, -1 and 0, so the order of creation cannot pass for the
// sorted order -1, 0, 5.
TEST_F(CameraTest, AllCamerasAreEnabledOnesInIncreasingDepth) {
    Camera& gui = MakeCamera("gui");
    gui.depth = 5;
    Camera& world = MakeCamera("world");
    world.depth = -1;
    Camera& off = MakeCamera("off");
    off.SetEnabled(false);
    Camera& mid = MakeCamera("mid");
    mid.depth = 0;
    std::vector<Camera*> expected = {&world, &mid, &gui};
    EXPECT_EQ(Camera::allCameras(), expected);
}

TEST_F(CameraTest, AllCamerasLeaveOutTemplatesAndDestroyedCameras) {
    // A template's cameras are no scene's.
    SceneLibrary::Get().AddPrefabText("Rig", R"({"name": "Rig", "components": [{"type": "Camera"}],
        "children": [{"name": "Gui", "components": [{"type": "Camera"}]}]})");
    const GameObject* rig = World::Template("Rig");
    ASSERT_NE(rig, nullptr);
    // Makes sure the template does hold a camera; otherwise its absence from the list would prove
    // nothing.
    ASSERT_NE(rig->GetComponentInChildren<Camera>(true), nullptr);
    Camera& kept = MakeCamera("kept");
    Camera& later = MakeCamera("later");
    Camera& now = MakeCamera("now");
    World::Destroy(&later.gameObject());
    // This one takes effect at once, so the camera is already missing from the first list, while
    // the one above is still in it.
    World::DestroyImmediate(&now.gameObject());
    // A destruction that is due goes at the end of the frame.
    const std::vector<Camera*> thisFrame = {&kept, &later}, expected = {&kept};
    EXPECT_EQ(Camera::allCameras(), thisFrame);
    engine->RunFrame();
    EXPECT_EQ(Camera::allCameras(), expected);
    // A copy of the template is a scene's, and its cameras are listed.
    GameObject* copy = World::Instantiate(*rig);
    ASSERT_NE(copy, nullptr);
    std::vector<Camera*> listed = Camera::allCameras();
    // The kept camera plus the two of the copy, one on its root and one on the child.
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(listed, [&](Camera* c) {
        // A camera of the template would have the template's root, not the copy's, and fail here.
        return c == &kept || &c->transform().root() == &copy->transform();
    }));
}

TEST_F(CameraTest, CopiesAndSceneFilesCarryEveryCameraField) {
    ASSERT_TRUE(engine->LoadSceneFromJson(R"({"objects": [{"name": "Cam", "tag": "MainCamera",
        "components": [{"type": "Camera", "fields": {
            "orthographic": true, "fieldOfView": 40, "orthographicSize": 7.5,
            "nearClipPlane": 0.1, "farClipPlane": 50, "depth": 3,
            "viewport": [0.1, 0.2, 0.5, 0.6], "cullingMask": 32, "clearFlags": 1,
            "backgroundColor": [0.5, 0.25, 0, 1]}}]}]})",
                                          "camera-fields"));
    // Found through the tag given in the JSON, so the tag has to load as well.
    Camera* loaded = Camera::main();
    ASSERT_NE(loaded, nullptr);
    GameObject* copy = World::Instantiate(loaded->gameObject());
    ASSERT_NE(copy, nullptr);
    // The loaded camera shows that the file was read in full, the copy that instantiating carries
    // the same fields over.
    for (Camera* c : {loaded, copy->GetComponent<Camera>()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->orthographic);
        EXPECT_FLOAT_EQ(c->fieldOfView, 40);
        EXPECT_FLOAT_EQ(c->orthographicSize, 7.5f);
        EXPECT_FLOAT_EQ(c->nearClipPlane, 0.1f);
        EXPECT_FLOAT_EQ(c->farClipPlane, 50);
        EXPECT_FLOAT_EQ(c->depth, 3);
        EXPECT_EQ(c->viewport, Vector4(0.1f, 0.2f, 0.5f, 0.6f));
        EXPECT_EQ(c->cullingMask, 32);
        // The file holds the number 1, which has to arrive as this enum value.
        EXPECT_EQ(c->clearFlags, CameraClear::SolidColor);
        EXPECT_EQ(c->backgroundColor, Color(0.5f, 0.25f, 0, 1));
    }
}
