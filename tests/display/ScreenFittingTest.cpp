/*
 * Gives the screen a shape, runs a few frames and measures where the display components have left
 * cameras, objects, backdrop tiles and panels. The fixture registers the component types before a
 * test creates objects, and supplies a camera ten units in front of the plane in which the objects
 * lie. Components do their fitting inside frames, so a test sets their fields first and calls
 * Frames afterwards. Loops destroy their objects at the end of each pass, because the next pass
 * creates objects with the same names and tags.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/DisplayTypes.h"
#include "display/FitCameraToTarget.h"
#include "display/FitToScreen.h"
#include "display/FitWidthToScreen.h"
#include "display/MoveInsideBounds.h"
#include "display/ParallaxNq.h"
#include "display/PillarBox.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/AspectRatioFitter.h"
#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/MeshRenderer.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {
// Counts fits, and the broadcast that ends a series of them.
class CountingFit : public FitCameraToTarget {
public:
    int fits = 0;
    // Counts the call and then hands over to the real fit, so the camera still changes as it would
    // without the counter.
    void AdjustPositions() override {
        ++fits;
        FitCameraToTarget::AdjustPositions();
    }
};
// Stands on an object of its own, apart from the fit, and so hears the message only if it is
// broadcast beyond the sender's object.
class ResizeListener : public Component {
public:
    int heard = 0;
    void Heard() { ++heard; }
    static void Describe(TypeBuilder<ResizeListener>& t) {
        // Binds the method to the message by name; the string has to match the name that the
        // sender uses.
        t.call("OnFitCameraToTargetResizeEvent", &ResizeListener::Heard);
    }
};
// The ratios a phone, a tablet and a TV screen take, as width over height (height 1000).
constexpr float kRatios[] = {0.34f, 0.5f, 0.75f, 1.0f, 1.6f, 2.9f};
void SetRatio(float r) {
    // Rounds instead of cutting, so a product that falls just below a whole number does not lose a
    // pixel. A ratio of 0.34 gives 340 by 1000.
    Screen::Set(static_cast<int>(std::lround(r * 1000)), 1000);
}
}  // namespace

class ScreenFittingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSceneTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterDisplayTypes();
        // SetUp runs before every test, so the registry is asked first and the two helper types
        // are registered once. They go in together, which lets one check stand for both.
        if (!TypeRegistry::Of<CountingFit>()) {
            TypeRegistry::Register<CountingFit, FitCameraToTarget>("CountingFit");
            TypeRegistry::Register<ResizeListener, Component>("ResizeListener");
        }
    }
    // The camera stands at z = -10 and looks at the plane z = 0. With the authored 60 degrees it
    // sees 10 * tan(30), about 5.77 units, above and below the centre; with the authored
    // orthographic size it sees 5.
    Camera& MakeCamera(const char* name, bool orthographic) {
        GameObject& o = World::CreateObject(name);
        o.SetTag("MainCamera");
        o.transform().SetPosition(Vector3(0, 0, -10));
        auto* c = o.AddComponent<Camera>();
        c->orthographic = orthographic;
        return *c;
    }
    // A target 8 units wide (its box is 4 wide; the fit tests both ends at twice that).
    GameObject& Target() {
        GameObject& t = World::CreateObject("Board");
        t.AddComponent<BoxCollider>()->SetSize(Vector3(4, 1, 1));
        return t;
    }
    // Within the view the result runs from 0 at the left edge to 1 at the right edge, for a point
    // on the plane z = 0.
    static float ViewportX(const Camera& c, float x) {
        return c.WorldToViewportPoint(Vector3(x, 0, 0)).x;
    }
};

TEST_F(ScreenFittingTest, CameraWidensJustEnoughForTheTargetAtEveryRatio) {
    for (bool orthographic : {false, true}) {
        for (float ratio : kRatios) {
            SetRatio(ratio);
            Camera& camera = MakeCamera("Cam", orthographic);
            auto* fit = World::CreateObject("Fit").AddComponent<FitCameraToTarget>();
            fit->targetCamera = &camera;
            fit->targetBounds = Target().ref();
            Frames(1);
            std::string what =
                std::string(orthographic ? "ortho " : "persp ") + std::to_string(ratio);
            // The target ends at 4 units from the centre, and 0.5236 is 30 degrees in radians. An
            // orthographic view is wide enough above a ratio of 4 / 5 = 0.8, a perspective one
            // above 4 / 5.77, about 0.69. At 0.75 the two cameras therefore take different
            // branches.
            bool fitsAuthored = orthographic ? 4 < 5 * ratio : 4 < 10 * ratio * std::tan(0.5236f);
            if (fitsAuthored) {
                // A target that already fits must leave the authored view alone; the fit widens
                // but does not narrow.
                EXPECT_FLOAT_EQ(camera.fieldOfView, 60) << what;
                EXPECT_FLOAT_EQ(camera.orthographicSize, 5) << what;
            } else {
                EXPECT_LE(ViewportX(camera, 4), 1.0f) << what;
                EXPECT_GE(ViewportX(camera, -4), 0.0f) << what;
                // One step less and the target's right end leaves the view.
                if (orthographic)
                    camera.orthographicSize -= 0.1f;
                else
                    camera.fieldOfView -= 1;
                EXPECT_GT(ViewportX(camera, 4), 1.0f) << what;
                if (!orthographic) {
                    // The widened angle is a whole number of degrees, which is why one degree is
                    // the step taken back above.
                    EXPECT_FLOAT_EQ(std::fmod(fit->adjustedFOV, 1.0f), 0.0f) << what;
                }
            }
            World::DestroyImmediate(&camera.gameObject());
            World::DestroyImmediate(&fit->gameObject());
            // The target is looked up by name, so a board left over from this pass could be
            // mistaken for the next one.
            World::DestroyImmediate(World::Find("Board"));
        }
    }
}

TEST_F(ScreenFittingTest, ARotationRefitsOnFiveFramesAndAnnouncesTheEndOnce) {
    SetRatio(0.5f);
    Camera& camera = MakeCamera("Cam", false);
    auto* fit = World::CreateObject("Fit").AddComponent<CountingFit>();
    fit->targetCamera = &camera;
    fit->targetBounds = Target().ref();
    fit->shouldSendMessages = true;
    auto* listener = World::CreateObject("Listener").AddComponent<ResizeListener>();
    // Ten frames are more than the five a series takes, so the count also shows that the fitting
    // stops by itself.
    Frames(10);
    EXPECT_EQ(fit->fits, 5);
    EXPECT_EQ(listener->heard, 1);
    float narrow = camera.fieldOfView;
    SetRatio(1.6f);
    // Stops in the middle of the second series: 5 + 3 = 8 fits, and no second message until the
    // last two have run.
    Frames(3);
    EXPECT_EQ(fit->fits, 8);
    EXPECT_EQ(listener->heard, 1);
    Frames(5);
    EXPECT_EQ(fit->fits, 10);
    EXPECT_EQ(listener->heard, 2);
    // At a ratio of 0.5 the authored view reaches only about 2.9 units to each side, less than the
    // 4 needed, so the first series had to widen it.
    EXPECT_GT(narrow, 60.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);  // each fit starts from the authored view
}

TEST_F(ScreenFittingTest, ObjectsScaleToFitTheVisibleAreaNeverBeyondTheirCap) {
    MakeCamera("Cam", true);  // 10 units high
    struct Case {
        const char* what;
        float ratio;
        Vector2 box;     // the object's own 2D box; 0 for none
        Vector2 bounds;  // a "FitBounds" child's 2D box; 0 for none
        float maxScaling;
        bool widthOnly;
        float scale;
    };
    // The view is 10 units high and 10 * ratio wide. At 0.5625 a box 2 wide can grow 5.625 / 2 =
    // 2.8125 times, and the 8 wide child allows 5.625 / 8 = 0.703. At 1.6 the width would allow 8,
    // but the height allows 10 / 2 = 5 and decides. In the last row the height would allow only 10
    // / 20 = 0.5, and is ignored.
    const Case cases[] = {
        {"authored size is the cap", 0.5625f, {2, 2}, {}, 1, false, 1},
        {"grows to the width", 0.5625f, {2, 2}, {}, 10, false, 2.812f},
        {"grows to the height on a wide screen", 1.6f, {2, 2}, {}, 10, false, 4.999f},
        {"a FitBounds child decides", 0.5625f, {2, 2}, {8, 1}, 10, false, 0.703f},
        {"no collider: the cap", 0.5625f, {}, {}, 3, false, 3},
        {"width only ignores the height", 0.5625f, {2, 20}, {}, 10, true, 2.812f},
    };
    for (const auto& c : cases) {
        Screen::Set(static_cast<int>(std::lround(c.ratio * 960)), 960);
        GameObject& o = World::CreateObject("Backdrop");
        o.transform().SetLocalScale(Vector3(7, 7, 1));  // a fit starts from the authored scale
        if (c.box.x > 0) o.AddComponent<BoxCollider2D>()->size = c.box;
        if (c.bounds.x > 0)
            World::CreateObject("FitBounds", &o.transform()).AddComponent<BoxCollider2D>()->size =
                c.bounds;
        FitToScreen* fit =
            c.widthOnly ? o.AddComponent<FitWidthToScreen>() : o.AddComponent<FitToScreen>();
        // Set before the frame in which the fit runs. The cap limits the result, and is itself the
        // result when there is no collider to measure.
        fit->maxScaling = c.maxScaling;
        Frames(1);
        EXPECT_NEAR(o.transform().localScale().x, c.scale, 0.0011f) << c.what;
        // Only the size on the screen is fitted; the depth scale keeps its value.
        EXPECT_FLOAT_EQ(o.transform().localScale().z, 1) << c.what;
        World::DestroyImmediate(&o);
    }
}

TEST_F(ScreenFittingTest, AViewOfNoSizeKeepsTheScaleAndSaysWhy) {
    Screen::Set(540, 960);
    MakeCamera("Cam", false);  // a perspective camera sees a point at depth 0
    for (bool widthOnly : {false, true}) {
        GameObject& o = World::CreateObject("Backdrop");
        o.transform().SetLocalScale(Vector3(3, 3, 1));
        o.AddComponent<BoxCollider2D>()->size = Vector2(2, 2);
        FitToScreen* fit =
            widthOnly ? o.AddComponent<FitWidthToScreen>() : o.AddComponent<FitToScreen>();
        fit->maxScaling = 2;
        // A new capture for each pass, made before the frame, so an error from the first kind of
        // fit cannot stand in for one from the second.
        LogCapture log;
        Frames(1);
        // The expected 3 is the scale the object came with, which differs both from the cap of 2
        // and from the 0 that an empty area would give.
        EXPECT_FLOAT_EQ(o.transform().localScale().x, 3.0f) << widthOnly;
        EXPECT_TRUE(log.HasError("the visible area measures nothing")) << widthOnly;
        World::DestroyImmediate(&o);
    }
}

TEST_F(ScreenFittingTest, DriftingDecorationWrapsBeyondTheBoundsByItsOwnWidth) {
    GameObject& bounds = World::CreateObject("GameBgrBounds");
    bounds.AddComponent<BoxCollider2D>()->size = Vector2(5, 2);
    bounds.transform().SetLocalScale(Vector3(2, 1, 1));  // 10 wide
    GameObject& cloud = World::CreateObject("Cloud");
    cloud.AddComponent<MeshRenderer>();
    cloud.transform().SetLocalScale(Vector3(2, 1, 1));  // 1 each side of its centre
    auto* drift = cloud.AddComponent<MoveInsideBounds>();
    // The speed is a step per frame: 40 frames cover 20 units, enough to cross the left end from
    // the centre.
    drift->speed = Vector3(-0.5f, 0, 0);
    bool wrapped = false;
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        float x = cloud.transform().position().x;
        // The limit is -5 for the bounds less 1 for half the cloud, so -6. One step of 0.5 may
        // pass it before the wrap takes effect.
        EXPECT_GE(x, -6.5f);
        // An ordinary step goes left, so a jump to the right of more than 1 can only be the wrap.
        // It lands on 5 + 1 = 6, where the cloud is just outside the right end.
        if (x > last + 1) {
            wrapped = true;
            EXPECT_FLOAT_EQ(x, 6.0f);
        }
        last = x;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_FLOAT_EQ(drift->minX, -6);
    drift->StopMoving();
    float stopped = cloud.transform().position().x;
    Frames(5);
    EXPECT_FLOAT_EQ(cloud.transform().position().x, stopped);
}

TEST_F(ScreenFittingTest, BackdropTilesSixBoundsWidthsInAnEvenCountAndRecyclesTheLeftTile) {
    GameObject& bounds = World::CreateObject("GameBgrBounds");
    bounds.AddComponent<BoxCollider2D>()->size = Vector2(8, 4);
    GameObject& backdrop = World::CreateObject("Backdrop");
    GameObject& tile = World::CreateObject("1", &backdrop.transform());
    tile.AddComponent<MeshRenderer>();
    tile.transform().SetLocalScale(Vector3(2, 4, 1));  // a quarter of the bounds' width
    auto* parallax = backdrop.AddComponent<ParallaxNq>();
    Frames(1);
    // Each tile is 2 wide and the bounds are 8, so six widths make 48 units and 48 / 2 = 24 tiles.
    ASSERT_EQ(parallax->bgrQueue.size(), 24u);  // 48 units: six widths
    float previousRight = parallax->bgrQueue.front().Get()->transform().position().x - 1;
    // The row begins three bounds' widths left of the bounds' own left end: the first centre is at
    // -4 - 24 = -28, and its left edge one unit further, at -29.
    EXPECT_FLOAT_EQ(previousRight, -4 - 8 * 3 - 1);
    float sign = 1;
    for (const ObjectRef& ref : parallax->bgrQueue) {
        const Transform& t = ref.Get()->transform();
        EXPECT_NEAR(t.position().x - 1, previousRight, 1e-4f);  // no gaps, no overlaps
        // A negative x scale mirrors a tile. As the count is even, the row starts with +2 and ends
        // with -2, so the first tile can go behind the last and the alternation continues.
        EXPECT_FLOAT_EQ(t.localScale().x, 2 * sign);            // each mirrors its neighbour
        previousRight = t.position().x + 1;
        sign = -sign;
    }
    // The parent carries the tiles left; the first one passes the left end and goes last.
    GameObject* first = parallax->bgrQueue.front().Get();
    backdrop.transform().SetPosition(Vector3(-1.5f, 0, 0));
    Frames(2);
    // The row ended at 19 and has moved by -1.5, so the recycled tile's left edge belongs at 17.5
    // and its centre at 18.5.
    EXPECT_NEAR(first->transform().position().x, previousRight - 1.5f + 1, 1e-4f);
}

TEST_F(ScreenFittingTest, PillarsShowFromTheTargetRatioUpAndTakeTheTargetFromAFitter) {
    // SetUp leaves the canvas types out, so they are registered here before the fitter is made.
    RegisterCanvasTypes();
    MakeCamera("Cam", true);
    struct Case {
        float ratio;
        bool shown;
    };
    // Target 0.5 from the child fitter: the 9:16 phone (0.5625) shows the pillars, the
    // 9:19.5 one (0.46) and anything narrower hide them.
    const Case cases[] = {{0.34f, false}, {0.4615f, false}, {0.5f, true}, {0.5625f, true},
                          {0.75f, true},  {1.0f, true},     {1.6f, true}, {2.9f, true}};
    for (bool keepPanel : {false, true}) {
        GameObject& box = World::CreateObject("PillarBox");
        GameObject& bars = World::CreateObject("Bars");
        // The fitter has to exist before the PillarBox is added: the target is expected straight
        // after that, with no frame in between.
        World::CreateObject("Layout", &box.transform())
            .AddComponent<AspectRatioFitter>()
            ->aspectRatio = 0.5f;
        auto* pillar = box.AddComponent<PillarBox>();
        pillar->panel = bars.ref();
        // With this switched off the bars must stay visible at every ratio, including those below
        // the target.
        pillar->deactivatePanelWhenUnderTarget = !keepPanel;
        EXPECT_FLOAT_EQ(pillar->targetAspectRatio, 0.5f);
        for (const auto& c : cases) {
            // The ratios rise from narrow to wide on the same objects, so bars hidden by the first
            // cases have to be switched on again at 0.5, where equality already counts as reached.
            SetRatio(c.ratio);
            Frames(1);
            EXPECT_EQ(bars.activeSelf(), c.shown || keepPanel) << c.ratio << " keep " << keepPanel;
        }
        World::DestroyImmediate(&box);
        World::DestroyImmediate(&bars);
    }
    // Without a fitter the scene's value stands.
    GameObject& plain = World::CreateObject("Plain");
    auto* field = plain.AddComponent<PillarBox>();
    EXPECT_FLOAT_EQ(field->targetAspectRatio, 0.5625f);
}

// A panel's wide arrangement: listed objects move (and, where a scale is listed, grow) on a
// screen at least as wide as the threshold, the wide-only and tall-only parts swap, and a
// narrower screen gets the scene's places back; an object without a listed scale keeps the one
// it has (a star that is growing), and a wide place missing from the list is an error that
// leaves that object where it is.
TEST_F(ScreenFittingTest, AWideScreenMovesAPanelsPartsAndANarrowOneMovesThemBack) {
    // Captures from before the load, so the error about the short list is caught whenever it is
    // raised.
    LogCapture log;
    SetRatio(0.5f);
    // The lists are matched by index. Title gets the first place and the only scale, Star the
    // second place and no scale, and Stray, the third object, gets neither.
    ASSERT_TRUE(engine->LoadSceneFromJson(R"({"objects": [
        {"name": "Panel", "components": [{"type": "WideLayout", "fields": {
           "wideAspectRatio": 1.2,
           "objects": [{"path": "Panel/Title"}, {"path": "Panel/Star"}, {"path": "Panel/Stray"}],
           "widePositions": [[0, 2, 0], [-3, 0, 0]],
           "wideScales": [[1.5, 1.5, 1]],
           "wideOnly": [{"path": "Panel/Lying"}], "tallOnly": [{"path": "Panel/Upright"}]}}],
         "children": [
           {"name": "Title", "position": [0, 3, 0]}, {"name": "Star", "position": [0, 0, 0]},
           {"name": "Stray", "position": [1, 1, 0]},
           {"name": "Lying", "active": false}, {"name": "Upright"}]}]})",
                                          "panel"));
    Frames(1);
    EXPECT_EQ(log.errors.size(), 1u) << "three objects, two wide places";
    GameObject* panel = World::Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto part = [&](const char* name) { return &panel->transform().Find(name)->gameObject(); };
    Transform& title = part("Title")->transform();
    Transform& star = part("Star")->transform();
    star.SetLocalScale({0.2f, 0.2f, 1});  // growing
    // Goes wide, back to narrow, then exactly onto the threshold and just below it. At 1.2 the
    // wide arrangement applies; at 1.19 the scene's places return.
    for (float ratio : {1.78f, 0.75f, 1.2f, 1.19f}) {
        SCOPED_TRACE(ratio);
        SetRatio(ratio);
        Frames(1);
        const bool wide = ratio >= 1.2f;
        EXPECT_EQ(title.localPosition(), wide ? Vector3(0, 2, 0) : Vector3(0, 3, 0));
        // Title has a listed scale, so it must also get its authored scale of 1 back, not just its
        // place.
        EXPECT_EQ(title.localScale(), wide ? Vector3(1.5f, 1.5f, 1) : Vector3(1));
        EXPECT_EQ(star.localPosition(), wide ? Vector3(-3, 0, 0) : Vector3(0));
        EXPECT_EQ(star.localScale(), Vector3(0.2f, 0.2f, 1));
        EXPECT_EQ(part("Stray")->transform().localPosition(), Vector3(1, 1, 0));
        EXPECT_EQ(part("Lying")->activeSelf(), wide);
        EXPECT_EQ(part("Upright")->activeSelf(), !wide);
    }
}
