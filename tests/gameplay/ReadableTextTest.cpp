// Every text a player reads, on every shape of screen, is at least 16 pixels (its em) as it is
// drawn: the title with its help and info panels, the level grid, a level in play with its
// first-play hint, the pause board, the options dialog, and the end card after a win (each star
// line as it shows), after a loss and in casual play.
#include <algorithm>
#include <functional>

#include "gameplay/RoundFixture.h"
#include "gameplay/UIControl.h"
#include "gameplay/starDisplayController.h"
#include "platform/Canvas.h"
#include "platform/CanvasText.h"
#include "platform/KeyValueStore.h"
#include "support/OnScreen.h"

namespace {
constexpr float kSmallestEm = 16.0f;

// A can on a shelf no ball is thrown at: the round can only be lost.
const char* kStandingCan =
    R"({"name": "Shelf", "position": [0, 1, 6], "scale": [1, 0.1, 1], "components": [{"type": "BoxCollider"}]},
       {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.3, 6]}]})";

class ReadableTextTest : public RoundTest {
protected:
    UIControl* Ui() { return World::FindWithTag("uiControl")->GetComponent<UIControl>(); }
    bool EndButtonsShown() {
        const UIControl* ui = Ui();
        return (ui->ButtonGroup_levelMode && ui->ButtonGroup_levelMode->activeSelf()) ||
               (ui->ButtonGroup_failedLevelMode && ui->ButtonGroup_failedLevelMode->activeSelf());
    }
    void ToEndCard() {
        for (int i = 0; i < 6000 && !EndButtonsShown(); ++i) Frames(1);
        ASSERT_TRUE(EndButtonsShown());
        GameSeconds(3);  // the buttons slid in, the stars have grown and their lines gone
    }
    /// Each text on the screen now that a player sees: shown, with something to say, not
    /// faded out, on a camera's view. Names the ones under the smallest size.
    std::vector<std::string> TooSmall(std::vector<std::string>& seen) {
        std::vector<std::string> out;
        for (TextMesh* t : World::FindObjectsOfType<TextMesh>()) {
            if (!t->gameObject().activeInHierarchy() || t->text.empty() || t->color().a <= 0.05f)
                continue;
            Camera* cam = CameraShowing(t->gameObject());
            if (!cam) continue;
            seen.push_back(t->text);
            const float em = EmPixels(*t, *cam);
            if (em < kSmallestEm)
                out.push_back(t->gameObject().path() + " \"" + t->text + "\" " +
                              std::to_string(em) + " px");
        }
        // The flat panels' texts too, but not the ad network's own creatives.
        for (CanvasText* t : World::FindObjectsOfType<CanvasText>()) {
            const GameObject& o = t->gameObject();
            if (!o.activeInHierarchy() || t->text.empty() || t->color().a <= 0.05f ||
                o.path().rfind("TestAdCreatives", 0) == 0)
                continue;
            const Canvas* canvas = o.GetComponentInParent<Canvas>();
            if (!canvas) continue;
            seen.push_back(t->text);
            const float em = t->fontSize * canvas->scaleFactor() *
                             std::abs(o.transform().lossyScale().y) / 1.164f;
            if (em < kSmallestEm)
                out.push_back(o.path() + " \"" + t->text + "\" " + std::to_string(em) + " px");
        }
        return out;
    }
};
}  // namespace

TEST_F(ReadableTextTest, NoTextAPlayerReadsIsUnderSixteenPixels) {
    struct Screen_ {
        const char* name;
        const char* shows;  // a text that tells the screen was reached
        std::function<void()> reach;
    };
    const std::vector<Screen_> screens = {
        {"title", "PLAY",
         [this] {
             Open("TitleScene");
             Frames(10);
         }},
        {"the help panel", "HOW TO PLAY",
         [this] {
             Open("TitleScene");
             Frames(10);
             Click("HelpButton", 30);
         }},
        {"the info panel", "ABOUT",
         [this] {
             Open("TitleScene");
             Frames(10);
             Click("InfoIcon", 30);
         }},
        {"level grid", "LEVELS",
         [this] {
             Open("WorldSelectScene");
             Frames(10);
         }},
        {"a level in play", "LVL 4",
         [this] {
             Open("level-4");  // its first play shows a hint under the score bar
             GameSeconds(3);
         }},
        {"the pause board", "PAUSED",
         [this] {
             Open("level-4");
             GameSeconds(3);
             Ui()->buttonUp("PauseButton");
             Frames(60);
         }},
        {"the options dialog", "OPTIONS",
         [this] {
             Open("level-4");
             GameSeconds(3);
             Ui()->buttonUp("PauseButton");
             Frames(60);
             Click("PauseBoard/OptionsButton", 60);
         }},
        {"the card after a win", "YOU WON",
         [this] {
             ASSERT_TRUE(LoadInline(""));
             ToEndCard();
         }},
        {"the card after a loss", "GAME OVER",
         [this] {
             ASSERT_TRUE(LoadInline(kStandingCan));
             Frames(2);
             ScoreDisplayer::ballsLeftCount = 0;
             GameController::hasGameEnded = true;
             ToEndCard();
         }},
        {"casual play's card", "CASUAL",
         [this] {
             ASSERT_TRUE(LoadInline("", "casualMode"));
             ToEndCard();
         }},
    };
    const std::vector<std::string> starLines = {"CLEARED ALL TARGETS", "KNOCKED 3 IN A THROW",
                                                "HIT 1 OR MORE TARGET<br>WITH EVERY THROW"};
    for (const ScreenShape& shape : kScreenShapes)
        for (const Screen_& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
            Start(shape.width, shape.height);
            ::Screen::SetSafeArea(shape.safe);
            // The many starts of this test would bring the rate prompt up over the title.
            Store::SetInt("rate_dialog_number_of_runs_since_prompt", 0);
            screen.reach();
            std::vector<std::string> seen;
            EXPECT_EQ(TooSmall(seen), std::vector<std::string>{});

            EXPECT_NE(std::find(seen.begin(), seen.end(), screen.shows), seen.end())
                << "the screen was not reached";
            if (std::string(screen.name) != "the card after a win") continue;
            starDisplayController* stars = Ui()->displaystars.Get();
            stars->messages = starLines;
            stars->numOfStars = 3;
            for (int i = 0; i < 3; ++i) {
                stars->currentStarIndex = i;
                stars->UpdateText();
                GameSeconds(1);  // grown in full
                EXPECT_EQ(TooSmall(seen), std::vector<std::string>{}) << starLines[i];
            }
        }
}
