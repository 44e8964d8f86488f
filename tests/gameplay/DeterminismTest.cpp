// The same scene, seed and scripted throw give the same can positions, bit for bit, also when
// the level is reached from another round through the loading screen.
#include <cstdint>
#include <cstring>

#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "platform/SceneManager.h"
#include "screens/ScreenController.h"

namespace {
struct Outcome {
    std::uint64_t hash = 1469598103934665603ull;
    int points = 0;
    int standing = 0;
};

void Mix(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

/// Where every target stands and how it is turned, with the points so far.
Outcome Snapshot() {
    Outcome out;
    for (auto* t : World::FindObjectsOfType<TargetControl>()) {
        Mix(out.hash, t->gameObject().name().data(), t->gameObject().name().size());
        Vector3 p = t->transform().position();
        Quaternion q = t->transform().rotation();
        Mix(out.hash, &p, sizeof p);
        Mix(out.hash, &q, sizeof q);
        if (!t->pointsAdded) ++out.standing;
    }
    out.points = ScoreDisplayer::pointsGainedCount;
    return out;
}
}  // namespace

class DeterminismTest : public RoundTest {
protected:
    Outcome PlayRecordedThrow() {
        options.seed = 7;
        Start(540, 960);
        EXPECT_TRUE(engine().LoadSceneNow("level-1"));
        EXPECT_NE(WaitForBall(), nullptr);
        // a swipe recorded from a play of level 1: up and slightly right, into the pyramid
        Swipe({270, 96}, {274, 268});
        GameSeconds(1.5);
        return Snapshot();
    }

    /// Level 57 (walkers and a turning table) from its first frame: the frames until the ball
    /// is in hand, then one throw at a walker and the cans 90 frames later.
    Outcome PlayLevel57(int& framesToBall) {
        std::int64_t loaded = Time::frameCount();
        EXPECT_NE(WaitForBall(), nullptr);
        framesToBall = static_cast<int>(Time::frameCount() - loaded);
        Swipe({270, 192}, {185, 325});
        Frames(90);
        return Snapshot();
    }
};

TEST_F(DeterminismTest, ARecordedThrowReplaysToTheSameCanPositions) {
    Outcome first = PlayRecordedThrow();
    Outcome second = PlayRecordedThrow();
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.points, second.points);
    // the throw did knock something over, so the hash covers moved cans
    EXPECT_EQ(BallControl::ballUsedCount, 1);
    EXPECT_LT(first.standing, 6);
}

TEST_F(DeterminismTest, ALevelReachedFromAnotherRoundPlaysAsItDoesFirst) {
    Start();
    ASSERT_TRUE(engine().LoadSceneNow("level-57"));
    int freshFrames = 0;
    Outcome fresh = PlayLevel57(freshFrames);

    // The way a player gets there: a round of level 1 under way (its ball has set the round's
    // speed; its physics has run some frames, leaving part of a step over), then the loading
    // screen.
    for (int framesInLevel1 : {1, 2, 3, 4}) {
        SCOPED_TRACE(framesInLevel1);
        Start();
        ASSERT_TRUE(engine().LoadSceneNow("level-1"));
        ASSERT_NE(WaitForBall(), nullptr);
        Frames(framesInLevel1);
        ScreenController::LoadThroughLoadingScene("level-57");
        for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "level-57"; ++i) Frames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "level-57");
        int laterFrames = 0;
        Outcome later = PlayLevel57(laterFrames);
        EXPECT_EQ(laterFrames, freshFrames);
        EXPECT_EQ(later.hash, fresh.hash);
        EXPECT_EQ(later.points, fresh.points);
    }
    // the throw knocked the walker over, so the cans compared have moved
    EXPECT_GT(fresh.points, 0);
}
