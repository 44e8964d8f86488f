/*
 * Steps frames of 1/60 s and checks the small visual components and the debug log: spinning,
 * pulsing, removal at start and the fade between two textures. Each test adds a component to a new
 * object, sets its fields, runs frames and reads the transform or the material. Expected values
 * follow from the frame count, so a different frame length would upset the timed ones.
 */
#include <cmath>
#include <set>

#include "display/CrossFade.h"
#include "display/Debug2.h"
#include "display/DestroyOnStart.h"
#include "display/DisplayTypes.h"
#include "display/PulsationScript.h"
#include "display/RotationScript.h"
#include "engine/gl/RenderTypes.h"
#include "platform/Renderer.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

class SmallEffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderTypes();
        RegisterDisplayTypes();
    }
};

TEST_F(SmallEffectsTest, RotationSpinsOnlyWhileSwitchedOn) {
    auto* spin = World::CreateObject("spin").AddComponent<RotationScript>();
    spin->speed = Vector3(0, 0, 2);
    spin->rotate = true;
    Frames(10);
    // The speed is in degrees per frame: 10 frames at 2 make 20. The second run of frames must
    // leave that angle alone.
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 20.0f, 1e-3f);
    spin->rotate = false;
    Frames(10);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 20.0f, 1e-3f);
}

TEST_F(SmallEffectsTest, RandomStartingRotationIsAWholeDegreeAboutZ) {
    std::set<int> starts;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = World::CreateObject("spin");
        o.transform().SetLocalEulerAngles(Vector3(10, 20, 0));
        o.AddComponent<RotationScript>()->shouldRandomizeStartingRotation = true;
        Frames(1);
        Vector3 e = o.transform().localEulerAngles();
        // An angle may be reported as negative, so it is brought into the range from 0 to 360
        // before the range checks.
        float z = e.z < 0 ? e.z + 360.0f : e.z;
        EXPECT_NEAR(z, std::round(z), 1e-2f);
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(std::round(z), 360.0f);
        EXPECT_NEAR(e.x, 10.0f, 1e-2f);
        EXPECT_NEAR(e.y, 20.0f, 1e-2f);
        starts.insert(static_cast<int>(std::round(z)) % 360);
    }
    // 20 draws of 360 whole degrees: nearly all differ, and none is the unrandomised 0 alone.
    EXPECT_GE(starts.size(), 15u);
}

TEST_F(SmallEffectsTest, PulsationBreathesInXAndYAroundTheOriginalScale) {
    GameObject& o = World::CreateObject("pulse");
    o.transform().SetLocalScale(Vector3(2, 3, 4));
    o.AddComponent<PulsationScript>();
    float maxX = 0, minXAfterPeak = 100;
    bool peaked = false;
    // 360 frames are 6 s. After the longest wait of 2 s, 4 s remain for two and a half breaths,
    // enough to see a peak and the return from it.
    for (int i = 0; i < 60 * 6; ++i) {  // the start waits up to 2 s; then 1.6 s per breath
        Frames(1);
        Vector3 s = o.transform().localScale();
        EXPECT_FLOAT_EQ(s.z, 4.0f);
        // The same amount is added to x and y. Multiplying instead would take 2 and 3 to 2.5 and
        // 3.75 at the peak and widen the gap to 1.25.
        EXPECT_NEAR(s.y - s.x, 1.0f, 1e-3f);
        maxX = std::max(maxX, s.x);
        if (s.x > 2.49f) peaked = true;
        if (peaked) minXAfterPeak = std::min(minXAfterPeak, s.x);
    }
    EXPECT_NEAR(maxX, 2.5f, 1e-3f);
    EXPECT_NEAR(minXAfterPeak, 2.0f, 1e-3f);
}

TEST_F(SmallEffectsTest, DestroyOnStartRemovesItsObject) {
    ObjectRef marker = World::CreateObject("editor only").ref();
    marker->AddComponent<DestroyOnStart>();
    Frames(1);
    // The reference turns false once its object is gone, which makes it possible to ask after the
    // destruction.
    EXPECT_FALSE(marker);
}

TEST_F(SmallEffectsTest, CrossFadeBlendsThenSwapsTheMainTexture) {
    GameObject& o = World::CreateObject("board");
    auto* renderer = o.AddComponent<Renderer>();
    renderer->material().mainTexture = TextureAsset{"old"};
    auto* fade = o.AddComponent<CrossFade>();
    Frames(1);
    fade->CrossFadeTo(TextureAsset{"new"}, Vector2(0.5f, 0), Vector2(2, 2));
    EXPECT_EQ(renderer->material().GetTexture("_BlendTex").name, "new");

    Frames(10);  // 10/60 s at 3 per second
    EXPECT_NEAR(renderer->material().GetFloat("_Blend"), 0.5f, 1e-3f);
    EXPECT_EQ(renderer->material().mainTexture.name, "old");

    // Twenty frames in total give 20/60 * 3 = 1, a full blend. The new texture then becomes the
    // main one with its offset and scale, and the blend returns to 0, ready for another fade.
    Frames(10);
    EXPECT_FALSE(fade->trigger);
    EXPECT_EQ(renderer->material().mainTexture.name, "new");
    EXPECT_EQ(renderer->material().mainTextureOffset, Vector2(0.5f, 0));
    EXPECT_EQ(renderer->material().mainTextureScale, Vector2(2, 2));
    EXPECT_EQ(renderer->material().GetFloat("_Blend"), 0.0f);
    EXPECT_EQ(fade->fader, 0.0f);
}

TEST_F(SmallEffectsTest, Debug2WritesOnlyInADebugBuild) {
    LogCapture log;
    Debug2::Log("quiet");
    Debug2::LogError("quiet error");
    EXPECT_TRUE(log.lines.empty());
    // The flag is read at each call, so the next line is written without any further setup.
    Debug2::isDebugBuild = true;
    Debug2::Log("hello");
    EXPECT_EQ(log.lines, std::vector<std::string>{"MYLOG:hello"});
}
