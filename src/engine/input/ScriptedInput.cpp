/*
 * Turns a JSON list of timed events into calls on InputState, as a backend that plays from a
 * script. Loading checks the whole list before keeping it, so a script is taken complete or not at
 * all. PollEvents then starts the input frame and applies what is due. An event with a position,
 * key or axis goes straight to InputState, while one that names an object is first resolved to a
 * screen point and may queue pointer events for later frames. Applied events stay in the list and
 * are only marked done.
 */
#include "engine/input/ScriptedInput.h"

#include <optional>

#include "engine/core/JsonReader.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedTarget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace {
using json = nlohmann::json;
using Type = ScriptedEvent::Type;

struct TypeName {
    std::string_view name;
    Type type;
};
// Read in both directions, by TypeOf when loading and by NameOf for logs and the trace. A type
// without a row here cannot be loaded from a script.
constexpr TypeName kTypes[] = {
    {"pointerDown", Type::PointerDown},
    {"pointerMove", Type::PointerMove},
    {"pointerUp", Type::PointerUp},
    {"touchBegin", Type::TouchBegin},
    {"touchMove", Type::TouchMove},
    {"touchEnd", Type::TouchEnd},
    {"touchCancel", Type::TouchCancel},
    {"keyDown", Type::KeyDown},
    {"keyUp", Type::KeyUp},
    {"axis", Type::Axis},
    {"click", Type::Click},
    {"press", Type::Press},
    {"release", Type::Release},
    {"drag", Type::Drag},
};

bool TypeOf(std::string_view name, Type& out) {
    for (const auto& t : kTypes)
        if (t.name == name) {
            out = t.type;
            return true;
        }
    return false;
}

bool IsPointer(Type t) {
    return t == Type::PointerDown || t == Type::PointerMove || t == Type::PointerUp;
}
bool IsTouch(Type t) {
    return t == Type::TouchBegin || t == Type::TouchMove || t == Type::TouchEnd ||
           t == Type::TouchCancel;
}
bool IsTargeted(Type t) {
    return t == Type::Click || t == Type::Press || t == Type::Release || t == Type::Drag;
}
std::string_view NameOf(Type t) {
    for (const auto& n : kTypes)
        if (n.type == t) return n.name;
    return "";
}
// These may leave out their position, since CurrentPosition can supply the place where the pointer
// or finger already is.
bool EndsWherever(Type t) {
    return t == Type::PointerUp || t == Type::TouchEnd || t == Type::TouchCancel;
}

// Reads one entry; on failure sets why and returns false.
bool ReadEvent(const json& j, ScriptedEvent& e, std::string& why) {
    // Lets each check end in a single return. LoadJson decides by whether why is empty, so every
    // failure has to set a reason.
    auto fail = [&why](std::string reason) {
        why = std::move(reason);
        return false;
    };
    if (!j.is_object()) return fail("is not an object");
    // When an entry has both, "frame" wins and "time" is not looked at.
    if (j.contains("frame")) {
        const json& f = j["frame"];
        if (!f.is_number_integer() || f.get<std::int64_t>() < 0)
            return fail("\"frame\" must be a whole number >= 0");
        e.frame = f.get<std::int64_t>();
    } else if (j.contains("time")) {
        const json& t = j["time"];
        if (!t.is_number() || t.get<double>() < 0)
            return fail("\"time\" must be a number of seconds >= 0");
        e.byTime = true;
        e.time = t.get<double>();
    } else {
        return fail("needs \"frame\" or \"time\"");
    }

    if (IsPointer(e.type) || IsTouch(e.type)) {
        bool hasX = j.contains("x"), hasY = j.contains("y");
        // One coordinate alone is refused even for the ending events: they take both or neither.
        if (hasX != hasY) return fail("needs both \"x\" and \"y\"");
        if (!hasX && !EndsWherever(e.type)) return fail("needs \"x\" and \"y\"");
        if (hasX) {
            if (!j["x"].is_number() || !j["y"].is_number())
                return fail("\"x\" and \"y\" must be numbers");
            e.hasPosition = true;
            e.position = Vector2(j["x"].get<float>(), j["y"].get<float>());
        }
    }
    if (IsTargeted(e.type)) {
        if (!j.contains("target") || !j["target"].is_string() ||
            j["target"].get<std::string>().empty())
            return fail("needs a \"target\": the name or path of an object");
        e.target = j["target"].get<std::string>();
    }
    if (e.type == Type::Drag) {
        // Stands in for a missing "to". A null value is neither a string nor an array, so it falls
        // through to the same refusal as a malformed one.
        static const json kNowhere;
        const json* member = JsonMember(j, "to");
        const json& to = member ? *member : kNowhere;
        if (to.is_string() && !to.get<std::string>().empty()) {
            e.toTarget = to.get<std::string>();
        } else if (to.is_array() && to.size() == 2 && to[0].is_number() && to[1].is_number()) {
            e.to = Vector2(to[0].get<float>(), to[1].get<float>());
        } else {
            return fail("needs \"to\": a target name or [x, y] pixels");
        }
        if (j.contains("frames")) {
            const json& f = j["frames"];
            if (!f.is_number_integer() || f.get<int>() < 1 || f.get<int>() > 100000)
                return fail("\"frames\" must be a whole number from 1 to 100000");
            e.frames = f.get<int>();
        }
    }
    if (IsPointer(e.type) && j.contains("button")) {
        const json& b = j["button"];
        if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() >= InputState::kMouseButtons)
            return fail("\"button\" must be 0, 1 or 2");
        e.button = b.get<int>();
    }
    if (IsTouch(e.type)) {
        if (!j.contains("id") || !j["id"].is_number_integer())
            return fail("needs a whole-number \"id\" for the finger");
        e.fingerId = j["id"].get<int>();
    }
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
        if (!j.contains("key") || !j["key"].is_string()) return fail("needs \"key\"");
        std::string name = j["key"].get<std::string>();
        e.key = KeyFromName(name);
        // None is also the answer for a name no key has, so a script cannot name None itself as a
        // key.
        if (e.key == KeyCode::None) return fail("has an unknown key \"" + name + "\"");
    }
    if (e.type == Type::Axis) {
        std::string name =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        if (name == "Horizontal")
            e.axis = InputAxis::Horizontal;
        else if (name == "Vertical")
            e.axis = InputAxis::Vertical;
        else
            return fail("needs \"name\": \"Horizontal\" or \"Vertical\"");
        if (!j.contains("value") || !j["value"].is_number())
            return fail("needs a number \"value\"");
        e.value = j["value"].get<float>();
    }
    return true;
}

