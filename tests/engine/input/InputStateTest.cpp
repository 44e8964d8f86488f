/*
 * Feeds key, axis, touch and pointer events straight into the shared input state and checks what
 * game code then reads through the static Input queries. An event names its source or finger, so
 * that several devices can hold the same key and several fingers can be told apart. Down, up and
 * ended marks last until BeginFrame gets a new frame number, so where an expectation stands
 * relative to Next() matters. The state is a single global object, which the fixture resets around
 * each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/InputState.h"
#include "platform/Input.h"
#include "support/LogCapture.h"

// The state is driven frame by frame here, as a backend would drive it.
class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset drops what an earlier test left held; Next() then opens frame 1, because frame_
        // starts at 0 and is incremented before use.
        InputState::Reset();
        Next();
    }
    void TearDown() override { InputState::Reset(); }
    void Next() { s().BeginFrame(++frame_); }
    static InputState& s() { return InputState::Get(); }
    std::int64_t frame_ = 0;
};

TEST_F(InputStateTest, KeyIsDownAndUpForOneFrameAndHeldBetween) {
    s().KeyDown(KeyCode::Escape, InputState::kKeyboard);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    // Passing frame_ without incrementing it repeats the current number, which the state must take
    // as the same frame.
    s().BeginFrame(frame_);  // a second backend starting the same frame clears nothing
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Next();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    s().KeyUp(KeyCode::Escape, InputState::kKeyboard);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Next();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputStateTest, UnpluggedControllerLetsGoOnlyOfWhatItHeld) {
    const int pad = InputState::kFirstController;
    // A key held by two sources goes up only when the last of them lets go, so the key-up expected
    // below comes from the keyboard's own KeyUp and not from the unplugging.
    s().KeyDown(KeyCode::UpArrow, InputState::kKeyboard);
    s().KeyDown(KeyCode::UpArrow, pad);  // D-pad up while the keyboard holds it too
    s().KeyDown(KeyCode::JoystickButton1, pad);
    s().SetAxis(InputAxis::Horizontal, pad, -0.8f);
    Next();
    s().ReleaseSource(pad);
    EXPECT_TRUE(Input::GetButtonUp("BButton"));
    EXPECT_FALSE(Input::GetButton("BButton"));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));  // the keyboard still holds it
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    // The arrow key still held by the keyboard gives the full 1, while the stick's -0.8 on the
    // other axis went with its source.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    s().KeyUp(KeyCode::UpArrow, InputState::kKeyboard);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(InputStateTest, AxesComeFromArrowsAndSticksWithADeadZone) {
    struct Case {
        float stick;
        bool leftArrow;
        float expected;
    };
    // Sticks at 0.1 and -0.18 fall in the dead zone and read 0, while -0.3 passes unchanged, so
    // values outside the zone are not rescaled. 3.0 is clamped to 1. An arrow overrides the stick:
    // with the stick at 0.6 the result is -1, not the sum of -0.4.
    const Case cases[] = {
        {0.0f, false, 0.0f},   {0.1f, false, 0.0f}, {-0.18f, false, 0.0f}, {0.5f, false, 0.5f},
        {-0.3f, false, -0.3f}, {3.0f, false, 1.0f}, {0.0f, true, -1.0f},   {0.6f, true, -1.0f},
    };
    for (const auto& c : cases) {
        // Without a reset for each case, an arrow held in one case would still be down in the
        // next.
        InputState::Reset();
        Next();
        s().SetAxis(InputAxis::Horizontal, InputState::kFirstController, c.stick);
        if (c.leftArrow) s().KeyDown(KeyCode::LeftArrow, InputState::kKeyboard);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.expected) << c.stick;
        // The same value as the raw axis is expected in the very frame of the event, so no
        // smoothing over time is allowed.
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.expected) << c.stick;
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0) << c.stick;
    }
}

TEST_F(InputStateTest, NamedButtonsAreControllerButtonsAndUnknownNamesLogOnce) {
    s().KeyDown(KeyCode::JoystickButton0, InputState::kFirstController);
    EXPECT_TRUE(Input::GetButtonDown("JoystickButtonClick"));
    EXPECT_FALSE(Input::GetButtonDown("BButton"));
    LogCapture log;
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    // Three failed queries give two errors, because the second query for "Fire1" is silent.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(log.HasError("\"Fire1\""));
    EXPECT_TRUE(log.HasError("\"Mouse X\""));
}

TEST_F(InputStateTest, TouchesGoThroughTheirPhasesAndTheFirstFingerIsThePointer) {
    s().TouchBegin(0, {100, 200});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Next();
    s().TouchBegin(1, {400, 500});  // a second finger does not move the pointer
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    Next();
    s().TouchMove(0, {110, 230});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the last known position: (110, 230) less (100, 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 30));
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 230, 0));
    Next();
    s().TouchEnd(0, {120, 240});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touchCount(), 2);  // ended touches are seen for the frame they end in
    Next();
    ASSERT_EQ(Input::touchCount(), 1);
    // Index 0 now means another finger: once finger 0 has left the list, finger 1 moves up. Code
    // that follows a touch over frames must compare fingerId, not the index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    s().TouchMove(1, {300, 300});  // the remaining finger is not promoted mid-gesture
    // The pointer stays where finger 0 was lifted, since TouchEnd also takes a position.
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 240, 0));
}

// Fingers are found by id after ended touches leave the list and after a finger comes back.
TEST_F(InputStateTest, FingersAreFoundAfterOthersEndAndWhenTheyReturn) {
    for (int finger = 0; finger < 5; ++finger) s().TouchBegin(finger, {10.0f * finger, 0});
    Next();
    s().TouchEnd(1, {10, 0});
    s().TouchEnd(3, {30, 0});
    s().TouchBegin(1, {11, 1});  // the same finger down again in the frame it ended
    Next();
    s().TouchMove(4, {44, 4});
    s().TouchMove(1, {12, 2});
    std::vector<std::pair<int, Vector2>> seen;
    for (int i = 0; i < Input::touchCount(); ++i)
        seen.emplace_back(Input::GetTouch(i).fingerId, Input::GetTouch(i).position);
    // Survivors keep their order and the returning finger 1 goes to the end. Finger 4 has moved
    // from index 4 to index 2, so a lookup that kept old indices would move the wrong touch.
    const std::vector<std::pair<int, Vector2>> expected = {
        {0, {0, 0}}, {2, {20, 0}}, {4, {44, 4}}, {1, {12, 2}}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Moved);
    LogCapture log;
    s().TouchMove(3, {1, 1});  // ended and gone
    EXPECT_TRUE(log.HasError("Touch 3 moved but is not down"));
}

TEST_F(InputStateTest, BadTouchesAndIndicesAreLoggedAndIgnored) {
    LogCapture log;
    s().TouchMove(7, {1, 1});
    s().TouchEnd(7, {1, 1});
    s().TouchBegin(2, {1, 1});
    s().TouchBegin(2, {5, 5});
    Touch none = Input::GetTouch(3);
    EXPECT_EQ(none.fingerId, -1);
    // One error each comes from the move and the end of finger 7, the second begin of finger 2,
    // and index 3 with one touch in the list.
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_EQ(Input::touchCount(), 1);
    // The repeated begin at (5, 5) did not overwrite the touch already down.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
}

TEST_F(InputStateTest, TapWithinOneFrameIsDownAndUpTogether) {
    s().PointerDown(0, {10, 20});
    s().PointerUp(0, {10, 20});
    // No frame begins between the two calls, so both marks stand while the button no longer counts
    // as held.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}
