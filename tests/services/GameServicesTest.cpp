// The games-service front on the title, played through the buttons: which of the three buttons
// a player sees signed in and out, sign-in that works and that fails, the stars reaching the
// service, and the state coming back after a restart from the store.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CampaignBot.h"
#include "app/GameTypes.h"
#include "app/StartScene.h"
#include "engine/games/LocalGamesService.h"
#include "platform/Device.h"
#include "platform/FocusOwner.h"
#include "platform/GamesService.h"
#include "platform/KeyValueStore.h"
#include "screens/MenuFixture.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesPanel.h"
#include "services/PlatformSpecific.h"
#include "support/EngineTest.h"

namespace {
bool Shown(const ObjectRef& button) {
    return button && button->activeSelf();
}

class GameServicesTest : public MenuTest {
protected:
    void OpenTitle() {
        Open("TitleScene");
        Frames(5);
        ASSERT_NE(GameServicesManager::GetInstance(), nullptr);
    }
    GameServicesManager& Manager() { return *GameServicesManager::GetInstance(); }
    void StoreStars(int stars) {
        for (int level = 1; stars > 0; ++level, stars -= 3)
            Store::SetInt("level-" + std::to_string(level), std::min(stars, 3));
    }
    /// A leaderboard's best (-1 when none; the first is the total stars) and how many
    /// achievements are unlocked.
    static int Best(std::size_t board = 0) {
        const auto boards = GamesService::Current()->Leaderboards();
        return boards.at(board).hasScore ? static_cast<int>(boards.at(board).best) : -1;
    }
    static int Unlocked() {
        int n = 0;
        for (const auto& a : GamesService::Current()->Achievements()) n += a.unlocked ? 1 : 0;
        return n;
    }
    void FreshData() {
        runtime.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
};

TEST_F(GameServicesTest, ButtonsFollowTheSignInStateAndTheStarsReachTheService) {
    struct Row {
        const char* what;
        const char* gamesService;
        int stars;            // stored before the title opens
        bool signedInBefore;  // an earlier run signed in, then the game was started again
        std::vector<std::string> clicks;
        bool login, leaderboard, achievement;  // the buttons shown afterwards
        bool signedIn;                         // the manager's state and the stored one
        int best;                              // the total-stars leaderboard (-1: no score)
        int unlocked;                          // achievements of the star ladder
        int failures;                          // sign-in failures the manager's listeners heard
    };
    const Row rows[] = {
        {"fresh start", "on", 0, false, {}, true, false, false, false, -1, 0, 0},
        {"sign-in reports the stars",
         "on",
         12,
         false,
         {"LoginGameServiceButton"},
         false,
         true,
         true,
         true,
         12,
         1,
         0},
        {"sign-in fails: the button comes back",
         "fail-sign-in",
         12,
         false,
         {"LoginGameServiceButton"},
         true,
         false,
         false,
         false,
         -1,
         0,
         1},
        {"signed in before the restart", "on", 35, true, {}, false, true, true, true, 35, 3, 0},
        {"signed out from the card: the records stay",
         "on",
         12,
         true,
         {"AchievementButton", "SignOutButton"},
         true,
         false,
         false,
         false,
         12,
         1,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FreshData();
        options.gamesService = row.gamesService;
        if (row.signedInBefore) {
            Start();
            OpenTitle();
            Click("LoginGameServiceButton");
            ASSERT_TRUE(Manager().IsSignedIn());
        }
        Start();
        StoreStars(row.stars);
        OpenTitle();
        int failures = 0;
        Manager().OnSignInFailedEvent.Add(this, [&failures] { ++failures; });
        for (const auto& target : row.clicks) Click(target);

        GameServicesManager& m = Manager();
        EXPECT_EQ(Shown(m.loginGameServiceButton), row.login);
        EXPECT_EQ(Shown(m.leaderboardButton), row.leaderboard);
        EXPECT_EQ(Shown(m.achievementButton), row.achievement);
        EXPECT_EQ(m.IsSignedIn(), row.signedIn);
        EXPECT_EQ(Store::GetInt(LocalGamesService::kSignedInKey, 0) == 1, row.signedIn);
        // The login press of this run stays remembered unless its sign-in failed.
        const bool pressedLogin = std::find(row.clicks.begin(), row.clicks.end(),
                                            "LoginGameServiceButton") != row.clicks.end();
        EXPECT_EQ(m.loginGameServiceButtonWasClicked, pressedLogin && row.failures == 0);
        EXPECT_EQ(Best(), row.best);
        EXPECT_EQ(Unlocked(), row.unlocked);
        EXPECT_EQ(failures, row.failures);
        EXPECT_EQ(GameServicesPanel::instance, nullptr);
        EXPECT_TRUE(NotClickable().empty());
        m.OnSignInFailedEvent.Remove(this);
    }
}

// The title brings its own manager each visit; the live one takes the new buttons over, so they
// still show the state and still answer. A round's result reaches it by name.
TEST_F(GameServicesTest, BackOnTheTitleTheLiveManagerDrivesTheNewButtons) {
    Start();
    OpenTitle();
    Click("LoginGameServiceButton");
    GameServicesManager* live = GameServicesManager::GetInstance();
    Open("WorldSelectScene");
    Frames(5);
    OpenTitle();
    EXPECT_EQ(GameServicesManager::GetInstance(), live);
    EXPECT_EQ(World::FindObjectsOfType<GameServicesManager>().size(), 1u);
    EXPECT_FALSE(Shown(live->loginGameServiceButton));
    EXPECT_TRUE(Shown(live->leaderboardButton));
    EXPECT_TRUE(Shown(live->achievementButton));
    Click("LeaderboardButton");
    ASSERT_NE(GameServicesPanel::instance, nullptr);
    EXPECT_EQ(GameServicesPanel::instance->page(), GameServicesPanel::Page::Leaderboards);

    StoreStars(20);  // six levels of three and one of two
    Store::SetInt("BestScore", 9);
    World::SendMessage(*World::Find("GameServicesManager"), "ReportProgress");
    Frames(2);
    EXPECT_EQ(Best(0), 20);
    EXPECT_EQ(Best(1), 7);
    EXPECT_EQ(Best(2), 9);
    EXPECT_EQ(Unlocked(), 2);
}

// A round won through the screens reaches the service: its stars are the new total.
TEST_F(GameServicesTest, ARoundsResultIsReportedWhenItIsStored) {
    Start();
    Store::SetInt(LocalGamesService::kSignedInKey, 1);  // signed in on an earlier run
    Open(kStartScene);
    CampaignBot bot(engine(), *runtime->scriptedInput(), 1, 1);
    const CampaignReport report = bot.Run();
    ASSERT_TRUE(report.complete) << report.SummaryJson();
    const int stars = Store::GetInt("level-1", 0);
    ASSERT_GT(stars, 0);
    EXPECT_EQ(Best(0), stars);
    EXPECT_EQ(Best(1), 1);
    EXPECT_EQ(Best(2), Store::GetInt("BestScore", 0));
}

// Keys as on a TV: arrows move between the card's buttons, Return presses, the back key closes
// the card and only the card (the title's back key would leave the app).
TEST_F(GameServicesTest, TheCardWorksByKeysAndItsBackKeyStaysWithIt) {
    Start();
    OpenTitle();
    Click("LoginGameServiceButton");
    Click("AchievementButton");
    ASSERT_NE(GameServicesPanel::instance, nullptr);
    GameServicesPanel& panel = *GameServicesPanel::instance;
    auto ringed = [] {
        GameObject* f = FocusOwner::RingShown() ? FocusOwner::FocusedObject() : nullptr;
        return f ? f->name() : std::string();
    };
    EXPECT_EQ(ringed(), "") << "opened by a tap: no ring";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(ringed(), "LeaderboardTab") << "the first key shows where the focus is";
    Key(KeyCode::Return);
    EXPECT_EQ(panel.page(), GameServicesPanel::Page::Leaderboards);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(ringed(), "AchievementsTab");
    Key(KeyCode::KeypadEnter);
    EXPECT_EQ(panel.page(), GameServicesPanel::Page::Achievements);
    Key(KeyCode::DownArrow);
    EXPECT_NE(ringed(), "AchievementsTab");
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    EXPECT_NE(ringed(), "") << "a dead end keeps the ring";

    Key(KeyCode::Escape);
    EXPECT_EQ(GameServicesPanel::instance, nullptr);
    EXPECT_FALSE(engine().quitRequested());
    Key(KeyCode::Escape);
    EXPECT_TRUE(engine().quitRequested());
}

// Without a proxy there is nothing to sign in to: no button shows and reports go nowhere.
class GameServicesWithoutProxyTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterAllTypes();
        EngineTest::SetUp();
    }
};

TEST_F(GameServicesWithoutProxyTest, NoButtonShowsAndNothingIsReported) {
    for (const char* name : {"LoginGameServiceButton", "LeaderboardButton", "AchievementButton"})
        World::CreateObject(name);
    auto* manager = World::CreateObject("GameServicesManager").AddComponent<GameServicesManager>();
    Frames(2);
    EXPECT_FALSE(Shown(manager->loginGameServiceButton));
    EXPECT_FALSE(Shown(manager->leaderboardButton));
    EXPECT_FALSE(Shown(manager->achievementButton));
    manager->OnLoginButtonClicked();
    manager->OnLeaderboardButtonClicked();
    manager->SubmitScore(40);
    manager->SubmiAchievement(40);
    EXPECT_FALSE(manager->IsSignedIn());
    EXPECT_FALSE(Shown(manager->leaderboardButton));
}

TEST_F(GameServicesWithoutProxyTest, PlatformSpecificHidesObjectsForTheOtherDevices) {
    struct Case {
        const char* model;
        bool android, kindle, shown;
    };
    const Case cases[] = {
        {"Pixel 7", true, false, true},
        {"Pixel 7", false, true, false},  // Kindle only
        {"Amazon KFTRWI", true, false, false},
        {"Amazon KFTRWI", false, true, false},  // Kindle only, but not for Android builds
        {"Amazon KFTRWI", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.android ? " android" : "") +
                     (c.kindle ? " kindle" : ""));
        Device::SetModel(c.model);
        GameObject& o = World::CreateObject("Only");
        auto* p = o.AddComponent<PlatformSpecific>();
        p->android = c.android;
        p->kindle = c.kindle;
        Frames(1);
        EXPECT_EQ(o.activeSelf(), c.shown);
        World::DestroyImmediate(&o);
    }
    Device::SetModel("");
}
}  // namespace
