#pragma once
// Reader of RIFF/WAVE files holding 16-bit PCM, mono or stereo: the only format our sound
// generator writes, so anything else is refused with a reason rather than guessed at.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PcmSound {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 1;
    int sampleRate = 44100;
};

class WavFile {
public:
    /// Parses a whole file; false with error set when it is not 16-bit PCM mono or stereo.
    static bool Parse(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error);
};
