#pragma once
// A stereo mix whose end runs straight into its start: notes that ring past the end wrap round
// to the beginning, and the reverb is run until its tail has wrapped too, so the file loops with
// no seam and no fade.
#include <cstddef>
#include <vector>

#include "SoundBuffer.h"

class LoopMixer {
public:
    /// A loop of `beats` beats at `bpm`; the length is rounded to whole frames.
    LoopMixer(double bpm, int beats);

    std::size_t Frames() const { return frames_; }
    double BeatSeconds() const { return beatSeconds_; }

    /// Mixes a mono note starting at `beat`; pan -1 (left) .. 1 (right).
    void Add(double beat, const std::vector<float>& mono, float gain, float pan);
    /// A room: a small Schroeder reverb, `wet` of it added to the dry mix.
    void Reverb(float wet);
    /// The interleaved stereo result with its peak at `peakDb` dBFS.
    SoundBuffer Finish(double peakDb);

private:
    double beatSeconds_;
    std::size_t frames_;
    std::vector<float> left_, right_;
};
