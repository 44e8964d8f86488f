// Game events with and without handlers, and the camera shake's 2 s guard.
#include "gameplay/GameEventManager.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/shakeCamera.h"
#include "platform/Tween.h"
#include "screens/LoadingScreenController.h"

// Drives the static game events and the camera shake directly, without playing a round. The first
// test fires the events before it adds handlers, with one on each, and after removing them all,
// and checks that the state name changes every time while the handlers run only when attached. The
// second sends the shake message at chosen level times and reads back the time of the last shake
// and the running tweens. Both rest on static state, so the order of the steps matters.
TEST_F(RoundTest, GameEventsChangeTheirStateWithOrWithoutHandlers) {
    Start();
    ASSERT_TRUE(LoadInline("", "level-7"));
    Frames(1);
    EXPECT_EQ(GameEventManager::state, "GameStateGenerating");

    GameEventManager::TriggerGameOverWin();
    EXPECT_EQ(GameEventManager::state, "GameStateGameOverWin");
    GameEventManager::TriggerGameOverLost();
    EXPECT_EQ(GameEventManager::state, "GameStateGameOverLost");

    int calls = 0;
    GameObject* seen = nullptr;
    for (auto* e : {&GameEventManager::GameStart, &GameEventManager::GameOverLost,
                    &GameEventManager::GameOverWin, &GameEventManager::GameInitialize,
                    &GameEventManager::GamePause, &GameEventManager::GameUnpause})
        e->Add([&] { ++calls; });
    // This event hands its object to the handler, so it is checked by the object received and
    // stays out of the count of six.
    GameEventManager::ObjectStarted.Add([&](GameObject* o) { seen = o; });
    // Moves the clock on, so the start time checked below is that of the trigger and not of the
    // level's load.
    GameSeconds(0.5);
    GameEventManager::TriggerGameStart();
    EXPECT_EQ(GameEventManager::state, "GameStatePlaying");
    EXPECT_FLOAT_EQ(GameEventManager::timeWhenGameActionStarted, static_cast<float>(Time::time()));
    EXPECT_EQ(LoadingScreenController::nextSceneName, "level-7");
    GameEventManager::TriggerGameInitialize();
    GameEventManager::TriggerGamePause();
    GameEventManager::TriggerGameUnpause();
    GameEventManager::TriggerGameOverWin();
    GameEventManager::TriggerGameOverLost();
    GameObject* card = World::Find("Level/GUI/scoreCard");
    GameEventManager::TriggerObjectStartedEvent(card);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(seen, card);

    GameEventManager::dialogIsVisible = true;
    // The handlers refer to locals of this test, so they must be gone from the static events
    // before it returns.
    GameEventManager::RemoveAllDelegates();
    EXPECT_FALSE(GameEventManager::dialogIsVisible);
    // Cleared so that a handler left behind would show by setting it again.
    seen = nullptr;
    GameEventManager::TriggerGameStart();
    GameEventManager::TriggerGamePause();
    GameEventManager::TriggerGameOverWin();
    GameEventManager::TriggerObjectStartedEvent(card);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(GameEventManager::state, "GameStateGameOverWin");
}

TEST_F(RoundTest, TheCameraShakesAtMostOnceInTwoSecondsOfLevelTime) {
    Start();
    ASSERT_TRUE(LoadInline(""));
    GameObject* cam = World::Find("Level/Main Camera");
    ASSERT_NE(cam, nullptr);
    // Takes a point in level time, not a duration, so calls must go forward in time. It returns
    // the time of the last shake, which stays the same when the guard refuses one.
    auto shakeAt = [&](double levelTime) {
        GameSeconds(levelTime - Time::timeSinceLevelLoad());
        World::SendMessage(*cam, "shakeCam");
        return shakeCamera::lastTime;
    };
    // within 2 s of the level's start nothing shakes
    EXPECT_EQ(shakeAt(1.0), 0.0f);
    EXPECT_EQ(Tweens::Count(*cam), 0);

    float first = shakeAt(3.0);
    // The clock moves in frames of 25 ms, so the shake may come up to one frame late.
    EXPECT_NEAR(first, 3.0f, 0.03f);
    EXPECT_EQ(Tweens::Count(*cam), 1);
    // One second after the shake at 3.0, so it is refused and the stored time stays.
    EXPECT_EQ(shakeAt(4.0), first);
    // The guard counts from the last real shake: 5.5 is 2.5 s after 3.0. Had the refused call at
    // 4.0 restarted it, only 1.5 s would have passed and this one would be refused too.
    float third = shakeAt(5.5);
    EXPECT_NEAR(third, 5.5f, 0.03f);
}
