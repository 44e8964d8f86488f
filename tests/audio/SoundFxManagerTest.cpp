/*
 * Plays sounds through a manager built by the fixture, lets frames or seconds pass, then reads the
 * pool channels, the cursor and the stored settings directly. The cursor moves on as channels are
 * taken, so the channel numbers in the assertions follow from the order of the calls before them.
 * Release times are checked just before and just after the moment they fall due. Settings have to
 * be in the store before the manager is made, which is why a test that needs its own values
 * restarts, presets and only then builds.
 */
#include "audio/SoundFxManager.h"

#include <algorithm>

#include "ServiceFixture.h"
#include "platform/KeyValueStore.h"
#include "platform/Time.h"

class SoundFxManagerTest : public ServiceFixture {
protected:
    PooledAudioSource& Channel(SoundFxManager& m, int i) { return *m.audioSources[i].Get(); }
    // Counts by isAvailable, not by what is audible: a channel in the half second after its clip
    // still counts, while one sounding a clip from PlayRandomClip does not.
    int BusyChannels(SoundFxManager& m) {
        int busy = 0;
        for (auto& c : m.audioSources) busy += c->isAvailable ? 0 : 1;
        return busy;
    }
};

// Sound is on when the key is absent or holds exactly "true"; "True" and "1" both read as off.
TEST_F(SoundFxManagerTest, SettingsComeFromTheStore) {
    struct Case {
        const char* soundIsOn;  // nullptr: absent
        bool on;
    };
    const Case cases[] = {
        {nullptr, true}, {"true", true}, {"True", false}, {"1", false}, {"false", false}};
    for (const auto& c : cases) {
        // The store outlives a restart, so the preset below clears it first; otherwise the
        // "absent" row could see a value left by an earlier test step.
        Restart();
        Preset([&](KeyValueStore& s) {
            s.DeleteAll();
            if (c.soundIsOn) s.SetString("soundIsOn", c.soundIsOn);
            s.SetFloat("soundVolume", 0.3f);
        });
        auto& m = MakeSoundManager();
        EXPECT_EQ(m.IsOn(), c.on) << (c.soundIsOn ? c.soundIsOn : "absent");
        EXPECT_FLOAT_EQ(m.globalVolume, 0.3f);
    }
    // With nothing stored the volume falls back to 1.
    Restart();
    Preset([](KeyValueStore& s) { s.DeleteAll(); });
    EXPECT_FLOAT_EQ(MakeSoundManager().globalVolume, 1.0f);
}

TEST_F(SoundFxManagerTest, ThePoolIsBuiltUnderTheManager) {
    auto& m = MakeSoundManager();
    ASSERT_EQ(m.audioSources.size(), 32u);
    for (auto& c : m.audioSources) {
        EXPECT_EQ(c->gameObject().name(), "PooledAudioSource");
        EXPECT_EQ(c->transform().parent(), &m.transform());
        ASSERT_NE(c->source(), nullptr);
        EXPECT_FALSE(c->source()->playOnStart);
        EXPECT_TRUE(c->isAvailable);
    }
}

TEST_F(SoundFxManagerTest, SoundOffTakesNoChannel) {
    auto& m = MakeSoundManager();
    m.TurnOn(false);
    TraceCapture trace;
    m.Play(m.buttonClickSound);
    m.Play(m.buttonClickSound, 0.5f, 1.2f);
    m.PlayRandomClip({m.buttonClickSound}, true);
    // The cursor still at 0 shows that the calls above gave up before choosing a channel, rather
    // than taking one and muting it.
    EXPECT_EQ(m.currentAudioSourceIndex, 0);
    EXPECT_EQ(BusyChannels(m), 0);
    EXPECT_TRUE(trace.OfType("sound started").empty());
}

TEST_F(SoundFxManagerTest, The33rdPlayReusesTheFirstChannel) {
    auto& m = MakeSoundManager();
    auto tone = AudioClip::Load("tone");
    // No time passes between the plays, so none is released: they fill channels 0 to 31 and the
    // cursor wraps to 0.
    for (int i = 0; i < 32; ++i) m.Play(tone);
    EXPECT_EQ(BusyChannels(m), 32);
    EXPECT_EQ(m.currentAudioSourceIndex, 0);
    // The take count tells a channel taken again from one merely left playing.
    unsigned before = Channel(m, 0).takeCount();
    m.Play(m.buttonClickSound);
    EXPECT_EQ(Channel(m, 0).takeCount(), before + 1);
    EXPECT_EQ(Channel(m, 0).currentClip(), m.buttonClickSound);
    EXPECT_EQ(m.currentAudioSourceIndex, 1);
}

