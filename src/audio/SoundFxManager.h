#pragma once
// The game's one sound-effect service. It survives scene loads, owns a pool of channels so that
// any object can play a clip with one call, and keeps the sound on/off and effect volume
// settings in the store, telling the ad layer the effective volume whenever one changes.
#include <string>
#include <vector>

#include "audio/PooledAudioSource.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class SoundFxManager : public Component {
public:
    static void Describe(TypeBuilder<SoundFxManager>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static SoundFxManager* GetInstance() { return mInstance; }

    void Play(const AudioClipRef& clip);
    void Play(const AudioClipRef& clip, float volume);
    /// A volume of -1 means globalVolume.
    void Play(const AudioClipRef& clip, float volume, float pitch);
    void PlayRandomPitch(const AudioClipRef& clip, bool shouldRandomizePitch, float volume);
    /// A one-shot over whatever the next channel plays; the channel stays free.
    void PlayRandomClip(const std::vector<AudioClipRef>& clips, bool shouldRandomizePitch);
    void PlayClickSound();
    /// Plays a caller-owned source once; a volume of -1 means globalVolume.
    void Play(AudioSource* source, float volume = -1.0f);
    /// Loops a caller-owned source, also while sound is off.
    void Loop(AudioSource* source, float volume);
    PooledAudioSource* Loop(const AudioClipRef& clip);
    /// Starts the clip looping on a channel (paused while sound is off); the caller stops it.
    PooledAudioSource* Loop(const AudioClipRef& clip, float volume);
    /// Fades every channel that holds the clip down to silence, then stops it.
    void FadeOut(const AudioClipRef& clip);
    bool IsPlaying(const AudioClipRef& clip) const;
    PooledAudioSource* GetAudioSourcePlaying(const AudioClipRef& clip) const;
    void StopAllSounds();
    /// The next free channel in ring order (a looping one only when all loop).
    PooledAudioSource* GetFreeAudioSource();
    virtual void TurnOn(bool shouldTurnOn);
    bool IsOn() const { return mIsOn; }
    void SetGlobalVolume(float volume);
    /// Sets the volume for this run only, from a percentage (a slider's value, truncated).
    void OnSoundVolumeChanged(float percent);
    void PlayMusic();
    void StopMusic();

    // Clip slots the scene fills.
    AudioClipRef forceSound, wallHit, ballThrowSound, explosionSound, cantMoveCardSound,
        joystickNavSound, starSound, screenSplatSound, buttonClickSound, shootingSound,
        startLevelSound, enemyWeakBoxHitSound, levelClearSound, levelFailSound, worldUnlockSound,
        ouchSound, newHighScoreSound, collisionSound, wallCollisionSound, objectFallSound,
        waterSplashSound;
    std::vector<AudioClipRef> bragSounds;
    AudioClipRef explodeSound, burstSound, particleLandingSound, scoreSound, newRowSound, jumpSound,
        jumpFlipSound, jumpHigherSound, crashSound, landingSound, cardClickedSound;
    std::vector<AudioClipRef> cardMatchedInSpareDeckSound;

    float globalVolume = 1.0f;
    std::vector<ComponentRef<PooledAudioSource>> audioSources;
    int currentAudioSourceIndex = 0;
    bool mIsOn = true;
    ComponentRef<AudioSource> musicAudioSource;

    static constexpr int kPoolSize = 32;
    static SoundFxManager* mInstance;
    static void ResetStatics() { mInstance = nullptr; }

private:
    PooledAudioSource* Channel(int index) const;
    void Advance();
    void SetRandomPitch(PooledAudioSource& channel, bool randomize) const;
    Routine Fade(ComponentRef<PooledAudioSource> channel, unsigned take);
    bool duplicate_ = false;
};
