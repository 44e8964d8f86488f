// bench_music_quality [QUALITY...]: how the music loops survive the Vorbis encoder at each VBR
// quality (default 0.4 0.2 0.1 0.0 -0.1). For each quality the generator's own loops are made and
// encoded as the build does, streamed through the game's OpenAL loopback device as a music source,
// and what comes out is compared with the samples before encoding, in 46 ms frames:
//  - the bytes and the bit rate;
//  - per band, the level of what comes out against the original (the spectrum's shape: a cut
//    top or a hole shows here) and the coding noise below the music over the whole loop;
//  - the noise against an estimate of what the music masks in each critical band (Johnston's
//    noise-to-mask model: each band's energy spread over its neighbours and lowered by an offset
//    that depends on how tonal the band is, never below the threshold of hearing with full scale
//    at 90 dB SPL): the share of frame-and-band cells where the noise rises above the mask, and
//    the 99th percentile of the noise-to-mask ratio. A model, not an ear: a cell above the mask
//    is a place to listen, and the figures are for comparing qualities with each other.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Music.h"
#include "OggWriter.h"
#include "engine/core/Engine.h"
#include "engine/openal/AudioTypes.h"
#include "engine/openal/OpenAlAudio.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kFft = 2048;
constexpr std::size_t kHop = kFft / 2;
constexpr double kPi = std::numbers::pi;
constexpr int kBarks = 25;
constexpr double kFullScaleSpl = 90.0;

struct Band {
    const char* name;
    double lo, hi;
};
const Band kBands[] = {{"20-250", 20, 250},      {"250-1k", 250, 1000},   {"1k-4k", 1000, 4000},
                       {"4k-8k", 4000, 8000},    {"8k-12k", 8000, 12000}, {"12k-16k", 12000, 16000},
                       {"16k-20k", 16000, 20000}};
constexpr std::size_t kBandCount = std::size(kBands);

double Db(double ratio) {
    return 10 * std::log10(std::max(ratio, 1e-30));
}
double BinHz(std::size_t k) {
    return static_cast<double>(k) * kRate / kFft;
}
double Bark(double hz) {
    return 13 * std::atan(0.00076 * hz) + 3.5 * std::atan(std::pow(hz / 7500, 2));
}
// Threshold of hearing in dB SPL (Terhardt's approximation).
double QuietDbSpl(double hz) {
    const double k = std::max(hz, 20.0) / 1000;
    return 3.64 * std::pow(k, -0.8) - 6.5 * std::exp(-0.6 * (k - 3.3) * (k - 3.3)) +
           1e-3 * std::pow(k, 4);
}

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * kPi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Power per bin of one Hann-windowed frame, scaled so a full-scale sine reads about 1 (0 dBFS).
std::vector<double> Power(const std::vector<double>& x, std::size_t at) {
    std::vector<std::complex<double>> a(kFft);
    for (std::size_t i = 0; i < kFft; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / (kFft - 1));
        a[i] = at + i < x.size() ? x[at + i] * w : 0.0;
    }
    Fft(a);
    std::vector<double> p(kFft / 2);
    const double scale = 4.0 / (kFft * kFft * 0.25) * 2;  // Hann's coherent gain is 1/2
    for (std::size_t k = 1; k < kFft / 2; ++k) p[k] = std::norm(a[k]) * scale;
    return p;
}

