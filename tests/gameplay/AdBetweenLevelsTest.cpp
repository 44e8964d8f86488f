// The game's main ad placement: a level played to its end past the start-up gate, with an
// interstitial loaded. The card and the stars come, the screen is covered, the interstitial shows
// in silence while the game stands still, and the end buttons follow its close; after the last
// level no ad comes, only the buttons.
#include "ads/AdMobController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/core/Clock.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/UIControl.h"
#include "platform/AudioSource.h"

namespace {
class AdBetweenLevelsTest : public RoundTest {
protected:
    UIControl* Ui() { return World::FindWithTag("uiControl")->GetComponent<UIControl>(); }
    static bool Active(const ObjectRef& r) { return r.Get() && r.Get()->activeSelf(); }
    bool EndButtonsShown() {
        return Active(Ui()->ButtonGroup_levelMode) || Active(Ui()->ButtonGroup_failedLevelMode);
    }
    /// Every sound of the game that is playing (the music and the effects' channels).
    static int GameSoundsPlaying() {
        int n = 0;
        for (AudioSource* s : World::FindObjectsOfType<AudioSource>()) n += s->isPlaying();
        return n;
    }
};

TEST_F(AdBetweenLevelsTest,
       ALevelsEndShowsTheAdUnderACoverInSilenceThenTheButtonsButNotAfterTheLast) {
    struct Row {
        const char* scene;
        bool ad;
    };
    for (const Row row : {Row{"level-12", true}, Row{"level-76", false}}) {
        SCOPED_TRACE(row.scene);
        trace.events.clear();
        Start();
        Clock::Get().realTime = 151;  // past the start-up gate
        // A level of no cans, with its music: the round is won as it starts.
        ASSERT_TRUE(LoadInline(R"({"prefab": "MusicManager"})", row.scene));
        int soundsAtAd = -1;
        bool buttonsUnderAd = false, movedUnderAd = false;
        double gameTimeAtAd = -1;
        const int id = Trace::AddListener([&](const TraceEvent& e) {
            if (e.type == "ad shown") {
                soundsAtAd = GameSoundsPlaying();
                gameTimeAtAd = Time::time();
            }
        });
        for (int i = 0; i < 3000 && !EndButtonsShown(); ++i) {
            Frames(1);
            if (runtime->ads()->display().fullscreen) {
                buttonsUnderAd |= EndButtonsShown();
                movedUnderAd |= gameTimeAtAd >= 0 && Time::time() != gameTimeAtAd;
            }
        }
        Trace::RemoveListener(id);
        ASSERT_TRUE(EndButtonsShown());
        ASSERT_EQ(trace.OfType("round result").size(), 1u);
        EXPECT_TRUE(AdMobController::interstitial != 0 || !row.ad) << "one was loaded";

        const auto transitions = trace.OfType("transition");
        const auto shown = trace.OfType("ad shown");
        if (!row.ad) {
            EXPECT_FALSE(Ui()->CanDisplayAD());
            EXPECT_TRUE(transitions.empty());
            EXPECT_TRUE(shown.empty());
            continue;
        }
        // The cover asks for the interstitial at its middle, and the buttons come at its end.
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_EQ(transitions[0].Get("mid"), "ShowInterstitial");
        EXPECT_EQ(transitions[0].Get("end"), "showEndLevelButtons");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Get("format"), "interstitial");
        EXPECT_EQ(soundsAtAd, 0) << "the game silences its music and effects for the ad";
        EXPECT_FALSE(buttonsUnderAd) << "the buttons come after the ad";
        EXPECT_FALSE(movedUnderAd) << "game time stands still under the ad";
        EXPECT_EQ(trace.OfType("ad closed").size(), 1u);
        EXPECT_EQ(trace.OfType("app paused").size(), 1u);
        EXPECT_EQ(trace.OfType("app resumed").size(), 1u);
    }
}
// An interstitial up in the middle of a round (as the pause board's Restart brings one): no swipe,
// key or back key reaches the game until it has closed, and then the round plays on.
TEST_F(AdBetweenLevelsTest, UnderAnAdNoSwipeOrKeyReachesTheRoundWhichPlaysOnAfterIt) {
    Start();
    Clock::Get().realTime = 151;
    Open("level-1");
    ASSERT_NE(WaitForBall(), nullptr);
    for (int i = 0; i < 300 && !AdMobController::IsFullscreenLoaded(); ++i) Frames(1);
    ASSERT_TRUE(AdMobController::IsFullscreenLoaded());
    ASSERT_TRUE(Ui()->ShowInterstitial(true));
    Frames(2);
    ASSERT_TRUE(runtime->ads()->display().fullscreen);

    SwipeUp(3.0f);
    Key(KeyCode::Space, 5);   // the keys' throw
    Key(KeyCode::Escape, 5);  // the back key, before the ad's close button shows
    EXPECT_TRUE(runtime->ads()->display().fullscreen) << "Escape closes the ad only once it can";
    EXPECT_TRUE(trace.OfType("ball thrown").empty());
    EXPECT_FALSE(GameController::GamePaused) << "the back key did not pause the round";
    EXPECT_FALSE(Ui()->pauseBoard.Get()->activeSelf());

    for (int i = 0; i < 400 && runtime->ads()->display().fullscreen; ++i) Frames(1);
    ASSERT_FALSE(runtime->ads()->display().fullscreen);
    EXPECT_TRUE(trace.OfType("ball thrown").empty());
    Frames(2);
    ASSERT_NE(WaitForBall(), nullptr);
    SwipeUp(3.0f);
    EXPECT_EQ(trace.OfType("ball thrown").size(), 1u) << "the round plays on after the ad";
}
}  // namespace
