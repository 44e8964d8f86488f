/*
 * Turns the distance between the current aim and a target into key events, one frame at a time.
 * Aim and MoveTo set the target through Start; Frame must then be called once a frame with the
 * fresh aim. It first squares its own record of held keys with what the game sees, then lets each
 * Axis decide, and presses Space once both rest on the target. FramesToThrow runs the same code
 * against a private KeyAim to count the frames.
 */
#include "app/KeyAimDriver.h"

#include <cstdlib>

#include "gameplay/KeyAim.h"

void KeyAimDriver::Axis::Decide(int remaining, std::vector<KeyEvent>& out) {
    // The release does not look at the distance, and nothing is pressed in the same frame, so the
    // next tap is judged on the aim this one produced.
    if (tapping) {  // a tap is one frame down
        out.push_back({held > 0 ? plus : minus, false});
        tapping = false;
        held = 0;
        return;
    }
    int dir = remaining > 0 ? 1 : (remaining < 0 ? -1 : 0);
    if (held != 0) {
        // Let go once close (a held arrow moves at most a couple of steps a frame) or past it.
        if (dir != held || std::abs(remaining) <= kTapWithin) {
            out.push_back({held > 0 ? plus : minus, false});
            held = 0;
        }
        return;
    }
    if (dir == 0) return;
    out.push_back({dir > 0 ? plus : minus, true});
    held = dir;
    // From 5 steps away the arrow is held until 3 or fewer remain and then let go; from 3 it goes
    // down as a tap and comes up on the next frame.
    tapping = std::abs(remaining) <= kTapWithin;
}

void KeyAimDriver::Aim(int targetX, int targetY, int throwNotBefore) {
    Start(targetX, targetY, true, throwNotBefore);
}

void KeyAimDriver::MoveTo(int targetX, int targetY) {
    Start(targetX, targetY, false, 0);
}

void KeyAimDriver::Start(int targetX, int targetY, bool throws, int throwNotBefore) {
    throwNotBefore_ = throwNotBefore;
    targetX_ = targetX;
    targetY_ = targetY;
    throws_ = throws;
    busy_ = true;
    frames_ = 0;
    // The axes are left alone here, since their held arrows may still be down. A Space left down
    // by an earlier drive is let go by Frame, which finds it down in phase 0.
    throwPhase_ = 0;
}

std::vector<KeyAimDriver::KeyEvent> KeyAimDriver::Cancel() {
    std::vector<KeyEvent> out;
    for (Axis* a : {&across_, &height_})
        if (a->held != 0) {
            out.push_back({a->held > 0 ? a->plus : a->minus, false});
            a->held = 0;
            a->tapping = false;
        }
    if (throwPhase_ > 0) out.push_back({KeyCode::Space, false});
    busy_ = false;
    throws_ = false;
    throwPhase_ = 0;
    return out;
}

std::vector<KeyAimDriver::KeyEvent> KeyAimDriver::Frame(int aimX, int aimY, const KeyHeld& isDown,
                                                        bool& threw) {
    threw = false;
    std::vector<KeyEvent> out;
    if (!busy_) return out;
    // The driver owns the arrows and Space: a key it holds that is up is pressed again, one it
    // does not hold that is down is let go.
    for (Axis* a : {&across_, &height_}) {
        // Forgetting the lost key makes Decide press it again if the way is still long. A tap is
        // left out because its release is due anyway.
        if (a->held != 0 && !a->tapping && !isDown(a->held > 0 ? a->plus : a->minus)) a->held = 0;
        for (KeyCode k : {a->minus, a->plus})
            if (isDown(k) && a->held != (k == a->plus ? 1 : -1)) out.push_back({k, false});
    }
    // A Space that went up without the driver's doing puts the drive back to aiming, and it is
    // pressed anew once the aim is confirmed.
    if (throwPhase_ > 0 && !isDown(KeyCode::Space)) throwPhase_ = 0;
    if (throwPhase_ == 0 && isDown(KeyCode::Space)) out.push_back({KeyCode::Space, false});
    // Corrections go out alone; aiming resumes on a later frame, and this one does not count
    // towards frames_.
    if (!out.empty()) return out;
    if (++frames_ > kMaxFrames) return Cancel();
    if (throwPhase_ > 0) {
        // Space went down in phase 1, so with a hold of 1 the next frame makes it 2 and lets go.
        if (++throwPhase_ > kThrowHoldFrames) {
            out.push_back({KeyCode::Space, false});
            busy_ = false;
            throws_ = false;
            threw = true;
        }
        return out;
    }
    across_.Decide(targetX_ - aimX, out);
    height_.Decide(targetY_ - aimY, out);
    // An arrow event in this frame could still move the aim, so the drive ends only on a frame
    // where neither axis had anything to send.
    if (out.empty() && across_.still() && height_.still() && aimX == targetX_ && aimY == targetY_) {
        if (!throws_) {
            busy_ = false;
            return out;
        }
        // Space goes up kThrowHoldFrames after it goes down: that is the throw.
        if (frames_ + kThrowHoldFrames < throwNotBefore_) return out;
        // With throwNotBefore_ at 50, Space goes down on frame 49 and up on frame 50.
        out.push_back({KeyCode::Space, true});
        throwPhase_ = 1;
    }
    return out;
}

int KeyAimDriver::FramesToThrow(int x, int y, int targetX, int targetY, float seconds) {
    KeyAim aim(x, y);
    KeyAimDriver driver;
    driver.Aim(targetX, targetY);
    bool held[4] = {false, false, false, false};  // left, right, down, up
    bool space = false;
    auto slot = [](KeyCode k) {
        switch (k) {
            case KeyCode::LeftArrow:
                return 0;
            case KeyCode::RightArrow:
                return 1;
            case KeyCode::DownArrow:
                return 2;
            case KeyCode::UpArrow:
                return 3;
            default:
                return -1;
        }
    };
    for (int frame = 1; frame <= kMaxFrames; ++frame) {
        bool threw = false;
        std::vector<KeyEvent> events = driver.Frame(
            aim.x(), aim.y(),
            [&](KeyCode k) { return k == KeyCode::Space ? space : slot(k) >= 0 && held[slot(k)]; },
            threw);
        // A start already on the target gives 2: Space goes down on frame 1 and up on frame 2.
        if (threw) return frame;
        KeyAim::Controls c;
        bool pressed[4] = {false, false, false, false};
        for (const KeyEvent& e : events) {
            if (e.key == KeyCode::Space) space = e.down;
            int i = slot(e.key);
            if (i < 0) continue;
            held[i] = e.down;
            // Unlike held, pressed is cleared every frame, so Step sees a press only on the frame
            // the key goes down.
            pressed[i] = pressed[i] || e.down;
        }
        c.leftHeld = held[0];
        c.rightHeld = held[1];
        c.downHeld = held[2];
        c.upHeld = held[3];
        c.leftPressed = pressed[0];
        c.rightPressed = pressed[1];
        c.downPressed = pressed[2];
        c.upPressed = pressed[3];
        aim.Step(c, seconds);
        if (!driver.busy()) break;
    }
    // No throw within the limit is reported as this large count, not as an error.
    return kMaxFrames;
}
