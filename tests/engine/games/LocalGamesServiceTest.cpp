// The desktop games service keeps the player's records in the store: the best score only ever
// rises, a damaged entry counts as none without taking the others down, and nothing is taken
// while signed out or for an id the catalogue does not know.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/MemoryStore.h"
#include "engine/games/LocalGamesService.h"
#include "platform/KeyValueStore.h"

namespace {
class LocalGamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::SetInstance(&store);
        service.onScoreSubmitted = [this] { ++submitted; };
        service.onAchievementUnlocked = [this] { ++unlocked; };
        service.onSignInSucceeded = [this] { ++signedIn; };
    }
    void TearDown() override { Store::SetInstance(nullptr); }

    static GamesCatalogue Catalogue() {
        GamesCatalogue c;
        c.leaderboards.push_back({"total_stars", "Total stars"});
        c.leaderboards.push_back({"casual", "Casual"});
        c.achievements.push_back({"stars_10", "First", "Ten stars"});
        return c;
    }
    float Best(std::size_t i) const { return service.Leaderboards()[i].best; }
    bool HasScore(std::size_t i) const { return service.Leaderboards()[i].hasScore; }

    MemoryStore store;
    LocalGamesService service{Catalogue(), false};
    int submitted = 0, unlocked = 0, signedIn = 0;
};

TEST_F(LocalGamesServiceTest, AnswersComeAtTheNextFrameAndTheBestScoreOnlyRises) {
    service.SignIn();
    EXPECT_EQ(signedIn, 0);  // never inside the call
    service.PollEvents();
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(service.IsSignedIn());

    service.SubmitScore("total_stars", 20);
    service.SubmitScore("total_stars", 12);
    service.PollEvents();
    EXPECT_EQ(submitted, 2);  // both taken, the lower one is not the best
    EXPECT_FLOAT_EQ(Best(0), 20);
    EXPECT_FALSE(HasScore(1));

    service.UnlockAchievement("stars_10");
    service.UnlockAchievement("stars_10");
    service.PollEvents();
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(service.Achievements()[0].unlocked);

    // Signing out keeps the records; nothing more is taken until the next sign-in.
    service.SignOut();
    service.SubmitScore("total_stars", 50);
    service.PollEvents();
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_FLOAT_EQ(Best(0), 20);
    EXPECT_TRUE(service.Achievements()[0].unlocked);
}

TEST_F(LocalGamesServiceTest, RefusesUnknownIdsAndScoresThatAreNotNumbers) {
    store.SetInt(LocalGamesService::kSignedInKey, 1);
    service.SubmitScore("nope", 5);
    service.SubmitScore("total_stars", std::numeric_limits<float>::infinity());
    service.UnlockAchievement("stars_99");
    service.PollEvents();
    EXPECT_EQ(submitted, 0);
    EXPECT_EQ(unlocked, 0);
    EXPECT_FALSE(HasScore(0));
    EXPECT_FALSE(store.HasKey(LocalGamesService::BestKey("nope")));
}

TEST_F(LocalGamesServiceTest, DamagedEntriesCountAsNoneAndAreReplacedByTheNextGoodValue) {
    struct Case {
        const char* what;
        void (*damage)(MemoryStore&);
    };
    const Case cases[] = {
        {"best score as text",
         [](MemoryStore& s) { s.SetString(LocalGamesService::BestKey("total_stars"), "lots"); }},
        {"best score not a number",
         [](MemoryStore& s) {
             s.SetFloat(LocalGamesService::BestKey("total_stars"),
                        std::numeric_limits<float>::quiet_NaN());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        store.SetFloat(LocalGamesService::BestKey("casual"), 7);
        store.SetInt(LocalGamesService::kSignedInKey, 1);
        c.damage(store);
        EXPECT_FALSE(HasScore(0));
        EXPECT_TRUE(HasScore(1));  // the good entry beside it stays
        service.SubmitScore("total_stars", 3);
        EXPECT_FLOAT_EQ(Best(0), 3);
        EXPECT_FLOAT_EQ(Best(1), 7);
    }
    // A signed-in flag that is not the service's own value reads as signed out.
    store.SetString(LocalGamesService::kSignedInKey, "1");
    EXPECT_FALSE(service.IsSignedIn());
    store.SetInt(LocalGamesService::UnlockedKey("stars_10"), 7);
    EXPECT_FALSE(service.Achievements()[0].unlocked);
}
}  // namespace
