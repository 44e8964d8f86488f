#pragma once
// The play bot's hands on the keys: it takes the round's key aim to a wanted aim as a player
// would, holding an arrow while far off and tapping it once close, and then presses and lets go
// of Space. It only says which keys go down and up on the next frame; whoever drives it feeds
// them as scripted key events. The same way of pressing can be tried out ahead on a copy of the
// aim, so the bot knows how long aiming takes before it commits to a throw at a moving can.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Input.h"

class KeyAimDriver {
public:
    /// Closer than this (steps) an arrow is tapped (a step every two frames), further it is
    /// held: a held arrow waits before it repeats, so it gains only over a longer way.
    static constexpr int kTapWithin = 3;
    /// Frames Space is held before it is let go.
    static constexpr int kThrowHoldFrames = 1;
    /// A drive that has not thrown by then lets go of everything and gives up.
    static constexpr int kMaxFrames = 1800;

    struct KeyEvent {
        KeyCode key;
        bool down;
    };

    /// Starts a drive to the aim (steps across and up) that ends in a throw, not before the
    /// `throwNotBefore`th frame of the drive (a throw timed for a moving can). Keys already held
    /// on the way to an earlier aim stay as they are and are let go as the new way needs.
    void Aim(int targetX, int targetY, int throwNotBefore = 0);
    /// The same drive, without the throw at its end: the aim is taken ahead while the ball is
    /// still coming, as a player would.
    void MoveTo(int targetX, int targetY);
    /// A throw is on its way: the aim goes nowhere else.
    bool committed() const { return busy_ && throws_; }
    /// Lets go of whatever is held (returned as events) and stops.
    std::vector<KeyEvent> Cancel();
    bool busy() const { return busy_; }
    int targetX() const { return targetX_; }
    int targetY() const { return targetY_; }

    /// Whether a key is down as the game sees it.
    using KeyHeld = std::function<bool(KeyCode)>;
    /// One frame: given the aim as it now stands, the key events of the next frame. `threw`
    /// comes true on the frame Space is let go, which throws. A key the driver holds that the
    /// game no longer sees down (the app let go of every key while an ad was up) is pressed
    /// again.
    std::vector<KeyEvent> Frame(int aimX, int aimY, const KeyHeld& isDown, bool& threw);

    /// Frames from now until the throw when driving from the aim at (x, y) to the target, with
    /// frames of `seconds` each.
    static int FramesToThrow(int x, int y, int targetX, int targetY, float seconds);

private:
    struct Axis {
        KeyCode minus, plus;
        int held = 0;          // the direction of the arrow held down, 0 for none
        bool tapping = false;  // an arrow went down as a tap and goes up next
        /// This axis's events for the next frame, `remaining` steps from its target.
        void Decide(int remaining, std::vector<KeyEvent>& out);
        bool still() const { return held == 0 && !tapping; }
    };

    void Start(int targetX, int targetY, bool throws, int throwNotBefore);

    bool busy_ = false;
    bool throws_ = false;
    int targetX_ = 0, targetY_ = 0;
    int frames_ = 0;
    int throwNotBefore_ = 0;
    int throwPhase_ = 0;  // 0 aiming, then frames since Space went down
    Axis across_{KeyCode::LeftArrow, KeyCode::RightArrow};
    Axis height_{KeyCode::DownArrow, KeyCode::UpArrow};
};
