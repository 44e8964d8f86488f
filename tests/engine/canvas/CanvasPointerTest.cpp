/*
 * Plays scripted pointer events against canvas widgets laid over a collider in the world and
 * checks who receives them. Each test builds its widgets on the fixture's canvas, runs a JSON list
 * of events through Play, and then reads what was recorded: clicks and slider values on the
 * receiver, presses on the world object, or trace events. A press goes to whatever lies topmost
 * under the pointer, and the release is judged against where that press began. A widget that takes
 * the press therefore keeps it from the world, even when the pointer later slides off the widget.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasFixture.h"
#include "engine/input/ScriptedTarget.h"
#include "platform/CanvasSlider.h"
#include "platform/Physics.h"
#include "support/TraceCapture.h"

namespace {
// Stands for a button in the 3D world. The count only grows, so a test that plays several scripts
// must zero it between them.
class PressCounter : public Component {
public:
    int presses = 0;
    void OnPointerPress() override { ++presses; }
};
}  // namespace

// A 3D button seen by a GUI camera fills the middle of the screen; canvas widgets lie over it.
class CanvasPointerTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // SetUp runs before each test while the registry can still hold the type from an earlier
        // one, so the type is registered only when it is not there yet. This has to come before
        // the AddComponent<PressCounter> below.
        if (!TypeRegistry::Of<PressCounter>())
            TypeRegistry::Register<PressCounter, Component>("PressCounter");
        GameObject& cam = World::CreateObject("GUICamera");
        cam.transform().SetPosition(Vector3(0, 0, -10));
        auto* camera = cam.AddComponent<Camera>();
        camera->orthographic = true;
        GameObject& box = World::CreateObject("WorldButton");
        box.AddComponent<BoxCollider>()->SetSize(Vector3(20, 20, 1));
        world = box.AddComponent<PressCounter>();
    }
    // Points at a component that belongs to the WorldButton object. SetUp makes that object, so
    // the pointer is taken anew for each test.
    PressCounter* world = nullptr;
};

TEST_F(CanvasPointerTest, ButtonsClickOnReleaseInsideAndTakeThePointerFromTheWorld) {
    TraceCapture trace;
    Button("OkButton", Vector2(540, 960));  // 440..640 x 910..1010
    // Frames count from 0, so the event at frame 10 needs a run of 11 frames.
    Play(R"([{"frame": 2, "type": "pointerDown", "x": 540, "y": 960},
             {"frame": 3, "type": "pointerUp", "x": 600, "y": 1000},
             {"frame": 5, "type": "pointerDown", "x": 540, "y": 960},
             {"frame": 6, "type": "pointerMove", "x": 900, "y": 960},
             {"frame": 7, "type": "pointerUp", "x": 900, "y": 960},
             {"frame": 9, "type": "pointerDown", "x": 900, "y": 960},
             {"frame": 10, "type": "pointerUp", "x": 540, "y": 960}])",
         11);
    // Only the first tap clicks: the second slides off before letting go, the third starts
    // on the world and ends on the button.
    EXPECT_EQ(receiver->clicks, std::vector<std::string>{"OkButton"});
    // The one press is the third tap's, which went down at x 900, right of the button's edge at
    // 640. The second tap also let go there, but it went down on the button, so the world hears
    // nothing of it.
    EXPECT_EQ(world->presses, 1);
    auto clicks = trace.OfType("button click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Get("button"), "OkButton");
    EXPECT_EQ(clicks[0].Get("handler"), "ScreenController");
    // The click carries the frame of the release, 3, not that of the press, 2.
    EXPECT_EQ(clicks[0].frame, 3);
}

TEST_F(CanvasPointerTest, AnImageBlocksTheWorldUnlessHiddenOrNotARaycastTarget) {
    // Anchors from 0 to 1 with no extra size stretch the backdrop over its whole parent. The
    // button is its child, so hiding the backdrop hides the button too, and only then does the
    // press reach the world.
    RectTransform& backdrop =
        Element("Backdrop", nullptr, Vector2(0), Vector2(1), Vector2(0), Vector2(0));
    auto* image = backdrop.gameObject().AddComponent<CanvasImage>();
    GameObject& button = Button("OkButton", Vector2(540, 960), &backdrop.gameObject());
    // A button that is not interactable gives no click but still stops the pointer, which is why
    // the see-through case expects 0 world presses.
    button.GetComponent<CanvasButton>()->interactable = false;
    struct Case {
        const char* what;
        bool shown, raycast;
        int worldPresses;
    };
    const Case cases[] = {{"blocking backdrop", true, true, 0},
                          {"see-through backdrop", true, false, 0},  // the button still blocks
                          {"hidden backdrop", false, true, 1}};
    for (const auto& c : cases) {
        world->presses = 0;
        backdrop.gameObject().SetActive(c.shown);
        image->raycastTarget = c.raycast;
        Play(R"([{"frame": 0, "type": "pointerDown", "x": 540, "y": 960},
                 {"frame": 0, "type": "pointerUp", "x": 540, "y": 960}])",
             2);
        EXPECT_EQ(world->presses, c.worldPresses) << c.what;
    }
    EXPECT_TRUE(receiver->clicks.empty());  // a button that is not interactable never clicks
}

TEST_F(CanvasPointerTest, ScriptedTargetsFindCanvasElementsAndTheirCovers) {
    GameObject& ok = Button("OkButton", Vector2(540, 960));
    Button("FarButton", Vector2(5000, 960));
    GameObject& hidden = Button("HiddenButton", Vector2(100, 100));
    hidden.SetActive(false);
    // A second canvas drawn on top, with a sheet over the lower half of the screen.
    GameObject& top = World::CreateObject("Top");
    top.AddComponent<Canvas>()->sortingOrder = 1;
    GameObject& sheet = World::CreateObject("Sheet", &top.transform());
    // With sizeDelta at zero the anchors alone give the size: full width and the bottom 0.4 of the
    // height. That takes in LowButton at y 300 and stays clear of OkButton at y 960. LowButton is
    // made after the sheet, yet the sheet covers it because its canvas has the higher
    // sortingOrder.
    sheet.AddComponent<RectTransform>()->anchorMax = Vector2(1, 0.4f);
    sheet.GetComponent<RectTransform>()->anchorMin = Vector2(0, 0);
    sheet.GetComponent<RectTransform>()->sizeDelta = Vector2(0);
    sheet.AddComponent<CanvasImage>();
    Button("LowButton", Vector2(540, 300));

    struct Case {
        const char* target;
        bool clickable;
        const char* why;
    };
    // A clickable target has an empty reason. For a covered one the reason gives the path of the
    // element in the way, not just its name.
    const Case cases[] = {{"OkButton", true, ""},
                          {"FarButton", false, "off screen"},
                          {"HiddenButton", false, "hidden"},
                          {"LowButton", false, "covered by Top/Sheet"}};
    for (const auto& c : cases) {
        TargetPoint t = ScriptedTarget::Resolve(c.target);
        EXPECT_EQ(t.clickable, c.clickable) << c.target << ": " << t.why;
        EXPECT_EQ(t.why, c.why) << c.target;
    }
    // Capture starts after the Resolve calls above, so the single "not clickable" event counted
    // below comes from the played click on LowButton. The other click names its target by path,
    // where the table used the bare name.
    TraceCapture trace;
    Play(R"([{"frame": 3, "type": "click", "target": "UI/OkButton"},
             {"frame": 5, "type": "click", "target": "LowButton"}])",
         6);
    EXPECT_EQ(receiver->clicks, std::vector<std::string>{"OkButton"});
    EXPECT_EQ(trace.OfType("not clickable").size(), 1u);
    EXPECT_EQ(ok.GetComponent<CanvasButton>()->isPressed(), false);
}

TEST_F(CanvasPointerTest, SliderFollowsThePointerAndReportsEachValue) {
    RectTransform& track = Element("Volume", nullptr, Vector2(0), Vector2(0), Vector2(540, 960),
                                   Vector2(800, 60));  // 140..940
    RectTransform& fill =
        Element("Fill", &track.gameObject(), Vector2(0), Vector2(1), Vector2(0), Vector2(0));
    auto* fillImage = fill.gameObject().AddComponent<CanvasImage>();
    // The slider shows its value through fillAmount, which has a visible effect only on an image
    // of the Filled type.
    fillImage->type = ImageType::Filled;
    track.gameObject().AddComponent<CanvasImage>();
    auto* slider = track.gameObject().AddComponent<CanvasSlider>();
    slider->fill = fill.gameObject().ref();
    slider->target = receiver->gameObject().ref();
    // Assigning the field reports nothing: the list checked below begins with the first pointer
    // value, 0.25, not with 0.5.
    slider->value = 0.5f;
    Play(R"([{"frame": 2, "type": "pointerDown", "x": 340, "y": 960},
             {"frame": 3, "type": "pointerMove", "x": 740, "y": 980},
             {"frame": 4, "type": "pointerMove", "x": 1070, "y": 980},
             {"frame": 5, "type": "pointerUp", "x": 1070, "y": 980}])",
         6);
    // The track starts at 140 and is 800 wide, so x 340 gives 200/800 = 0.25 and x 740 gives
    // 600/800 = 0.75. At 1070 the result would be 930/800, about 1.16, and is held to 1. The drag
    // goes on although the pointer has left the track, and the release at the same spot adds no
    // fourth value.
    std::vector<float> expected{0.25f, 0.75f, 1.0f};  // clamped past the end of the track
    EXPECT_EQ(receiver->values, expected);
    EXPECT_FLOAT_EQ(fillImage->fillAmount, 1.0f);
    // Moves the fill but leaves the receiver alone, so the list keeps its three values.
    slider->SetValueWithoutNotify(0.1f);
    EXPECT_EQ(receiver->values.size(), 3u);
    EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.1f);
}

// A handle rides inside the track: its edges meet the track's ends at the range's ends, and the
// value under the pointer is where the handle's centre goes.
TEST_F(CanvasPointerTest, SliderHandleStaysInsideTheTrackAndCentresUnderThePointer) {
    RectTransform& track = Element("Volume", nullptr, Vector2(0), Vector2(0), Vector2(540, 960),
                                   Vector2(800, 60));  // 140..940
    track.gameObject().AddComponent<CanvasImage>();
    // The handle is built at the right end of the track, so the positions expected for 0 and 0.5
    // hold only if the slider itself moves it.
    RectTransform& handle = Element("Handle", &track.gameObject(), Vector2(1, 0.5f),
                                    Vector2(1, 0.5f), Vector2(0), Vector2(100, 100));
    auto* slider = track.gameObject().AddComponent<CanvasSlider>();
    slider->handle = handle.gameObject().ref();
    slider->target = receiver->gameObject().ref();
    struct Case {
        float value;
        float left, right;  // where the handle lies, in pixels
    };
    // A handle 100 wide on a track of 800 leaves its centre 700 to travel, from 190 to 890. At 0.5
    // the centre is at 190 + 350 = 540, hence edges at 490 and 590.
    for (const Case& c : {Case{0, 140, 240}, Case{0.5f, 490, 590}, Case{1, 840, 940}}) {
        slider->SetValueWithoutNotify(c.value);
        // No frame runs inside this loop, so the layout is brought up to date by hand before
        // screenRect is read.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(handle.screenRect().x, c.left, 0.01f) << c.value;
        EXPECT_NEAR(handle.screenRect().x + handle.screenRect().width, c.right, 0.01f) << c.value;
    }
    Play(R"([{"frame": 2, "type": "pointerDown", "x": 190, "y": 960},
             {"frame": 3, "type": "pointerMove", "x": 365, "y": 960},
             {"frame": 4, "type": "pointerMove", "x": 920, "y": 960},
             {"frame": 5, "type": "pointerUp", "x": 920, "y": 960}])",
         6);
    // Measured along the centre's travel, not the whole track: x 190 gives 0, x 365 gives 175/700
    // = 0.25, and x 920 lies past 890 and is held to 1.
    std::vector<float> expected{0.0f, 0.25f, 1.0f};
    EXPECT_EQ(receiver->values, expected);
}
