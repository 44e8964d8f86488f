/*
 * Runs MusicManager on a headless engine and checks its on/off state, the AudioSource it drives,
 * the saved settings and the volume passed on to AdMobController. Settings that must be found at
 * start go in through Preset before the manager is made. Frames and Seconds then advance the game,
 * while Render pulls samples from the audio device so that the playback position moves on.
 */
#include "audio/MusicManager.h"

#include "ServiceFixture.h"
#include "platform/KeyValueStore.h"

class MusicManagerTest : public ServiceFixture {
protected:
    // Counts from the start of the capture, so a caller that wants to know whether a step wrote
    // anything compares the count before and after it.
    int StoreWritesOf(const TraceCapture& trace, const std::string& key) {
        int n = 0;
        for (const auto& e : trace.OfType("store write")) n += e.Get("key") == key ? 1 : 0;
        return n;
    }
};

TEST_F(MusicManagerTest, OnUnlessTheStoreSaysExactlyFalse) {
    struct Case {
        const char* musicIsOn;  // nullptr: absent
        bool on;
    };
    const Case cases[] = {
        {nullptr, true}, {"true", true}, {"False", true}, {"FALSE", true}, {"false", false}};
    for (const auto& c : cases) {
        // A new engine for each case drops the manager of the case before, so the next one made is
        // again the only instance.
        Restart();
        Preset([&](KeyValueStore& s) {
            // The store file outlives Restart, and a manager may have saved its setting there, so
            // without this the later cases would not start from a known state.
            s.DeleteAll();
            if (c.musicIsOn) s.SetString("musicIsOn", c.musicIsOn);
        });
        auto& m = MakeMusicManager();
        Frames(1);
        const char* label = c.musicIsOn ? c.musicIsOn : "absent";
        EXPECT_EQ(m.IsOn(), c.on) << label;
        EXPECT_EQ(MusicSource()->isPlaying(), c.on) << label;
    }
}

TEST_F(MusicManagerTest, AFirstRunPlaysMusicAtHalfAndEffectsAtFull) {
    auto& music = MakeMusicManager();
    auto& sound = MakeSoundManager();
    // The capture starts before the first frame, which is when the music begins. The click comes
    // after that frame, so the music is entry 0 and the click entry 1.
    TraceCapture trace;
    Frames(1);
    sound.PlayClickSound();
    auto started = trace.OfType("sound started");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].Get("clip"), "music_a");
    EXPECT_EQ(std::stod(started[0].Get("volume")), 0.5);
    EXPECT_EQ(started[1].Get("clip"), "click");
    EXPECT_EQ(std::stod(started[1].Get("volume")), 1.0);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(AdMobController::musicVolume, 0.5f);
    // The first run also saves the default, so the key is there from then on.
    EXPECT_EQ(Store::GetString("musicIsOn"), "true");
}

TEST_F(MusicManagerTest, MusicKeepsPlayingAcrossASceneLoadAndTheCopyLeaves) {
    auto& m = MakeMusicManager("music_a");
    Frames(1);
    // Half a second of audio moves the track well past its start; a restart during the scene load
    // would put the position back near 0 and fail the 0.4 check below.
    Render(0.5);
    ASSERT_TRUE(engine->LoadSceneFromJson(
        R"({"objects": [{"name": "MusicManager", "components": [
            {"type": "AudioSource", "fields": {"clip": "music_b", "loop": true}},
            {"type": "MusicManager"}]}]})",
        "next"));
    Frames(2);
    EXPECT_EQ(MusicManager::GetInstance(), &m);
    EXPECT_EQ(World::FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_EQ(m.GetPlayingAudioClip()->name(), "music_a");
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_GT(MusicSource()->time(), 0.4f);  // not restarted
    // The copy's AudioSource must go as well as its MusicManager, or a second source would be left
    // in the scene.
    EXPECT_EQ(World::FindObjectsOfType<AudioSource>().size(), 1u);
}

TEST_F(MusicManagerTest, ATrackSwappedInWhileOffWaitsForTurnOn) {
    Preset([](KeyValueStore& s) { s.SetString("musicIsOn", "false"); });
    auto& m = MakeMusicManager(nullptr);
    Frames(1);
    m.SwapMusic(AudioClip::Load("music_b"), 0);
    Frames(1);
    // The new clip is already on the source while music is off, yet GetPlayingAudioClip returns
    // null because nothing is sounding.
    EXPECT_EQ(MusicSource()->clip->name(), "music_b");
    EXPECT_FALSE(MusicSource()->isPlaying());
    EXPECT_EQ(m.GetPlayingAudioClip(), nullptr);
    EXPECT_FLOAT_EQ(AdMobController::musicVolume, 0.0f);

    m.TurnOn(true, true);
    Frames(1);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_EQ(m.GetPlayingAudioClip()->name(), "music_b");
    EXPECT_EQ(Store::GetString("musicIsOn"), "true");

    // turning on what already plays does not restart it
    Render(0.5);
    m.TurnOn(true, false);
    Frames(1);
    EXPECT_GT(MusicSource()->time(), 0.4f);
}

