/*
 * Runs one banner showing per enable as a routine that sets the texts, then moves the slider from
 * start to show to end position with waits between. The text comes from the static message, shared
 * by all instances and read once as the routine begins, so it must be set before the object is
 * enabled.
 */
#include "gameplay/messageDisplayer.h"

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

void messageDisplayer::OnEnable() {
    StartRoutine(Banner());
}

namespace {
// The banner slides on real time, so it looks the same whatever the round's time scale.
void Slide(GameObject& slider, const Vector3& to, Ease ease) {
    TweenSettings s;
    s.time = 0.15f;
    s.ease = ease;
    s.ignoreTimeScale = true;
    s.isLocal = true;
    Tweens::MoveTo(slider, to, s);
}
}  // namespace

Routine messageDisplayer::Banner() {
    if (TextMesh* t = messageDisplayerTextMesh.Get()) t->SetText(message);
    if (TextMesh* t = messageDisplayerShadowTextMesh.Get()) t->SetText(message);
    if (GameObject* slider = sliderParent.Get())
        slider->transform().SetLocalPosition(tweenStartPosition);
    co_await WaitGameSeconds(0.01f);
    // The slider is looked up again after a wait, as it may have gone meanwhile.
    if (GameObject* slider = sliderParent.Get())
        Slide(*slider, tweenShowPosition, Ease::easeInBack);
    co_await WaitGameSeconds(1.0f);
    if (GameObject* slider = sliderParent.Get())
        Slide(*slider, tweenEndPosition, Ease::easeInOutBack);
    co_await WaitGameSeconds(1.0f);
    // Switching the object off lets the next activation run OnEnable, and so the banner, again.
    gameObject().SetActive(false);
}

void messageDisplayer::Describe(TypeBuilder<messageDisplayer>& t) {
    t.field("sliderParent", &messageDisplayer::sliderParent)
        .field("messageDisplayerTextMesh", &messageDisplayer::messageDisplayerTextMesh)
        .field("messageDisplayerShadowTextMesh", &messageDisplayer::messageDisplayerShadowTextMesh)
        .field("tweenStartPosition", &messageDisplayer::tweenStartPosition)
        .field("tweenShowPosition", &messageDisplayer::tweenShowPosition)
        .field("tweenEndPosition", &messageDisplayer::tweenEndPosition);
}
