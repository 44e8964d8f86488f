// The same scene, seed and scripted throw give the same can positions, bit for bit.
#include <cstdint>
#include <cstring>

#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"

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
}  // namespace

class DeterminismTest : public RoundTest {
protected:
    Outcome PlayRecordedThrow() {
        Start(540, 960, 7);
        EXPECT_TRUE(engine().LoadSceneNow("level-1"));
        EXPECT_NE(WaitForBall(), nullptr);
        // a swipe recorded from a play of level 1: up and slightly right, into the pyramid
        Swipe({270, 96}, {274, 268});
        GameSeconds(1.5);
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