TEST_F(SoundFxManagerTest, ALoopIsTakenOverOnlyWhenEveryChannelLoops) {
    auto& m = MakeSoundManager();
    auto tone = AudioClip::Load("tone");
    // The loop holds channel 0 and the 31 plays below fill 1 to 31, so the search starts on the
    // loop and has to step over it to channel 1.
    PooledAudioSource* loop = m.Loop(tone);
    ASSERT_EQ(loop, &Channel(m, 0));
    for (int i = 1; i < 32; ++i) m.Play(tone);
    // everything is busy; the cursor is back on the loop, which is skipped
    EXPECT_EQ(m.GetFreeAudioSource(), &Channel(m, 1));
    EXPECT_TRUE(loop->IsLooping());
    EXPECT_FALSE(loop->isAvailable);
}

TEST_F(SoundFxManagerTest, AChannelIsFreedHalfASecondAfterItsClip) {
    auto& m = MakeSoundManager();
    m.Play(AudioClip::Load("long"));
    PooledAudioSource& channel = Channel(m, 0);
    // The clip lasts 1 s, so the release is due at 1.5 s; the checks fall at 1.4 s and 1.6 s.
    Seconds(1.4);
    EXPECT_FALSE(channel.isAvailable);
    Seconds(0.2);
    EXPECT_TRUE(channel.isAvailable);
    EXPECT_EQ(channel.currentClip(), nullptr);
}

// A channel stays taken until its clip has sounded to the end in real time, whatever the game's
// time scale (the round runs at 1.5) and the clip's pitch, and half a second more.
TEST_F(SoundFxManagerTest, AChannelIsHeldUntilItsClipHasSoundedWhateverTheTimeScale) {
    struct Case {
        float timeScale, pitch;
        double soundsFor;  // real seconds: the 1 s clip's length over its pitch
    };
    // At pitch 0.5 the 1 s clip sounds for 2 s and is released at 2.5 s, so the checks fall at 2.4
    // s and 2.6 s. A timer in game time would fire after 2.5 / 1.5, about 1.67 s, and cut the clip
    // short; at time scale 0 it would not fire at all.
    const Case cases[] = {
        {1.5f, 1.0f, 1.0}, {1.5f, 0.5f, 2.0}, {1.5f, 2.0f, 0.5}, {0.0f, 1.0f, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", pitch " +
                     std::to_string(c.pitch));
        Restart();
        auto& m = MakeSoundManager();
        Frames(1);
        Time::SetTimeScale(c.timeScale);
        m.Play(AudioClip::Load("long"), 1.0f, c.pitch);
        PooledAudioSource& channel = Channel(m, 0);
        Seconds(c.soundsFor + 0.4);
        EXPECT_FALSE(channel.isAvailable);
        EXPECT_EQ(channel.currentClip(), AudioClip::Load("long"));
        Seconds(0.2);
        EXPECT_TRUE(channel.isAvailable);
        EXPECT_EQ(channel.currentClip(), nullptr);
    }
    // The time scale is set through a static call and the last row leaves it at 0 or at its own
    // value, so it is put back here.
    Time::SetTimeScale(1.0f);
}

// The release scheduled for a channel's earlier sound must not cut off the sound that took
// the channel over.
TEST_F(SoundFxManagerTest, AnEarlierReleaseDoesNotCutOffTheNextSound) {
    auto& m = MakeSoundManager();
    auto longClip = AudioClip::Load("long");
    for (int i = 0; i < 32; ++i) m.Play(longClip);  // each due to be freed at 1.5 s
    Seconds(1.0);
    m.Play(longClip);  // all busy: channel 0 is taken again, its own release due at 2.5 s
    PooledAudioSource& channel = Channel(m, 0);
    // It is now 1.6 s: past the first release at 1.5 s, before the second at 2.5 s. Channel 1,
    // which was not taken again, is free, so the old releases did run.
    Seconds(0.6);
    EXPECT_FALSE(channel.isAvailable);
    EXPECT_EQ(channel.currentClip(), longClip);
    EXPECT_TRUE(channel.source()->isPlaying());
    EXPECT_TRUE(Channel(m, 1).isAvailable);
    // At 2.6 s the second sound's own release has passed.
    Seconds(1.0);
    EXPECT_TRUE(channel.isAvailable);
}