// The mask of one frame per Bark band, from the original's power per bin (Johnston's model: the
// band energies spread over their neighbours, lowered by an offset between the tonal 14.5 + z dB
// and the noise-like 5.5 dB, chosen by how flat the band's spectrum is).
std::array<double, kBarks> Mask(const std::vector<double>& power) {
    std::array<double, kBarks> energy{}, logSum{}, quiet{};
    std::array<int, kBarks> bins{};
    quiet.fill(1e30);
    for (std::size_t k = 1; k < power.size(); ++k) {
        const auto z = std::min(kBarks - 1, static_cast<int>(Bark(BinHz(k))));
        energy[z] += power[k];
        logSum[z] += std::log(std::max(power[k], 1e-30));
        ++bins[z];
        quiet[z] = std::min(quiet[z], std::pow(10.0, (QuietDbSpl(BinHz(k)) - kFullScaleSpl) / 10));
    }
    std::array<double, kBarks> mask{};
    for (int to = 0; to < kBarks; ++to) {
        double spread = 0;
        for (int from = 0; from < kBarks; ++from) {
            const double dz = to - from + 0.474;
            const double sf = 15.81 + 7.5 * dz - 17.5 * std::sqrt(1 + dz * dz);  // Schroeder
            spread += energy[from] * std::pow(10.0, sf / 10);
        }
        double tonality = 1;
        if (bins[to] > 1 && energy[to] > 0) {
            const double flatness =
                std::exp(logSum[to] / bins[to]) / (energy[to] / bins[to]);  // geometric/arithmetic
            tonality = std::min(Db(flatness) / -60.0, 1.0);
        }
        const double offset = tonality * (14.5 + to) + (1 - tonality) * 5.5;
        mask[to] = std::max(spread * std::pow(10.0, -offset / 10), quiet[to]);
    }
    return mask;
}

// Plays sounds/<name>.ogg of the engine's generated folder from its start as a streamed music
// source and returns `frames` stereo frames of what the loopback device mixes.
std::vector<float> ThroughLoopback(OpenAlAudio& audio, Engine& engine, const std::string& name,
                                   std::size_t frames) {
    auto* source = World::CreateObject("music").AddComponent<AudioSource>();
    source->playOnStart = false;
    source->clip = AudioClip::Load(name);
    source->Play();
    engine.RunFrame();
    std::vector<float> out;
    while (out.size() < 2 * frames) {
        const auto block = audio.RenderSamples(4096);
        out.insert(out.end(), block.begin(), block.end());
        engine.RunFrame();
    }
    out.resize(2 * frames);
    World::Destroy(&source->gameObject());
    engine.RunFrame();
    return out;
}

// The lag (in frames, 0..32) at which the rendered left channel best matches the original.
std::size_t Align(const std::vector<float>& rendered, const SoundBuffer& original) {
    std::size_t best = 0;
    double bestErr = 1e30;
    const std::size_t n = std::min<std::size_t>(original.Frames(), kRate) - 64;
    for (std::size_t lag = 0; lag <= 32; ++lag) {
        double err = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double d = rendered[2 * (i + lag)] - original.samples[2 * i];
            err += d * d;
        }
        if (err < bestErr) bestErr = err, best = lag;
    }
    return best;
}

struct Report {
    std::array<double, kBandCount> original{}, decoded{}, noise{};
    std::vector<double> nmr;      // dB, one per frame, channel and Bark band with music in it
    std::vector<double> monoNmr;  // the same for left plus right, as one speaker plays them
};

