#include "engine/openal/OpenAlAudio.h"

#include <AL/al.h>

#include <array>
#include <atomic>
#include <cmath>
#include <deque>
#include <future>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/openal/VorbisDecoder.h"

#include "platform/Audio.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
OpenAlAudio* gCurrent = nullptr;
std::atomic<std::uint32_t> gNextVoice{1};

constexpr int kMaxSources = 128;
constexpr float kMinPitch = 1.0f / 16.0f;
constexpr float kMaxPitch = 8.0f;
// A streamed clip keeps this many buffers of this many frames queued: about 1.5 s ahead at
// 44.1 kHz, which rides out a long scene load between two refills.
constexpr int kStreamBuffers = 4;
constexpr std::size_t kStreamFrames = 16384;
// Loopback renders in pieces this long so streamed voices are refilled in between.
constexpr int kRenderChunk = 2048;

float Clamp(float v, float lo, float hi, float fallback) {
    if (std::isnan(v)) return fallback;
    return std::fmin(std::fmax(v, lo), hi);
}
}  // namespace

struct OpenAlAudio::Impl {
    struct Voice {
        AudioSource* owner = nullptr;
        AudioClipRef clip;
        float scale = 1.0f;
        bool oneShot = false;
        ALuint source = 0;
        // Silent mode keeps its own play head.
        double position = 0;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;
        // Streamed clips: the compressed stream (before the decoder that reads it), the decoder,
        // the queued buffers and the clip frame each one starts at.
        std::vector<std::uint8_t> encoded;
        std::unique_ptr<VorbisDecoder> decoder;
        std::array<ALuint, kStreamBuffers> streamBuffers{};
        std::deque<std::size_t> queuedStarts;
        std::size_t decodedTo = 0;
        bool streamEnded = false;
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint id = 0;
    };

    OpenAlOutput output;
    std::vector<ALuint> freeSources;
    int sourceCount = 0;
    std::unordered_map<std::uint64_t, Buffer> buffers;
    std::unordered_map<std::uint32_t, Voice> voices;
    bool warnedFull = false;
    std::vector<std::int16_t> scratch;

    bool sounding() const { return output.isOpen(); }

