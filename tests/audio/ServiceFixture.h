/*
 * Builds and takes down the engine, sound device and store that the audio tests share. SetUp
 * registers the component types and writes the sounds before Start points the engine at their
 * folder. Restart goes through Stop and Start but leaves the folder alone, so saved settings
 * survive it. The engine is given plain pointers to the audio and the store, so both must outlive
 * it.
 */
#pragma once
// A headless engine with the real audio backend on the loopback device and the real SQLite
// store in a scratch folder, plus a few short sounds on disk:
// "click" (0.1 s), "tone" (0.2 s), "long" (1 s), "music_a" and "music_b" (3 s each).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ads/AdMobController.h"
#include "ads/AdsTypes.h"
#include "audio/AudioGameTypes.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/core/Engine.h"
#include "engine/openal/AudioTypes.h"
#include "engine/openal/OpenAlAudio.h"
#include "engine/openal/TestSounds.h"
#include "engine/sqlite/SqliteStore.h"
#include "platform/World.h"
#include "support/TraceCapture.h"

class ServiceFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        RegisterAudioTypes();
        RegisterAudioGameTypes();
        RegisterAdsTypes();
        // The test's name goes into the folder name, which keeps its sounds and store apart from
        // those of other tests.
        dir = testsounds::TempAssetDir(
            std::string("services-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        testsounds::WriteSound(dir, "click", testsounds::Wav(testsounds::Tone(1000, 0.1, 0.5)));
        testsounds::WriteSound(dir, "tone", testsounds::Wav(testsounds::Tone(440, 0.2, 0.5)));
        testsounds::WriteSound(dir, "long", testsounds::Wav(testsounds::Tone(330, 1.0, 0.5)));
        testsounds::WriteSound(dir, "music_a", testsounds::Wav(testsounds::Tone(220, 3.0, 0.5)));
        testsounds::WriteSound(dir, "music_b", testsounds::Wav(testsounds::Tone(262, 3.0, 0.5)));
        Start();
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(dir);
    }

    void Start() {
        EngineConfig cfg;
        cfg.contentDir = TINCAN_FIXTURES_DIR "/content";
        cfg.generatedDir = dir.string();
        cfg.headless = true;
        // SetStore below puts the SQLite file in place of the in-memory store, which is what lets
        // settings last across a Restart.
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        audio = std::make_unique<OpenAlAudio>(AudioMode::Loopback, kRate);
        engine->AddSubsystem(audio.get());
        store = SqliteStore::Open((dir / "store.db").string());
        engine->SetStore(store.get());
    }
    void Stop() {
        // The engine goes first because it still points to the audio and the store.
        engine.reset();
        audio.reset();
        store.reset();
    }
    /// Ends the run and starts a new one on the same store file, as a restart of the game.
    void Restart() {
        Stop();
        Start();
    }
    /// Writes straight into the store file before any service reads it.
    void Preset(const std::function<void(KeyValueStore&)>& write) {
        write(*store);
        store->Flush();
    }

    void Frames(int n) { engine->RunFrames(n); }
    void Seconds(double s) { engine->RunSeconds(s); }

    SoundFxManager& MakeSoundManager() {
        auto* m = World::CreateObject("SoundFxManager").AddComponent<SoundFxManager>();
        m->buttonClickSound = AudioClip::Load("click");
        return *m;
    }
    // Pass nullptr for a source without a clip. The source is set up before MusicManager is added,
    // and playOnStart is off so that the manager alone decides whether music starts.
    MusicManager& MakeMusicManager(const char* clip = "music_a") {
        GameObject& o = World::CreateObject("MusicManager");
        auto* source = o.AddComponent<AudioSource>();
        source->playOnStart = false;
        source->loop = true;
        if (clip) source->clip = AudioClip::Load(clip);
        return *o.AddComponent<MusicManager>();
    }
    // Needs a live manager, as the instance is used without a null check.
    AudioSource* MusicSource() const {
        return MusicManager::GetInstance()->GetComponent<AudioSource>();
    }

    std::vector<float> Render(double seconds) {
        return audio->RenderSamples(static_cast<int>(seconds * kRate));
    }
    // Measures the left channel only, taking every second value of the interleaved pairs. For
    // {0.5, 0, 0.5, 0} the sum is 0.5 over 2 frames, so the result is 0.5. Empty input gives 0
    // instead of a division by zero.
    static double Rms(const std::vector<float>& lr) {
        double sum = 0;
        for (std::size_t i = 0; i + 1 < lr.size(); i += 2) sum += double(lr[i]) * lr[i];
        return lr.empty() ? 0.0 : std::sqrt(sum / double(lr.size() / 2));
    }

    // Stop must have run before these are destroyed: left to themselves, members go in reverse
    // order, the store and audio before the engine.
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<OpenAlAudio> audio;
    std::unique_ptr<SqliteStore> store;
};
