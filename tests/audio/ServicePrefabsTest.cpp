// The service prefabs of content/, with the generated sounds: what later scenes instantiate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ads/AdsTypes.h"
#include "audio/AudioGameTypes.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/core/Engine.h"
#include "engine/openal/AudioTypes.h"
#include "engine/openal/OpenAlAudio.h"
#include "engine/sqlite/SqliteStore.h"
#include "platform/KeyValueStore.h"
#include "platform/World.h"
#include "support/LogCapture.h"
#include "support/TraceCapture.h"

// Works on the game's own content and generated sounds, not on test fixtures. The engine keeps its
// in-memory store unless a test calls OpenStore, which only the restart test needs.
class ServicePrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        RegisterAudioGameTypes();
        RegisterAdsTypes();
        Start();
    }
    // Also called in the middle of a test to stand for a restart; the same audio object is then
    // added to the new engine.
    void Start() {
        EngineConfig cfg;
        cfg.contentDir = TINCAN_CONTENT_DIR;
        cfg.generatedDir = TINCAN_GENERATED_DIR;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        engine->AddSubsystem(&audio);
    }
    void TearDown() override {
        // The engine is dropped before the store it points to. storeDir stays empty in tests that
        // never opened a store, so there is nothing to delete for them.
        engine.reset();
        store.reset();
        if (!storeDir.empty()) std::filesystem::remove_all(storeDir);
    }
    // The first call clears any folder left under the same process id. A second call in the same
    // test finds storeDir set and keeps the files, so the saved state is read back. Call it after
    // Start, since it needs the engine, and before loading the services.
    void OpenStore() {
        if (storeDir.empty()) {
            storeDir = std::filesystem::temp_directory_path() /
                       ("tincan-services-" + std::to_string(::getpid()));
            std::filesystem::remove_all(storeDir);
        }
        store = SqliteStore::Open((storeDir / "store.db").string());
        engine->SetStore(store.get());
    }
    /// The first scene of a run: both services from their prefabs.
    void LoadServiceScene() {
        // A failed ASSERT here leaves only this helper, not the test that called it, so callers
        // still check that the instances exist.
        ASSERT_TRUE(engine->LoadSceneFromJson(
            R"({"objects": [{"prefab": "SoundFxManager"}, {"prefab": "MusicManager"}]})", "first"));
    }

    std::filesystem::path storeDir;
    std::unique_ptr<SqliteStore> store;

    // Declared before the engine, so it is destroyed after it; the engine holds a pointer to it.
    OpenAlAudio audio{AudioMode::Loopback};
    std::unique_ptr<Engine> engine;
};

TEST_F(ServicePrefabsTest, SoundManagerSlotsHoldGeneratedSounds) {
    LogCapture log;
    const GameObject* prefab = World::Template("SoundFxManager");
    ASSERT_NE(prefab, nullptr);
    GameObject* o = World::Instantiate(*prefab);
    auto* m = o->GetComponent<SoundFxManager>();
    ASSERT_NE(m, nullptr);
    for (const AudioClipRef* slot :
         {&m->ballThrowSound, &m->explosionSound, &m->joystickNavSound, &m->screenSplatSound,
          &m->buttonClickSound, &m->worldUnlockSound, &m->scoreSound}) {
        // Stops at an empty slot, since the lines below read through it.
        ASSERT_TRUE(*slot);
        EXPECT_TRUE((*slot)->loaded()) << (*slot)->name();
        EXPECT_GT((*slot)->length(), 0.0f) << (*slot)->name();
    }
    EXPECT_EQ(m->bragSounds.size(), 2u);
    EXPECT_EQ(m->audioSources.size(), 32u);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ServicePrefabsTest, MusicManagerCarriesTheDefaultTracks) {
    LogCapture log;
    const GameObject* prefab = World::Template("MusicManager");
    ASSERT_NE(prefab, nullptr);
    World::Instantiate(*prefab);
    // One frame is enough for the manager to start a track by itself; no swap or TurnOn is called
    // here.
    engine->RunFrame();
    MusicManager* m = MusicManager::GetInstance();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->defaultMusicAudioClip.size(), 2u);
    for (const auto& clip : m->defaultMusicAudioClip) EXPECT_TRUE(clip->loaded()) << clip->name();
    ASSERT_NE(m->GetPlayingAudioClip(), nullptr);
    EXPECT_TRUE(m->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    // a later scene brings its own copy, which leaves
    World::Instantiate(*prefab);
    engine->RunFrame();
    EXPECT_EQ(MusicManager::GetInstance(), m);
    EXPECT_EQ(World::FindObjectsOfType<MusicManager>().size(), 1u);
}

TEST_F(ServicePrefabsTest, ARunTracesSoundsVolumesAndStoreWritesAndKeepsTheToggle) {
    OpenStore();
    // Opened before the scene loads, so that the sounds and store writes of the start-up are
    // captured too.
    TraceCapture trace;
    LoadServiceScene();
    engine->RunFrame();
    SoundFxManager* sound = SoundFxManager::GetInstance();
    ASSERT_NE(sound, nullptr);
    sound->PlayClickSound();
    // Turning effects off has three results checked below: the second click stays silent,
    // "soundIsOn" is saved as "false", and an ad volume of 0 is reported for sound.
    sound->TurnOn(false);
    sound->PlayClickSound();  // silent now
    engine->RunFrame();

    std::vector<std::string> started;
    for (const auto& e : trace.OfType("sound started"))
        started.push_back(e.Get("clip") + "@" + e.Get("volume"));
    // The whole list is compared, so a second click entry would fail the test as surely as a
    // missing one.
    EXPECT_EQ(started, (std::vector<std::string>{"music_title_1@0.5", "button_click@1"}));
    bool wroteToggle = false;
    for (const auto& e : trace.OfType("store write"))
        wroteToggle |= e.Get("key") == "soundIsOn" && e.Get("value") == "false";
    EXPECT_TRUE(wroteToggle);
    auto volumes = trace.OfType("ad volume");
    ASSERT_FALSE(volumes.empty());
    // The last volume event has to come from the toggle, as it follows those sent at start-up.
    EXPECT_EQ(volumes.back().Get("kind"), "sound");
    EXPECT_EQ(std::stod(volumes.back().Get("volume")), 0.0);

    // the game restarts on the same saved state
    engine.reset();
    // The store is closed and then opened again from the same folder, so the toggle below can only
    // come from what was saved.
    store.reset();
    Start();
    OpenStore();
    LoadServiceScene();
    engine->RunFrame();
    ASSERT_NE(SoundFxManager::GetInstance(), nullptr);
    // Effects stay off while music stays on: the two settings are kept apart.
    EXPECT_FALSE(SoundFxManager::GetInstance()->IsOn());
    EXPECT_TRUE(MusicManager::GetInstance()->IsOn());
}
