// The stars of the score card, and the level's background sound following the sound setting.
#include "audio/SoundFxManager.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/UIControl.h"
#include "gameplay/starDisplayController.h"
#include "platform/AudioSource.h"
#include "platform/KeyValueStore.h"
#include "platform/TextMesh.h"

// Runs the star display on a loaded level and watches it through star scales, message text and the
// sounds in the trace. ShowStars limits the count, then grows the stars one after another, each
// for the same duration and with its own sound and line of text, and ends with a single tune. The
// helpers look the display up afresh on each call, so they keep working after a test loads another
// level. The last test uses the same trace to check the level's own sound against the stored
// setting.
class StarDisplayTest : public RoundTest {
protected:
    starDisplayController* Stars() {
        return World::Find("Level/ScreenController/LevelScoreCard/Stars")
            ->GetComponent<starDisplayController>();
    }
    std::vector<Vector3> Scales() {
        std::vector<Vector3> out;
        for (auto& star : Stars()->starObjs) out.push_back(star.Get()->transform().localScale());
        return out;
    }
    int StarSounds() { return SoundsOf("star_1") + SoundsOf("star_2") + SoundsOf("star_3"); }
};

TEST_F(StarDisplayTest, TheCountIsClampedAndEachStarGrowsWithItsLine) {
    struct Case {
        int asked, grown;
    };
    // Five is cut to the three stars there are and -1 is raised to 0; 2 passes unchanged and
    // leaves the third star at zero size.
    for (Case c : {Case{5, 3}, Case{-1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.asked);
        // The sound counts cover the whole trace, so the sounds of the case before must go first.
        trace.events.clear();
        Start();
        // a can that stands on its shelf: the round goes on while the display runs on its own
        ASSERT_TRUE(LoadInline(
            R"({"name": "Shelf", "position": [0, 1, 6], "scale": [1, 0.1, 1], "components": [{"type": "BoxCollider"}]},
               {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.3, 6]}]})"));
        Frames(2);
        starDisplayController* stars = Stars();
        float d = stars->durationPerStarInSeconds;
        stars->ShowStars(c.asked, {"FIRST", "SECOND<br>LINE", "THIRD"});
        EXPECT_EQ(stars->numOfStars, c.grown);
        TextMesh* text = stars->messageText.Get();
        EXPECT_EQ(text->text, c.grown > 0 ? "FIRST" : "");
        // With no star nothing may start, not even late, hence the long wait. The checks further
        // down need a second star, so this case ends here.
        if (c.grown == 0) {
            GameSeconds(10);
            EXPECT_EQ(StarSounds(), 0);
            EXPECT_EQ(Scales(), std::vector<Vector3>(3, Vector3(0)));
            continue;
        }
        // Just past the first star's time: the first is at full size and the second has begun.
        GameSeconds(d + 0.05);
        // the second line pops up on two lines while the second star grows
        EXPECT_EQ(text->text, "SECOND\nLINE");
        EXPECT_EQ(Scales()[0], stars->originalScale[0]);
        EXPECT_EQ(SoundsOf("star_2"), 1);
        // Together with the wait above this makes grown x d + 0.05 s, so for two stars 2d + 0.05,
        // just after the last one is up.
        GameSeconds(d * (c.grown - 1));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Scales()[i], i < c.grown ? stars->originalScale[i] : Vector3(0));
        EXPECT_EQ(StarSounds(), c.grown);
        // the end sounds as the last star is up; the text is empty once every star has grown
        EXPECT_EQ(SoundsOf("win_tune") + SoundsOf("lose_tune"), 1);
        EXPECT_EQ(text->text, "");
    }
}

TEST_F(StarDisplayTest, ACardShownAgainGrowsItsStarsToTheirFullSize) {
    Start();
    ASSERT_TRUE(LoadInline(""));
    Frames(2);
    starDisplayController* stars = Stars();
    // A copy, so it keeps the sizes from before the card is switched off and on.
    std::vector<Vector3> full = stars->originalScale;
    // With a zero size here the comparisons below would pass even if the stars never grew.
    ASSERT_NE(full[1], Vector3(0));
    // Switching the card off and on must not record the stars' sizes anew: taken while they are
    // shrunk to zero, they would leave ShowStars nothing to grow to.
    stars->gameObject().SetActive(false);
    stars->gameObject().SetActive(true);
    EXPECT_EQ(stars->originalScale, full);
    stars->ShowStars(3, {"A", "B", "C"});
    GameSeconds(stars->durationPerStarInSeconds * 3 + 0.1);
    EXPECT_EQ(Scales(), full);
}

TEST_F(StarDisplayTest, TheLevelsBackgroundSoundFollowsTheSoundSetting) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Without this the level_start of the first pass would still be counted in the second,
        // which expects none.
        trace.events.clear();
        Start();
        // The setting is kept as text, not as a number, and is stored before the load so that the
        // level starts with it.
        Store::SetString("soundIsOn", on ? "true" : "false");
        ASSERT_TRUE(LoadInline(""));
        Frames(2);
        auto* source = World::Find("Level/World")->GetComponent<AudioSource>();
        EXPECT_EQ(source->isPlaying(), on);
        // The setting governs the one-off start sound as well as the background source.
        EXPECT_EQ(SoundsOf("level_start"), on ? 1 : 0);
    }
}
