#pragma once
// Decodes Ogg Vorbis held in memory to 16-bit interleaved samples, a piece at a time, so a music
// loop needs only its compressed bytes plus a few small buffers while it plays.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class VorbisDecoder {
public:
    /// Reads the stream's headers from bytes, which must outlive the decoder. False with error
    /// set when they are not a mono or stereo Ogg Vorbis stream of known length.
    bool Open(std::span<const std::uint8_t> bytes, std::string& error);
    VorbisDecoder();
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }

    /// Decodes up to out.size() / channels frames at the play head; returns the frames written,
    /// 0 at the end of the stream (or on a damaged page, which is logged once).
    std::size_t Read(std::span<std::int16_t> out);
    /// Moves the play head to frame (clamped to the stream).
    void Seek(std::size_t frame);
    /// A decoder off the main thread must not log; it reports a damaged page here instead.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool damaged() const { return warned_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::size_t frames_ = 0;
    bool warned_ = false;
    bool quiet_ = false;
};
