/*
 * Turns play, pause and stop requests on a component into voices of the current OpenAL backend,
 * held here by number, with 0 for none. One main voice plays the clip, and one-shots run beside it
 * in their own list. While a voice lives, the backend reads volume, pitch and the other settings
 * from the component through a pointer, and it reports a voice that ran out through VoiceEnded. So
 * the voices must be stopped before the component goes away. Without a backend, only the flags and
 * the start position are kept.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/openal/OpenAlAudio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("mute", &AudioSource::mute)
        .field("spatial", &AudioSource::spatial)
        .call("Play", &AudioSource::Play)
        .call("Pause", &AudioSource::Pause)
        .call("UnPause", &AudioSource::UnPause)
        .call("Stop", &AudioSource::Stop);
}

namespace {
void TraceStart(const AudioClip& clip, float volume, float pitch, bool loop,
                const std::string& object) {
    Trace::Event("sound started", {{"clip", clip.name()},
                                   {"volume", static_cast<double>(volume)},
                                   {"pitch", static_cast<double>(pitch)},
                                   {"loop", loop},
                                   {"object", object}});
}
}  // namespace

void AudioSource::Play() {
    if (!clip) {
        Log::Error("AudioSource on '{}': Play without a clip", gameObject().path());
        return;
    }
    // A pitch of 0 or below is only reported: the backend clamps it to 1/16, so the clip still
    // plays.
    if (!(pitch > 0.0f))
        Log::Error("AudioSource on '{}': pitch {} is not above 0; it plays at the lowest pitch",
                   gameObject().path(), pitch);
    OpenAlAudio* backend = OpenAlAudio::Current();
    if (backend && mainVoice_) backend->StopVoice(mainVoice_);
    mainVoice_ = 0;
    // The stored position serves one Play: after SetTime(2.5) with no voice running, the next Play
    // starts at 2.5 s and the one after it at 0.
    float at = startAt_;
    startAt_ = 0.0f;
    playing_ = true;
    paused_ = false;
    TraceStart(*clip, volume, pitch, loop, gameObject().name());
    if (backend) mainVoice_ = backend->StartVoice(*this, clip, 1.0f, false, at);
}

void AudioSource::Pause() {
    // One-shots can sound without a main voice, so either is enough to pause; with neither, the
    // flag stays clear.
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    paused_ = true;
    if (OpenAlAudio* backend = OpenAlAudio::Current()) {
        // mainVoice_ may be 0 here; voice numbers start at 1 and the backend ignores one it does
        // not know.
        backend->PauseVoice(mainVoice_, true);
        for (auto id : oneShots_) backend->PauseVoice(id, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (OpenAlAudio* backend = OpenAlAudio::Current()) {
        backend->PauseVoice(mainVoice_, false);
        for (auto id : oneShots_) backend->PauseVoice(id, false);
    }
}

void AudioSource::Stop() {
    ReleaseVoices();
    playing_ = false;
    paused_ = false;
    startAt_ = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("AudioSource on '{}': PlayOneShot without a clip", gameObject().path());
        return;
    }
    if (!(volumeScale >= 0.0f)) {
        Log::Error("AudioSource on '{}': one-shot volume scale {} is negative; using 0",
                   gameObject().path(), volumeScale);
        volumeScale = 0.0f;
    }
    TraceStart(*oneShot, volume * volumeScale, pitch, false, gameObject().name());
    OpenAlAudio* backend = OpenAlAudio::Current();
    if (!backend) return;
    if (std::uint32_t id = backend->StartVoice(*this, oneShot, volumeScale, true, 0.0f)) {
        oneShots_.push_back(id);
        // The backend starts every voice playing, so a one-shot added during a pause is held at
        // once and waits for UnPause with the rest.
        if (paused_) backend->PauseVoice(id, true);
    }
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    OpenAlAudio* backend = OpenAlAudio::Current();
    if (!backend) return playing_;
    // With a backend the voices decide, not playing_, so a running one-shot counts as well.
    if (backend->VoicePlaying(mainVoice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](std::uint32_t id) { return backend->VoicePlaying(id); });
}

float AudioSource::time() const {
    OpenAlAudio* backend = OpenAlAudio::Current();
    if (backend && mainVoice_) return backend->VoicePosition(mainVoice_);
    return startAt_;
}

void AudioSource::SetTime(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    // The end itself is refused: a loaded 3 s clip takes 2.9 but not 3.0. Without a loaded clip
    // there is no upper limit to check, and any position from 0 up is accepted.
    if (!(seconds >= 0.0f) || (clip && clip->loaded() && seconds >= length)) {
        Log::Error("AudioSource on '{}': play position {} is outside the clip (0..{})",
                   gameObject().path(), seconds, length);
        return;
    }
    OpenAlAudio* backend = OpenAlAudio::Current();
    if (backend && mainVoice_) {
        backend->SeekVoice(mainVoice_, seconds);
        return;
    }
    startAt_ = seconds;
}

// The backend has already released the voice when it calls this, so the number is only forgotten.
// StopVoice does not call it, which is why ReleaseVoices clears the numbers itself.
void AudioSource::VoiceEnded(std::uint32_t voice) {
    if (voice == mainVoice_) {
        mainVoice_ = 0;
        playing_ = false;
        paused_ = false;
    }
    std::erase(oneShots_, voice);
}

void AudioSource::OnStart() {
    started_ = true;
    if (playOnStart && clip) Play();
}

void AudioSource::OnEnable() {
    // Until OnStart has run this does nothing, so the first play comes from there; later enables
    // play the clip again.
    if (started_ && playOnStart && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    ReleaseVoices();
}
AudioSource::~AudioSource() {
    ReleaseVoices();
}

// Can run more than once on the way out, from Stop, OnDestroy and the destructor; the numbers are
// cleared, so a repeat finds nothing to stop.
void AudioSource::ReleaseVoices() {
    if (OpenAlAudio* backend = OpenAlAudio::Current()) {
        if (mainVoice_) backend->StopVoice(mainVoice_);
        for (auto id : oneShots_) backend->StopVoice(id);
    }
    mainVoice_ = 0;
    oneShots_.clear();
}
