/*
 * Checks a slider's value, its bar and thumb, the messages it sends and the click on release.
 * MakeSlider builds the slider with its two children, and Pointer plays one frame of mouse input
 * at a pixel, so a drag is a run of Pointer calls that ends with one released. The press is found
 * through the physics colliders and the GUI camera, which SetUp therefore prepares first. The
 * recorder from the base fixture keeps the values that the slider sends, without being registered
 * with it.
 */
#include "widgets/SliderBar.h"

#include <functional>

#include "WidgetFixture.h"
#include "engine/bullet/BulletPhysics.h"
#include "engine/input/InputState.h"
#include "platform/Animation.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "support/LogCapture.h"

// A GUI camera sees x from -5 to 5 across a 1000-pixel screen, so pixel p is at (p - 500) / 100.
// The slider's collider spans x -2 .. 2 with its origin at the left end; the thumb sits on the
// left end, in front of the bar.
class SliderBarTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Screen::Set(1000, 1000);
        physics = std::make_unique<BulletPhysics>();
        engine->AddSubsystem(physics.get());
        GameObject& camera = World::CreateObject("GUICamera");
        camera.transform().SetPosition(Vector3(0, 0, -10));
        auto* c = camera.AddComponent<Camera>();
        c->orthographic = true;
        // Half the visible height: 10 units over 1000 pixels gives 100 pixels a unit, and the
        // square screen makes the width the same.
        c->orthographicSize = 5;
    }
    void TearDown() override {
        // The engine holds a plain pointer to the physics subsystem, so it has to go first; the
        // fixture owns the physics object.
        engine.reset();
        physics.reset();
    }
    SliderBar& MakeSlider(const char* name) {
        GameObject& o = World::CreateObject(name);
        // The origin at x = -2 and the collider centre 2 to its right put the bar at pixels 300 to
        // 700. The thumb is half a unit wide, so it covers pixels 275 to 325.
        o.transform().SetPosition(Vector3(-2, 0, 0));
        auto* collider = o.AddComponent<BoxCollider>();
        collider->SetSize(Vector3(4, 0.5f, 0.1f));
        collider->SetCenter(Vector3(2, 0, 0));
        GameObject& thumb = World::CreateObject("Thumb", &o.transform());
        thumb.transform().SetLocalPosition(Vector3(0, 0, -0.5f));
        thumb.AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.1f));
        GameObject& bar = World::CreateObject("Bar", &o.transform());
        bar.transform().SetLocalScale(Vector3(3, 1, 1));
        bar.AddComponent<SpriteRenderer>();
        // The slider goes on last because it looks up its children: a test reads the thumb and the
        // bar's scale of 3 before any frame has run.
        return *o.AddComponent<SliderBar>();
    }
    // One frame with the pointer at pixel x (y in the middle); held or released.
    void Pointer(float px, bool held) {
        InputState& in = InputState::Get();
        // Input is stamped with the number of the frame that Frames(1) is about to run.
        in.BeginFrame(Time::frameCount() + 1);
        Vector2 at(px, 500);
        // The button's present state picks the event: the first held call presses, later ones
        // move, and a release is sent only if the button was down. A second released call
        // therefore just lets a frame pass.
        if (held && !in.ButtonHeld(0)) {
            in.PointerDown(0, at);
        } else if (held) {
            in.PointerMove(at);
        } else if (in.ButtonHeld(0)) {
            in.PointerUp(0, at);
        }
        Frames(1);
    }
    float BarScale(SliderBar& s) { return s.transform().Find("Bar")->localScale().x; }

    std::unique_ptr<BulletPhysics> physics;
};

TEST_F(SliderBarTest, PercentRoundsHalvesToEven) {
    SliderBar& s = MakeSlider("Slider");
    // Ties show the rule: 12.5 goes down to 12 and 13.5 up to 14, while 1 of 8 is again 12.5
    // percent and gives 12.
    const std::tuple<float, int, int> cases[] = {
        {12.5f, 100, 12}, {13.5f, 100, 14}, {0.5f, 100, 0},
        {1, 8, 12},       {50, 200, 25},    {99.5f, 100, 100},
    };
    for (auto [value, max, percent] : cases) {
        s.SetMaxValue(max);
        s.SetValue(value);
        EXPECT_EQ(s.GetPercentValue(), percent) << value << " of " << max;
    }
}

TEST_F(SliderBarTest, TheFirstUpdateClampsTheSentinelAndScalesTheBar) {
    SliderBar& s = MakeSlider("Slider");
    EXPECT_EQ(s.thumb->name(), "Thumb");
    EXPECT_EQ(s.scalingFactor, Vector2(3, 1));
    Frames(1);
    EXPECT_EQ(s.value, 0.0f);
    EXPECT_FLOAT_EQ(BarScale(s), 0.0f);
    s.SetValue(40);
    // 40 of 100 is 0.4 of the bar's original scale of 3.
    EXPECT_FLOAT_EQ(BarScale(s), 1.2f);
    s.SetMaxValue(0);
    s.SetValue(80);
    EXPECT_FLOAT_EQ(BarScale(s), 1.2f);  // no maximum: the display stays
}

