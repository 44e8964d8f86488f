/*
 * Registers the audio components and a reset that puts the master volume back to 1, lifts the
 * pause and empties the clip cache.
 */
#include "engine/openal/AudioTypes.h"

#include "platform/Audio.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"

void RegisterAudioTypes() {
    // A registered AudioSource marks the work as done, so the reset is not added twice.
    if (TypeRegistry::Of<AudioSource>()) return;
    TypeRegistry::Register<AudioSource, Component>("AudioSource");
    TypeRegistry::Register<AudioListener, Component>("AudioListener");
    StaticReset::Register([] {
        Audio::SetMasterVolume(1.0f);
        Audio::SetPaused(false);
        AudioClip::ClearCache();
    });
}
