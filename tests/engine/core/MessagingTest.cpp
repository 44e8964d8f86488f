/*
 * Calls component operations by name, sent to one object, broadcast to the world or scheduled for
 * later, and checks who ran them. Recorder components take the calls and change fields, or add to
 * the static StepLog, which the tests read back. Tests move game time by running the engine for
 * some seconds, so a scheduled call has run, or has not, at a known point. The time scale, the
 * wall clock and seeded random numbers are covered as well, and a test that replaces the wall
 * clock's source has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestKinds.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TraceCapture.h"

class MessagingTest : public EngineTest {
protected:
    // The kinds are registered before the base set-up, so they are known while it runs. Doing this
    // for each test registers them once, because RegisterTestKinds returns early when Recorder is
    // already known.
    void SetUp() override {
        RegisterTestKinds();
        EngineTest::SetUp();
    }
};

TEST_F(MessagingTest, MessageReachesEveryComponentAndDerivedKindsUseTheBaseTable) {
    auto& o = World::CreateObject("o");
    auto* plain = o.AddComponent<Recorder>();
    auto* loud = o.AddComponent<LoudRecorder>();
    World::SendMessage(o, "Hit");
    EXPECT_EQ(plain->hits, 1);
    EXPECT_EQ(loud->hits, 1) << "LoudRecorder has no Hit of its own; its base kind's runs";
    // Only LoudRecorder registers Shout. The plain Recorder on the same object has no such
    // operation, so its text stays empty.
    World::SendMessage(o, "Shout");
    EXPECT_EQ(loud->lastText, "shout");
    EXPECT_EQ(plain->lastText, "");
    // Nobody has this operation: that is fine and silent.
    LogCapture log;
    World::SendMessage(o, "NoSuchOperation");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(MessagingTest, WrongArgumentKindIsLoggedAndNothingRuns) {
    auto& o = World::CreateObject("o");
    auto* r = o.AddComponent<Recorder>();
    LogCapture log;
    World::SendMessage(o, "TakeFloat", std::string("seven"));
    EXPECT_EQ(r->lastFloat, 0);
    EXPECT_TRUE(log.HasError("TakeFloat")) << "expected an error naming the operation";
    World::SendMessage(o, "TakeText", 3.5f);
    EXPECT_EQ(r->lastText, "");
    // One error for each refused message: text given to TakeFloat, then a float given to TakeText.
    EXPECT_EQ(log.errors.size(), 2u);
    // An int is a fine float; a missing argument is not.
    World::SendMessage(o, "TakeFloat", 2);
    EXPECT_EQ(r->lastFloat, 2.0f);
    World::SendMessage(o, "TakeFloat");
    // Going from 2 errors to 3 also shows that the int call just before logged nothing.
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(MessagingTest, BroadcastReachesActiveObjectsOnlyAndIsTraced) {
    auto* a = World::CreateObject("a").AddComponent<Recorder>();
    auto* b = World::CreateObject("b").AddComponent<Recorder>();
    b->gameObject().SetActive(false);
    TraceCapture trace;
    World::Broadcast("Hit");
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 0);
    // This check is fatal because the next line indexes the first event.
    ASSERT_EQ(trace.OfType("message broadcast").size(), 1u);
    EXPECT_EQ(trace.OfType("message broadcast")[0].Get("name"), "Hit");
}

TEST_F(MessagingTest, ScheduledCallsRunOnTheGameClockAndCancelByName) {
    auto* r = World::CreateObject("o").AddComponent<Recorder>();
    r->Invoke("Hit", 0.5f);
    // A second call with the same name and delay is queued beside the first, not merged with it,
    // so both run and the count reaches 2.
    r->Invoke("Hit", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Hit"));
    engine->RunSeconds(0.4);
    EXPECT_EQ(r->hits, 0);
    engine->RunSeconds(0.2);
    EXPECT_EQ(r->hits, 2);
    EXPECT_FALSE(r->IsInvoking("Hit"));

    // Cancel-then-schedule leaves exactly one pending call.
    r->Invoke("Hit", 0.2f);
    r->CancelInvoke("Hit");
    r->Invoke("Hit", 0.2f);
    engine->RunSeconds(0.5);
    // The 2 earlier hits plus 1. Had the cancel left its call pending, this would be 4.
    EXPECT_EQ(r->hits, 3);
}

TEST_F(MessagingTest, TimeScaleZeroFreezesScheduledCallsAndRealTimeGoesOn) {
    auto* r = World::CreateObject("o").AddComponent<Recorder>();
    r->Invoke("Hit", 0.1f);
    Time::SetTimeScale(0);
    engine->RunSeconds(2);
    EXPECT_EQ(r->hits, 0);
    // Frames are whole, so the clock may pass 2 s by a little; 0.02 s leaves room for one frame of
    // 1/60 s.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 0.02);
    Time::SetTimeScale(1.5f);
    engine->RunSeconds(0.1);
    EXPECT_EQ(r->hits, 1) << "0.1 s of game time passes in 1/15 s at scale 1.5";
}

TEST_F(MessagingTest, FrameDeltaIsCappedAndScaled) {
    Time::SetTimeScale(1.5f);
    engine->RunFrame(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);  // 1/3 s cap times 1.5
    // The unscaled delta keeps the full second; neither the cap nor the scale touches it.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    LogCapture log;
    // A negative scale is refused with an error, and the 1.5 set earlier stays in force.
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(MessagingTest, RepeatingCallsRepeatUntilCancelled) {
    auto* r = World::CreateObject("o").AddComponent<Recorder>();
    r->InvokeRepeating("Hit", 0.1f, 0.25f);
    engine->RunSeconds(1.0);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(r->hits, 4);
    // With no name given, the repeating call is dropped too. Its next run would have been at 1.1
    // s, within the second that follows.
    r->CancelInvoke();
    engine->RunSeconds(1.0);
    EXPECT_EQ(r->hits, 4);
}

TEST_F(MessagingTest, ScheduledCallsVanishWithTheirObject) {
    auto* gone = World::CreateObject("gone").AddComponent<Recorder>();
    auto* kept = World::CreateObject("kept").AddComponent<Recorder>();
    gone->Invoke("Note", 0.1f);
    kept->Invoke("Note", 0.1f);
    World::Destroy(&gone->gameObject());
    // Clears the creation and enable entries, leaving only what the coming frames add.
    StepLog().clear();
    LogCapture log;
    engine->RunSeconds(0.5);
    EXPECT_TRUE(log.errors.empty());
    auto ran = [](const std::string& entry) {
        return std::count(StepLog().begin(), StepLog().end(), entry);
    };
    EXPECT_EQ(ran("kept:Note"), 1) << "the same call on a live object runs";
    EXPECT_EQ(ran("gone:Note"), 0);
}

TEST_F(MessagingTest, WallClockMovesHoursAheadWithoutWaiting) {
    const WallClock::TimePoint start{std::chrono::seconds(1'800'000'000)};
    // A source that stands still makes the results exact: 5 hours add 18,000 s, and a zero offset
    // gives the start time again.
    WallClock::SetSource([start] { return start; });
    WallClock::Advance(std::chrono::hours(5));
    double ahead = WallClock::UtcSeconds();
    WallClock::SetOffset(std::chrono::seconds(0));
    double back = WallClock::UtcSeconds();
    // Both readings are already in locals, so the source is reset before the checks and the fixed
    // time does not reach later tests.
    WallClock::SetSource(nullptr);
    EXPECT_DOUBLE_EQ(ahead, 1'800'000'000.0 + 5 * 3600.0);
    EXPECT_DOUBLE_EQ(back, 1'800'000'000.0);
}

TEST_F(MessagingTest, SeededRandomnessRepeatsAndStaysInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 5));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 5), first[i]);
    // The upper end is excluded: Range(0, 5) gives 0 to 4.
    for (int v : first) EXPECT_TRUE(v >= 0 && v < 5);
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range gives its lower end";
}