TEST_F(SliderBarTest, DraggingClampsBroadcastsAndClicksOnRelease) {
    SliderBar& s = MakeSlider("SoundSlider");
    Frames(1);
    TraceCapture trace;
    Pointer(300, true);  // on the thumb at the left end
    EXPECT_TRUE(s.isDragged);
    Pointer(100, true);  // left of the slider
    EXPECT_EQ(s.value, 0.0f);
    Pointer(950, true);  // beyond its right end
    EXPECT_EQ(s.value, 100.0f);
    Pointer(500, true);
    EXPECT_FLOAT_EQ(s.value, 50.0f);
    EXPECT_FLOAT_EQ(BarScale(s), 1.5f);
    // One value is sent for each held frame, even if it has not changed: the press at the left end
    // gives 0, pixel 100 is clamped to 0 again, 950 to 100, and pixel 500 is halfway.
    const std::vector<float> sent{0, 0, 100, 50};
    ASSERT_EQ(recorder->sliderValues.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_NEAR(recorder->sliderValues[i], sent[i], 1e-3f) << i;
    EXPECT_EQ(Started(trace, "click"), 0u);
    Pointer(500, false);
    EXPECT_FALSE(s.isDragged);
    EXPECT_EQ(Started(trace, "click"), 1u);
    Pointer(500, false);
    EXPECT_EQ(Started(trace, "click"), 1u);
}

TEST_F(SliderBarTest, APressBesideTheThumbDoesNotDrag) {
    SliderBar& s = MakeSlider("SoundSlider");
    Frames(1);
    // Pixel 450 is x = -0.5: on the slider's own collider, but well right of the thumb.
    Pointer(450, true);
    Pointer(600, true);
    EXPECT_FALSE(s.isDragged);
    EXPECT_EQ(s.value, 0.0f);
    EXPECT_TRUE(recorder->sliderValues.empty());
}

TEST_F(SliderBarTest, TheMusicSliderDoesNotClick) {
    // Only the object's name differs from the sliders that click.
    SliderBar& s = MakeSlider("MusicVolumeSlider");
    Frames(1);
    TraceCapture trace;
    Pointer(300, true);
    Pointer(400, true);
    Pointer(400, false);
    // Pixel 400 is x = -1, one unit along a bar of four.
    EXPECT_FLOAT_EQ(s.value, 25.0f);
    EXPECT_EQ(Started(trace, "click"), 0u);
}

TEST_F(SliderBarTest, TheAnimatedVariantPosesTheBarAndPlacesTheThumb) {
    SliderBar& s = MakeSlider("Slider");
    s.transform().SetLocalScale(Vector3(2, 1, 1));  // collider 8 wide in the world
    std::string error;
    auto clip = AnimationClip::Parse(
        R"({"tracks": [{"path": "Bar", "property": "localScale",
                        "keys": [[0, [1, 1, 1]], [2, [0, 1, 1]]]}]})",
        "fill", error);
    ASSERT_TRUE(clip) << error;
    auto* animation = s.gameObject().AddComponent<Animation>();
    // The clip must not run by itself; the pose has to come from SetValue alone.
    animation->playAutomatically = false;
    animation->clips.push_back(AnimationClipAsset{"fill", clip});
    s.animationName = "fill";
    s.SetValue(25);
    // The clip shrinks the bar over 2 s, so value 25 is its pose at 1.5 s: 1 - 1.5 / 2 = 0.25. The
    // thumb moves in local units, a quarter of 4, whatever the parent's scale.
    EXPECT_NEAR(s.transform().Find("Bar")->localScale().x, 0.25f, 1e-4f);
    EXPECT_NEAR(s.thumb->transform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.thumb->transform().localPosition().z, -0.5f);
    s.SetValue(0);
    EXPECT_NEAR(s.transform().Find("Bar")->localScale().x, 0.0f, 1e-4f);
}

TEST_F(SliderBarTest, ASliderWithoutAColliderIsReportedAndStaysPut) {
    LogCapture log;
    GameObject& o = World::CreateObject("Broken");
    World::CreateObject("Thumb", &o.transform()).AddComponent<BoxCollider>();
    auto* s = o.AddComponent<SliderBar>();
    Frames(1);
    EXPECT_TRUE(log.HasError("Broken has no collider"));
    // Neither object was moved, so this press lands right on the thumb and only the missing
    // collider can prevent a drag.
    Pointer(500, true);
    Pointer(700, true);
    Pointer(700, false);
    EXPECT_EQ(s->value, 0.0f);
    EXPECT_TRUE(recorder->sliderValues.empty());
}
