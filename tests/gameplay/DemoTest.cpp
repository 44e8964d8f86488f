// The game playing a round itself: SHOW ME plays a level's three-star proof, WATCH the player's
// kept best round, both from the level's first frame through the pointer's path, under the DEMO
// ribbon, keeping nothing; and the same proof comes out the same whichever way the level was
// reached.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RoundDemo.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "platform/Assets.h"
#include "platform/FocusOwner.h"
#include "platform/InputPlayback.h"
#include "platform/KeptRounds.h"
#include "screens/ScreenController.h"
#include "screens/WorldButton.h"

namespace {
struct Outcome {
    std::uint64_t hash = 1469598103934665603ull;
    int points = 0;
    int cansLeft = 0;
    bool operator==(const Outcome&) const = default;
};

/// Where every target stands and how it is turned, with the points and the cans left.
Outcome Snapshot() {
    Outcome out;
    auto mix = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) out.hash = (out.hash ^ p[i]) * 1099511628211ull;
    };
    for (auto* t : World::FindObjectsOfType<TargetControl>()) {
        Vector3 p = t->transform().position();
        Quaternion q = t->transform().rotation();
        mix(t->gameObject().name().data(), t->gameObject().name().size());
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    out.points = ScoreDisplayer::pointsGainedCount;
    out.cansLeft = GameController::OnScreenCansCount;
    return out;
}

/// The named child of an object that is shown, shown or not itself.
GameObject* Child(const char* parent, const char* name) {
    GameObject* p = World::Find(parent);
    Transform* t = p ? p->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

std::string Scene(int level) {
    return "level-" + std::to_string(level);
}

RoundTape Proof(int level) {
    RoundTape tape;
    std::string why;
    EXPECT_TRUE(InputPlayback::LoadProof(Scene(level), tape, why)) << why;
    return tape;
}
}  // namespace

class DemoTest : public RoundTest {
protected:
    /// Runs frames until a demo that is playing ends; its round as it stood then.
    Outcome UntilTheDemoEnds(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && (RoundDemo::pending() || !RoundDemo::active()); ++i)
            Frames(1);
        EXPECT_TRUE(RoundDemo::active()) << "no demo started";
        for (int i = 0; i < maxFrames && RoundDemo::active(); ++i) {
            Frames(1);
            // A demo shows no ad: no banner, nothing full screen.
            SimulatedAdNetwork::Display ads = runtime->ads()->display();
            EXPECT_FALSE(ads.bannerVisible && RoundDemo::active()) << "a banner over the demo";
            EXPECT_FALSE(ads.fullscreen.has_value()) << "an ad over the demo";
        }
        EXPECT_FALSE(RoundDemo::active()) << "the demo did not end";
        return Snapshot();
    }
    /// The proof's swipes fed as a player's from the next frame on (the level just loaded).
    void FeedAsPlayer(int level) {
        std::int64_t start = Time::frameCount();
        for (const TapeEvent& e : Proof(level).events) {
            auto type = e.kind == TapeEvent::Kind::Down   ? ScriptedEvent::Type::PointerDown
                        : e.kind == TapeEvent::Kind::Move ? ScriptedEvent::Type::PointerMove
                                                          : ScriptedEvent::Type::PointerUp;
            runtime->scriptedInput()->Add(ScriptedEvent::At(type, start + e.frame, e.position));
        }
    }
    bool WaitForEndButtons(const char* group) {
        for (int i = 0; i < 3000; ++i) {
            GameObject* g = World::Find(group);
            if (g && g->activeInHierarchy()) return true;
            Frames(1);
        }
        return false;
    }
    /// Runs frames until the named child of a shown object shows (at most a few seconds).
    bool WaitShown(const char* parent, const char* name) {
        for (int i = 0; i < 600; ++i) {
            GameObject* b = Child(parent, name);
            if (b && b->activeInHierarchy()) return true;
            Frames(1);
        }
        return false;
    }
    int Demos(const char* type, bool skipped) const {
        int n = 0;
        for (auto& e : trace.OfType(type))
            if (std::string(type) == "demo started" ||
                e.Get("skipped") == (skipped ? "true" : "false"))
                ++n;
        return n;
    }
};

