/*
 * Renders three looping pieces from note tables written in the code. Instrument functions turn a
 * pitch and a held time in seconds into a mono buffer, and the tune functions place those buffers
 * by beat in a LoopMixer of their own, where tails past the end wrap to the start. Each tune lays
 * its melody, walks the bars for the accompaniment, then calls Reverb and Finish in that order.
 * The noise and the small loudness changes come from fixed seeds, so a new run repeats them.
 * Music::All renders the tunes in parallel and returns them in a fixed order.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "LoopMixer.h"
#include "Rng.h"
#include "Synth.h"

namespace {

constexpr double kRate = Synth::kRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Kind = Biquad::Kind;

std::vector<float> Frames(double seconds) {
    return Synth::Silence(seconds);
}
double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// ---- instruments: each renders one note, tail included, as a mono buffer ----

std::vector<float> Marimba(double midi, double hold) {
    // The hold only sizes the buffer and does not damp the note, as a struck bar rings by itself.
    // Short holds count as 0.2 s, so the buffer is at least one second long.
    auto out = Frames(std::max(hold, 0.2) + 0.8);
    Synth::AddModes(out, 0.0, Synth::NoteHz(midi),
                    {{1.0, 1.0, 0.30}, {3.93, 0.28, 0.05}, {9.2, 0.06, 0.015}}, 0.9);
    return out;
}

// The hold is ignored but stays in the signature, so that PlayLine can take this voice as an
// Instrument.
std::vector<float> Glock(double midi, double /*hold*/) {
    auto out = Frames(1.6);
    Synth::AddModes(out, 0.0, Synth::NoteHz(midi),
                    {{1.0, 1.0, 0.45}, {2.756, 0.25, 0.16}, {5.404, 0.08, 0.06}}, 0.8);
    return out;
}

// A plucked chord tone for the off-beat "chk" of the accompaniment.
std::vector<float> Pluck(double midi, double hold) {
    auto out = Frames(hold + 0.2);
    const double hz = Synth::NoteHz(midi);
    // Each harmonic n starts at 1/n and is multiplied by a constant once per sample, which gives
    // an exponential decay without calling exp in the inner loop. The rate is 4 + 5n per second: 9
    // for the fundamental, 29 for the fifth harmonic.
    double env[5], fall[5];
    for (int n = 1; n <= 5; ++n) {
        env[n - 1] = 1.0 / n;
        fall[n - 1] = std::exp(-(4.0 + 5.0 * n) / kRate);  // higher harmonics die sooner
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        float s = 0.0f;
        for (int n = 1; n <= 5; ++n) {
            s += static_cast<float>(env[n - 1]) * Synth::Sine(hz * n * t);
            env[n - 1] *= fall[n - 1];
        }
        // The release takes 0.15 s from the end of the hold, and the buffer runs 0.2 s past it, so
        // the note is silent before it is cut. Bass, Organ and Pad keep the same rule with their
        // own figures; a release longer than the extra buffer would end in a click.
        out[i] = Synth::Ramp(t, 0.003) * (1.0f - Synth::Ramp(t - hold, 0.15)) * s;
    }
    return out;
}

std::vector<float> Bass(double midi, double hold) {
    auto out = Frames(hold + 0.1);
    const double hz = Synth::NoteHz(midi);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // A soft pluck on a held tone: the level starts at 1, is near 0.72 after 0.12 s and
        // settles at 0.55.
        const double body = 0.55 + 0.45 * std::exp(-t / 0.12);
        const float tone =
            Synth::Sine(hz * t) + 0.35f * Synth::Sine(2 * hz * t) + 0.1f * Synth::Sine(3 * hz * t);
        out[i] = static_cast<float>(body) * Synth::Ramp(t, 0.006) *
                 (1.0f - Synth::Ramp(t - hold, 0.08)) * tone;
    }
    return out;
}

