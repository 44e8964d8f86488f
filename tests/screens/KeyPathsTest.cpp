// Screens by keys alone, as with a TV remote: each path is a list of keys and, after each, the
// button the ring must be on (or the scene that must come). Then the modal stack: a dialog over
// a dialog takes the keys, and the back key closes the front one only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "app/PlayBot.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/UIControl.h"
#include "platform/Device.h"
#include "platform/FocusOwner.h"
#include "platform/KeyValueStore.h"
#include "platform/ModalStack.h"
#include "services/GameServicesPanel.h"

namespace {
struct Step {
    KeyCode key;
    /// The object the ring is on afterwards, or "scene:NAME" for the scene that must come.
    const char* then;
};

struct KeyPath {
    const char* name;
    const char* scene;
    int levelsWon;
    std::vector<Step> steps;
};

class KeyPathsTest : public MenuTest {
protected:
    static std::string Ringed() {
        GameObject* f = FocusOwner::RingShown() ? FocusOwner::FocusedObject() : nullptr;
        return f ? f->name() : "";
    }
    void Walk(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            Key(s.key, 40);
            const std::string then = s.then;
            if (then.rfind("scene:", 0) == 0) {
                ASSERT_TRUE(WaitForScene(then.substr(6))) << then;
                Frames(30);
            } else {
                EXPECT_EQ(Ringed(), then) << "after key " << static_cast<int>(s.key);
            }
        }
    }
};

TEST_F(KeyPathsTest, ScreensByKeysAlone) {
    const KeyPath paths[] = {
        // Four levels won: Return on the title opens the grid with the ring on level 5, shown at
        // once, and Return starts it.
        {"title, grid, level 5",
         "TitleScene",
         4,
         {{KeyCode::Return, "scene:WorldSelectScene"},
          {KeyCode::DownArrow, "level-7"},
          {KeyCode::UpArrow, "level-5"},
          {KeyCode::Return, "scene:level-5"}}},
        // Escape in a round: the pause board comes with its ring on Resume at once; SHOW ME is
        // below the row of three; a dead end keeps the ring; back resumes.
        {"pause board",
         "level-1",
         0,
         {{KeyCode::Escape, "ResumeButton"},
          {KeyCode::UpArrow, "ResumeButton"},
          {KeyCode::DownArrow, "HomeButton"},
          {KeyCode::RightArrow, "OptionsButton"},
          {KeyCode::DownArrow, "ShowMeButton"},
          {KeyCode::DownArrow, "ShowMeButton"},
          {KeyCode::UpArrow, "HomeButton"},
          {KeyCode::Escape, ""}}},
        // The title's help button is the foot of the play menu: Down there keeps the ring.
        {"title's foot",
         "TitleScene",
         0,
         {{KeyCode::DownArrow, "PlayButton"},
          {KeyCode::DownArrow, "CasualButton"},
          {KeyCode::DownArrow, "HelpButton"},
          {KeyCode::DownArrow, "HelpButton"},
          {KeyCode::Return, "MainMenuButton"},
          {KeyCode::Escape, "HelpButton"}}},
        // The games-service card: signed in by Return, the card by Return, its tabs by arrows;
        // the back key closes the card and the ring is back on the title.
        {"services card",
         "TitleScene",
         0,
         {{KeyCode::UpArrow, "PlayButton"},
          {KeyCode::UpArrow, "LoginGameServiceButton"},
          {KeyCode::Return, "LeaderboardButton"},
          {KeyCode::Return, "LeaderboardTab"},
          {KeyCode::RightArrow, "AchievementsTab"},
          {KeyCode::Escape, "LeaderboardButton"}}},
    };
    for (const KeyPath& path : paths) {
        SCOPED_TRACE(path.name);
        Start();
        for (int level = 1; level <= path.levelsWon; ++level) {
            LevelManager::SetNumberOfStars(level, 3);
            LevelManager::AddWinningGame(level);
        }
        Open(path.scene);
        Frames(150);  // a round's screen opens after two seconds
        Walk(path.steps);
    }
}

