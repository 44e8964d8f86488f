// Throws by keys, controller and remote in a round: the swipe an aim stands for, one throw for
// each press and release of a throw key, and none while something stands in front of the round.
#include "consent/RateDialogController.h"
#include "engine/input/ScriptedTarget.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/RoundFixture.h"
#include "platform/CanvasKeyFocus.h"
#include "support/ScriptedKeys.h"

namespace {
// A can held on a platform off to the side, out of the way of the throws: the round goes on.
const char* kHeldCan =
    R"({"name": "platfrom", "children": [{"prefab": "Can", "name": "Can A", "position": [3, 1.26, 6]}]})";
}  // namespace

class KeyThrowTest : public RoundTest {
protected:
    /// The key goes down next frame and up `hold` frames later; runs until it is up.
    void Tap(KeyCode key, int hold = 2) {
        QueueKeyTap(*runtime->scriptedInput(), key, Time::frameCount() + 1, hold);
        Frames(hold + 1);
    }
    void Key(KeyCode key, bool down) {
        ScriptedEvent e;
        e.type = down ? ScriptedEvent::Type::KeyDown : ScriptedEvent::Type::KeyUp;
        e.key = key;
        e.frame = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(e);
        Frames(1);
    }
    void Click(const std::string& path) {
        ScriptedEvent e;
        e.type = ScriptedEvent::Type::Click;
        e.frame = Time::frameCount() + 1;
        e.target = path;
        runtime->scriptedInput()->Add(e);
        Frames(12);
    }
    static const KeyAim& Aim() {
        return World::FindObjectOfType<GameController>()->keyThrow().aim();
    }
    int Throws(const std::string& input = "keys") const {
        int n = 0;
        for (auto& e : trace.OfType("ball thrown")) n += e.Get("input") == input ? 1 : 0;
        return n;
    }
    /// Waits for the next ball in hand after a throw.
    BallControl* NextBall() {
        GameSeconds(2.5);
        return WaitForBall();
    }
};

TEST_F(KeyThrowTest, AnAimStandsForTheSwipeAndTheImpulseOfThatSwipe) {
    struct AimSteps {
        int x, y;
    } aims[] = {{0, KeyAim::kStartY},
                {KeyAim::kMinX, KeyAim::kMinY},
                {KeyAim::kMaxX, KeyAim::kMaxY},
                {37, 55},
                {-120, 140}};
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1280, 720}}) {
        Start(w, h);
        ASSERT_TRUE(LoadInline(kHeldCan));
        ASSERT_NE(WaitForBall(), nullptr);
        for (const AimSteps& a : aims) {
            Vector2 swipe(a.x * KeyAim::kStep, a.y * KeyAim::kStep);
            Vector3 from, to;
            ASSERT_TRUE(KeyThrow::ScreenSwipe(swipe, from, to));
            Vector3 measured = BallControl::SwipeInWorld(from, to);
            EXPECT_NEAR(measured.x, swipe.x, 1e-4f) << w << "x" << h << " aim " << a.x;
            EXPECT_NEAR(measured.y, swipe.y, 1e-4f) << w << "x" << h << " aim " << a.y;
            Vector3 impulse;
            ASSERT_TRUE(BallControl::ImpulseOfSwipe(from, to, impulse));
            EXPECT_NEAR(impulse.x, 2.9f * swipe.x, 1e-3f);
            EXPECT_NEAR(impulse.y, 3.125f * swipe.y, 1e-3f);
            EXPECT_FLOAT_EQ(impulse.z, 20.0f);
        }
        // aimed by keys and thrown: three steps right, five up
        for (int i = 0; i < 3; ++i) Tap(KeyCode::RightArrow);
        for (int i = 0; i < 5; ++i) Tap(KeyCode::UpArrow);
        EXPECT_EQ(Aim().x(), 3);
        EXPECT_EQ(Aim().y(), KeyAim::kStartY + 5);
        Tap(KeyCode::Space);
        auto thrown = trace.OfType("ball thrown");
        ASSERT_EQ(thrown.size(), 1u) << w << "x" << h;
        EXPECT_NEAR(std::stod(thrown[0].Get("swipeX")), 3 * KeyAim::kStep, 1e-4);
        EXPECT_NEAR(std::stod(thrown[0].Get("swipeY")), (KeyAim::kStartY + 5) * KeyAim::kStep,
                    1e-4);
        trace.events.clear();
    }
}

TEST_F(KeyThrowTest, EachThrowKeyThrowsOnceOnItsReleaseAndNoPointerIsInvolved) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan, "practice"));  // ten balls
    ASSERT_NE(WaitForBall(), nullptr);

    // held for two seconds: nothing until it is let go, then one throw
    Key(KeyCode::Space, true);
    Frames(120);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    Key(KeyCode::Space, false);
    EXPECT_EQ(BallControl::ballUsedCount, 1);

    // pressed while the ball flies and held until the next one is in hand: a press made with
    // no ball to throw throws nothing, however long it is held
    Key(KeyCode::Return, true);
    ASSERT_NE(NextBall(), nullptr);
    Frames(30);
    Key(KeyCode::Return, false);
    Frames(5);
    EXPECT_EQ(BallControl::ballUsedCount, 1);

    // the other throw keys, each once; other keys throw nothing
    for (KeyCode k : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}) {
        int before = BallControl::ballUsedCount;
        Tap(KeyCode::A);
        Tap(KeyCode::JoystickButton1);
        EXPECT_EQ(BallControl::ballUsedCount, before);
        Tap(k, 3);
        EXPECT_EQ(BallControl::ballUsedCount, before + 1);
        ASSERT_NE(NextBall(), nullptr);
    }
    EXPECT_EQ(Throws("keys"), 4);
    EXPECT_TRUE(trace.OfType("pointer").empty());
    EXPECT_TRUE(KeyThrow::keysUsed);
    EXPECT_TRUE(KeyThrow::controllerUsed);
}

TEST_F(KeyThrowTest, KeysNeitherAimNorThrowWhilePausedOrUnderADialog) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    ASSERT_NE(WaitForBall(), nullptr);

    // Escape pauses; the keys then belong to the pause board
    Tap(KeyCode::Escape);
    ASSERT_TRUE(GameController::GamePaused);
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Space);
    EXPECT_EQ(Aim().x(), 0);
    // a throw key pressed on the pause board and let go once the round is back throws nothing
    Key(KeyCode::Space, true);
    Tap(KeyCode::Escape);
    ASSERT_FALSE(GameController::GamePaused);
    Frames(5);
    Key(KeyCode::Space, false);
    Frames(5);
    // under the options dialog as well
    Tap(KeyCode::Escape);
    Frames(40);
    Click("PauseBoard/OptionsButton");
    Frames(15);
    Tap(KeyCode::Space);
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    EXPECT_EQ(Aim().x(), 0);
    Tap(KeyCode::Escape);  // closes the dialog
    Tap(KeyCode::Escape);  // resumes
    Frames(40);
    ASSERT_FALSE(GameController::GamePaused);

    // a dialog in front of a round that is not paused: the rate prompt holds the keys
    RateDialogController::CreateInstance(true);
    Frames(30);
    ASSERT_TRUE(CanvasKeyFocus::HoldsKeys());
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Space);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    Click("LaterButton");
    Frames(60);
    ASSERT_FALSE(CanvasKeyFocus::HoldsKeys());

    // nothing in front: the same keys aim and throw
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Space);
    EXPECT_EQ(BallControl::ballUsedCount, 1);
    EXPECT_EQ(Throws("keys"), 1);
}
