/*
 * Builds a temporary sound folder, an engine and an audio backend for each test, and offers
 * helpers to play a clip and measure what comes out. In loopback mode Render pulls mixed samples
 * on demand, so sound advances by what a test renders and not by the clock. The usual order is
 * Speaker, Play, a frame of the engine, Render, then Rms or SoundingSeconds on the result.
 */
#pragma once
// A headless engine with the audio backend in a chosen mode and two tones on disk:
// "tone" (440 Hz, 0.2 s, half amplitude) and "beep" (880 Hz, 0.1 s, half amplitude).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestSounds.h"
#include "engine/core/Engine.h"
#include "engine/openal/AudioTypes.h"
#include "engine/openal/OpenAlAudio.h"
#include "platform/AudioSource.h"
#include "platform/World.h"

class AudioFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    // SetUp reads this once while building the backend, so a fixture picks another mode by
    // overriding it.
    virtual AudioMode Mode() const { return AudioMode::Loopback; }

    void SetUp() override {
        RegisterAudioTypes();
        dir = testsounds::TempAssetDir(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        testsounds::WriteSound(dir, "tone", testsounds::Wav(testsounds::Tone(440, 0.2, 0.5)));
        testsounds::WriteSound(dir, "beep", testsounds::Wav(testsounds::Tone(880, 0.1, 0.5)));
        EngineConfig cfg;
        cfg.contentDir = TINCAN_FIXTURES_DIR "/content";
        cfg.generatedDir = dir.string();
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        audio = std::make_unique<OpenAlAudio>(Mode(), kRate);
        engine->AddSubsystem(audio.get());
    }
    void TearDown() override {
        // The engine holds a plain pointer to the backend, so it goes first. Left to member
        // destruction the order would be reversed, as audio is declared after engine.
        engine.reset();
        audio.reset();
        std::filesystem::remove_all(dir);
    }

    AudioSource& Speaker(const char* clipName = "tone") {
        auto* s = World::CreateObject("speaker").AddComponent<AudioSource>();
        // Keeps the source quiet until the test itself calls Play.
        s->playOnStart = false;
        s->clip = AudioClip::Load(clipName);
        return *s;
    }

    // Loopback output helpers over interleaved stereo (channel 0 left, 1 right).
    std::vector<float> Render(double seconds) {
        // Counts frames, each giving two floats: 0.5 s asks for 22050 frames and returns 44100
        // values.
        return audio->RenderSamples(static_cast<int>(seconds * kRate));
    }
    static double Rms(const std::vector<float>& lr, double from = 0, double to = 1e9,
                      int channel = 0) {
        std::size_t frames = lr.size() / 2;
        // Both ends are clipped to the buffer, so the huge default means up to the end. A range of
        // 0.02 to 0.1 s covers frames 882 to 4409, and an empty range gives 0.
        auto a = std::min(frames, static_cast<std::size_t>(from * kRate));
        auto b = std::min(frames, static_cast<std::size_t>(to * kRate));
        double sum = 0;
        for (auto i = a; i < b; ++i) {
            double v = lr[2 * i + static_cast<std::size_t>(channel)];
            sum += v * v;
        }
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }
    /// Seconds from the start of the buffer to the last audible sample.
    static double SoundingSeconds(const std::vector<float>& lr) {
        // Scans the left channel backwards; testing before the decrement stops the unsigned index
        // at 0. An all-quiet buffer gives 0.
        for (std::size_t i = lr.size() / 2; i-- > 0;)
            if (std::fabs(lr[2 * i]) > 1e-3f) return double(i + 1) / kRate;
        return 0;
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<OpenAlAudio> audio;
};
