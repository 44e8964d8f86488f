/*
 * Takes one ball from its slide into place, through the throw and its first contact, to the ball
 * that follows it. DoInput turns a swipe into an impulse with ImpulseOfSwipe and frees the body; a
 * contact or leaving the view then calls lateDestroy, which schedules CreateNewBall once.
 * canUpdate is true only between the throw and whichever of those comes first, so a ball scores
 * and pushes just once. The hit counts kept in GameController still describe the previous ball
 * until the next throw judges and clears them.
 */
#include "gameplay/BallControl.h"

#include <cmath>

#include "audio/SoundFxManager.h"
#include "display/RotationScript.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "gameplay/messageDisplayer.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Takes a pointer to member rather than a clip, so the clip is read only after the manager is
// known to exist.
void PlaySound(AudioClipRef SoundFxManager::*slot) {
    if (SoundFxManager* s = SoundFxManager::mInstance)
        if (s->*slot) s->Play(s->*slot);
}

// The search by name runs only while the cached reference is empty. The result can still be null,
// and callers must check it.
Camera* OrthoCamera() {
    if (!BallControl::orthoCamera)
        if (GameObject* o = World::Find("OrthoCamera"))
            BallControl::orthoCamera = ComponentRef<Camera>(o->GetComponent<Camera>());
    return BallControl::orthoCamera.Get();
}
}  // namespace

// Empty references make the next ball search its scene again, and a count of 0 keeps the first
// throw from being judged as following a miss.
void BallControl::ResetStatics() {
    ballUsedCount = 0;
    orthoCamera = nullptr;
    uiControl = nullptr;
}

void BallControl::OnEnable() {
    removeTween();
}

void BallControl::OnStart() {
    GameController::ballStartPosition = ballStartPosition;
    canUpdate = false;
    gameController = ComponentRef<GameController>(World::FindObjectOfType<GameController>());
    if (!uiControl) uiControl = ObjectRef(World::FindWithTag("uiControl"));
    OrthoCamera();
    Time::SetTimeScale(GameController::TIME_SCALE);
    // Saved before the ball is moved below, because CreateNewBall places the next ball at this
    // position.
    startPosition = transform().position();

    transform().SetPosition(ballStartPosition - Vector3(3, 0, 0));
    // Held kinematic and without gravity, the ball stays where the slide puts it until DoInput
    // undoes both.
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetUseGravity(false);
        body->SetKinematic(true);
    }
    if (auto* spin = GetComponent<RotationScript>()) spin->rotate = false;
    TweenSettings slide;
    slide.time = 1.0f;
    slide.ease = Ease::easeOutElastic;
    slide.ignoreTimeScale = true;
    slide.onComplete = "OnBallMovedToStartPosition";
    Tweens::MoveTo(gameObject(), ballStartPosition, slide);
    // Set while the slide is still running, so a throw need not wait for it; DoInput puts the ball
    // at ballStartPosition and stops the tween itself.
    isBallActive = true;
}

void BallControl::OnBallMovedToStartPosition() {
    if (auto* spin = GetComponent<RotationScript>()) spin->rotate = true;
}

Vector3 BallControl::SwipeInWorld(const Vector3& touchStart, const Vector3& touchEnd) {
    Camera* cam = OrthoCamera();
    // Without the camera the result is the plain difference in screen points, not rounded to
    // steps.
    if (!cam) return touchEnd - touchStart;
    float depth = cam->nearClipPlane + 0.1f;
    Vector3 a = cam->ScreenToWorldPoint({touchStart.x, touchStart.y, depth});
    Vector3 b = cam->ScreenToWorldPoint({touchEnd.x, touchEnd.y, depth});
    // A swipe counts in steps of a quarter millimetre: the same swipe measured on a screen of
    // another size (a demo played on the player's screen) differs from it only in the last
    // bits of a float, which would otherwise send the ball, and the pile it strikes, elsewhere.
    constexpr float kStep = kSwipeStep;
    Vector3 v = b - a;
    // With a step of 0.00025, a length of 0.10012 is 400.48 steps, rounds to 400 and becomes 0.1.
    return Vector3(std::round(v.x / kStep) * kStep, std::round(v.y / kStep) * kStep,
                   std::round(v.z / kStep) * kStep);
}

