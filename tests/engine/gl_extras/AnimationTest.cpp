/*
 * Plays animation clips on a box with a lid, in frames of a sixtieth of a second, and checks the
 * pose, the playing state and the errors logged. SetUp builds a fresh pair of objects for each
 * fixture test; the tests then start or sample clips by name, step the engine with Frames and
 * compare transforms or material values with where the clip should be by then. Scene loading is
 * tried with the same component described in JSON. The last two tests need no engine: they hand
 * JSON straight to the clip parser, for its refusals and for how playing time is wrapped and
 * evaluated.
 */
#include <gtest/gtest.h>

#include "engine/gl/RenderExtrasTypes.h"
#include "platform/Animation.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {
// Compares each axis on its own, within a tolerance because stepped frame times add up with
// rounding. A failure is reported at the line in here, not at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A box with a lid: the clips of tests/fixtures/content/animations animate both.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterRenderExtrasTypes();
        EngineTest::SetUp();
        box = &World::CreateObject("Box");
        lid = &World::CreateObject("Lid", &box->transform());
        lidRenderer = lid->AddComponent<MeshRenderer>();
        anim = box->AddComponent<Animation>();
        anim->playAutomatically = false;
        // The clips are given by name with a null pointer beside it, so Play and Sample have to
        // find them by that name. No default clip is set, which the test of unknown clips relies
        // on.
        for (const char* name : {"Squash", "Spin", "Fade"})
            anim->clips.push_back(AnimationClipAsset{name, nullptr});
    }
    GameObject* box = nullptr;
    GameObject* lid = nullptr;
    MeshRenderer* lidRenderer = nullptr;
    Animation* anim = nullptr;
};
}  // namespace

TEST_F(AnimationTest, PlaysAClipByNameAndHoldsItsLastPoseWhenDone) {
    ASSERT_TRUE(anim->Play("Squash"));
    EXPECT_TRUE(anim->IsPlaying("Squash"));
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    Frames(15);  // 0.25 s: half way
    ExpectNear(box->transform().localScale(), Vector3(1.5f, 0.75f, 1));
    ExpectNear(lid->transform().localPosition(), Vector3(0, 0.5f, 0));
    // 35 frames in all are about 0.58 s, past the clip's half second: it has stopped, and the end
    // pose must stay rather than fall back to the start.
    Frames(20);
    EXPECT_FALSE(anim->isPlaying());
    ExpectNear(box->transform().localScale(), Vector3(2, 0.5f, 1));
}

// Squash widens the box from 1 to 2 in half a second. At speed 2, 15 frames cover all of it; at
// 0.5, 30 frames cover half. A negative speed starts from the end: 15 frames bring 2 back to 1.5,
// and 31 pass the start, where it stops at 1.
TEST_F(AnimationTest, SpeedScalesAndReversesPlayback) {
    struct Case {
        float speed;
        int frames;
        float scaleX;
        bool playing;
    } cases[] = {
        {2, 15, 2, false}, {0.5f, 30, 1.5f, true}, {-1, 15, 1.5f, true}, {-1, 31, 1, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.speed);
        anim->speed = c.speed;
        // The second case leaves the clip playing at 0.25 s, so Play must start it over for the
        // third: going backwards from there would reach a scale of 1, not 1.5.
        ASSERT_TRUE(anim->Play("Squash"));
        Frames(c.frames);
        EXPECT_NEAR(box->transform().localScale().x, c.scaleX, 1e-3f);
        EXPECT_EQ(anim->isPlaying(), c.playing);
    }
}

TEST_F(AnimationTest, LoopingClipKeepsPlayingAndWraps) {
    ASSERT_TRUE(anim->Play("Spin"));
    Frames(75);  // 1.25 s of a 1 s loop
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    // Spin turns 90 degrees a second, so 1.25 s wraps to 0.25 s and 22.5 degrees; unwrapped it
    // would be 112.5.
    EXPECT_NEAR(box->transform().localEulerAngles().y, 22.5f, 0.05f);
}