    // The clip's whole buffer, uploaded on first use; 0 when it cannot be.
    ALuint BufferFor(const AudioClipRef& clip) {
        if (auto it = buffers.find(clip->serial()); it != buffers.end()) return it->second.id;
        // A clip read from Ogg Vorbis is decoded just for the upload; OpenAL keeps its own copy.
        Decoded decoded;
        std::span<const std::int16_t> pcm = clip->samples();
        if (pcm.empty() && !clip->encoded().empty()) {
            if (auto it = decoding.find(clip->serial()); it != decoding.end()) {
                decoded = it->second.result.get();  // waits only when it has not finished
                decoding.erase(it);
            } else {
                decoded = DecodeWhole(clip);
            }
            if (decoded.damaged) Log::Error("audio: a damaged Vorbis page ends the stream");
            if (!decoded.error.empty()) {
                Log::Error("audio: clip '{}' cannot be decoded: {}", clip->name(), decoded.error);
                return 0;
            }
            if (decoded.pcm.empty()) return 0;
            pcm = decoded.pcm;
        }
        ALuint id = 0;
        alGetError();
        alGenBuffers(1, &id);
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size_bytes()),
                     clip->frequency());
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            Log::Error("audio: clip '{}' could not be uploaded (AL error {:#x})", clip->name(),
                       err);
            if (id) alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip->serial()] = Buffer{clip, id};
        return id;
    }

    struct Decoded {
        std::vector<std::int16_t> pcm;
        std::string error;
        bool damaged = false;
    };
    // Runs on a worker too, so it logs nothing itself.
    static Decoded DecodeWhole(const AudioClipRef& clip) {
        Decoded d;
        VorbisDecoder decoder;
        decoder.SetQuiet(true);
        if (!decoder.Open(clip->encoded(), d.error)) return d;
        const auto channels = static_cast<std::size_t>(decoder.channels());
        d.pcm.resize(decoder.frames() * channels);
        // A damaged page ends the sound early; what came before plays.
        d.pcm.resize(decoder.Read(d.pcm) * channels);
        d.damaged = decoder.damaged();
        return d;
    }

    // Effects decoding on workers, by clip serial; a frame uploads the finished ones, and a
    // play that comes first waits for its own.
    struct Decoding {
        AudioClipRef clip;
        std::future<Decoded> result;
    };
    std::unordered_map<std::uint64_t, Decoding> decoding;

    void StartDecoding(const AudioClipRef& clip) {
        if (buffers.count(clip->serial()) || decoding.count(clip->serial())) return;
        decoding.emplace(clip->serial(),
                         Decoding{clip, std::async(std::launch::async, DecodeWhole, clip)});
    }

    void UploadDecoded() {
        if (decoding.empty()) return;
        std::vector<AudioClipRef> ready;
        for (auto& [serial, d] : decoding)
            if (d.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                ready.push_back(d.clip);
        for (auto& clip : ready) BufferFor(clip);
    }

    ALuint TakeSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (sourceCount >= kMaxSources) return 0;
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourceCount;
        return s;
    }
    /// A source for clip, or 0 when every voice is busy (said once in the log, not per sound).
    ALuint TakeSourceFor(const AudioClip& clip) {
        ALuint s = TakeSource();
        if (!s) {
            if (!warnedFull)
                Log::Warning("audio: all {} voices are busy; '{}' is not played", kMaxSources,
                             clip.name());
            warnedFull = true;
        }
        return s;
    }

    void Release(Voice& v) {
        if (!v.source) return;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (v.decoder) {
            alDeleteBuffers(kStreamBuffers, v.streamBuffers.data());
            v.streamBuffers.fill(0);
            v.queuedStarts.clear();
            v.decoder.reset();
            v.encoded = {};
        }
        freeSources.push_back(v.source);
        v.source = 0;
    }

    // Decodes the next piece of a streamed clip into buffer and queues it; a looping voice wraps
    // to the start inside the same buffer, so the seam sounds like any other moment.
    bool Refill(Voice& v, ALuint buffer) {
        const auto channels = static_cast<std::size_t>(v.clip->channels());
        scratch.resize(kStreamFrames * channels);
        const std::size_t start = v.decodedTo;
        std::size_t frames = 0;
        while (frames < kStreamFrames) {
            std::size_t got = v.decoder->Read(
                std::span(scratch).subspan(frames * channels, (kStreamFrames - frames) * channels));
            frames += got;
            v.decodedTo += got;
            if (got > 0) continue;
            if (!v.loop || v.decodedTo == 0) break;
            v.decoder->Seek(0);
            v.decodedTo = 0;
        }
        if (frames == 0) {
            v.streamEnded = true;
            return false;
        }
        ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, scratch.data(),
                     static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)),
                     v.clip->frequency());
        alSourceQueueBuffers(v.source, 1, &buffer);
        v.queuedStarts.push_back(start);
        return true;
    }

    // Starts feeding a streamed clip from frame; false when it cannot be decoded.
    bool StartStream(Voice& v, std::size_t frame) {
        v.encoded = v.clip->ReadEncoded();
        if (v.encoded.empty()) {
            Log::Error("audio: clip '{}' cannot be streamed: its file cannot be read",
                       v.clip->name());
            return false;
        }
        v.decoder = std::make_unique<VorbisDecoder>();
        std::string error;
        if (!v.decoder->Open(v.encoded, error)) {
            Log::Error("audio: clip '{}' cannot be streamed: {}", v.clip->name(), error);
            v.decoder.reset();
            v.encoded = {};
            return false;
        }
        alGetError();
        alGenBuffers(kStreamBuffers, v.streamBuffers.data());
        if (alGetError() != AL_NO_ERROR) {
            v.streamBuffers.fill(0);
            v.decoder.reset();
            v.encoded = {};
            return false;
        }
        Restream(v, frame);
        return true;
    }

    // Drops what is queued and queues again from frame (a start or a seek).
    void Restream(Voice& v, std::size_t frame) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.queuedStarts.clear();
        v.decoder->Seek(frame);
        v.decodedTo = std::min(frame, v.clip->frames());
        v.streamEnded = false;
        for (ALuint b : v.streamBuffers)
            if (!Refill(v, b)) break;
    }

    // Requeues the buffers the source has played; restarts a source that ran dry while there
    // was still music to come (a frame that stalled longer than the queue lasts).
    void Pump(Voice& v) {
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            if (!v.queuedStarts.empty()) v.queuedStarts.pop_front();
            if (!v.streamEnded) Refill(v, b);
        }
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && !v.queuedStarts.empty() && !v.paused) alSourcePlay(v.source);
    }

    // Frames into the clip the listener hears now.
    std::size_t StreamPosition(const Voice& v) const {
        if (v.queuedStarts.empty()) return v.decodedTo;
        ALint offset = 0;
        alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
        return (v.queuedStarts.front() + static_cast<std::size_t>(std::max(offset, 0))) %
               std::max<std::size_t>(v.clip->frames(), 1);
    }

    // Our scenes are left-handed (x right, y up, z forward) and OpenAL is right-handed, so every
    // position and direction handed to it has its z negated.
    void Apply(Voice& v) {
        const AudioSource& s = *v.owner;
        float gain = s.mute ? 0.0f : Clamp(s.volume, 0.0f, 1.0f, 0.0f) * v.scale;
        v.pitch = Clamp(s.pitch, kMinPitch, kMaxPitch, 1.0f);
        v.loop = !v.oneShot && s.loop;
        if (!v.source) return;
        alSourcef(v.source, AL_GAIN, gain);
        alSourcef(v.source, AL_PITCH, v.pitch);
        // A streamed voice loops by decoding from the start again, never by replaying its queue.
        alSourcei(v.source, AL_LOOPING, v.loop && !v.decoder ? AL_TRUE : AL_FALSE);
        if (s.spatial) {
            Vector3 p = s.transform().position();
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
        } else {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
        }
    }

    void ApplyListener() {
        alListenerf(AL_GAIN, Audio::masterVolume());
        AudioListener* l = AudioListener::Current();
        if (!l) return;
        const Transform& t = l->transform();
        Vector3 p = t.position(), f = t.forward(), u = t.up();
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    // Sources and buffers go before the context that holds them.
    void Close() {
        decoding.clear();  // waits for the workers
        for (auto& [id, v] : voices) Release(v);
        for (ALuint src : freeSources) alDeleteSources(1, &src);
        freeSources.clear();
        sourceCount = 0;
        for (auto& [serial, b] : buffers) alDeleteBuffers(1, &b.id);
        buffers.clear();
        output.Close();
    }
};

