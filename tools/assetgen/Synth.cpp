/*
 * Works on plain float buffers at kRate samples per second. A buffer from Silence can be filled by
 * adding AddModes or hand-written oscillator and envelope loops, then handed to FinishEffect,
 * which filters, fades and scales it. Phases are in cycles, so a steady tone is Sine(hz * t) with
 * t in seconds. The one piece of shared state is the sine table, built on first use and only read
 * afterwards.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kTableSize = 4096;

// The extra entry repeats the start of the cycle, so Sine can read t[i + 1] when i is 4095. A
// local static is initialised once even if several threads arrive together.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

}  // namespace

double Synth::NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Synth::Sine(double phase) {
    // floor, unlike truncation, also wraps negative phases forward: -0.25 gives 0.75, table
    // position 3072 and the value -1.
    const double frac = phase - std::floor(phase);
    const double pos = frac * kTableSize;
    const int i = static_cast<int>(pos);
    const float f = static_cast<float>(pos - i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float Synth::SoftSaw(double phase, int harmonics) {
    float s = 0.0f;
    for (int n = 1; n <= harmonics; ++n) s += Sine(phase * n) / static_cast<float>(n);
    return s * 0.6f;
}

// Decay runs during the attack too, so the peak stays below 1: attack 0.01 with tau 0.1 reaches
// about 0.90 at t = 0.01.
float Synth::Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    const double a = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    return static_cast<float>(a * std::exp(-t / tau));
}

float Synth::Ramp(double t, double len) {
    // These two tests also keep len = 0 away from the division below.
    if (t <= 0.0) return 0.0f;
    if (t >= len) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / len));
}

std::vector<float> Synth::Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::max(0.0, seconds) * kRate), 0.0f);
}

void Synth::AddModes(std::vector<float>& out, double start, double baseHz,
                     const std::vector<Mode>& modes, double gain) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kRate);
    for (const Mode& m : modes) {
        const double hz = baseHz * m.ratio;
        if (hz >= kRate * 0.45) continue;  // above what a 44.1 kHz file can hold
        // The decay as a per-sample factor: one multiply instead of an exp for every sample.
        const double fall = std::exp(-1.0 / (m.tau * kRate));
        double env = gain * m.level;
        // Stopping at 1e-5 saves work on inaudible tails; at gain and level 1 that is about 11.5
        // tau. A start past the end adds nothing.
        for (std::size_t i = first; i < out.size() && env > 1e-5; ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            const double attack = std::min(1.0, t / 0.0008);
            out[i] += static_cast<float>(env * attack) * Sine(hz * t);
            env *= fall;
        }
    }
}

float Synth::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Synth::Normalise(std::vector<float>& samples, double peakDb) {
    const float peak = Peak(samples);
    // A silent or empty buffer has no peak to divide by and is left as it is.
    if (peak <= 0.0f) return;
    const auto gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples) s *= gain;
}

SoundBuffer Synth::FinishEffect(std::vector<float> mono, double peakDb, double fadeInMs,
                                double fadeOutMs) {
    // A 20 Hz one-pole high-pass: filtered noise and pitch drops leave an offset that would
    // thump when the sound starts and stops.
    const double r = std::exp(-2.0 * std::numbers::pi * 20.0 / kRate);
    double prevX = 0.0, prevY = 0.0;
    for (float& s : mono) {
        // A constant input cancels in s - prevX, and what remains in y shrinks by r each sample.
        const double y = s - prevX + r * prevY;
        prevX = s;
        prevY = y;
        s = static_cast<float>(y);
    }
    const std::size_t n = mono.size();
    // Capping each fade at half the buffer keeps the two from overlapping in very short sounds.
    const auto fadeIn = std::min(n / 2, static_cast<std::size_t>(fadeInMs * kRate / 1000.0));
    // Ringing sounds get a longer tail fade (up to 80 ms) so the cut is never heard as a stop.
    const double tailMs = std::max(fadeOutMs, std::min(80.0, 0.08 * 1000.0 * n / kRate));
    // With the default 12 ms, a 0.1 s sound keeps 12 (8% is only 8 ms), 0.5 s gets 40 and 1 s or
    // more gets 80.
    const auto fadeOut = std::min(n / 2, static_cast<std::size_t>(tailMs * kRate / 1000.0));
    for (std::size_t i = 0; i < fadeIn; ++i) mono[i] *= Ramp(static_cast<double>(i), fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        mono[n - 1 - i] *= Ramp(static_cast<double>(i), fadeOut);
    // Covers fades of zero length, where Ramp never touches the edge samples.
    if (n > 0) mono[0] = mono[n - 1] = 0.0f;
    // Must come last, because the filter and the fades both change the peak.
    Normalise(mono, peakDb);

    SoundBuffer out;
    out.channels = 1;
    out.sampleRate = kRate;
    out.samples = std::move(mono);
    return out;
}
