/*
 * Plays the fixture's tones through the loopback device and measures the rendered samples, so
 * volume, pitch, pausing, mixing and panning are checked on the sound itself. A test changes a
 * source, runs a frame so that the backend takes the change up, then renders, which moves the play
 * head on by the time rendered. Another frame is needed before a voice that has run out is seen as
 * finished. Levels are mostly compared with a reference taken in the same test, so the mixer's own
 * gain cancels out.
 */
#include <functional>

#include "AudioFixture.h"
#include "platform/Audio.h"
#include "platform/AudioListener.h"
#include "support/LogCapture.h"
#include "support/TraceCapture.h"

using LoopbackAudio = AudioFixture;

TEST_F(LoopbackAudio, OpensTheLoopbackDevice) {
    ASSERT_EQ(audio->output().mode, AudioMode::Loopback);
}

TEST_F(LoopbackAudio, GainScalesTheRenderedAmplitude) {
    AudioSource& s = Speaker();
    s.Play();
    engine->RunFrame();
    // Rendering 0.15 s stays inside the 0.2 s tone, and the window leaves out the first 20 ms,
    // where the voice is starting.
    double full = Rms(Render(0.15), 0.02, 0.15);
    // A sine of amplitude 0.5 has an RMS of about 0.35 before panning. The check also keeps the
    // divisions below away from zero.
    ASSERT_GT(full, 0.1) << "a half-amplitude sine, panned to the centre";

    // The expected ratio is volume times master, so 0.5 and 0.5 give 0.25, and muting gives 0
    // whatever the two are.
    struct Case {
        const char* what;
        float volume;
        float master;
        bool mute;
        double ratio;
    } cases[] = {
        {"volume 0.5", 0.5f, 1.0f, false, 0.5},
        {"master 0.5", 1.0f, 0.5f, false, 0.5},
        {"volume 0.5 and master 0.5", 0.5f, 0.5f, false, 0.25},
        {"muted", 1.0f, 1.0f, true, 0.0},
    };
    for (const auto& c : cases) {
        // Stopping first makes each case start a new voice from the beginning of the tone, so the
        // windows cover the same part of it.
        s.Stop();
        s.volume = c.volume;
        s.mute = c.mute;
        Audio::SetMasterVolume(c.master);
        s.Play();
        engine->RunFrame();
        double rms = Rms(Render(0.15), 0.02, 0.15);
        EXPECT_NEAR(rms / full, c.ratio, 0.01) << c.what;
    }
}

TEST_F(LoopbackAudio, PitchTwoPlaysInHalfTheTime) {
    AudioSource& s = Speaker();
    s.Play();
    engine->RunFrame();
    double normal = SoundingSeconds(Render(0.4));
    // The 0.4 s just rendered runs past the tone's end, but the voice is released only when a
    // frame looks at it.
    engine->RunFrame();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u) << "a finished voice goes back to the pool";

    s.pitch = 2.0f;
    s.Play();
    engine->RunFrame();
    double fast = SoundingSeconds(Render(0.4));
    EXPECT_NEAR(normal, 0.2, 0.004);
    // At pitch 2 the 0.2 s tone lasts about 0.1 s, hence the ratio of 0.5.
    EXPECT_NEAR(fast / normal, 0.5, 0.01);
}

TEST_F(LoopbackAudio, LoopingSourceKeepsSounding) {
    AudioSource& s = Speaker();
    s.loop = true;
    s.Play();
    // Ten blocks of 0.1 s make five passes over the tone, so a gap at the seam would show as a
    // block that is too quiet or a source that has ended.
    for (int i = 0; i < 10; ++i) {
        engine->RunFrame();
        EXPECT_GT(Rms(Render(0.1)), 0.1) << "block " << i << " of a 0.2 s clip looping for 1 s";
        EXPECT_TRUE(s.isPlaying());
    }
}