TEST_F(DemoTest, ShowMeOnThePauseBoardPlaysTheProofToItsEndAndKeepsNothing) {
    Start(540, 960);
    Open(Scene(5));
    Frames(150);
    Key(KeyCode::Escape);
    const int adsCountdown = Store::GetInt("adcs", -999);
    const int lastPlayed = Store::GetInt("lastPlayedLevelNumber", -999);
    Click("PauseBoard/ShowMeButton");
    Outcome end = UntilTheDemoEnds();

    ASSERT_EQ(trace.OfType("demo started").size(), 1u);
    EXPECT_EQ(trace.OfType("demo started")[0].Get("level"), "5");
    EXPECT_EQ(Demos("demo ended", false), 1);
    EXPECT_EQ(trace.OfType("demo ended")[0].Get("level"), "5");
    // all six targets down, by the proof's own three throws
    EXPECT_EQ(end.cansLeft, 0);
    EXPECT_EQ(end.points, 6);
    EXPECT_EQ(BallControl::ballUsedCount, 3);
    // nothing kept: no stars, no best score, no win, no ad count, no round
    EXPECT_TRUE(trace.OfType("round result").empty());
    EXPECT_FALSE(Store::HasKey("level-5"));
    EXPECT_EQ(Store::GetInt("BestScore", 0), 0);
    EXPECT_EQ(LevelManager::GetNumberOfWins(5), 0);
    EXPECT_EQ(Store::GetInt("adcs", -999), adsCountdown);
    EXPECT_EQ(Store::GetInt("lastPlayedLevelNumber", -999), lastPlayed);
    EXPECT_FALSE(KeptRounds::Find(5).has_value());

    // then the level is the player's, fresh: loaded again, no tape, nothing thrown
    ASSERT_TRUE(WaitForScene(Scene(5)));
    Frames(120);
    EXPECT_EQ(ScenesLoaded().back(), Scene(5));
    EXPECT_FALSE(RoundDemo::active());
    EXPECT_FALSE(InputPlayback::playing());
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 0);
}

