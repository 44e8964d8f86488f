/*
 * Plays a timed demonstration of a throw with a fingertip and then leaves the resting picture and
 * line. OnStart asks GoodDrag for the two ends of the swipe; OnFrame moves the finger between them
 * and passes the same points to the aim guide. EndDrag is the one way out of the drag, whether
 * time runs out, the player presses or the object is disabled, and it switches the guide's swipe
 * off.
 */
#include "gameplay/TutorialHint.h"

#include <algorithm>

#include "gameplay/AimGuide.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/TargetControl.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
void SetShown(const ObjectRef& ref, bool shown) {
    if (GameObject* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

void TutorialHint::Describe(TypeBuilder<TutorialHint>& t) {
    t.field("finger", &TutorialHint::finger)
        .field("swipePicture", &TutorialHint::swipePicture)
        .field("line", &TutorialHint::line)
        .field("appearSeconds", &TutorialHint::appearSeconds)
        .field("dragSeconds", &TutorialHint::dragSeconds)
        .field("holdSeconds", &TutorialHint::holdSeconds);
}

bool TutorialHint::GoodDrag(Vector3& touchStart, Vector3& touchEnd) {
    const BallControl* ball = GameController::currentBallObject.Get();
    Camera* cam = Camera::main();
    if (!ball || !cam) return false;
    Vector3 sum(0);
    int n = 0;
    for (const TargetControl* t : World::FindObjectsOfType<TargetControl>())
        if (!t->pointsAdded && t->gameObject().CompareTag("Can")) {
            sum += t->transform().position();
            ++n;
        }
    if (n == 0) return false;
    // The forward push is fixed, so the flight time follows from the distance; across and up
    // follow from where the middle of the cans is by then.
    Vector3 to = sum / static_cast<float>(n), from = ball->ballStartPosition;
    const Rigidbody* body = ball->GetComponent<Rigidbody>();
    float mass = body && body->mass() > 0 ? body->mass() : 1.0f;
    float g = -BallControl::kThrowGravity.y;
    // At a forward speed of 20 a target 10 ahead is reached in 0.5 s. The lower limit keeps t
    // positive for cans level with the ball or behind it, since t divides below.
    float t = std::max(0.05f, (to.z - from.z) / (BallControl::kForwardImpulse / mass));
    // Solves the fall for the upward speed: a target 1 higher, with g at 10 and t at 0.5, needs (1
    // + 1.25) / 0.5 = 4.5. Drag is left out of this sum.
    float vx = (to.x - from.x) / t, vy = (to.y - from.y + 0.5f * g * t * t) / t;
    Vector2 swipe(mass * vx / BallControl::kSpeedX, mass * vy / (BallControl::kSpeedY * 1.25f));
    Vector3 onScreen = cam->WorldToScreenPoint(from);
    touchStart = Vector3(onScreen.x, onScreen.y, 0);
    return KeyThrow::ScreenSwipeFrom(touchStart, swipe, touchEnd);
}

void TutorialHint::OnStart() {
    if (KeyThrow::KeysInUse()) {
        gameObject().SetActive(false);
        return;
    }
    dragging_ = GoodDrag(from_, to_);
    SetShown(finger, dragging_);
    // Without a good drag the hint goes straight to its resting picture.
    ShowResting(!dragging_);
    if (dragging_) PlaceFinger(from_);
}

void TutorialHint::OnFrame() {
    if (KeyThrow::KeysInUse()) {
        gameObject().SetActive(false);
        return;
    }
    // The player's own drag takes over at once; while it is held, its arc (with the aim guide
    // on) runs where the picture and the line stand.
    const bool held = Input::GetMouseButton(0);
    if (dragging_ && held) EndDrag();
    ShowResting(!dragging_ && !held);
    if (!dragging_) return;
    elapsed_ += Time::unscaledDeltaTime();
    // With the default times, 0.95 s gives (0.95 - 0.4) / 1.1 = 0.5, which the easing below turns
    // into 0.75 of the way. While the finger is appearing the value is clamped to 0, so the
    // guide's swipe stays off.
    float d = std::clamp((elapsed_ - appearSeconds) / dragSeconds, 0.0f, 1.0f);
    d = 1 - (1 - d) * (1 - d);  // eases out, as a thumb slows at the end of a flick
    Vector3 at = from_ + (to_ - from_) * d;
    PlaceFinger(at);
    if (AimGuide* guide = World::FindObjectOfType<AimGuide>()) guide->ShowSwipe(d > 0, from_, at);
    if (elapsed_ >= appearSeconds + dragSeconds + holdSeconds) EndDrag();
}

void TutorialHint::OnDisable() {
    if (dragging_) EndDrag();
}

void TutorialHint::EndDrag() {
    // Cleared first, so OnDisable does not end the same drag again.
    dragging_ = false;
    if (AimGuide* guide = World::FindObjectOfType<AimGuide>()) guide->ShowSwipe(false);
    SetShown(finger, false);
    ShowResting(true);
}

void TutorialHint::ShowResting(bool shown) {
    SetShown(swipePicture, shown);
    for (const ObjectRef& part : line) SetShown(part, shown);
}

void TutorialHint::PlaceFinger(const Vector3& screenPoint) {
    GameObject* f = finger.Get();
    Camera* cam = Camera::FindByName("BoardCamera");
    if (!f || !cam) return;
    // The depth is taken as the difference in z, which fits a camera looking along the z axis.
    // Using the finger's own z keeps it in its plane as it moves.
    float depth = f->transform().position().z - cam->transform().position().z;
    Vector3 p = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    f->transform().SetPosition(p);
}