TEST_F(LoopbackAudio, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& s = Speaker();
    s.Play();
    engine->RunFrame();
    Render(0.05);
    s.Pause();
    float held = s.time();
    EXPECT_NEAR(held, 0.05, 0.011);
    EXPECT_FALSE(s.isPlaying());
    engine->RunFrame();
    EXPECT_EQ(Rms(Render(0.1)), 0.0);
    // The paused render must not move the play head, so the time is compared with the held value
    // and not with a fresh estimate.
    EXPECT_FLOAT_EQ(s.time(), held);

    s.UnPause();
    engine->RunFrame();
    EXPECT_TRUE(s.isPlaying());
    auto rest = Render(0.3);
    EXPECT_GT(Rms(rest, 0, 0.1), 0.1);
    // With about 0.05 s already played, some 0.15 s is left.
    EXPECT_NEAR(SoundingSeconds(rest), 0.2 - held, 0.015) << "the rest of the clip, not all of it";
}

TEST_F(LoopbackAudio, StopSilencesAndRewinds) {
    AudioSource& s = Speaker();
    s.loop = true;
    s.Play();
    // The one-shot takes a second voice beside the looping clip, so the count of 0 after Stop
    // shows that both were released, without waiting for a frame.
    s.PlayOneShot(AudioClip::Load("beep"));
    engine->RunFrame();
    Render(0.05);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(audio->voiceCount(), 0u);
    engine->RunFrame();
    EXPECT_EQ(Rms(Render(0.1)), 0.0) << "the one-shot stops with the clip";

    s.Play();
    EXPECT_LT(s.time(), 0.001f) << "a stopped source starts again from the beginning";
}

TEST_F(LoopbackAudio, OneShotMixesOverTheCurrentClip) {
    AudioSource& s = Speaker();
    // Looping keeps the tone's level steady while the beep comes and goes, so the level before and
    // after can be compared.
    s.loop = true;
    s.Play();
    engine->RunFrame();
    double alone = Rms(Render(0.1), 0.02, 0.1);

    s.PlayOneShot(AudioClip::Load("beep"), 0.5f);
    EXPECT_EQ(s.clip->name(), "tone") << "a one-shot does not replace the clip";
    engine->RunFrame();
    // Rendering 0.08 s stays within the 0.1 s beep, so both sounds run through the whole window.
    // The expected ratio is sqrt(1 + 0.25), about 1.118.
    double both = Rms(Render(0.08), 0.01, 0.08);
    // Two unrelated sines add in power: sqrt(a^2 + (a/2)^2).
    EXPECT_NEAR(both / alone, std::sqrt(1.25), 0.03);

    Render(0.1);  // the beep is over
    engine->RunFrame();
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(Rms(Render(0.1)), alone, 0.01);
}

TEST_F(LoopbackAudio, GlobalPauseHoldsEverySound) {
    AudioSource& s = Speaker();
    s.Play();
    engine->RunFrame();
    Render(0.05);
    Audio::SetPaused(true);
    engine->RunFrame();
    EXPECT_EQ(Rms(Render(0.1)), 0.0);
    // Unlike Pause on the source, the global pause leaves isPlaying true and holds only the
    // output.
    EXPECT_TRUE(s.isPlaying()) << "the source itself is not paused";
    Audio::SetPaused(false);
    engine->RunFrame();
    // 0.05 s was played before the pause, so 0.15 s of the 0.2 s tone remains.
    EXPECT_NEAR(SoundingSeconds(Render(0.3)), 0.15, 0.015);
}

TEST_F(LoopbackAudio, PlayOnStartAndStartPosition) {
    auto& o = World::CreateObject("jukebox");
    auto* s = o.AddComponent<AudioSource>();
    // Built by hand because Speaker turns playOnStart off, which is the very setting needed here.
    s->clip = AudioClip::Load("tone");
    EXPECT_FALSE(s->isPlaying());
    engine->RunFrame();
    EXPECT_TRUE(s->isPlaying()) << "plays in the start step";

    AudioSource& other = Speaker();
    // Set before Play, the time is kept as the place to start from; it has to lie within the 0.2 s
    // tone.
    other.SetTime(0.15f);
    other.Play();
    engine->RunFrame();
    // Nothing has been rendered, so the play head still stands at the start position.
    EXPECT_NEAR(other.time(), 0.15, 0.001);
    other.Stop();
    other.Play();
    EXPECT_LT(other.time(), 0.001f) << "the start position is used once";
}

