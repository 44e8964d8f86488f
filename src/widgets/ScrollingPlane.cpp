/*
 * Moves the column from pointer events and lets OnFrame finish the motion. Dragging shifts the
 * plane directly; the release turns the average speed since the press into mousePosDiff and sets
 * bTranslating. OnFrame acts only while that flag is set, so the limits are not enforced during a
 * drag, and a new press ends the coasting by clearing it.
 */
#include "widgets/ScrollingPlane.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Registration.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"

void ScrollingPlane::Describe(TypeBuilder<ScrollingPlane>& t) {
    t.field("bottomBar", &ScrollingPlane::bottomBar);
}

void ScrollingPlane::OnStart() {
    // Has to be read before the tween below moves the plane, because OnFrame uses it as the limit.
    v3TopPos = transform().position();
    PassThroughPlane::OnStart();
    float stored = Store::GetFloat("lastWorldSelectScrollYPos", 0);
    // 0 doubles as "nothing stored"; the column then stays at its top position.
    if (stored != 0) {
        TweenSettings s;
        s.time = 0.5f;
        s.ease = Ease::easeOutBack;
        s.onComplete = "OnDoneTweening";
        Tweens::MoveTo(gameObject(), Vector3(v3TopPos.x, stored, v3TopPos.z), s);
    }
}

void ScrollingPlane::OnPointerPress() {
    bTranslating = false;
    v3StartPos = v3LastPos = GetHitPoint();
    fStartTime = static_cast<float>(Time::time());
}

void ScrollingPlane::OnPointerDrag() {
    Vector3 p = GetHitPoint();
    transform().SetPosition(transform().position() + Vector3(0, p.y - v3LastPos.y, 0));
    v3LastPos.y = p.y;
}

void ScrollingPlane::OnPointerRelease() {
    // Example: 2 units in 0.5 s at a frame time of 0.02 s gives 0.02 * 2 / 0.5 = 0.08 units per
    // frame.
    Vector3 p = GetHitPoint();
    float e = static_cast<float>(Time::time()) - fStartTime;
    float dt = Time::deltaTime();
    // A press and release in one frame, or while game time stands still, has no speed to
    // carry on with (dividing by the zero duration would throw the column to infinity).
    if (e > 0)
        v3Delta = dt * Vector3((v3LastPos.x - v3StartPos.x) / e, (p.y - v3StartPos.y) / e,
                               (v3LastPos.z - v3StartPos.z) / e);
    else
        v3Delta = Vector3(0);
    mousePosDiff = v3Delta.y;
    bTranslating = true;
}

void ScrollingPlane::OnFrame() {
    if (!bTranslating) return;
    transform().SetPosition(transform().position() + Vector3(0, mousePosDiff, 0));
    if (mousePosDiff != 0) mousePosDiff *= 0.89f;
    if (std::fabs(mousePosDiff) < 0.00001f) {
        bTranslating = false;
        Trace::Event("list scrolled", {{"plane", name()}, {"y", double(transform().position().y)}});
    }
    const auto* renderer = GetComponent<Renderer>();
    float height = renderer ? renderer->bounds().size().y : 0;
    float y = transform().position().y;
    if (y < v3TopPos.y) {
        mousePosDiff = (v3TopPos.y - y) / 20;
    } else if (GameObject* bar = bottomBar.Get()) {
        float barY = bar->transform().position().y;
        // With the bar at -5, a height of 20 and y at 7, the column's lower edge is at -3, above
        // the bar, so the step becomes (-5 + 10 - 7) / 20 = -0.1, downwards.
        if (barY < y - height / 2) mousePosDiff = (barY + height / 2 - y) / 20;
    }
}