// Works out a throw without making it. Returns false for a swipe that throws nothing, and then
// leaves impulse as it was.
bool BallControl::ImpulseOfSwipe(const Vector3& touchStart, const Vector3& touchEnd,
                                 Vector3& impulse) {
    Vector3 v = SwipeInWorld(touchStart, touchEnd);
    Rect safe = Screen::safeArea();
    float aspect = safe.height > 0 ? safe.width / safe.height : Screen::aspect();

    bool valid = true;
    Camera* main = Camera::main();
    // On a very narrow screen with a widened view the swipe is strengthened. If the original field
    // of view were 60 and the current one 70, f would be 0.5: an x of 1 becomes 1.5, and a y of
    // 0.2 becomes 0.7, then 0.7 * (60/70 + 0.25) = 0.775 for a swipe a quarter of the screen high.
    if (main && main->fieldOfView > GameController::originalCameraFOV && aspect < 0.36f) {
        float fov = main->fieldOfView;
        float f = (fov - GameController::originalCameraFOV) / 20.0f;
        v.x = v.x * (1 + f);
        v.y = v.y + f;
        float dY = touchEnd.y - touchStart.y;
        float sh = static_cast<float>(Screen::height());
        v.y = v.y * (GameController::originalCameraFOV / fov + dY / sh);
        // Adding f lifts v.y even for a flat or downward swipe, so the swipe must itself rise by
        // at least a hundredth of the screen height.
        valid = dY >= sh / 100.0f;
    }
    // Written as a negated comparison so that a NaN is refused too.
    if (!(v.y > kSwipeThreshold) || !valid) return false;
    // The forward part is fixed; the swipe decides only the sideways and upward parts.
    impulse = Vector3(kSpeedX * v.x, kSpeedY * v.y * 1.25f, kForwardImpulse);
    return true;
}

void BallControl::DoInput(Vector3 touchStart, Vector3 touchEnd) {
    if (!isBallActive || Time::timeScale() == 0) return;
    speedX = kSpeedX;
    speedY = kSpeedY;
    throwCount += 1;
    Vector3 impulse;
    if (!ImpulseOfSwipe(touchStart, touchEnd, impulse)) return;

    ballUsedCount += 1;
    transform().SetPosition(ballStartPosition);
    auto* collider = GetComponent<Collider>();
    auto* body = GetComponent<Rigidbody>();
    if (collider) collider->SetEnabled(true);
    // The body must stop being kinematic before AddForce below, since a kinematic body does not
    // respond to forces.
    if (body) body->SetKinematic(false);
    removeTween();
    if (GameObject* ui = uiControl.Get()) World::SendMessage(*ui, "HideTutorialObject");

    // These counts belong to the ball thrown before this one, so they are judged before being
    // cleared. The first throw has no predecessor, hence the ballUsedCount > 1 in the test for a
    // miss.
    if (GameController::numberOfTargetsHitWithCurrentBall >= 3)
        GameController::hasHit3InARow = true;
    if (ballUsedCount > 1 && GameController::numberOfTargetsCollidedWithCurrentBall <= 0)
        GameController::hasMissed = true;
    GameController::numberOfTargetsHitWithCurrentBall = 0;
    GameController::numberOfTargetsCollidedWithCurrentBall = 0;

    if (collider) collider->SetTrigger(false);
    if (body) {
        body->SetConstraints(kConstraintsNone);
        body->AddForce(impulse, ForceMode::Impulse);
        body->SetUseGravity(true);
    }
    Physics::SetGravity(kThrowGravity);
    canUpdate = true;
    PlaySound(&SoundFxManager::ballThrowSound);
    // With no current ball AimGuide has nothing to draw, until CreateNewBall hands over the next
    // one.
    GameController::SetCurrentBallObject(nullptr);
}

