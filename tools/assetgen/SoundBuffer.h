#pragma once
// Interleaved float samples in -1..1, the working form of every generated sound.
#include <cstddef>
#include <vector>

struct SoundBuffer {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;  // interleaved frames

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};
