// The camera-panel menu in its own scene: the camera moves between panels on clicks and the back
// key, the level buttons show the stored stars, and a level button loads its scene.
#include "gameplay/MainMenu.h"

#include "RoundFixture.h"
#include "display/Util.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"

namespace {

class MainMenuTest : public RoundTest {
protected:
    void Open() {
        Start(540, 1170);
        ASSERT_TRUE(engine().LoadSceneNow("MainMenuScene"));
        menu = World::FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    /// A tap on the object, then time for the camera to settle on the next panel.
    void Click(const std::string& path) { GameTest::Click(path, 45); }
    // Hides the base version, as Click does: the key goes up 2 frames after it goes down, and 45
    // frames run in all, so a check right after the call finds the camera settled.
    void Key(KeyCode key) { GameTest::Key(key, 45, 2); }
    Vector3 CameraAt() const { return Camera::main()->transform().position(); }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 0.05f);
        EXPECT_NEAR(a.y, b.y, 0.05f);
        EXPECT_NEAR(a.z, b.z, 0.05f);
    }
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, CameraVisitsThePanelsAndTheBackKeyLeadsToTheLogoThenQuits) {
    Open();
    ExpectNear(CameraAt(), {0, 15, -10});
    GameSeconds(2.8);  // the logo stays 2 s, then the play menu shakes into place
    EXPECT_EQ(menu->presentState, MainMenu::menuStates::playmenu);
    ExpectNear(CameraAt(), {0, 1, -10});

    struct Step {
        const char* click;
        MainMenu::menuStates state;
        Vector3 camera;
    };
    // The steps build on each other: a click needs the panel that the step before it brought into
    // view. The way back from the credits is what lets Play be clicked next.
    const Step steps[] = {
        {"PlayMenuPanel/Credits", MainMenu::menuStates::credits, {-10, 1, -10}},
        {"CreditsPanel/BackToMainMenu", MainMenu::menuStates::playmenu, {0, 1, -10}},
        {"PlayMenuPanel/Play", MainMenu::menuStates::gameModeSelection, {-10, 15, -10}},
        {"ModePanel/l-e-v-e-l-Mode", MainMenu::menuStates::levelSelection1, {10, 1, -10}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        Click(s.click);
        EXPECT_EQ(menu->presentState, s.state);
        ExpectNear(CameraAt(), s.camera);
    }
    // From the level panel one press leads straight to the logo, not back through the mode panel.
    // The quit comes with the second press, made at the logo, so the flag is checked between the
    // two.
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->presentState, MainMenu::menuStates::velmologo);
    ExpectNear(CameraAt(), {0, 15, -10});
    EXPECT_FALSE(engine().quitRequested());
    Key(KeyCode::Escape);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(trace.OfType("application quit").size(), 1u);
}

TEST_F(MainMenuTest, LevelButtonsShowStoredStarsAndLoadTheirSceneAboutASecondLater) {
    Start(540, 1170);
    // Stored before the scene loads, because the buttons are checked right after loading with no
    // frame run in between. Open would load too early for this.
    Store::SetInt("level-1", 3);
    Store::SetInt("level-2", 1);
    ASSERT_TRUE(engine().LoadSceneNow("MainMenuScene"));
    menu = World::FindObjectOfType<MainMenu>();
    struct Mark {
        const char* level;
        bool stars;
        const char* texture;
    };
    for (const Mark& m : {Mark{"level-1", true, "stars_3"}, Mark{"level-2", true, "stars_1"},
                          Mark{"level-3", false, ""}}) {
        SCOPED_TRACE(m.level);
        GameObject* stars = Util::FindInChildren(*World::Find(m.level), "stars");
        GameObject* lock = Util::FindInChildren(*World::Find(m.level), "lock");
        ASSERT_TRUE(stars && lock);
        EXPECT_EQ(stars->activeSelf(), m.stars);
        // The lock marks a level without stored stars, not a closed one: level-3 shows it and
        // still loads when clicked below.
        EXPECT_EQ(lock->activeSelf(), !m.stars);
        if (m.stars) {
            EXPECT_EQ(stars->GetComponent<SpriteRenderer>()->texture.name, m.texture);
        }
    }

    GameSeconds(2.8);
    Click("PlayMenuPanel/Play");
    Click("ModePanel/l-e-v-e-l-Mode");
    Click("LevelPanel/level-3");
    double clicked = -1;
    // Several clicks have been traced by now; a later release overwrites an earlier one, which
    // leaves that of the level button.
    for (auto& e : trace.OfType("pointer"))
        if (e.Get("phase") == "up") clicked = e.realTime;
    ASSERT_GE(clicked, 0);
    // Only Click's 45 frames have run since the tap, short of the 1.3 s until the load, so the
    // menu can still be read.
    EXPECT_EQ(menu->levelName, "level-3");
    for (int i = 0; i < 120 && SceneManager::ActiveSceneName() != "level-3"; ++i) Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "level-3");
    // Timed from the release, so the frames run inside Click count too: the load may come 1.15 to
    // 1.45 s after it.
    EXPECT_NEAR(Time::realtimeSinceStartup() - clicked, 1.3, 0.15);
}

}  // namespace
