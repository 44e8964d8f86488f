// The score card: its layout beside a pillar box, and one punch per changed count.
#include "gameplay/RoundFixture.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"

TEST_F(RoundTest, TheCardLaysOutInsideThePlayAreaBesideAPillarBox) {
    struct Case {
        int width, height;
        bool pillarBox;
        float leftPixel, rightPixel;  // edges of the play area
    };
    // 2200 x 1000 with a 1.78 pillar box: a play area 1780 wide in the middle
    // without one the play area is at most square: 1000 wide on the same screen
    for (Case c : {Case{2200, 1000, true, 210, 1990}, Case{2200, 1000, false, 600, 1600},
                   Case{540, 960, false, 0, 540}}) {
        SCOPED_TRACE(std::to_string(c.width) + (c.pillarBox ? " pillar box" : ""));
        Start(c.width, c.height);
        ASSERT_TRUE(LoadInline(
            c.pillarBox
                ? R"({"name": "Pillars", "components": [{"type": "PillarBox", "fields": {"targetAspectRatio": 1.78}}]})"
                : ""));
        Frames(2);
        Camera* gui = Camera::FindByName("GUICamera");
        ASSERT_NE(gui, nullptr);
        float top = static_cast<float>(c.height);
        float xLeft = gui->ScreenToWorldPoint({c.leftPixel, top, 0}).x;
        float xRight = gui->ScreenToWorldPoint({c.rightPixel, top, 0}).x;

        // the pause button's left edge at the play area's left edge, the level number beside it
        GameObject* pause = World::Find("Level/GUI/scoreCard/PauseButton");
        GameObject* level = World::Find("Level/GUI/scoreCard/LevelNumberContainer");
        GameObject* target = World::Find("Level/GUI/scoreCard/TargetCountContainer");
        GameObject* balls = World::Find("Level/GUI/scoreCard/BallCountContainer");
        ASSERT_TRUE(pause && level && target && balls);
        EXPECT_NEAR(pause->transform().position().x - 0.35f, xLeft, 1e-3f);
        EXPECT_NEAR(level->transform().position().x - 0.75f, xLeft + 0.7f, 1e-3f);
        // the counts right-aligned at the right edge, the ball count left of the cans
        EXPECT_NEAR(target->transform().position().x + 0.6f, xRight, 1e-3f);
        EXPECT_NEAR(balls->transform().position().x + 0.6f, target->transform().position().x - 1.2f,
                    1e-3f);
        // centred on the screen either way
        EXPECT_NEAR(World::Find("Level/GUI/scoreCard")->transform().position().x,
                    gui->ScreenToWorldPoint({std::floor(c.width / 2.0f), top, 0}).x, 1e-3f);
    }
}

TEST_F(RoundTest, TheCardPunchesOncePerChangedCount) {
    Start();
    ASSERT_TRUE(LoadInline(
        R"({"name": "platfrom", "children": [{"prefab": "Can", "position": [0, 1.3, 4.5]}]})",
        "level-12"));
    Frames(2);
    auto* card = World::FindObjectOfType<ScoreDisplayer>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->levelNumberText.Get()->text, "LVL 12");
    card->SetLevelNumber(-1);
    EXPECT_EQ(card->levelNumberText.Get()->text, "CASUAL") << "casual play has no level number";
    card->SetLevelNumber(12);
    TextMesh* cans = card->targetCountText.Get();
    ASSERT_NE(cans, nullptr);
    EXPECT_EQ(cans->text, "1");
    // let the punches of the round's start run out
    GameSeconds(2);
    ASSERT_EQ(Tweens::Count(cans->gameObject()), 0);

    ScoreDisplayer::targetLeftCount = 7;
    card->ShowChangedTargetCount();
    card->ShowChangedTargetCount();
    EXPECT_EQ(cans->text, "7");
    EXPECT_EQ(Tweens::Count(cans->gameObject()), 1);

    // the round controller pushes the real count back every frame: one more change, one punch
    Frames(1);
    EXPECT_EQ(cans->text, "1");
    EXPECT_EQ(Tweens::Count(cans->gameObject()), 2);
    Frames(5);
    EXPECT_EQ(Tweens::Count(cans->gameObject()), 2);
    GameSeconds(2);
    EXPECT_EQ(Tweens::Count(cans->gameObject()), 0);
}
