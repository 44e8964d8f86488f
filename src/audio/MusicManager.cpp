/*
 * Keeps one music player alive across scene loads and drives the audio source on its object. Two
 * shared flags steer it: mIsOn says whether music is wanted, mAudioHasBegin whether the current
 * track has been started. Swapping a track clears the second flag and then calls TurnOn, which
 * starts playback only if music is wanted. The on/off choice and the volume are kept in the store,
 * and each change of either is passed on to the ads.
 */
#include "audio/MusicManager.h"

#include "ads/AdMobController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/World.h"

MusicManager* MusicManager::mInstance = nullptr;
bool MusicManager::mAudioHasBegin = false;
bool MusicManager::mIsOn = true;
bool MusicManager::mWasOnBeforeLosingFocus = true;

namespace {
constexpr const char* kMusicIsOnKey = "musicIsOn";
constexpr const char* kMusicVolumeKey = "musicVolume";
// From volume 0.5 a fade lasts 10 s.
constexpr float kFadePerSecond = 0.05f;
}  // namespace

void MusicManager::ResetStatics() {
    mInstance = nullptr;
    mAudioHasBegin = false;
    mIsOn = true;
    mWasOnBeforeLosingFocus = true;
}

void MusicManager::Describe(TypeBuilder<MusicManager>& t) {
    t.field("defaultMusicAudioClip", &MusicManager::defaultMusicAudioClip)
        .field("levelMusic", &MusicManager::levelMusic)
        .field("globalVolume", &MusicManager::globalVolume)
        .call("SwapToDefaultMusic", &MusicManager::SwapToDefaultMusic)
        .call("StopMusic", &MusicManager::StopMusic)
        .call("FadeOutMusic", &MusicManager::FadeOutMusic)
        .call("StopFadingOut", &MusicManager::StopFadingOut)
        .call("SetGlobalVolume", &MusicManager::SetGlobalVolume);
}

void MusicManager::OnCreate() {
    // Music is on unless the store says exactly "false" (unlike sound, which needs "true").
    mIsOn = !Store::HasKey(kMusicIsOnKey) || Store::GetString(kMusicIsOnKey) != "false";
    mWasOnBeforeLosingFocus = mIsOn;
    // The manager decides when the music starts, not the source's own start step.
    if (auto* own = GetComponent<AudioSource>()) own->playOnStart = false;
    // A second manager, such as one from a reloaded scene, destroys itself and leaves the first
    // one playing. The flag keeps its later OnStart and OnFocus calls from touching the shared
    // state.
    if (mInstance && mInstance != this) {
        duplicate_ = true;
        World::Destroy(&gameObject());
        return;
    }
    mInstance = this;
    globalVolume = Store::GetFloat(kMusicVolumeKey, 0.5f);
    World::KeepAcrossLoads(gameObject());
}

void MusicManager::OnStart() {
    if (duplicate_) return;
    if (mIsOn) TurnOn(true, true);
}

void MusicManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live manager.
    if (mInstance == this) mInstance = nullptr;
}

// Goes through the live manager, so a call made on a duplicate still reaches the source that is
// playing.
AudioSource* MusicManager::Source() const {
    const MusicManager* live = mInstance ? mInstance : this;
    return live->GetComponent<AudioSource>();
}

void MusicManager::TurnOn(bool shouldTurnOn, bool shouldSaveToPref) {
    mIsOn = shouldTurnOn;
    if (shouldSaveToPref) Store::SetString(kMusicIsOnKey, mIsOn ? "true" : "false");
    if (!mIsOn) StopMusic();
    AudioSource* source = Source();
    // Turning music on while it is already running does not restart the track. The flag is set
    // even when the source has no clip, so a new track has to come through a swap, which clears
    // it.
    if (mIsOn && !mAudioHasBegin && source) {
        mAudioHasBegin = true;
        if (source->clip) {
            source->volume = globalVolume;
            source->Play();
        }
    }
    AdMobController::SetMusicVolume(mIsOn ? globalVolume : 0.0f);
}

AudioClipRef MusicManager::GetPlayingAudioClip() const {
    if (!mAudioHasBegin) return nullptr;
    AudioSource* source = Source();
    return source ? source->clip : nullptr;
}

void MusicManager::SwapMusic(const AudioClipRef& musicClip, float time) {
    StopMusic();
    if (AudioSource* source = Source()) {
        source->clip = musicClip;
        mAudioHasBegin = false;
        source->loop = true;
        // Always set, 0 included: a start position left from an earlier swap while music was
        // off would otherwise start this track part-way in.
        if (musicClip) source->SetTime(time);
        source->volume = globalVolume;
    }
    // Passes the current setting back in, unsaved: the new track starts if music is on, otherwise
    // it waits in the source until music is turned on.
    TurnOn(mIsOn, false);
}

void MusicManager::SwapToDefaultMusic() {
    AudioSource* source = Source();
    if (source) source->Stop();
    // With no default clips the source keeps its present clip, which the TurnOn below starts again
    // if music is on.
    if (source && !defaultMusicAudioClip.empty()) {
        int pick = Random::Range(0, static_cast<int>(defaultMusicAudioClip.size()));
        source->clip = defaultMusicAudioClip[static_cast<std::size_t>(pick)];
        source->loop = true;
        source->volume = globalVolume;
    }
    mAudioHasBegin = false;
    TurnOn(mIsOn, false);
}

void MusicManager::StopMusic() {
    if (!mAudioHasBegin) return;
    mAudioHasBegin = false;
    if (AudioSource* source = Source()) source->Stop();
}

// Lowers the volume a little each frame, scaled by frame time so the length does not depend on
// frame rate. The last step can land just below zero, hence the <= test. Only the source's volume
// changes; globalVolume stays, so the next swap plays at full setting again.
Routine MusicManager::Fade() {
    while (true) {
        AudioSource* source = Source();
        if (!source) co_return;
        if (source->volume <= 0.0f) {
            StopMusic();
            source->clip = nullptr;
            co_return;
        }
        source->volume -= kFadePerSecond * Time::deltaTime();
        co_await NextFrame();
    }
}

void MusicManager::FadeOutMusic() {
    if (Source()) StartRoutine(Fade());
}

void MusicManager::StopFadingOut() {
    // Leaves the source at whatever volume the fade had reached.
    StopAllRoutines();
}

void MusicManager::SetGlobalVolume(float volume) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Log::Error("MusicManager: volume {} is outside 0..1; keeping {}", volume, globalVolume);
        return;
    }
    if (AudioSource* source = Source()) {
        source->volume = volume;
        globalVolume = volume;
    }
    Store::SetFloat(kMusicVolumeKey, globalVolume);
    AdMobController::SetMusicVolume(mIsOn ? globalVolume : 0.0f);
}

void MusicManager::OnFocus(bool focused) {
    if (duplicate_) return;
    if (!focused) {
        // A second loss without a gain in between must not forget that music was on.
        if (focusLost_) return;
        focusLost_ = true;
        mWasOnBeforeLosingFocus = mIsOn;
        // Not saved, so losing focus never overwrites the player's stored choice.
        TurnOn(false, false);
    } else {
        if (!focusLost_) return;
        focusLost_ = false;
        TurnOn(mWasOnBeforeLosingFocus, false);
    }
}
