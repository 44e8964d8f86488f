#pragma once
// One of the game's generated sounds, copied into a test's asset folder and decoded whole: the
// reference that what the loopback device renders is compared with, sample by sample.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/openal/VorbisDecoder.h"

struct GeneratedClip {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;

    /// Copies sounds/<name>.ogg of the build's assets into dir/sounds and decodes it; false with
    /// error set when that fails.
    bool Load(const std::filesystem::path& dir, const std::string& name, std::string& error) {
        const auto file = "sounds/" + name + ".ogg";
        const auto from = std::filesystem::path(TINCAN_GENERATED_DIR) / file;
        std::filesystem::create_directories(dir / "sounds");
        std::filesystem::copy_file(from, dir / file);
        std::ifstream in(from, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        VorbisDecoder decoder;
        if (!decoder.Open(bytes, error)) return false;
        channels = decoder.channels();
        sampleRate = decoder.sampleRate();
        samples.resize(decoder.frames() * static_cast<std::size_t>(channels));
        if (decoder.Read(samples) != decoder.frames()) error = "short read of " + name;
        return error.empty();
    }

    std::size_t Frames() const {
        return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }

    /// Largest difference between the rendered left channel and the clip's first channel times
    /// gain, played from frame start on (wrapping at the end when looping, silent after it
    /// otherwise); the best of a few frames' alignment.
    double WorstError(const std::vector<float>& out, std::size_t start, bool looping,
                      double gain = 1.0) const {
        double best = 1e9;
        for (std::size_t lag = start > 4 ? start - 4 : 0; lag <= start + 4; ++lag) {
            double worst = 0;
            for (std::size_t i = 0; i < out.size() / 2; ++i) {
                std::size_t at = lag + i;
                if (looping) at %= Frames();
                const double want =
                    at < Frames()
                        ? gain * samples[at * static_cast<std::size_t>(channels)] / 32768.0
                        : 0.0;
                worst = std::max(worst, std::fabs(out[2 * i] - want));
            }
            best = std::min(best, worst);
        }
        return best;
    }

private:
    std::vector<std::uint8_t> bytes;
};
