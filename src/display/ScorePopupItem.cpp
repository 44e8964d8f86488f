/*
 * Runs a pop-up through timed calls: BringItForward sets the text and schedules ZoomIn, which
 * schedules ZoomOut, which schedules the destruction. The static delay is shared by all pop-ups
 * and spaces them out.
 */
#include "display/ScorePopupItem.h"

#include <string>

#include "audio/SoundFxManager.h"
#include "platform/Registration.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

float ScorePopupItem::delay = 0.0f;

void ScorePopupItem::Describe(TypeBuilder<ScorePopupItem>& t) {
    t.field("myTextMesh", &ScorePopupItem::myTextMesh)
        .field("myShadowTextMeshLeft", &ScorePopupItem::myShadowTextMeshLeft)
        .field("myShadowTextMeshRight", &ScorePopupItem::myShadowTextMeshRight)
        .call("BringItForward", &ScorePopupItem::BringItForward)
        .call("ZoomIn", &ScorePopupItem::ZoomIn)
        .call("ZoomOut", &ScorePopupItem::ZoomOut);
}

void ScorePopupItem::OnStart() {
    // Puts the shared delay back to one step, for the other pop-ups too.
    delay = kDelayStep;
    transform().SetLocalScale(Vector3(0, 0, 1));
}

void ScorePopupItem::BringItForward(int score) {
    std::string text = std::to_string(score);
    for (auto* ref : {&myTextMesh, &myShadowTextMeshLeft, &myShadowTextMeshRight})
        if (TextMesh* mesh = ref->Get()) mesh->SetText(text);
    // Starting from 0.05, three calls in a row wait 0.05, 0.10 and 0.15 s.
    Invoke("ZoomIn", delay);
    delay += kDelayStep;
}

void ScorePopupItem::ZoomIn() {
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(sound->scoreSound);
    TweenSettings grow;
    grow.time = 0.3f;
    Tweens::ScaleTo(gameObject(), Vector3(1), grow);
    TweenSettings rise;
    rise.time = 1.0f;
    Tweens::MoveBy(gameObject(), Vector3(0, 1.05f, 0), rise);
    // Timed to the end of the 0.3 s growth. The object is removed 0.2 s later, so the rise and the
    // shrink are both cut short.
    Invoke("ZoomOut", 0.3f);
}

void ScorePopupItem::ZoomOut() {
    TweenSettings shrink;
    shrink.time = 0.5f;
    Tweens::ScaleTo(gameObject(), Vector3(0), shrink);
    World::Destroy(&gameObject(), 0.2f);
}