// Sample poses the objects at once, with no frame run. Fade lasts one second: at 0.25 s the blend
// is 0.25, while green and alpha have each dropped to 0.75.
TEST_F(AnimationTest, SamplePosesColourAndMaterialWithoutPlaying) {
    ASSERT_TRUE(anim->Sample("Fade", 0.25f));
    EXPECT_FALSE(anim->isPlaying());
    Color c = lidRenderer->color();
    EXPECT_NEAR(c.g, 0.75f, 1e-4f);
    EXPECT_NEAR(c.a, 0.75f, 1e-4f);
    EXPECT_NEAR(lidRenderer->material().GetFloat("_Blend"), 0.25f, 1e-4f);
    ASSERT_TRUE(anim->Sample("Fade", 9));  // clamped to the end
    EXPECT_NEAR(lidRenderer->material().GetFloat("_Blend"), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->Length("Fade"), 1.0f);
}

TEST_F(AnimationTest, UnknownClipsAreLoggedAndNothingMoves) {
    LogCapture log;
    EXPECT_FALSE(anim->Play("Wobble"));
    EXPECT_FALSE(anim->Sample("Wobble", 0.5f));
    EXPECT_FALSE(anim->Play());  // no default clip
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(log.HasError("Box has no clip \"Wobble\""));
    EXPECT_EQ(box->transform().localScale(), Vector3(1));
}

// Both objects play the same clip, one on scaled and one on unscaled time. At time scale 0, 30
// frames add nothing to the first but half a second, 45 degrees, to the second.
TEST_F(AnimationTest, UnscaledClipsPlayWhileTheGameIsPaused) {
    Animation* ui = lid->AddComponent<Animation>();
    ui->playAutomatically = false;
    ui->unscaledTime = true;
    ui->clips.push_back(AnimationClipAsset{"Spin", nullptr});
    ASSERT_TRUE(anim->Play("Spin"));
    ASSERT_TRUE(ui->Play("Spin"));
    Time::SetTimeScale(0);
    Frames(30);
    // The scale is static, not part of the fixture, so it is put back before the checks.
    Time::SetTimeScale(1);
    EXPECT_NEAR(box->transform().localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(lid->transform().localEulerAngles().y, 45.0f, 0.05f);
}

TEST_F(AnimationTest, SceneFilesNameClipsAndTheDefaultOnePlaysAtStart) {
    ASSERT_TRUE(engine->LoadSceneFromJson(R"({"objects": [{"name": "Can", "components": [
        {"type": "Animation", "fields": {"clip": "Spin", "clips": ["Squash"], "speed": 2}}]}]})",
                                          "anim"));
    Frames(15);  // it starts in the first frame: 0.25 s at double speed is half the loop
    GameObject* can = World::Find("Can");
    auto* a = can->GetComponent<Animation>();
    EXPECT_TRUE(a->IsPlaying("Spin"));
    EXPECT_NEAR(can->transform().localEulerAngles().y, 45.0f, 0.05f);
    World::SendMessage(*can, "Play", std::string("Squash"));
    EXPECT_TRUE(a->IsPlaying("Squash"));

    // The copy takes over the component's fields. Its list still holds one clip: the default Spin
    // is kept apart and is not added to the list by playing.
    GameObject* copy = World::Instantiate(*can);
    auto* b = copy->GetComponent<Animation>();
    EXPECT_EQ(b->clip.name, "Spin");
    ASSERT_EQ(b->clips.size(), 1u);
    EXPECT_EQ(b->speed, 2.0f);
}

