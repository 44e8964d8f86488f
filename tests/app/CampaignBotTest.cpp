// The campaign bot plays levels 1 to 3 from the first scene through the real screens and leaves
// the store as a player's would be; each of its rounds plays the same alone; after the game's
// last level it reaches the game-won screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/CampaignBot.h"
#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Time.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

namespace fs = std::filesystem;

namespace {
/// A round of the level alone, from --scene, aiming with the seed given.
RoundOutcome PlayAlone(int level, std::uint64_t aimSeed) {
    fs::path dataDir = FreshTempDir("tincan-campaign-alone");
    RoundOutcome out;
    {
        AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.botSeed = static_cast<std::int64_t>(aimSeed);
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        EXPECT_TRUE(runtime.engine().LoadSceneNow("level-" + std::to_string(level)));
        while (!runtime.bot()->outcome().finished && Time::time() < 180)
            runtime.engine().RunFrame();
        out = runtime.bot()->outcome();
    }
    fs::remove_all(dataDir);
    return out;
}

CampaignReport RunFrom(const std::string& scene, int first, int last, const fs::path& dataDir,
                       bool byKeys = false, const std::function<void()>& prepare = {}) {
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    GameRuntime runtime(o);
    if (prepare) prepare();
    EXPECT_TRUE(runtime.engine().LoadSceneNow(scene));
    CampaignBot bot(runtime.engine(), *runtime.scriptedInput(), first, last, -1, byKeys);
    CampaignReport report = bot.Run();
    runtime.engine().Quit();
    return report;
}
}  // namespace

TEST(CampaignBotTest, TheRangeIsTwoLevelNumbersInOrder) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    for (Case c :
         {Case{"1-3", true, 1, 3}, Case{"76-76", true, 76, 76}, Case{"3-1", false, 0, 0},
          Case{"0-3", false, 0, 0}, Case{"1-77", false, 0, 0}, Case{"1", false, 0, 0},
          Case{"-3", false, 0, 0}, Case{"1-3x", false, 0, 0}, Case{"99999999999-1", false, 0, 0}}) {
        SCOPED_TRACE(c.text);
        int first = 0, last = 0;
        EXPECT_EQ(CampaignBot::ParseRange(c.text, first, last), c.ok);
        if (c.ok) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
}

TEST(CampaignBotTest, LevelsOneToThreeArePlayedThroughTheScreens) {
    fs::path dataDir = FreshTempDir("tincan-campaign-bot");
    TraceCapture trace;
    CampaignReport report = RunFrom(kStartScene, 1, 3, dataDir);
    EXPECT_TRUE(report.complete) << report.SummaryJson();
    EXPECT_FALSE(report.reachedGameWon) << "level 3 is not the game's last";
    ASSERT_FALSE(report.rounds.empty());
    // the rounds come in level order, each level until it is won
    int level = 1;
    for (const CampaignRound& r : report.rounds) {
        EXPECT_EQ(r.level, level) << r.ToJson();
        if (r.won) ++level;
    }
    EXPECT_EQ(level, 4);

    // every move went through taps on the screens: the title's play button, two next buttons
    int nextTaps = 0, playTaps = 0;
    for (auto& e : trace.OfType("button click")) {
        nextTaps += e.Get("button") == "NextLevelButton";
        playTaps += e.Get("button") == "PlayButton";
    }
    EXPECT_EQ(playTaps, 1);
    EXPECT_EQ(nextTaps, 2);

    // the saved state, read afresh: stars, best score, unlocks and the win and loss counts
    {
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        for (const CampaignRound& r : report.rounds) {
            if (!r.won) continue;
            SCOPED_TRACE(r.ToJson());
            EXPECT_GE(LevelManager::GetNumberOfStars(r.level), r.stars);
            EXPECT_GE(LevelManager::GetNumberOfWins(r.level), 1);
            if (r.stars > 0) {
                EXPECT_TRUE(LevelManager::IsUnlocked(r.level + 1));
            }
        }
        int best = 0, lost1 = 0;
        for (const CampaignRound& r : report.rounds) {
            best = std::max(best, r.points);
            lost1 += r.level == 1 && !r.won;
        }
        EXPECT_EQ(Store::GetInt("BestScore"), best);
        EXPECT_EQ(LevelManager::GetNumberOfLoses(1), lost1);
    }
    fs::remove_all(dataDir);
}