// A round fairground organ voice with a slow vibrato, for the waltz tune.
std::vector<float> Organ(double midi, double hold) {
    auto out = Frames(hold + 0.15);
    const double hz = Synth::NoteHz(midi);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The pitch moves, so the phase is summed sample by sample, in cycles rather than radians;
        // multiplying the momentary pitch by t would make the phase swing wider as the note goes
        // on. The vibrato is 0.4 percent either way at 5.5 Hz and fades in over the first 0.2 s.
        phase += hz * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2)) / kRate;
        const float tone = Synth::Sine(phase) + 0.45f * Synth::Sine(2 * phase) +
                           0.2f * Synth::Sine(3 * phase) + 0.08f * Synth::Sine(4 * phase);
        out[i] = Synth::Ramp(t, 0.02) * (1.0f - Synth::Ramp(t - hold, 0.12)) * tone;
    }
    return out;
}

// Three slightly detuned soft saws through a low-pass: a warm bed that fades in and out slowly.
std::vector<float> Pad(double midi, double hold) {
    auto out = Frames(hold + 0.9);
    const double hz = Synth::NoteHz(midi);
    Biquad lp(Kind::LowPass, 1100.0, 0.7);
    // At 440 Hz the outer two saws lie about 1.5 Hz from the middle one, which is heard as a slow
    // beating and not as a wrong note.
    const double detune[] = {1.0, 1.0035, 0.9965};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        float s = 0.0f;
        for (double d : detune) s += Synth::SoftSaw(hz * d * t + d, 6);
        // The filter remembers earlier samples, so it must run exactly once per sample and in
        // order, even where the envelope is zero.
        out[i] = Synth::Ramp(t, 0.45) * (1.0f - Synth::Ramp(t - hold, 0.8)) * lp.Process(s);
    }
    return out;
}

std::vector<float> Kick() {
    auto out = Frames(0.35);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The pitch drops from 148 Hz towards 48 Hz and is near 85 Hz after 30 ms, which makes the
        // thump. The phase is accumulated for the same reason as in Organ.
        phase += (48.0 + 100.0 * std::exp(-t / 0.03)) / kRate;
        out[i] = Synth::Strike(t, 0.002, 0.11) * Synth::Sine(phase);
    }
    return out;
}

// Filtered noise under a strike envelope, used for the cymbals, the shaker and the body of the
// snare. The seed fixes the noise, so equal arguments give equal hits, and callers pass a new seed
// for each one to avoid a machine-like repeat.
std::vector<float> NoiseHit(std::uint64_t seed, Kind kind, double hz, double q, double attack,
                            double tau) {
    // Eight decay times after the attack leave an exponential tail at about 0.0003 of its start,
    // too quiet for the cut to be heard. A tau of 0.018 s gives a buffer of roughly 0.145 s.
    auto out = Frames(tau * 8 + attack);
    Rng rng(seed);
    Biquad f(kind, hz, q);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Synth::Strike(Time(i), attack, tau) * f.Process(rng.Signed());
    return out;
}

// A short 190 Hz tone under the noise gives the drum its pitch. It decays faster than the noise,
// so the rattle is what lingers.
std::vector<float> Snare(std::uint64_t seed) {
    auto out = NoiseHit(seed, Kind::BandPass, 2200.0, 0.8, 0.001, 0.05);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.5f * Synth::Strike(Time(i), 0.001, 0.03) * Synth::Sine(190.0 * Time(i));
    return out;
}

// ---- writing music down ----

struct Note {
    // Lengths are in beats, not seconds, so a tune keeps its shape when the tempo of its mixer
    // changes.
    double beats;
    int midi;  // 0 is a rest
};

using Instrument = std::vector<float> (*)(double midi, double hold);

// Lays a line of notes end to end from `startBeat`; returns the beat after the last note.
double PlayLine(LoopMixer& mix, double startBeat, const std::vector<Note>& line, Instrument voice,
                float gain, float pan, int transpose = 0, double legato = 0.9) {
    // Legato shortens the sound but not the spacing: at 120 bpm a one-beat note with 0.9 is held
    // for 0.45 s and the next starts after 0.5 s. The returned beat lets the caller chain phrases
    // without counting.
    double beat = startBeat;
    for (const Note& n : line) {
        if (n.midi > 0)
            mix.Add(beat, voice(n.midi + transpose, n.beats * legato * mix.BeatSeconds()), gain,
                    pan);
        // Rests advance the beat too; they merely add no sound.
        beat += n.beats;
    }
    return beat;
}

