/*
 * Contacts and calls by name both end in shakeCam, whose cooldown is one static time shared by
 * every instance.
 */
#include "gameplay/shakeCamera.h"

#include "display/PlayerOptions.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tween.h"

void shakeCamera::OnStart() {
    // The static outlives a level while level time restarts, so an old value would block shakes.
    lastTime = 0;
}

void shakeCamera::OnContact(const Contact&) {
    shakeCam();
}

void shakeCamera::shakeCam() {
    float now = static_cast<float>(Time::timeSinceLevelLoad());
    // Starting from 0, this also drops shakes in the level's first 2 s.
    if (now - lastTime <= 2.0f) return;
    lastTime = now;
    // A player who asked for less motion keeps a still view.
    if (PlayerOptions::ReducedMotion()) return;
    TweenSettings s;
    s.time = 0.9f;
    Tweens::ShakePosition(gameObject(), {0.2f, 0.1f, 0}, s);
}

void shakeCamera::Describe(TypeBuilder<shakeCamera>& t) {
    t.call("shakeCam", &shakeCamera::shakeCam);
}
