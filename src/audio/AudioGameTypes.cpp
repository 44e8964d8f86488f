/*
 * Registers the audio component types and their static resets. One registered type stands for the
 * whole group, so a repeated call returns before adding any type or reset a second time.
 */
#include "audio/AudioGameTypes.h"

#include "audio/MusicManager.h"
#include "audio/PooledAudioSource.h"
#include "audio/SoundFxManager.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"

void RegisterAudioGameTypes() {
    if (TypeRegistry::Of<SoundFxManager>()) return;
    TypeRegistry::Register<PooledAudioSource, Component>("PooledAudioSource");
    TypeRegistry::Register<SoundFxManager, Component>("SoundFxManager");
    TypeRegistry::Register<MusicManager, Component>("MusicManager");
    StaticReset::Register(&SoundFxManager::ResetStatics);
    StaticReset::Register(&MusicManager::ResetStatics);
}