// The bass lines build on the root, adding 7 semitones for the fifth and 12 for the octave, while
// the tones are played as written.
struct Chord {
    int root;                // bass note
    std::vector<int> tones;  // voicing for the middle register
};

// ---- the tunes ----

// Bouncy C major at 120 bpm: melody on marimba, off-beat plucks, walking octave bass, light kit.
SoundBuffer TitleOne() {
    // 64 beats are the 16 bars of four listed below. The two have to agree: with more bars the
    // surplus would wrap and sound over the opening, and with fewer the end would lose its
    // accompaniment.
    LoopMixer mix(120.0, 64);
    const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}};
    const std::vector<Chord> bars = {C, G, Am, F, C, G, F, G, C, G, Am, F, C, G, F, G};

    const std::vector<Note> phraseA = {
        {1, 76},  {.5, 79}, {.5, 76}, {1, 72},  {.5, 74}, {.5, 76},  // C
        {1, 74},  {.5, 71}, {.5, 74}, {2, 79},                       // G
        {1, 72},  {.5, 76}, {.5, 81}, {1, 79},  {1, 76},             // Am
        {.5, 77}, {.5, 76}, {.5, 74}, {.5, 72}, {2, 74},             // F
        {1, 76},  {.5, 79}, {.5, 76}, {1, 84},  {.5, 83}, {.5, 81},  // C
        {1, 79},  {.5, 74}, {.5, 79}, {2, 83},                       // G
    };
    // Both endings last 8 beats and follow the 24 of phraseA, so each half fills 32 beats and
    // either ending fits. This one closes on a rest.
    const std::vector<Note> endA = {
        {1, 81},  {.5, 79}, {.5, 77}, {1, 76},  {1, 74},         // F
        {.5, 74}, {.5, 76}, {.5, 77}, {.5, 74}, {1, 79}, {1, 0}  // G
    };
    const std::vector<Note> endB = {
        {1, 81}, {1, 84},  {.5, 83}, {.5, 81}, {1, 79},  // F
        {1, 79}, {.5, 77}, {.5, 76}, {1, 74},  {1, 71}   // G, leading back to the top
    };
    double beat = PlayLine(mix, 0, phraseA, Marimba, 0.55f, 0.1f);
    beat = PlayLine(mix, beat, endA, Marimba, 0.55f, 0.1f);
    // Remembers where the repeat begins, beat 32, so the glockenspiel can start there after the
    // marimba line has moved `beat` on.
    const double second = beat;
    beat = PlayLine(mix, beat, phraseA, Marimba, 0.55f, 0.1f);
    PlayLine(mix, beat, endB, Marimba, 0.55f, 0.1f);
    // The second time round a glockenspiel doubles the tune an octave up.
    beat = PlayLine(mix, second, phraseA, Glock, 0.16f, -0.3f, 12);
    PlayLine(mix, beat, endB, Glock, 0.16f, -0.3f, 12);

    // Counts on through the whole piece: two snares and eight cymbal hits take ten seeds per bar.
    std::uint64_t seed = 1;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const double b0 = bar * 4.0;
        const Chord& ch = bars[bar];
        // Beats and notes are read as pairs. Over C, with root 48, the bar plays 48, 55, 48, 60,
        // 55: root, fifth, root, octave, fifth.
        const double bassBeats[] = {0, 1.5, 2, 3, 3.5};
        const int bassNotes[] = {ch.root, ch.root + 7, ch.root, ch.root + 12, ch.root + 7};
        for (int k = 0; k < 5; ++k)
            mix.Add(b0 + bassBeats[k], Bass(bassNotes[k], 0.4 * mix.BeatSeconds()), 0.36f, 0.0f);
        for (double off : {0.5, 1.5, 2.5, 3.5}) {
            // Starts again for each stroke, so the three tones of a chord sit at -0.35, 0 and
            // 0.35, the lowest on the left. A fourth tone would land at 0.7.
            float pan = -0.35f;
            for (int tone : ch.tones) {
                mix.Add(b0 + off, Pluck(tone, 0.12), 0.12f, pan);
                pan += 0.35f;
            }
        }
        mix.Add(b0, Kick(), 0.3f, 0.0f);
        mix.Add(b0 + 2, Kick(), 0.26f, 0.0f);
        mix.Add(b0 + 1, Snare(seed++), 0.15f, 0.05f);
        mix.Add(b0 + 3, Snare(seed++), 0.15f, 0.05f);
        for (int e = 0; e < 8; ++e)
            mix.Add(b0 + e * 0.5, NoiseHit(seed++, Kind::HighPass, 7500.0, 0.7, 0.001, 0.018),
                    e % 2 ? 0.12f : 0.07f, 0.4f);
    }
    mix.Reverb(0.22f);
    return mix.Finish(-6.0);
}

