// The title screen: the panels the camera shows, the back key's bounce and the way out of the
// app, the icon row along the top of the safe area, and the sound and music icons kept across a
// restart.
#include "MenuFixture.h"

#include "engine/input/ScriptedTarget.h"

#include <optional>

#include "engine/core/MemoryStore.h"
#include "engine/sqlite/SqliteDatabase.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "consent/GDPRDialogController.h"
#include "display/PillarBox.h"
#include "display/Util.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/KeyValueStore.h"
#include "platform/ModalStack.h"
#include "platform/Trace.h"
#include "screens/TitleScreenController.h"
#include "support/OnScreen.h"
#include "widgets/ButtonController.h"

namespace {

class TitleScreenTest : public MenuTest {
protected:
    TitleScreenController* OpenTitle(int w = 540, int h = 1170) {
        Start(w, h);
        Open("TitleScene");
        Frames(5);
        return World::FindObjectOfType<TitleScreenController>();
    }
    float CameraY() const { return Camera::main()->transform().position().y; }
};

TEST_F(TitleScreenTest, PanelsByButtonsAndTheBackKeyBouncesToThePlayMenu) {
    TitleScreenController* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    const float home = CameraY();
    Click("HelpButton");
    EXPECT_EQ(title->lastState, TitleScreenController::menuStates::help);
    EXPECT_FLOAT_EQ(CameraY(), TitleScreenController::kHelpCameraY);
    Click("HelpPanel/Content/MainMenuButton");
    EXPECT_FLOAT_EQ(CameraY(), home);
    Click("InfoIcon");
    EXPECT_FLOAT_EQ(CameraY(), TitleScreenController::kInfoCameraY);

    // The back key drops the camera half a unit below its place and bounces it home in 0.5 s.
    Key(KeyCode::Escape, 1);
    EXPECT_EQ(title->presentState, TitleScreenController::menuStates::playmenu);
    EXPECT_EQ(title->lastState, TitleScreenController::menuStates::playmenu);
    EXPECT_LT(CameraY(), home - 0.2f);
    Frames(32);
    EXPECT_NEAR(CameraY(), home, 1e-3f);
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(TitleScreenTest, BackKeyOnThePlayMenuSavesAndLeavesTheApp) {
    OpenTitle();
    // Changed between frames: the engine would only write it at the end of the next frame.
    Store::SetInt("soundIsOnTestMark", 7);
    // What the file holds as the app asks to go to the background, before that frame ends.
    std::optional<int> onDisk;
    const std::string file = (dataDir / "store.db").string();
    const int id = Trace::AddListener([&](const TraceEvent& e) {
        if (e.type != "move task to back") return;
        MemoryStore saved;
        std::string why;
        if (SqliteDatabase::ReadOnlyLoad(file, saved, why))
            onDisk = saved.GetInt("soundIsOnTestMark", 0);
    });
    Key(KeyCode::Escape, 2);
    Trace::RemoveListener(id);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(trace.OfType("application quit").size(), 1u);
    ASSERT_TRUE(onDisk.has_value()) << "the app never asked to go to the background";
    EXPECT_EQ(*onDisk, 7) << "saved before leaving";
}

TEST_F(TitleScreenTest, IconRowSitsAlongTheTopOfTheSafeAreaAndTheQuitIconAtTheLetterboxEdge) {
    struct Case {
        int w, h;
        float letterbox;  // the pillar box's aspect, 0 for none
    };
    for (const Case c : {Case{540, 1170, 0}, Case{1280, 720, 0}, Case{1280, 720, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + (c.letterbox > 0 ? " letterboxed" : ""));
        auto* title = OpenTitle(c.w, c.h);
        if (c.letterbox > 0) {
            World::CreateObject("Pillars").AddComponent<PillarBox>()->targetAspectRatio =
                c.letterbox;
            title->AdjustPositions();
        }
        Camera* cam = Camera::main();
        GameObject* music = World::Find("MusicToggle");
        GameObject* quit = World::Find("QuitIcon");
        const Vector3 half = music->GetComponent<BoxCollider>()->bounds().extents;
        const float rowY = static_cast<float>(c.h) * 0.83f;
        // The row spans the screen, a wide one's too, 2.5 % of its shorter side in from its
        // sides; beside a letterbox it spans the letterboxed middle.
        const float inset = 0.025f * static_cast<float>(std::min(c.w, c.h));
        float left = inset, right = static_cast<float>(c.w) - inset;
        if (c.letterbox > 0) {
            const float span = static_cast<float>(c.h) * c.letterbox;
            left = (static_cast<float>(c.w) - span) / 2;
            right = left + span;
        }
        const Vector3 L = cam->ScreenToWorldPoint({left, rowY, 10});
        const Vector3 R = cam->ScreenToWorldPoint({right, rowY, 10});
        EXPECT_NEAR(music->transform().position().x, L.x + half.x, 1e-3f);
        EXPECT_NEAR(quit->transform().position().x, R.x - half.x, 1e-3f);
        EXPECT_NEAR(quit->transform().position().y, R.y - half.y, 1e-3f);
        // Sound and info icons follow the music icon side by side, without overlapping.
        const float sx = World::Find("SoundToggle")->transform().position().x;
        const float ix = World::Find("InfoIcon")->transform().position().x;
        EXPECT_NEAR(sx - music->transform().position().x, 2 * half.x, 1e-3f);
        EXPECT_NEAR(ix - sx, 2 * half.x, 1e-3f);
    }
}

TEST_F(TitleScreenTest, PressesDoNotReachTheMenuBehindADialog) {
    OpenTitle();
    GameObject& dialog = World::CreateObject("Dialog");
    ModalStack::Push(dialog, nullptr);
    Click("PlayButton", 60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TitleScene");
    ASSERT_FALSE(NotClickable().empty());
    ModalStack::Remove(dialog);
    Click("PlayButton", 60);
    EXPECT_TRUE(WaitForScene("level-1", 60));
}

TEST_F(TitleScreenTest, SoundAndMusicIconsKeepTheirStateAcrossARestart) {
    OpenTitle();
    Click("MusicToggle");
    Click("SoundToggle");
    EXPECT_FALSE(MusicManager::mIsOn);
    EXPECT_FALSE(SoundFxManager::GetInstance()->IsOn());
    engine().Quit();
    runtime.reset();

    OpenTitle();
    EXPECT_FALSE(MusicManager::mIsOn);
    EXPECT_FALSE(SoundFxManager::GetInstance()->IsOn());
    Click("MusicToggle");
    EXPECT_TRUE(MusicManager::mIsOn);
}

}  // namespace

// A player with only arrows, Enter and Back (a TV remote): one gold ring shows where Enter acts,
// it follows each panel the camera shows, and it leads into the first level.
class TitleKeysTest : public TitleScreenTest {
protected:
    /// The buttons whose ring shows.
    std::vector<std::string> Ringed() const {
        std::vector<std::string> out;
        auto* navigator = World::FindObjectOfType<ButtonController>();
        if (!navigator) return out;
        for (const auto& ref : navigator->listOfButtons) {
            GenericButton* b = ref.Get();
            Transform* ring = b ? b->transform().Find("Highlighter") : nullptr;
            if (ring && ring->gameObject().activeInHierarchy()) out.push_back(b->name());
        }
        return out;
    }
    using Names = std::vector<std::string>;
    static bool Shown(const std::string& path) {
        GameObject* o = ScriptedTarget::Find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(TitleKeysTest, ArrowsMoveOneRingOverTheVisibleButtonsAndPanelsTakeTheFocus) {
    TitleScreenController* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(World::FindObjectOfType<ButtonController>(), nullptr);
    // signed out: the sign-in button shows, the scores and awards buttons are hidden
    ASSERT_TRUE(Shown("LoginGameServiceButton"));
    ASSERT_FALSE(Shown("AchievementButton"));
    EXPECT_EQ(Ringed(), Names{}) << "no key yet on a desktop: no ring";

    struct Step {
        KeyCode key;
        const char* ringed;
    };
    // The first key shows the ring where the focus waits. Right from the sign-in button passes
    // over the hidden awards button to the next choice.
    for (Step s :
         {Step{KeyCode::UpArrow, "PlayButton"}, Step{KeyCode::UpArrow, "LoginGameServiceButton"},
          Step{KeyCode::RightArrow, "PlayButton"}, Step{KeyCode::UpArrow, "LoginGameServiceButton"},
          Step{KeyCode::UpArrow, "MusicToggle"}, Step{KeyCode::RightArrow, "SoundToggle"},
          Step{KeyCode::RightArrow, "InfoIcon"}, Step{KeyCode::RightArrow, "QuitIcon"},
          Step{KeyCode::LeftArrow, "InfoIcon"}}) {
        Key(s.key, 15);
        EXPECT_EQ(Ringed(), Names{s.ringed}) << "after key " << static_cast<int>(s.key);
    }

    // Enter on the info icon: the info panel shows with the ring on its first button, and
    // Enter there can no longer reach the play menu out of view.
    Key(KeyCode::Return, 30);
    EXPECT_EQ(title->lastState, TitleScreenController::menuStates::info);
    EXPECT_EQ(Ringed(), Names{"OptionsButton"});
    for (const char* next : {"RateButton", "PrivacyButton", "GDPRButton", "MainMenuButton"}) {
        Key(KeyCode::DownArrow, 15);
        EXPECT_EQ(Ringed(), Names{next});
    }
    Key(KeyCode::Return, 30);
    EXPECT_EQ(title->lastState, TitleScreenController::menuStates::playmenu);
    EXPECT_EQ(Ringed(), Names{"InfoIcon"});

    // Down from the info icon to how to play; its panel by Enter, and back by the back key as
    // before: the ring returns to the button that opened it.
    for (const char* next : {"PlayButton", "CasualButton", "HelpButton"}) {
        Key(KeyCode::DownArrow, 15);
        EXPECT_EQ(Ringed(), Names{next});
    }
    Key(KeyCode::Return, 30);
    EXPECT_EQ(title->lastState, TitleScreenController::menuStates::help);
    EXPECT_EQ(Ringed(), Names{"MainMenuButton"});
    Key(KeyCode::Escape, 40);
    EXPECT_EQ(title->lastState, TitleScreenController::menuStates::playmenu);
    EXPECT_EQ(Ringed(), Names{"HelpButton"});
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(ScenesLoaded(), Names{"TitleScene"});
}

TEST_F(TitleKeysTest, KeysAloneLeadFromTheTitleIntoTheFirstLevel) {
    OpenTitle(1080, 2340);
    Key(KeyCode::DownArrow, 15);
    Key(KeyCode::DownArrow, 15);
    EXPECT_EQ(Ringed(), Names{"CasualButton"});
    Key(KeyCode::UpArrow, 15);
    Key(KeyCode::Return, 5);
    ASSERT_TRUE(WaitForScene("level-1"));
    EXPECT_EQ(ScenesLoaded(), (Names{"TitleScene", "LoadingScene", "level-1"}));
}

// On every shape the icon row keeps clear of the screen's sides and of the banner's strip, the
// play menu fills the room under it without touching it, and a landscape screen lays the menu
// out across its width.
TEST_F(TitleScreenTest, TheIconRowAndThePlayMenuShareTheScreenOnEveryShape) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        Start(shape.width, shape.height);
        Screen::SetSafeArea(shape.safe);
        Open("TitleScene");
        Frames(5);
        Camera* cam = Camera::main();
        const Rect s = shape.safe;
        const float margin = 0.02f * static_cast<float>(std::min(shape.width, shape.height));
        const PixelRect room =
            PixelRect{s.x, s.y, s.x + s.width, s.y + s.height - Util::BannerReservePixels()}.Inset(
                margin, 0);
        std::vector<PixelRect> icons;
        for (const char* name : {"MusicToggle", "SoundToggle", "InfoIcon", "QuitIcon"}) {
            GameObject* icon = World::Find(name);
            icons.push_back(ScreenRectOf(icon->GetComponent<BoxCollider>()->bounds(), *cam));
            EXPECT_TRUE(icons.back().Inside(room)) << name << icons.back().ToString();
        }
        PixelRect menu{1e9f, 1e9f, -1e9f, -1e9f};
        for (Renderer* r : World::Find("PlayMenu")->GetComponentsInChildren<Renderer>()) {
            const PixelRect piece = ScreenRectOf(*r, *cam);
            EXPECT_TRUE(piece.Inside(room)) << r->gameObject().path() << piece.ToString();
            for (const PixelRect& icon : icons)
                EXPECT_FALSE(piece.Overlaps(icon)) << r->gameObject().path() << " under an icon";
            menu = {std::min(menu.left, piece.left), std::min(menu.bottom, piece.bottom),
                    std::max(menu.right, piece.right), std::max(menu.top, piece.top)};
        }
        if (shape.width > shape.height) {
            EXPECT_GT(menu.width(), 0.6f * static_cast<float>(shape.width)) << "a column";
        }
    }
}
