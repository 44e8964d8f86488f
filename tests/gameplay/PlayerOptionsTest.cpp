// What the player's options do in a round: reduced motion keeps the view still and the screen
// unflashed (the round scoring as it would), and full screen follows the switch, the window's own
// key and the next start.
#include <vector>

#include "display/PlayerOptions.h"
#include "gameplay/RoundFixture.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Tween.h"

namespace {
const char* kHeldCan =
    R"({"name": "platfrom", "children": [{"prefab": "Can", "name": "Can A", "position": [3, 1.26, 6]}]})";
}  // namespace

class PlayerOptionsTest : public RoundTest {};

TEST_F(PlayerOptionsTest, ReducedMotionKeepsTheViewStillAndTheScreenUnflashed) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Start();
        PlayerOptions::SetReducedMotion(reduced);
        ASSERT_TRUE(LoadInline(kHeldCan));
        ASSERT_NE(WaitForBall(), nullptr);
        GameObject* cam = World::Find("Level/Main Camera");
        GameObject* round = World::Find("Level/GameController");
        ASSERT_TRUE(cam && round);

        // an escape's shake and an explosion's
        World::SendMessage(*round, "ShakeScreen");
        World::SendMessage(*cam, "shakeCam");
        EXPECT_EQ(Tweens::Count(*cam) > 0, !reduced);
        // the shake's time is stamped all the same: what scores while it runs does not change
        EXPECT_TRUE(GameController::IsScreenShaking());

        // the splat over the whole view
        World::SendMessage(*round, "FadeOutScreenSplat");
        GameObject* splat = GameController::screenSplat.Get();
        ASSERT_NE(splat, nullptr);
        EXPECT_EQ(splat->activeSelf(), !reduced);
    }
}

TEST_F(PlayerOptionsTest, FullScreenFollowsTheSwitchTheWindowsOwnKeyAndTheNextStart) {
    std::vector<bool> asked;
    auto window = [&asked](bool on) {
        asked.push_back(on);
        Screen::NoteFullScreen(on);
        return true;
    };
    Start();
    ASSERT_TRUE(LoadInline(kHeldCan));
    GameSeconds(2.5);
    // no window that can fill the display: the switch does nothing but keep the wish
    EXPECT_FALSE(Screen::canSetFullScreen());
    EXPECT_FALSE(PlayerOptions::SetFullScreen(true));
    EXPECT_EQ(Store::GetString(PlayerOptions::kFullScreenKey), "true");
    PlayerOptions::SetFullScreen(false);

    // a desktop window: the dialog has the row, and its switch fills the display
    Screen::SetFullScreenHandler(window);
    Key(KeyCode::Escape, 40);
    Click("PauseBoard/OptionsButton", 12);
    GameObject* row = World::Find("Level/OptionsDialog/Panel/FullScreenRow");
    ASSERT_NE(row, nullptr);
    Click("FullScreenRow/FullScreenToggle", 5);
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Store::GetString(PlayerOptions::kFullScreenKey), "true");

    // the next start asks the window for it at once; the window's own key is remembered too
    Start();
    Screen::SetFullScreenHandler(window);
    PlayerOptions::ApplyFullScreen();
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    Screen::NoteFullScreen(false);
    PlayerOptions::RememberFullScreen(false);
    EXPECT_EQ(Store::GetString(PlayerOptions::kFullScreenKey), "false");
    Screen::SetFullScreenHandler(nullptr);
}