TEST_F(SoundFxManagerTest, ALoopStartedWhileSoundIsOffWaitsForTurnOn) {
    auto& m = MakeSoundManager();
    m.TurnOn(false);
    // Unlike Play, Loop takes a channel even with sound off, so the caller gets a handle that can
    // start sounding later.
    PooledAudioSource* loop = m.Loop(AudioClip::Load("tone"));
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsLooping());
    Frames(1);
    EXPECT_LT(Rms(Render(0.3)), 1e-4);

    m.TurnOn(true);
    Frames(1);
    EXPECT_TRUE(loop->source()->isPlaying());
    EXPECT_GT(Rms(Render(0.3)), 0.1);  // still sounding after its 0.2 s clip: it loops

    // Switching off pauses the loop and keeps its channel; it takes Stop to give the channel back.
    m.TurnOn(false);
    Frames(1);
    EXPECT_TRUE(loop->source()->isPaused());
    loop->Stop();
    EXPECT_TRUE(loop->isAvailable);
    // Sound is off here too, but the loop above got a channel in that state, so the null result
    // comes from the null clip.
    EXPECT_EQ(m.Loop(nullptr), nullptr);
}

// Switching off pauses loops, while a one-shot already started plays to its end.
TEST_F(SoundFxManagerTest, TurningSoundOffLeavesOneShotsAlone) {
    auto& m = MakeSoundManager();
    m.Play(AudioClip::Load("long"));
    m.TurnOn(false);
    Frames(1);
    EXPECT_TRUE(Channel(m, 0).source()->isPlaying());
}

TEST_F(SoundFxManagerTest, FadeOutAtHalfVolumeStopsAfterAboutFourSeconds) {
    auto& m = MakeSoundManager();
    auto tone = AudioClip::Load("tone");
    // The fade lowers the volume by 0.125 a second, so 0.5 lasts 4 s. At 3.9 s about 0.0125 is
    // left and the channel is still held; at 4.1 s it is stopped and free.
    PooledAudioSource* loop = m.Loop(tone, 0.5f);
    m.FadeOut(tone);
    Seconds(3.9);
    EXPECT_FALSE(loop->isAvailable);
    EXPECT_NEAR(loop->source()->volume, 0.5f - 0.125f * 3.9f, 0.01f);
    Seconds(0.2);
    EXPECT_TRUE(loop->isAvailable);
    EXPECT_FALSE(loop->source()->isPlaying());
}

TEST_F(SoundFxManagerTest, TheAdLayerHearsTheEffectiveVolume) {
    auto& m = MakeSoundManager();
    m.SetGlobalVolume(0.8f);
    EXPECT_FLOAT_EQ(AdMobController::soundVolume, 0.8f);
    m.TurnOn(false);
    EXPECT_FLOAT_EQ(AdMobController::soundVolume, 0.0f);
    EXPECT_EQ(Store::GetString("soundIsOn"), "false");
    // A volume set while sound is off is remembered but reported as 0 until sound is on again.
    m.SetGlobalVolume(0.6f);
    EXPECT_FLOAT_EQ(AdMobController::soundVolume, 0.0f);
    m.TurnOn(true);
    EXPECT_FLOAT_EQ(AdMobController::soundVolume, 0.6f);
    EXPECT_EQ(Store::GetString("soundIsOn"), "true");
    EXPECT_FLOAT_EQ(Store::GetFloat("soundVolume"), 0.6f);

    // a slider's percentage applies for this run only
    World::Broadcast("OnSoundVolumeChanged", 25.8f);
    // The fraction of the percentage is dropped: 25.8 becomes 25, then 0.25.
    EXPECT_FLOAT_EQ(m.globalVolume, 0.25f);
    EXPECT_FLOAT_EQ(Store::GetFloat("soundVolume"), 0.6f);

    // A volume above 1 is ignored, not clamped: the 0.25 stays.
    m.SetGlobalVolume(1.5f);
    EXPECT_FLOAT_EQ(m.globalVolume, 0.25f);
}

