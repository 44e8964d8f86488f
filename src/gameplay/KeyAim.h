#pragma once
// The aim a keyboard, controller or TV-remote player sets before a throw: a swipe in the world
// units of the play field's camera (the units the ball measures swipes in), moved in whole
// steps. A press moves it one step; a key held for a moment repeats, faster the longer it is
// held; the stick nudges it one step as it leaves its dead zone, then moves it at a rate that
// grows with how far it is pushed. Sideways is the swipe across, up and down its height.
#include "platform/Math.h"

class KeyAim {
public:
    /// One step of the aim in swipe units: about two pixels of a phone's swipe, fine enough
    /// that the miss it adds is small beside a steady player's own.
    static constexpr float kStep = 0.02f;
    /// The reach in steps: across as far as any bank shot needs, up from just over the throw
    /// threshold to a lob over the highest shelf.
    static constexpr int kMinX = -300, kMaxX = 300;
    static constexpr int kMinY = 21, kMaxY = 230;
    /// Where a round's aim starts: straight ahead, a medium throw.
    static constexpr int kStartX = 0, kStartY = 90;

    /// A held key waits this long before it repeats, then repeats from the slow rate up to the
    /// fast one (steps per second) over the ramp.
    static constexpr float kRepeatDelay = 0.1f;
    static constexpr float kSlowRate = 40.0f;
    static constexpr float kFastRate = 300.0f;
    static constexpr float kRampSeconds = 0.5f;
    /// The stick: inside the dead zone it does nothing; at full tilt it moves this many steps a
    /// second, and less the less it is tilted (with the square of the tilt past the dead zone).
    static constexpr float kStickDeadZone = 0.25f;
    static constexpr float kStickRate = 200.0f;
    static constexpr float kStickDelay = 0.15f;

    /// What the player does to one frame's aim: directions held and pressed this frame (arrow
    /// keys, D-pad), and the stick's position in -1..1 (right and up positive).
    struct Controls {
        bool leftHeld = false, rightHeld = false, upHeld = false, downHeld = false;
        bool leftPressed = false, rightPressed = false, upPressed = false, downPressed = false;
        float stickX = 0, stickY = 0;
    };

    KeyAim() = default;
    /// An aim standing elsewhere (within reach), nothing held: to try out a way of pressing.
    KeyAim(int x, int y);

    /// Moves the aim by one frame of the controls (seconds of real time).
    void Step(const Controls& controls, float seconds);
    /// Back to the start of a round, nothing held.
    void Reset();

    int x() const { return x_; }
    int y() const { return y_; }
    /// The swipe the aim stands for, in world units of the play field's camera.
    Vector2 Swipe() const {
        return {static_cast<float>(x_) * kStep, static_cast<float>(y_) * kStep};
    }

private:
    // One direction pair: a key held (with its repeat) or the stick.
    class Axis {
    public:
        /// Steps to move this frame: negative for minus (left, down).
        int Step(bool minusHeld, bool plusHeld, bool minusPressed, bool plusPressed, float stick,
                 float seconds);
        void Reset() { *this = Axis(); }

    private:
        int keyDir_ = 0;    // the direction a key holds, 0 for none
        int stickDir_ = 0;  // the direction the stick is out of its dead zone, 0 for none
        float held_ = 0;    // how long the key or stick has held that direction
        float carry_ = 0;   // part of a step not moved yet
    };

    int x_ = kStartX, y_ = kStartY;
    Axis across_, height_;
};