// The grid opens on the next level to play (15, on its second page): the bot goes back to
// level 3's page by a swipe, or by keys stepping the grid's focus there, and starts it.
TEST(CampaignBotTest, TheGridIsPagedToTheFirstLevelOfTheRunBySwipesOrByKeys) {
    for (bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "by keys" : "by swipes");
        fs::path dataDir = FreshTempDir("tincan-campaign-bot");
        TraceCapture trace;
        CampaignReport report = RunFrom("TitleScene", 3, 3, dataDir, byKeys, [] {
            Store::SetString("GDPR_npa", "npa");
            for (int level = 1; level <= 14; ++level) {
                LevelManager::SetNumberOfStars(level, 3);
                LevelManager::AddWinningGame(level);
            }
        });
        EXPECT_TRUE(report.complete) << report.SummaryJson();
        ASSERT_FALSE(report.rounds.empty());
        EXPECT_EQ(report.rounds.front().level, 3);
        bool swiped = false, keyed = false;
        for (auto& e : trace.OfType("page shown")) swiped = swiped || e.Get("page") == "Page1";
        for (auto& e : trace.OfType("key")) keyed = keyed || e.Get("key") == "LeftArrow";
        EXPECT_TRUE(swiped) << "page 1 came into view";
        EXPECT_EQ(keyed, byKeys);
        fs::remove_all(dataDir);
    }
}

TEST(CampaignBotTest, EachRoundPlaysTheSameAloneWithTheSeedItNames) {
    // Levels 2 and 3 come through the next button after a round: they must play as they do
    // from --scene, or a round lost in a run could not be looked at alone.
    fs::path dataDir = FreshTempDir("tincan-campaign-bot");
    CampaignReport report = RunFrom(kStartScene, 1, 3, dataDir);
    ASSERT_GE(report.rounds.size(), 3u) << report.SummaryJson();
    for (const CampaignRound& r : report.rounds) {
        SCOPED_TRACE(r.ToJson());
        RoundOutcome alone = PlayAlone(r.level, r.aimSeed);
        EXPECT_EQ(alone.won, r.won);
        EXPECT_EQ(alone.points, r.points);
        EXPECT_EQ(alone.ballsUsed, r.ballsUsed);
        EXPECT_EQ(alone.Stars(), r.stars);
    }
    fs::remove_all(dataDir);
}

TEST(CampaignBotTest, TheGamesLastLevelLeadsToTheGameWonScreen) {
    fs::path dataDir = FreshTempDir("tincan-campaign-bot");
    CampaignReport report = RunFrom("level-76", 76, 76, dataDir);
    EXPECT_TRUE(report.complete) << report.SummaryJson();
    EXPECT_TRUE(report.reachedGameWon) << report.SummaryJson();
    ASSERT_FALSE(report.rounds.empty());
    EXPECT_TRUE(report.rounds.back().won);
    // a lost round is tried again with the next seed, not the same aim once more
    for (std::size_t i = 0; i < report.rounds.size(); ++i)
        EXPECT_EQ(report.rounds[i].aimSeed, report.rounds[0].aimSeed + i);
    fs::remove_all(dataDir);
}

// The whole campaign as a table: every round, reached through the screens after all the rounds
// before it, against the same level played alone with the seed it names. A level that plays
// differently after others (a broadphase that remembers, a clock or stream not started again)
// shows up as a row here.
TEST(CampaignBotTest, EveryRoundOfTheWholeCampaignPlaysTheSameAlone) {
    fs::path dataDir = FreshTempDir("tincan-campaign-bot");
    CampaignReport report = RunFrom(kStartScene, 1, GameController::numberOfLevels, dataDir);
    ASSERT_TRUE(report.complete) << report.SummaryJson();
    ASSERT_GE(report.rounds.size(), static_cast<std::size_t>(GameController::numberOfLevels));
    std::string table;
    int same = 0;
    for (const CampaignRound& r : report.rounds) {
        RoundOutcome alone = PlayAlone(r.level, r.aimSeed);
        bool agrees = alone.won == r.won && alone.points == r.points &&
                      alone.ballsUsed == r.ballsUsed && alone.Stars() == r.stars;
        same += agrees ? 1 : 0;
        if (!agrees) table += "\n  in the run " + r.ToJson() + "\n  alone      " + alone.ToJson();
    }
    EXPECT_EQ(same, static_cast<int>(report.rounds.size()))
        << same << " of " << report.rounds.size() << " rounds play the same alone:" << table;
    fs::remove_all(dataDir);
}

