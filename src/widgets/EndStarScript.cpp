/*
 * Pops a star with two scale tweens chained by method name: StartGlowing grows it from zero, and
 * the first tween's completion callback shrinks it back to the recorded size. OnStart has to
 * record that size before the first pop, since both targets are computed from it.
 */
#include "widgets/EndStarScript.h"

#include "audio/SoundFxManager.h"
#include "platform/AudioSource.h"
#include "platform/Registration.h"
#include "platform/Renderer.h"
#include "platform/Tween.h"

void EndStarScript::Describe(TypeBuilder<EndStarScript>& t) {
    t.field("originalScale", &EndStarScript::originalScale)
        .call("Show", &EndStarScript::Show)
        .call("Hide", &EndStarScript::Hide)
        .call("StartGlowing", &EndStarScript::StartGlowing)
        .call("onGlowCompleteCallBack", &EndStarScript::onGlowCompleteCallBack)
        .call("onGlow2CompleteCallBack", &EndStarScript::onGlow2CompleteCallBack);
}

void EndStarScript::OnStart() {
    originalScale = transform().localScale();
}

void EndStarScript::Show() {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(true);
}

// Only the renderer is switched; the object itself stays active.
void EndStarScript::Hide() {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(false);
}

namespace {
// Only x and y grow: the depth scale stays 0 from the pop's start.
void BounceTo(GameObject& star, const Vector3& scale, float time, const char* then) {
    TweenSettings s;
    s.time = time;
    s.ease = Ease::easeOutBounce;
    s.onComplete = then;
    Tweens::ScaleTo(star, Vector3(scale.x, scale.y, 0), s);
}
}  // namespace

void EndStarScript::StartGlowing() {
    Show();
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        if (auto* source = GetComponent<AudioSource>()) sound->Play(source);
    // The tween starts from the current scale, so it is zeroed first. A star of scale 0.4 then
    // grows to 1.0 in 0.2 seconds and returns to 0.4 in 0.3.
    transform().SetLocalScale(Vector3(0));
    BounceTo(gameObject(), originalScale * 2.5f, 0.2f, "onGlowCompleteCallBack");
}

void EndStarScript::onGlowCompleteCallBack() {
    BounceTo(gameObject(), originalScale, 0.3f, "onGlow2CompleteCallBack");
}
