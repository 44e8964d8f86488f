#include <cstdio>
#include <cstdlib>

#include "AudioFixture.h"
#include "platform/Audio.h"

class SilentAudio : public AudioFixture {
protected:
    AudioMode Mode() const override { return AudioMode::Silent; }
};

TEST_F(SilentAudio, SourcesKeepTheClipsTimingWithNoOutput) {
    AudioSource& s = Speaker();  // 0.2 s
    s.Play();
    engine->RunFrames(6);  // 0.1 s of real time
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1, 0.001);

    Audio::SetPaused(true);
    engine->RunFrames(30);
    EXPECT_NEAR(s.time(), 0.1, 0.001) << "nothing advances while all sound is held";
    Audio::SetPaused(false);

    engine->RunFrames(7);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);

    s.pitch = 2.0f;
    s.Play();
    engine->RunFrames(7);
    EXPECT_FALSE(s.isPlaying()) << "pitch 2 is over after 0.1 s";
}

TEST_F(SilentAudio, DisablingTheObjectStopsItsSoundAndEnablingPlaysItAgain) {
    AudioSource& s = Speaker();
    s.loop = true;
    s.playOnStart = true;
    engine->RunFrame();
    ASSERT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "a play-on-start source plays again when re-enabled";
}

// With no sound device at all the backend runs silent and the game goes on. The library picks
// its drivers once per process, so this runs in a fresh process that has not touched it yet.
TEST(NoSoundDevice, FallsBackToSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            RegisterAudioTypes();
            EngineConfig cfg;
            cfg.contentDir = TINCAN_FIXTURES_DIR "/content";
            Engine engine(cfg);
            OpenAlAudio audio(AudioMode::Device);
            engine.AddSubsystem(&audio);
            auto* s = World::CreateObject("speaker").AddComponent<AudioSource>();
            s->clip = AudioClip::FromSamples("tone", testsounds::Tone(440, 0.5, 0.5), 1, 44100);
            engine.RunFrames(3);
            bool ok = audio.output().mode == AudioMode::Silent && s->isPlaying();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no sound device");
}

// The null driver mixes in real time like a sound card, so it shows the buffering we asked for.
TEST(DeviceOutput, UsesShortMixingPeriods) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            OpenAlAudio audio(AudioMode::Device);
            const AudioOutputInfo& out = audio.output();
            bool ok = out.mode == AudioMode::Device && out.periods == 3 &&
                      std::abs(out.periodFrames - out.frequency / 100) <= 8 &&
                      out.bufferMs < 35.0;  // the library's default is about 70 ms
            std::fprintf(stderr, "periods %d x %d frames at %d Hz\n", out.periods, out.periodFrames,
                         out.frequency);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "periods 3 x");
}
