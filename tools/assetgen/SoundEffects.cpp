/*
 * Synthesises each effect as a mono vector of floats and returns the whole set with names. A
 * recipe such as Splat() starts from a silent buffer of fixed length, may fill it sample by
 * sample, and layers glides, clicks, struck modes or notes on top; the helpers here mix in from a
 * start time and stop at the buffer's end. All() runs the recipes in a fixed order and passes each
 * result through Synth::FinishEffect(), which sets the peak, so gains inside a recipe matter only
 * relative to one another. Noise generators, filters and phases are local to a call, so no sound
 * depends on another having been made first.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Biquad.h"
#include "Rng.h"
#include "Synth.h"

namespace {

constexpr double kRate = Synth::kRate;
using Kind = Biquad::Kind;

// The loops below take their time from the sample index rather than adding up a step, so rounding
// errors do not build up over a long sound.
double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}
// Rounds down, so the first sample can lie a fraction of a sample before the start time and give a
// slightly negative t. Negative times become 0, because converting a negative double to an
// unsigned type is undefined.
std::size_t Index(double t) {
    return static_cast<std::size_t>(std::max(0.0, t) * kRate);
}

// Modes of a thin steel can: a close pair at the base gives the slow beating that reads as
// "metal"; the rest are the stretched, inharmonic rings of a cylinder wall.
const std::vector<Synth::Mode> kCanModes = {
    {1.000, 1.00, 0.160}, {1.012, 0.60, 0.140}, {1.470, 0.55, 0.110}, {2.090, 0.45, 0.080},
    {2.560, 0.32, 0.060}, {3.310, 0.25, 0.045}, {4.190, 0.16, 0.032}, {5.400, 0.10, 0.022},
};

// Partials of a small glockenspiel bar: bright, clean and pleasant when repeated.
const std::vector<Synth::Mode> kBellModes = {
    {1.000, 1.00, 0.60},
    {2.756, 0.32, 0.22},
    {5.404, 0.12, 0.09},
    {8.933, 0.05, 0.05},
};

// A short band of noise for the first milliseconds of an impact.
void AddClick(std::vector<float>& out, double start, double hz, double tau, double gain,
              std::uint64_t seed) {
    // Generator and filter are new for each call, so the same seed repeats the same noise;
    // overlapping clicks need different seeds to sound distinct.
    Rng rng(seed);
    Biquad band(Kind::BandPass, hz, 0.9);
    for (std::size_t i = Index(start); i < out.size(); ++i) {
        const double t = Time(i) - start;
        const float env = Synth::Strike(t, 0.0003, tau);
        // After ten time constants the envelope is down to about exp(-10), or 0.00005, so stopping
        // here saves work without an audible edge. With tau = 0.004 a click lasts 40 ms.
        if (t > tau * 10) break;
        out[i] += static_cast<float>(gain) * env * band.Process(rng.Signed());
    }
}

// A sine whose pitch glides exponentially from hz0 to hz1 over `glide` seconds.
void AddGlide(std::vector<float>& out, double start, double hz0, double hz1, double glide,
              double attack, double tau, double gain, double second = 0.0) {
    // The phase is summed sample by sample because the pitch moves; computing it as hz * t would
    // apply each new pitch to all the time already past and bend the glide wrongly. `second` is
    // the level of an added partial one octave up.
    double phase = 0.0;
    for (std::size_t i = Index(start); i < out.size(); ++i) {
        const double t = Time(i) - start;
        if (t > tau * 12) break;
        const double k = std::min(1.0, t / glide);
        // Equal times give equal pitch ratios: from 240 to 150 Hz, the halfway point is 240 *
        // sqrt(0.625), about 190 Hz. Beyond `glide` k stays at 1 and the tone rings on at hz1.
        // Both frequencies must be above zero, and so must `glide`.
        const double hz = hz0 * std::pow(hz1 / hz0, k);
        phase += hz / kRate;
        const float tone = Synth::Sine(phase) + static_cast<float>(second) * Synth::Sine(2 * phase);
        out[i] += static_cast<float>(gain) * Synth::Strike(t, attack, tau) * tone;
    }
}

// `length` stretches only the decay times, not pitch or level: 0.55 shortens the fundamental's
// 0.60 s to 0.33 s. The modes are copied first because the table is shared by every bell.
void AddBell(std::vector<float>& out, double start, double midi, double gain, double length = 1.0) {
    std::vector<Synth::Mode> modes = kBellModes;
    for (auto& m : modes) m.tau *= length;
    Synth::AddModes(out, start, Synth::NoteHz(midi), modes, gain);
}

// A plucked, slightly brassy note: a few harmonics whose top end decays first.
void AddPluck(std::vector<float>& out, double start, double midi, double hold, double gain) {
    const double hz = Synth::NoteHz(midi);
    for (std::size_t i = Index(start); i < out.size(); ++i) {
        const double t = Time(i) - start;
        // The release below is complete 0.35 s after `hold`, so this cut at 0.4 s falls in
        // silence. A recipe's buffer has to reach start + hold + 0.35 s for the note to end by
        // itself.
        if (t > hold + 0.4) break;
        const float release = 1.0f - Synth::Ramp(t - hold, 0.35);
        float s = 0.0f;
        for (int n = 1; n <= 6; ++n) {
            // Higher harmonics die faster: the first falls at 3.7 per second (time constant 0.27
            // s), the sixth at 14.7 (0.07 s), so the note starts bright and turns mellow.
            const double env = std::exp(-t * (1.5 + 2.2 * n));
            s += static_cast<float>(env / n) * Synth::Sine(hz * n * t);
        }
        // The 4 ms linear rise keeps the note from starting with a click.
        out[i] +=
            static_cast<float>(gain) * std::min(1.0f, static_cast<float>(t / 0.004)) * release * s;
    }
}

// A soft muted-trumpet note with a filter that opens and closes: the cartoon "wah".
void AddWah(std::vector<float>& out, double start, double midi, double len, double gain,
            double vibrato) {
    const double hz = Synth::NoteHz(midi);
    Biquad lp;
    double phase = 0.0;
    for (std::size_t i = Index(start); i < out.size(); ++i) {
        const double t = Time(i) - start;
        if (t > len + 0.05) break;
        // `vibrato` is a fraction of the pitch, so 0.02 swings it by 2 % either way, 5.5 times a
        // second. The swing grows over the first 0.25 s, leaving the start of the note steady.
        const double vib =
            1.0 + vibrato * std::sin(2.0 * 3.14159265 * 5.5 * t) * std::min(1.0, t / 0.25);
        phase += hz * vib / kRate;
        // The cutoff runs from 350 Hz up to 1850 Hz at mid-note and back. The clamp matters
        // because the loop goes on 0.05 s past `len`: there the sine would turn negative, and for
        // a 0.3 s note the cutoff would reach about -400 Hz.
        const double open = std::sin(3.14159265 * std::min(1.0, t / len));
        lp.Set(Kind::LowPass, 350.0 + 1500.0 * open, 2.0);
        // The fade-out begins 0.08 s before `len` and ends 0.02 s after it, ahead of the break at
        // 0.05 s, so the note is silent when the loop stops.
        const float env = Synth::Ramp(t, 0.03) * (1.0f - Synth::Ramp(t - len + 0.08, 0.1));
        out[i] += static_cast<float>(gain) * env * lp.Process(Synth::SoftSaw(phase, 10));
    }
}

std::vector<float> Whoosh() {
    auto out = Synth::Silence(0.5);
    Rng rng(101);
    Biquad a, b;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Centre rises as the arm speeds up and falls away as the ball leaves.
        const double shape = std::sin(3.14159265 * std::min(1.0, t / 0.46));
        // Squaring the shape keeps the band low for longer at both ends; it peaks at 2050 Hz
        // halfway, at 0.23 s.
        const double hz = 350.0 + 1700.0 * shape * shape;
        a.Set(Kind::BandPass, hz, 1.4);
        b.Set(Kind::BandPass, hz * 1.1, 1.4);
        // `shape` must not go below zero here, since a negative base with a fractional exponent
        // gives NaN. The clamp to 0.46 s above ensures that and leaves the last 0.04 s practically
        // silent.
        const double env = std::pow(shape, 2.2);
        out[i] = static_cast<float>(env) * b.Process(a.Process(rng.Signed()));
    }
    return out;
}

// The ring, the low thump and the noise click all start at time 0 so that they fuse into one
// impact. `baseHz` moves only the ring; the thump and the click's band stay the same in every
// variant.
std::vector<float> CanHit(double baseHz, std::uint64_t seed) {
    auto out = Synth::Silence(0.65);
    Synth::AddModes(out, 0.0, baseHz, kCanModes, 0.5);
    AddGlide(out, 0.0, 240.0, 150.0, 0.03, 0.0005, 0.025, 0.7);  // the dent of the wall
    AddClick(out, 0.0, 3500.0, 0.004, 0.6, seed);
    return out;
}

std::vector<float> GroundClank(double baseHz, double bounceGap, std::uint64_t seed) {
    auto out = Synth::Silence(0.6);
    // The second gap is 0.7 of the first, as with a can losing height: a gap of 0.11 s puts the
    // hits at 0, 0.11 and 0.187 s.
    const double bounces[] = {0.0, bounceGap, bounceGap * 1.7};
    const double levels[] = {1.0, 0.45, 0.18};
    for (int b = 0; b < 3; ++b) {
        const double t0 = bounces[b];
        const double g = levels[b];
        // A fresh copy for each bounce, so the damping factor is applied once and does not
        // compound.
        std::vector<Synth::Mode> modes = kCanModes;
        for (auto& m : modes) m.tau *= 0.6;  // the floor damps the ring
        // Each bounce rings 2 % of the base pitch higher, for example 410, 418.2 and 426.4 Hz, so
        // the repeats do not sound like plain copies.
        Synth::AddModes(out, t0, baseHz * (1.0 + 0.02 * b), modes, 0.35 * g);
        AddGlide(out, t0, 130.0, 70.0, 0.05, 0.001, 0.04, 0.9 * g);
        AddClick(out, t0, 1800.0, 0.006, 1.0 * g, seed + b);
    }
    return out;
}

std::vector<float> Explosion() {
    auto out = Synth::Silence(1.7);
    Rng rng(202);
    Biquad lp, lp2;
    double brown = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The noise starts bright at 3380 Hz and darkens towards 180 Hz; after 0.12 s the cutoff
        // is near 1360 Hz.
        const double cutoff = 180.0 + 3200.0 * std::exp(-t / 0.12);
        lp.Set(Kind::LowPass, cutoff, 0.8);
        lp2.Set(Kind::LowPass, cutoff * 1.3, 0.7);
        // A leaky running sum turns white noise into a low rumble, and the factor 0.985 keeps it
        // from drifting away. This draw and the next one share a generator, so swapping them
        // changes the sound.
        brown = 0.985 * brown + 0.12 * rng.Signed();
        const float noise = lp2.Process(lp.Process(rng.Signed()));
        // This assigns instead of adding, so the loop has to run before the glide and the crackle
        // are mixed in, or it would erase them.
        out[i] = Synth::Strike(t, 0.004, 0.32) * noise * 1.2f +
                 Synth::Strike(t, 0.02, 0.55) * static_cast<float>(brown) * 0.5f;
    }
    AddGlide(out, 0.0, 95.0, 32.0, 0.5, 0.006, 0.4, 1.3);
    // Debris crackle in the first half second.
    Rng crackle(203);
    // Forty clicks start at random times between 0.02 and 0.7 s, later ones quieter: gain about
    // 0.48 at the earliest and 0.09 at the latest. Each has its own seed, 300 to 339.
    for (int k = 0; k < 40; ++k) {
        const double t = crackle.Range(0.02, 0.7);
        AddClick(out, t, crackle.Range(1200.0, 4000.0), 0.003, 0.5 * std::exp(-t / 0.4), 300 + k);
    }
    return out;
}

std::vector<float> ButtonClick() {
    auto out = Synth::Silence(0.08);
    AddGlide(out, 0.0, 1500.0, 800.0, 0.02, 0.0005, 0.012, 1.0);
    AddClick(out, 0.0, 4000.0, 0.002, 0.6, 401);
    return out;
}

std::vector<float> NavTick() {
    auto out = Synth::Silence(0.05);
    AddGlide(out, 0.0, 2600.0, 2400.0, 0.01, 0.0005, 0.006, 1.0);
    return out;
}

// Three bells 70 ms apart at the root, the fifth and the octave, each softer than the last. The
// pitches follow `midi`, so one recipe serves all three stars.
std::vector<float> StarChime(double midi, std::uint64_t seed) {
    auto out = Synth::Silence(1.3);
    AddBell(out, 0.0, midi, 0.8);
    AddBell(out, 0.07, midi + 7, 0.5);
    AddBell(out, 0.14, midi + 12, 0.35, 0.7);
    Rng rng(seed);  // a sprinkle of tiny high twinkles
    for (int k = 0; k < 10; ++k) {
        const double t = 0.05 + 0.06 * k + rng.Range(0.0, 0.03);
        AddGlide(out, t, rng.Range(4000.0, 6500.0), rng.Range(5000.0, 7000.0), 0.02, 0.001, 0.03,
                 0.08);
    }
    return out;
}

std::vector<float> LevelFinished() {
    auto out = Synth::Silence(1.9);
    const double arp[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) AddPluck(out, 0.09 * k, arp[k], 0.12, 0.6);
    // The run's four notes return together as a held chord. Each is played at 0.2 against the
    // run's 0.6 because four voices add up.
    for (double m : {72.0, 76.0, 79.0, 84.0}) AddPluck(out, 0.38, m, 0.9, 0.2);
    AddBell(out, 0.38, 88, 0.5);
    AddBell(out, 0.48, 91, 0.35);
    AddBell(out, 0.58, 96, 0.25);
    return out;
}

std::vector<float> LevelFailed() {
    auto out = Synth::Silence(2.0);
    const double notes[] = {67, 66, 65, 64};
    const double lens[] = {0.3, 0.3, 0.3, 0.85};
    double t = 0.0;
    // The notes fall by semitones, and each starts 0.06 s after the previous one's length. The
    // last starts at 1.08 s and has faded out by 1.95 s, just inside the 2 s buffer; it alone gets
    // the wide vibrato.
    for (int k = 0; k < 4; ++k) {
        AddWah(out, t, notes[k] - 12, lens[k], 0.8, k == 3 ? 0.02 : 0.004);
        t += lens[k] + 0.06;
    }
    return out;
}

std::vector<float> WinTune() {
    auto out = Synth::Silence(3.3);
    struct Note {
        double t, midi, hold;
    };
    const Note tune[] = {{0.00, 67, 0.12}, {0.15, 72, 0.12}, {0.30, 76, 0.12},
                         {0.45, 79, 0.28}, {0.80, 76, 0.12}, {0.95, 79, 1.40}};
    // Each melody note is doubled by a quiet bell an octave higher. The last note starts at 0.95
    // s, together with the chord and bass below, so these times must change together.
    for (const Note& n : tune) {
        AddPluck(out, n.t, n.midi, n.hold, 0.55);
        AddBell(out, n.t, n.midi + 12, 0.18, 0.6);
    }
    for (double m : {60.0, 64.0, 67.0, 72.0}) AddPluck(out, 0.95, m, 1.5, 0.13);
    AddPluck(out, 0.95, 48, 1.5, 0.22);
    for (int k = 0; k < 6; ++k) AddBell(out, 1.1 + 0.1 * k, 84 + (k % 3) * 4, 0.2, 0.8);
    return out;
}

std::vector<float> LoseTune() {
    auto out = Synth::Silence(2.7);
    // The line steps down to 71 and the chord at 1.15 s, A minor over a low A, completes the
    // descent. Its release ends at 2.6 s, within the 2.7 s buffer.
    const double notes[] = {76, 74, 72, 71};
    for (int k = 0; k < 4; ++k) AddPluck(out, 0.28 * k, notes[k], 0.22, 0.55);
    for (double m : {57.0, 60.0, 64.0, 69.0}) AddPluck(out, 1.15, m, 1.1, 0.16);
    AddPluck(out, 1.15, 45, 1.1, 0.25);
    return out;
}

std::vector<float> CountdownTick() {
    auto out = Synth::Silence(0.1);
    Synth::AddModes(out, 0.0, 1100.0, {{1.0, 1.0, 0.018}, {2.3, 0.4, 0.009}, {3.9, 0.2, 0.005}},
                    0.8);
    AddClick(out, 0.0, 3000.0, 0.002, 0.5, 501);
    return out;
}

// A level cell that will not open yet: two quick, dull knocks on wood, the second lower.
std::vector<float> Locked() {
    auto out = Synth::Silence(0.3);
    const std::vector<Synth::Mode> wood = {
        {1.0, 1.0, 0.035}, {2.7, 0.35, 0.015}, {4.1, 0.15, 0.008}};
    Synth::AddModes(out, 0.0, 330.0, wood, 0.9);
    AddClick(out, 0.0, 1400.0, 0.003, 0.4, 701);
    Synth::AddModes(out, 0.11, 262.0, wood, 0.8);
    AddClick(out, 0.11, 1200.0, 0.003, 0.35, 702);
    return out;
}

std::vector<float> Splat() {
    auto out = Synth::Silence(0.45);
    Rng rng(601);
    Biquad lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        lp.Set(Kind::LowPass, 250.0 + 2600.0 * std::exp(-t / 0.05), 1.2);
        out[i] = Synth::Strike(t, 0.002, 0.06) * lp.Process(rng.Signed()) * 1.3f;
    }
    AddGlide(out, 0.0, 320.0, 90.0, 0.07, 0.001, 0.05, 0.8);
    Rng drops(602);  // little wet bubbles after the hit
    // Each bubble glides up to 1.8 times its starting pitch. The latest can start at 0.3 s and
    // runs for 12 * 0.012 s, ending at 0.444 s, so the 0.45 s buffer holds it whole.
    for (int k = 0; k < 5; ++k) {
        const double t = drops.Range(0.08, 0.3);
        const double hz = drops.Range(700.0, 1300.0);
        AddGlide(out, t, hz, hz * 1.8, 0.02, 0.001, 0.012, 0.2);
    }
    return out;
}

std::vector<float> Unlock() {
    auto out = Synth::Silence(1.1);
    // Two small metallic clicks 80 ms apart, the second lower, come before the rising pair of
    // bells.
    Synth::AddModes(out, 0.0, 2200.0, {{1.0, 1.0, 0.015}, {1.7, 0.5, 0.01}}, 0.35);
    Synth::AddModes(out, 0.08, 1400.0, {{1.0, 1.0, 0.03}, {2.2, 0.4, 0.015}, {3.4, 0.2, 0.01}},
                    0.35);
    AddClick(out, 0.0, 5000.0, 0.002, 0.25, 701);
    AddClick(out, 0.08, 3000.0, 0.003, 0.3, 702);
    AddBell(out, 0.2, 84, 0.5);
    AddBell(out, 0.32, 91, 0.5);
    return out;
}

// The stall's bell rung twice as a round opens, over a short rising pluck.
std::vector<float> LevelStart() {
    auto out = Synth::Silence(1.4);
    AddBell(out, 0.0, 84, 0.45, 0.5);
    AddBell(out, 0.18, 84, 0.45, 0.8);
    for (int k = 0; k < 3; ++k) AddPluck(out, 0.36 + 0.09 * k, 67 + 5 * k, 0.1, 0.3);
    return out;
}

std::vector<float> ScoreTick() {
    auto out = Synth::Silence(0.07);
    AddGlide(out, 0.0, 1320.0, 1400.0, 0.02, 0.001, 0.014, 1.0, 0.3);
    return out;
}

std::vector<float> CountingDing() {
    auto out = Synth::Silence(0.7);
    // At the end of the 0.7 s buffer the fundamental still has about 12 % of its level (exp(-0.7 /
    // 0.33)), so this sound relies on the finishing fade to close without a click.
    AddBell(out, 0.0, 91, 1.0, 0.55);
    return out;
}

std::vector<float> BallBounce() {
    auto out = Synth::Silence(0.28);
    // The pitch drops a full octave in 0.1 s, which gives the rubbery thud; the short low-passed
    // noise below is added on top as the contact.
    AddGlide(out, 0.0, 230.0, 115.0, 0.1, 0.001, 0.07, 1.0, 0.25);
    Rng rng(801);
    Biquad lp(Kind::LowPass, 500.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += Synth::Strike(Time(i), 0.0005, 0.01) * lp.Process(rng.Signed()) * 1.5f;
    return out;
}

std::vector<float> Pop() {
    auto out = Synth::Silence(0.2);
    AddGlide(out, 0.0, 420.0, 1300.0, 0.045, 0.001, 0.04, 1.0, 0.2);
    AddClick(out, 0.0, 1500.0, 0.01, 0.6, 901);
    return out;
}

// A cartoon creature's voice: a buzzy tone gliding in pitch with a quick vibrato.
void AddVoice(std::vector<float>& out, double start, double hz0, double hz1, double len,
              double vibRate, double vibDepth, double gain) {
    Biquad lp(Kind::LowPass, 1800.0, 0.9);
    double phase = 0.0;
    for (std::size_t i = Index(start); i < out.size(); ++i) {
        const double t = Time(i) - start;
        if (t > len) break;
        const double k = t / len;
        // k needs no clamp because the loop ends at `len`, exactly where the pitch reaches hz1.
        // The vibrato multiplies the pitch, so its depth is the same fraction all along the glide.
        const double hz = hz0 * std::pow(hz1 / hz0, k) *
                          (1.0 + vibDepth * std::sin(2.0 * 3.14159265 * vibRate * t));
        phase += hz / kRate;
        // The fade takes the last 40 % of the note and reaches zero at `len`, so the break cuts
        // off nothing audible.
        const float env = Synth::Ramp(t, 0.012) * (1.0f - Synth::Ramp(t - len * 0.6, len * 0.4));
        out[i] += static_cast<float>(gain) * env * lp.Process(Synth::SoftSaw(phase, 7));
    }
}

std::vector<float> MonsterHit() {
    auto out = Synth::Silence(0.45);
    AddVoice(out, 0.0, 300.0, 150.0, 0.32, 18.0, 0.05, 1.0);
    AddGlide(out, 0.0, 160.0, 80.0, 0.04, 0.001, 0.04, 0.8);
    AddClick(out, 0.0, 1200.0, 0.006, 0.7, 1001);
    return out;
}

std::vector<float> MonsterDeath() {
    auto out = Synth::Silence(1.25);
    AddVoice(out, 0.0, 520.0, 95.0, 0.95, 9.0, 0.07, 1.0);
    Rng rng(1101);
    Biquad band(Kind::BandPass, 900.0, 0.7);
    // A puff of noise begins at 0.85 s, under the tail of the voice, which has been fading since
    // 0.57 s and ends at 0.95 s. It must add to the buffer to keep that tail.
    for (std::size_t i = Index(0.85); i < out.size(); ++i) {
        const double t = Time(i) - 0.85;
        out[i] += Synth::Strike(t, 0.01, 0.08) * band.Process(rng.Signed()) * 1.4f;
    }
    return out;
}

std::vector<float> Whistle() {
    auto out = Synth::Silence(0.9);
    Rng rng(1201);
    Biquad breath;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The raised cosine makes the pitch leave 900 Hz gently, pass 1550 Hz at 0.375 s and
        // settle at 2200 Hz.
        const double k = Synth::Ramp(t, 0.75);
        const double hz =
            (900.0 + 1300.0 * k) * (1.0 + 0.012 * std::sin(2.0 * 3.14159265 * 6.0 * t));
        phase += hz / kRate;
        // The breath noise is centred on the tone's current pitch, vibrato included, so the two
        // move as one sound.
        breath.Set(Kind::BandPass, hz, 6.0);
        const float env = Synth::Ramp(t, 0.03) * (1.0f - Synth::Ramp(t - 0.72, 0.15));
        out[i] = env * (Synth::Sine(phase) + 0.15f * Synth::Sine(2 * phase) +
                        0.3f * breath.Process(rng.Signed()));
    }
    return out;
}

}  // namespace

// The names become file names in main.cpp, so they must be unique, and renaming one renames its
// .ogg file.
std::vector<NamedSound> SoundEffects::All() {
    std::vector<std::pair<std::string, std::vector<float>>> raw;
    raw.emplace_back("throw", Whoosh());
    raw.emplace_back("can_hit_1", CanHit(620.0, 11));
    raw.emplace_back("can_hit_2", CanHit(735.0, 12));
    raw.emplace_back("can_hit_3", CanHit(860.0, 13));
    // GroundClank() uses three consecutive seeds, one for each bounce, so the variants' seeds are
    // spaced three apart: 21 to 23, 24 to 26 and 27 to 29.
    raw.emplace_back("ground_1", GroundClank(410.0, 0.11, 21));
    raw.emplace_back("ground_2", GroundClank(470.0, 0.09, 24));
    raw.emplace_back("ground_3", GroundClank(530.0, 0.13, 27));
    raw.emplace_back("explosion", Explosion());
    raw.emplace_back("button_click", ButtonClick());
    raw.emplace_back("nav_tick", NavTick());
    raw.emplace_back("star_1", StarChime(88, 31));  // E6, G6, C7: each star a step higher
    raw.emplace_back("star_2", StarChime(91, 32));
    raw.emplace_back("star_3", StarChime(96, 33));
    raw.emplace_back("level_finished", LevelFinished());
    raw.emplace_back("level_failed", LevelFailed());
    raw.emplace_back("win_tune", WinTune());
    raw.emplace_back("lose_tune", LoseTune());
    raw.emplace_back("countdown_tick", CountdownTick());
    raw.emplace_back("splat", Splat());
    raw.emplace_back("unlock", Unlock());
    raw.emplace_back("score_tick", ScoreTick());
    raw.emplace_back("counting_ding", CountingDing());
    raw.emplace_back("ball_bounce", BallBounce());
    raw.emplace_back("pop", Pop());
    raw.emplace_back("monster_hit", MonsterHit());
    raw.emplace_back("monster_death", MonsterDeath());
    raw.emplace_back("whistle", Whistle());
    raw.emplace_back("level_start", LevelStart());
    raw.emplace_back("locked", Locked());

    std::vector<NamedSound> out;
    out.reserve(raw.size());
    // The samples are moved out of `raw`, which must not be read afterwards; the name is copied.
    for (auto& [name, mono] : raw) out.push_back({name, Synth::FinishEffect(std::move(mono))});
    return out;
}
