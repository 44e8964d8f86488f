// The end of a won round, and fitting the play field to narrow screens.
#include "gameplay/RoundFixture.h"
#include "gameplay/UIControl.h"
#include "support/LogCapture.h"

TEST_F(RoundTest, AllCansDownEndTheRoundOneAndAHalfSecondsLater) {
    Start();
    // the only can drops onto the floor by itself and scores there
    ASSERT_TRUE(LoadInline(
        R"({"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0.5, 0.8, 3]}]})"));
    auto* ui = World::FindWithTag("uiControl")->GetComponent<UIControl>();
    ASSERT_NE(ui, nullptr);
    auto cardsShown = [&] {
        int n = 0;
        for (auto& e : trace.OfType("screen shown"))
            if (e.Get("section") == "LevelScoreCard") ++n;
        return n;
    };
    Frames(1);
    ASSERT_EQ(GameController::OnScreenCansCount, 1);
    for (int i = 0; i < 300 && GameController::OnScreenCansCount > 0; ++i) Frames(1);
    ASSERT_EQ(GameController::OnScreenCansCount, 0);
    double downAt = Time::time();
    EXPECT_TRUE(GameController::hasGameEnded);

    GameSeconds(1.45);
    EXPECT_EQ(cardsShown(), 0);
    EXPECT_EQ(SoundsOf("level_finished"), 0);
    for (int i = 0; i < 60 && cardsShown() == 0; ++i) Frames(1);
    ASSERT_EQ(cardsShown(), 1);
    EXPECT_NEAR(Time::time() - downAt, 1.5, 0.03);
    EXPECT_EQ(ui->onScreenCanCountWhenGameOverScreenIsShown, 0);
    EXPECT_EQ(SoundsOf("level_finished"), 1);
    EXPECT_EQ(SoundsOf("level_failed"), 0);
    EXPECT_EQ(SoundsOf("countdown_tick"), 0);
    auto* gc = World::FindObjectOfType<GameController>();
    EXPECT_TRUE(gc->hasShownEndGameScreen);

    // the controller is idle from then on: no second end, no more balls spent
    int balls = ScoreDisplayer::ballsLeftCount;
    GameSeconds(3);
    EXPECT_EQ(SoundsOf("level_finished"), 1);
    EXPECT_EQ(cardsShown(), 1);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, balls);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
}

TEST_F(RoundTest, NarrowScreensWidenTheFieldOfViewUntilTheBoundsFit) {
    struct Case {
        int width;  // of a 1000 pixel high screen
        bool widened;
    };
    for (Case c : {Case{350, true}, Case{340, true}, Case{500, false}, Case{372, false}}) {
        SCOPED_TRACE(c.width);
        Start(c.width, 1000);
        LogCapture log;
        ASSERT_TRUE(LoadInline(""));
        Frames(2);
        Camera* cam = Camera::main();
        ASSERT_FLOAT_EQ(GameController::originalCameraFOV, 52.0f);

        // the side barriers stand four screen widths beyond the screen edges (ortho size 5)
        float a = static_cast<float>(c.width) / 1000.0f;
        EXPECT_NEAR(World::Find("Level/BarrierLeft")->transform().position().x, -45 * a, 1e-3f);
        EXPECT_NEAR(World::Find("Level/BarrierRight")->transform().position().x, 45 * a, 1e-3f);

        if (!c.widened) {
            EXPECT_FLOAT_EQ(cam->fieldOfView, 52.0f);
            EXPECT_NE(
                std::find(log.lines.begin(), log.lines.end(), "AdjustPositions::Not rescaling"),
                log.lines.end());
            continue;
        }
        // the bounds reference is 66 wide: its 1/22 either side of the middle, ±3 at z 4
        auto fits = [&] {
            float l = cam->WorldToViewportPoint({-3, 0, 4}).x;
            float r = cam->WorldToViewportPoint({3, 0, 4}).x;
            return l >= 0 && r >= 0 && r <= 1;
        };
        EXPECT_GT(cam->fieldOfView, 52.0f);
        EXPECT_TRUE(fits());
        // and in steps of 0.05 degrees: one step less does not fit
        float widened = cam->fieldOfView;
        cam->fieldOfView = widened - 0.05f;
        EXPECT_FALSE(fits());
        cam->fieldOfView = widened;
    }
}

TEST_F(RoundTest, AResizedScreenIsRefittedAtTheFifthFrameThatSeesIt) {
    Start(540, 960);
    ASSERT_TRUE(LoadInline(""));
    Frames(10);
    Camera* cam = Camera::main();
    ASSERT_FLOAT_EQ(cam->fieldOfView, 52.0f);
    Transform* cans = &World::Find("Level/GUI/scoreCard/TargetCountContainer")->transform();
    float cansBefore = cans->position().x + 0.6f * cans->lossyScale().x;

    Screen::Set(350, 1000);
    Screen::SetSafeArea({0, 0, 350, 1000});
    Frames(4);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 52.0f);
    // the card lays itself out again in the first late frame step that sees the new size:
    // the can count stays right-aligned at the narrower screen's edge (GUI camera size 5),
    // 1.5 % of the shorter side in from it
    EXPECT_NEAR(cansBefore, 100 + 5 * 540.0f / 960.0f - 0.015f * 540 * 10 / 960, 1e-3f);
    // (the narrower card is drawn smaller, so its pieces keep their room side by side)
    EXPECT_NEAR(cans->position().x + 0.6f * cans->lossyScale().x,
                100 + 5 * 0.35f - 0.015f * 350 * 10 / 1000, 1e-3f);
    Frames(1);
    EXPECT_GT(cam->fieldOfView, 52.0f);
}
