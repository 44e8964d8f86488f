// The end card, the pause board and the score bar on every shape of screen: the star lines stay
// on the card's face, the card inside the screen and clear of the banner, the end buttons on
// the card, the bar off the screen (not parked in a cut-out's strip) while a board is up, and
// the options panel holding its parts.
#include "display/Util.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/UIControl.h"
#include "gameplay/starDisplayController.h"
#include "platform/Canvas.h"
#include "platform/CanvasSlider.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "support/OnScreen.h"

namespace {
// The rim of the card's pictures, in the card's own units (both pictures draw it alike).
constexpr float kCardRim = 0.27f;

class BoardsTest : public RoundTest {
protected:
    void StartOn(const ScreenShape& s) {
        Start(s.width, s.height);
        Screen::SetSafeArea(s.safe);
    }
    UIControl* Ui() { return World::FindWithTag("uiControl")->GetComponent<UIControl>(); }
    bool EndButtonsShown() {
        const UIControl* ui = Ui();
        return (ui->ButtonGroup_levelMode && ui->ButtonGroup_levelMode->activeSelf()) ||
               (ui->ButtonGroup_failedLevelMode && ui->ButtonGroup_failedLevelMode->activeSelf());
    }
    /// The screen less the safe area's edges and the banner at its top.
    static PixelRect FreeRoom() {
        const Rect s = Screen::safeArea();
        return {s.x, s.y, s.x + s.width, s.y + s.height - Util::BannerReservePixels()};
    }
    /// The card's panel in use (the upright one, or the one lying for wide screens).
    static const SpriteRenderer* CardPanel() {
        for (const char* name : {"CardPanel", "CardPanelWide"})
            if (GameObject* o =
                    World::Find(std::string("Level/ScreenController/LevelScoreCard/") + name);
                o && o->activeInHierarchy())
                return o->GetComponent<SpriteRenderer>();
        return nullptr;
    }
};
}  // namespace

TEST_F(BoardsTest, TheEndCardsLinesButtonsAndPanelStayOnTheCardAndTheScreen) {
    const std::vector<std::string> lines = {"CLEARED ALL TARGETS", "KNOCKED 3 IN A THROW",
                                            "HIT 1 OR MORE TARGET<br>WITH EVERY THROW"};
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        StartOn(shape);
        ASSERT_TRUE(LoadInline(""));  // no can to knock down: the round is won
        for (int i = 0; i < 3000 && !EndButtonsShown(); ++i) Frames(1);
        ASSERT_TRUE(EndButtonsShown());
        GameSeconds(3);  // the buttons slid in, the stars have grown and their lines gone

        Camera* cam = Camera::FindByName("BoardCamera");
        const SpriteRenderer* panel = CardPanel();
        ASSERT_TRUE(cam && panel);
        const PixelRect card = ScreenRectOf(*panel, *cam);
        const PixelRect free = FreeRoom();
        EXPECT_TRUE(card.Inside(free)) << card.ToString();
        // as large as the room lets it be, and lying on a wide screen
        EXPECT_GT(std::max(card.width() / free.width(), card.height() / free.height()), 0.7f);
        EXPECT_EQ(card.width() > card.height(), shape.width > shape.height);
        const GameObject* ribbon =
            World::Find("Level/ScreenController/LevelScoreCard/ResultRibbon");
        EXPECT_TRUE(ScreenRectOf(*ribbon->GetComponent<Renderer>(), *cam).Inside(FreeRoom()));
        const float rim = kCardRim * panel->transform().lossyScale().x *
                          static_cast<float>(shape.height) / (2 * cam->orthographicSize);
        const PixelRect face = card.Inset(rim, rim);
        for (Transform* b : Ui()->ButtonGroup_levelMode->transform().children()) {
            const PixelRect r = ScreenRectOf(*b->gameObject().GetComponent<Renderer>(), *cam);
            EXPECT_TRUE(r.Inside(face))
                << b->gameObject().name() << " " << r.ToString() << " on " << face.ToString();
        }
        // Each line as the stars show it, fitted to the face on the frame it appears.
        starDisplayController* stars = Ui()->displaystars.Get();
        stars->messages = lines;
        stars->numOfStars = 3;
        for (int i = 0; i < 3; ++i) {
            stars->currentStarIndex = i;
            stars->UpdateText();
            Frames(1);
            TextMesh* text = stars->messageText.Get();
            const PixelRect r = ScreenRectOf(text->bounds(), *cam);
            GameSeconds(1);  // grown in full
            const PixelRect grown = ScreenRectOf(text->bounds(), *cam);
            EXPECT_TRUE(grown.Inside(face))
                << lines[i] << " " << grown.ToString() << " on " << face.ToString();
            EXPECT_TRUE(r.Inside(grown)) << "the line is fitted before it is first drawn";
        }
    }
}