// One clip that cannot be loaded fails the whole scene, whether its name is unknown or its content
// is refused.
TEST_F(AnimationTest, SceneLoadFailsOnAClipThatCannotBeRead) {
    struct Case {
        const char* clip;
        const char* logged;
    } cases[] = {{"Nope", "no clip \"Nope\""}, {"Broken", "unknown property \"localSize\""}};
    for (auto& c : cases) {
        // Captured anew for each case, so that the errors of one cannot satisfy the next.
        LogCapture log;
        std::string json = std::string(R"({"objects": [{"name": "Can", "components": [)") +
                           R"({"type": "Animation", "fields": {"clip": ")" + c.clip + R"("}}]}]})";
        EXPECT_FALSE(engine->LoadSceneFromJson(json, "anim")) << c.clip;
        EXPECT_TRUE(log.HasError(c.logged)) << c.clip;
        EXPECT_TRUE(log.HasError("animation clip")) << c.clip << ": the field's error names it";
    }
}

TEST(AnimationClip, ParseRefusesMalformedClipsWithAReason) {
    // A value nested far deeper than any clip needs is refused while parsing, before any copy
    // of it could run out of stack.
    const std::string deepTracks =
        R"({"tracks": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The reason is only a part of the message to look for. The JSON is held by pointer, so
    // deepTracks must outlive the table.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {deepTracks.c_str(), "tracks[0][0]"},
        {R"({"tracks": [{"path": 5, "property": "color", "keys": [[0, [1, 1, 1]]]}]})",
         "\"path\" and \"property\" are texts"},
        {R"({"wrap": ["loop"], "tracks": []})", "\"name\" and \"wrap\" are texts"},
        {R"({"tracks": [{"property": "material", "name": {}, "keys": [[0, 1]]}]})",
         "needs the property's"},
        {"[1, 2]", "not a JSON object"},
        {R"({"tracks": []})", "needs a list of tracks"},
        {R"({"wrap": "bounce", "tracks": []})", "unknown wrap \"bounce\""},
        {R"({"tracks": [{"property": "localScale", "keys": [[1, [1, 1, 1]], [0, [2, 2, 2]]]}]})",
         "not in time order"},
        {R"({"tracks": [{"property": "localScale", "keys": [[0, [1, 1]]]}]})", "3 numbers"},
        {R"({"tracks": [{"property": "material", "keys": [[0, 1]]}]})", "needs the property's"},
        {R"({"tracks": [{"property": "color", "keys": []}]})", "has no keys"},
        {R"({"tracks": [{"property": "color", "keys": [[-1, [1, 1, 1]]]}]})", "from 0"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(c.json, "x", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

// The clip is as long as its last key's time, 2 s. Once holds the ends: 3 gives 2 and -1 gives 0.
// Loop also wraps negative times forward, -0.5 to 1.5. PingPong repeats every 4 s and runs
// backwards in the second half: 3 becomes 1, and 4.5 becomes 0.5.
TEST(AnimationClip, WrapModesMapPlayingTimeOntoTheClip) {
    std::string error;
    auto clip = AnimationClip::Parse(
        R"({"tracks": [{"property": "localPosition", "keys": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}]})",
        "x", error);
    ASSERT_NE(clip, nullptr) << error;
    // A copy, so that the wrap mode can change from case to case while the parsed clip stays as it
    // was.
    AnimationClip c = *clip;
    struct Case {
        AnimationWrap wrap;
        float time, expected;
    } cases[] = {{AnimationWrap::Once, 3, 2},       {AnimationWrap::Once, -1, 0},
                 {AnimationWrap::Loop, 2.5f, 0.5f}, {AnimationWrap::Loop, -0.5f, 1.5f},
                 {AnimationWrap::PingPong, 3, 1},   {AnimationWrap::PingPong, 4.5f, 0.5f},
                 {AnimationWrap::Clamp, 7, 2}};
    for (auto& k : cases) {
        c.wrap = k.wrap;
        EXPECT_FLOAT_EQ(c.WrapTime(k.time), k.expected)
            << static_cast<int>(k.wrap) << " at " << k.time;
    }
    // Between keys the value is linear; outside them it holds the end keys.
    EXPECT_FLOAT_EQ(c.tracks[0].Evaluate(0.5f).x, 0.5f);
    EXPECT_FLOAT_EQ(c.tracks[0].Evaluate(5).x, 2.0f);
}
