/*
 * Walks the chunks of a RIFF/WAVE file held in memory and copies out the first data chunk that
 * follows a valid format chunk. Chunks of other kinds are skipped by their size. Every refusal
 * sets error and returns false.
 */
#include "engine/openal/WavFile.h"

#include <cstring>

namespace {
// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters: 44 AC 00 00 in hex gives 44100.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
}  // namespace

bool WavFile::Parse(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error) {
    // 12 bytes cover the RIFF tag, its size and the WAVE tag. The size field is not compared with
    // the real length.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::size_t pos = 12;
    // A tail shorter than a chunk header of 8 bytes is ignored.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = U32(chunk + 4);
        std::size_t body = pos + 8;
        // Subtracting cannot wrap, because the loop condition ensures body is within the file.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16.
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            const std::uint8_t* f = bytes.data() + body;
            std::uint16_t format = U16(f);
            // The extensible header carries the real format in the first two bytes of its GUID.
            if (format == kFormatExtensible && size >= 40) format = U16(f + 24);
            int channels = U16(f + 2);
            std::uint32_t rate = U32(f + 4);
            int bits = U16(f + 14);
            if (format != kFormatPcm) {
                error = "format " + std::to_string(format) + " is not PCM";
                return false;
            }
            if (bits != 16) {
                error = std::to_string(bits) + "-bit samples (16-bit expected)";
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = std::to_string(channels) + " channels (mono or stereo expected)";
                return false;
            }
            if (rate == 0 || rate > 384000) {
                error = "sample rate " + std::to_string(rate) + " out of range";
                return false;
            }
            // Stored before any data chunk is found, so out may be changed even when Parse returns
            // false.
            out.channels = channels;
            out.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size depends on the channel count, so the format must come first.
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            std::size_t frameBytes = 2u * static_cast<std::size_t>(out.channels);
            // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames, or 4 samples.
            std::size_t frames = size / frameBytes;
            out.samples.resize(frames * static_cast<std::size_t>(out.channels));
            const std::uint8_t* d = bytes.data() + body;
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(U16(d + 2 * i));
            return true;
        }
        // A 5-byte body at 20 puts the next chunk at 26.
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}
