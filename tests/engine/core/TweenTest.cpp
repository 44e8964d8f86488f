/*
 * Starts tweens on objects in a running engine, lets a set number of seconds pass and compares the
 * transforms, the values received by the Recorder and the number of tweens left. The fixture makes
 * one object with a Recorder, which the tweens reach by message name. The EaseCurves tests need no
 * engine: they call the curve functions directly.
 */
#include <gtest/gtest.h>

#include "TestKinds.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "support/EngineTest.h"

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterTestKinds();
        EngineTest::SetUp();
        obj = &World::CreateObject("mover");
        rec = obj->AddComponent<Recorder>();
    }
    GameObject* obj = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(TweenTest, ReachesItsEndValueAndCallsCompletionOnce) {
    TweenSettings s;
    s.time = 0.5f;
    s.ease = Ease::easeOutBack;
    s.onComplete = "Hit";
    Tweens::MoveTo(*obj, {2, 0, 0}, s);
    Tweens::ScaleTo(*obj, {3, 3, 3}, s);
    engine->RunSeconds(0.25);
    // Half way through, easeOutBack stands at about 1.088, so x is near 2.18, already past its
    // target of 2.
    EXPECT_GT(obj->transform().position().x, 0.5f);
    EXPECT_EQ(rec->hits, 0);
    engine->RunSeconds(0.5);
    // Compared exactly: an overshooting curve must still land on the target itself, not close to
    // it.
    EXPECT_EQ(obj->transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(obj->transform().localScale(), Vector3(3, 3, 3));
    // Both tweens were given the same settings, so each sends its own Hit when it ends.
    EXPECT_EQ(rec->hits, 2);
    EXPECT_EQ(Tweens::Count(*obj), 0) << "finished tweens remove their components";
}

TEST_F(TweenTest, DefaultsToOneSecondEaseOutExpo) {
    Tweens::MoveTo(*obj, {1, 0, 0});
    engine->RunSeconds(0.5);
    // easeOutExpo(t) = 1 - 2^(-10 t): 1 - 2^-5 half way.
    EXPECT_NEAR(obj->transform().position().x, 0.96875, 0.01);
    // This brings the total to 1.05 seconds, just past the default duration.
    engine->RunSeconds(0.55);
    EXPECT_EQ(obj->transform().position().x, 1.0f);
}

TEST_F(TweenTest, LoopAndPingPongKeepRunning) {
    TweenSettings loop;
    loop.time = 1;
    loop.ease = Ease::linear;
    loop.loop = TweenLoop::loop;
    Tweens::MoveTo(*obj, {1, 0, 0}, loop);
    auto& other = World::CreateObject("pp");
    TweenSettings pp = loop;
    pp.loop = TweenLoop::pingPong;
    Tweens::MoveTo(other, {1, 0, 0}, pp);
    // After 1.25 seconds the looping tween is a quarter into its second pass, at 0.25. The
    // ping-pong one has turned round at 1 and come a quarter of the way back, to 0.75.
    engine->RunSeconds(1.25);
    EXPECT_NEAR(obj->transform().position().x, 0.25, 0.03);
    EXPECT_NEAR(other.transform().position().x, 0.75, 0.03);
    engine->RunSeconds(5);
    EXPECT_EQ(Tweens::Count(*obj), 1);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    TweenSettings real;
    real.time = 0.5f;
    real.ignoreTimeScale = true;
    Tweens::ScaleTo(*obj, {2, 2, 2}, real);
    auto& slow = World::CreateObject("slow");
    TweenSettings game;
    game.time = 0.5f;
    Tweens::ScaleTo(slow, {2, 2, 2}, game);
    // With game time stopped, the first tween still finishes its 0.5 seconds within the 0.6 that
    // run, while the second never leaves its starting scale.
    Time::SetTimeScale(0);
    engine->RunSeconds(0.6);
    EXPECT_EQ(obj->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(slow.transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, ValueTweenPassesValuesAndNamedStopLeavesOthersRunning) {
    TweenSettings v;
    v.time = 1;
    v.ease = Ease::linear;
    v.onUpdate = "TakeFloat";
    v.name = "counter";
    Tweens::ValueTo(*obj, 10, 20, v);
    TweenSettings m;
    m.time = 1;
    m.name = "move";
    Tweens::MoveTo(*obj, {5, 0, 0}, m);
    engine->RunSeconds(0.5);
    // Half way from 10 to 20 is 15; the tolerance of 0.3 allows for 0.03 seconds of progress.
    EXPECT_NEAR(rec->lastFloat, 15, 0.3);
    Tweens::StopByName(*obj, "counter");
    float frozen = rec->lastFloat;
    engine->RunSeconds(0.2);
    EXPECT_EQ(rec->lastFloat, frozen);
    EXPECT_EQ(Tweens::Count(*obj), 1);
    // Stop without a name ends whatever is left on the object. The object stays where the tween
    // had brought it and does not jump to the end or back to the start.
    Tweens::Stop(*obj);
    float x = obj->transform().position().x;
    engine->RunSeconds(0.2);
    EXPECT_EQ(obj->transform().position().x, x);
    EXPECT_EQ(Tweens::Count(*obj), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndPunchReturnsToTheOriginalScale) {
    TweenSettings s;
    s.time = 0.5f;
    s.delay = 0.5f;
    Tweens::PunchScale(*obj, {1, 1, 1}, s);
    // The three checks fall at 0.45 seconds, still inside the delay, at 0.65, which is 0.15 into
    // the punch, and at 1.15, after its end at 1.0.
    engine->RunSeconds(0.45);
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));
    engine->RunSeconds(0.2);
    EXPECT_NE(obj->transform().localScale(), Vector3(1, 1, 1));
    engine->RunSeconds(0.5);
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));
}