void BallControl::OnContact(const Contact& contact) {
    if (throwCount == 0) return;
    GameObject* other = contact.other;
    if (!other) return;
    // A copy, because the object may be renamed below while the later tests still need the name it
    // had when struck.
    const std::string name = other->name();
    if (canUpdate) {
        lateDestroy();
        if (auto* target = other->GetComponent<TargetControl>()) {
            target->PlayHitSound();
            GameController::numberOfTargetsCollidedWithCurrentBall += 1;
        }
        // Explosive cans get no push here; Explode puts them back where they stood.
        if (!Contains(name, "Explosive") && other->CompareTag("Can")) {
            auto* body = other->GetComponent<Rigidbody>();
            if (!body) body = other->AddComponent<Rigidbody>();
            Vector3 push = transform().forward() * ballVelocity * 4100.0f;
            if (body) body->AddForce(push);
            GameController::showBallVelocity = true;
            Transform* parent = other->transform().parent();
            // A can held kinematic on such a parent ignores the first push, so it is released and
            // pushed again. The spelling has to match the parent's name as it is.
            if (parent && Contains(parent->gameObject().name(), "platfrom") && body) {
                body->SetKinematic(false);
                body->SetUseGravity(true);
                body->AddForce(push);
            }
        }
        if (auto* own = GetComponent<Rigidbody>())
            own->AddForce(transform().forward() * ballVelocity * 6100.0f);
        transform().Rotate(Vector3(0, 1, 0), 12.0f, Space::Self);
    }
    canUpdate = false;

    auto* ownBody = GetComponent<Rigidbody>();
    // Reaching one of these surfaces also ends the ball's turn when an earlier contact has already
    // cleared canUpdate; lateDestroy ignores the repeat.
    if (ownBody && ownBody->useGravity() &&
        (Contains(name, "wall") || Contains(name, "floor") || Contains(name, "Barrier") ||
         Contains(name, "iron")))
        lateDestroy();

    if (Contains(name, "Extra")) {
        messageDisplayer::message = "Added <color=red>Xtra</color> Ball";
        ScoreDisplayer::ballsLeftCount += 1;
        // The new name no longer contains "Extra", so a later contact cannot grant the ball again.
        other->SetName("can");
        if (auto* target = other->GetComponent<TargetControl>()) target->addPoints();
        if (GameObject* tpl = xtraPopUp.Get()) {
            Vector3 p = transform().position();
            World::Instantiate(*tpl, {p.x, p.y, p.z - 4}, Quaternion(1, 0, 0, 0));
        }
    }
    if (Contains(name, "Explosive")) Explode(*other, contact);
}

