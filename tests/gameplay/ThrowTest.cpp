// Whole throws through the pointer path and real physics: what counts as a swipe, and what a
// ball's contacts and its end do to the round.
#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "widgets/SliderBar.h"

namespace {
// One can held on a platform (kinematic until struck) in front of the ball.
const char* kHeldCan =
    R"({"name": "platfrom", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.26, 4.5]}]})";
}  // namespace

TEST_F(RoundTest, AnUpwardSwipeMustBeLongerThanTheThreshold) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    BallControl* ball = WaitForBall();
    ASSERT_NE(ball, nullptr);

    // measured through the camera the swipe is 0.4 to within one of the steps swipes are
    // counted in, and not above it
    Vector2 to = SwipeStart() + Vector2(0, 0.4f / UnitsPerPixel());
    float measured = BallControl::SwipeInWorld({SwipeStart(), 0}, {to, 0}).y;
    ASSERT_NEAR(measured, 0.4f, BallControl::kSwipeStep);
    ASSERT_LE(measured, 0.4f);
    SwipeUp(0.4f);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    EXPECT_EQ(GameController::currentBallObject.Get(), ball);
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(ball->throwCount, 1);
    EXPECT_EQ(SoundsOf("throw"), 0);
    // a rejected swipe keeps its start point
    EXPECT_GT(glm::length(GameController::touchStart), 0.0f);

    // sideways and downward swipes are rejected too
    Swipe(SwipeStart(), SwipeStart() + Vector2(300, 0));
    Swipe(SwipeStart(), SwipeStart() - Vector2(0, 200));
    EXPECT_EQ(BallControl::ballUsedCount, 0);

    SwipeUp(0.41f);
    EXPECT_EQ(BallControl::ballUsedCount, 1);
    EXPECT_EQ(GameController::currentBallObject.Get(), nullptr);
    EXPECT_FALSE(ball->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().z, 5.0f);
    EXPECT_EQ(SoundsOf("throw"), 1);
}

TEST_F(RoundTest, OnAWidenedNarrowScreenAShortSwipeIsRejected) {
    Start(340, 1000);
    ASSERT_TRUE(LoadInline(kHeldCan));
    BallControl* ball = WaitForBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_GT(Camera::main()->fieldOfView, GameController::originalCameraFOV);

    // 9 pixels is under 1 % of the height; the correction alone would make it long enough
    Swipe(SwipeStart(), SwipeStart() + Vector2(0, 9));
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    EXPECT_EQ(GameController::currentBallObject.Get(), ball);

    Swipe(SwipeStart(), SwipeStart() + Vector2(0, 11));
    EXPECT_EQ(BallControl::ballUsedCount, 1);
    EXPECT_EQ(GameController::currentBallObject.Get(), nullptr);
}

TEST_F(RoundTest, ACanThenTheFloorScheduleOneNextBall) {
    Start();
    // a skimming throw strikes a can standing on the floor and touches the floor a moment
    // later, well inside the 0.1 s in which a second schedule would still make a second ball;
    // the can is tagged to stay put on the floor, a held can keeps the round going
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Targets", "children": [{"prefab": "Can", "name": "Low can", "tag": "FlooredObject", "position": [0, 0.25, 5.5]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
    ASSERT_NE(WaitForBall(), nullptr);
    ASSERT_EQ(ScoreDisplayer::ballsLeftCount, 3);
    ThrowAt({0, 0.2f, 5.5f});
    GameSeconds(3);

    EXPECT_GE(GameController::numberOfTargetsCollidedWithCurrentBall, 2);  // the can was struck
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 2);
    auto balls = World::FindObjectsOfType<BallControl>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->gameObject().name(), "Ball - 2");
    EXPECT_EQ(GameController::currentBallObject.Get(), balls[0]);
    EXPECT_FALSE(GameController::hasGameEnded);
}

TEST_F(RoundTest, TheLastBallEndsTheRoundAfterTheCountdown) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    ASSERT_NE(WaitForBall(), nullptr);
    ScoreDisplayer::ballsLeftCount = 1;
    SliderBar* bar = World::FindObjectOfType<GameController>()->preEndGameDelayProgressBar.Get();
    ASSERT_NE(bar, nullptr);
    GameObject* barObject = &bar->gameObject();
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_FLOAT_EQ(bar->maxValue, 100.0f);

    // over everything, into the back wall
    ThrowAt({0, 6.5f, 11});
    GameSeconds(0.5);
    ASSERT_FALSE(GameController::hasGameEnded);
    auto* gc = World::FindObjectOfType<GameController>();
    for (int i = 0; i < 120 && gc->preEndGameDelayStartTimeInSeconds == 0; ++i) Frames(1);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 0);
    EXPECT_TRUE(GameController::hasGameEnded);
    EXPECT_EQ(GameController::currentBallObject.Get(), nullptr);
    EXPECT_EQ(SoundsOf("countdown_tick"), 1);
    EXPECT_TRUE(barObject->activeSelf());
    EXPECT_LT(bar->value, 1.0f);
    EXPECT_GE(bar->value, 0.0f);

    // the bar runs 0..100 over the 5 s of game time, shown all along
    double started = gc->preEndGameDelayStartTimeInSeconds;
    ASSERT_GT(started, 0.0);
    GameSeconds(started + 2.5 - Time::time());
    EXPECT_TRUE(barObject->activeSelf());
    EXPECT_NEAR(bar->value, 50.0f, 1.5f);
    GameSeconds(started + 4.9 - Time::time());
    EXPECT_NEAR(bar->value, 98.0f, 1.5f);
    EXPECT_EQ(SoundsOf("level_failed"), 0);

    GameSeconds(0.3);
    EXPECT_TRUE(gc->hasShownEndGameScreen);
    EXPECT_EQ(SoundsOf("level_failed"), 1);
    EXPECT_EQ(SoundsOf("level_finished"), 0);
    EXPECT_EQ(World::FindObjectsOfType<BallControl>().size(), 0u);
    EXPECT_EQ(GameController::OnScreenCansCount, 1);
}

TEST_F(RoundTest, AnExtraBallWonDuringTheCountdownResumesTheRound) {
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    ASSERT_NE(WaitForBall(), nullptr);
    ScoreDisplayer::ballsLeftCount = 1;
    ThrowAt({0, 6.5f, 11});
    GameSeconds(1.5);
    ASSERT_TRUE(GameController::hasGameEnded);
    ASSERT_EQ(SoundsOf("countdown_tick"), 1);

    ScoreDisplayer::ballsLeftCount += 1;  // what an "Extra" can does when a ball reaches it
    GameSeconds(5.2);
    auto* gc = World::FindObjectOfType<GameController>();
    EXPECT_FALSE(gc->hasShownEndGameScreen);
    EXPECT_FALSE(gc->hasInvokedEndGame);
    EXPECT_FALSE(GameController::hasGameEnded);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 0);
    EXPECT_NE(GameController::currentBallObject.Get(), nullptr);
    EXPECT_EQ(SoundsOf("level_failed"), 0);
    EXPECT_EQ(SoundsOf("level_finished"), 0);
}
