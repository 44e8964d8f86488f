/*
 * Plays sound effects through a ring of channels made as children of one manager, the first to be
 * created. A clip call normally passes the on/off check, takes a channel from GetFreeAudioSource,
 * sets pitch and volume and starts the clip; loops skip that check and wait paused instead.
 * One-shots started through a channel free it by its own timer, while a loop holds its channel
 * until it is stopped or taken over. Fades run as routines that remember the channel's take count,
 * so they let go once another sound has the channel.
 */
#include "audio/SoundFxManager.h"

#include "ads/AdMobController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/World.h"

SoundFxManager* SoundFxManager::mInstance = nullptr;

namespace {
// Renaming either key would orphan the saved setting, and the next start would fall back to sound
// on at volume 1.0.
constexpr const char* kSoundIsOnKey = "soundIsOn";
constexpr const char* kSoundVolumeKey = "soundVolume";
// A sound at full volume fades out in 8 s.
constexpr float kFadePerSecond = 0.125f;
}  // namespace

// The quoted names are what lookups by name go through, so renaming a member must leave its text
// here alone. The on/off flag and the ring position are not registered; OnCreate gives them their
// values.
void SoundFxManager::Describe(TypeBuilder<SoundFxManager>& t) {
    t.field("forceSound", &SoundFxManager::forceSound)
        .field("wallHit", &SoundFxManager::wallHit)
        .field("ballThrowSound", &SoundFxManager::ballThrowSound)
        .field("explosionSound", &SoundFxManager::explosionSound)
        .field("cantMoveCardSound", &SoundFxManager::cantMoveCardSound)
        .field("joystickNavSound", &SoundFxManager::joystickNavSound)
        .field("starSound", &SoundFxManager::starSound)
        .field("screenSplatSound", &SoundFxManager::screenSplatSound)
        .field("buttonClickSound", &SoundFxManager::buttonClickSound)
        .field("shootingSound", &SoundFxManager::shootingSound)
        .field("startLevelSound", &SoundFxManager::startLevelSound)
        .field("enemyWeakBoxHitSound", &SoundFxManager::enemyWeakBoxHitSound)
        .field("levelClearSound", &SoundFxManager::levelClearSound)
        .field("levelFailSound", &SoundFxManager::levelFailSound)
        .field("worldUnlockSound", &SoundFxManager::worldUnlockSound)
        .field("ouchSound", &SoundFxManager::ouchSound)
        .field("newHighScoreSound", &SoundFxManager::newHighScoreSound)
        .field("collisionSound", &SoundFxManager::collisionSound)
        .field("wallCollisionSound", &SoundFxManager::wallCollisionSound)
        .field("objectFallSound", &SoundFxManager::objectFallSound)
        .field("waterSplashSound", &SoundFxManager::waterSplashSound)
        .field("bragSounds", &SoundFxManager::bragSounds)
        .field("explodeSound", &SoundFxManager::explodeSound)
        .field("burstSound", &SoundFxManager::burstSound)
        .field("particleLandingSound", &SoundFxManager::particleLandingSound)
        .field("scoreSound", &SoundFxManager::scoreSound)
        .field("newRowSound", &SoundFxManager::newRowSound)
        .field("jumpSound", &SoundFxManager::jumpSound)
        .field("jumpFlipSound", &SoundFxManager::jumpFlipSound)
        .field("jumpHigherSound", &SoundFxManager::jumpHigherSound)
        .field("crashSound", &SoundFxManager::crashSound)
        .field("landingSound", &SoundFxManager::landingSound)
        .field("cardClickedSound", &SoundFxManager::cardClickedSound)
        .field("cardMatchedInSpareDeckSound", &SoundFxManager::cardMatchedInSpareDeckSound)
        .field("globalVolume", &SoundFxManager::globalVolume)
        .field("audioSources", &SoundFxManager::audioSources)
        .field("musicAudioSource", &SoundFxManager::musicAudioSource)
        .call("PlayClickSound", &SoundFxManager::PlayClickSound)
        .call("StopAllSounds", &SoundFxManager::StopAllSounds)
        .call("TurnOn", &SoundFxManager::TurnOn)
        .call("SetGlobalVolume", &SoundFxManager::SetGlobalVolume)
        .call("OnSoundVolumeChanged", &SoundFxManager::OnSoundVolumeChanged)
        .call("PlayMusic", &SoundFxManager::PlayMusic)
        .call("StopMusic", &SoundFxManager::StopMusic);
}

