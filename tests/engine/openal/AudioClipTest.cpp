/*
 * Writes small sounds into the test's folder and checks how clips load from them by name and how
 * an AudioSource uses them. A clip that cannot be read is still an object, marked as not loaded,
 * so a source can hold and play it without special care. The later tests reach the same sources
 * through scene files and through operations called by name.
 */
#include "AudioFixture.h"
#include "platform/GameObject.h"
#include "support/LogCapture.h"

using AudioClips = AudioFixture;

TEST_F(AudioClips, LoadsByNameOnceWithItsLength) {
    testsounds::WriteSound(
        dir, "stereo",
        testsounds::Wav(testsounds::Tone(440, 0.5, 0.5, 22050, 2), {.channels = 2, .rate = 22050}));
    auto clip = AudioClip::Load("stereo");
    EXPECT_TRUE(clip->loaded());
    EXPECT_EQ(clip->name(), "stereo");
    EXPECT_EQ(clip->channels(), 2);
    // Length counts frames, not single samples: 11025 frames at 22050 per second give 0.5 s, while
    // counting both channels would give 1 s.
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);
    EXPECT_EQ(AudioClip::Load("stereo"), clip) << "loaded once, then shared";
}

TEST_F(AudioClips, UnreadableClipIsLoggedAndSilent) {
    testsounds::WriteSound(dir, "eightbit",
                           testsounds::Wav(testsounds::Tone(440, 0.1, 0.5), {.bits = 8}));
    // One name has no file and the other has a file in a sample format that is refused; both must
    // end in the same silent clip.
    for (const char* name : {"missing", "eightbit"}) {
        LogCapture log;
        auto clip = AudioClip::Load(name);
        EXPECT_TRUE(log.HasError(std::string("AudioClip '") + name + "'")) << name;
        EXPECT_EQ(log.errors.size(), 1u) << name << ": one fault, one line";
        EXPECT_FALSE(clip->loaded());
        EXPECT_EQ(clip->length(), 0.0f);

        AudioSource& s = Speaker(name);
        s.Play();
        engine->RunFrame();
        EXPECT_FALSE(s.isPlaying()) << "a silent clip plays nothing, and nothing breaks";
    }
}

TEST_F(AudioClips, SceneFilesNameClipsAndCopiesCarryThem) {
    const char* scene = R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "fields": {"clip": "beep", "volume": 0.25, "pitch": 1.5,
         "loop": true, "playOnStart": false, "mute": true, "spatial": true}}]}]})";
    ASSERT_TRUE(engine->LoadSceneFromJson(scene, "radio"));
    GameObject* radio = World::Find("Radio");
    ASSERT_NE(radio, nullptr);
    // The copy is made before any check, so the loop below holds it to the same values as the
    // object read from the scene.
    GameObject* copy = World::Instantiate(*radio);
    for (GameObject* o : {radio, copy}) {
        auto* s = o->GetComponent<AudioSource>();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->clip, nullptr);
        EXPECT_EQ(s->clip->name(), "beep");
        EXPECT_TRUE(s->clip->loaded());
        // Exact comparison works because 0.25 and 1.5 have exact binary forms.
        EXPECT_EQ(s->volume, 0.25f);
        EXPECT_EQ(s->pitch, 1.5f);
        EXPECT_TRUE(s->loop && s->mute && s->spatial);
        EXPECT_FALSE(s->playOnStart);
    }
    LogCapture log;
    // A clip given as a number makes the whole scene fail to load, not just this field.
    EXPECT_FALSE(engine->LoadSceneFromJson(
        R"({"objects": [{"name": "R", "components": [{"type": "AudioSource",
            "fields": {"clip": 3}}]}]})",
        "bad"));
    EXPECT_TRUE(log.HasError("name of a sound"));
}

TEST_F(AudioClips, OperationsAreCallableByName) {
    AudioSource& s = Speaker();
    EXPECT_TRUE(World::Call(s, "Play"));
    // Playing is checked after a frame has run, while Pause, UnPause and Stop below have to show
    // at once.
    engine->RunFrame();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(World::Call(s, "Pause"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(World::Call(s, "UnPause"));
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(World::Call(s, "Stop"));
    EXPECT_FALSE(s.isPlaying());
}
