#include "audio/PooledAudioSource.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr const char* kOnDonePlaying = "OnDonePlaying";
// Grace after the clip's end before the channel counts as free again.
constexpr float kReleaseGrace = 0.5f;
}  // namespace

void PooledAudioSource::Describe(TypeBuilder<PooledAudioSource>& t) {
    t.field("audioSource", &PooledAudioSource::audioSource)
        .field("isAvailable", &PooledAudioSource::isAvailable)
        .call("OnDonePlaying", &PooledAudioSource::OnDonePlaying)
        .call("Stop", &PooledAudioSource::Stop);
}

void PooledAudioSource::OnCreate() {
    isAvailable = true;
    // Pool objects made by the manager are its children and travel with it; a stand-alone
    // channel keeps itself.
    if (!transform().parent()) World::KeepAcrossLoads(gameObject());
}

void PooledAudioSource::Init() {
    AudioSource* s = gameObject().AddComponent<AudioSource>();
    if (!s) {
        Log::Error("PooledAudioSource on {}: cannot add an audio source", gameObject().path());
        return;
    }
    s->playOnStart = false;
    audioSource = s;
}

AudioClipRef PooledAudioSource::currentClip() const {
    AudioSource* s = source();
    return s ? s->clip : nullptr;
}

void PooledAudioSource::Take() {
    isAvailable = false;
    ++takeCount_;
    // A release still pending from the channel's previous sound would cut this one short.
    CancelRelease();
}

void PooledAudioSource::CancelRelease() {
    CancelInvoke(kOnDonePlaying);
    if (release_) StopRoutine(release_);
    release_ = 0;
}

void PooledAudioSource::ScheduleRelease(const AudioClipRef& clip) {
    // The clip sounds for its length over its pitch in real time, whatever the game's time
    // scale: counted in game time, a 2 s clip at the round's 1.5 was freed (and cut off) early.
    float length = clip ? clip->length() : 0.0f;
    AudioSource* s = source();
    if (s && s->pitch > 0.0f) length /= s->pitch;
    CancelRelease();
    release_ = StartRoutine(ReleaseAfter(length + kReleaseGrace));
}

Routine PooledAudioSource::ReleaseAfter(float seconds) {
    // A paused source does not use up its remaining sound.
    float left = seconds;
    while (left > 0.0f) {
        co_await NextFrame();
        AudioSource* s = source();
        if (!s || !s->isPaused()) left -= Time::unscaledDeltaTime();
    }
    release_ = 0;
    OnDonePlaying();
}

void PooledAudioSource::Play(const AudioClipRef& clip) {
    Play(clip, 1.0f);
}

void PooledAudioSource::Play(const AudioClipRef& clip, float volume) {
    AudioSource* s = source();
    if (!s || !clip) return;
    Take();
    s->loop = false;
    s->volume = volume;
    s->clip = clip;
    s->pitch = 1.0f;
    s->Play();
    ScheduleRelease(clip);
}

void PooledAudioSource::PlayOnly(const AudioClipRef& clip) {
    AudioSource* s = source();
    if (!s || !clip) return;
    Take();
    s->loop = false;
    s->clip = clip;
    s->Play();
    ScheduleRelease(clip);
}

void PooledAudioSource::Loop(const AudioClipRef& clip, float volume) {
    AudioSource* s = source();
    if (!s || !clip) return;
    Take();
    s->loop = true;
    s->pitch = 1.0f;
    s->volume = volume;
    s->clip = clip;
    s->Play();
}

void PooledAudioSource::Pause(bool shouldPause) {
    AudioSource* s = source();
    if (!s) return;
    if (shouldPause) {
        s->Pause();
    } else if (s->isPaused()) {
        s->UnPause();
    } else if (s->clip && !s->isPlaying()) {
        s->Play();
    }
}

bool PooledAudioSource::IsLooping() const {
    AudioSource* s = source();
    return s && s->clip && s->loop;
}

void PooledAudioSource::Stop() {
    isAvailable = true;
    CancelRelease();
    if (AudioSource* s = source()) {
        s->loop = false;
        s->Stop();
    }
}

void PooledAudioSource::OnDonePlaying() {
    CancelRelease();
    isAvailable = true;
    if (AudioSource* s = source()) {
        s->Stop();
        s->clip = nullptr;
        s->loop = false;
        s->pitch = 1.0f;
    }
}
