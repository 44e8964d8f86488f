// The app loses focus and goes to the background in the middle of a round (a call, the home
// button), once with a ball in flight and once during the last ball's countdown: the music
// stops while away and comes back, the score card shows the true counts on return, and the
// round goes on to the same end as if nothing had happened.
#include "audio/MusicManager.h"
#include "gameplay/RoundFixture.h"
#include "platform/AudioSource.h"
#include "platform/TextMesh.h"

namespace {
const char* kScene = R"({"prefab": "MusicManager"},
  {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.26, 4.5]}]},
  {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})";
}  // namespace

TEST_F(RoundTest, LosingFocusMidRoundPausesTheMusicAndTheRoundGoesOn) {
    struct Case {
        const char* when;
        bool lastBall;  // into the back wall with the last ball: away during the countdown
    };
    for (const Case& c : {Case{"ball in flight", false}, Case{"countdown", true}}) {
        SCOPED_TRACE(c.when);
        Start();
        trace.events.clear();
        ASSERT_TRUE(LoadInline(kScene));
        ASSERT_NE(WaitForBall(), nullptr);
        MusicManager* music = MusicManager::GetInstance();
        ASSERT_NE(music, nullptr);
        AudioSource* track = music->GetComponent<AudioSource>();
        ASSERT_TRUE(track->isPlaying());
        if (c.lastBall) ScoreDisplayer::ballsLeftCount = 1;
        auto* gc = World::FindObjectOfType<GameController>();

        if (c.lastBall) {
            ThrowAt({0, 6.5f, 11});
            for (int i = 0; i < 300 && gc->preEndGameDelayStartTimeInSeconds == 0; ++i) Frames(1);
            ASSERT_GT(gc->preEndGameDelayStartTimeInSeconds, 0.0);
        } else {
            ThrowAt({0, 1.26f, 4.5f});
            ASSERT_EQ(ScoreDisplayer::pointsGainedCount, 0);  // still on its way
        }
        engine().SendFocus(false);
        engine().SendBackground(true);
        Frames(2);
        EXPECT_FALSE(track->isPlaying());
        // The counts change while the game is away; the card shows them the moment it is back,
        // before any frame of the round has run to push them.
        auto* card = World::FindObjectOfType<ScoreDisplayer>();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->ballCountText.Get(), nullptr);
        ASSERT_NE(card->targetCountText.Get(), nullptr);
        const int balls = ScoreDisplayer::ballsLeftCount, targets = ScoreDisplayer::targetLeftCount;
        ScoreDisplayer::ballsLeftCount = 7;
        ScoreDisplayer::targetLeftCount = 9;
        engine().SendBackground(false);
        EXPECT_EQ(card->ballCountText.Get()->text, "7");
        EXPECT_EQ(card->targetCountText.Get()->text, "9");
        ScoreDisplayer::ballsLeftCount = balls;
        ScoreDisplayer::targetLeftCount = targets;
        engine().SendFocus(true);
        Frames(1);
        EXPECT_TRUE(track->isPlaying());

        if (c.lastBall) {
            for (int i = 0; i < 900 && !gc->hasShownEndGameScreen; ++i) Frames(1);
            EXPECT_TRUE(gc->hasShownEndGameScreen);
            EXPECT_EQ(SoundsOf("level_failed"), 1);
        } else {
            GameSeconds(2.0);
            EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 1);
            EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 2);
            EXPECT_NE(GameController::currentBallObject.Get(), nullptr);
        }
    }
}