TEST(EaseCurves, StartAtZeroEndAtOneAndKnowTheirNames) {
    // The loop counts from 0 up to easeInOutElastic, so a curve placed after that one in the enum
    // would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::easeInOutElastic); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-4) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-4) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_FALSE(EaseFromName("easeSideways").has_value());
}

// Values worked out from each curve's formula (c1 = 1.70158 for the back curves).
TEST(EaseCurves, MatchTheirDefinitionsInBetween) {
    struct Point {
        Ease ease;
        float t;
        double value;
    };
    // The in-out curves are sampled off the middle, where each half has its own formula:
    // easeInOutQuad at 0.25 is 2 x 0.0625 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875.
    const Point points[] = {
        {Ease::linear, 0.3f, 0.3},
        {Ease::easeInQuad, 0.5f, 0.25},
        {Ease::easeOutQuad, 0.5f, 0.75},
        {Ease::easeInOutQuad, 0.25f, 0.125},
        {Ease::easeInOutQuad, 0.75f, 0.875},
        {Ease::easeInCubic, 0.5f, 0.125},
        {Ease::easeOutCubic, 0.5f, 0.875},
        {Ease::easeInOutCubic, 0.25f, 0.0625},
        {Ease::easeInQuart, 0.5f, 0.0625},
        {Ease::easeOutQuart, 0.5f, 0.9375},
        {Ease::easeInQuint, 0.5f, 0.03125},
        {Ease::easeOutQuint, 0.5f, 0.96875},
        {Ease::easeInSine, 0.5f, 0.2928932},   // 1 - cos(pi/4)
        {Ease::easeOutSine, 0.5f, 0.7071068},  // sin(pi/4)
        {Ease::easeInOutSine, 0.25f, 0.1464466},
        {Ease::easeInExpo, 0.5f, 0.03125},  // 2^-5
        {Ease::easeOutExpo, 0.5f, 0.96875},
        {Ease::easeOutExpo, 0.1f, 0.5},
        {Ease::easeInOutExpo, 0.25f, 0.015625},
        {Ease::easeInCirc, 0.6f, 0.2},  // 1 - sqrt(1 - 0.36)
        {Ease::easeOutCirc, 0.4f, 0.8},
        {Ease::easeOutBounce, 0.2f, 0.3025},  // 7.5625 t^2 on the first arc
        {Ease::easeOutBounce, 0.5f, 0.765625},
        {Ease::easeInBounce, 0.5f, 0.234375},
        {Ease::easeInBack, 0.5f, -0.0876975},  // dips below the start
        {Ease::easeOutBack, 0.5f, 1.0876975},  // overshoots the end
        {Ease::easeOutElastic, 0.1f, 1.25},
        {Ease::easeInElastic, 0.9f, -0.25},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.value, 1e-4) << EaseName(p.ease) << " at " << p.t;
}
