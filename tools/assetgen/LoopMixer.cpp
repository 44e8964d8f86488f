/*
 * Mixes mono notes into two channel buffers that are treated as rings, adds a room to them and
 * interleaves the result. Add wraps each write modulo the loop length, and Reverb sends each
 * channel through RoomOf, where parallel combs feed a chain of all-passes. Reverb works on what
 * has been mixed so far, so it belongs after the last Add and before Finish; a second call would
 * add a room to the room.
 */
#include "LoopMixer.h"

#include <cmath>
#include <numbers>

#include "Synth.h"

namespace {

// Feedback comb with a low-pass in the loop, so the tail darkens as it fades like a real room.
class Comb {
public:
    // The delay is in samples and must be at least 1, as the position is taken modulo the buffer
    // size.
    Comb(std::size_t delay, float feedback, float damp)
        : buf_(delay, 0.0f), feedback_(feedback), damp_(damp) {}
    float Process(float x) {
        const float y = buf_[pos_];
        // The two weights sum to 1, so at low frequencies the loop gain is just the feedback and
        // has to stay below 1. With 0.8 and 0.3, an impulse of 1 comes out as 1 after one delay,
        // then as 0.7 * 0.8 = 0.56 after the next, the rest smeared over the samples behind it.
        store_ = y * (1.0f - damp_) + store_ * damp_;
        buf_[pos_] = x + store_ * feedback_;
        pos_ = (pos_ + 1) % buf_.size();
        return y;
    }

private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
    float store_ = 0.0f;
    float feedback_, damp_;
};

// Thickens the echoes of the combs: an impulse of 1 gives -1 at once, then 1, 0.5, 0.25 and so on,
// one delay apart.
class Allpass {
public:
    explicit Allpass(std::size_t delay) : buf_(delay, 0.0f) {}
    float Process(float x) {
        const float b = buf_[pos_];
        buf_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buf_.size();
        return b - x;
    }

private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
};

std::vector<float> RoomOf(const std::vector<float>& in, std::size_t spread) {
    std::vector<Comb> combs;
    // Unequal delays keep the echoes of the four combs from piling up at the same moments. The
    // input is scaled by 0.25 below because their outputs are summed.
    for (std::size_t d : {1557u, 1617u, 1491u, 1422u}) combs.emplace_back(d + spread, 0.8f, 0.3f);
    std::vector<Allpass> passes;
    for (std::size_t d : {556u, 441u}) passes.emplace_back(d + spread);
    std::vector<float> out(in.size(), 0.0f);
    // The first pass only fills the delay lines with the loop's own end, so the kept second pass
    // is the steady state a listener hears on every repeat.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            float y = 0.0f;
            for (Comb& c : combs) y += c.Process(in[i] * 0.25f);
            for (Allpass& a : passes) y = a.Process(y);
            if (pass == 1) out[i] = y;
        }
    }
    return out;
}

}  // namespace

// At 120 bpm a beat lasts 0.5 s, so 64 beats make a loop of 32 s. The tempo must be positive.
LoopMixer::LoopMixer(double bpm, int beats)
    : beatSeconds_(60.0 / bpm),
      frames_(static_cast<std::size_t>(std::lround(beats * 60.0 / bpm * Synth::kRate))),
      left_(frames_, 0.0f),
      right_(frames_, 0.0f) {}

void LoopMixer::Add(double beat, const std::vector<float>& mono, float gain, float pan) {
    // A loop of no frames has nowhere to write, and the modulo below would divide by zero.
    if (frames_ == 0) return;
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;  // constant-power pan
    // The factor of root two makes a centred note play at exactly `gain` on both sides. Fully left
    // it gives 1.41 times the gain on the left and none on the right.
    const auto gl = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
    const auto gr = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
    // The beat must not be negative, since the frame is unsigned. A beat past the end is fine and
    // wraps, and a note longer than the loop overlaps itself.
    const auto start = static_cast<std::size_t>(std::lround(beat * beatSeconds_ * Synth::kRate));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const std::size_t at = (start + i) % frames_;
        left_[at] += mono[i] * gl;
        right_[at] += mono[i] * gr;
    }
}

void LoopMixer::Reverb(float wet) {
    const auto roomL = RoomOf(left_, 0);
    const auto roomR = RoomOf(right_, 23);  // a little spread keeps the room wide
    for (std::size_t i = 0; i < frames_; ++i) {
        left_[i] += wet * roomL[i];
        right_[i] += wet * roomR[i];
    }
}

SoundBuffer LoopMixer::Finish(double peakDb) {
    SoundBuffer out;
    out.channels = 2;
    out.sampleRate = Synth::kRate;
    out.samples.resize(frames_ * 2);
    for (std::size_t i = 0; i < frames_; ++i) {
        out.samples[2 * i] = left_[i];
        out.samples[2 * i + 1] = right_[i];
    }
    // Both channels go through in one call, so they are not levelled separately and the panning
    // survives.
    Synth::Normalise(out.samples, peakDb);
    return out;
}
