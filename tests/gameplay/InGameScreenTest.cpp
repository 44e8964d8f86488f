// The in-game screen: the end of a round with its card, stars and store, pausing, and the ways
// out of a level.
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "display/PlayerOptions.h"
#include "display/ScreenTransition.h"
#include "engine/core/Clock.h"
#include "engine/input/ScriptedTarget.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/UIControl.h"
#include "gameplay/starDisplayController.h"
#include "platform/CanvasSlider.h"
#include "platform/CanvasText.h"
#include "platform/FocusOwner.h"
#include "platform/KeyValueStore.h"
#include "platform/ModalStack.h"
#include "platform/RenderSettings.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "screens/GenericDialogController.h"

namespace {
// A can standing on a shelf that no ball is thrown at: the round can only be lost.
const char* kStandingCan =
    R"({"name": "Shelf", "position": [0, 1, 6], "scale": [1, 0.1, 1], "components": [{"type": "BoxCollider"}]},
       {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.3, 6]}]})";
}  // namespace

class InGameScreenTest : public RoundTest {
protected:
    UIControl* Ui() { return World::FindWithTag("uiControl")->GetComponent<UIControl>(); }
    static bool Active(const ObjectRef& r) { return r.Get() && r.Get()->activeSelf(); }
    bool EndButtonsShown() {
        return Active(Ui()->ButtonGroup_levelMode) || Active(Ui()->ButtonGroup_failedLevelMode);
    }
    /// Runs until the end buttons are out and the stars have had time to grow.
    void RunToEndOfRound() {
        for (int i = 0; i < 6000 && Ui()->starsEarned == -1 && !EndButtonsShown(); ++i) Frames(1);
        GameSeconds(8);
    }
    /// Loses the round: no ball left, the countdown runs out with the can still standing.
    void LoseRound() {
        Frames(2);
        ScoreDisplayer::ballsLeftCount = 0;
        GameController::hasGameEnded = true;
    }
    void HideEndButtons(UIControl* ui) {
        ui->ButtonGroup_levelMode.Get()->SetActive(false);
        ui->ButtonGroup_failedLevelMode.Get()->SetActive(false);
    }
    /// The back key tapped, two frames in all.
    void BackKey() { Key(KeyCode::Escape, 2); }
    std::vector<std::string> ScenesRequested() {
        std::vector<std::string> out;
        for (auto& e : trace.OfType("scene requested"))
            out.push_back(e.Get("target") +
                          (e.Get("throughLoading") == "true" ? " via LoadingScene" : ""));
        return out;
    }
    /// An object by the end of its path, shown or not.
    static GameObject* Obj(const std::string& path) {
        GameObject* o = ScriptedTarget::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    /// A tap on the object by its path; the rubber button's squash runs before it tells its
    /// handler.
    void Click(const std::string& path) { GameTest::Click(path, 12); }
    /// The word a switch of the options dialog shows.
    static std::string Word(const std::string& button) {
        GameObject* o = ScriptedTarget::Find(button + "/Text");
        auto* text = o ? o->GetComponent<CanvasText>() : nullptr;
        return text ? text->text : "(none)";
    }
    static float Slider(const std::string& name) {
        GameObject* o = ScriptedTarget::Find(name);
        auto* slider = o ? o->GetComponent<CanvasSlider>() : nullptr;
        return slider ? slider->value : -1;
    }
};

TEST_F(InGameScreenTest, TheStarResultFollowsTheRound) {
    struct Case {
        const char* name;
        int hitWithLastBall, touchedWithLastBall, escaped;
        bool lose;
        int stars;  // -1: no stars
        std::vector<std::string> lines;
    };
    const std::string every = "HIT 1 OR MORE TARGET<br>WITH EVERY THROW";
    const std::vector<Case> cases = {
        {"cleared only", 0, 0, 0, false, 1, {"CLEARED ALL TARGETS"}},
        {"three in a throw", 3, 0, 0, false, 2, {"CLEARED ALL TARGETS", "KNOCKED 3 IN A THROW"}},
        {"no missed throw", 1, 1, 0, false, 2, {"CLEARED ALL TARGETS", every}},
        {"all three", 3, 1, 0, false, 3, {"CLEARED ALL TARGETS", "KNOCKED 3 IN A THROW", every}},
        {"a walker escaped", 3, 1, 1, false, -1, {"", "", ""}},
        {"lost", 3, 1, 0, true, -1, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.events.clear();
        Start();
        Store::DeleteAll();
        ASSERT_TRUE(LoadInline(c.lose ? kStandingCan : ""));
        Frames(1);
        // the judgement of the last throw happens when the round ends
        GameController::numberOfTargetsHitWithCurrentBall = c.hitWithLastBall;
        GameController::numberOfTargetsCollidedWithCurrentBall = c.touchedWithLastBall;
        GameController::numberOfMissedMovingEnemies = c.escaped;
        if (c.lose) LoseRound();
        RunToEndOfRound();

        UIControl* ui = Ui();
        EXPECT_EQ(ui->winLoseText->text, c.lose ? "GAME OVER" : "YOU WON");
        EXPECT_EQ(Active(ui->ButtonGroup_levelMode), !c.lose);
        EXPECT_EQ(Active(ui->ButtonGroup_failedLevelMode), c.lose);
        // the keys start on the next level after a win, on another try after a loss
        const GameObject* focused = FocusOwner::FocusedObject();
        EXPECT_EQ(focused ? focused->name() : "", c.lose ? "ReplayButton" : "NextLevelButton");
        EXPECT_EQ(ui->displaystars->messages, c.lines);
        EXPECT_EQ(ui->displaystars->numOfStars, std::max(c.stars, 0));
        EXPECT_EQ(Store::HasKey("level-1"), c.stars > 0);
        if (c.stars > 0) {
            EXPECT_EQ(Store::GetInt("level-1"), c.stars);
        }
        // each star grows with its own chime, then the win or loss sounds play once
        EXPECT_EQ(SoundsOf("star_1"), c.stars >= 1 ? 1 : 0);
        EXPECT_EQ(SoundsOf("star_2"), c.stars >= 2 ? 1 : 0);
        EXPECT_EQ(SoundsOf("star_3"), c.stars >= 3 ? 1 : 0);
        EXPECT_EQ(SoundsOf("win_tune"), c.lose ? 0 : 1);
        EXPECT_EQ(SoundsOf("lose_tune"), c.lose ? 1 : 0);
        for (int i = 0; i < 3; ++i) {
            Vector3 scale = ui->displaystars->starObjs[i].Get()->transform().localScale();
            if (i < c.stars)
                EXPECT_EQ(scale, ui->displaystars->originalScale[i]) << "star " << i + 1;
            else
                EXPECT_EQ(scale, Vector3(0)) << "star " << i + 1;
        }
        // the grid's record of the level: its win or loss, and the next level opened by a star
        EXPECT_EQ(LevelManager::GetNumberOfWins(1), c.lose ? 0 : 1);
        EXPECT_EQ(LevelManager::GetNumberOfLoses(1), c.lose ? 1 : 0);
        EXPECT_EQ(LevelManager::IsUnlocked(2), c.stars > 0);
    }
}

TEST_F(InGameScreenTest, ABetterResultReplacesAWorseOneAndNeverTheReverse) {
    struct Case {
        int stored, hitWithLastBall, touchedWithLastBall, kept;
    };
    for (Case c : {Case{2, 3, 1, 3}, Case{3, 0, 0, 3}, Case{0, 3, 0, 2}}) {
        SCOPED_TRACE(c.stored);
        Start();
        Store::SetInt("level-12", c.stored);
        Store::SetInt("BestScore", 5);
        ASSERT_TRUE(LoadInline(
            R"({"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0.5, 0.8, 3]}]})",
            "level-12"));
        Frames(1);
        GameController::numberOfTargetsHitWithCurrentBall = c.hitWithLastBall;
        GameController::numberOfTargetsCollidedWithCurrentBall = c.touchedWithLastBall;
        RunToEndOfRound();
        EXPECT_EQ(Store::GetInt("level-12"), c.kept);
        // one point is below the best score, which stays
        EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 1);
        EXPECT_EQ(World::Find("LevelScorePoints")->GetComponent<TextMesh>()->text, "1 POINT");
        EXPECT_EQ(Store::GetInt("BestScore"), 5);
    }
}