// A carousel waltz in G major, 3/4 at 120 bpm: organ tune, oom-pah-pah below, music-box sparkle.
SoundBuffer TitleTwo() {
    // 48 beats are 16 bars of three, or 24 s. The note lengths in the tune also add up to 48, but
    // its rows are not bars, so recount the sum after changing a note.
    LoopMixer mix(120.0, 48);
    const Chord G{43, {59, 62, 67}}, D{38, {57, 62, 66}}, C{36, {60, 64, 67}}, A7{45, {57, 61, 67}};
    const std::vector<Chord> bars = {G, G, D, D, C, G, A7, D, G, G, D, D, C, G, D, D};
    const std::vector<Note> tune = {
        {1.5, 71}, {.5, 72}, {1, 74},   {2, 79},  {1, 74}, {1.5, 78}, {.5, 76}, {1, 74},
        {2, 69},   {1, 0},   {1.5, 76}, {.5, 78}, {1, 79}, {1, 74},   {1, 71},  {1, 67},
        {1, 69},   {1, 73},  {1, 76},   {2, 78},  {1, 0},  {1.5, 83}, {.5, 81}, {1, 79},
        {2, 74},   {1, 71},  {1.5, 72}, {.5, 71}, {1, 69}, {2, 78},   {1, 81},  {1.5, 79},
        {.5, 76},  {1, 72},  {1, 71},   {1, 74},  {1, 79}, {1.5, 81}, {.5, 79}, {1, 78},
        {1, 76},   {1, 74},  {1, 72},
    };
    PlayLine(mix, 0, tune, Organ, 0.32f, 0.15f, 0, 0.85);
    PlayLine(mix, 0, tune, Glock, 0.1f, -0.4f, 12);

    std::uint64_t seed = 100;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const double b0 = bar * 3.0;
        const Chord& ch = bars[bar];
        // The bass alternates between root and fifth from bar to bar, even where the chord stays:
        // the two opening bars of G play 43 and then 50.
        const int bass = bar % 2 ? ch.root + 7 : ch.root;
        mix.Add(b0, Bass(bass, 0.7 * mix.BeatSeconds()), 0.55f, 0.0f);
        for (double off : {1.0, 2.0}) {
            float pan = -0.3f;
            for (int tone : ch.tones) {
                mix.Add(b0 + off, Pluck(tone, 0.14), 0.13f, pan);
                pan += 0.3f;
            }
        }
        mix.Add(b0, Kick(), 0.3f, 0.0f);
        for (double off : {1.0, 2.0, 2.5})
            mix.Add(b0 + off, NoiseHit(seed++, Kind::BandPass, 6000.0, 1.2, 0.006, 0.03), 0.16f,
                    -0.35f);
    }
    mix.Reverb(0.3f);
    return mix.Finish(-6.0);
}

