// The ball budget and the mode come from the loaded scene's name.
#include "gameplay/GameController.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/SceneManager.h"

namespace {
// Loads a one-can scene under various names and checks the mode, level number and ball count that
// the game derives from each name. The round's state lives in static members, which outlast a
// scene. The second test therefore fills them with leftovers and loads another scene, to show that
// a new round resets them.
struct BudgetCase {
    const char* scene;
    bool debug;
    GameController::GameModes mode;
    int level;
    int balls;
};

// The rows sit on both sides of each step: 20 and 21 go from 3 balls to 4, 45 and 46 from 4 to 5,
// and 76 is the last level recognised. Debug raises a level to 25 balls but leaves casual play at
// 10.
const BudgetCase kBudgets[] = {
    {"level-1", false, GameController::GameModes::levelMode, 1, 3},
    {"level-20", false, GameController::GameModes::levelMode, 20, 3},
    {"level-21", false, GameController::GameModes::levelMode, 21, 4},
    {"level-45", false, GameController::GameModes::levelMode, 45, 4},
    {"level-46", false, GameController::GameModes::levelMode, 46, 5},
    {"level-76", false, GameController::GameModes::levelMode, 76, 5},
    // contains "level" but matches no level: level -1, three balls
    {"level-77", false, GameController::GameModes::levelMode, -1, 3},
    {"casualMode", false, GameController::GameModes::casualMode, -1, 10},
    {"casualMode", true, GameController::GameModes::casualMode, -1, 10},
    {"level-46", true, GameController::GameModes::levelMode, 46, 25},
    {"level-3", true, GameController::GameModes::levelMode, 3, 25},
};
}  // namespace

TEST_F(RoundTest, BudgetAndModeFollowTheSceneName) {
    for (const BudgetCase& c : kBudgets) {
        SCOPED_TRACE(std::string(c.scene) + (c.debug ? " debug" : ""));
        Start();
        // A static flag, set on every pass before the load, so that a debug row's value does not
        // carry over into the next row.
        ScoreDisplayer::DEBUG_ENABLED = c.debug;
        ASSERT_TRUE(LoadInline(
            R"({"name": "Targets", "children": [{"prefab": "Can", "position": [0, 1.26, 4.5]}]})",
            c.scene));
        Frames(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(GameController::selectedMode, c.mode);
        EXPECT_EQ(GameController::currentLevelNumber, c.level);
        EXPECT_EQ(ScoreDisplayer::ballsLeftCount, c.balls);
        // BallBudget takes no debug argument, yet level 46 must give 5 in one row and 25 in
        // another, so the call has to be made while the flag is still set.
        EXPECT_EQ(GameController::BallBudget(c.mode, c.level), c.balls);
    }
}

TEST_F(RoundTest, ANewRoundStartsFromItsOwnBudgetAndZeroCounters) {
    Start();
    ASSERT_TRUE(LoadInline(
        R"({"name": "Targets", "children": [{"prefab": "Can", "position": [0, 1.26, 4.5]}]})",
        "level-46"));
    Frames(2);
    // what a round in progress leaves behind
    ScoreDisplayer::pointsGainedCount = 4;
    BallControl::ballUsedCount = 2;
    // Both flags are set to true, so the checks for false below can pass only if the load cleared
    // them.
    GameController::hasMissed = GameController::hasHit3InARow = true;
    GameController::numberOfMissedMovingEnemies = 1;
    ASSERT_TRUE(LoadInline(
        R"({"name": "Targets", "children": [{"prefab": "Can", "position": [0, 1.26, 4.5]}]})",
        "level-21"));
    Frames(2);
    // Level 21 has its own budget of 4; keeping level 46's count would fail here.
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 4);
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 0);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    EXPECT_FALSE(GameController::hasMissed);
    EXPECT_FALSE(GameController::hasHit3InARow);
    EXPECT_EQ(GameController::numberOfMissedMovingEnemies, 0);
    // Each scene has one can, so a count carried over from the first scene would give 2.
    EXPECT_EQ(GameController::OnScreenCansCount, 1);
}
