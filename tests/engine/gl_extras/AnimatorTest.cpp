/*
 * Steps a state machine that animates the box and its lid, and checks which state it is in after a
 * given number of frames. Parameters set between frames take effect at the next update, which may
 * follow a transition. Each state entered is announced to the box, where a small recording
 * component keeps the order, and is traced as well. Exit times are checked by counting frames
 * against the clip's length. The final test gives malformed JSON straight to the controller parser
 * and needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/gl/RenderExtrasTypes.h"
#include "platform/Animator.h"
#include "platform/MeshRenderer.h"
#include "platform/Registration.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TraceCapture.h"

namespace {
// Sits on the animated object and keeps the names of the states entered, in order and with
// repeats.
class StateLog : public Component {
public:
    std::vector<std::string> entered;
    void Entered(const std::string& state) { entered.push_back(state); }
    static void Describe(TypeBuilder<StateLog>& t) {
        // This text must match the name of the message the animator sends, or nothing is recorded.
        t.call("OnAnimatorStateEntered", &StateLog::Entered);
    }
};
}  // namespace

// The box and lid of the clip tests, driven by tests/fixtures/content/animators/Lid.json.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterRenderExtrasTypes();
        // The type registry outlasts a single test, so the type is registered only when it is not
        // there yet.
        if (!TypeRegistry::Of<StateLog>()) TypeRegistry::Register<StateLog, Component>("StateLog");
        EngineTest::SetUp();
        box = &World::CreateObject("Box");
        World::CreateObject("Lid", &box->transform()).AddComponent<MeshRenderer>();
        log = box->AddComponent<StateLog>();
        animator = box->AddComponent<Animator>();
        animator->controller = AnimatorControllerAsset{"Lid", AnimatorController::Load("Lid")};
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its controller.
        ASSERT_TRUE(animator->controller.controller);
    }
    GameObject* box = nullptr;
    StateLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTheStatesAndEachEntryIsAnnounced) {
    // Begun before the first frame, because the entry into Idle must be in the trace too.
    TraceCapture trace;
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetBool("On", true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Opening");
    Frames(15);  // a quarter second into the half-second squash
    // A frame changes the width by about 0.033 (1 over 30 frames), so the tolerance allows for one
    // frame's difference but not for two.
    EXPECT_NEAR(box->transform().localScale().x, 1.5f, 0.05f);
    Frames(16);  // past its end: the exit time lets it go on
    EXPECT_EQ(animator->currentState(), "Open");
    animator->SetTrigger("Off");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Closed");
    Frames(3);  // On is still true: it stays closed, and the used trigger does not fire again
    EXPECT_EQ(animator->currentState(), "Closed");
    animator->SetBool("On", false);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");

    std::vector<std::string> expected{"Idle", "Opening", "Open", "Closed", "Idle"};
    EXPECT_EQ(log->entered, expected);
    auto states = trace.OfType("animator state");
    // Fatal on a mismatch, since the lines below index the third entry.
    ASSERT_EQ(states.size(), expected.size());
    EXPECT_EQ(states[2].Get("object"), "Box");
    EXPECT_EQ(states[2].Get("state"), "Open");
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesIsDroppedAfterTheUpdate) {
    Frames(1);
    animator->SetTrigger("Poke");  // nothing leaves Idle on Poke
    Frames(1);
    animator->SetBool("On", true);
    // 40 frames, about 0.67 s, outlast the half-second opening and leave some in Open, where a
    // Poke still set would lead on to Poked.
    Frames(40);
    EXPECT_EQ(animator->currentState(), "Open");  // not Poked by the stale trigger
    animator->SetTrigger("Poke");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Poked");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
    Frames(1);
    LogCapture logCapture;
    animator->SetBool("Running", true);
    // A parameter of the wrong kind is refused like an unknown one; had it set On, the next frame
    // would have left Idle.
    animator->SetTrigger("On");  // a bool, not a trigger
    animator->Play("Flying");
    Frames(1);
    EXPECT_TRUE(logCapture.HasError("no bool parameter \"Running\""));
    EXPECT_TRUE(logCapture.HasError("no trigger parameter \"On\""));
    EXPECT_TRUE(logCapture.HasError("no state \"Flying\""));
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("Open");
    // Play enters the state at once, with no frame run in between.
    EXPECT_EQ(animator->currentState(), "Open");
}

TEST(AnimatorControllerParse, MalformedControllersAreRefusedWithTheReason) {
    // The brackets are balanced, so it is the depth of 100,000 and not the syntax that gets the
    // text refused.
    auto deep = [](const char* key) {
        return "{\"" + std::string(key) + "\": " + std::string(100000, '[') +
               std::string(100000, ']') + "}";
    };
    // Kept in named strings because the table holds only pointers into them.
    const std::string deepTransitions = deep("transitions"), deepStates = deep("states"),
                      deepParameters = deep("parameters");
    struct Case {
        const char* text;
        const char* error;
    };
    // A single state needs no default, so the cases with only A get past that check to the fault
    // they are about, while A and B together must name one. Clips are read during parsing, which
    // is why a missing one is refused here too.
    const Case cases[] = {
        {deepTransitions.c_str(), "nested more than 100 levels deep"},
        {deepStates.c_str(), "nested more than 100 levels deep"},
        {deepParameters.c_str(), "nested more than 100 levels deep"},
        {R"({"states": {"A": {"speed": "fast"}}})", "\"speed\" must be a number"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A",
             "conditions": [{"param": 3}]}]})",
         "\"param\" is a parameter's name"},
        {"[]", "not a JSON object"},
        {R"({"states": {}})", "at least one state"},
        {R"({"parameters": {"On": "int"}, "states": {"A": {}}})", "\"bool\" or \"trigger\""},
        {R"({"states": {"A": {}, "B": {}}})", "\"defaultState\" is needed"},
        {R"({"defaultState": "C", "states": {"A": {}, "B": {}}})", "\"C\" is not a state"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "unknown state"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "any", "to": "A"}]})",
         "neither conditions nor an exit time"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A",
             "conditions": [{"param": "Nope"}]}]})",
         "unknown parameter \"Nope\""},
        {R"({"states": {"A": {"clip": "NoSuchClip"}}})", "clip \"NoSuchClip\" cannot be read"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.text, "test", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}