// The pause board slides in from above, its lower buttons first: the focus waits for Resume,
// the button the board opens on, rather than resting a few frames on Restart (or on the button
// it had last time), where a quick Return would have restarted the round.
TEST_F(KeyPathsTest, ThePauseBoardFocusWaitsForResumeWhileItSlidesIn) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first pause" : "second pause, after moving to Options");
        if (visit == 0) {
            Start();
            Open("level-1");
            Frames(150);
        }
        trace.events.clear();
        Key(KeyCode::Escape, 1);
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            GameObject* f = FocusOwner::FocusedObject();
            EXPECT_TRUE(!f || f->name() == "ResumeButton") << "frame " << i << ": " << f->name();
        }
        EXPECT_EQ(Ringed(), "ResumeButton");
        for (auto& e : trace.OfType("focus"))
            EXPECT_NE(e.Get("object").find("ResumeButton"), std::string::npos) << e.Get("object");
        Key(KeyCode::DownArrow, 10);
        Key(KeyCode::RightArrow, 10);  // down from Home is SHOW ME
        EXPECT_EQ(Ringed(), "OptionsButton");
        Key(KeyCode::Escape, 60);  // resumes
    }
    // Return while the board still slides in presses nothing (neither Restart nor Options);
    // once Resume is in the ring, Return resumes.
    Key(KeyCode::Escape, 14);
    Key(KeyCode::Return, 60);
    EXPECT_TRUE(trace.OfType("scene requested").empty());
    EXPECT_EQ(Ringed(), "ResumeButton");
    Key(KeyCode::Return, 60);
    EXPECT_FALSE(GameController::GamePaused);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "level-1");
}

// After a round the end card takes the keys: Next after a win (the ring on it), Return starts
// the next level.
TEST_F(KeyPathsTest, TheEndCardOfAWonRoundLeadsOnByReturn) {
    options.autoplay = true;
    Start();
    Open("level-1");
    for (int i = 0; i < 60 * 120 && !runtime->bot()->outcome().finished; ++i) Frames(1);
    ASSERT_TRUE(runtime->bot()->outcome().won) << "level 1 is won by the bot";
    UIControl* ui = World::FindObjectOfType<UIControl>();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 60 * 10 && !ui->ButtonGroup_levelMode->activeSelf(); ++i) Frames(1);
    Frames(30);
    EXPECT_EQ(ModalStack::Front(), ui->leveScoreCard.Get());
    ASSERT_NE(FocusOwner::FocusedObject(), nullptr);
    EXPECT_EQ(FocusOwner::FocusedObject()->name(), "NextLevelButton");
    Key(KeyCode::LeftArrow, 20);  // the bot threw by pointer: the first key shows the ring
    EXPECT_EQ(Ringed(), "NextLevelButton");
    Key(KeyCode::LeftArrow, 20);
    EXPECT_EQ(Ringed(), "ReplayButton");
    Key(KeyCode::RightArrow, 20);
    Key(KeyCode::Return, 5);
    EXPECT_TRUE(WaitForScene("level-2"));
}

// A dialog over a dialog: the options dialog over the pause board has the keys (the board's
// buttons around it take none), the back key closes it alone and the ring comes back to the
// button that opened it; a second back resumes the round.
TEST_F(KeyPathsTest, ADialogOverADialogTakesTheKeysAndBackClosesTheFrontOne) {
    Start();
    Open("level-1");
    Frames(150);
    UIControl* ui = World::FindObjectOfType<UIControl>();
    ASSERT_NE(ui, nullptr);
    Key(KeyCode::Escape);
    Key(KeyCode::DownArrow);
    Key(KeyCode::RightArrow);
    ASSERT_EQ(Ringed(), "OptionsButton");
    Key(KeyCode::Return);
    GameObject* options = World::Find("OptionsDialog");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(ModalStack::Front(), options);
    EXPECT_EQ(ModalStack::Dialogs().size(), 2u);
    EXPECT_EQ(Ringed(), "SoundToggle");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Ringed(), "MusicToggle");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Ringed(), "SoundToggle") << "nothing of the board behind is reached";

    Key(KeyCode::Escape);
    EXPECT_FALSE(ModalStack::IsUp(*options));
    EXPECT_FALSE(World::Find("OptionsDialog/Panel"));
    EXPECT_EQ(ModalStack::Front(), ui->pauseBoard.Get());
    EXPECT_TRUE(GameController::GamePaused);
    EXPECT_EQ(Ringed(), "OptionsButton");
    Key(KeyCode::Escape, 60);
    EXPECT_FALSE(ModalStack::AnyUp());
    EXPECT_FALSE(GameController::GamePaused);
}

// A TV is driven by its remote from the start: the ring shows before any key.
TEST_F(KeyPathsTest, OnATvTheRingShowsFromTheStart) {
    options.deviceModel = "AFTB";
    Start();
    Device::SetModel("AFTB");
    Open("TitleScene");
    Frames(5);
    EXPECT_EQ(Ringed(), "PlayButton");
    Device::SetModel("");
}
}  // namespace
