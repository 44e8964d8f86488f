/*
 * Runs the text, sprite and particle components inside a live engine. Their fields come from scene
 * JSON or are set directly, and the tests then read back bounds, state and logged errors. The
 * fixture registers the component types before the base set-up runs. kScene serves both the
 * loading test, which also compares instantiated copies, and the particle test, which advances
 * real frames. Messages sent through World must reach the same methods that code calls directly.
 */
#include <gtest/gtest.h>

#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/particles/ParticleSimulation.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {
class RenderExtras : public EngineTest {
protected:
    void SetUp() override {
        RegisterRenderExtrasTypes();
        RegisterRenderExtrasTypes();  // a second call changes nothing
        EngineTest::SetUp();
    }
};

// Colours appear here in three forms: six hex digits, eight with alpha last, and number arrays.
// Enums are written as plain integers. The raw string keeps the \n as two characters, so it is the
// JSON parser that turns it into a line break.
constexpr const char* kScene = R"({"objects": [
  {"name": "Title", "position": [1, 2, 0], "components": [{"type": "TextMesh", "fields": {
     "text": "Level <color=yellow>3</color>\nwon", "font": "DejaVuSans-Bold", "fontSize": 20,
     "characterSize": 0.5, "anchor": 4, "alignment": 1, "lineSpacing": 1.2, "useGradient": true,
     "gradientTop": "#FFFF00", "gradientBottom": [1, 0.5, 0, 1], "color": [1, 1, 1, 0.5]}}]},
  {"name": "Star", "components": [{"type": "SpriteRenderer", "fields": {
     "texture": "star", "region": [0.5, 0, 0.5, 1], "size": [2, 1], "pivot": [0, 0],
     "flipX": true, "frames": ["star", "star-empty"]}}]},
  {"name": "Boom", "position": [0, 1, 0], "components": [{"type": "ParticleEffect", "fields": {
     "burstCount": 30, "rate": 0, "lifetimeMin": 0.3, "lifetimeMax": 0.5, "speedMin": 2,
     "speedMax": 4, "startSize": 0.2, "endSize": 0.05, "gravity": [0, -9.8, 0],
     "startColor": "#FFA000", "endColor": "#FF000000", "additive": true}}]}
]})";
}  // namespace

TEST_F(RenderExtras, SceneFieldsReachTheComponentsAndCopiesCarryThem) {
    ASSERT_TRUE(engine->LoadSceneFromJson(kScene, "extras"));
    for (GameObject* original : {World::Find("Title"), World::Find("Star"), World::Find("Boom")}) {
        ASSERT_NE(original, nullptr);
        GameObject* copy = World::Instantiate(*original);
        SCOPED_TRACE(original->name());
        // The copy must pass the same checks as its original, so a field that loads but is not
        // carried over by Instantiate fails here.
        for (GameObject* o : {original, copy}) {
            if (auto* t = o->GetComponent<TextMesh>()) {
                EXPECT_EQ(t->text, "Level <color=yellow>3</color>\nwon");
                EXPECT_EQ(t->font, "DejaVuSans-Bold");
                EXPECT_EQ(t->fontSize, 20);
                EXPECT_EQ(t->characterSize, 0.5f);
                // The scene stores 4 for the anchor and 1 for the alignment, so reordering either
                // enum would change the meaning of saved scenes.
                EXPECT_EQ(t->anchor, TextAnchor::MiddleCenter);
                EXPECT_EQ(t->alignment, TextAlignment::Center);
                EXPECT_EQ(t->lineSpacing, 1.2f);
                EXPECT_TRUE(t->useGradient);
                EXPECT_EQ(t->gradientTop, Color(1, 1, 0, 1));
                EXPECT_EQ(t->gradientBottom, Color(1, 0.5f, 0, 1));
                EXPECT_EQ(t->color(), Color(1, 1, 1, 0.5f));
                // The scene says nothing about transparency; the component's material has to end
                // up transparent without it.
                EXPECT_TRUE(t->material().transparent);
            } else if (auto* s = o->GetComponent<SpriteRenderer>()) {
                EXPECT_EQ(s->texture.name, "star");
                EXPECT_EQ(s->region, Vector4(0.5f, 0, 0.5f, 1));
                EXPECT_EQ(s->size, Vector2(2, 1));
                EXPECT_EQ(s->pivot, Vector2(0, 0));
                EXPECT_TRUE(s->flipX);
                // This field is absent from the scene and keeps its default.
                EXPECT_FALSE(s->flipY);
                ASSERT_EQ(s->frames.size(), 2u);
                EXPECT_EQ(s->frames[1].name, "star-empty");
            } else {
                auto* p = o->GetComponent<ParticleEffect>();
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->burstCount, 30);
                EXPECT_EQ(p->rate, 0.0f);
                EXPECT_EQ(p->lifetimeMax, 0.5f);
                EXPECT_EQ(p->speedMin, 2.0f);
                EXPECT_EQ(p->endSize, 0.05f);
                EXPECT_EQ(p->gravity, Vector3(0, -9.8f, 0));
                // The hex form "#FF000000" is red with an alpha of 0, not opaque black, because
                // alpha is the last pair of digits.
                EXPECT_EQ(p->endColor, Color(1, 0, 0, 0));
                EXPECT_TRUE(p->additive);
            }
        }
    }
}

