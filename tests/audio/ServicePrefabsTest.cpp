// The service prefabs of content/, with the generated sounds: what later scenes instantiate.
#include <gtest/gtest.h>

#include "ads/AdsTypes.h"
#include "audio/AudioGameTypes.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/core/Engine.h"
#include "engine/openal/AudioTypes.h"
#include "engine/openal/OpenAlAudio.h"
#include "platform/World.h"
#include "support/LogCapture.h"

class ServicePrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        RegisterAudioGameTypes();
        RegisterAdsTypes();
        EngineConfig cfg;
        cfg.contentDir = TINCAN_CONTENT_DIR;
        cfg.generatedDir = TINCAN_GENERATED_DIR;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        engine->AddSubsystem(&audio);
    }
    void TearDown() override { engine.reset(); }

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
        ASSERT_TRUE(*slot);
        EXPECT_TRUE((*slot)->loaded()) << (*slot)->name();
        EXPECT_GT((*slot)->length(), 0.0f) << (*slot)->name();
    }
    EXPECT_EQ(m->bragSounds.size(), 2u);
    EXPECT_EQ(m->audioSources.size(), 32u);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ServicePrefabsTest, MusicManagerCarriesTheDefaultTracks) {
    LogCapture log;
    const GameObject* prefab = World::Template("MusicManager");
    ASSERT_NE(prefab, nullptr);
    World::Instantiate(*prefab);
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