TEST(CampaignBotTest, ByKeysEveryRoundIsAimedAndThrownWithKeysAlone) {
    fs::path dataDir = FreshTempDir("tincan-campaign-keys");
    TraceCapture trace;
    CampaignReport report = RunFrom(kStartScene, 1, 3, dataDir, true);
    EXPECT_TRUE(report.complete) << report.SummaryJson();
    // inside a round, from its scene's load to its result, no pointer event at all
    std::string scene;
    bool inRound = false;
    int throws = 0;
    for (const TraceEvent& e : trace.events) {
        if (e.type == "scene loaded") {
            scene = e.Get("scene");
            inRound = scene.rfind("level-", 0) == 0;
        }
        if (e.type == "round result") inRound = false;
        if (e.type == "ball thrown") {
            EXPECT_EQ(e.Get("input"), "keys") << scene;
            ++throws;
        }
        EXPECT_FALSE(inRound && e.type == "pointer") << scene << " frame " << e.frame;
    }
    EXPECT_GE(throws, 3);
    fs::remove_all(dataDir);
}

namespace {
// Ends the run after a while, so a run that would never stop still comes back to the test.
struct QuitAfter : EngineSubsystem {
    QuitAfter(Engine& e, long long frames) : engine(e), lastFrame(frames) {}
    void EndFrame() override {
        if (Time::frameCount() >= lastFrame) engine.Quit();
    }
    Engine& engine;
    long long lastFrame;
};
}  // namespace

// A bot whose input reaches nothing (its events go to a queue the game never reads) is stuck in
// its round: no throw goes, no target scores. The run ends a minute of the round's game time
// later (1.5 times faster than frames while it plays), or, with the round paused so that its
// clock stands still, a minute of frames later, saying where.
TEST(CampaignBotTest, ARoundWhereNothingHappensForAMinuteEndsTheRun) {
    struct Case {
        const char* name;
        bool paused;
        long long stopsAfter, stopsBy;  // frames after the bot starts
    };
    for (const Case& c :
         {Case{"in play", false, 60 * 40, 60 * 60}, Case{"paused", true, 60 * 60, 60 * 60 + 400}}) {
        SCOPED_TRACE(c.name);
        fs::path dataDir = FreshTempDir("tincan-campaign-stuck");
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        Engine& engine = runtime.engine();
        ASSERT_TRUE(engine.LoadSceneNow("level-1"));
        if (c.paused) {
            ScriptedEvent esc;
            esc.type = ScriptedEvent::Type::KeyDown;
            esc.key = KeyCode::Escape;
            esc.frame = Time::frameCount() + 200;
            runtime.scriptedInput()->Add(esc);
        }
        ScriptedInput nowhere;
        QuitAfter guard(engine, Time::frameCount() + 4 * 60 * 60);
        engine.AddSubsystem(&guard);
        const long long start = Time::frameCount();
        CampaignBot bot(engine, nowhere, 1, 1);
        CampaignReport report = bot.Run();
        engine.RemoveSubsystem(&guard);
        EXPECT_FALSE(report.complete);
        EXPECT_TRUE(report.rounds.empty());
        EXPECT_NE(report.stoppedBecause.find("nothing happened for a minute in level-1"),
                  std::string::npos)
            << report.SummaryJson();
        EXPECT_GT(Time::frameCount() - start, c.stopsAfter);
        EXPECT_LT(Time::frameCount() - start, c.stopsBy);
        engine.Quit();
        fs::remove_all(dataDir);
    }
}