// Picks the event's own position first, then that of the live touch with its finger id, and last
// the pointer's. A touch end without "x" and "y" whose finger is not down therefore gets the
// pointer position.
Vector2 CurrentPosition(const ScriptedEvent& e) {
    if (e.hasPosition) return e.position;
    const InputState& s = InputState::Get();
    if (IsTouch(e.type))
        if (const Touch* t = s.LiveTouch(e.fingerId)) return t->position;
    return s.pointerPosition();
}
}  // namespace

bool ScriptedInput::LoadFile(const std::string& path) {
    std::string why;
    auto text = ReadFileCapped(path, kMaxJsonFileBytes, why);
    if (!text) {
        // LoadJson clears for itself, but is not reached when reading fails; without this the
        // events of an earlier script would go on playing.
        Clear();
        Log::Error("Scripted input file {} {}; no scripted input", path, why);
        return false;
    }
    return LoadJson(*text, path);
}

bool ScriptedInput::LoadJson(std::string_view text, std::string_view source, bool allowOtherTypes) {
    Clear();
    std::string parseError;
    std::optional<json> parsed = ParseJson(text, parseError);
    if (!parsed) {
        Log::Error("Scripted input {}: {}; no scripted input", source, parseError);
        return false;
    }
    const json& doc = *parsed;
    if (!doc.is_array()) {
        Log::Error("Scripted input {} must be a list of events; no scripted input", source);
        return false;
    }
    // Gathered apart from events_, so a bad entry halfway through leaves the list empty rather
    // than half filled.
    std::vector<ScriptedEvent> events;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const json& j = doc[i];
        ScriptedEvent e;
        std::string why;
        std::string typeName = j.is_object() && j.contains("type") && j["type"].is_string()
                                   ? j["type"].get<std::string>()
                                   : "";
        if (!TypeOf(typeName, e.type)) {
            // Only an entry that names some other type is skipped. One with no type, or a type
            // that is not a string, is still an error.
            if (allowOtherTypes && !typeName.empty()) continue;
            why =
                typeName.empty() ? "needs a \"type\"" : "has an unknown type \"" + typeName + "\"";
        } else {
            ReadEvent(j, e, why);
        }
        if (!why.empty()) {
            // The index counts from 0 and includes skipped entries, so it matches the place in the
            // source list.
            Log::Error("Scripted input {}: event {} {}; no scripted input", source, i, why);
            return false;
        }
        events.push_back(e);
    }
    events_ = std::move(events);
    done_.assign(events_.size(), false);
    return true;
}

// done_ runs parallel to events_, and applied_ is the number of true flags in it. The three change
// together, or pending() goes wrong.
void ScriptedInput::Clear() {
    events_.clear();
    done_.clear();
    applied_ = 0;
}

void ScriptedInput::PollEvents() {
    // The engine numbers a frame before its first step, so "frame": 1 is the first frame.
    std::int64_t frame = Time::frameCount();
    InputState::Get().BeginFrame(frame);
    // Comes after BeginFrame on purpose: the this-frame flags have to be cleared even when the
    // script has nothing left to apply.
    if (pending() == 0) return;
    // Indices, not references: a targeted event queues follow-ups while the list is read.
    double now = Time::realtimeSinceStartup();
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (done_[i]) continue;
        const ScriptedEvent& e = events_[i];
        // An event whose moment has passed is still due, so one for frame 10 added during frame 12
        // is applied at the next poll. The small margin absorbs rounding: time 1.5 counts as
        // reached at 1.4999999995.
        bool due = e.byTime ? e.time <= now + 1e-9 : e.frame <= frame;
        if (!due) continue;
        done_[i] = true;
        ++applied_;
        // Passes a copy, so the event stays valid even if the list were to grow and move its
        // storage during the call.
        Apply(ScriptedEvent(e));
    }
    // Follow-ups join only after the loop, so none of them can be applied in the same poll as the
    // event that made it.
    for (const ScriptedEvent& e : later_) Add(e);
    later_.clear();
}