OpenAlAudio::OpenAlAudio(AudioMode mode, int loopbackRate) : impl_(std::make_unique<Impl>()) {
    OpenAlOutput& out = impl_->output;
    if (mode == AudioMode::Device) out.OpenDevice();
    if (mode == AudioMode::Loopback) out.OpenLoopback(loopbackRate);
    out.SetPaused(Audio::paused());
    if (gCurrent) Log::Warning("audio: a second audio backend replaces the first");
    gCurrent = this;
}

OpenAlAudio::~OpenAlAudio() {
    Shutdown();
    if (gCurrent == this) gCurrent = nullptr;
}

OpenAlAudio* OpenAlAudio::Current() {
    return gCurrent;
}

void OpenAlAudio::Shutdown() {
    // Owners outlive their voices here; tell them so their state reads "stopped".
    auto voices = std::move(impl_->voices);
    impl_->voices.clear();
    for (auto& [id, v] : voices) {
        impl_->Release(v);
        v.owner->VoiceEnded(id);
    }
    impl_->Close();
}

const AudioOutputInfo& OpenAlAudio::output() const {
    return impl_->output.info();
}

std::vector<float> OpenAlAudio::RenderSamples(int frames) {
    if (frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (int done = 0; done < frames; done += kRenderChunk) {
        const int n = std::min(kRenderChunk, frames - done);
        if (!impl_->output.Render(out.data() + static_cast<std::size_t>(done) * 2, n)) {
            Log::Error("audio: RenderSamples needs the loopback mode");
            return {};
        }
        for (auto& [id, v] : impl_->voices)
            if (v.decoder) impl_->Pump(v);
    }
    return out;
}

void OpenAlAudio::Upload(const AudioClipRef& clip) {
    if (!impl_->sounding() || !clip || clip->streamed() || clip->frames() == 0) return;
    // Decoding a scene's effects took longer than the rest of its load; the first frame needs
    // none of them, so workers decode them meanwhile.
    if (clip->samples().empty() && !clip->encoded().empty())
        impl_->StartDecoding(clip);
    else
        impl_->BufferFor(clip);
}

std::uint32_t OpenAlAudio::StartVoice(AudioSource& owner, const AudioClipRef& clip,
                                      float volumeScale, bool oneShot, float offsetSeconds) {
    if (!clip || clip->frames() == 0) return 0;
    Impl::Voice v;
    v.owner = &owner;
    v.clip = clip;
    v.scale = volumeScale;
    v.oneShot = oneShot;
    v.position = offsetSeconds;
    if (impl_->sounding() && clip->streamed()) {
        v.source = impl_->TakeSourceFor(*clip);
        if (!v.source) return 0;
        impl_->Apply(v);
        const auto frame = static_cast<std::size_t>(std::max(0.0f, offsetSeconds) *
                                                    static_cast<float>(clip->frequency()));
        if (!impl_->StartStream(v, frame)) {
            impl_->freeSources.push_back(v.source);
            return 0;
        }
        impl_->Apply(v);  // now as a streamed voice: no looping of the queue itself
        alSourcePlay(v.source);
    } else if (impl_->sounding()) {
        ALuint buffer = impl_->BufferFor(clip);
        if (!buffer) return 0;
        v.source = impl_->TakeSourceFor(*clip);
        if (!v.source) return 0;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        impl_->Apply(v);
        alSourcef(v.source, AL_SEC_OFFSET, offsetSeconds);
        alSourcePlay(v.source);
    } else {
        impl_->Apply(v);
    }
    std::uint32_t id = gNextVoice++;
    impl_->voices.emplace(id, std::move(v));
    return id;
}

void OpenAlAudio::StopVoice(std::uint32_t id) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return;
    impl_->Release(it->second);
    impl_->voices.erase(it);
}

