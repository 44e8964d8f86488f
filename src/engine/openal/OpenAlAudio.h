#pragma once
// The audio backend over OpenAL Soft. Implements the voices behind AudioSource, the listener,
// the master volume and the global pause. Three modes:
//  - Device: the default output, opened for short mixing periods (about 10 ms x 3) because a
//    throw must sound when the finger lifts; when no device opens it falls back to Silent.
//  - Loopback: mixes only when asked (RenderSamples), for tests that measure the samples.
//  - Silent: no output; voices still advance with real time so game logic sees the same timing.
// Effects are uploaded whole (decoded once when they come as Ogg Vorbis, then held only by
// OpenAL); music stays Ogg Vorbis and is decoded into a few small buffers while it plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/openal/OpenAlOutput.h"
#include "platform/AudioClip.h"

class AudioSource;

class OpenAlAudio : public EngineSubsystem {
public:
    /// Opens the output; loopbackRate is the sample rate of Loopback mode.
    explicit OpenAlAudio(AudioMode mode = AudioMode::Device, int loopbackRate = 44100);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    /// The backend sources play through (the last one opened), or nullptr.
    static OpenAlAudio* Current();

    const AudioOutputInfo& output() const;
    /// Loopback only: mixes frames stereo frames and returns them interleaved (left, right),
    /// as floats in -1..1. Returns silence while Audio::paused(); empty in other modes.
    std::vector<float> RenderSamples(int frames);

    /// Makes a clip that is not streamed ready to play: a compressed one is decoded on a worker
    /// and uploaded at the end of the frame it is done in (a play before then waits for it);
    /// nothing when there is no output.
    void Upload(const AudioClipRef& clip);

    // Voices, used by AudioSource. Ids are never reused, so a stale id is simply unknown.
    /// Starts clip on a new voice at offsetSeconds; 0 when nothing can sound.
    std::uint32_t StartVoice(AudioSource& owner, const AudioClipRef& clip, float volumeScale,
                             bool oneShot, float offsetSeconds);
    void StopVoice(std::uint32_t id);
    void PauseVoice(std::uint32_t id, bool paused);
    /// True while the voice sounds (not paused, not finished).
    bool VoicePlaying(std::uint32_t id) const;
    float VoicePosition(std::uint32_t id) const;
    void SeekVoice(std::uint32_t id, float seconds);
    std::size_t voiceCount() const;

    /// Once a frame: source settings, finished voices, listener, master volume, global pause.
    void EndFrame() override;
    void Shutdown() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
