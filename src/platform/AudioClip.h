#pragma once
// A sound asset loaded by name from the generated sounds folder: short effects as 16-bit PCM
// samples, music as Ogg Vorbis bytes that the backend decodes while the clip plays.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"

class AudioClip {
public:
    /// The clip sounds/<name>.ogg (else sounds/<name>.wav) of the generated assets, loaded once
    /// and then shared; a file that cannot be read is a log error and gives a silent clip of
    /// that name (length 0).
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    /// A clip from interleaved samples in memory (channels 1 or 2; sampleRate > 0).
    static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                  std::vector<std::int16_t> samples, int channels,
                                                  int sampleRate);
    /// Forgets the loaded clips (clips still held elsewhere stay valid).
    static void ClearCache();

    const std::string& name() const { return name_; }
    /// Length in seconds at pitch 1.
    float length() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Sample frames (one sample per channel each).
    std::size_t frames() const;
    /// Interleaved samples of a clip made from samples or read from a WAV file; empty for one
    /// read from Ogg Vorbis, whose samples are decoded into the audio backend.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// True for a long clip (music) that is decoded a little at a time while it plays; a short
    /// one is decoded whole once, when it is uploaded to the audio backend.
    bool streamed() const { return streamed_; }
    /// The Ogg Vorbis stream of a short clip read from one; empty otherwise.
    const std::vector<std::uint8_t>& encoded() const { return encoded_; }
    /// The Ogg Vorbis stream of a streamed clip, read again from its file for each voice that
    /// plays it, so a clip that is not playing holds none of it; empty when it cannot be read.
    std::vector<std::uint8_t> ReadEncoded() const;
    /// False for the silent stand-in of a clip that could not be loaded.
    bool loaded() const { return loaded_; }
    /// Unique per clip object, so backends can key their buffers on it.
    std::uint64_t serial() const { return serial_; }

private:
    AudioClip() = default;
    std::string name_;
    std::vector<std::int16_t> samples_;
    std::vector<std::uint8_t> encoded_;
    std::string path_;  // of a streamed clip's file
    std::size_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    bool loaded_ = false;
    bool streamed_ = false;
    std::uint64_t serial_ = 0;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// Scene files name clips by asset name ("click" loads sounds/click.wav); null means no clip.
template <>
struct FieldCodec<AudioClipRef> {
    static constexpr const char* kTypeName = "audioclip";
    static constexpr bool kHasReferences = false;
    static bool Read(AudioClipRef& out, const FieldReader& in);
    static void Remap(AudioClipRef&, const RefRemap&) {}
};
