#include "gameplay/KeyThrow.h"

#include <cmath>

#include "display/Util.h"
#include "gameplay/BallControl.h"
#include "platform/Camera.h"
#include "platform/FocusOwner.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
constexpr KeyCode kThrowKeys[] = {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter,
                                  KeyCode::JoystickButton0};

template <typename Test>
bool AnyThrowKey(Test test) {
    for (KeyCode k : kThrowKeys)
        if (test(k)) return true;
    return false;
}
}  // namespace

void KeyThrow::ResetStatics() {
    keysUsed = false;
    controllerUsed = false;
    pointerSinceKeys = false;
}

bool KeyThrow::KeysInUse() {
    if (Util::isTV()) return true;
    if (keysUsed && !pointerSinceKeys) return true;
    // Keys on the menus count too: the focus owner hears them there.
    return FocusOwner::KeyPlayer() && !FocusOwner::TouchDetected();
}

void KeyThrow::ResetRound() {
    aim_.Reset();
    armed_ = false;
}

bool KeyThrow::ScreenSwipe(const Vector2& swipe, Vector3& touchStart, Vector3& touchEnd) {
    touchStart = Vector3(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.2f, 0);
    return ScreenSwipeFrom(touchStart, swipe, touchEnd);
}

bool KeyThrow::ScreenSwipeFrom(const Vector3& touchStart, const Vector2& swipe, Vector3& touchEnd) {
    Camera* cam = Camera::FindByName("OrthoCamera");
    if (!cam) return false;
    float depth = cam->nearClipPlane + 0.1f;
    Vector3 a = cam->ScreenToWorldPoint({touchStart.x, touchStart.y, depth});
    Vector3 end = cam->WorldToScreenPoint(a + Vector3(swipe.x, swipe.y, 0));
    touchEnd = Vector3(end.x, end.y, 0);
    return true;
}

bool KeyThrow::Frame(const BallControl* ball, bool roundTakesKeys, Vector3& touchStart,
                     Vector3& touchEnd) {
    if (!roundTakesKeys) {
        // Keys held into a pause or a dialog must not go on moving or throw once it is gone.
        armed_ = false;
        aim_.Step(KeyAim::Controls{}, 0);
        return false;
    }
    KeyAim::Controls c;
    c.leftHeld = Input::GetKey(KeyCode::LeftArrow);
    c.rightHeld = Input::GetKey(KeyCode::RightArrow);
    c.upHeld = Input::GetKey(KeyCode::UpArrow);
    c.downHeld = Input::GetKey(KeyCode::DownArrow);
    c.leftPressed = Input::GetKeyDown(KeyCode::LeftArrow);
    c.rightPressed = Input::GetKeyDown(KeyCode::RightArrow);
    c.upPressed = Input::GetKeyDown(KeyCode::UpArrow);
    c.downPressed = Input::GetKeyDown(KeyCode::DownArrow);
    // The axes carry the arrows too, but a held arrow wins in the aim, so they add only the stick.
    c.stickX = Input::GetAxis("Horizontal");
    c.stickY = Input::GetAxis("Vertical");
    bool arrows = c.leftPressed || c.rightPressed || c.upPressed || c.downPressed;
    bool stick = !(c.leftHeld || c.rightHeld || c.upHeld || c.downHeld) &&
                 (std::abs(c.stickX) >= KeyAim::kStickDeadZone ||
                  std::abs(c.stickY) >= KeyAim::kStickDeadZone);
    aim_.Step(c, Time::unscaledDeltaTime());

    bool down = AnyThrowKey(Input::GetKeyDown);
    if (arrows || stick || down) {
        keysUsed = true;
        pointerSinceKeys = false;
    }
    if (stick || Input::GetKeyDown(KeyCode::JoystickButton0)) controllerUsed = true;

    bool inHand = ball && ball->isBallActive;
    if (down) armed_ = inHand;
    if (AnyThrowKey(Input::GetKey)) return false;
    // Every throw key is up: the press that armed ends here, with a throw or without.
    bool release = armed_ && AnyThrowKey(Input::GetKeyUp);
    armed_ = false;
    return release && inHand && ScreenSwipe(aim_.Swipe(), touchStart, touchEnd);
}
