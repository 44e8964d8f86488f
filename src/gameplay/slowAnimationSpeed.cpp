#include "gameplay/slowAnimationSpeed.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void slowAnimationSpeed::OnStart() {
    auto* anim = GetComponent<Animation>();
    if (!anim) return;
    // The animation component plays one clip at a time at one rate, so the rate is the clip's.
    if (anim->Length(animName) <= 0) {
        Log::Error("slowAnimationSpeed on {}: no animation '{}'", gameObject().path(), animName);
        return;
    }
    anim->speed = speed;
}

void slowAnimationSpeed::Describe(TypeBuilder<slowAnimationSpeed>& t) {
    t.field("animName", &slowAnimationSpeed::animName).field("speed", &slowAnimationSpeed::speed);
}
