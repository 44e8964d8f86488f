/*
 * Tests the count of level ends that holds full-screen ads back, stored under "adcs".
 * DecreaseCountdown lowers and saves it, and ads are allowed once it is 0 or less. The count is
 * held in static state after its first read, so ResetStatics plays the part of a restart.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/AdsCountdown.h"
#include "ads/AdsTypes.h"
#include "platform/KeyValueStore.h"
#include "support/EngineTest.h"

class AdsCountdownTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterAdsTypes();
        EngineTest::SetUp();
    }
};

TEST_F(AdsCountdownTest, LevelEndsLowerTheStoredCountToMinus100AndGateFullScreenAds) {
    struct Case {
        std::optional<int> stored;
        int levelEnds;
        int expectStored;
        bool allowedBefore;
        bool allowedAfter;
    };
    // From 2, one level end leaves 1 and still blocks, and a second leaves 0 and allows. From 0,
    // 150 level ends stop at -100.
    for (const Case& c :
         {Case{std::nullopt, 0, 0, true, true}, Case{std::nullopt, 1, -1, true, true},
          Case{0, 150, -100, true, true}, Case{2, 1, 1, false, false}, Case{2, 2, 0, false, true},
          Case{-100, 1, -100, true, true}}) {
        AdsCountdown::ResetStatics();
        Store::DeleteAll();
        if (c.stored) Store::SetInt("adcs", *c.stored);
        EXPECT_EQ(AdsCountdown::CanDisplayFullscreenAds(), c.allowedBefore);
        for (int i = 0; i < c.levelEnds; ++i) AdsCountdown::DecreaseCountdown();
        EXPECT_EQ(AdsCountdown::CanDisplayFullscreenAds(), c.allowedAfter);
        if (c.levelEnds > 0) {
            EXPECT_EQ(Store::GetInt("adcs", 999), c.expectStored);
        }
    }
}

TEST_F(AdsCountdownTest, TheCountIsReadOncePerProcessAndKeptAcrossRestarts) {
    Store::SetInt("adcs", 3);
    AdsCountdown::DecreaseCountdown();
    // A change behind the process's back is not seen; the next level end overwrites it.
    Store::SetInt("adcs", 50);
    // The count in memory is 2, from 3 less 1, so the 50 is ignored and the next level end stores
    // 1.
    EXPECT_FALSE(AdsCountdown::CanDisplayFullscreenAds());
    AdsCountdown::DecreaseCountdown();
    EXPECT_EQ(Store::GetInt("adcs"), 1);
    // A restart of the game reads the stored count again.
    AdsCountdown::ResetStatics();
    AdsCountdown::DecreaseCountdown();
    EXPECT_EQ(Store::GetInt("adcs"), 0);
    EXPECT_TRUE(AdsCountdown::CanDisplayFullscreenAds());
}
