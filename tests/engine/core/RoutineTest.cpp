/*
 * Checks routines, coroutines that a component owns and the engine resumes as frames pass. The
 * helper routines report through pointers to the test's own variables, which the test reads
 * between frames. A routine runs at once to its first wait, may wait for frames, game time, real
 * time, a condition or another routine, and ends with its object's deactivation or destruction.
 */
#include <gtest/gtest.h>

#include "TestKinds.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

namespace {
Routine CountFrames(std::vector<long long>* seen, int n) {
    for (int i = 0; i < n; ++i) {
        co_await NextFrame();
        seen->push_back(Time::frameCount());
    }
}

Routine Child(std::vector<std::string>* steps) {
    steps->push_back("child begins");
    co_await WaitGameSeconds(0.5f);
    steps->push_back("child ends");
}

Routine Parent(std::vector<std::string>* steps) {
    steps->push_back("parent begins");
    // The child starts inside this wait and runs to its own first wait, so "child begins" is
    // logged before StartRoutine returns. The parent goes on only when the child has ended.
    co_await Child(steps);
    steps->push_back("parent after child");
    co_await WaitRealSeconds(0.5f);
    steps->push_back("parent ends");
}

Routine WaitFor(bool* flag, bool* done) {
    // The lambda copies the pointer, not the value, so each check sees what the test has since
    // written.
    co_await WaitUntil([flag] { return *flag; });
    *done = true;
}
}  // namespace

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterTestKinds();
        EngineTest::SetUp();
        owner = World::CreateObject("owner").AddComponent<Recorder>();
    }
    Recorder* owner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    std::vector<long long> seen;
    owner->StartRoutine(CountFrames(&seen, 3));
    EXPECT_TRUE(seen.empty());
    // Two frames more than the routine needs; after its third wait it has ended and adds nothing.
    Frames(5);
    std::vector<long long> expected = {1, 2, 3};
    EXPECT_EQ(seen, expected);
}

TEST_F(RoutineTest, AwaitsAChildRoutineThenGameAndRealSeconds) {
    std::vector<std::string> steps;
    owner->StartRoutine(Parent(&steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins"}));
    Time::SetTimeScale(0);
    engine->RunSeconds(1);
    EXPECT_EQ(steps.size(), 2u) << "game seconds do not pass at time scale 0";
    Time::SetTimeScale(1);
    // Slightly over the 0.5 s wait. The second spent at scale 0 counted for nothing, so the whole
    // wait is still ahead here.
    engine->RunSeconds(0.55);
    EXPECT_EQ(steps.back(), "parent after child");
    Time::SetTimeScale(0);
    engine->RunSeconds(0.55);
    EXPECT_EQ(steps.back(), "parent ends") << "real seconds pass at any time scale";
}

TEST_F(RoutineTest, WaitsForAConditionChecked) {
    bool flag = false, done = false;
    owner->StartRoutine(WaitFor(&flag, &done));
    Frames(3);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    std::vector<long long> seen;
    owner->StartRoutine(CountFrames(&seen, 100));
    Frames(2);
    owner->gameObject().SetActive(false);
    Frames(3);
    owner->gameObject().SetActive(true);
    Frames(3);
    // Deactivation ends the routine for good: the 3 frames after activation add nothing to the
    // first 2.
    EXPECT_EQ(seen.size(), 2u);

    auto* other = World::CreateObject("other").AddComponent<Recorder>();
    std::vector<long long> seen2;
    other->StartRoutine(CountFrames(&seen2, 100));
    Frames(1);
    World::Destroy(&other->gameObject());
    Frames(3);
    EXPECT_EQ(seen2.size(), 2u) << "it runs in the frame of the destroy, not after";
}
