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
    EXPECT_GT(obj->transform().position().x, 0.5f);
    EXPECT_EQ(rec->hits, 0);
    engine->RunSeconds(0.5);
    EXPECT_EQ(obj->transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(obj->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(rec->hits, 2);
    EXPECT_EQ(Tweens::Count(*obj), 0) << "finished tweens remove their components";
}

TEST_F(TweenTest, DefaultsToOneSecondEaseOutExpo) {
    Tweens::MoveTo(*obj, {1, 0, 0});
    engine->RunSeconds(0.5);
    EXPECT_NEAR(obj->transform().position().x, Evaluate(Ease::easeOutExpo, 0.5f), 0.03);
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
    EXPECT_NEAR(rec->lastFloat, 15, 0.3);
    Tweens::StopByName(*obj, "counter");
    float frozen = rec->lastFloat;
    engine->RunSeconds(0.2);
    EXPECT_EQ(rec->lastFloat, frozen);
    EXPECT_EQ(Tweens::Count(*obj), 1);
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
    engine->RunSeconds(0.45);
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));
    engine->RunSeconds(0.2);
    EXPECT_NE(obj->transform().localScale(), Vector3(1, 1, 1));
    engine->RunSeconds(0.5);
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));
}

TEST(EaseCurves, StartAtZeroEndAtOneAndKnowTheirNames) {
    for (int i = 0; i <= static_cast<int>(Ease::easeInOutElastic); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-4) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-4) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_GT(Evaluate(Ease::easeOutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_FALSE(EaseFromName("easeSideways").has_value());
}
