/*
 * Gathers pointer, touch, key and axis events into one shared state that is read frame by frame.
 * BeginFrame opens a frame: it drops the last frame's down and up edges and its finished touches,
 * while held buttons, keys and axes last until something releases them. Touches sit in a list,
 * with a map from finger to list position for those still down, and one finger at a time also
 * drives pointer button 0. Keys and axes are kept per source, so several devices can share one.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/KeyNames.h"
#include "platform/Log.h"
#include "platform/StaticReset.h"
#include "platform/Trace.h"

namespace {
void TracePointer(const char* phase, const Vector2& p) {
    Trace::Event("pointer", {{"phase", std::string(phase)},
                             {"x", static_cast<double>(p.x)},
                             {"y", static_cast<double>(p.y)}});
}
void TraceKey(KeyCode key, const char* phase) {
    Trace::Event("key", {{"key", std::string(KeyName(key))}, {"phase", std::string(phase)}});
}
}  // namespace

InputState& InputState::Get() {
    static InputState& state = []() -> InputState& {
        static InputState s;
        StaticReset::Register([] { InputState::Reset(); });
        return s;
    }();
    return state;
}

void InputState::Reset() {
    Get() = InputState{};
}

void InputState::BeginFrame(std::int64_t frame) {
    // A repeated call with the same frame number does nothing, so edges already gathered for that
    // frame survive.
    if (frame == frame_) return;
    frame_ = frame;
    for (auto& b : buttons_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    anyDown_ = false;
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // The erase shifts list positions, so the map is rebuilt: when finger 0 at position 0 has
    // ended, finger 1 goes from position 1 to 0.
    liveTouches_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
        liveTouches_[t.fingerId] = i;
    }
}

bool InputState::ValidSource(int source) {
    if (source >= 0 && source < kSourceCount) return true;
    Log::Error("Input source {} is out of range 0..{}", source, kSourceCount - 1);
    return false;
}

bool InputState::ValidPointerButton(int button) {
    if (Valid(button)) return true;
    Log::Error("Pointer button {} is not supported (0..{})", button, kMouseButtons - 1);
    return false;
}

void InputState::PointerDown(int button, const Vector2& position) {
    if (!ValidPointerButton(button)) return;
    pointer_ = position;
    pointerKnown_ = true;
    Button& b = buttons_[button];
    if (b.held) return;  // a second down without an up changes nothing
    b.held = b.down = true;
    anyDown_ = true;
    if (button == 0) TracePointer("down", position);
}

void InputState::PointerMove(const Vector2& position) {
    if (pointerKnown_ && position == pointer_) return;
    pointer_ = position;
    pointerKnown_ = true;
    // Hovering moves are not traced: a window sends them by the hundred and no step uses them.
    if (buttons_[0].held) TracePointer("move", position);
}

void InputState::PointerUp(int button, const Vector2& position) {
    if (!ValidPointerButton(button)) return;
    pointer_ = position;
    pointerKnown_ = true;
    Button& b = buttons_[button];
    if (!b.held) return;
    b.held = false;
    b.up = true;
    if (button == 0) TracePointer("up", position);
}

// The result points into touches_, so a later TouchBegin, BeginFrame or CancelAll can invalidate
// it. An ended finger gives nullptr, though its entry stays listed until the next frame.
const Touch* InputState::LiveTouch(int fingerId) const {
    auto it = liveTouches_.find(fingerId);
    return it == liveTouches_.end() ? nullptr : &touches_[it->second];
}

Touch* InputState::FindTouch(int fingerId) {
    auto it = liveTouches_.find(fingerId);
    return it == liveTouches_.end() ? nullptr : &touches_[it->second];
}

bool InputState::Cancelled(int fingerId) const {
    return std::find(cancelledFingers_.begin(), cancelledFingers_.end(), fingerId) !=
           cancelledFingers_.end();
}

// Drops what is held without raising up edges. Fingers still down are remembered, so that their
// later moves and end are ignored without an error.
void InputState::CancelAll() {
    for (auto& b : buttons_) b = Button{};
    for (auto& k : keys_) k = Key{};
    for (auto& axis : axes_) axis.fill(0.0f);
    anyDown_ = false;
    for (const auto& [finger, index] : liveTouches_) cancelledFingers_.push_back(finger);
    touches_.clear();
    liveTouches_.clear();
    primaryFinger_ = -1;
}

void InputState::TouchBegin(int fingerId, const Vector2& position) {
    // A new begin means the cancelled contact is over, so this finger's events count again.
    std::erase(cancelledFingers_, fingerId);
    if (FindTouch(fingerId)) {
        Log::Error("Touch {} began while it was already down; ignored", fingerId);
        return;
    }
    liveTouches_[fingerId] = touches_.size();
    touches_.push_back(Touch{fingerId, position, Vector2(0), TouchPhase::Began});
    // The first finger down drives the primary pointer, as a mouse would.
    if (primaryFinger_ < 0) {
        // The role lasts until this finger ends; another finger already down does not inherit it,
        // but the next one to begin takes it.
        primaryFinger_ = fingerId;
        PointerDown(0, position);
    }
}

void InputState::TouchMove(int fingerId, const Vector2& position) {
    Touch* t = FindTouch(fingerId);
    if (!t && Cancelled(fingerId)) return;
    if (!t) {
        Log::Error("Touch {} moved but is not down; ignored", fingerId);
        return;
    }
    // Moves add up within a frame: x going 10, 14, 17 gives a delta of 4 + 3 = 7.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began is kept for the rest of the frame, so a touch that moves at once is still seen to
    // begin.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (fingerId == primaryFinger_) PointerMove(position);
}

void InputState::TouchEnd(int fingerId, const Vector2& position, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (!t && Cancelled(fingerId)) {
        std::erase(cancelledFingers_, fingerId);
        return;
    }
    if (!t) {
        Log::Error("Touch {} ended but is not down; ignored", fingerId);
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    liveTouches_.erase(fingerId);  // seen this frame as ended; the finger may begin again
    if (fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        PointerUp(0, position);
    }
}

void InputState::KeyDown(KeyCode key, int source) {
    if (key == KeyCode::None || key >= KeyCode::Count || !ValidSource(source)) return;
    Key& k = keys_[Index(key)];
    bool wasHeld = k.heldBy != 0;
    // One bit per source: sources 0 and 2 together give 1 | 4 = 5. A key already held raises no
    // second down edge, which also absorbs key repeats.
    k.heldBy |= 1u << source;
    if (wasHeld) return;
    k.down = true;
    anyDown_ = true;
    TraceKey(key, "down");
}

void InputState::KeyUp(KeyCode key, int source) {
    if (key == KeyCode::None || key >= KeyCode::Count || !ValidSource(source)) return;
    Key& k = keys_[Index(key)];
    std::uint32_t bit = 1u << source;
    if (!(k.heldBy & bit)) return;
    // From 5, source 2 letting go leaves 1 and no up edge; source 0 then leaves 0 and raises it.
    k.heldBy &= ~bit;
    if (k.heldBy != 0) return;  // another source still holds it
    k.up = true;
    TraceKey(key, "up");
}

void InputState::ReleaseSource(int source) {
    if (!ValidSource(source)) return;
    // KeyUp does the release, so a key that another source also holds stays down without an edge.
    for (std::size_t i = 1; i < keys_.size(); ++i)
        if (keys_[i].heldBy & (1u << source)) KeyUp(static_cast<KeyCode>(i), source);
    for (auto& axis : axes_) axis[static_cast<std::size_t>(source)] = 0;
}

void InputState::SetAxis(InputAxis axis, int source, float value) {
    if (!ValidSource(source)) return;
    // Checked before the clamp, which would let NaN through and turn infinity into a full push.
    if (!std::isfinite(value)) {
        Log::Error("Axis value {} is not a number; read as 0", value);
        value = 0;
    }
    value = std::clamp(value, -1.0f, 1.0f);
    if (std::fabs(value) < kDeadZone) value = 0;
    axes_[static_cast<std::size_t>(axis)][static_cast<std::size_t>(source)] = value;
}

float InputState::Axis(InputAxis axis) const {
    KeyCode plus = axis == InputAxis::Horizontal ? KeyCode::RightArrow : KeyCode::UpArrow;
    KeyCode minus = axis == InputAxis::Horizontal ? KeyCode::LeftArrow : KeyCode::DownArrow;
    // Both arrows held cancel to 0. A single arrow gives 1 or -1, which a clamped axis value can
    // equal but not exceed, so the arrow wins over a stick.
    float value = (KeyHeld(plus) ? 1.0f : 0.0f) - (KeyHeld(minus) ? 1.0f : 0.0f);
    // Several devices at once: the one pushed furthest wins.
    for (float v : axes_[static_cast<std::size_t>(axis)])
        if (std::fabs(v) > std::fabs(value)) value = v;
    return value;
}
