#include "gameplay/xtraPopUp.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/World.h"

void xtraPopUp::OnStart() {
    TweenSettings grow;
    grow.time = 0.8f;
    grow.ease = Ease::easeInOutBack;
    grow.onComplete = "OnGrown";
    Tweens::ScaleTo(gameObject(), {2.4f, 2.4f, 0.001f}, grow);
}

void xtraPopUp::OnGrown() {
    TweenSettings fade;
    fade.time = 2.7f;
    fade.ease = Ease::easeInOutBack;
    fade.onComplete = "OnFaded";
    Tweens::FadeTo(gameObject(), 0.0f, fade);
}

void xtraPopUp::OnFaded() {
    World::Destroy(&gameObject());
}

void xtraPopUp::Describe(TypeBuilder<xtraPopUp>& t) {
    t.call("OnGrown", &xtraPopUp::OnGrown).call("OnFaded", &xtraPopUp::OnFaded);
}
