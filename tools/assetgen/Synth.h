#pragma once
// Building blocks shared by the sound effects and the music: oscillators, envelopes, struck
// modes and the finishing pass that makes an effect safe to play (no DC, no clicks, set peak).
#include <cstddef>
#include <vector>

#include "SoundBuffer.h"

class Synth {
public:
    static constexpr int kRate = 44100;

    /// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend between.
    static double NoteHz(double midi);
    /// sin(2*pi*phase) from a table; phase in cycles, any value.
    static float Sine(double phase);
    /// A band-limited-enough saw from a few harmonics, phase in cycles.
    static float SoftSaw(double phase, int harmonics);
    /// 0 before t=0, rises in `attack` seconds, then decays with time constant `tau`.
    static float Strike(double t, double attack, double tau);
    /// Raised-cosine step from 0 at t=0 to 1 at t=len.
    static float Ramp(double t, double len);

    /// Mono buffer of `seconds` of silence.
    static std::vector<float> Silence(double seconds);
    /// Adds a struck body: inharmonic partials (ratio to baseHz) each with its own level and
    /// decay time, starting at `start` seconds.
    struct Mode {
        double ratio;
        double level;
        double tau;
    };
    static void AddModes(std::vector<float>& out, double start, double baseHz,
                         const std::vector<Mode>& modes, double gain);

    /// Removes DC, fades both edges to exactly zero (the end over at least `fadeOutMs`, longer
    /// for long sounds) and scales the peak to `peakDb` dBFS.
    static SoundBuffer FinishEffect(std::vector<float> mono, double peakDb = -1.0,
                                    double fadeInMs = 1.5, double fadeOutMs = 12.0);
    /// Scales interleaved samples so the largest magnitude equals `peakDb` dBFS.
    static void Normalise(std::vector<float>& samples, double peakDb);
    static float Peak(const std::vector<float>& samples);
};
