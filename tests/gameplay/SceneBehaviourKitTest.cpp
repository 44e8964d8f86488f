// The small scene behaviours levels and menus attach for looks and convenience, each through
// the engine's own steps: flip-book sprites, the screenshot key, the tutorial hint, the mode
// lock and tweens, run-long objects and scrolling textures.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gameplay/DontDestroy.h"
#include "gameplay/ModeTween.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/ScrollingUVTins.h"
#include "gameplay/SpriteFrameAnimator.h"
#include "gameplay/takeScreenShot.h"
#include "platform/KeyValueStore.h"
#include "platform/MeshRenderer.h"
#include "platform/ScreenCapture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

namespace {
// Two animations in one table: the flag after the name is the loop flag, so "burst" (false) stops
// on c while "spin" (true) goes round x and y. They differ in length and share no frame name, so a
// texture name alone tells which animation and which frame is showing.
const char* kFlipBook = R"({"name": "Spark", "components": [
  {"type": "SpriteRenderer", "fields": {"texture": "a"}},
  {"type": "SpriteFrameAnimator", "fields": {"_animations": [
     ["burst", false, 15, ["a", "b", "c"]], ["spin", true, 15, ["x", "y"]]]}}]})";
}  // namespace

TEST_F(RoundTest, AFlipBookShowsEachFrameOnceAndKeepsTheLastOrLoops) {
    Start();
    ASSERT_TRUE(LoadInline(kFlipBook));
    Frames(1);
    GameObject* spark = World::Find("Spark");
    ASSERT_NE(spark, nullptr);
    auto* anim = spark->GetComponent<SpriteFrameAnimator>();
    auto* sprite = spark->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(anim->isAnimationComplete());  // nothing playing

    anim->Play("burst");
    // Play shows its first frame at once, before a game frame has run, so the list starts with the
    // picture already on the sprite.
    std::vector<std::string> shown{sprite->texture.name};
    for (int i = 0; i < 6; ++i) {  // frames of 25 ms of game time: one flip each
        Frames(1);
        // Only changes are noted. Six frames are more than three pictures need, so a wrap back to
        // a, or a step past c, would add an entry and fail the comparison.
        if (shown.back() != sprite->texture.name) shown.push_back(sprite->texture.name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(anim->isAnimationComplete());

    anim->Play("spin");
    std::vector<std::string> looped;
    for (int i = 0; i < 5; ++i) {
        // Sampled before the frame runs, so x is seen straight after Play. The five samples are x,
        // y, x, y, x, and the fifth frame then flips on to y.
        looped.push_back(sprite->texture.name);
        Frames(1);
    }
    EXPECT_EQ(looped, (std::vector<std::string>{"x", "y", "x", "y", "x"}));
    EXPECT_FALSE(anim->isAnimationComplete());
    // Frame numbers count from 0, so 1 is y, the second picture of "spin". Stopping leaves that
    // picture on the sprite but no current animation.
    anim->Stop(1);
    EXPECT_EQ(sprite->texture.name, "y");
    EXPECT_EQ(anim->currentAnimation(), nullptr);
    // An unknown name is ignored: nothing starts, and the current animation stays null.
    anim->Play("no such animation");
    EXPECT_EQ(anim->currentAnimation(), nullptr);
}

TEST_F(RoundTest, PlayingAgainResetsTheFlipBookAsAsked) {
    struct Case {
        const char* what;
        const char* again;
        SpriteFrameAnimationResetOption option;
        // The frame expected right after the second Play, with no game frame between. Every case
        // starts from frame 1 of "spin", so 1 means the position was kept and 0 that it was reset;
        // "burst" with DontReset therefore begins at its second picture, b.
        int frame;
    };
    const Case cases[] = {
        {"same, reset if new", "spin", SpriteFrameAnimationResetOption::ResetIfNew, 1},
        {"same, reset always", "spin", SpriteFrameAnimationResetOption::ResetAlways, 0},
        {"other, reset if new", "burst", SpriteFrameAnimationResetOption::ResetIfNew, 0},
        {"other, don't reset", "burst", SpriteFrameAnimationResetOption::DontReset, 1}};
    Start();
    ASSERT_TRUE(LoadInline(kFlipBook));
    Frames(1);
    auto* anim = World::Find("Spark")->GetComponent<SpriteFrameAnimator>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ResetAlways gives each case the same start whatever the case before left playing. After
        // the first case "spin" is still at frame 1, and without the reset the next frame would
        // not lead to 1.
        anim->Play("spin", SpriteFrameAnimationResetOption::ResetAlways);
        Frames(1);
        ASSERT_EQ(anim->frame(), 1);
        anim->Play(c.again, c.option);
        EXPECT_EQ(anim->frame(), c.frame);
        EXPECT_EQ(anim->currentAnimation()->name, c.again);
    }
}

// The G key saves ScreenShot-<w>X<h>-<n>.png with n from the store, and never writes over a
// picture already there: it takes the next free number.
TEST_F(RoundTest, TheScreenshotKeyNeverOverwritesAPicture) {
    Start();
    ASSERT_TRUE(
        LoadInline(R"({"name": "Camera tool", "components": [{"type": "takeScreenShot"}]})"));
    Frames(1);
    std::vector<std::string> asked;
    // The handler only notes the path and writes no file, so the second Take can move on only
    // through the stored number. It holds a reference to a local, so it has to be taken off again
    // before the test returns.
    ScreenCapture::SetHandler([&](const std::string& p) { asked.push_back(p); });
    std::filesystem::path cwd = std::filesystem::current_path();
    // The picture names are relative, so the working directory decides where the tool looks for
    // existing files. It belongs to the whole process and is put back at the end.
    std::filesystem::current_path(dataDir);
    std::ofstream("ScreenShot-540X960-0.png") << "an older picture";
    std::ofstream("ScreenShot-540X960-1.png") << "another";

    auto* tool = World::Find("Camera tool")->GetComponent<takeScreenShot>();
    // Numbers 0 and 1 are on disk, so the search stops at 2 and stores 3, the number to try next.
    // The second Take finds 3 free and uses it as it is.
    EXPECT_EQ(tool->Take(), "ScreenShot-540X960-2.png");
    EXPECT_EQ(Store::GetInt("number"), 3);
    EXPECT_EQ(tool->Take(), "ScreenShot-540X960-3.png");
    EXPECT_EQ(tool->resolution, "540X960");
    EXPECT_EQ(asked,
              (std::vector<std::string>{"ScreenShot-540X960-2.png", "ScreenShot-540X960-3.png"}));
    // with nothing to take pictures, nothing is counted
    ScreenCapture::SetHandler(nullptr);
    EXPECT_EQ(tool->Take(), "");
    // Still the 4 left by the second Take: a call that takes no picture uses up no number.
    EXPECT_EQ(Store::GetInt("number"), 4);
    // Only EXPECTs stand between the change of directory and this line, so a failed check still
    // gets here and later tests run where they should.
    std::filesystem::current_path(cwd);
}

TEST_F(RoundTest, TheTutorialHintGoesOnlyAfterASwipeOfMoreThanAFifthOfTheScreen) {
    Start();
    ASSERT_TRUE(LoadInline(R"({"name": "Hint", "components": [{"type": "TutorialDestroy"}]})"));
    Frames(1);
    Vector2 from(270, 100);
    // The limit itself is not enough: 0.2 of 960 is 192 pixels and the hint stays, while 0.21 is
    // 201.6 and removes it.
    Swipe(from, from + Vector2(0, 0.2f * 960));
    EXPECT_NE(World::Find("Hint"), nullptr);
    Swipe(from, from + Vector2(0, 0.21f * 960));
    EXPECT_EQ(World::Find("Hint"), nullptr);
}

TEST_F(RoundTest, TheModeLockGoesOnceThereIsABestScore) {
    for (int best : {0, 5}) {
        SCOPED_TRACE(best);
        Start();
        // Stored before the level loads, so the value is in place from the lock's first frame.
        Store::SetInt("BestScore", best);
        ASSERT_TRUE(LoadInline(R"({"name": "Lock", "components": [{"type": "levelModeLock"}]})"));
        Frames(2);
        // One check for both cases: with 0 the lock must still be there, with 5 it must be gone.
        EXPECT_EQ(World::Find("Lock") != nullptr, best == 0);
    }
}

TEST_F(RoundTest, TheModeButtonsBreatheInTurn) {
    Start();
    ASSERT_TRUE(LoadInline(R"({"name": "Casual"}, {"name": "Levels"},
      {"name": "Menu", "components": [{"type": "ModeTween", "fields": {
        "casualObj": {"path": "Casual"}, "levelObj": {"path": "Levels"}}}]})"));
    Frames(1);
    EXPECT_EQ(Tweens::Count(*World::Find("Casual")), 1);
    EXPECT_EQ(Tweens::Count(*World::Find("Levels")), 0);
    // The second button has no tween at first and gets one by 0.85 s, just after the first
    // button's 0.8 s have run.
    GameSeconds(0.85);
    EXPECT_EQ(Tweens::Count(*World::Find("Levels")), 1);
    // looping back and forth, so still running long after its 0.8 s
    GameSeconds(3);
    EXPECT_EQ(Tweens::Count(*World::Find("Casual")), 1);
}

TEST_F(RoundTest, ARunLongObjectKeepsItsFirstCopyAcrossScenes) {
    Start();
    const char* keeper = R"({"name": "Keeper", "components": [{"type": "DontDestroy"}]})";
    ASSERT_TRUE(LoadInline(keeper));
    Frames(1);
    GameObject* first = World::Find("Keeper");
    ASSERT_NE(first, nullptr);
    // A reference can be asked later whether the object still lives; the plain pointer would
    // dangle if the scene change destroyed it.
    ObjectRef firstRef = first->ref();
    // The second scene brings a Keeper of its own, so for a moment there can be two. The two
    // checks below belong together: one object is left, and it is the first.
    ASSERT_TRUE(LoadInline(keeper, "level-2"));
    Frames(2);
    EXPECT_NE(firstRef.Get(), nullptr);
    EXPECT_EQ(World::FindObjectsOfType<DontDestroy>().size(), 1u);
}

TEST_F(RoundTest, AScrollingTextureMovesByItsRate) {
    Start();
    ASSERT_TRUE(LoadInline(R"({"name": "Belt", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cube"}},
      {"type": "ScrollingUVTins", "fields": {"uvAnimationRate": [0.5, -0.25]}}]})"));
    Frames(1);
    auto* belt = World::Find("Belt");
    double start = Time::time();
    // The offset has already moved during the first frame, so the test measures the change from
    // here and not from zero.
    Vector2 before = belt->GetComponent<ScrollingUVTins>()->uvOffset;
    GameSeconds(1.0);
    // GameSeconds moves in whole frames and may run past 1 s, so the time that really passed is
    // used. At t = 1 the offset moves by 0.5 in x and -0.25 in y.
    float t = static_cast<float>(Time::time() - start);
    // The start was read from the behaviour and the end is read from the material, so this also
    // shows that the offset reaches what is drawn.
    Vector2 offset = belt->GetComponent<MeshRenderer>()->material().mainTextureOffset;
    EXPECT_NEAR(offset.x - before.x, 0.5f * t, 1e-4f);
    EXPECT_NEAR(offset.y - before.y, -0.25f * t, 1e-4f);
}