void SoundFxManager::OnCreate() {
    // Only the exact text "true" turns sound on.
    mIsOn = Store::GetString(kSoundIsOnKey, "true") == "true";
    if (mInstance && mInstance != this) {
        // The first manager keeps its settings and pool; a copy from a later scene leaves.
        duplicate_ = true;
        // The flag is set before this call because OnStart may still run on the copy, and it tests
        // the flag to do nothing.
        World::Destroy(&gameObject());
        return;
    }
    currentAudioSourceIndex = 0;
    mInstance = this;
    // A list that is already filled is used as it is. Otherwise each channel gets its own child
    // object, and Init must run before it can play, since that adds its audio source.
    if (audioSources.empty()) {
        for (int i = 0; i < kPoolSize; ++i) {
            GameObject& o = World::CreateObject("PooledAudioSource", &transform());
            auto* channel = o.AddComponent<PooledAudioSource>();
            channel->Init();
            audioSources.emplace_back(channel);
        }
    }
    // The stored volume replaces whatever the field held before.
    globalVolume = Store::GetFloat(kSoundVolumeKey, 1.0f);
    World::KeepAcrossLoads(gameObject());
}

void SoundFxManager::OnStart() {
    if (duplicate_) return;
    // A source that is already assigned wins over the one on this object.
    if (!musicAudioSource) musicAudioSource = GetComponent<AudioSource>();
}

void SoundFxManager::OnDestroy() {
    // A copy being destroyed must not clear the pointer to the first manager, hence the
    // comparison.
    if (mInstance == this) mInstance = nullptr;
}

// Gives null both for an index outside the list and for a channel that no longer exists, so
// callers need one test.
PooledAudioSource* SoundFxManager::Channel(int index) const {
    if (index < 0 || index >= static_cast<int>(audioSources.size())) return nullptr;
    return audioSources[static_cast<std::size_t>(index)].Get();
}

// Wraps at the end, so with 32 channels 31 is followed by 0. The empty case is split off because a
// remainder by zero is undefined.
void SoundFxManager::Advance() {
    int n = static_cast<int>(audioSources.size());
    currentAudioSourceIndex = n > 0 ? (currentAudioSourceIndex + 1) % n : 0;
}

// Picks a channel without reserving it: it turns busy only when its own Play, PlayOnly or Loop
// runs. With four channels, position 2, channels 2 and 3 busy and 0 free, the search goes 2, 3, 0,
// returns channel 0 and leaves the position at 1. The result can be null, so callers test it.
PooledAudioSource* SoundFxManager::GetFreeAudioSource() {
    int n = static_cast<int>(audioSources.size());
    if (n == 0) {
        Log::Error("SoundFxManager on {}: the channel pool is empty", gameObject().path());
        return nullptr;
    }
    // The list and the position are both public, so the position may no longer fit the list.
    if (currentAudioSourceIndex < 0 || currentAudioSourceIndex >= n) currentAudioSourceIndex = 0;
    // A channel that is gone counts as neither free nor looping.
    auto available = [&](int i) {
        auto* c = Channel(i);
        return c && c->isAvailable;
    };
    auto looping = [&](int i) {
        auto* c = Channel(i);
        return c && c->IsLooping();
    };
    // 1. The next free channel; when none is free the one at the start is taken over.
    int start = currentAudioSourceIndex;
    while (!available(currentAudioSourceIndex)) {
        Advance();
        if (currentAudioSourceIndex == start) break;
    }
    // 2. Never cut off a loop while some channel does not loop.
    if (looping(currentAudioSourceIndex)) {
        // The second search starts one step on and accepts any channel that does not loop, even a
        // busy one. If all of them loop, it comes back to its own first channel, and that loop is
        // the one replaced.
        Advance();
        int first = currentAudioSourceIndex;
        while (looping(currentAudioSourceIndex)) {
            Advance();
            if (currentAudioSourceIndex == first) break;
        }
    }
    PooledAudioSource* taken = Channel(currentAudioSourceIndex);
    Advance();
    return taken;
}