void OpenAlAudio::PauseVoice(std::uint32_t id, bool paused) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return;
    Impl::Voice& v = it->second;
    v.paused = paused;
    if (!v.source) return;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v.source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v.source);
}

bool OpenAlAudio::VoicePlaying(std::uint32_t id) const {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return false;
    const Impl::Voice& v = it->second;
    if (!v.source) return !v.paused && !v.finished;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudio::VoicePosition(std::uint32_t id) const {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return 0.0f;
    const Impl::Voice& v = it->second;
    if (!v.source) return static_cast<float>(v.position);
    if (v.decoder)
        return static_cast<float>(static_cast<double>(impl_->StreamPosition(v)) /
                                  v.clip->frequency());
    ALfloat seconds = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudio::SeekVoice(std::uint32_t id, float seconds) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return;
    Impl::Voice& v = it->second;
    v.position = seconds;
    if (v.source && v.decoder) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        impl_->Restream(v, static_cast<std::size_t>(std::max(0.0f, seconds) *
                                                    static_cast<float>(v.clip->frequency())));
        if (state == AL_PLAYING || state == AL_PAUSED) alSourcePlay(v.source);
        if (state == AL_PAUSED) alSourcePause(v.source);
    } else if (v.source) {
        alSourcef(v.source, AL_SEC_OFFSET, seconds);
    }
}

std::size_t OpenAlAudio::voiceCount() const {
    return impl_->voices.size();
}

void OpenAlAudio::EndFrame() {
    Impl& m = *impl_;
    m.UploadDecoded();
    m.output.SetPaused(Audio::paused());
    if (m.sounding()) m.ApplyListener();

    double dt = Time::unscaledDeltaTime();
    std::vector<std::uint32_t> ended;
    for (auto& [id, v] : m.voices) {
        m.Apply(v);
        if (v.source) {
            if (v.decoder) m.Pump(v);
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED && (!v.decoder || v.queuedStarts.empty())) ended.push_back(id);
        } else if (!v.paused && !m.output.paused()) {
            double length = v.clip->length();
            v.position += dt * v.pitch;
            if (v.position >= length) {
                if (v.loop) {
                    v.position = std::fmod(v.position, length);
                } else {
                    v.finished = true;
                    ended.push_back(id);
                }
            }
        }
    }
    for (std::uint32_t id : ended) {
        auto it = m.voices.find(id);
        AudioSource* owner = it->second.owner;
        m.Release(it->second);
        m.voices.erase(it);
        owner->VoiceEnded(id);
    }

    // Buffers of clips nobody holds any more (a voice holds its clip, so none is in use).
    for (auto it = m.buffers.begin(); it != m.buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = m.buffers.erase(it);
        } else {
            ++it;
        }
    }
}
