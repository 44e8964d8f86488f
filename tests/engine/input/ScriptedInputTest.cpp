/*
 * Plays JSON lists of input events through the ScriptedInput subsystem and checks what a component
 * sees of them in each frame. A test loads its list first, then runs frames, and afterwards looks
 * up the probe's record for a frame number. Loading has to come before the frames in which the
 * events are due. Further tests cover the trace written for events, the refusal of malformed
 * lists, and reading from a file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/ScriptedInput.h"
#include "platform/Input.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TraceCapture.h"

namespace {
// What game code saw of the pointer and the Escape key in each frame step.
struct Seen {
    std::int64_t frame;
    // Down and up are true just in the frame of the change, while held stays true in between. A
    // press in frame 2 with a release in frame 5 gives down at 2, held at 3 and up at 5.
    bool down, held, up;
    Vector3 position;
    bool escapeDown, escapeHeld;
    float horizontal;
    // Still includes touches that end in this frame.
    int touches;
};

// Takes one snapshot in each frame step, so that a test can run all its frames first and check
// earlier ones afterwards.
class InputProbe : public Component {
public:
    std::vector<Seen> seen;
    void OnFrame() override {
        // The values are matched to the members of Seen by position, so both lists must keep the
        // same order.
        seen.push_back({Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                        Input::GetMouseButtonUp(0), Input::mousePosition(),
                        Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                        Input::GetAxis("Horizontal"), Input::touchCount()});
    }
};
}  // namespace

class ScriptedInputTest : public EngineTest {
protected:
    void SetUp() override {
        // SetUp runs for each test, but the type registry outlives the engine of a single test, so
        // the type is registered only if it is not there yet.
        if (!TypeRegistry::Of<InputProbe>())
            TypeRegistry::Register<InputProbe, Component>("InputProbe");
        EngineTest::SetUp();
        engine->AddSubsystem(&script);
        probe = World::CreateObject("probe").AddComponent<InputProbe>();
    }
    // Searches by frame number, not by index. For an unknown frame it records a failure and
    // returns the first snapshot, just to have something to refer to; at least one frame must have
    // run before.
    const Seen& At(std::int64_t frame) const {
        for (const auto& s : probe->seen)
            if (s.frame == frame) return s;
        ADD_FAILURE() << "no frame " << frame;
        return probe->seen.front();
    }
    ScriptedInput script;
    InputProbe* probe = nullptr;
};

TEST_F(ScriptedInputTest, EventsArriveInTheFramesTheyAreDueIn) {
    // The list is out of order on purpose: the release of frame 5 stands before key events of
    // frames 3 and 4. What counts is when an event is due, given either as a frame or as a time in
    // seconds.
    ASSERT_TRUE(script.LoadJson(R"([
        {"frame": 2, "type": "pointerDown", "x": 270, "y": 300},
        {"frame": 3, "type": "pointerMove", "x": 280, "y": 350},
        {"frame": 5, "type": "pointerUp"},
        {"frame": 3, "type": "keyDown", "key": "Escape"},
        {"frame": 4, "type": "keyUp", "key": "Escape"},
        {"time": 0.1, "type": "axis", "name": "Horizontal", "value": -1}
    ])",
                                "inline"));
    Frames(8);
    EXPECT_FALSE(At(1).held);
    EXPECT_TRUE(At(2).down);
    EXPECT_EQ(At(2).position, Vector3(270, 300, 0));
    EXPECT_FALSE(At(3).down);
    EXPECT_TRUE(At(3).held);
    EXPECT_EQ(At(3).position, Vector3(280, 350, 0));
    EXPECT_TRUE(At(3).escapeDown);
    EXPECT_FALSE(At(4).escapeHeld);
    EXPECT_TRUE(At(5).up);
    EXPECT_EQ(At(5).position, Vector3(280, 350, 0));  // an up without a position ends in place
    EXPECT_FALSE(At(6).up);
    // 1/60 s frames: frame 7 is the first to start at or after 0.1 s.
    EXPECT_FLOAT_EQ(At(6).horizontal, 0);
    // Frame n starts at (n - 1) / 60 s, so frame 6 starts at about 0.083 s, too early, and frame 7
    // at 0.1 s.
    EXPECT_FLOAT_EQ(At(7).horizontal, -1);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(ScriptedInputTest, TouchesDriveThePointerAndKeepTheirIds) {
    ASSERT_TRUE(script.LoadJson(R"([
        {"frame": 1, "type": "touchBegin", "id": 3, "x": 10, "y": 20},
        {"frame": 1, "type": "touchBegin", "id": 4, "x": 90, "y": 20},
        {"frame": 2, "type": "touchMove", "id": 3, "x": 15, "y": 25},
        {"frame": 3, "type": "touchEnd", "id": 3},
        {"frame": 3, "type": "touchCancel", "id": 4}
    ])",
                                "inline"));
    Frames(4);
    EXPECT_TRUE(At(1).down);
    EXPECT_EQ(At(1).touches, 2);
    // The pointer follows touch 3, which began first; touch 4, resting at x = 90, does not pull it
    // away.
    EXPECT_EQ(At(2).position, Vector3(15, 25, 0));
    EXPECT_TRUE(At(3).up);
    // A touch that ends or is cancelled is still reported in that frame, so game code can see its
    // last phase, and is gone in the next.
    EXPECT_EQ(At(3).touches, 2);
    EXPECT_EQ(At(4).touches, 0);
}

TEST_F(ScriptedInputTest, PointerAndKeyEventsAreTraced) {
    // Created before the frames run, since the events are traced when they are delivered and not
    // when the list is loaded.
    TraceCapture trace;
    ASSERT_TRUE(script.LoadJson(R"([
        {"frame": 1, "type": "pointerDown", "x": 5, "y": 6},
        {"frame": 2, "type": "pointerMove", "x": 7, "y": 8},
        {"frame": 3, "type": "pointerUp", "x": 7, "y": 8},
        {"frame": 3, "type": "keyDown", "key": "Return"}
    ])",
                                "inline"));
    Frames(3);
    auto pointer = trace.OfType("pointer");
    ASSERT_EQ(pointer.size(), 3u);
    EXPECT_EQ(pointer[0].Get("phase"), "down");
    // Trace values are compared as text, so a whole coordinate has to be written as 5 and not as
    // 5.0.
    EXPECT_EQ(pointer[0].Get("x"), "5");
    EXPECT_EQ(pointer[0].Get("y"), "6");
    EXPECT_EQ(pointer[1].Get("phase"), "move");
    EXPECT_EQ(pointer[2].Get("phase"), "up");
    auto keys = trace.OfType("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].Get("key"), "Return");
    EXPECT_EQ(keys[0].Get("phase"), "down");
}

TEST_F(ScriptedInputTest, MalformedFilesAreReportedAndGiveNoInput) {
    // Lists nested this deep could exhaust the stack of a reader that recurses without a limit.
    // The load has to fail with an ordinary error that names the place. The string must outlive
    // the cases, which keep only a pointer to its text.
    const std::string deepTo = R"([{"frame": 1, "type": "drag", "target": "A", "to": )" +
                               std::string(100000, '[') + std::string(100000, ']') + "}]";
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {deepTo.c_str(), "[0].to[0]"},
        {"[{\"frame\": 1, \"type\": \"pointerDown\"", "not valid JSON"},
        {R"({"frame": 1, "type": "pointerDown"})", "must be a list"},
        {R"([{"frame": 1, "type": "pointerDown", "x": 1, "y": 1}, {"frame": 2, "type": "jump"}])",
         "event 1 has an unknown type \"jump\""},
        {R"([{"type": "pointerDown", "x": 1, "y": 1}])", "needs \"frame\" or \"time\""},
        {R"([{"frame": -2, "type": "pointerUp"}])", "\"frame\" must be"},
        {R"([{"frame": 1, "type": "pointerDown", "x": 1}])", "both \"x\" and \"y\""},
        {R"([{"frame": 1, "type": "pointerMove"}])", "needs \"x\" and \"y\""},
        {R"([{"frame": 1, "type": "touchBegin", "x": 1, "y": 1}])", "\"id\""},
        {R"([{"frame": 1, "type": "keyDown", "key": "Escpe"}])", "unknown key \"Escpe\""},
        {R"([{"frame": 1, "type": "axis", "name": "Sideways", "value": 1}])", "\"Horizontal\""},
        {R"([{"frame": 1, "type": "axis", "name": "Vertical"}])", "\"value\""},
        {R"([{"frame": 1, "type": "click"}])", "needs a \"target\""},
        {R"([{"frame": 1, "type": "press", "target": ""}])", "needs a \"target\""},
        {R"([{"frame": 1, "type": "drag", "target": "A"}])", "needs \"to\""},
        {R"([{"frame": 1, "type": "drag", "target": "A", "to": [1]}])", "needs \"to\""},
        {R"([{"frame": 1, "type": "drag", "target": "A", "to": "B", "frames": 0}])",
         "\"frames\" must be"},
    };
    // Each case has to name both the fault and the source of the text. Nothing may stay pending
    // either: in the "jump" case the first event is valid, yet it is dropped along with the bad
    // one.
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(script.LoadJson(c.text, "broken.json")) << c.text;
        EXPECT_TRUE(log.HasError(c.error)) << c.text << (log.errors.empty() ? "" : log.errors[0]);
        EXPECT_TRUE(log.HasError("broken.json")) << c.text;
        EXPECT_EQ(script.pending(), 0u) << c.text;
    }
    LogCapture log;
    EXPECT_FALSE(script.LoadFile(TINCAN_FIXTURES_DIR "/no-such-input.json"));
    EXPECT_TRUE(log.HasError("no-such-input.json"));
    // a device that never ends is refused at the size cap, not read until memory runs out
    EXPECT_FALSE(script.LoadFile("/dev/zero"));
    EXPECT_TRUE(log.HasError("Scripted input file /dev/zero is larger than 16 MB"));
    // Frames run after all the refused loads to show that no press from any of them reaches the
    // game.
    Frames(2);
    for (const auto& s : probe->seen) EXPECT_FALSE(s.down || s.held);
}

TEST_F(ScriptedInputTest, LoadsFromAFileAndCanSkipTheDriversOwnEvents) {
    std::string path = ::testing::TempDir() + "scripted-input.json";
    std::ofstream(path) << R"([{"frame": 1, "type": "background", "paused": true},
                               {"frame": 2, "type": "keyDown", "key": "Escape"}])";
    LogCapture log;
    EXPECT_FALSE(script.LoadFile(path));  // "background" is not input
    EXPECT_TRUE(log.HasError("unknown type \"background\""));
    std::ifstream in(path);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With this flag an unknown type is skipped instead of failing the load, so one file can also
    // hold events meant for the driver. Of the two events here only the key press is left pending.
    ASSERT_TRUE(script.LoadJson(text, path, /*allowOtherTypes=*/true));
    EXPECT_EQ(script.pending(), 1u);
    Frames(2);
    EXPECT_TRUE(At(2).escapeDown);
}
