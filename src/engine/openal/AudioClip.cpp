#include "platform/AudioClip.h"

#include <atomic>
#include <filesystem>
#include <unordered_map>

#include "engine/core/FileRead.h"
#include "engine/openal/OpenAlAudio.h"
#include "engine/openal/VorbisDecoder.h"
#include "engine/openal/WavFile.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}
// Longer clips (the music) are streamed; shorter ones (effects) are decoded whole, because a
// few seconds of PCM cost less than a decoder per voice and start without a refill.
constexpr double kLongestWholeSeconds = 10.0;

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
// One read of the whole file: sounds are small enough, and byte-wise reads were slow.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    return ReadBytesCapped(path, kMaxAssetFileBytes, out, error);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    std::string key(name);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = key;
    clip->serial_ = NextSerial();
    std::string path = Assets::GeneratedPath("sounds/" + key + ".ogg");
    bool compressed = std::filesystem::exists(path);
    if (!compressed) path = Assets::GeneratedPath("sounds/" + key + ".wav");
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A file that cannot be read is said once, below, like every other reason a clip is silent.
    const bool read = ReadWhole(path, bytes, error);
    if (read && compressed) {
        // Only the headers are read here; the samples are decoded by the audio backend.
        VorbisDecoder decoder;
        if (decoder.Open(bytes, error)) {
            clip->channels_ = decoder.channels();
            clip->frequency_ = decoder.sampleRate();
            clip->frames_ = decoder.frames();
            clip->streamed_ =
                static_cast<double>(clip->frames_) / clip->frequency_ > kLongestWholeSeconds;
            // Three music loops are loaded and one plays: each voice reads its own copy.
            if (clip->streamed_)
                clip->path_ = path;
            else
                clip->encoded_ = std::move(bytes);
            clip->loaded_ = true;
        }
    } else if (read) {
        PcmSound pcm;
        if (WavFile::Parse(bytes, pcm, error)) {
            clip->samples_ = std::move(pcm.samples);
            clip->channels_ = pcm.channels;
            clip->frequency_ = pcm.sampleRate;
            clip->frames_ = clip->samples_.size() / static_cast<std::size_t>(pcm.channels);
            clip->loaded_ = true;
        }
    }
    if (!error.empty()) Log::Error("AudioClip '{}': {} in {}; it stays silent", key, error, path);
    cache.emplace(std::move(key), clip);
    // A short compressed clip is decoded while the scene loads (on a worker, see Upload), not
    // at its first play, and no decoded copy stays here.
    if (clip->loaded_ && !clip->streamed_ && compressed)
        if (OpenAlAudio* audio = OpenAlAudio::Current()) audio->Upload(clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> samples, int channels,
                                                  int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->serial_ = NextSerial();
    if ((channels != 1 && channels != 2) || sampleRate <= 0 ||
        samples.size() % static_cast<std::size_t>(channels == 2 ? 2 : 1) != 0) {
        Log::Error("AudioClip '{}': {} channels at {} Hz with {} samples is not playable",
                   clip->name_, channels, sampleRate, samples.size());
        return clip;
    }
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    clip->samples_ = std::move(samples);
    clip->channels_ = channels;
    clip->frequency_ = sampleRate;
    clip->loaded_ = true;
    return clip;
}

std::vector<std::uint8_t> AudioClip::ReadEncoded() const {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (path_.empty() || !ReadWhole(path_, bytes, error)) bytes.clear();
    return bytes;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

std::size_t AudioClip::frames() const {
    return frames_;
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames()) / frequency_);
}

bool FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const FieldReader& in) {
    if (in.IsNull()) {
        out = nullptr;
        return true;
    }
    std::string name;
    if (!in.ReadString(name) || name.empty()) {
        in.Fail("expected the name of a sound");
        return false;
    }
    out = AudioClip::Load(name);
    return true;
}