TEST_F(LoopbackAudio, EveryStartIsTraced) {
    // The capture has to exist before Play, since the starts are traced during the calls and no
    // frame is run.
    TraceCapture trace;
    AudioSource& s = Speaker();
    s.volume = 0.5f;
    s.pitch = 1.5f;
    s.loop = true;
    s.Play();
    s.PlayOneShot(AudioClip::Load("beep"), 0.5f);
    auto started = trace.OfType("sound started");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].Get("clip"), "tone");
    EXPECT_EQ(started[0].Get("volume"), "0.5");
    EXPECT_EQ(started[0].Get("pitch"), "1.5");
    EXPECT_EQ(started[0].Get("loop"), "true");
    EXPECT_EQ(started[1].Get("clip"), "beep");
    // The one-shot's own scale multiplies the source's volume: 0.5 * 0.5 = 0.25. Its loop stays
    // false although the source loops.
    EXPECT_EQ(started[1].Get("volume"), "0.25");
    EXPECT_EQ(started[1].Get("loop"), "false");
}

TEST_F(LoopbackAudio, SpatialSoundsComeFromTheirSideOfTheListener) {
    GameObject& ears = World::CreateObject("ears");
    ears.AddComponent<AudioListener>();
    AudioSource& s = Speaker();
    s.spatial = true;
    s.loop = true;
    s.transform().SetPosition(Vector3(3, 0, 0));
    s.Play();
    engine->RunFrame();
    auto lr = Render(0.1);
    EXPECT_GT(Rms(lr, 0.02, 0.1, 1), 2 * Rms(lr, 0.02, 0.1, 0)) << "+x is to the right";

    // Half a turn about the y axis puts world +x on the listener's left while the source stays
    // where it is.
    ears.transform().SetEulerAngles(Vector3(0, 180, 0));
    engine->RunFrame();
    lr = Render(0.1);
    // The window starts later than before because the voice is already sounding when the listener
    // turns, and the first part may still carry the old panning.
    EXPECT_GT(Rms(lr, 0.05, 0.1, 0), 2 * Rms(lr, 0.05, 0.1, 1)) << "turned round, it is left";
}

TEST_F(LoopbackAudio, BadRequestsAreLoggedAndRefused) {
    AudioSource& s = Speaker();
    s.loop = true;
    s.Play();
    engine->RunFrame();
    Render(0.05);
    // Nothing is rendered from here to the end of the loop, so any change in the time would come
    // from a request that should have been refused.
    float position = s.time();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* logged;
    } cases[] = {
        {"position past the end", [&] { s.SetTime(5.0f); }, "outside the clip"},
        {"negative position", [&] { s.SetTime(-1.0f); }, "outside the clip"},
        {"one-shot without a clip", [&] { s.PlayOneShot(nullptr); }, "without a clip"},
        {"master volume above 1", [] { Audio::SetMasterVolume(3.0f); }, "master volume 3"},
    };
    for (const auto& c : cases) {
        // One capture for each case, so an earlier message cannot pass for a later one.
        LogCapture log;
        c.act();
        EXPECT_TRUE(log.HasError(c.logged)) << c.what;
        EXPECT_TRUE(s.isPlaying()) << c.what;
        EXPECT_FLOAT_EQ(s.time(), position) << c.what;
    }
    // The value 3 is reported as an error and still takes effect as the nearest allowed volume, 1.
    EXPECT_EQ(Audio::masterVolume(), 1.0f) << "clamped into 0..1";

    LogCapture log;
    AudioSource& empty = Speaker();
    empty.clip = nullptr;
    empty.Play();
    EXPECT_TRUE(log.HasError("Play without a clip"));
    EXPECT_FALSE(empty.isPlaying());
}