TEST_F(BoardsTest, CasualPlaysCardNamesTheMode) {
    Start();
    ASSERT_TRUE(LoadInline("", "casualMode"));
    for (int i = 0; i < 3000 && !EndButtonsShown(); ++i) Frames(1);
    const auto* title = World::Find("LevelScoreEndScreenTitle")->GetComponent<TextMesh>();
    EXPECT_EQ(title->text, "CASUAL");
}

// The bar sits under the banner across the safe area's width, and a board sends it off the
// screen, also above a cut-out's strip; the pause board is on the screen under the banner.
TEST_F(BoardsTest, TheScoreBarSpansTheScreenAndLeavesItForTheBoards) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        StartOn(shape);
        ASSERT_TRUE(LoadInline(""));
        GameSeconds(5);  // the bar has slid in (again after the round's start)
        Camera* gui = Camera::FindByName("GUICamera");
        const auto* bar =
            World::Find("Level/GUI/scoreCard/CardBackground")->GetComponent<Renderer>();
        const PixelRect shown = ScreenRectOf(*bar, *gui);
        EXPECT_TRUE(shown.Inside(FreeRoom())) << shown.ToString();
        EXPECT_GE(shown.width(), 0.9f * shape.safe.width) << "the bar spans the screen";

        Ui()->buttonUp("PauseButton");
        Frames(60);  // the game's clock stands still while paused
        const PixelRect hidden = ScreenRectOf(*bar, *gui);
        EXPECT_GE(hidden.bottom, static_cast<float>(shape.height)) << hidden.ToString();
        // every part of the pause board, also one shown only now and then
        Camera* boards = Camera::FindByName("BoardCamera");
        for (Renderer* r : World::Find("Level/ScreenController/PauseBoard")
                               ->GetComponentsInChildren<Renderer>(true)) {
            const PixelRect piece = ScreenRectOf(*r, *boards);
            EXPECT_TRUE(piece.Inside(FreeRoom())) << r->gameObject().path() << piece.ToString();
        }
    }
}

// The options dialog from the pause board: every part of its panel inside the panel, under the
// banner, and each volume slider's thumb inside its track at both ends of the range.
TEST_F(BoardsTest, TheOptionsPanelHoldsItsPartsAndTheSlidersThumbs) {
    auto rectOf = [](const char* path) {
        const GameObject* o = World::Find(std::string("Level/OptionsDialog/Panel") + path);
        const Rect r = o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
        return PixelRect{r.x, r.y, r.x + r.width, r.y + r.height};
    };
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        StartOn(shape);
        ASSERT_TRUE(LoadInline(""));
        GameSeconds(1);
        Ui()->buttonUp("PauseButton");
        Frames(60);
        Click("PauseBoard/OptionsButton", 10);
        ASSERT_TRUE(World::Find("Level/OptionsDialog/Panel")->activeInHierarchy());
        for (const char* row : {"/SoundRow/SoundVolume", "/MusicRow/MusicVolume"})
            for (float value : {0.0f, 100.0f}) {
                SCOPED_TRACE(std::string(row) + " at " + std::to_string(value));
                World::Find(std::string("Level/OptionsDialog/Panel") + row)
                    ->GetComponent<CanvasSlider>()
                    ->SetValueWithoutNotify(value);
                Canvas::ForceUpdateCanvases();
                const PixelRect track = rectOf(row);
                const PixelRect thumb = rectOf((std::string(row) + "/Handle").c_str());
                EXPECT_GE(thumb.left, track.left - 0.5f) << thumb.ToString() << track.ToString();
                EXPECT_LE(thumb.right, track.right + 0.5f) << thumb.ToString() << track.ToString();
            }
        const PixelRect panel = rectOf("");
        EXPECT_TRUE(panel.Inside(FreeRoom())) << panel.ToString();
        for (const RectTransform* rt :
             World::Find("Level/OptionsDialog/Panel")->GetComponentsInChildren<RectTransform>()) {
            const Rect r = rt->screenRect();
            const PixelRect part{r.x, r.y, r.x + r.width, r.y + r.height};
            EXPECT_TRUE(part.Inside(panel)) << rt->gameObject().path() << part.ToString();
        }
    }
}