TEST_F(InGameScreenTest, TheBackKeyPausesAndResumesDuringPlayAndGoesHomeAfterTheRound) {
    Start();
    ASSERT_TRUE(LoadInline(kStandingCan));
    GameSeconds(2.5);
    UIControl* ui = Ui();
    GameObject* board = ui->pauseBoard.Get();
    ASSERT_FALSE(board->activeSelf());

    BackKey();
    EXPECT_TRUE(GameController::GamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_TRUE(Active(ui->fullBlackTransBackGround));
    // the board slides to the middle of the screen in half a second of real time
    Frames(35);
    EXPECT_EQ(board->transform().position(), ui->cameraPosition);

    BackKey();
    EXPECT_FALSE(GameController::GamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    EXPECT_FALSE(Active(ui->fullBlackTransBackGround));
    Frames(40);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_TRUE(ScenesRequested().empty());

    LoseRound();
    RunToEndOfRound();
    BackKey();
    EXPECT_FALSE(GameController::GamePaused);
    EXPECT_EQ(ScenesRequested(), std::vector<std::string>{"TitleScene via LoadingScene"});
}

TEST_F(InGameScreenTest, TheTutorialHintShowsOnAFirstRoundUntilTheFirstThrow) {
    struct Case {
        const char* scene;
        int bestScore;
        bool hint;
    };
    for (Case c : {Case{"level-3", 0, true}, Case{"level-1", 9, true}, Case{"level-3", 9, false}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.bestScore));
        Start();
        Store::SetInt("BestScore", c.bestScore);
        ASSERT_TRUE(LoadInline(kStandingCan, c.scene));
        GameSeconds(1.9);
        EXPECT_FALSE(Ui()->tutorialObjectInstance);
        GameSeconds(0.2);
        GameObject* hint = Ui()->tutorialObjectInstance.Get();
        ASSERT_EQ(hint != nullptr, c.hint);
        if (!hint) continue;
        EXPECT_TRUE(hint->activeInHierarchy());
        ASSERT_NE(WaitForBall(), nullptr);
        SwipeUp(1.5f);
        EXPECT_FALSE(hint->activeSelf());
        EXPECT_FALSE(Ui()->tutorialObjectInstance);
    }
}

TEST_F(InGameScreenTest, TheEndButtonsLeadOnThroughTheLoadingScreen) {
    struct Case {
        const char* scene;
        const char* button;
        std::string request;
    };
    const std::vector<Case> cases = {
        {"level-4", "ButtonGroup_levelMode/NextLevelButton", "level-5 via LoadingScene"},
        {"level-4", "ButtonGroup_levelMode/ReplayButton", "level-4 via LoadingScene"},
        // after the last level the game is won, with no ad and no loading screen in between
        {"level-76", "ButtonGroup_levelMode/NextLevelButton", "GameWonScene"},
        // casual play has no next level: its next round is casual again
        {"casualMode", "ButtonGroup_levelMode/NextLevelButton", "casualMode via LoadingScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        trace.events.clear();
        Start();
        // The last level past the start-up gate, its interstitial loaded: only the last-level
        // rule keeps the ad away. The other rows end inside the first 150 s, so none comes.
        const bool last = std::string(c.scene) == "level-76";
        if (last) Clock::Get().realTime = 151;
        ASSERT_TRUE(LoadInline("", c.scene));
        RunToEndOfRound();
        EXPECT_FALSE(Ui()->CanDisplayAD());
        EXPECT_EQ(Ui()->CanShowInterstitial(false), last) << "the gate itself";
        EXPECT_TRUE(trace.OfType("transition").empty());
        Click(std::string("Level/ScreenController/LevelScoreCard/") + c.button);
        GameSeconds(1);
        EXPECT_EQ(ScenesRequested(), std::vector<std::string>{c.request});
    }
}

TEST_F(InGameScreenTest, ThePauseButtonPausesAndResumeGoesOnAtPlaySpeed) {
    Start();
    ASSERT_TRUE(LoadInline(kStandingCan));
    GameSeconds(2.5);
    Click("PauseButton");
    EXPECT_TRUE(GameController::GamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Frames(40);
    GameObject* board = Ui()->pauseBoard.Get();
    ASSERT_TRUE(board->activeSelf());
    EXPECT_EQ(board->transform().position(), Ui()->cameraPosition);

    Click("PauseBoard/ResumeButton");
    EXPECT_FALSE(GameController::GamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    GameSeconds(1);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_FALSE(GameController::GamePaused);
    EXPECT_TRUE(ScenesRequested().empty());
}

TEST_F(InGameScreenTest, RestartingDuringPlayGoesThroughTheLoadingScreen) {
    struct Case {
        bool fromPauseBoard;
        const char* button;
    };
    for (Case c : {Case{false, "InGameRestartButton"}, Case{true, "PauseBoard/RestartButton"}}) {
        SCOPED_TRACE(c.button);
        trace.events.clear();
        Start();
        ASSERT_TRUE(LoadInline(kStandingCan, "level-3"));
        GameSeconds(3);
        if (c.fromPauseBoard) {
            BackKey();
            Frames(40);
        }
        Click(c.button);
        GameSeconds(1);
        EXPECT_EQ(ScenesRequested(), std::vector<std::string>{"level-3 via LoadingScene"});
        // the restarted round sets its play speed with its first ball, as a round from the
        // title does, whatever speed the pause board had left
        ASSERT_NE(WaitForBall(), nullptr);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    }
}

TEST_F(InGameScreenTest, TheOptionsDialogHoldsTheKeysAndEverySettingOutlivesARestart) {
    const std::string kWithMusic = std::string(kStandingCan) + R"(, {"prefab": "MusicManager"})";
    Start();
    ASSERT_TRUE(LoadInline(kWithMusic));
    GameSeconds(2.5);
    BackKey();
    Frames(40);
    Click("PauseBoard/OptionsButton");
    Frames(5);
    GameObject* dialog = Obj("OptionsDialog");
    ASSERT_EQ(ModalStack::Front(), dialog);
    EXPECT_TRUE(Obj("OptionsDialog/Panel")->activeSelf());
    EXPECT_EQ(Word("SoundToggle"), "ON");
    EXPECT_EQ(Word("AimGuideToggle"), "OFF");
    EXPECT_EQ(Word("RenderScaleToggle"), "AUTO");

    // by keys: the focus starts on the sound switch; Return switches it, Right goes to its
    // slider, where Left lowers the volume a tenth at a time; the pause board's resume button
    // behind takes none of it
    Key(KeyCode::Return, 3);
    EXPECT_FALSE(SoundFxManager::GetInstance()->IsOn());
    EXPECT_EQ(Word("SoundToggle"), "OFF");
    Key(KeyCode::RightArrow, 3);
    Key(KeyCode::LeftArrow, 3);
    Key(KeyCode::LeftArrow, 3);
    EXPECT_FLOAT_EQ(Store::GetFloat("soundVolume"), 0.8f);
    EXPECT_TRUE(GameController::GamePaused);
    EXPECT_EQ(ModalStack::Front(), dialog);

    // by taps and a drag: music off and all the way down, the aim guide, reduced motion and
    // the full render scale on
    Click("OptionsDialog/Panel/MusicRow/MusicToggle");
    ScriptedEvent drag;
    drag.type = ScriptedEvent::Type::Drag;
    drag.target = "OptionsDialog/Panel/MusicRow/MusicVolume";
    drag.toTarget = "OptionsDialog/Panel/MusicRow/MusicToggle";
    drag.frame = Time::frameCount() + 1;
    runtime->scriptedInput()->Add(drag);
    Frames(15);
    for (const char* row : {"AimGuideRow/AimGuideToggle", "ReducedMotionRow/ReducedMotionToggle",
                            "RenderScaleRow/RenderScaleToggle"})
        Click(std::string("OptionsDialog/Panel/") + row);
    // a second press switches back, a third on again
    Click("OptionsDialog/Panel/AimGuideRow/AimGuideToggle");
    EXPECT_EQ(Word("AimGuideToggle"), "OFF");
    EXPECT_FALSE(PlayerOptions::AimGuide());
    Click("OptionsDialog/Panel/AimGuideRow/AimGuideToggle");
    // stored as the audio services have always kept theirs, the rest beside them
    EXPECT_EQ(Store::GetString("soundIsOn"), "false");
    EXPECT_EQ(Store::GetString("musicIsOn"), "false");
    EXPECT_FLOAT_EQ(Store::GetFloat("musicVolume", -1), 0.0f);
    EXPECT_EQ(Store::GetString("aimGuideIsOn"), "true");
    EXPECT_EQ(Store::GetString("reducedMotionIsOn"), "true");
    EXPECT_EQ(Store::GetString("renderScale"), "full");

    // the back key closes it alone: the round stays paused behind its board
    BackKey();
    EXPECT_FALSE(ModalStack::IsUp(*dialog));
    EXPECT_FALSE(Obj("OptionsDialog/Panel")->activeSelf());
    EXPECT_EQ(ModalStack::Front(), Ui()->pauseBoard.Get());
    EXPECT_TRUE(GameController::GamePaused);

    // a new run of the game from the same saved state: every setting in force and shown
    Start();
    ASSERT_TRUE(LoadInline(kWithMusic));
    GameSeconds(2.5);
    EXPECT_FALSE(SoundFxManager::GetInstance()->IsOn());
    EXPECT_FLOAT_EQ(SoundFxManager::GetInstance()->globalVolume, 0.8f);
    EXPECT_FALSE(MusicManager::GetInstance()->IsOn());
    EXPECT_TRUE(PlayerOptions::AimGuide());
    EXPECT_TRUE(PlayerOptions::ReducedMotion());
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Full);
    BackKey();
    Frames(40);
    Click("PauseBoard/OptionsButton");
    Frames(5);
    EXPECT_EQ(Word("SoundToggle"), "OFF");
    EXPECT_EQ(Word("MusicToggle"), "OFF");
    EXPECT_EQ(Word("AimGuideToggle"), "ON");
    EXPECT_EQ(Word("ReducedMotionToggle"), "ON");
    EXPECT_EQ(Word("RenderScaleToggle"), "FULL");
    EXPECT_FLOAT_EQ(Slider("SoundVolume"), 80.0f);
    EXPECT_FLOAT_EQ(Slider("MusicVolume"), 0.0f);
    // no window here can fill the display: no row for it
    EXPECT_FALSE(Obj("OptionsDialog/Panel/FullScreenRow")->activeSelf());
}

TEST_F(InGameScreenTest, ATransitionCoversTheScreenTellsItsListenerAndGoesOnThroughLoading) {
    Start();
    ASSERT_TRUE(LoadInline(""));
    RunToEndOfRound();
    UIControl* ui = Ui();
    HideEndButtons(ui);
    auto* cover = World::Find("Level/ScreenController/Transition")
                      ->GetComponent<ScreenTransition>()
                      ->cover.Get();
    // the ad path after the stars: covered, the interstitial asked for (by name, at the middle
    // of the transition), then the end buttons
    ui->resultOfCanDisplayAdCheckBeforeShowingFinalScoreCard = true;
    ui->OnStarAnimationsComplete();
    const auto asked = trace.OfType("transition");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Get("mid"), "ShowInterstitial");
    EXPECT_EQ(asked[0].Get("end"), "showEndLevelButtons");
    double start = Time::realtimeSinceStartup();
    EXPECT_TRUE(cover->gameObject().activeSelf());
    while (Time::realtimeSinceStartup() - start < 0.5) Frames(1);
    EXPECT_NEAR(cover->color().a, 1.0f, 0.05f);
    EXPECT_FALSE(EndButtonsShown());
    while (Time::realtimeSinceStartup() - start < 0.5 + 1.0 + 0.25 + 0.3) Frames(1);
    EXPECT_TRUE(EndButtonsShown());
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_TRUE(ScenesRequested().empty());

    // with a scene to go to, the covered screen goes on through the loading screen
    ui->GenericTransition(0.2f, 0.2f, 0.1f, 0.1f, &ui->gameObject(), "", "", "level-1", "Again");
    GameSeconds(1);
    EXPECT_EQ(ScenesRequested(), std::vector<std::string>{"level-1 via LoadingScene"});
}
