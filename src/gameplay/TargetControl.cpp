/*
 * Carries one target from its start to its removal: it is counted into the round, kept awake, and
 * its contacts, lost visibility or escape become a change of the round's counters. Contacts, the
 * view callbacks and the repeating sleep check lead to Score, while Escape is the way out that
 * costs the player a ball; pointsAdded lets only the first of them count a can. The counters are
 * statics of GameController and ScoreDisplayer, shared by all targets. A static list of started
 * targets lets a touch on one wake the others.
 */
#include "gameplay/TargetControl.h"

#include <cmath>

#include "audio/SoundFxManager.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/RoundPopups.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Looks at the direct parent only and matches the literal letter for letter, so a scene object has
// to carry exactly this spelling to count as a platform. A target without a parent gives false.
bool OnPlatform(const GameObject& o) {
    const Transform* p = o.transform().parent();
    return p && Contains(p->gameObject().name(), "platfrom");
}
}  // namespace

void TargetControl::OnStart() {
    if (!myRenderer) {
        Renderer* own = GetComponent<Renderer>();
        // An enabled renderer on the object itself wins; otherwise the first active child mesh is
        // taken. With neither, myRenderer stays empty and CheckSleeping skips its visibility test.
        if (!own || !own->enabled()) {
            own = nullptr;
            for (auto* r : gameObject().GetComponentsInChildren<MeshRenderer>())
                if (r->isActiveAndEnabled()) {
                    own = r;
                    break;
                }
        }
        myRenderer = ComponentRef<Renderer>(own);
    }
    theBody = ComponentRef<Rigidbody>(GetComponent<Rigidbody>());
    startRotation = transform().localRotation();
    pointsAdded = false;
    if (gameObject().CompareTag("Can")) GameController::OnScreenCansCount += 1;
    auto* source = GetComponent<AudioSource>();
    if (!source) source = gameObject().AddComponent<AudioSource>();
    if (source) {
        source->playOnStart = false;
        source->Stop();
    }
    // A kinematic body ignores forces and gravity, so a can on a platform keeps its place under
    // the parent until OnContact frees it.
    if (OnPlatform(gameObject()))
        if (Rigidbody* body = theBody.Get()) {
            body->SetKinematic(true);
            body->SetUseGravity(false);
        }
    started_.push_back(ComponentRef<TargetControl>(this));
    // Starts the repeating check: CheckSleeping arms itself again under the same name until the
    // target is scored.
    Invoke("CheckSleeping", checkSleepIntervalInSeconds);
}

void TargetControl::ScriptedMotion() {
    Rigidbody* body = theBody.Get();
    // The limit is on the squared length, so a speed below 0.00001 units per second counts as
    // standing still. A speed of 2 over a 0.02 s frame moves the target 0.04 units. Once OnContact
    // makes the body dynamic this motion ends and physics alone moves it.
    if (body && body->isKinematic() && glm::dot(speed, speed) >= 1e-10f)
        transform().SetPosition(transform().position() + speed * Time::deltaTime());
}

void TargetControl::OnFrame() {
    ScriptedMotion();
}

void TargetControl::OnEnterView() {
    seen_ = true;
}

void TargetControl::OnLeaveView() {
    // An escape's shake swings the view past the cans at its edge; they have not moved. One
    // really knocked out of view is caught by the periodic check once the camera is back.
    if (!GameController::IsScreenShaking()) Score("out of view");
}

void TargetControl::PlayDeadAnimation() {
    if (auto* anim = GetComponent<Animation>()) anim->Play(deadAnimationName);
}

void TargetControl::OnContact(const Contact& contact) {
    GameObject* other = contact.other;
    if (!other) return;
    const std::string otherName = other->name();
    touched_ = true;
    WakeUpAllTargets();
    if (Rigidbody* body = theBody.Get()) {
        body->SetUseGravity(true);
        body->SetKinematic(false);
    }
    if (Contains(otherName, "Ball")) GameController::numberOfTargetsCollidedWithCurrentBall += 1;
    if (pointsAdded && Contains(otherName, "Ball")) speed = Vector3(0);
    PlayDeadAnimation();
    // Runs once for a can: the new parent is "Targets", or none when that object is missing, so
    // OnPlatform no longer holds at the next contact. The tweens go because they would keep moving
    // the can against the physics.
    if (OnPlatform(gameObject()) && !Contains(gameObject().name(), "Exploded")) {
        if (Rigidbody* body = theBody.Get()) {
            body->SetKinematic(false);
            body->SetUseGravity(true);
            body->AddForce(other->transform().forward() * 80.0f);
        }
        for (auto* t : gameObject().GetComponents<Tween>()) World::Destroy(t);
        GameObject* targets = World::Find("Targets");
        transform().SetParent(targets ? &targets->transform() : nullptr, true);
    }
    if (Contains(other->tag(), "SideObj")) {
        // The shift is along the can's own y axis, not the world's. Nothing is scored here; the
        // visibility paths do that once the can is out of view.
        transform().Translate({0, -100, 0}, Space::Self);
    } else if ((Contains(otherName, "Exploded") || Contains(otherName, "floor")) &&
               !gameObject().CompareTag("FlooredObject")) {
        GroundSound(0.3f);
        Score(Contains(otherName, "floor") ? "floor" : "explosion");
    } else {
        GroundSound(0.9f);
    }
}

// Plays at the current volume and then scales it, so repeated knocks fade: with a factor of 0.9 a
// volume of 1 gives 1, 0.9, 0.81. The scaling also applies when no sound is played, as before the
// first throw.
void TargetControl::GroundSound(float factor) {
    if (hitGroundSound && BallControl::ballUsedCount > 0 && SoundFxManager::mInstance)
        SoundFxManager::mInstance->Play(hitGroundSound, soundVolume);
    soundVolume *= factor;
}