TEST_F(DemoTest, DuringADemoThePlayerOnlySkipsPausesAndGoesBack) {
    Start(540, 960);
    RoundDemo::Request(5, Proof(5), RoundDemo::Kind::proof);
    Open(Scene(5));
    Frames(90);
    ASSERT_TRUE(RoundDemo::active());
    GameObject* ribbon = World::Find("DemoRibbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(ribbon->activeInHierarchy());
    // the player's swipe and keys throw nothing; the tape's first throw comes at its frame
    WaitForBall();
    SwipeUp(2.0f);
    Key(KeyCode::Space, 10);
    EXPECT_EQ(BallControl::ballUsedCount, 0);
    // back pauses the demo and resumes it
    Key(KeyCode::Escape);
    EXPECT_TRUE(GameController::GamePaused);
    Key(KeyCode::Escape, 60);
    EXPECT_FALSE(GameController::GamePaused);
    EXPECT_TRUE(RoundDemo::active());
    // skip ends it, and the level starts again for the player
    Click("SkipDemoButton");
    EXPECT_EQ(Demos("demo ended", true), 1);
    ASSERT_TRUE(WaitForScene(Scene(5)));
    Frames(60);
    EXPECT_FALSE(RoundDemo::active());
    GameObject* after = World::Find("DemoRibbon");
    EXPECT_TRUE(!after || !after->activeInHierarchy());
    WaitForBall();
    SwipeUp(2.0f);
    EXPECT_EQ(BallControl::ballUsedCount, 1) << "the player throws again";
}

// The same proof, played from the level's first frame, comes out bit for bit the same whether
// the level is the run's first scene or is reached by the next button, the replay button or
// the grid; and every way wins its three stars.
TEST_F(DemoTest, AProofPlaysTheSameWhicheverWayItsLevelIsReached) {
    for (int level : {5, 57}) {
        SCOPED_TRACE(level);
        std::optional<Outcome> first;
        for (const char* route : {"fresh", "next", "replay", "grid"}) {
            SCOPED_TRACE(route);
            Start(540, 960);
            LevelManager::SetNumberOfStars(level - 1, 3);
            if (std::strcmp(route, "fresh") == 0) {
                RoundDemo::Request(level, Proof(level), RoundDemo::Kind::proof);
                Open(Scene(level));
            } else if (std::strcmp(route, "next") == 0) {
                Open(Scene(level - 1));
                FeedAsPlayer(level - 1);
                ASSERT_TRUE(WaitForEndButtons("ButtonGroup_levelMode"));
                Frames(40);
                RoundDemo::Request(level, Proof(level), RoundDemo::Kind::proof);
                Click("ButtonGroup_levelMode/NextLevelButton");
            } else if (std::strcmp(route, "replay") == 0) {
                Open(Scene(level));
                Frames(200);
                Key(KeyCode::Escape);
                RoundDemo::Request(level, Proof(level), RoundDemo::Kind::proof);
                Click("PauseBoard/RestartButton");
            } else {
                Open("WorldSelectScene");
                Frames(60);
                RoundDemo::Request(level, Proof(level), RoundDemo::Kind::proof);
                ScreenController::LoadThroughLoadingScene(Scene(level));
            }
            Outcome end = UntilTheDemoEnds();
            EXPECT_EQ(end.cansLeft, 0);
            EXPECT_FALSE(GameController::hasMissed);
            EXPECT_TRUE(GameController::hasHit3InARow);
            if (!first)
                first = end;
            else
                EXPECT_EQ(end.hash, first->hash);
        }
    }
}

TEST_F(DemoTest, ShowMeComesOnTheCardAfterTheSecondLostRoundInARow) {
    Start(540, 960);
    auto loseLevel1 = [&] {
        WaitForBall();
        // three swipes far to the left miss everything
        for (int i = 0; i < 3; ++i) {
            WaitForBall();
            Swipe(SwipeStart(), SwipeStart() + Vector2(-260, 150));
            GameSeconds(1.0);
        }
        return WaitForEndButtons("ButtonGroup_failedLevelMode");
    };
    auto showMeShown = [] {
        GameObject* b = Child("ButtonGroup_failedLevelMode", "ShowMeButton");
        EXPECT_NE(b, nullptr);
        return b && b->activeInHierarchy();
    };
    Open(Scene(1));
    ASSERT_TRUE(loseLevel1());
    Frames(150);
    EXPECT_FALSE(showMeShown()) << "after one lost round";
    Click("ButtonGroup_failedLevelMode/ReplayButton", 1);
    ASSERT_TRUE(WaitForScene("LoadingScene")) << ::testing::PrintToString(NotClickable());
    ASSERT_TRUE(WaitForScene(Scene(1)));
    ASSERT_TRUE(loseLevel1());
    EXPECT_TRUE(WaitShown("ButtonGroup_failedLevelMode", "ShowMeButton")) << "after the second";
    EXPECT_TRUE(showMeShown());
    Key(KeyCode::UpArrow);  // shows the ring
    Key(KeyCode::UpArrow);
    ASSERT_NE(FocusOwner::FocusedObject(), nullptr);
    EXPECT_EQ(FocusOwner::FocusedObject()->name(), "ShowMeButton");
    Key(KeyCode::Return);
    UntilTheDemoEnds();
    EXPECT_EQ(Demos("demo ended", false), 1);
}

// A level whose proof is missing or unreadable offers no SHOW ME, and says so in one line.
TEST_F(DemoTest, ALevelWithoutAReadableProofShowsNoButton) {
    for (const char* proof : {"", "not json", R"([{"frame": 3, "type": "keyDown", "key": "A"}])"}) {
        SCOPED_TRACE(proof);
        Start(540, 960);
        std::filesystem::path content = dataDir / "content";
        std::filesystem::create_directories(content / "solutions");
        if (*proof) std::ofstream(content / "solutions" / "level-5.json") << proof;
        Open(Scene(5));
        // The proof is read as the round's screen starts, from where the game's content is.
        std::string shipped = Assets::ContentDir();
        Assets::SetDirs(content.string(), Assets::GeneratedDir());
        log.lines.clear();
        Frames(150);
        Assets::SetDirs(shipped, Assets::GeneratedDir());
        int said = 0;
        for (auto& l : log.lines) said += l.find("No SHOW ME on level-5") != std::string::npos;
        EXPECT_EQ(said, 1);
        Key(KeyCode::Escape);
        GameObject* button = Child("PauseBoard", "ShowMeButton");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeInHierarchy());
    }
}

