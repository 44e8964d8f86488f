#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/AdsFixture.h"
#include "platform/Log.h"

namespace {
// Counts the info lines (and the lines at any level) of each text while it lives.
struct LevelCounts {
    std::map<std::string, int> info, all;
    int id;
    LevelCounts() {
        id = Log::AddListener([this](LogLevel level, std::string_view line) {
            ++all[std::string(line)];
            if (level == LogLevel::Info) ++info[std::string(line)];
        });
    }
    ~LevelCounts() { Log::RemoveListener(id); }
};
}  // namespace

// Every ad request sets the consent again and hides the wait overlay; the console should only
// hear of it when the answer changes or the overlay really leaves the screen.
TEST_F(AdsFixture, RoutineAdCallsReachTheInfoLogOnlyWhenTheyChangeSomething) {
    AddAdObjects();
    WaitOverlay w = AddWaitOverlay();
    AdMobController::HideWaitOverlay();  // a new overlay starts on screen
    Store::SetString("GDPR_npa", "pa");
    {
        LevelCounts log;
        for (int i = 0; i < 5; ++i) {
            AdMobController::DisposeAllAds();
            AdMobController::CreateFullscreen();
        }
        EXPECT_EQ(log.all["AdMobController.SetConsent pa"], 5);
        EXPECT_EQ(log.info["AdMobController.SetConsent pa"], 1);
        EXPECT_GE(log.all["InterstitialWaitCanvas::Hide()"], 5);
        EXPECT_EQ(log.info["InterstitialWaitCanvas::Hide()"], 0);
    }
    {
        LevelCounts log;
        ASSERT_TRUE(AdMobController::ShowWaitOverlay());
        AdMobController::CreateFullscreen();  // takes the overlay down
        AdMobController::CreateFullscreen();
        EXPECT_FALSE(w.root->activeSelf());
        EXPECT_EQ(log.info["InterstitialWaitCanvas::Show()"], 1);
        EXPECT_EQ(log.info["InterstitialWaitCanvas::Hide()"], 1);
    }
    {
        LevelCounts log;
        Store::SetString("GDPR_npa", "npa");
        AdMobController::DisposeAllAds();
        AdMobController::CreateFullscreen();
        EXPECT_EQ(log.info["AdMobController.SetConsent npa"], 1);
    }
}
