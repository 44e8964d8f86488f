/*
 * Answers polled input queries from the shared InputState and keeps no input of its own. Axis and
 * button names are first turned into an InputAxis or a KeyCode by hash. A name that matches
 * nothing is logged once and then reads as 0 or false, so callers need no error handling.
 */
#include "platform/Input.h"

#include <set>
#include <string>

#include "engine/input/InputState.h"
#include "platform/Log.h"
#include "platform/OpName.h"

namespace {
constexpr std::uint64_t kHorizontal = HashName("Horizontal");
constexpr std::uint64_t kVertical = HashName("Vertical");
constexpr std::uint64_t kBButton = HashName("BButton");
constexpr std::uint64_t kClickButton = HashName("JoystickButtonClick");

// Names are hashed, not compared, since menus poll them every frame.
bool AxisOf(std::string_view name, InputAxis& axis) {
    // The output is written only on a match, so the caller must test the result before reading it.
    std::uint64_t h = HashName(name);
    if (h == kHorizontal)
        axis = InputAxis::Horizontal;
    else if (h == kVertical)
        axis = InputAxis::Vertical;
    else
        return false;
    return true;
}

// An unknown name would otherwise log every frame it is polled.
void ReportUnknownOnce(const char* what, std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(name)) return;
    reported.emplace(name);
    Log::Error("Input {} \"{}\" is not defined; it reads as not pressed", what, name);
}

// KeyCode::None stands for "no such button", and the three button queries test for it before
// asking InputState.
KeyCode ButtonKey(std::string_view name) {
    std::uint64_t h = HashName(name);
    if (h == kBButton) return KeyCode::JoystickButton1;
    if (h == kClickButton) return KeyCode::JoystickButton0;
    ReportUnknownOnce("button", name);
    return KeyCode::None;
}

float ReadAxis(std::string_view name) {
    InputAxis axis;
    if (!AxisOf(name, axis)) {
        ReportUnknownOnce("axis", name);
        return 0;
    }
    return InputState::Get().Axis(axis);
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return InputState::Get().ButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return InputState::Get().ButtonHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
    return InputState::Get().ButtonUp(button);
}
Vector3 Input::mousePosition() {
    return Vector3(InputState::Get().pointerPosition(), 0.0f);
}

// Touches that ended this frame still count, because InputState keeps them until the next
// BeginFrame.
int Input::touchCount() {
    return static_cast<int>(InputState::Get().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = InputState::Get().touches();
    // The index is a place in this frame's list, not a finger id. The same index can mean another
    // finger next frame, once ended touches have been removed.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("GetTouch({}) is out of range: {} touches", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) {
    return InputState::Get().KeyDownThisFrame(key);
}
bool Input::GetKey(KeyCode key) {
    return InputState::Get().KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputState::Get().KeyUpThisFrame(key);
}
// Mouse buttons count as well as keys, and so does a touch that presses the primary pointer.
bool Input::anyKeyDown() {
    return InputState::Get().AnyDownThisFrame();
}

// No smoothing over time is applied, so this and GetAxisRaw return the same value.
float Input::GetAxis(std::string_view axisName) {
    return ReadAxis(axisName);
}
float Input::GetAxisRaw(std::string_view axisName) {
    return ReadAxis(axisName);
}

bool Input::GetButtonDown(std::string_view buttonName) {
    KeyCode k = ButtonKey(buttonName);
    return k != KeyCode::None && InputState::Get().KeyDownThisFrame(k);
}
bool Input::GetButton(std::string_view buttonName) {
    KeyCode k = ButtonKey(buttonName);
    return k != KeyCode::None && InputState::Get().KeyHeld(k);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    KeyCode k = ButtonKey(buttonName);
    return k != KeyCode::None && InputState::Get().KeyUpThisFrame(k);
}
