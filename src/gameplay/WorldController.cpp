/*
 * Chooses from the sound setting whether the AudioSource on the same object sounds; both public
 * calls read the setting afresh and hand the choice to PlayOrStop, so no state is kept between
 * them.
 */
#include "gameplay/WorldController.h"

#include "audio/SoundFxManager.h"
#include "platform/AudioSource.h"
#include "platform/Registration.h"

void WorldController::Describe(TypeBuilder<WorldController>& t) {
    t.call("ProcessBackgroundAudioClip", &WorldController::ProcessBackgroundAudioClip)
        .call("ProcessBackgroundAudioClipBeforeToggle",
              &WorldController::ProcessBackgroundAudioClipBeforeToggle);
}

void WorldController::OnStart() {
    ProcessBackgroundAudioClip();
}

namespace {
bool SoundIsOn() {
    SoundFxManager* sound = SoundFxManager::GetInstance();
    return sound && sound->IsOn();
}
}  // namespace

void WorldController::PlayOrStop(bool play) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    // With no manager SoundIsOn is false, so the before-toggle call asks to play; the source is
    // stopped all the same.
    SoundFxManager* sound = SoundFxManager::GetInstance();
    if (play && sound)
        sound->Play(source);
    else
        source->Stop();
}

void WorldController::ProcessBackgroundAudioClip() {
    PlayOrStop(SoundIsOn());
}

void WorldController::ProcessBackgroundAudioClipBeforeToggle() {
    PlayOrStop(!SoundIsOn());
}
