/*
 * Keeps its object moving by a chain of tweens: StartLeg begins one leg, the tween's completion
 * calls changeTarget by name, and that steps targetIndex and calls StartLeg again.
 */
#include "gameplay/lineMover.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Tween.h"

void lineMover::OnStart() {
    StartLeg();
}

void lineMover::StartLeg() {
    if (targets.empty()) return;
    if (targetIndex < 0 || targetIndex >= static_cast<int>(targets.size())) targetIndex = 0;
    // The markers only mark the path; nobody should see them.
    for (auto& t : targets)
        if (GameObject* marker = t.Get())
            for (auto* r : marker->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(false);
    GameObject* target = targets[targetIndex].Get();
    // An empty target ends the chain, since without a tween nothing calls changeTarget.
    if (!target) return;
    TweenSettings s;
    s.time = speed;
    s.ease = Ease::linear;
    s.name = "line" + std::to_string(gameObject().id().index);
    s.onComplete = "changeTarget";
    Tweens::MoveTo(gameObject(), target->transform().position(), s);
}

void lineMover::changeTarget() {
    targetIndex += 1;
    // Wraps round: with three targets the index runs 0, 1, 2, 0.
    if (targetIndex >= static_cast<int>(targets.size())) targetIndex = 0;
    StartLeg();
}

void lineMover::Describe(TypeBuilder<lineMover>& t) {
    t.field("targets", &lineMover::targets)
        .field("speed", &lineMover::speed)
        .field("targetIndex", &lineMover::targetIndex)
        .call("changeTarget", &lineMover::changeTarget);
}
