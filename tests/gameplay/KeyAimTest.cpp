// The key aim on its own: how presses, held keys and the stick move it, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "gameplay/KeyAim.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// Holds the right arrow (pressed on the first frame) for the given frames.
int HoldRight(KeyAim& aim, int frames) {
    for (int i = 0; i < frames; ++i) {
        KeyAim::Controls c;
        c.rightHeld = true;
        c.rightPressed = i == 0;
        aim.Step(c, kFrame);
    }
    return aim.x();
}
}  // namespace

TEST(KeyAimTest, APressIsOneStepAndAHeldKeyRepeatsFasterTheLongerItIsHeld) {
    KeyAim aim;
    EXPECT_EQ(aim.x(), KeyAim::kStartX);
    EXPECT_EQ(HoldRight(aim, 1), 1);
    KeyAim wait;
    int beforeRepeat = static_cast<int>(KeyAim::kRepeatDelay * 60) - 1;
    EXPECT_EQ(HoldRight(wait, beforeRepeat), 1);  // not yet repeating

    // held through the ramp (from the slow rate to the fast one) and half a second at the
    // fast rate
    KeyAim held;
    int steps = HoldRight(
        held, static_cast<int>((KeyAim::kRepeatDelay + KeyAim::kRampSeconds + 0.5f) * 60));
    float ramp = (KeyAim::kSlowRate + KeyAim::kFastRate) / 2 * KeyAim::kRampSeconds;
    EXPECT_NEAR(steps, 1 + ramp + KeyAim::kFastRate * 0.5f, 3);

    // a tap let go within its frame still moves, and the other way
    KeyAim::Controls tap;
    tap.leftPressed = true;
    held.Step(tap, kFrame);
    EXPECT_EQ(held.x(), steps - 1);

    // up and down move the height; the reach ends where it ends
    KeyAim far;
    HoldRight(far, 600);
    EXPECT_EQ(far.x(), KeyAim::kMaxX);
    for (int i = 0; i < 600; ++i) {
        KeyAim::Controls c;
        c.downHeld = true;
        c.downPressed = i == 0;
        far.Step(c, kFrame);
    }
    EXPECT_EQ(far.y(), KeyAim::kMinY);
    // the lowest aim still makes a swipe above the throw threshold
    EXPECT_GT(far.Swipe().y, 0.4f);
}

TEST(KeyAimTest, TheStickDoesNothingInItsDeadZoneAndMovesWithItsTiltBeyondIt) {
    // one second of a steady stick: a nudge of one step as it leaves the dead zone, then after
    // a short wait a rate of kStickRate steps a second times the square of the tilt past the
    // dead zone (0.85 s of it)
    auto steps = [](float tilt) {
        float push = (tilt - KeyAim::kStickDeadZone) / (1 - KeyAim::kStickDeadZone);
        return static_cast<int>(1 + KeyAim::kStickRate * push * push * (1 - KeyAim::kStickDelay));
    };
    struct Case {
        float tilt;
        int steps;
    } cases[] = {{0.0f, 0},
                 {0.2f, 0},
                 {-0.24f, 0},
                 {-0.3f, -1},
                 {0.625f, steps(0.625f)},
                 {1.0f, steps(1.0f)},
                 {-1.0f, -steps(1.0f)},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        KeyAim aim;
        for (int i = 0; i < 60; ++i) {
            KeyAim::Controls controls;
            controls.stickX = c.tilt;
            aim.Step(controls, kFrame);
        }
        // inside the dead zone and just past it exactly; further out within rounding
        EXPECT_NEAR(aim.x(), c.steps, std::abs(c.steps) <= 1 ? 0 : 2) << "tilt " << c.tilt;
    }
    // the height follows the stick's other axis the same way, up raising it
    KeyAim up;
    for (int i = 0; i < 60; ++i) {
        KeyAim::Controls controls;
        controls.stickY = 0.625f;
        up.Step(controls, kFrame);
    }
    EXPECT_NEAR(up.y(), KeyAim::kStartY + steps(0.625f), 2);
    EXPECT_EQ(up.x(), 0);

    // back in the dead zone the stick stops at once; leaving it again is a fresh nudge
    KeyAim aim;
    KeyAim::Controls out;
    out.stickX = 1.0f;
    for (int i = 0; i < 30; ++i) aim.Step(out, kFrame);
    int moved = aim.x();
    KeyAim::Controls rest;
    rest.stickX = 0.1f;
    for (int i = 0; i < 30; ++i) aim.Step(rest, kFrame);
    EXPECT_EQ(aim.x(), moved);
    aim.Step(out, kFrame);
    EXPECT_EQ(aim.x(), moved + 1);
}
