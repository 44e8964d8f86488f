// What a round shows of the aim: the dotted arc and its marker (for the key aim always, for a
// pointer drag when the player turned the guide on), the key prompts, and the first level's
// hint dragging a good throw once.
#include "display/PlayerOptions.h"
#include "gameplay/AimGuide.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "platform/Device.h"
#include "support/OnScreen.h"

namespace {
// A can on a shelf ahead, and one held off to the side so that the round goes on.
const char* kCanAhead = R"(
  {"name": "Shelf", "position": [0, 1, 6], "scale": [1.2, 0.1, 0.8], "components": [{"type": "BoxCollider"}]},
  {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.3, 6]}]},
  {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [3, 1.3, 6]}]})";
}  // namespace

class AimGuideTest : public RoundTest {
protected:
    static AimGuide* Guide() { return World::FindObjectOfType<AimGuide>(); }
    static int DotsShown() {
        int n = 0;
        for (Transform* t : Guide()->transform().children())
            n += t->gameObject().activeSelf() && t->gameObject().name() == "Dot" ? 1 : 0;
        return n;
    }
    static bool Shown(const std::string& path) {
        GameObject* o = World::Find(path);
        return o && o->activeInHierarchy();
    }
    void Pointer(ScriptedEvent::Type type, Vector2 at) {
        runtime->scriptedInput()->Add(ScriptedEvent::At(type, Time::frameCount() + 1, at));
        Frames(2);
    }
    /// The arc the guide shows is the one the swipe gives, drawn as dots up to a marker there.
    void ExpectArcOf(const Vector3& from, const Vector3& to) {
        const ThrowArc* shown = Guide()->shownArc();
        ASSERT_NE(shown, nullptr);
        ThrowArc expected;
        ASSERT_TRUE(
            ThrowArc::ForSwipe(*GameController::currentBallObject.Get(), from, to, expected));
        ASSERT_TRUE(expected.touches);
        EXPECT_EQ(shown->contactObject.Get(), expected.contactObject.Get());
        EXPECT_EQ(DotsShown(), static_cast<int>(expected.points.size()) - 2);
        GameObject* marker = Guide()->marker.Get();
        ASSERT_TRUE(marker->activeSelf());
        EXPECT_LT(glm::length(marker->transform().position() - expected.contactPoint), 0.05f);
    }
};

TEST_F(AimGuideTest, TheArcFollowsTheKeyAimAlwaysAndAPointerDragOnlyWithTheGuideOn) {
    Start();
    ASSERT_TRUE(LoadInline(kCanAhead));
    ASSERT_NE(WaitForBall(), nullptr);
    Frames(2);
    EXPECT_EQ(Guide()->shownArc(), nullptr);
    EXPECT_EQ(DotsShown(), 0);

    // a drag held with the guide off (as it starts) shows nothing
    Vector2 from(270, 100), mid(272, 230);
    Pointer(ScriptedEvent::Type::PointerDown, from);
    Pointer(ScriptedEvent::Type::PointerMove, mid);
    EXPECT_EQ(Guide()->shownArc(), nullptr);
    Pointer(ScriptedEvent::Type::PointerUp, from);  // too short to throw

    // turned on: the arc of the swipe so far, as it changes
    PlayerOptions::SetAimGuide(true);
    Pointer(ScriptedEvent::Type::PointerDown, from);
    Pointer(ScriptedEvent::Type::PointerMove, mid);
    ExpectArcOf({from, 0}, {mid, 0});
    Vector2 higher(268, 300);
    Pointer(ScriptedEvent::Type::PointerMove, higher);
    ExpectArcOf({from, 0}, {higher, 0});
    Pointer(ScriptedEvent::Type::PointerUp, higher);
    ASSERT_EQ(BallControl::ballUsedCount, 1);
    // the throw's trace line names the pointer's swipe
    auto thrown = trace.OfType("ball thrown");
    ASSERT_EQ(thrown.size(), 1u);
    Vector3 swipe = BallControl::SwipeInWorld({from, 0}, {higher, 0});
    EXPECT_EQ(thrown[0].Get("input"), "pointer");
    EXPECT_NEAR(std::stod(thrown[0].Get("swipeX")), swipe.x, 1e-4);
    EXPECT_NEAR(std::stod(thrown[0].Get("swipeY")), swipe.y, 1e-4);
    EXPECT_EQ(Guide()->shownArc(), nullptr);  // no ball in hand

    // the key aim shows its arc whatever the setting, from its first key
    PlayerOptions::SetAimGuide(false);
    GameSeconds(2.5);
    ASSERT_NE(WaitForBall(), nullptr);
    EXPECT_EQ(Guide()->shownArc(), nullptr);
    Key(KeyCode::UpArrow, 3, 1);
    Vector3 keyFrom, keyTo;
    const KeyAim& aim = World::FindObjectOfType<GameController>()->keyThrow().aim();
    ASSERT_TRUE(KeyThrow::ScreenSwipe(aim.Swipe(), keyFrom, keyTo));
    ExpectArcOf(keyFrom, keyTo);
    // not under the pause board
    Key(KeyCode::Escape, 3, 1);
    ASSERT_TRUE(GameController::GamePaused);
    EXPECT_EQ(Guide()->shownArc(), nullptr);
    EXPECT_EQ(DotsShown(), 0);
}

