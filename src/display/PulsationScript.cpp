/*
 * Runs two scale tweens that start each other: Grow ends by calling Shrink, and Shrink by calling
 * Grow. The links are method names held in strings, so a renamed method needs them changed too.
 */
#include "display/PulsationScript.h"

#include "platform/Random.h"
#include "platform/Registration.h"
#include "platform/Tween.h"

void PulsationScript::Describe(TypeBuilder<PulsationScript>& t) {
    t.field("originalScale", &PulsationScript::originalScale)
        .call("Grow", &PulsationScript::Grow)
        .call("Shrink", &PulsationScript::Shrink);
}

void PulsationScript::OnStart() {
    originalScale = transform().localScale();
    Invoke("Grow", static_cast<float>(Random::Range(0, 3)));
}

namespace {
void ScaleXY(GameObject& object, const Vector3& target, const char* then) {
    TweenSettings s;
    s.time = PulsationScript::kHalfPeriod;
    s.ease = Ease::easeOutExpo;
    s.onComplete = then;
    // the depth scale is left as it is
    Tweens::ScaleTo(object, Vector3(target.x, target.y, object.transform().localScale().z), s);
}
}  // namespace

// Both targets derive from the scale saved in OnStart, so cycles do not drift: 1 goes to 1.5 and
// back to 1.
void PulsationScript::Grow() {
    ScaleXY(gameObject(), originalScale + Vector3(kGrowBy, kGrowBy, 0), "Shrink");
}

void PulsationScript::Shrink() {
    ScaleXY(gameObject(), originalScale, "Grow");
}