Report Compare(const SoundBuffer& o, const std::vector<float>& rendered, std::size_t lag) {
    Report r;
    // Channels 0 and 1 are left and right; 2 is their mean, the mono a single speaker plays,
    // where a change of the stereo picture alone does not count.
    for (std::size_t ch = 0; ch < 3; ++ch) {
        std::vector<double> x(o.Frames()), y(o.Frames()), e(o.Frames());
        for (std::size_t i = 0; i < o.Frames(); ++i) {
            auto in = [&](std::size_t c) { return static_cast<double>(o.samples[2 * i + c]); };
            auto out = [&](std::size_t c) {
                return static_cast<double>(rendered[2 * (i + lag) + c]);
            };
            x[i] = ch < 2 ? in(ch) : (in(0) + in(1)) / 2;
            y[i] = ch < 2 ? out(ch) : (out(0) + out(1)) / 2;
            e[i] = y[i] - x[i];
        }
        for (std::size_t at = 0; at + kFft <= x.size(); at += kHop) {
            const auto px = Power(x, at), py = Power(y, at), pe = Power(e, at);
            std::array<double, kBarks> noiseBark{}, musicBark{};
            for (std::size_t k = 1; k < kFft / 2; ++k) {
                const double hz = BinHz(k);
                for (std::size_t b = 0; b < kBandCount && ch < 2; ++b)
                    if (hz >= kBands[b].lo && hz < kBands[b].hi) {
                        r.original[b] += px[k];
                        r.decoded[b] += py[k];
                        r.noise[b] += pe[k];
                    }
                const auto z = std::min(kBarks - 1, static_cast<int>(Bark(hz)));
                noiseBark[z] += pe[k];
                musicBark[z] += px[k];
            }
            const auto mask = Mask(px);
            for (int z = 0; z < kBarks; ++z)
                if (musicBark[z] > mask[z])
                    (ch < 2 ? r.nmr : r.monoNmr).push_back(Db(noiseBark[z] / mask[z]));
        }
    }
    std::sort(r.nmr.begin(), r.nmr.end());
    std::sort(r.monoNmr.begin(), r.monoNmr.end());
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<float> qualities;
    for (int i = 1; i < argc; ++i) qualities.push_back(std::strtof(argv[i], nullptr));
    if (qualities.empty()) qualities = {0.4f, 0.2f, 0.1f, 0.0f, -0.1f};
    Log::SetConsoleLevel(LogLevel::Error);
    RegisterAudioTypes();
    const auto loops = Music::All();

    std::printf(
        "per loop: noise over the mask in %% of audible cells and its 99th percentile (dB), for "
        "left and"
        " right and for their mono mix; per band:"
        " level out against in (dB) / noise below the music (dB)\n");
    for (float q : qualities) {
        const fs::path dir =
            fs::temp_directory_path() / ("tincan_music_quality_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sounds");
        std::size_t totalBytes = 0;
        double totalSeconds = 0;
        for (const NamedSound& s : loops) {
            std::string error;
            const fs::path file = dir / "sounds" / (s.name + ".ogg");
            if (!OggWriter::Write(file.string(), s.sound, q, error)) {
                std::fprintf(stderr, "bench_music_quality: %s\n", error.c_str());
                return 1;
            }
            totalBytes += fs::file_size(file);
            totalSeconds += s.sound.Seconds();
        }
        EngineConfig cfg;
        cfg.contentDir = TINCAN_CONTENT_DIR;
        cfg.generatedDir = dir.string();
        cfg.headless = true;
        cfg.inMemoryStore = true;
        auto engine = std::make_unique<Engine>(cfg);
        auto audio = std::make_unique<OpenAlAudio>(AudioMode::Loopback, kRate);
        engine->AddSubsystem(audio.get());

        std::printf("q %.2f: music %zu bytes, %.1f kbps over %.1f s\n", q, totalBytes,
                    static_cast<double>(totalBytes) * 8 / totalSeconds / 1000, totalSeconds);
        for (const NamedSound& s : loops) {
            const auto rendered = ThroughLoopback(*audio, *engine, s.name, s.sound.Frames() + 64);
            const Report r = Compare(s.sound, rendered, Align(rendered, s.sound));
            auto over = [](const std::vector<double>& nmr) {
                std::size_t n = 0;
                for (double v : nmr) n += v > 0;
                return 100.0 * static_cast<double>(n) / std::max<std::size_t>(nmr.size(), 1);
            };
            auto p99 = [](const std::vector<double>& nmr) {
                return nmr.empty() ? 0.0 : nmr[nmr.size() * 99 / 100];
            };
            std::printf("  %-21s over mask %4.1f %% p99 %+5.1f, mono %4.1f %% p99 %+5.1f |",
                        s.name.c_str(), over(r.nmr), p99(r.nmr), over(r.monoNmr), p99(r.monoNmr));
            for (std::size_t b = 0; b < kBandCount; ++b)
                std::printf(" %s %+.1f/%.0f", kBands[b].name, Db(r.decoded[b] / r.original[b]),
                            Db(r.original[b] / r.noise[b]));
            std::printf("\n");
        }
        engine.reset();
        audio.reset();
        fs::remove_all(dir);
    }
    return 0;
}
