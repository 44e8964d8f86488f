#pragma once
// Small sounds made on the spot: sine tones and the WAV bytes that hold them.
#include <unistd.h>
#include <cmath>
#include <cstdint>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsounds {

inline std::vector<std::int16_t> Tone(double hz, double seconds, double amplitude, int rate = 44100,
                                      int channels = 1) {
    std::size_t frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> out;
    out.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<std::int16_t>(v * 32767));
    }
    return out;
}

struct WavLayout {
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    int format = 1;
    bool extraChunk = false;  // a "LIST" chunk of odd size before the data
};

inline void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

inline std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, WavLayout l = {}) {
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, static_cast<unsigned>(l.format));
    Put16(b, static_cast<unsigned>(l.channels));
    Put32(b, static_cast<std::uint32_t>(l.rate));
    Put32(b, static_cast<std::uint32_t>(l.rate * l.channels * l.bits / 8));
    Put16(b, static_cast<unsigned>(l.channels * l.bits / 8));
    Put16(b, static_cast<unsigned>(l.bits));
    if (l.extraChunk) {
        PutTag(b, "LIST");
        Put32(b, 3);
        PutTag(b, "abc");  // odd size, then the pad byte
    }
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(samples.size() * 2));
    for (auto s : samples) Put16(b, static_cast<std::uint16_t>(s));
    std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xff;
    return b;
}

/// Writes <dir>/sounds/<name>.wav.
inline void WriteSound(const std::filesystem::path& dir, const std::string& name,
                       const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(dir / "sounds");
    std::ofstream(dir / "sounds" / (name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

/// A fresh folder for one test's generated assets. The process id keeps test runs of several
/// checkouts on one machine out of each other's folders.
inline std::filesystem::path TempAssetDir(const std::string& test) {
    return FreshTempDir("tincan-audio-" + test);
}

}  // namespace testsounds