// After a won round its tape is kept; WATCH on the card plays that very round again, which
// comes out as it did and keeps the round; a better round later takes its place.
TEST_F(DemoTest, WatchOnTheCardShowsTheSameRound) {
    Start(540, 960);
    Open(Scene(5));
    FeedAsPlayer(5);
    for (int i = 0; i < 3000 && !World::FindObjectOfType<GameController>()->hasShownEndGameScreen;
         ++i)
        Frames(1);
    Outcome played = Snapshot();
    ASSERT_TRUE(WaitForEndButtons("ButtonGroup_levelMode"));
    std::optional<KeptRound> kept = KeptRounds::Find(5);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->stars, 3);
    EXPECT_EQ(kept->points, 6);
    EXPECT_EQ(kept->game, KeptRounds::GameVersion());
    EXPECT_EQ(kept->tape.events.size(), 6u) << "the three presses and releases the round took";
    ASSERT_TRUE(WaitShown("ButtonGroup_levelMode", "WatchButton"));
    Frames(20);

    // by keys: up from the round's buttons (the first arrow shows the ring), then Return
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    ASSERT_NE(FocusOwner::FocusedObject(), nullptr);
    EXPECT_EQ(FocusOwner::FocusedObject()->name(), "WatchButton");
    Key(KeyCode::Return);
    Outcome watched = UntilTheDemoEnds();
    EXPECT_EQ(watched, played);
    EXPECT_TRUE(KeptRounds::Find(5).has_value()) << "a round that plays as kept stays";

    // One that does not come out as it was kept is dropped, in one line.
    KeptRound wrong = *KeptRounds::Find(5);
    wrong.points += 1;
    ASSERT_TRUE(KeptRounds::Keep(wrong));
    ASSERT_TRUE(WaitForScene(Scene(5)));
    Frames(60);
    RoundDemo::Request(5, wrong.tape, RoundDemo::Kind::keptRound, wrong.stars, wrong.points);
    ScreenController::LoadThroughLoadingScene(Scene(5));
    log.lines.clear();
    UntilTheDemoEnds();
    EXPECT_FALSE(KeptRounds::Find(5).has_value());
    int said = 0;
    for (auto& l : log.lines) said += l.find("Kept round of level 5 dropped") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// The grid's cell of a level with a kept round wears a WATCH badge, reached by the keys down
// from its cell, which plays that round as it was.
TEST_F(DemoTest, TheGridsWatchBadgePlaysTheKeptRound) {
    Start(540, 960);
    Open(Scene(1));
    FeedAsPlayer(1);
    for (int i = 0; i < 3000 && !World::FindObjectOfType<GameController>()->hasShownEndGameScreen;
         ++i)
        Frames(1);
    Outcome played = Snapshot();
    ASSERT_TRUE(WaitForEndButtons("ButtonGroup_levelMode"));
    ASSERT_TRUE(KeptRounds::Find(1).has_value());

    Open("WorldSelectScene");
    Frames(60);
    GameObject* badge = Child("WorldScrollingPlane/Page1/level-1", "WatchBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeInHierarchy());
    EXPECT_EQ(Child("WorldScrollingPlane/Page1/level-2", "WatchBadge"), nullptr)
        << "no round kept there";
    GameObject* cell = World::Find("WorldScrollingPlane/Page1/level-1");
    FocusOwner::Focus(cell->GetComponent<WorldButton>());
    Frames(1);
    ASSERT_EQ(FocusOwner::FocusedObject(), cell);
    Key(KeyCode::DownArrow);  // shows the ring
    Key(KeyCode::DownArrow);
    ASSERT_NE(FocusOwner::FocusedObject(), nullptr);
    EXPECT_EQ(FocusOwner::FocusedObject()->path(), badge->path());
    Key(KeyCode::Return);
    EXPECT_EQ(UntilTheDemoEnds(), played);
    EXPECT_EQ(trace.OfType("demo started").at(0).Get("level"), "1");
}