// The volume is read at the moment of the call, so a later change of globalVolume does not touch a
// sound that is already running.
void SoundFxManager::Play(const AudioClipRef& clip) {
    Play(clip, globalVolume);
}

void SoundFxManager::Play(const AudioClipRef& clip, float volume) {
    // Testing before the channel is asked for keeps a call that plays nothing from moving the ring
    // on.
    if (!mIsOn || !clip) return;
    if (auto* channel = GetFreeAudioSource()) channel->Play(clip, volume);
}

void SoundFxManager::Play(const AudioClipRef& clip, float volume, float pitch) {
    if (!mIsOn || !clip) return;
    auto* channel = GetFreeAudioSource();
    if (!channel || !channel->source()) return;
    // Pitch must be set before PlayOnly, which keeps it and divides the clip length by it to time
    // the release: a 2 s clip at pitch 2 frees its channel after 1 + 0.5 = 1.5 s.
    channel->source()->pitch = pitch;
    channel->source()->volume = volume == -1.0f ? globalVolume : volume;
    channel->PlayOnly(clip);
}

// The caller must have checked that the channel has a source. A draw of 0.3 gives a pitch of 1.35;
// without randomizing, 1.0 is still written, to clear the pitch an earlier sound may have left.
void SoundFxManager::SetRandomPitch(PooledAudioSource& channel, bool randomize) const {
    // 0.9 .. 1.65, so repeated hits do not sound alike
    channel.source()->pitch = randomize ? 1.65f - Random::Range(0.0f, 0.75f) : 1.0f;
}

void SoundFxManager::PlayRandomPitch(const AudioClipRef& clip, bool shouldRandomizePitch,
                                     float volume) {
    if (!mIsOn || !clip) return;
    auto* channel = GetFreeAudioSource();
    if (!channel || !channel->source()) return;
    SetRandomPitch(*channel, shouldRandomizePitch);
    channel->source()->volume = volume == -1.0f ? globalVolume : volume;
    channel->PlayOnly(clip);
}

void SoundFxManager::PlayRandomClip(const std::vector<AudioClipRef>& clips,
                                    bool shouldRandomizePitch) {
    if (clips.empty() || !mIsOn) return;
    auto* channel = GetFreeAudioSource();
    if (!channel || !channel->source()) return;
    SetRandomPitch(*channel, shouldRandomizePitch);
    channel->source()->volume = globalVolume;
    // Three clips give indexes 0 to 2, so the integer range has to exclude its upper bound. An
    // empty slot that is drawn plays nothing.
    const AudioClipRef& clip =
        clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) channel->source()->PlayOneShot(clip);
}

void SoundFxManager::PlayClickSound() {
    Play(buttonClickSound);
}

// Uses no channel and no release timer; the caller's source simply runs to its end.
void SoundFxManager::Play(AudioSource* source, float volume) {
    if (!mIsOn || !source) return;
    source->loop = false;
    source->pitch = 1.0f;
    source->volume = volume == -1.0f ? globalVolume : volume;
    source->Play();
}

void SoundFxManager::Loop(AudioSource* source, float volume) {
    if (!source) return;
    source->loop = true;
    source->pitch = 1.0f;
    source->volume = volume;
    source->Play();
}

PooledAudioSource* SoundFxManager::Loop(const AudioClipRef& clip) {
    return Loop(clip, globalVolume);
}

// Returns null without a clip or a channel. A caller that keeps the pointer can compare takeCount
// later to learn whether the channel has since gone to another sound.
PooledAudioSource* SoundFxManager::Loop(const AudioClipRef& clip, float volume) {
    if (!clip) return nullptr;
    auto* channel = GetFreeAudioSource();
    if (!channel) return nullptr;
    channel->Loop(clip, volume);
    // With sound off the loop waits, paused, for TurnOn(true).
    if (!mIsOn) channel->Pause(true);
    return channel;
}

