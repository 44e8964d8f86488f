// Tap-to-sound on a real-time output: how long after Play() the mixer first takes the clip
// (up to one period), plus what the device says is still queued ahead of it. Runs on the null
// driver, which mixes on its own clock like a sound card. Compare the library's default
// buffering with ALSOFT_CONF=/dev/null.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/openal/AudioTypes.h"
#include "engine/openal/OpenAlAudio.h"
#include "platform/AudioSource.h"
#include "platform/World.h"

namespace {
std::vector<std::int16_t> Tone(double seconds) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(16000 * std::sin(0.0627 * static_cast<double>(i)));
    return out;
}

void PlayToFirstMix(benchmark::State& state) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    RegisterAudioTypes();
    // The engine does not own its subsystems: the output must outlive it.
    OpenAlAudio audio(AudioMode::Device);
    EngineConfig cfg;
    cfg.inMemoryStore = true;
    Engine engine(cfg);
    engine.AddSubsystem(&audio);
    if (audio.output().mode != AudioMode::Device) {
        state.SkipWithError("no output device");
        return;
    }
    auto* source = World::CreateObject("speaker").AddComponent<AudioSource>();
    source->playOnStart = false;
    source->clip = AudioClip::FromSamples("tone", Tone(1.0), 1, 44100);

    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        source->Play();
        while (source->time() == 0.0f) std::this_thread::yield();
        auto mixed = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(mixed - start).count());
        source->Stop();
        // Start the next tap at an unrelated point of the mixer's period.
        std::this_thread::sleep_for(std::chrono::microseconds(3100));
    }
    const AudioOutputInfo& out = audio.output();
    state.counters["period_frames"] = out.periodFrames;
    state.counters["periods"] = out.periods;
    state.counters["buffer_ms"] = out.bufferMs;
    state.counters["device_latency_ms"] = out.latencyMs;
}
}  // namespace

BENCHMARK(PlayToFirstMix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_MAIN();
