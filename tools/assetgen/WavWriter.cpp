/*
 * Builds the complete file in memory, a 44-byte header followed by the samples, and writes it in
 * one call. A malformed buffer is refused before the file is opened, so an existing file is then
 * left untouched.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

// Shifting out the low byte first gives the little-endian order RIFF requires, whatever the host's
// own order.
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WavWriter::Write(const std::string& path, const SoundBuffer& sound, std::string& error) {
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0 ||
        sound.samples.size() % sound.channels != 0) {
        error = "malformed sound buffer for " + path;
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    // Bytes per frame, one sample for each channel: stereo gives 4, so 44100 Hz needs 176400 bytes
    // per second in the header.
    const auto blockAlign = static_cast<std::uint16_t>(sound.channels * 2);

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, static_cast<std::uint16_t>(sound.channels));
    PutU32(out, static_cast<std::uint32_t>(sound.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sound.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : sound.samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 inside the 16-bit range; -1 becomes -32767, so -32768 is never
        // written.
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "failed writing " + path;
        return false;
    }
    return true;
}
