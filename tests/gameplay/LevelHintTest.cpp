// The hint of a level that brings a new idea: on its first play only, under the score card and
// readable on every screen shape, gone at the first throw.
#include <string>

#include "gameplay/LevelHint.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PopUpPlacement.h"
#include "gameplay/RoundFixture.h"
#include "platform/Renderer.h"
#include "platform/TextMesh.h"

namespace {
// The level that brings each idea, and its line.
struct Idea {
    int level;
    const char* text;
};
// The texts are compared whole with what the game traces, so a reworded hint has to be changed
// here as well.
const Idea kIdeas[] = {
    {3, "Hit the ball can: it gives you a ball back!"},
    {4, "Hit the hazard can and blast the row away!"},
    {6, "The board slides: throw where the cans will be!"},
    {7, "Walking cans get away: hit them first!"},
    {8, "Hit the walking figure before it gets away!"},
    {23, "The table turns: throw where the can will be!"},
    {37, "Bank it off the springy board!"},
    {41, "Crates never count: get the cans round them!"},
};
}  // namespace

TEST_F(RoundTest, TheFirstPlayOfANewIdeaShowsItsHintUnderTheCardUntilTheFirstThrow) {
    struct Shape {
        int width, height;
    };
    // Each level is opened once per shape, 8 times 4 rounds in all, and has to show its hint each
    // time. A round left after a single throw must therefore not count as a play of that level.
    for (const Idea& idea : kIdeas)
        for (Shape shape :
             {Shape{540, 960}, Shape{1080, 2340}, Shape{1536, 2048}, Shape{1280, 720}}) {
            SCOPED_TRACE(std::to_string(idea.level) + " at " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            Start(shape.width, shape.height);
            // Drops what was traced before the level opens, so the count of one below belongs to
            // this opening alone.
            trace.events.clear();
            Open("level-" + std::to_string(idea.level));
            ASSERT_NE(WaitForBall(), nullptr);
            GameSeconds(1.0);
            auto shown = trace.OfType("level hint");
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Get("text"), idea.text);
            LevelHint* hint = World::FindObjectOfType<LevelHint>();
            ASSERT_NE(hint, nullptr);
            TextMesh* text = hint->textMesh.Get();
            ASSERT_TRUE(text && text->gameObject().activeInHierarchy());
            // on the screen, under the card, and at least 16 pixels high
            Camera* gui = Camera::FindByName("GUICamera");
            Bounds b = text->bounds();
            // Screen y grows upwards, so being under the card means that the top of the text,
            // hi.y, is no higher than the card's bottom edge.
            Vector3 lo = gui->WorldToScreenPoint(b.min()), hi = gui->WorldToScreenPoint(b.max());
            EXPECT_GE(lo.x, 0);
            EXPECT_LE(hi.x, static_cast<float>(shape.width));
            EXPECT_LE(hi.y, PopUpPlacement::CardBottomOnScreen());
            EXPECT_GE(hi.y - lo.y, 16.0f);

            SwipeUp(2.0f);
            EXPECT_FALSE(text->gameObject().activeInHierarchy()) << "gone at the first throw";
        }
}

TEST_F(RoundTest, ALevelPlayedBeforeShowsNoHint) {
    Start();
    // One recorded loss is enough to make the level a played one. Level 37 is in kIdeas, so a
    // missing hint comes from that loss and not from a level that has none.
    LevelManager::AddLosingGame(37);
    trace.events.clear();
    Open("level-37");
    ASSERT_NE(WaitForBall(), nullptr);
    GameSeconds(2.0);
    EXPECT_TRUE(trace.OfType("level hint").empty());
    LevelHint* hint = World::FindObjectOfType<LevelHint>();
    // The LevelHint is in the scene even with nothing to show; its text object is what is switched
    // off.
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->textMesh->gameObject().activeInHierarchy());
}
