#include "gameplay/messageDisplayer.h"

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

void messageDisplayer::OnEnable() {
    StartRoutine(Banner());
}

Routine messageDisplayer::Banner() {
    if (TextMesh* t = messageDisplayerTextMesh.Get()) t->SetText(message);
    if (TextMesh* t = messageDisplayerShadowTextMesh.Get()) t->SetText(message);
    GameObject* slider = sliderParent.Get();
    if (slider) slider->transform().SetLocalPosition(tweenStartPosition);
    co_await WaitGameSeconds(0.01f);
    if ((slider = sliderParent.Get())) {
        TweenSettings in;
        in.time = 0.15f;
        in.ease = Ease::easeInBack;
        in.ignoreTimeScale = true;
        in.isLocal = true;
        Tweens::MoveTo(*slider, tweenShowPosition, in);
    }
    co_await WaitGameSeconds(1.0f);
    if ((slider = sliderParent.Get())) {
        TweenSettings out;
        out.time = 0.15f;
        out.ease = Ease::easeInOutBack;
        out.ignoreTimeScale = true;
        out.isLocal = true;
        Tweens::MoveTo(*slider, tweenEndPosition, out);
    }
    co_await WaitGameSeconds(1.0f);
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
