#include "gameplay/KeyAim.h"

#include <algorithm>
#include <cmath>

int KeyAim::Axis::Step(bool minusHeld, bool plusHeld, bool minusPressed, bool plusPressed,
                       float stick, float seconds) {
    // A press is a step even when the key is let go within the same frame.
    int pressed = (plusPressed ? 1 : 0) - (minusPressed ? 1 : 0);
    int held = (plusHeld ? 1 : 0) - (minusHeld ? 1 : 0);
    if (pressed != 0) {
        keyDir_ = pressed;
        stickDir_ = 0;
        held_ = 0;
        carry_ = 0;
        return pressed;
    }
    if (held != 0) {
        stickDir_ = 0;
        if (held != keyDir_) {  // the other key of the pair took over: start its repeat afresh
            keyDir_ = held;
            held_ = 0;
            carry_ = 0;
            return held;
        }
        held_ += seconds;
        if (held_ < kRepeatDelay) return 0;
        float ramp = std::min(1.0f, (held_ - kRepeatDelay) / kRampSeconds);
        carry_ += (kSlowRate + (kFastRate - kSlowRate) * ramp) * seconds;
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        return held * n;
    }
    keyDir_ = 0;

    float tilt = std::fabs(stick);
    if (!(tilt >= kStickDeadZone)) {  // also a stick that reads no number
        stickDir_ = 0;
        held_ = 0;
        carry_ = 0;
        return 0;
    }
    int dir = stick > 0 ? 1 : -1;
    if (dir != stickDir_) {  // leaving the dead zone is a nudge of one step
        stickDir_ = dir;
        held_ = 0;
        carry_ = 0;
        return dir;
    }
    held_ += seconds;
    if (held_ < kStickDelay) return 0;
    float push = (std::min(tilt, 1.0f) - kStickDeadZone) / (1.0f - kStickDeadZone);
    carry_ += kStickRate * push * push * seconds;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    return dir * n;
}

KeyAim::KeyAim(int x, int y) : x_(std::clamp(x, kMinX, kMaxX)), y_(std::clamp(y, kMinY, kMaxY)) {}

void KeyAim::Step(const Controls& c, float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    x_ += across_.Step(c.leftHeld, c.rightHeld, c.leftPressed, c.rightPressed, c.stickX, seconds);
    y_ += height_.Step(c.downHeld, c.upHeld, c.downPressed, c.upPressed, c.stickY, seconds);
    x_ = std::clamp(x_, kMinX, kMaxX);
    y_ = std::clamp(y_, kMinY, kMaxY);
}

void KeyAim::Reset() {
    x_ = kStartX;
    y_ = kStartY;
    across_.Reset();
    height_.Reset();
}
