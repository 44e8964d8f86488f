// Music clips stay Ogg Vorbis and are decoded into a few small buffers while they play; these
// run the game's own shortest loop through the loopback device.
#include "AudioFixture.h"
#include "GeneratedClip.h"
#include "support/LogCapture.h"

namespace {

class StreamedMusic : public AudioFixture {
protected:
    static constexpr const char* kLoop = "music_title_2";

    void SetUp() override {
        AudioFixture::SetUp();
        std::string error;
        ASSERT_TRUE(reference.Load(dir, kLoop, error)) << error;
        ASSERT_EQ(reference.channels, 2);
        ASSERT_EQ(reference.sampleRate, kRate);
    }

    std::size_t Frames() const { return reference.Frames(); }
    double WorstError(const std::vector<float>& out, std::size_t start) const {
        return reference.WorstError(out, start, true);
    }

    GeneratedClip reference;
};

TEST_F(StreamedMusic, HoldsNoSamplesUntilItPlaysAndKnowsItsLength) {
    auto clip = AudioClip::Load(kLoop);
    ASSERT_TRUE(clip->loaded());
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->samples().empty()) << "no decoded copy is held by the clip";
    EXPECT_TRUE(clip->encoded().empty()) << "a voice reads the file when it plays";
    EXPECT_EQ(clip->frames(), Frames());
    EXPECT_EQ(clip->channels(), 2);
}

TEST_F(StreamedMusic, AFileGoneSinceTheLoadIsLoggedAndPlaysNothing) {
    AudioSource& s = Speaker(kLoop);
    std::filesystem::remove(dir / "sounds" / (std::string(kLoop) + ".ogg"));
    LogCapture log;
    s.Play();
    engine->RunFrame();
    EXPECT_TRUE(log.HasError("cannot be streamed"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(Rms(Render(0.2)), 1e-4);
}

TEST_F(StreamedMusic, LoopsSeamlesslyAcrossItsEnd) {
    AudioSource& s = Speaker(kLoop);
    s.loop = true;
    const float length = s.clip->length();
    s.SetTime(length - 0.3f);
    s.Play();
    engine->RunFrame();
    // 0.3 s before the end to 2.7 s after it: the seam and several refills of the queue.
    const auto out = Render(3.0);
    const auto start = static_cast<std::size_t>((length - 0.3f) * kRate);
    EXPECT_LT(WorstError(out, start), 2e-3) << "every sample as decoded, the seam included";
    engine->RunFrame();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 2.7, 0.05) << "the play head wrapped to the start";
}

TEST_F(StreamedMusic, SeeksPausesAndEndsLikeAWholeClip) {
    AudioSource& s = Speaker(kLoop);
    s.Play();
    engine->RunFrame();
    Render(0.5);
    s.SetTime(10.0f);
    engine->RunFrame();
    auto out = Render(0.5);
    EXPECT_LT(WorstError(out, 10 * kRate), 2e-3) << "a seek plays on from the new place";
    EXPECT_NEAR(s.time(), 10.5, 0.05);

    s.Pause();
    engine->RunFrame();
    EXPECT_LT(Rms(Render(0.3)), 1e-4);
    EXPECT_NEAR(s.time(), 10.5, 0.05) << "a pause holds the play head";
    s.UnPause();

    // Not looping: the stream runs out, the voice ends and goes back to the pool.
    s.SetTime(s.clip->length() - 0.2f);
    engine->RunFrame();
    const double sounding = SoundingSeconds(Render(1.0));
    EXPECT_GT(sounding, 0.1);
    EXPECT_LT(sounding, 0.25);
    engine->RunFrame();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);
}

}  // namespace