TEST_F(SoundFxManagerTest, PlaysCarryVolumeAndPitch) {
    auto& m = MakeSoundManager();
    m.SetGlobalVolume(0.7f);
    auto tone = AudioClip::Load("tone");
    m.Play(tone);
    EXPECT_FLOAT_EQ(Channel(m, 0).source()->volume, 0.7f);
    // A negative volume stands for the global one, here 0.7.
    m.Play(tone, -1.0f, 1.3f);
    EXPECT_FLOAT_EQ(Channel(m, 1).source()->volume, 0.7f);
    EXPECT_FLOAT_EQ(Channel(m, 1).source()->pitch, 1.3f);
    // Random pitches spread over 0.9 .. 1.65 at the volume asked for.
    float lowest = 2, highest = 0;
    // The two plays above took channels 0 and 1, so the twenty below land on 2 to 21 and the
    // unrandomised one after them on 22.
    for (int i = 0; i < 20; ++i) {
        m.PlayRandomPitch(tone, true, 0.4f);
        AudioSource& source = *Channel(m, 2 + i).source();
        EXPECT_GE(source.pitch, 0.9f);
        EXPECT_LE(source.pitch, 1.65f);
        EXPECT_FLOAT_EQ(source.volume, 0.4f);
        lowest = std::min(lowest, source.pitch);
        highest = std::max(highest, source.pitch);
    }
    // A third of the range lies below 1.15 and a third above 1.4. With evenly spread draws, all
    // twenty miss one given third with a chance of (2/3)^20, about 0.0003.
    EXPECT_LT(lowest, 1.15f);
    EXPECT_GT(highest, 1.4f);
    // Unrandomised, at the global volume.
    m.PlayRandomPitch(tone, false, -1.0f);
    EXPECT_FLOAT_EQ(Channel(m, 22).source()->pitch, 1.0f);
    EXPECT_FLOAT_EQ(Channel(m, 22).source()->volume, 0.7f);
}

TEST_F(SoundFxManagerTest, RandomClipsDoNotHoldTheirChannel) {
    auto& m = MakeSoundManager();
    TraceCapture trace;
    m.PlayRandomClip({AudioClip::Load("tone"), AudioClip::Load("click")}, false);
    // The clip sounds on channel 0 and moves the cursor on, yet the channel stays marked
    // available, so a later play may take it while it still sounds.
    EXPECT_EQ(BusyChannels(m), 0);
    EXPECT_EQ(m.currentAudioSourceIndex, 1);
    ASSERT_EQ(trace.OfType("sound started").size(), 1u);
    EXPECT_TRUE(Channel(m, 0).source()->isPlaying());
    // An empty list starts nothing: the count of started sounds stays at 1.
    m.PlayRandomClip({}, false);
    EXPECT_EQ(trace.OfType("sound started").size(), 1u);
}

TEST_F(SoundFxManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    auto& first = MakeSoundManager();
    first.TurnOn(false);
    // The new scene brings its own manager with a different clip, "tone", so the clip name checked
    // below tells which of the two survived.
    ASSERT_TRUE(engine->LoadSceneFromJson(
        R"({"objects": [{"name": "SoundFxManager", "components": [
            {"type": "SoundFxManager", "fields": {"buttonClickSound": "tone"}}]}]})",
        "next"));
    Frames(1);
    EXPECT_EQ(SoundFxManager::GetInstance(), &first);
    EXPECT_EQ(World::FindObjectsOfType<SoundFxManager>().size(), 1u);
    // 32 and not 64: the second manager leaves no channels of its own behind.
    EXPECT_EQ(World::FindObjectsOfType<PooledAudioSource>().size(), 32u);
    EXPECT_EQ(first.buttonClickSound->name(), "click");
    EXPECT_FALSE(first.IsOn());
}

// TurnOn writes the setting to the store, and the manager made after the restart reads it back.
TEST_F(SoundFxManagerTest, TheSoundToggleSurvivesARestart) {
    MakeSoundManager().TurnOn(false);
    Frames(1);
    Restart();
    EXPECT_FALSE(MakeSoundManager().IsOn());
}