// Lowers the volume a little each frame in game time: from 0.5 it takes 4 s at normal speed, and a
// 0.1 s frame removes 0.0125. The channel is looked up again after every wait because it may
// vanish between frames.
Routine SoundFxManager::Fade(ComponentRef<PooledAudioSource> ref, unsigned take) {
    while (true) {
        PooledAudioSource* channel = ref.Get();
        // Gone, or taken by another sound since: that sound is not ours to fade.
        if (!channel || !channel->source() || channel->takeCount() != take) co_return;
        AudioSource& s = *channel->source();
        if (s.volume <= 0.0f) {
            channel->Stop();
            co_return;
        }
        s.volume -= kFadePerSecond * Time::deltaTime();
        co_await NextFrame();
    }
}

void SoundFxManager::FadeOut(const AudioClipRef& clip) {
    if (!clip) return;
    for (auto& ref : audioSources) {
        PooledAudioSource* channel = ref.Get();
        if (channel && channel->currentClip() == clip)
            StartRoutine(Fade(ref, channel->takeCount()));
    }
}

PooledAudioSource* SoundFxManager::GetAudioSourcePlaying(const AudioClipRef& clip) const {
    if (!clip) return nullptr;
    for (auto& ref : audioSources) {
        PooledAudioSource* channel = ref.Get();
        // Stop leaves the clip on the channel, so the clip alone would also match a sound that has
        // been stopped. A paused loop is still busy and therefore counts as playing.
        if (channel && !channel->isAvailable && channel->currentClip() == clip) return channel;
    }
    return nullptr;
}

bool SoundFxManager::IsPlaying(const AudioClipRef& clip) const {
    return GetAudioSourcePlaying(clip) != nullptr;
}

// Reaches pool channels only; the music source and sources owned by callers are not in this list.
void SoundFxManager::StopAllSounds() {
    for (auto& ref : audioSources)
        if (auto* channel = ref.Get()) channel->Stop();
}

void SoundFxManager::TurnOn(bool shouldTurnOn) {
    // Set first, because the pausing, the saved text and the ad volume below are all derived from
    // it.
    mIsOn = shouldTurnOn;
    // Loops wait while sound is off; one-shots already sounding just end.
    for (auto& ref : audioSources) {
        PooledAudioSource* channel = ref.Get();
        // Stop clears the loop flag, so turning sound on resumes waiting loops but does not revive
        // one that was stopped.
        if (channel && channel->IsLooping()) channel->Pause(!mIsOn);
    }
    Store::SetString(kSoundIsOnKey, mIsOn ? "true" : "false");
    AdMobController::SetSoundVolume(mIsOn ? globalVolume : 0.0f);
}

void SoundFxManager::SetGlobalVolume(float volume) {
    // Written as a negated range test so that NaN, for which each comparison is false, is refused
    // too.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Log::Error("SoundFxManager: volume {} is outside 0..1; keeping {}", volume, globalVolume);
        return;
    }
    globalVolume = volume;
    Store::SetFloat(kSoundVolumeKey, globalVolume);
    // the ad layer gets the volume the player hears: none while sound is off
    AdMobController::SetSoundVolume(mIsOn ? globalVolume : 0.0f);
}

void SoundFxManager::OnSoundVolumeChanged(float percent) {
    // The check must come before the cast to int below, which is undefined for NaN or a value too
    // large. A percent of 37.9 becomes 37 and then 0.37.
    if (!(percent >= 0.0f && percent <= 100.0f)) {
        Log::Error("SoundFxManager: volume {}% is outside 0..100; keeping {}", percent,
                   globalVolume);
        return;
    }
    // sliders send floats; the volume moves in whole percent steps
    globalVolume = static_cast<float>(static_cast<int>(percent)) / 100.0f;
}

void SoundFxManager::PlayMusic() {
    AudioSource* s = musicAudioSource.Get();
    // Leaving a playing source alone means repeated calls do not restart the track.
    if (!s || s->isPlaying()) return;
    s->volume = globalVolume;
    s->Play();
}

void SoundFxManager::StopMusic() {
    AudioSource* s = musicAudioSource.Get();
    if (s && s->isPlaying()) s->Stop();
}
