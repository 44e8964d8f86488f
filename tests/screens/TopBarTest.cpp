// The top bar's time and score texts, and the score's flash when it changes.
#include "screens/TopBar.h"

#include "MenuFixture.h"
#include "platform/TextMesh.h"

namespace {

TEST(TopBarText, TimeAndScoreRead) {
    struct TimeCase {
        float seconds;
        const char* text;
    };
    for (const TimeCase& c : {TimeCase{0, "00:00"}, TimeCase{59.99f, "00:59"},
                              TimeCase{75.4f, "01:15"}, TimeCase{3725, "62:05"}})
        EXPECT_EQ(TopBar::TimeText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(TopBar::ScoreText(42), "00042");
    EXPECT_EQ(TopBar::ScoreText(123456), "123456");
}

class TopBarTest : public MenuTest {};

TEST_F(TopBarTest, ASecondScoreRestartsTheFlashAndTheFirstEndStillComesOnTime) {
    Start();
    const std::string scene = R"({"objects": [
        {"name": "GUICamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5}}]},
        {"name": "TopBar", "components": [{"type": "BoxCollider2D", "fields": {"size": [6, 1]}},
                                           {"type": "TopBar"}], "children": [
          {"name": "ScoreStat", "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 0.5]}}],
           "children": [{"name": "ScoreStatText", "components": [{"type": "TextMesh"}]}]},
          {"name": "TimeStat", "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 0.5]}}],
           "children": [{"name": "TimeStatText", "components": [{"type": "TextMesh"}]}]}]}]})";
    ASSERT_TRUE(engine().LoadSceneFromJson(scene, "TopBarTest"));
    Frames(2);
    auto* bar = World::FindObjectOfType<TopBar>();
    ASSERT_NE(bar, nullptr);
    TextMesh* score = bar->scoreTextMesh.Get();
    ASSERT_NE(score, nullptr);
    // The bar hangs from the top centre of the screen, half a unit lower on a touch device.
    EXPECT_NEAR(bar->transform().position().y, 5.0f - 0.4f - 0.5f, 1e-3f);

    bar->SetScore(42);
    EXPECT_EQ(score->text, "00042");
    EXPECT_NEAR(score->color().b, 0.015686275f, 1e-6f);  // yellow while it flashes
    Frames(30);                                          // 0.5 s
    bar->SetScore(43);
    Frames(18);  // 0.8 s after the first: its end has come and made the text white
    EXPECT_EQ(score->text, "00043");
    EXPECT_FLOAT_EQ(score->color().b, 1.0f);
    bar->SetTime(75.4f);
    EXPECT_EQ(bar->timeTextMesh->text, "01:15");
}

}  // namespace
