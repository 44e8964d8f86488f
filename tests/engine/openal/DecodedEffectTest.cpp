// Effects ship as Ogg Vorbis but play from one whole buffer, decoded once when they load; these
// run one of the game's own effects through the loopback device.
#include <chrono>
#include <thread>

#include "AudioFixture.h"
#include "GeneratedClip.h"

namespace {

class DecodedEffect : public AudioFixture {
protected:
    static constexpr const char* kEffect = "can_hit_1";

    void SetUp() override {
        AudioFixture::SetUp();
        std::string error;
        ASSERT_TRUE(reference.Load(dir, kEffect, error)) << error;
        ASSERT_EQ(reference.channels, 1);
        ASSERT_EQ(reference.sampleRate, kRate);
    }

    // A mono voice in the middle reaches both speakers at the same gain, whatever the mixer's
    // pan law: the least-squares gain of the left channel against the clip from frame start.
    double FittedGain(const std::vector<float>& out, std::size_t start, bool looping) const {
        double cross = 0, power = 0;
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            std::size_t at = start + i;
            if (looping) at %= reference.Frames();
            const double want = at < reference.Frames() ? reference.samples[at] / 32768.0 : 0.0;
            cross += out[2 * i] * want;
            power += want * want;
        }
        return power > 0 ? cross / power : 0.0;
    }

    GeneratedClip reference;
};

TEST_F(DecodedEffect, KeepsNoDecodedCopyAndKnowsItsLength) {
    auto clip = AudioClip::Load(kEffect);
    ASSERT_TRUE(clip->loaded());
    EXPECT_FALSE(clip->streamed());
    EXPECT_TRUE(clip->samples().empty()) << "the samples live in the backend's buffer";
    EXPECT_EQ(clip->frames(), reference.Frames());
    EXPECT_NEAR(clip->length(), static_cast<double>(reference.Frames()) / kRate, 1e-6);
}

// The effect is decoded on a worker as it loads: played at once, the play waits for it; played
// later, the frame that saw it finish has uploaded it.
TEST_F(DecodedEffect, PlaysEverySampleOnceAndEnds) {
    for (bool decodedFirst : {false, true}) {
        SCOPED_TRACE(decodedFirst ? "played after its decoding finished" : "played at once");
        AudioClip::ClearCache();
        AudioSource& s = Speaker(kEffect);
        if (decodedFirst)
            for (int i = 0; i < 20; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                engine->RunFrame();
            }
        s.Play();
        engine->RunFrame();
        const double length = s.clip->length();
        const auto out = Render(length + 0.3);
        const double gain = FittedGain(out, 0, false);
        EXPECT_GT(gain, 0.5);
        EXPECT_LT(gain, 1.01);
        // Up to 0.3 s past the end: the clip once, then silence.
        EXPECT_LT(reference.WorstError(out, 0, false, gain), 2e-3) << "every sample as decoded";
        engine->RunFrame();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(audio->voiceCount(), 0u);
    }
}

TEST_F(DecodedEffect, LoopsFromItsLastSampleToItsFirst) {
    AudioSource& s = Speaker(kEffect);
    s.loop = true;
    s.Play();
    engine->RunFrame();
    // The whole clip, the seam, and 0.3 s of the second pass.
    const double length = s.clip->length();
    const auto out = Render(length + 0.3);
    const double gain = FittedGain(out, 0, true);
    EXPECT_GT(gain, 0.5);
    EXPECT_LT(reference.WorstError(out, 0, true, gain), 2e-3);
    engine->RunFrame();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3, 0.05) << "the play head wrapped to the start";
}

}  // namespace
