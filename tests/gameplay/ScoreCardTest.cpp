// The score card: its layout beside a pillar box, and one punch per changed count.
#include "gameplay/RoundFixture.h"
#include "platform/BoxCollider2D.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"

TEST_F(RoundTest, TheCardLaysOutInsideThePlayAreaBesideAPillarBox) {
    struct Case {
        int width, height;
        bool pillarBox;
        float leftPixel, rightPixel;  // edges of the play area
    };
    // 2200 x 1000 with a 1.78 pillar box: a play area 1780 wide in the middle; without one the
    // bar spans the screen, 15 pixels (1.5 % of the shorter side) in from each side
    for (Case c : {Case{2200, 1000, true, 210, 1990}, Case{2200, 1000, false, 15, 2185},
                   Case{540, 960, false, 8.1f, 531.9f}}) {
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
        GameObject* card = World::Find("Level/GUI/scoreCard");
        GameObject* pause = World::Find("Level/GUI/scoreCard/PauseButton");
        GameObject* level = World::Find("Level/GUI/scoreCard/LevelNumberContainer");
        GameObject* target = World::Find("Level/GUI/scoreCard/TargetCountContainer");
        GameObject* balls = World::Find("Level/GUI/scoreCard/BallCountContainer");
        ASSERT_TRUE(card && pause && level && target && balls);
        const float k = card->transform().lossyScale().x;  // a narrow screen shrinks the card
        EXPECT_NEAR(pause->transform().position().x - 0.35f * k, xLeft, 1e-3f);
        EXPECT_NEAR(level->transform().position().x - 0.75f * k, xLeft + 0.7f * k, 1e-3f);
        // the counts right-aligned at the right edge, the ball count left of the cans
        EXPECT_NEAR(target->transform().position().x + 0.6f * k, xRight, 1e-3f);
        EXPECT_NEAR(balls->transform().position().x + 0.6f * k,
                    target->transform().position().x - 1.2f * k, 1e-3f);
        // centred on the screen either way
        EXPECT_NEAR(card->transform().position().x,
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

namespace {
struct Span {
    float left, right;
};
Span SpanOf(GameObject& o, float localWidth) {
    float half = localWidth * 0.5f * o.transform().lossyScale().x;
    float x = o.transform().position().x;
    return {x - half, x + half};
}
}  // namespace

// On a tall phone, a phone, a tablet and a wide screen the card's pieces sit on its panel and
// side by side without covering each other; the ball count's box takes no pointer.
TEST_F(RoundTest, TheCardsPiecesStayOnItsPanelAndApartOnEveryShape) {
    struct Case {
        int width, height;
        Rect safe;
    };
    const Case cases[] = {{1080, 2340, {0, 60, 1080, 2180}},
                          {540, 960, {0, 0, 540, 960}},
                          {1536, 2048, {0, 0, 1536, 2048}},
                          {1280, 720, {0, 0, 1280, 720}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Start(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        ASSERT_TRUE(LoadInline(""));
        Frames(2);
        auto piece = [](const char* name) {
            return World::Find(std::string("Level/GUI/scoreCard/") + name);
        };
        GameObject* panel = piece("CardBackground");
        ASSERT_NE(panel, nullptr);
        Span on = SpanOf(*panel, panel->GetComponent<SpriteRenderer>()->size.x);
        std::vector<Span> spans;
        for (const char* name : {"PauseButton", "LevelNumberContainer", "BallCountContainer",
                                 "TargetCountContainer"}) {
            GameObject* o = piece(name);
            ASSERT_NE(o, nullptr) << name;
            spans.push_back(SpanOf(*o, o->GetComponent<BoxCollider2D>()->size.x));
            EXPECT_GE(spans.back().left, on.left - 1e-3f) << name;
            EXPECT_LE(spans.back().right, on.right + 1e-3f) << name;
        }
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].right, spans[i].left + 1e-3f) << "piece " << i;
        EXPECT_FALSE(piece("BallCountContainer")->GetComponent<BoxCollider2D>()->enabled());
    }
}

// The "+1 BALL" pop-up, wherever the struck can stands, grows inside the view and stays under
// the score card on every shape.
TEST_F(RoundTest, TheExtraBallPopUpStaysInViewAndUnderTheCard) {
    struct Case {
        int width, height;
        Vector3 ball;  // where the ball struck
    };
    const Case cases[] = {{1080, 2340, {1.2f, 1.3f, 4.5f}},
                          {540, 960, {0, 2.0f, 6.0f}},
                          {1536, 2048, {-1.4f, 1.0f, 4.2f}},
                          {1280, 720, {0.8f, 1.8f, 7.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Start(c.width, c.height);
        ASSERT_TRUE(LoadInline(""));
        BallControl* ball = WaitForBall();
        ASSERT_NE(ball, nullptr);
        GameObject* tpl = ball->xtraPopUp.Get();
        ASSERT_NE(tpl, nullptr);
        GameObject* popup =
            World::Instantiate(*tpl, c.ball - Vector3(0, 0, 4), Quaternion(1, 0, 0, 0));
        ASSERT_NE(popup, nullptr);
        ObjectRef ref = popup->ref();
        GameSeconds(1.0);  // grown, not yet faded away
        ASSERT_NE(ref.Get(), nullptr);
        Camera* cam = Camera::main();
        Bounds b = popup->GetComponent<Renderer>()->bounds();
        Vector3 lo = cam->WorldToScreenPoint(b.center - b.extents);
        Vector3 hi = cam->WorldToScreenPoint(b.center + b.extents);
        EXPECT_GE(std::min(lo.x, hi.x), 0.0f);
        EXPECT_LE(std::max(lo.x, hi.x), static_cast<float>(c.width));
        EXPECT_GE(std::min(lo.y, hi.y), 0.0f);
        // under the card's panel
        auto* card = World::FindObjectOfType<ScoreDisplayer>();
        Camera* gui = Camera::FindByName("GUICamera");
        float half =
            card->GetComponent<BoxCollider2D>()->size.y * 0.5f * card->transform().lossyScale().y;
        float cardBottom = gui->WorldToScreenPoint(card->showAtPosition - Vector3(0, half, 0)).y;
        EXPECT_LE(std::max(lo.y, hi.y), cardBottom);
    }
}