void TargetControl::addPoints() {
    // Called from outside when the ball itself decides the can is done (an extra-ball can).
    Score("struck");
}

// Only a target tagged "Can" changes the counters and sets pointsAdded, matching the count made in
// OnStart. Anything else is just removed after the delay, and a further call asks for the removal
// again.
void TargetControl::Score(const char* reason) {
    if (pointsAdded) return;
    if (gameObject().CompareTag("Can")) {
        ScoreDisplayer::pointsGainedCount += 1;
        GameController::numberOfTargetsHitWithCurrentBall += 1;
        pointsAdded = true;
        // Lowered before the trace, which reports the cans left after this one.
        GameController::OnScreenCansCount -= 1;
        TraceScored(reason);
        if (RoundPopups* popups = World::FindObjectOfType<RoundPopups>())
            popups->CanScored(transform().position());
    }
    World::Destroy(&gameObject(), 2.0f);
}

// Subclasses can replace this to treat a lost target differently; it is reached from CheckSleeping
// only, as OnLeaveView calls Score directly.
void TargetControl::OnOutOfSight() {
    Score("out of view");
}

void TargetControl::Escape(const GameObject* popup) {
    if (pointsAdded) return;
    if (popup)
        if (Camera* cam = Camera::main()) {
            // The point lies at the middle of the width, 70% of the height and a depth of 20: on
            // an 800 by 1000 screen that is (400, 700, 20).
            Vector3 screenPoint(std::floor(static_cast<float>(Screen::width()) / 2.0f),
                                0.7f * static_cast<float>(Screen::height()), 20.0f);
            World::Instantiate(*popup, cam->ScreenToWorldPoint(screenPoint),
                               Quaternion(1, 0, 0, 0));
        }
    pointsAdded = true;
    GameController::OnScreenCansCount -= 1;
    GameController::numberOfMissedMovingEnemies += 1;
    // With 3 cans and 1 ball left, an escape leaves 2 cans and no ball, which ends the round
    // although cans still stand. Losing the last can ends it as well.
    ScoreDisplayer::ballsLeftCount -= 1;
    TraceScored("escaped");
    if (GameController* gc = World::FindObjectOfType<GameController>()) gc->ShakeScreen();
    if (ScoreDisplayer::ballsLeftCount < 1) {
        GameController::hasGameEnded = true;
        ScoreDisplayer::ballsLeftCount = 0;
    }
    if (GameController::OnScreenCansCount < 1) GameController::hasGameEnded = true;
    World::Destroy(&gameObject(), 1.0f);
}

void TargetControl::TraceScored(const char* reason) const {
    Trace::Event("target scored",
                 {{"object", gameObject().name()},
                  {"reason", std::string(reason)},
                  {"cansLeft", static_cast<long long>(GameController::OnScreenCansCount)},
                  {"points", static_cast<long long>(ScoreDisplayer::pointsGainedCount)}});
}

void TargetControl::PlayHitSound() {
    if (hitSound && BallControl::ballUsedCount > 0 && SoundFxManager::mInstance)
        SoundFxManager::mInstance->Play(hitSound);
}

void TargetControl::CheckSleeping() {
    if (pointsAdded) return;
    if (Rigidbody* body = theBody.Get())
        if (body->IsSleeping()) body->WakeUp();
    // Only a can that has been in view can leave it: on a screen too narrow to show the play
    // field, cans that were never seen would otherwise win the round with no throw.
    if (Renderer* r = myRenderer.Get()) {
        if (r->isVisible())
            seen_ = true;
        else if (seen_ && !GameController::IsScreenShaking())
            OnOutOfSight();
    }
    // Tested again because OnOutOfSight may have scored the can during this very call; the check
    // then stops repeating.
    if (pointsAdded) return;
    Invoke("CheckSleeping", checkSleepIntervalInSeconds);
}

void TargetControl::WakeUpAllTargets() {
    if (wokenInStep_ == Physics::stepCount()) return;
    wokenInStep_ = Physics::stepCount();
    // The loop below uses each reference without a null test, so references to targets already
    // gone have to be dropped first.
    std::erase_if(started_, [](const ComponentRef<TargetControl>& t) { return !t.Get(); });
    for (const auto& ref : started_) {
        TargetControl* t = ref.Get();
        if (Rigidbody* body = t->theBody.Get())
            if (!body->isKinematic()) body->WakeUp();
    }
}

void TargetControl::OnBlastGrown() {
    for (auto* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
}

void TargetControl::OnDestroy() {
    // Leaves the list before waking the rest, so the walk never reaches the object being
    // destroyed. Cans that rested on it need the wake to start falling.
    std::erase(started_, ComponentRef<TargetControl>(this));
    WakeUpAllTargets();
}

void TargetControl::Describe(TypeBuilder<TargetControl>& t) {
    t.field("hitSound", &TargetControl::hitSound)
        .field("hitGroundSound", &TargetControl::hitGroundSound)
        .field("soundVolume", &TargetControl::soundVolume)
        .field("explosiveForceMultiplier", &TargetControl::explosiveForceMultiplier)
        .field("deadAnimationName", &TargetControl::deadAnimationName)
        .field("speed", &TargetControl::speed)
        .field("myRenderer", &TargetControl::myRenderer)
        .field("checkSleepIntervalInSeconds", &TargetControl::checkSleepIntervalInSeconds)
        .call("addPoints", &TargetControl::addPoints)
        .call("PlayHitSound", &TargetControl::PlayHitSound)
        .call("CheckSleeping", &TargetControl::CheckSleeping)
        .call("WakeUpAllTargets", &TargetControl::WakeUpAllTargets)
        .call("OnBlastGrown", &TargetControl::OnBlastGrown);
}
