/*
 * Presses and key strokes are sent to rubber, plain, toggle and screen-pixel buttons, and the
 * tests count the clicks, sounds and trace events that come back. Clicks land in the fixture's
 * screen lists, or in the dialog's own list when it is the handler. Many effects come some frames
 * after the release, so a test makes its button, runs a frame, sends the input and then runs
 * enough frames before it counts. A trace only counts from where it is created.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "display/Util.h"
#include "screens/GenericDialogController.h"
#include "widgets/ButtonController.h"
#include "widgets/GGUIButton.h"
#include "widgets/RubberButton.h"
#include "widgets/ToggleButton.h"

class ButtonTest : public ScreenFixture {};

namespace {
// A press at the centre of the button (pixel x 500), a hold of some frames that passes through
// x = via halfway, and a release at x = at.
struct PressCase {
    const char* name;
    // At 60 frames a second, 24 is the 0.4 s and 120 the 2 s of the case names. With 0 there is no
    // move at all, so via goes unused.
    int holdFrames;
    float via;
    float at;
    bool paused;
    // Decides the expected count of clicks, click sounds and trace events; the pre-click is
    // expected once either way.
    bool clicks;
};
}  // namespace

// One button serves all cases, so each case empties the recorded lists, takes a new trace and sets
// the time scale again, and must leave the button at full scale for the next.
TEST_F(ButtonTest, RubberButtonDecidesTheClickAtRelease) {
    const PressCase cases[] = {
        {"quick tap", 0, 500, 500, false, true},
        {"held 0.4 s still", 24, 500, 500, false, true},
        {"held 2 s still", 120, 500, 500, false, true},
        {"25 px slide held 0.6 s", 36, 525, 525, false, false},
        {"released outside the button", 3, 620, 620, false, false},
        {"dragged 60 px away and back", 10, 560, 500, false, true},
        {"released 60 px away", 10, 560, 560, false, false},
        {"tap on a paused screen", 0, 500, 500, true, true},
    };
    RubberButton& button = MakeButton<RubberButton>("PlayButton", 500, 500);
    Frames(1);
    for (const PressCase& c : cases) {
        TraceCapture trace;
        screen->clicks.clear();
        screen->preClicks.clear();
        Time::SetTimeScale(c.paused ? 0.0f : 1.0f);
        Press(500, 500);
        // Runs out to via in the first half, touches it at the middle frame, then stays at the
        // release point. For 10 frames via 560 the x values are 500, 512, 524, 536, 548, then 560,
        // then 500 four times.
        for (int i = 0; i < c.holdFrames; ++i)
            MoveTo(i < c.holdFrames / 2    ? 500 + (c.via - 500) * 2 * i / c.holdFrames
                   : i == c.holdFrames / 2 ? c.via
                                           : c.at,
                   500);
        Release(c.at, 500);
        EXPECT_TRUE(screen->clicks.empty()) << c.name << ": the click waits for the squash";
        // 20 frames are about 0.33 s, over twice the squash. Being in real time it also ends in
        // the paused case, where the time scale is 0.
        Frames(20);  // the squash takes 0.15 s of real time
        // The pre-click comes even for a press whose release is then rejected.
        EXPECT_EQ(screen->preClicks.size(), 1u) << c.name;
        EXPECT_EQ(screen->clicks.size(), c.clicks ? 1u : 0u) << c.name;
        EXPECT_EQ(Played(trace, "click"), c.clicks ? 1u : 0u) << c.name;
        EXPECT_EQ(trace.OfType("button click").size(), c.clicks ? 1u : 0u) << c.name;
        EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f) << c.name;
    }
}

TEST_F(ButtonTest, RubberButtonThatClicksOnPressOnlyAnimatesAtRelease) {
    RubberButton& button = MakeButton<RubberButton>("FireButton", 500, 500);
    button.shouldHandleClickImmediatelyOnMouseDown = true;
    Frames(1);
    TraceCapture trace;
    Press(500, 500);
    // Checked before the release, so the press alone must have sent it.
    EXPECT_EQ(screen->clicks, std::vector<std::string>{"FireButton"});
    EXPECT_EQ(Played(trace, "click"), 1u);
    Release(500, 500);
    // Long enough for a delayed second click to show up, had the release sent one.
    Frames(20);
    EXPECT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(Played(trace, "click"), 1u);

    // The count must go from 1 to 2 within the call itself, and the squash that follows must not
    // add a third.
    button.HandleKeyDownFromNonTouch();  // by key, the key is its press
    EXPECT_EQ(screen->clicks.size(), 2u);
    Frames(20);
    EXPECT_EQ(screen->clicks.size(), 2u);
}

TEST_F(ButtonTest, PlainButtonReportsEveryReleaseAndClicksAtOnceWhenPaused) {
    GenericButton& button = MakeButton<GenericButton>("Plain", 500, 500);
    Frames(1);
    Press(500, 500);
    // The same slide, 25 px over 36 frames, that costs a RubberButton its click.
    for (int i = 0; i < 36; ++i) MoveTo(525, 500);
    Release(525, 500);
    Frames(2);
    ASSERT_EQ(screen->clicks.size(), 1u) << "sent whatever the test said";
    // The button's own verdict is still no click, although its handler was told of the release.
    EXPECT_FALSE(button.mIsClicked);

    Time::SetTimeScale(0);
    Press(500, 500);
    EXPECT_TRUE(button.downStateLayer->activeSelf());
    Release(500, 500);
    EXPECT_EQ(screen->clicks.size(), 2u) << "no scheduled call runs while paused";
    EXPECT_TRUE(button.mIsClicked);
    Frames(10);
    EXPECT_TRUE(button.downStateLayer->activeSelf()) << "hidden once game time runs again";
    Time::SetTimeScale(1);
    Frames(10);
    EXPECT_FALSE(button.downStateLayer->activeSelf());
}

// The tap makes two click sounds for its single click and the key adds one, hence the totals of 2
// and then 3.
TEST_F(ButtonTest, ToggleFlipsOnceAndSoundsTwiceWhenTappedOnceAtOnceByKey) {
    GameObject& row = World::CreateObject("Row");
    ToggleButton& toggle = MakeButton<ToggleButton>("SoundToggle", 500, 500, &row.transform());
    World::CreateObject("On", &toggle.transform());
    World::CreateObject("Off", &toggle.transform());
    toggle.OnCreate();  // takes the "On" and "Off" children added after creation
    row.AddComponent<ButtonController>();
    Frames(1);
    ASSERT_FALSE(toggle.IsOn());
    EXPECT_TRUE(toggle.offState->activeSelf());

    TraceCapture trace;
    Tap(500, 500);
    Frames(20);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.onState->activeSelf());
    EXPECT_FALSE(toggle.offState->activeSelf());
    EXPECT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(Played(trace, "click"), 2u);

    Util::SetTouchDetected(false);
    KeyFrame(KeyCode::Return);
    // Read with no frames run after the key, whereas the tap was given 20.
    EXPECT_FALSE(toggle.IsOn()) << "a key flips it at once";
    EXPECT_EQ(screen->clicks.size(), 2u);
    EXPECT_EQ(Played(trace, "click"), 3u);
}

// A dialog over the screen: its backdrop covers the screen's button, its own button sits below.
struct RecordingDialog : GenericDialogController {
    // Kept apart from the screen's list, so a click that reaches the wrong handler shows.
    std::vector<std::string> clicks;
    void HandleButtonClick(GenericButton& b) override { clicks.push_back(b.name()); }
};

TEST_F(ButtonTest, WithADialogVisibleOnlyTheDialogsButtonsReact) {
    // The registration outlasts a single test, so a repeat in the same process must not register
    // the type twice.
    if (!TypeRegistry::Of<RecordingDialog>())
        TypeRegistry::Register<RecordingDialog, GenericDialogController>("RecordingDialog");
    GameObject& row = World::CreateObject("Row");
    auto& behind = MakeButton<RubberButton>("BehindButton", 500, 600, &row.transform());
    row.AddComponent<ButtonController>();

    GameObject& dialogObject = World::CreateObject("Dialog");
    dialogObject.transform().SetPosition(Vector3(0, -1, -1));
    GameObject& backdrop = World::CreateObject("DialogBackground", &dialogObject.transform());
    // Slightly farther from the camera than the dialog's button, so a tap there meets the button
    // first, yet still nearer than the screen's button.
    backdrop.transform().SetLocalPosition(Vector3(0, 0, 0.05f));
    backdrop.AddComponent<BoxCollider>()->SetSize(Vector3(10, 10, 0.01f));
    auto& own = MakeButton<RubberButton>("OkButton", 500, 300, &dialogObject.transform());
    // Replaces the place MakeButton gave it. Showing lifts the dialog from y -1 to 0, which puts
    // the button at world y -1, where the tap at pixel y 400 finds it.
    own.transform().SetLocalPosition(Vector3(0, -1, 0));  // in front of the backdrop
    auto* dialog = dialogObject.AddComponent<RecordingDialog>();
    own.mButtonHandler = dialog;
    Frames(1);
    ASSERT_FALSE(dialogObject.activeSelf()) << "a dialog starts hidden";

    TraceCapture trace;
    dialog->Show(true, false);
    Frames(40);
    EXPECT_TRUE(GenericDialogController::isDialogVisible());
    EXPECT_EQ(GenericDialogController::currentlyVisibleDialog(), dialog);
    EXPECT_EQ(trace.OfType("dialog shown").size(), 1u);

    Tap(500, 600);  // on the screen's button, under the backdrop
    Tap(500, 400);  // the dialog's button, lifted clear of the banner by one unit
    Frames(20);
    EXPECT_TRUE(screen->clicks.empty());
    EXPECT_EQ(dialog->clicks, std::vector<std::string>{"OkButton"});

    // Keys: the focus is on the dialog's own button, and the screen's choice waits behind it;
    // the back key closes the dialog and the focus comes back to the screen.
    row.GetComponent<ButtonController>()->SetActiveButton(&behind);
    KeyFrame(KeyCode::Return);
    Frames(20);
    EXPECT_TRUE(screen->clicks.empty());
    EXPECT_EQ(dialog->clicks, (std::vector<std::string>{"OkButton", "OkButton"}));
    KeyFrame(KeyCode::Escape);
    Frames(40);
    EXPECT_FALSE(dialogObject.activeSelf());
    EXPECT_FALSE(GenericDialogController::isDialogVisible());
    EXPECT_EQ(trace.OfType("dialog hidden").size(), 1u);
    // With the dialog gone, the same key now reaches the button made active before.
    KeyFrame(KeyCode::Return);
    Frames(20);
    EXPECT_EQ(screen->clicks, std::vector<std::string>{"BehindButton"});
}

TEST_F(ButtonTest, ScreenPixelButtonTellsItsSubscribersOfEachClick) {
    auto* button = World::CreateObject("DebugButton").AddComponent<GGUIButton>();
    // Covers x from 100 to 300 and y from 100 to 180, so a tap at x 400 misses it.
    button->position = Vector4(100, 100, 200, 80);
    Frames(1);
    int first = 0, second = 0;
    const int id = button->SubscribeOnMouseDown([&] { ++first; });
    button->SubscribeOnMouseDown([&] { ++second; });
    Tap(150, 140);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Tap(400, 140);  // beside it
    // Removes the first subscriber alone: the last tap leaves first at 1 and takes second to 2.
    button->UnsubscribeOnMouseDown(id);
    Tap(150, 140);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}
