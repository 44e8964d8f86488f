// The no-connection notice: shown on the title when the device is offline, one at a time, and
// gone when the player closes it or the connection comes back.
#include <gtest/gtest.h>

#include "consent/NoInternetErrorCanvasController.h"
#include "platform/Connectivity.h"
#include "screens/MenuFixture.h"

namespace {
class NoConnectionTest : public MenuTest {};

TEST_F(NoConnectionTest, TheNoticeComesWhenOfflineAndGoesWithItsButtonOrTheConnection) {
    Start();
    Open("TitleScene");
    Frames(5);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);

    Connectivity::SimulateOffline(true);
    Open("TitleScene");
    Frames(5);
    ASSERT_NE(NoInternetErrorCanvasController::instance, nullptr);
    NoInternetErrorCanvasController::CreateInstance();
    Frames(1);
    EXPECT_EQ(World::FindObjectsOfType<NoInternetErrorCanvasController>().size(), 1u);
    Click("OkButton");
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    EXPECT_TRUE(World::FindObjectsOfType<NoInternetErrorCanvasController>().empty());

    NoInternetErrorCanvasController::CreateInstance();
    Frames(2);
    ASSERT_NE(NoInternetErrorCanvasController::instance, nullptr);
    Connectivity::SimulateOffline(false);
    Frames(2);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    NoInternetErrorCanvasController::StaticInitiateSelfDestruct();  // none live: nothing happens
}
}  // namespace
