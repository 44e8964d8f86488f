// The round's small rules that the stars and the banner rest on: the banner text after a ball
// strikes, how throws are judged for the stars, and the exact impulse of a release.
#include "gameplay/RoundFixture.h"
#include "gameplay/messageDisplayer.h"

namespace {
const char* kHeldCan =
    R"({"name": "platfrom", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.26, 4.5]}]})";
}  // namespace

TEST_F(RoundTest, TheBannerTellsTheBallsLeftOrAGoal) {
    struct Case {
        int balls, cans;
        const char* text;
    };
    const Case cases[] = {{3, 1, "3 BALLS LEFT"},
                          {2, 1, "2 BALLS LEFT"},
                          {1, 1, "1 BALL LEFT"},
                          {0, 1, "0 BALL LEFT"},
                          {2, 0, "GOAL!"}};
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    ASSERT_NE(WaitForBall(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messageDisplayer::message = "";
        ScoreDisplayer::ballsLeftCount = c.balls;
        GameController::OnScreenCansCount = c.cans;
        GameController::showBallVelocity = true;  // a ball has just struck a can
        Frames(1);
        EXPECT_EQ(messageDisplayer::message, c.text);
        EXPECT_FALSE(GameController::showBallVelocity);
        // written once per strike: the next frame leaves it alone
        messageDisplayer::message = "";
        Frames(1);
        EXPECT_EQ(messageDisplayer::message, "");
    }
}

// A throw is judged when the next ball is thrown (and the last one when the round ends): three
// cans scored since the previous throw earn the three-in-a-row star, a throw that touched no
// target loses the every-throw-touched star.
TEST_F(RoundTest, ThrowsAreJudgedAtTheNextThrowAndTheLastAtTheEnd) {
    struct Case {
        const char* what;
        int scoredBefore;   // cans scored by the ball before the judged throw
        int touchedBefore;  // targets that ball touched
        bool hit3, missed;
    };
    const Case cases[] = {{"three scored", 3, 3, true, false},
                          {"two scored", 2, 2, false, false},
                          {"touched, none scored", 0, 1, false, false},
                          {"touched nothing", 0, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        ASSERT_TRUE(LoadInline(kHeldCan));
        ASSERT_NE(WaitForBall(), nullptr);
        // the first ball flies over everything into the back wall
        ThrowAt({0, 6.5f, 11});
        // a first throw has no throw before it to judge, whatever the counters say
        EXPECT_FALSE(GameController::hasMissed);
        GameSeconds(2.0);
        ASSERT_NE(WaitForBall(), nullptr);
        GameController::numberOfTargetsHitWithCurrentBall = c.scoredBefore;
        GameController::numberOfTargetsCollidedWithCurrentBall = c.touchedBefore;
        ThrowAt({0, 6.5f, 11});
        EXPECT_EQ(GameController::hasHit3InARow, c.hit3);
        EXPECT_EQ(GameController::hasMissed, c.missed);
        EXPECT_EQ(GameController::numberOfTargetsHitWithCurrentBall, 0);
        EXPECT_EQ(GameController::numberOfTargetsCollidedWithCurrentBall, 0);
    }
}

TEST_F(RoundTest, AFirstBallThatMissesIsJudgedAtTheSecondThrow) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    ASSERT_NE(WaitForBall(), nullptr);
    ThrowAt({0, 6.5f, 11});
    GameSeconds(2.0);
    EXPECT_FALSE(GameController::hasMissed);
    ASSERT_NE(WaitForBall(), nullptr);
    // the second ball strikes the can; the miss of the first is what counts now
    ThrowAt({0, 1.26f, 4.5f});
    EXPECT_TRUE(GameController::hasMissed);
}

TEST_F(RoundTest, ALastBallThatTouchesNothingMissesAtTheEnd) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    ASSERT_NE(WaitForBall(), nullptr);
    ScoreDisplayer::ballsLeftCount = 1;
    ThrowAt({0, 6.5f, 11});
    EXPECT_FALSE(GameController::hasMissed);  // one throw: nothing judged at release
    auto* gc = World::FindObjectOfType<GameController>();
    for (int i = 0; i < 1200 && !gc->hasShownEndGameScreen; ++i) Frames(1);
    ASSERT_TRUE(gc->hasShownEndGameScreen);
    EXPECT_TRUE(GameController::hasMissed);
    EXPECT_FALSE(GameController::hasHit3InARow);
}

// Right after release the ball moves at (2.9 v.x, 3.125 v.y, 20) over its mass, v the swipe in
// the OrthoCamera's world units: read on the frame of the release, before any physics step has
// let gravity act on it.
TEST_F(RoundTest, TheReleaseGivesTheBallTheSwipesImpulse) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    BallControl* ball = WaitForBall();
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody>();
    ASSERT_FLOAT_EQ(body->drag(), 0.0f);
    const float mass = body->mass();
    const Vector2 from = SwipeStart(), to = SwipeStart() + Vector2(60, 120);
    Vector3 v = BallControl::SwipeInWorld({from, 0}, {to, 0});
    ASSERT_GT(v.y, BallControl::kSwipeThreshold);
    const std::int64_t f = Time::frameCount() + 1;
    runtime->scriptedInput()->Add(ScriptedEvent::At(ScriptedEvent::Type::PointerDown, f, from));
    runtime->scriptedInput()->Add(ScriptedEvent::At(ScriptedEvent::Type::PointerUp, f + 4, to));
    for (int i = 0; i < 10 && BallControl::ballUsedCount == 0; ++i) Frames(1);
    ASSERT_EQ(BallControl::ballUsedCount, 1);
    const Vector3 velocity = body->velocity();
    EXPECT_NEAR(velocity.x, 2.9f * v.x / mass, 1e-3f);
    EXPECT_NEAR(velocity.y, 3.125f * v.y / mass, 1e-3f);
    EXPECT_NEAR(velocity.z, 20.0f / mass, 1e-3f);

    // in flight, with no drag and nothing touched, x and z stay and gravity takes y down
    Frames(3);
    EXPECT_NEAR(body->velocity().x, velocity.x, 1e-3f);
    EXPECT_NEAR(body->velocity().z, velocity.z, 1e-3f);
    EXPECT_LT(body->velocity().y, velocity.y - 0.1f);
}