TEST_F(AimGuideTest, KeyPromptsShowFromTheStartOnATvAndElsewhereOnceKeysAreUsed) {
    for (const char* model : {"AFTB", "Pixel 7"}) {
        Start();
        Device::SetModel(model);
        ASSERT_TRUE(LoadInline(kCanAhead));
        ASSERT_NE(WaitForBall(), nullptr);
        bool tv = std::string(model) == "AFTB";
        EXPECT_EQ(Shown("Level/GUI/KeyPrompts/Text"), tv) << model;
        Key(KeyCode::LeftArrow, 3, 1);
        EXPECT_TRUE(Shown("Level/GUI/KeyPrompts/Text")) << model;
        // the pointer takes over: off the screen again, except on a TV
        Pointer(ScriptedEvent::Type::PointerDown, {270, 100});
        Pointer(ScriptedEvent::Type::PointerUp, {270, 100});
        EXPECT_EQ(Shown("Level/GUI/KeyPrompts/Text"), tv) << model;
        Device::SetModel("");
    }
}

TEST_F(AimGuideTest, TheFirstLevelsHintDragsAThrowThatReachesTheCansOnce) {
    Start();
    ASSERT_TRUE(engine().LoadSceneNow("level-1"));
    ASSERT_NE(WaitForBall(), nullptr);
    GameSeconds(2.1);  // the hint comes two seconds in
    GameObject* finger = World::Find("Level/ScreenController/TutorialHint/Finger");
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->activeSelf());
    // halfway through its drag: the arc of the finger's drag so far
    bool reachedACan = false;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (const ThrowArc* arc = Guide()->shownArc(); arc && arc->contactObject.Get())
            reachedACan = arc->contactObject.Get()->GetComponent<TargetControl>() != nullptr;
    }
    // the whole drag ends on a can, then the hint rests as its picture, with no arc
    EXPECT_TRUE(reachedACan);
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_TRUE(Shown("Level/ScreenController/TutorialHint/Swipe"));
    EXPECT_EQ(Guide()->shownArc(), nullptr);
    Frames(300);
    EXPECT_FALSE(finger->activeSelf());

    // a key player has no use for a swipe hint
    Key(KeyCode::RightArrow, 3, 1);
    EXPECT_FALSE(Shown("Level/ScreenController/TutorialHint"));
}

// The hint's line and swipe picture stand where a drag's arc runs up from the ball: at every
// shape of screen, no dot of the arc nor the finger is ever over the line, through the hint's
// own drag and a player's drag with the guide on, and the line is there whenever no drag is.
TEST_F(AimGuideTest, TheHintsLineIsNeverUnderAnArc) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        Start(shape.width, shape.height);
        Screen::SetSafeArea(shape.safe);
        PlayerOptions::SetAimGuide(true);
        ASSERT_TRUE(engine().LoadSceneNow("level-1"));
        ASSERT_NE(WaitForBall(), nullptr);
        GameSeconds(2.1);  // the hint comes two seconds in
        GameObject* hint = World::Find("Level/ScreenController/TutorialHint");
        ASSERT_NE(hint, nullptr);
        GameObject* line = &hint->transform().Find("Text")->gameObject();
        GameObject* finger = &hint->transform().Find("Finger")->gameObject();
        Camera* boards = Camera::FindByName("BoardCamera");
        int arcFrames = 0, crossings = 0;
        auto look = [&] {
            Frames(1);
            if (Guide()->shownArc()) ++arcFrames;
            if (!line->activeInHierarchy()) return;
            const PixelRect words = ScreenRectOf(*line->GetComponent<Renderer>(), *boards);
            for (Transform* t : Guide()->transform().children()) {
                const GameObject& dot = t->gameObject();
                if (!dot.activeInHierarchy()) continue;
                const auto* r = dot.GetComponent<Renderer>();
                Camera* cam = CameraShowing(dot);
                if (r && cam && ScreenRectOf(*r, *cam).Overlaps(words)) ++crossings;
            }
            if (finger->activeInHierarchy() &&
                ScreenRectOf(*finger->GetComponent<Renderer>(), *boards).Overlaps(words))
                ++crossings;
        };
        for (int i = 0; i < 240; ++i) look();  // the hint's drag, then its rest
        EXPECT_TRUE(line->activeInHierarchy()) << "resting after its drag";
        // the player's own drag, held with the guide on, and let go short of a throw
        const Vector3 ball = Camera::main()->WorldToScreenPoint(
            GameController::currentBallObject.Get()->transform().position());
        Pointer(ScriptedEvent::Type::PointerDown, {ball.x, ball.y});
        for (int i = 1; i <= 20; ++i) {
            runtime->scriptedInput()->Add(ScriptedEvent::At(
                ScriptedEvent::Type::PointerMove, Time::frameCount() + 1,
                {ball.x,
                 ball.y + static_cast<float>(shape.height) * 0.015f * static_cast<float>(i)}));
            look();
        }
        Pointer(ScriptedEvent::Type::PointerUp, {ball.x, ball.y});
        EXPECT_GT(arcFrames, 60) << "the arcs were drawn";
        EXPECT_EQ(crossings, 0);
        PlayerOptions::SetAimGuide(false);
    }
}
