/*
 * Moves the figure along its script each frame and settles its fate in two steps. A contact marks
 * it touched and starts the death once; leaving the view then scores a touched figure and lets an
 * untouched one escape.
 */
#include "gameplay/MonsterTargetControl.h"

#include "audio/SoundFxManager.h"
#include "gameplay/GameController.h"
#include "platform/Animation.h"
#include "platform/Contact.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

void MonsterTargetControl::OnFrame() {
    ScriptedMotion();
}

void MonsterTargetControl::OnContact(const Contact& contact) {
    GameObject* other = contact.other;
    if (!other) return;
    const std::string& name = other->name();
    // Barriers are left out before touched_ is set, so brushing one does not turn an escape into a
    // score.
    if (name.find("Barrier") != std::string::npos) return;
    touched_ = true;
    if (name.find("Ball") != std::string::npos)
        GameController::numberOfTargetsCollidedWithCurrentBall += 1;
    if (shouldStopMovingWhenDead) speed = Vector3(0);
    if (isKilled) return;
    if (hitSound && SoundFxManager::mInstance) SoundFxManager::mInstance->Play(hitSound, 1.0f);
    if (Rigidbody* body = theBody.Get()) body->AddForce({0, 0, -3});
    if (auto* anim = GetComponent<Animation>()) {
        // Set only when there is an animation to play; from then on, further contacts stop at the
        // check above and bring no sound or recoil.
        isKilled = true;
        anim->Play(deadAnimationName);
    }
}

void MonsterTargetControl::OnOutOfSight() {
    if (touched_)
        Score("out of view");
    else
        Escape(escapedMonsterPopup.Get());
}

void MonsterTargetControl::Describe(TypeBuilder<MonsterTargetControl>& t) {
    t.field("shouldStopMovingWhenDead", &MonsterTargetControl::shouldStopMovingWhenDead)
        .field("escapedMonsterPopup", &MonsterTargetControl::escapedMonsterPopup);
}