void BallControl::Explode(GameObject& other, const Contact& contact) {
    removeTween();
    auto* target = other.GetComponent<TargetControl>();
    auto* body = other.GetComponent<Rigidbody>();
    // The contact is told after the physics step, in which the ball has already knocked the
    // can away (by up to 8 cm, and further when the ball sinks into it): it explodes where it
    // stood when the ball reached it, upright, and never pushed.
    other.transform().SetPosition(contact.otherPositionBefore);
    if (target) other.transform().SetLocalRotation(target->startRotation);
    if (body) body->SetKinematic(true);  // at rest, where it stood
    // Only the drawing is switched off: the unseen can itself goes on to grow as the blast.
    for (auto* r : other.GetComponentsInChildren<Renderer>(true)) r->SetEnabled(false);
    float m = target ? target->explosiveForceMultiplier : 1.0f;
    // The growing can throws what it reaches (the physics world pushes what a growing body
    // overlaps); grown full, it lets go of everything.
    TweenSettings grow;
    grow.time = 1.0f;
    if (target) grow.onComplete = "OnBlastGrown";
    // A multiplier of 1.5 grows the can to a scale of 6, 6, 7.75.
    Tweens::ScaleTo(other, {4 * m, 4 * m, 5.1666665f * m}, grow);
    // "canExploded" does not contain "Explosive", so another contact does not set it off a second
    // time.
    other.SetName("canExploded");
    if (body) {
        body->SetConstraints(body->constraints() | kFreezePosition);
        // The blast has to reach cans held on a table or a board, which are kinematic too, and
        // two kinematic bodies never touch: it stands as a body held still by its constraints,
        // as its own contact rule would leave it at its next touch.
        body->SetConstraints(kFreezeAll);
        body->SetUseGravity(false);
        body->SetKinematic(false);
    }
    TweenSettings drop;
    drop.time = 0.3f;
    // At a time scale of 1 the drop begins 0.2 seconds after the one-second growth has ended.
    drop.delay = 1.2f;
    drop.ease = Ease::easeInBack;
    drop.ignoreTimeScale = true;
    drop.isLocal = true;
    Tweens::MoveTo(other, {0, -100, 0}, drop);
    PlaySound(&SoundFxManager::explosionSound);
    if (!exPlosionParticle.empty()) {
        int count = static_cast<int>(exPlosionParticle.size());
        int index = Random::Range(0, count - 1);
        // A contact may carry no points; the effect then appears at the can's own position.
        Vector3 at =
            contact.points.empty() ? other.transform().position() : contact.points[0].point;
        if (GameObject* tpl = exPlosionParticle[index].Get())
            World::Instantiate(*tpl, at, Quaternion(1, 0, 0, 0));
    } else {
        Log::Error("BallControl has no explosion template");
    }
    if (Camera* main = Camera::main()) World::SendMessage(main->gameObject(), "shakeCam");
}

void BallControl::OnLeaveView() {
    auto* body = GetComponent<Rigidbody>();
    // Gravity stays off until the throw, so a ball still waiting or sliding in is not used up by
    // being out of view.
    if (!GameController::GamePaused && body && body->useGravity()) lateDestroy();
}

void BallControl::lateDestroy() {
    canUpdate = false;
    // Only the first call counts: a ball that strikes a can and then the floor 0.3 seconds later
    // is still replaced 0.8 seconds after the can.
    if (instantiateNextBallCount != 0) return;
    instantiateNextBallCount = 1;
    Invoke("CreateNewBall", 0.8f);
}

void BallControl::CreateNewBall() {
    // An extra ball won during the delay is already counted: a last ball that strikes an "Extra"
    // can takes the count from 1 to 2, and here back to 1, so play goes on.
    ScoreDisplayer::ballsLeftCount -= 1;
    if (ScoreDisplayer::ballsLeftCount < 1) {
        GameController::hasGameEnded = true;
        ScoreDisplayer::ballsLeftCount = 0;
    } else if (GameController* gc = gameController.Get()) {
        if (GameObject* tpl = gc->ballObject.Get())
            if (GameObject* ball =
                    GameController::SafeInstantiate(*tpl, startPosition, Quaternion(1, 0, 0, 0))) {
                ball->SetName("Ball - " + std::to_string(ballUsedCount + 1));
                GameController::SetCurrentBallObject(ball);
            }
    }
    // Stops a running tween before its object goes away.
    removeTween();
    World::Destroy(&gameObject(), 0.1f);
}

void BallControl::removeTween() {
    Tweens::Stop(gameObject());
}

void BallControl::Describe(TypeBuilder<BallControl>& t) {
    // The call names must stay equal to the strings used for slide.onComplete and Invoke, which
    // name these methods as text that the compiler cannot check.
    t.field("ballStartPosition", &BallControl::ballStartPosition)
        .field("xtraPopUp", &BallControl::xtraPopUp)
        .field("exPlosionParticle", &BallControl::exPlosionParticle)
        .field("ballVelocity", &BallControl::ballVelocity)
        .call("OnBallMovedToStartPosition", &BallControl::OnBallMovedToStartPosition)
        .call("lateDestroy", &BallControl::lateDestroy)
        .call("CreateNewBall", &BallControl::CreateNewBall)
        .call("removeTween", &BallControl::removeTween);
}
