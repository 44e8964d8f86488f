#pragma once
// Scripted input for the headless driver and tests: a JSON list of timed events, each applied
// to the input state at the start of the frame it is due in.
//   [{"frame": 10, "type": "pointerDown", "x": 270, "y": 300},
//    {"time": 1.5, "type": "keyDown", "key": "Escape"}, ...]
// Types: pointerDown/pointerMove/pointerUp ("x", "y", optional "button"), touchBegin/touchMove/
// touchEnd/touchCancel ("id", "x", "y"), keyDown/keyUp ("key"), axis ("name", "value").
// Positions are pixels with the origin bottom-left; "x"/"y" may be left out on the ending events
// (pointerUp, touchEnd, touchCancel) to end where the pointer or finger already is.
// Targeted types name an object instead ("target": a name or a path such as
// "Dialogs/Options/CloseButton") and tap it where the camera or canvas that draws it shows it:
// click (down, and up one frame later), press, release, and drag ("to": another target or
// [x, y]; "frames": how long the move takes, 10 by default; up one frame after arriving).
// A target that is hidden, off screen or covered is not tapped: the trace says "not clickable"
// and why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/input/InputState.h"

struct ScriptedEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp,
        Axis,
        Click,
        Press,
        Release,
        Drag
    };
    Type type = Type::PointerDown;
    bool byTime = false;  // due by real time instead of frame number
    std::int64_t frame = 0;
    double time = 0;
    bool hasPosition = false;
    Vector2 position{0};
    int button = 0;
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    InputAxis axis = InputAxis::Horizontal;
    float value = 0;
    /// Targeted types: the object tapped, and where a drag ends (toTarget, else to).
    std::string target;
    std::string toTarget;
    Vector2 to{0};
    int frames = 10;

    /// A pointer or touch event at a position, due at a frame.
    static ScriptedEvent At(Type type, std::int64_t frame, const Vector2& position) {
        ScriptedEvent e;
        e.type = type;
        e.frame = frame;
        e.hasPosition = true;
        e.position = position;
        return e;
    }
};

class ScriptedInput : public EngineSubsystem {
public:
    /// Replaces the events with those of a file; on any error logs it and keeps no events.
    bool LoadFile(const std::string& path);
    /// As LoadFile from text; source names it in log lines. With allowOtherTypes, entries of
    /// types that are not input (the driver's own) are skipped instead of refused.
    bool LoadJson(std::string_view text, std::string_view source, bool allowOtherTypes = false);
    void Clear();
    /// Adds one event (the play bot feeds its swipes this way).
    void Add(const ScriptedEvent& event);

    /// Applies the events due by this frame's number or real time, in file order.
    void PollEvents() override;

    /// Events not applied yet.
    std::size_t pending() const { return events_.size() - applied_; }
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    void Apply(const ScriptedEvent& e);
    void ApplyTargeted(const ScriptedEvent& e);
    void Later(ScriptedEvent::Type type, std::int64_t frame, const Vector2& position);
    std::vector<ScriptedEvent> events_;
    std::vector<ScriptedEvent> later_;  // follow-ups of targeted events, added after a poll
    std::vector<bool> done_;
    std::size_t applied_ = 0;
};