void ScriptedInput::Add(const ScriptedEvent& event) {
    events_.push_back(event);
    done_.push_back(false);
}

// The event keeps the default button 0, the same button that the targeted types press.
void ScriptedInput::Later(Type type, std::int64_t frame, const Vector2& position) {
    later_.push_back(ScriptedEvent::At(type, frame, position));
}

void ScriptedInput::ApplyTargeted(const ScriptedEvent& e) {
    // The name is looked up when the event is applied, not when it is loaded, so the object may
    // appear or move in the meantime.
    TargetPoint t = ScriptedTarget::Resolve(e.target);
    // The event is already marked done by now, so a target that cannot be clicked is reported once
    // and not tried again.
    if (!t.clickable) {
        Log::Info("Scripted {} on \"{}\": not clickable, {}", NameOf(e.type), e.target, t.why);
        Trace::Event("not clickable",
                     {{"target", e.target}, {"type", std::string(NameOf(e.type))}, {"why", t.why}});
        return;
    }
    Trace::Event("scripted target", {{"target", e.target},
                                     {"type", std::string(NameOf(e.type))},
                                     {"object", t.object->path()},
                                     {"x", static_cast<double>(t.point.x)},
                                     {"y", static_cast<double>(t.point.y)}});
    InputState& s = InputState::Get();
    std::int64_t frame = Time::frameCount();
    switch (e.type) {
        case Type::Click:
            s.PointerDown(0, t.point);
            // The release is held back to the next frame, so the game sees one frame with the
            // button down and a later one with it up.
            Later(Type::PointerUp, frame + 1, t.point);
            break;
        case Type::Press:
            s.PointerDown(0, t.point);
            break;
        case Type::Release:
            s.PointerUp(0, t.point);
            break;
        case Type::Drag: {
            Vector2 end = e.to;
            if (!e.toTarget.empty()) {
                // Resolved before the button goes down: when the end cannot be located, the drag
                // is dropped without leaving a press behind.
                TargetPoint to = ScriptedTarget::Resolve(e.toTarget);
                // Where a drag ends need not take the pointer; it only has to be on the screen.
                if (!to.located) {
                    Log::Info("Scripted drag to \"{}\": {}; the drag is not made", e.toTarget,
                              to.why);
                    Trace::Event(
                        "not clickable",
                        {{"target", e.toTarget}, {"type", std::string("drag")}, {"why", to.why}});
                    return;
                }
                end = to.point;
            }
            s.PointerDown(0, t.point);
            // Moves in equal steps, starting the frame after the press. From x 100 to x 200 in 10
            // frames, k = 3 gives 130 and k = 10 gives exactly the end.
            for (int k = 1; k <= e.frames; ++k) {
                float f = static_cast<float>(k) / static_cast<float>(e.frames);
                Later(Type::PointerMove, frame + k, t.point + (end - t.point) * f);
            }
            // One frame after the last move. A drag of 10 frames pressed in frame 20 moves in
            // frames 21 to 30 and lets go in frame 31.
            Later(Type::PointerUp, frame + e.frames + 1, end);
            break;
        }
        default:
            break;
    }
}

// Targeted types branch off first because they have no position of their own; the rest map one to
// one onto InputState calls.
void ScriptedInput::Apply(const ScriptedEvent& e) {
    if (IsTargeted(e.type)) {
        ApplyTargeted(e);
        return;
    }
    InputState& s = InputState::Get();
    Vector2 p = CurrentPosition(e);
    switch (e.type) {
        case Type::PointerDown:
            s.PointerDown(e.button, p);
            break;
        case Type::PointerMove:
            s.PointerMove(p);
            break;
        case Type::PointerUp:
            s.PointerUp(e.button, p);
            break;
        case Type::TouchBegin:
            s.TouchBegin(e.fingerId, p);
            break;
        case Type::TouchMove:
            s.TouchMove(e.fingerId, p);
            break;
        case Type::TouchEnd:
            s.TouchEnd(e.fingerId, p);
            break;
        case Type::TouchCancel:
            // Ends the touch like touchEnd does, but with the canceled flag set.
            s.TouchEnd(e.fingerId, p, true);
            break;
        case Type::KeyDown:
            // Held under the script's own source, so the matching KeyUp lets go only of the
            // script's hold and a key also held by another source stays held.
            s.KeyDown(e.key, InputState::kScript);
            break;
        case Type::KeyUp:
            s.KeyUp(e.key, InputState::kScript);
            break;
        case Type::Axis:
            s.SetAxis(e.axis, InputState::kScript, e.value);
            break;
        default:
            break;
    }
}