TEST_F(RenderExtras, TextBoundsFollowSizeAnchorAndTransform) {
    GameObject& o = World::CreateObject("Label");
    auto* text = o.AddComponent<TextMesh>();
    text->text = "Hi";
    text->fontSize = 20;  // lines 2 units high
    text->anchor = TextAnchor::MiddleCenter;
    o.transform().SetPosition(Vector3(1, 2, 3));
    EXPECT_NEAR(text->blockSize().y, 2.0f, 1e-4f);
    Bounds b = text->bounds();
    EXPECT_NEAR(b.center.y, 2.0f, 0.2f);
    EXPECT_NEAR(b.center.x, 1.0f, 0.2f);
    EXPECT_GE(b.extents.y, 1.0f);
    EXPECT_NEAR(b.extents.z, 0.0f, 1e-4f);
    const float width = b.size().x;

    text->text = "Hi\nthere";
    text->characterSize = 0.5f;
    // Two lines of 2 units at a characterSize of 0.5 give 2 * 2 * 0.5 = 2. The fields are assigned
    // directly, so the layout has to notice the change by itself on the next query.
    EXPECT_NEAR(text->blockSize().y, 2.0f, 1e-4f) << "two lines at half size";

    // Turned a quarter about y, the text's width runs along z.
    text->text = "Hi";
    text->characterSize = 1;
    o.transform().SetEulerAngles(Vector3(0, 90, 0));
    b = text->bounds();
    EXPECT_NEAR(b.size().z, width, 1e-3f);
    EXPECT_NEAR(b.size().x, 0.0f, 1e-3f);
}

TEST_F(RenderExtras, TextProblemsAreLoggedOnceNotEveryFrame) {
    LogCapture log;
    GameObject& o = World::CreateObject("Label");
    auto* text = o.AddComponent<TextMesh>();
    text->text = "<color=mauve>X</color> \xE2\x99\x9E";  // a bad tag and a chess knight
    // Repeated queries stand in for repeated frames: the text is unchanged, so its problems must
    // not be logged again.
    for (int i = 0; i < 5; ++i) text->bounds();
    text->SetColor(Color(1, 0, 0, 1));  // a fade rebuilds the quads but reports nothing new
    text->bounds();
    // The three errors are the unknown colour, the closing tag left without a partner because its
    // opening tag was rejected, and the glyph the font lacks.
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(log.HasError("Label: bad colour tag <color=mauve>"));
    EXPECT_TRUE(log.HasError("Label: </color> without an open"));
    EXPECT_TRUE(log.HasError("no glyph for U+265E"));
    World::SendMessage(o, "SetText", std::string("fine"));
    EXPECT_EQ(text->text, "fine");
    text->bounds();
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(RenderExtras, SpriteFramesSwapAndBadFramesAreRefused) {
    LogCapture log;
    GameObject& o = World::CreateObject("Star");
    auto* sprite = o.AddComponent<SpriteRenderer>();
    sprite->frames = {TextureAsset{"star"}, TextureAsset{"star-empty"}};
    World::SendMessage(o, "SetFrameIndex", 1);
    EXPECT_EQ(sprite->texture.name, "star-empty");
    sprite->SetFrame(Vector4(0.25f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(sprite->region, Vector4(0.25f, 0.5f, 0.25f, 0.5f));
    // As a message with a string, SetFrame picks a texture by name, even one outside the frames
    // list; called with a Vector4 it sets the region instead.
    World::SendMessage(o, "SetFrame", std::string("coin"));
    EXPECT_EQ(sprite->texture.name, "coin");

    // Both calls must be refused and leave the sprite as it was. With two frames the valid indices
    // are 0 and 1, and a region starting at 0.75 with width 0.5 would end at 1.25, past the
    // texture's edge.
    sprite->SetFrameIndex(2);
    sprite->SetFrame(Vector4(0.75f, 0, 0.5f, 1));
    EXPECT_EQ(sprite->texture.name, "coin");
    EXPECT_EQ(sprite->region, Vector4(0.25f, 0.5f, 0.25f, 0.5f));
    EXPECT_TRUE(log.HasError("Star: frame 2 out of range"));
    EXPECT_TRUE(log.HasError("is not inside the texture"));

    sprite->size = Vector2(2, 4);
    sprite->pivot = Vector2(0, 1);  // top-left corner on the object
    o.transform().SetPosition(Vector3(1, 1, 0));
    // The pivot is a fraction of the size measured from the lower left. With size (2, 4) and pivot
    // (0, 1) the lower corner is (1 - 0, 1 - 4) = (1, -3) and the upper one is (3, 1).
    Bounds b = sprite->bounds();
    EXPECT_EQ(b.min(), Vector3(1, -3, 0));
    EXPECT_EQ(b.max(), Vector3(3, 1, 0));
}

TEST_F(RenderExtras, ParticleEffectBurstsOnStartAndFinishesByItself) {
    ASSERT_TRUE(engine->LoadSceneFromJson(kScene, "extras"));
    auto* boom = World::Find("Boom")->GetComponent<ParticleEffect>();
    // Nothing calls Play here: the effect starts on its own, and the whole burst is out after the
    // first frame.
    Frames(1);
    EXPECT_EQ(boom->particleCount(), 30);
    EXPECT_TRUE(boom->isPlaying());
    Frames(10);
    Bounds b = boom->bounds();
    for (const Particle& p : boom->simulation().particles()) EXPECT_TRUE(b.Contains(p.position));
    EXPECT_GT(b.size().y, 0.5f);
    Frames(60);  // past every lifetime and the 1 s cycle
    EXPECT_EQ(boom->particleCount(), 0);
    EXPECT_FALSE(boom->isPlaying());

    // A finished effect can be played again and gives the full burst of 30, not a remainder.
    World::SendMessage(*World::Find("Boom"), "Play");
    Frames(1);
    EXPECT_EQ(boom->particleCount(), 30);
    World::SendMessage(*World::Find("Boom"), "Stop");
    EXPECT_FALSE(boom->isPlaying());
    // Stop ends the playing state, and Clear is the call after which no particles may remain.
    World::SendMessage(*World::Find("Boom"), "Clear");
    EXPECT_EQ(boom->particleCount(), 0);
}
