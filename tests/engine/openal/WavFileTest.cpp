/*
 * Builds WAV bytes in memory with the TestSounds.h helpers and hands them to WavFile::Parse,
 * without touching the disk. One table holds layouts whose samples must come back unchanged, the
 * other holds bytes that must be refused with an error text naming the cause.
 */
#include "engine/openal/WavFile.h"

#include <gtest/gtest.h>

#include "TestSounds.h"

using namespace testsounds;

TEST(WavFile, ReadsMonoAndStereoPcmAcrossExtraChunks) {
    // Six samples divide evenly into 6 mono or 3 stereo frames, and both ends of the 16-bit range
    // are among them.
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
    struct Case {
        WavLayout layout;
        std::size_t frames;
    } cases[] = {
        {{.channels = 1, .rate = 22050}, 6},
        {{.channels = 2, .rate = 48000}, 3},
        {{.channels = 1, .rate = 44100, .extraChunk = true}, 6},
    };
    for (const auto& c : cases) {
        PcmSound pcm;
        std::string error;
        ASSERT_TRUE(WavFile::Parse(Wav(samples, c.layout), pcm, error)) << error;
        EXPECT_EQ(pcm.channels, c.layout.channels);
        EXPECT_EQ(pcm.sampleRate, c.layout.rate);
        EXPECT_EQ(pcm.samples, samples);
        EXPECT_EQ(pcm.samples.size() / static_cast<std::size_t>(pcm.channels), c.frames);
    }
}

TEST(WavFile, RefusesWhatItCannotPlayWithAReason) {
    std::vector<std::int16_t> samples = Tone(440, 0.01, 0.5);
    auto truncated = Wav(samples);
    // The data chunk still announces its full length, 10 bytes more than are left.
    truncated.resize(truncated.size() - 10);
    auto notWave = Wav(samples);
    // Byte 8 is the first letter of the WAVE tag, after RIFF and the 4-byte size.
    notWave[8] = 'X';
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"not WAVE", notWave, "not a RIFF/WAVE"},
        {"8-bit", Wav(samples, {.bits = 8}), "8-bit"},
        {"float", Wav(samples, {.format = 3}), "not PCM"},
        {"surround", Wav(samples, {.channels = 6}), "6 channels"},
        {"truncated", truncated, "past the end"},
    };
    for (const auto& c : cases) {
        PcmSound pcm;
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, pcm, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
