// The first scene's wait and the loading screen: its bar, the load held at 0.9 until it may
// appear, when the target is let in, and the interstitial it shows only when asked.
#include "MenuFixture.h"

#include <chrono>
#include <cmath>

#include "platform/WallClock.h"

#include "gameplay/LevelManager.h"
#include "platform/KeyValueStore.h"
#include "screens/FirstScreenController.h"
#include "screens/LoadingScreenController.h"
#include "screens/NqSplashScreen.h"
#include "screens/SceneLoadNotice.h"
#include "support/BrokenContent.h"
#include "widgets/SliderBar.h"

namespace {

class StartAndLoadingTest : public MenuTest {
protected:
    const TraceEvent* Loaded(const std::string& scene) const {
        for (auto& e : trace.events)
            if (e.type == "scene loaded" && e.Get("scene") == scene) return &e;
        return nullptr;
    }
};

TEST_F(StartAndLoadingTest, FirstSceneLetsTheTitleInAfterTwentyFramesAndOneSecond) {
    struct Case {
        double dt;
        double earliest;  // the longer of 20 frames and 1.0 s, from the first scene's start
        bool heldFirst;   // the load is done before its second is up
    };
    for (const Case c :
         {Case{1.0 / 60, 1.0, true}, Case{1.0 / 120, 1.0, true}, Case{0.1, 2.0, false}}) {
        SCOPED_TRACE(c.dt);
        trace.events.clear();
        options.dt = c.dt;
        Start(540, 1170);
        Open("FirstScene");
        auto* first = World::FindObjectOfType<FirstScreenController>();
        ASSERT_NE(first, nullptr);
        const double start = Time::realtimeSinceStartup();
        // While the title waits for its moment the load holds at 0.9 and the bar reads full.
        float heldBar = -1;
        for (int i = 0; i < 400 && SceneManager::ActiveSceneName() == "FirstScene"; ++i) {
            if (first->async && first->async->progress() >= 0.9f)
                heldBar = first->progressBar->value;
            engine().RunFrame();
        }
        const TraceEvent* title = Loaded("TitleScene");
        ASSERT_NE(title, nullptr);
        const double waited = title->realTime - start;
        EXPECT_GE(waited, c.earliest - 1e-6);
        // One frame for the consent check and one for the build of the title.
        EXPECT_LT(waited, c.earliest + 4 * c.dt + 1e-6);
        EXPECT_FLOAT_EQ(heldBar, c.heldFirst ? 100.0f : -1.0f);
    }
}

TEST_F(StartAndLoadingTest, LoadingScreenStartsTheLoadOnItsNinthFrameAndLetsTheTargetInAtOnce) {
    Start();
    LoadingScreenController::nextSceneName = "GameWonScene";
    Open("LoadingScene");
    auto* loading = World::FindObjectOfType<LoadingScreenController>();
    ASSERT_NE(loading, nullptr);
    std::vector<float> bar;
    for (int i = 0; i < 30 && SceneManager::ActiveSceneName() == "LoadingScene"; ++i) {
        engine().RunFrame();
        if (SceneManager::ActiveSceneName() == "LoadingScene")
            bar.push_back(loading->shownProgress());
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameWonScene");
    ASSERT_GE(bar.size(), 9u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(bar[i], 10.0f) << "frame " << i + 1;
    // The load shows from the frame after it started, and the scene appears within a few more.
    EXPECT_GT(bar.back(), 10.0f);
    EXPECT_LE(bar.size(), 12u);
    // The name stays, so a restart that only loads "LoadingScene" goes to the same scene.
    EXPECT_EQ(LoadingScreenController::nextSceneName, "GameWonScene");
}

// A scene the player is sent to that cannot be loaded (its file damaged, or missing from the
// install) never keeps them on the loading screen: they are back at the title, which tells them;
// a title that cannot be loaded ends the run.
TEST_F(StartAndLoadingTest, ASceneThatCannotBeLoadedLeadsBackToTheTitleWhichSaysSo) {
    struct Case {
        const char* what;
        bool missing;  // else damaged
        bool byKey;    // the notice closed by the back key, else by OK
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"damaged, closed by OK",
         false,
         false,
         {"level-1.json: not valid JSON", "Scene level-1 cannot be loaded; back to the title"}},
        {"damaged, closed by the back key",
         false,
         true,
         {"level-1.json: not valid JSON", "Scene level-1 cannot be loaded; back to the title"}},
        {"missing, closed by OK",
         true,
         false,
         {"Scene level-1 is not part of the game (no file); back to the title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.contentDir =
            ContentWithBrokenScenes(
                dataDir,
                c.missing ? std::vector<std::string>{} : std::vector<std::string>{"level-1"},
                c.missing ? std::vector<std::string>{"level-1"} : std::vector<std::string>{})
                .string();
        trace.events.clear();
        log.errors.clear();
        Start();
        Open("TitleScene");
        Settle();
        Click("PlayButton", 1);  // a first run: the play button leads to level 1
        ASSERT_TRUE(WaitForScene("LoadingScene", 120));
        ASSERT_TRUE(WaitForScene("TitleScene", 120)) << SceneManager::ActiveSceneName();
        Frames(2);
        ASSERT_EQ(log.errors.size(), c.errors.size())
            << (log.errors.empty() ? "" : log.errors.back());
        for (std::size_t i = 0; i < c.errors.size(); ++i)
            EXPECT_NE(log.errors[i].find(c.errors[i]), std::string::npos) << log.errors[i];
        ASSERT_NE(SceneLoadNotice::instance(), nullptr);
        ASSERT_EQ(trace.OfType("dialog shown").size(), 1u);
        EXPECT_EQ(trace.OfType("dialog shown")[0].Get("dialog"), "SceneLoadNotice");
        EXPECT_FALSE(engine().quitRequested());

        if (c.byKey)
            Key(KeyCode::Escape);
        else
            Click("OkButton");
        EXPECT_EQ(SceneLoadNotice::instance(), nullptr);
        EXPECT_EQ(trace.OfType("dialog hidden").size(), 1u);
        EXPECT_TRUE(NotClickable().empty());
        EXPECT_FALSE(engine().quitRequested()) << "the back key stayed with the card";
        // the next visit of the title has nothing more to tell
        Open("TitleScene");
        Settle();
        EXPECT_EQ(SceneLoadNotice::instance(), nullptr);
    }
}

// A name that is no scene at all (not a level the install lost) goes to the title the same way.
TEST_F(StartAndLoadingTest, AnUnknownTargetFallsBackToTheTitleWithAnError) {
    Start();
    LoadingScreenController::nextSceneName = "level-999";
    Open("LoadingScene");
    EXPECT_TRUE(WaitForScene("TitleScene", 60));
    EXPECT_TRUE(log.HasError("level-999"));
}

TEST_F(StartAndLoadingTest, ATitleThatCannotBeLoadedEndsTheRunInOneLine) {
    options.contentDir = ContentWithBrokenScenes(dataDir, {"TitleScene"}).string();
    Start();
    Open("FirstScene");
    for (int i = 0; i < 600 && !engine().quitRequested(); ++i) engine().RunFrame();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().quitExitCode(), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FirstScene");
    EXPECT_TRUE(log.HasError("The title scene cannot be loaded; the game cannot go on"));
    // the file's own fault, and what it means
    EXPECT_EQ(log.errors.size(), 2u) << (log.errors.empty() ? "" : log.errors.back());
}

// A background load of which the test sets the progress.
class HeldLoad : public AsyncLoad {
public:
    float progress() const override { return progress_; }
    bool isDone() const override { return false; }
    bool failed() const override { return false; }
    bool allowSceneActivation() const override { return allow_; }
    void SetAllowSceneActivation(bool allow) override { allow_ = allow; }
    const std::string& sceneName() const override { return name_; }
    float progress_ = 0.9f;
    bool allow_ = false;
    std::string name_ = "GameWonScene";
};

TEST_F(StartAndLoadingTest, ProgressBarSharesAndActivationRules) {
    struct Case {
        const char* name;
        bool adThisVisit, split, waiting, shown, returned;
        float elapsed, adAge;  // seconds since the visit began / since the ad started (-1: never)
        int fullFrames;        // frames the bar has already shown full
        float expectedBar;
        bool expectedAllow;
    };
    const Case cases[] = {
        {"no ad: at once", false, false, false, false, false, 0.2f, -1, 0, 100, true},
        {"ad pending, split bar climbs", true, true, true, false, false, 1.0f, -1, 0, 42, false},
        {"ad just started", true, true, false, true, false, 2.5f, 0.5f, 0, 57, false},
        {"ad a while ago, bar not full long", true, true, false, true, false, 3.5f, 1.5f, 0, 105,
         false},
        {"ad a while ago, bar full ten frames", true, true, false, true, false, 3.5f, 1.5f, 10, 105,
         true},
        {"ad refused after the wait, no split", true, false, false, false, false, 3.5f, -1, 0, 54,
         false},
        {"player back from the ad", true, true, false, true, true, 2.6f, 0.6f, 10, 57, true},
        {"nothing came back for a minute", true, false, false, true, false, 61, 58, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // A minute and more into the run, so every moment of the cases lies after start-up.
        Open("GameWonScene");
        engine().RunFrames(70, 1.0);
        LoadingScreenController::nextSceneName = "GameWonScene";
        Open("LoadingScene");
        auto* s = World::FindObjectOfType<LoadingScreenController>();
        ASSERT_NE(s, nullptr);
        auto load = std::make_shared<HeldLoad>();
        const float now = static_cast<float>(Time::realtimeSinceStartup());
        s->async = load;
        s->shouldShowInterstitialInThisInstance = c.adThisVisit;
        s->shouldAdjustLoadingProgressWhenShowingInterstitial = c.split;
        s->isWaitingToShowInterstitial = c.waiting;
        s->hasShownInterstitial = c.shown;
        s->hasReturnedFromPause = c.returned;
        s->startTimeSeconds = now - c.elapsed;
        s->interstitialDisplayTimeInSeconds = c.adAge < 0 ? -1.0f : now - c.adAge;
        s->hasShownFullProgressBar = c.fullFrames > 0;
        s->fullProgressBarCountdown = 10 - c.fullFrames;
        s->UpdateProgressBar();
        EXPECT_NEAR(s->shownProgress(), c.expectedBar, 0.01f);
        EXPECT_EQ(load->allow_, c.expectedAllow);
    }
}

// Past the first 150 s, with an interstitial loaded and the pacing count spent, the menus still
// ask for none: only a visit of the loading screen that was asked for one shows it, and the
// target comes once the ad has closed.
// The ad stays up its full five seconds, longer than the loading screen's own time rules: the
// target still comes only after its close.
TEST_F(StartAndLoadingTest, OnlyAVisitAskedForAnInterstitialShowsOne) {
    options.ads = "fill=1,latency=0.1";
    Start(540, 1170);
    Store::SetInt("adcs", 0);
    LevelManager::SetNumberOfStars(1, 1);
    Open("GameWonScene");
    engine().RunFrames(160, 1.0);
    auto shown = [&] {
        int n = 0;
        for (auto& e : trace.OfType("ad shown"))
            if (e.Get("format") == "interstitial") ++n;
        return n;
    };
    Click("MainMenuButton", 60);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "TitleScene");
    Click("PlayButton", 90);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "WorldSelectScene");
    Click("MainMenuButton", 90);
    Click("PlayButton", 90);
    Click("level-2", 90);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "level-2");
    EXPECT_EQ(shown(), 0);
    ASSERT_GT(trace.OfType("ad loaded").size(), 0u);

    LoadingScreenController::shouldShowInterstitial = true;
    LoadingScreenController::nextSceneName = "TitleScene";
    ASSERT_TRUE(SceneManager::LoadScene("LoadingScene"));
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
    EXPECT_FALSE(LoadingScreenController::shouldShowInterstitial);  // taken by this visit
    ASSERT_TRUE(WaitForScene("TitleScene", 900));
    EXPECT_EQ(shown(), 1);
    const TraceEvent* title = nullptr;
    const TraceEvent* closed = nullptr;
    for (auto& e : trace.events) {
        if (e.type == "ad closed") closed = &e;
        if (e.type == "scene loaded" && e.Get("scene") == "TitleScene") title = &e;
    }
    ASSERT_TRUE(closed && title);
    EXPECT_GE(title->frame, closed->frame);
}

TEST_F(StartAndLoadingTest, SplashCoverLivesThroughTheRunStaysHiddenAndShowsOnlyAfterThreeSeconds) {
    Start();
    Open("FirstScene");
    ASSERT_TRUE(WaitForScene("TitleScene", 200));
    NqSplashScreen* splash = NqSplashScreen::GetInstance();
    ASSERT_NE(splash, nullptr);
    GameObject* cover = splash->screen.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->activeSelf());
    // A second first scene brings a second cover, which removes itself.
    Open("FirstScene");
    Frames(2);
    EXPECT_EQ(NqSplashScreen::GetInstance(), splash);
    EXPECT_EQ(World::FindObjectsOfType<NqSplashScreen>(true).size(), 1u);

    splash->ShowSplashScreen();
    EXPECT_FALSE(cover->activeSelf());  // the run is younger than three seconds
    WallClock::Advance(std::chrono::seconds(4));
    splash->ShowSplashScreen();
    EXPECT_TRUE(cover->activeSelf());
    splash->HideSplashScreen();
    EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