// Calm and unhurried for long play: pads, a soft marimba arpeggio, a few bell notes, a shaker.
SoundBuffer LevelAmbience() {
    // 12 bars of four at 84 bpm last about 34.29 s. Unlike the other two loops this is no round
    // number of seconds, so the mixer rounds the length to a whole frame.
    LoopMixer mix(84.0, 48);
    const Chord Fmaj7{41, {57, 60, 64, 65}}, Em7{40, {55, 59, 62, 64}}, Dm7{38, {57, 60, 62, 65}},
        G6{43, {55, 59, 62, 64}}, Cmaj7{36, {55, 59, 60, 64}}, Am7{45, {55, 60, 64, 67}};
    const std::vector<Chord> bars = {Fmaj7, Em7, Dm7, G6, Cmaj7, Am7, Fmaj7, G6, Em7, Am7, Dm7, G6};
    // Positions in the voicing, not pitches, so every chord of this piece needs at least four
    // tones. Over Fmaj7, an octave up, they give 69, 72, 76, 77, 76, 72, 77, 72.
    const int arp[] = {0, 1, 2, 3, 2, 1, 3, 1};
    // Sparse notes between long rests. The lengths fill the 48 beats, and the closing rest of 10
    // leaves room for the last bell to fade before the loop starts over.
    const std::vector<Note> bells = {
        {6, 0}, {1, 76}, {1, 74}, {4, 72}, {2, 0}, {1, 79}, {1, 76}, {4, 74},
        {4, 0}, {1, 71}, {1, 72}, {2, 74}, {8, 0}, {1, 76}, {1, 79}, {10, 0},
    };
    PlayLine(mix, 0, bells, Glock, 0.2f, 0.3f);

    // A generator apart from the noise seeds, so adding or removing shaker hits does not change
    // the loudness of the arpeggio.
    Rng humanise(7);
    std::uint64_t seed = 500;
    // Keyed by pitch alone, which works because each pad here has the same hold. If the hold ever
    // differs between bars, it must become part of the key, or the first length rendered is used
    // for all.
    std::map<int, std::vector<float>> pads;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const double b0 = bar * 4.0;
        const Chord& ch = bars[bar];
        for (int tone : ch.tones) {
            auto& pad = pads[tone];  // the same held tone recurs in many bars: render it once
            // The hold is 3.6 beats, about 2.57 s, and the buffer runs 0.9 s longer. That passes
            // the bar's 2.86 s, so one chord fades out while the next fades in.
            if (pad.empty()) pad = Pad(tone, 3.6 * mix.BeatSeconds());
            mix.Add(b0, pad, 0.07f, 0.0f);
        }
        mix.Add(b0, Bass(ch.root, 1.8 * mix.BeatSeconds()), 0.35f, 0.0f);
        mix.Add(b0 + 2, Bass(ch.root + 7, 1.6 * mix.BeatSeconds()), 0.25f, 0.0f);
        for (int e = 0; e < 8; ++e) {
            const int tone = ch.tones[arp[e]] + 12;
            const auto gain = static_cast<float>(0.22 + 0.05 * humanise.Signed());
            mix.Add(b0 + e * 0.5, Marimba(tone, 0.2), gain, e % 2 ? -0.35f : 0.35f);
        }
        for (int e = 0; e < 8; ++e)
            mix.Add(b0 + e * 0.5, NoiseHit(seed++, Kind::BandPass, 5500.0, 1.0, 0.01, 0.035),
                    e % 2 ? 0.07f : 0.04f, -0.2f);
    }
    mix.Reverb(0.4f);
    return mix.Finish(-6.0);
}

}  // namespace

std::vector<NamedSound> Music::All() {
    // Each loop is made on its own thread; none shares state, so the result is the same.
    auto one = std::async(std::launch::async, TitleOne);
    auto two = std::async(std::launch::async, TitleTwo);
    auto calm = std::async(std::launch::async, LevelAmbience);
    std::vector<NamedSound> out;
    // get waits for its tune and rethrows an exception from that thread. The order of the list
    // comes from these lines and not from which loop is finished first.
    out.push_back({"music_title_1", one.get()});
    out.push_back({"music_title_2", two.get()});
    out.push_back({"music_level_ambience", calm.get()});
    return out;
}
