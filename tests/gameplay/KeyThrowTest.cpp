// Throws by keys, controller and remote in a round: the swipe an aim stands for, one throw for
// each press and release of a throw key, and none while something stands in front of the round.
#include "consent/RateDialogController.h"
#include "engine/input/ScriptedTarget.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "platform/KeyValueStore.h"
#include "platform/ModalStack.h"

namespace {
// A can held on a platform off to the side, out of the way of the throws: the round goes on.
const char* kHeldCan =
    R"({"name": "platfrom", "children": [{"prefab": "Can", "name": "Can A", "position": [3, 1.26, 6]}]})";
}  // namespace

class KeyThrowTest : public RoundTest {
protected:
    /// A tap of the key (down, then up `hold` frames later), run until it is up.
    void Tap(KeyCode key, int hold = 2) { Key(key, hold + 1, hold); }
    /// One half of a key press, then a frame.
    void Hold(KeyCode key, bool down) {
        ScriptedEvent e;
        e.type = down ? ScriptedEvent::Type::KeyDown : ScriptedEvent::Type::KeyUp;
        e.key = key;
        e.frame = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(e);
        Frames(1);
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
    Hold(KeyCode::Space, true);
    Frames(120);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    Hold(KeyCode::Space, false);
    EXPECT_EQ(BallControl::ballUsedCount, 1);

    // pressed while the ball flies and held until the next one is in hand: a press made with
    // no ball to throw throws nothing, however long it is held
    Hold(KeyCode::Return, true);
    ASSERT_NE(NextBall(), nullptr);
    Frames(30);
    Hold(KeyCode::Return, false);
    Frames(5);
    EXPECT_EQ(BallControl::ballUsedCount, 1);

    // the other throw keys, each once; other keys throw nothing
    for (KeyCode k : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}) {
        int before = BallControl::ballUsedCount;
        Tap(KeyCode::A);
        Tap(KeyCode::JoystickButton3);  // (B is the back key: it pauses)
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
    Hold(KeyCode::Space, true);
    Tap(KeyCode::Escape);
    ASSERT_FALSE(GameController::GamePaused);
    Frames(5);
    Hold(KeyCode::Space, false);
    Frames(5);
    // under the options dialog as well
    Tap(KeyCode::Escape);
    Frames(40);
    Click("PauseBoard/OptionsButton", 12);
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
    ASSERT_TRUE(ModalStack::AnyUp());
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Space);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    Click("LaterButton", 12);
    Frames(60);
    ASSERT_FALSE(ModalStack::AnyUp());

    // nothing in front: the same keys aim and throw
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Space);
    EXPECT_EQ(BallControl::ballUsedCount, 1);
    EXPECT_EQ(Throws("keys"), 1);
}

TEST_F(KeyThrowTest, AKeyThrowWithItsArcDrawnPlaysAsThePointerSwipeOfTheSameSwipe) {
    // where every can of level 1 ends up after one throw let go at frame `release`
    auto play = [&](bool byKeys, std::int64_t release) {
        options.seed = 3;
        Start();
        EXPECT_TRUE(engine().LoadSceneNow("level-1"));
        EXPECT_NE(WaitForBall(), nullptr);
        Vector3 from, to;
        EXPECT_TRUE(KeyThrow::ScreenSwipe(
            {3 * KeyAim::kStep, (KeyAim::kStartY - 6) * KeyAim::kStep}, from, to));
        if (byKeys) {
            // the aim is moved, so its arc is worked out and drawn every frame until the throw
            for (int i = 0; i < 3; ++i) Tap(KeyCode::RightArrow);
            for (int i = 0; i < 6; ++i) Tap(KeyCode::DownArrow);
            Frames(static_cast<int>(release - Time::frameCount()) - 4);
            Hold(KeyCode::Space, true);
            Frames(2);
            Hold(KeyCode::Space, false);
        } else {
            auto* input = runtime->scriptedInput();
            input->Add(ScriptedEvent::At(ScriptedEvent::Type::PointerDown, release - 3, from));
            input->Add(ScriptedEvent::At(ScriptedEvent::Type::PointerUp, release, to));
            Frames(static_cast<int>(release - Time::frameCount()));
        }
        EXPECT_EQ(BallControl::ballUsedCount, 1);
        GameSeconds(3);
        std::vector<std::pair<std::string, Vector3>> cans;
        for (auto* t : World::FindObjectsOfType<TargetControl>())
            cans.emplace_back(t->gameObject().name(), t->transform().position());
        std::sort(cans.begin(), cans.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return std::pair{cans, ScoreDisplayer::pointsGainedCount};
    };
    auto byPointer = play(false, 200);
    auto byKeys = play(true, 200);
    EXPECT_GT(byPointer.second, 0);  // the throw knocks cans down
    EXPECT_EQ(byKeys.second, byPointer.second);
    ASSERT_EQ(byKeys.first.size(), byPointer.first.size());
    for (std::size_t i = 0; i < byKeys.first.size(); ++i) {
        EXPECT_EQ(byKeys.first[i].first, byPointer.first[i].first);
        EXPECT_EQ(byKeys.first[i].second, byPointer.first[i].second) << byKeys.first[i].first;
    }
}
