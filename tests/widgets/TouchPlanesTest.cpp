/*
 * Drives swiping pages, a scrolling column and an on-screen touch pad with scripted pointer and
 * touch events, then checks where the objects end up. A test builds its objects, runs a frame so
 * that they can start, loads events as JSON and runs further frames in which the script, physics
 * and pointer subsystems carry them to the widgets. Positions, page indexes, tween counts and
 * control flags are read afterwards. Distances are in world units while events are in pixels, so
 * the expected numbers depend on the screen size and camera set up by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneTypes.h"
#include "platform/BoxCollider.h"
#include "platform/KeyValueStore.h"
#include "platform/MeshRenderer.h"
#include "platform/ModalStack.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/EngineTest.h"
#include "widgets/GenericButton.h"
#include "widgets/ScrollingPlane.h"
#include "widgets/SwipingPlane.h"
#include "widgets/TouchControl.h"
#include "widgets/WidgetTypes.h"

// A 540 x 960 screen seen by an orthographic main camera 10 units high: 96 pixels a unit, the
// screen's centre at the world's origin, a screen width of 5.625 units.
class TouchPlanesTest : public EngineTest {
protected:
    // The engine is given plain pointers to the three subsystems, which stay owned by the fixture.
    void SetUp() override {
        RegisterSceneTypes();
        RegisterPhysicsTypes();
        RegisterRenderExtrasTypes();
        RegisterWidgetTypes();
        EngineTest::SetUp();
        Screen::Set(540, 960);
        physics = std::make_unique<BulletPhysics>();
        engine->AddSubsystem(&script);
        engine->AddSubsystem(physics.get());
        engine->AddSubsystem(&pointer);
        GameObject& cam = World::CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition(Vector3(0, 0, -10));
        // No view size is set here, so the 96 pixels a unit used below hold only while the
        // camera's default height is 10 units.
        cam.AddComponent<Camera>()->orthographic = true;
    }
    void TearDown() override {
        // The engine goes first because it still holds a pointer to the physics object.
        engine.reset();
        physics.reset();
    }
    /// Three pages a screen apart on a plane, arrows and a back button; page 1 focused.
    SwipingPlane& Pages() {
        // The pages sit at x = 0, 5.625 and 11.25 under the plane, so moving the plane to x =
        // -5.625 centres the second one. FocusToPageNumber counts pages from 1, while
        // currentPageIndex counts from 0.
        GameObject& plane = World::CreateObject("Pages");
        plane.AddComponent<BoxCollider>()->SetSize(Vector3(100, 10, 0.1f));
        for (int i = 0; i < 3; ++i) {
            GameObject& page =
                World::CreateObject("Page" + std::to_string(i + 1), &plane.transform());
            page.transform().SetLocalPosition(Vector3(5.625f * static_cast<float>(i), 0, 0));
            page.AddComponent<PageContainer>();
            World::CreateObject("Highlighter", &page.transform());
        }
        for (const char* name : {"NextButton", "PreviousButton", "BackButton"})
            World::CreateObject(name).AddComponent<GenericButton>();
        auto* swiping = plane.AddComponent<SwipingPlane>();
        swiping->FocusToPageNumber(1, -1, false);
        return *swiping;
    }
    /// Presses at the centre, moves by dx, dy units over four frames, releases.
    void Swipe(float dx, float dy = 0, int frames = 4) {
        // Events are stamped relative to the current frame, so a test can swipe more than once.
        // For dx = -2 and four frames, the pointer starts at x = 270 and moves through 222, 174,
        // 126 and 78. Pixel y grows upwards, so a positive dy pushes up.
        const auto start = Time::frameCount() + 1;
        std::string events = "[{\"frame\": " + std::to_string(start) +
                             ", \"type\": \"pointerDown\", \"x\": 270, \"y\": 480}";
        for (int k = 1; k <= frames; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(frames);
            events += ",{\"frame\": " + std::to_string(start + k) +
                      ", \"type\": \"pointerMove\", \"x\": " + std::to_string(270 + 96 * dx * f) +
                      ", \"y\": " + std::to_string(480 + 96 * dy * f) + "}";
        }
        events +=
            ",{\"frame\": " + std::to_string(start + frames + 1) + ", \"type\": \"pointerUp\"}]";
        ASSERT_TRUE(script.LoadJson(events, "swipe"));
        // Press, moves and release take frames + 2 frames; the extra one lets the widget act on
        // the release before the caller looks.
        Frames(frames + 3);
    }
    // Pages() creates the buttons, so a null here means that the plane has hidden one from lookup
    // by name.
    static bool Shown(const char* name) { return World::Find(name) != nullptr; }

    ScriptedInput script;
    std::unique_ptr<BulletPhysics> physics;
    PointerDispatcher pointer;
};

TEST_F(TouchPlanesTest, SwipesSnapToTheNextPageOrSpringBack) {
    struct Case {
        const char* what;
        int startPage;  // 0-based
        float swipe;    // units; an eighth of the screen is 0.70
        int endPage;
    };
    // The turn is decided by the finger's travel: an eighth of the screen is 67.5 pixels, so 0.6
    // units (57.6 pixels) springs back and 0.8 units (76.8 pixels) turns the page.
    const Case cases[] = {
        {"a long swipe left turns forward", 0, -2, 1},
        {"a short swipe springs back", 0, -0.4f, 0},
        {"past the half-unit trail but under an eighth", 0, -0.6f, 0},
        {"past an eighth turns though the pages moved little", 0, -0.8f, 1},
        {"right on the first page stays", 0, 2, 0},
        {"left on the last page stays", 2, -2, 2},
        {"right from the middle goes back", 1, 2, 0},
    };
    for (const auto& c : cases) {
        SwipingPlane& plane = Pages();
        Frames(1);
        plane.FocusToPageNumber(c.startPage + 1, -1, false);
        Swipe(c.swipe);
        // Checked before the snap has finished: the index changes on release, not when the page
        // arrives.
        EXPECT_EQ(plane.currentPageIndex, c.endPage) << c.what;
        Frames(70);  // the snap takes a second
        EXPECT_NEAR(plane.transform().position().x, -5.625f * static_cast<float>(c.endPage), 1e-3f)
            << c.what;
        EXPECT_EQ(Shown("PreviousButton"), c.endPage > 0) << c.what;
        EXPECT_EQ(Shown("NextButton"), c.endPage < 2) << c.what;
        // Every case builds its own pages and buttons under the same names, so the old ones must
        // go or lookups could find them. This removes the camera too, hence the new one.
        for (GameObject* o : World::AllObjects()) World::DestroyImmediate(o);
        GameObject& cam = World::CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition(Vector3(0, 0, -10));
        cam.AddComponent<Camera>()->orthographic = true;
        Frames(1);
    }
}

TEST_F(TouchPlanesTest, ShortSwipesDoNotMoveThePagesAndATapRecentresQuickly) {
    SwipingPlane& plane = Pages();
    Frames(1);
    script.LoadJson(R"([{"frame": 0, "type": "pointerDown", "x": 270, "y": 480},
                        {"frame": 0, "type": "pointerMove", "x": 300, "y": 480}])",
                    "hold");
    Frames(2);
    // The pointer moved 30 pixels, which is 0.3125 units.
    EXPECT_FLOAT_EQ(plane.transform().position().x, 0);  // within the half-unit trail
    script.LoadJson(R"([{"frame": 0, "type": "pointerMove", "x": 270, "y": 480},
                        {"frame": 0, "type": "pointerUp"}])",
                    "back");
    Frames(2);
    // No travel: the same page is centred again by a quarter-second tween, not a second one.
    EXPECT_EQ(Tweens::Count(plane.gameObject()), 1);
    // With the two frames above this makes 17, just over a quarter of a second at 60 frames a
    // second; a full one-second snap would still be running.
    Frames(15);
    EXPECT_EQ(Tweens::Count(plane.gameObject()), 0);
    EXPECT_EQ(plane.currentPageIndex, 0);
}

TEST_F(TouchPlanesTest, AVisibleDialogHoldsThePagesStill) {
    SwipingPlane& plane = Pages();
    Frames(1);
    ModalStack::Push(World::CreateObject("Dialog"), nullptr);
    // The same swipe turns the page when no dialog is open.
    Swipe(-2);
    Frames(70);
    EXPECT_EQ(plane.currentPageIndex, 0);
    EXPECT_FLOAT_EQ(plane.transform().position().x, 0);
}

class ScrollingPlaneTest : public TouchPlanesTest {
protected:
    /// A 20-unit column whose top rests at y = 0 and may rise until its bottom meets the bar
    /// at y = -4 (so y runs 0 .. 6).
    ScrollingPlane& Column() {
        // The column's centre is at y = 0 and its bottom at -10, so it can rise 6 units before the
        // bottom reaches the bar. The bar is assigned before the first frame runs, so it is there
        // when the plane starts.
        GameObject& column = World::CreateObject("List");
        column.transform().SetLocalScale(Vector3(5, 20, 1));
        column.AddComponent<MeshRenderer>();
        column.AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        GameObject& bar = World::CreateObject("BottomBar");
        bar.transform().SetPosition(Vector3(0, -4, 0));
        auto* plane = column.AddComponent<ScrollingPlane>();
        plane->bottomBar = bar.ref();
        Frames(1);
        return *plane;
    }
    float Y(const ScrollingPlane& p) const { return p.transform().position().y; }
};

TEST_F(ScrollingPlaneTest, AFlickCoastsWithDecayAndASlowDragBarelyCoasts) {
    ScrollingPlane& plane = Column();
    Swipe(0, 1.5f, 4);
    float released = Y(plane);
    Frames(60);
    float fastCoast = Y(plane) - released;
    EXPECT_GT(fastCoast, 0.5f);
    EXPECT_LE(Y(plane), 6.0f + 1e-3f);

    // Back to the same start, so that both coasts have the same room. The distance is equal but
    // spread over 60 frames instead of 4: 2.4 pixels a frame against 36.
    plane.transform().SetPosition(Vector3(0));
    Swipe(0, 1.5f, 60);
    released = Y(plane);
    Frames(60);
    EXPECT_LT(Y(plane) - released, fastCoast / 10);
}

TEST_F(ScrollingPlaneTest, SpringsBackAtBothEnds) {
    ScrollingPlane& plane = Column();
    Swipe(0, -2, 10);  // pulled below its top position
    EXPECT_LT(Y(plane), -1.5f);
    Frames(240);
    EXPECT_NEAR(Y(plane), 0, 0.01f);
    // The pointer ends at y = 1344, above the 960-pixel screen, and the column has to follow it
    // past its limit of 6 before springing back.
    Swipe(0, 9, 10);  // pushed past the bottom bar
    EXPECT_GT(Y(plane), 8.0f);
    Frames(240);
    EXPECT_NEAR(Y(plane), 6, 0.01f);
}

TEST_F(ScrollingPlaneTest, ATapInOneFrameDoesNotThrowTheColumn) {
    ScrollingPlane& plane = Column();
    script.LoadJson(R"([{"frame": 0, "type": "pointerDown", "x": 270, "y": 480},
                        {"frame": 0, "type": "pointerUp", "x": 270, "y": 500}])",
                    "tap");
    Frames(5);
    // Press and release share a frame, so a speed worked out as distance over elapsed time could
    // become infinite or NaN and spoil the position for good.
    EXPECT_TRUE(std::isfinite(Y(plane)));
    EXPECT_NEAR(Y(plane), 0, 1e-4f);
}

TEST_F(ScrollingPlaneTest, AStoredScrollPositionIsRestoredAtStart) {
    // Stored before the column is built, because the plane reads it when it starts.
    Store::SetFloat("lastWorldSelectScrollYPos", 3);
    ScrollingPlane& plane = Column();
    Frames(40);
    EXPECT_NEAR(Y(plane), 3, 1e-3f);
    // The restored position must not become the new top limit, or the list could no longer scroll
    // back to its beginning.
    EXPECT_FLOAT_EQ(plane.v3TopPos.y, 0);
}

TEST_F(TouchPlanesTest, ASwipeThatStartsOnAButtonOfThePlaneTurnsThePage) {
    SwipingPlane& plane = Pages();
    GameObject& level = World::CreateObject("Level1", &World::Find("Pages/Page1")->transform());
    level.transform().SetLocalPosition(Vector3(0, 0, -0.5f));  // in front of the plane
    level.AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
    // The button's collider is hit before the plane's, so the swipe reaches the pages through this
    // link.
    level.AddComponent<GenericButton>()->mContainerPlane = &plane;
    Frames(1);
    Swipe(-2);
    EXPECT_EQ(plane.currentPageIndex, 1);
    // The arrows are the plane's own buttons: the previous one leads back.
    plane.HandleButtonClick(*plane.previousButton);
    // No frame runs after the click, so the index must change within the call itself.
    EXPECT_EQ(plane.currentPageIndex, 0);
}

TEST_F(TouchPlanesTest, TheVirtualPadReadsEachFingerOnItsAreas) {
    GameObject& gui = World::CreateObject("GUICamera");
    gui.transform().SetPosition(Vector3(0, 0, -10));
    auto* camera = gui.AddComponent<Camera>();
    camera->orthographic = true;
    camera->depth = 1;
    GameObject& pad = World::CreateObject("Pad");
    auto* control = pad.AddComponent<TouchControl>();
    for (const char* name : {"Left", "Right", "Jump"}) {
        GameObject& area = World::CreateObject(name);
        area.AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 0.1f));
        (std::string(name) == "Left"    ? control->guiLeft
         : std::string(name) == "Right" ? control->guiRight
                                        : control->guiJump) = area.ref();
    }
    Frames(2);
    // Bottom-left of the screen is (-2.8125, -5): left sits 3.5 in and up, jump 3.5 in from the
    // right; both areas get depth 1, the jump area then 0.
    EXPECT_NEAR(World::Find("Left")->transform().position().x, 0.6875f, 1e-4f);
    EXPECT_FLOAT_EQ(World::Find("Left")->transform().position().z, 1);
    EXPECT_FLOAT_EQ(World::Find("Jump")->transform().position().z, 0);
    // One finger on the left area, one on the jump area (pixels: 96 a unit from the centre).
    script.LoadJson(R"([{"frame": 0, "type": "touchBegin", "id": 1, "x": 336, "y": 336},
                        {"frame": 0, "type": "touchBegin", "id": 2, "x": 204, "y": 336}])",
                    "fingers");
    // Finger 1 at (336, 336) is world (0.6875, -1.5), the centre of the left area; finger 2 at x =
    // 204 is -0.6875, the centre of the jump area. The two areas overlap between -0.3125 and
    // 0.3125, and each finger stays clear of that strip.
    Frames(1);
    EXPECT_TRUE(control->moveLeft);
    EXPECT_FALSE(control->moveRight);
    EXPECT_TRUE(control->doSmallJump);
    EXPECT_FALSE(control->doJump);
    // Only finger 2 lifts, so the jump ends while finger 1 is still down.
    script.LoadJson(R"([{"frame": 0, "type": "touchEnd", "id": 2}])", "lift");
    Frames(1);
    EXPECT_TRUE(control->shouldStopJump);
    EXPECT_FALSE(control->doSmallJump);
}