// Swapped twice while music is off, the later start position wins: the second track starts at 0,
// not where the first was asked to start.
TEST_F(MusicManagerTest, TheLastSwapsStartPositionWins) {
    Preset([](KeyValueStore& s) { s.SetString("musicIsOn", "false"); });
    auto& m = MakeMusicManager(nullptr);
    Frames(1);
    m.SwapMusic(AudioClip::Load("music_a"), 2.0f);
    m.SwapMusic(AudioClip::Load("music_b"), 0.0f);
    m.TurnOn(true, true);
    Frames(1);
    ASSERT_TRUE(MusicSource()->isPlaying());
    EXPECT_EQ(MusicSource()->clip->name(), "music_b");
    // Had the first swap's start position been kept, the time would be about 2 seconds, so 0.5
    // tells the two apart with room for what has already played.
    EXPECT_LT(MusicSource()->time(), 0.5f);
}

TEST_F(MusicManagerTest, FocusLostAndRegained) {
    auto& m = MakeMusicManager();
    Frames(1);
    TraceCapture trace;
    engine->SendFocus(false);
    engine->SendFocus(false);  // a repeated loss must not forget the music was on
    Frames(1);
    EXPECT_FALSE(MusicSource()->isPlaying());
    EXPECT_FLOAT_EQ(AdMobController::musicVolume, 0.0f);
    engine->SendFocus(true);
    Frames(1);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_TRUE(m.IsOn());

    m.TurnOn(false, true);
    // Taken after TurnOn, so its own write is included. An equal count at the end shows that
    // losing and regaining focus saved nothing and did not turn the music back on.
    int writes = StoreWritesOf(trace, "musicIsOn");
    engine->SendFocus(false);
    engine->SendFocus(true);
    Frames(1);
    EXPECT_FALSE(m.IsOn());
    EXPECT_FALSE(MusicSource()->isPlaying());
    EXPECT_EQ(StoreWritesOf(trace, "musicIsOn"), writes);
}

TEST_F(MusicManagerTest, FadeOutFromHalfVolumeTakesTenSeconds) {
    auto& m = MakeMusicManager();
    Frames(1);
    // The fade lowers the volume by 0.05 a second: from 0.5, 9.9 seconds leave 0.005, still
    // playing, and 10.1 seconds are past zero. At the end the clip is taken off the source too.
    m.FadeOutMusic();
    Seconds(9.9);
    EXPECT_TRUE(m.IsPlaying());
    Seconds(0.2);
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(m.GetPlayingAudioClip(), nullptr);
    EXPECT_EQ(MusicSource()->clip, nullptr);
}

TEST_F(MusicManagerTest, StopFadingOutKeepsTheVolumeReached) {
    auto& m = MakeMusicManager();
    Frames(1);
    m.FadeOutMusic();
    Seconds(2.0);
    m.StopFadingOut();
    float reached = MusicSource()->volume;
    // Two seconds at 0.05 a second take 0.1 off the starting 0.5.
    EXPECT_NEAR(reached, 0.4f, 0.01f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(MusicSource()->volume, reached);
    EXPECT_TRUE(m.IsPlaying());
}

TEST_F(MusicManagerTest, DefaultTrackAndVolume) {
    auto& m = MakeMusicManager(nullptr);
    // The manager starts without a clip of its own, so what plays later has to come from this
    // list.
    m.defaultMusicAudioClip = {AudioClip::Load("music_a"), AudioClip::Load("music_b")};
    Frames(1);
    m.SetGlobalVolume(0.8f);
    EXPECT_FLOAT_EQ(Store::GetFloat("musicVolume"), 0.8f);
    EXPECT_FLOAT_EQ(AdMobController::musicVolume, 0.8f);
    m.SwapToDefaultMusic();
    Frames(1);
    ASSERT_NE(m.GetPlayingAudioClip(), nullptr);
    // Either track is accepted, so the test does not depend on which one is picked.
    EXPECT_TRUE(m.GetPlayingAudioClip()->name() == "music_a" ||
                m.GetPlayingAudioClip()->name() == "music_b");
    EXPECT_TRUE(MusicSource()->loop);
    // The swapped-in track plays at the volume just set, not at the first-run half.
    EXPECT_FLOAT_EQ(MusicSource()->volume, 0.8f);
    EXPECT_TRUE(MusicSource()->isPlaying());
}
