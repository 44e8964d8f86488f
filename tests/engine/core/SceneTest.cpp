/*
 * Checks how scenes are loaded, swapped and refused, by running a real engine over fixture scenes
 * and JSON given inline. The fixture registers the recording component kinds and clears the
 * service pointer before the engine starts, since scene files name those kinds and the service
 * consults that static when created. LoadSceneNow shows its scene before it returns, while
 * LoadScene and LoadSceneAsync need frames to run before the active scene changes. Results are
 * read back through the World lookups, log and trace captures, and small subsystems attached to
 * the engine for part of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestKinds.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/SceneLibrary.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TraceCapture.h"

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterTestKinds();
        // The pointer is static and so outlives an engine. If one were left from an earlier test,
        // the next SingleService would take itself for a duplicate in OnCreate and destroy its own
        // object.
        SingleService::instance = nullptr;
        EngineTest::SetUp();
    }
};

TEST_F(SceneTest, LoadsObjectsPrefabsOverridesAndReferences) {
    ASSERT_TRUE(engine->LoadSceneNow("alpha"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "alpha");
    GameObject* holder = World::Find("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().position(), Vector3(1, 2, 3));
    auto* rec = holder->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "holder");
    // The reference is written in the file as a path and must resolve to the very object in the
    // world, so pointers are compared rather than names.
    EXPECT_EQ(rec->buddy.Get(), World::Find("Holder/Inner"));
    EXPECT_EQ(World::FindWithTag("Can")->name(), "Inner");

    GameObject* thing = World::Find("ThingA");
    ASSERT_NE(thing, nullptr);
    auto* thingRec = thing->GetComponent<Recorder>();
    EXPECT_EQ(thingRec->label, "thing") << "prefab fields stay unless overridden";
    EXPECT_EQ(thingRec->hits, 5);
    Transform* part = thing->transform().Find("Part");
    ASSERT_NE(part, nullptr);
    // An instance is a copy of the template, so its reference must lead to its own Part. A
    // reference left pointing into the template would be shared by all copies.
    EXPECT_EQ(thingRec->buddy.Get(), &part->gameObject()) << "prefab-internal reference remapped";
    EXPECT_FALSE(part->gameObject().activeSelf());
    // Loading the instance also leaves the prefab's template available, flagged as a template so
    // that it can be told apart from a live object.
    EXPECT_NE(World::Template("Thing"), nullptr);
    EXPECT_TRUE(World::Template("Thing")->isTemplate());
}

TEST_F(SceneTest, ReplacementKeepsServicesAndADuplicateDestroysItself) {
    TraceCapture trace;
    std::vector<std::string> unloaded;
    SceneManager::AddSceneUnloadedListener([&](const std::string& s) { unloaded.push_back(s); });
    ASSERT_TRUE(engine->LoadSceneNow("alpha"));
    SingleService* first = SingleService::instance;
    ASSERT_NE(first, nullptr);
    // True means only that the request was accepted. The swap happens at the end of the frame run
    // below, so code running in the current frame still sees alpha.
    ASSERT_TRUE(SceneManager::LoadScene("beta"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "alpha") << "replacement waits for the frame end";
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "beta");
    EXPECT_EQ(World::Find("Holder"), nullptr);
    // The service called KeepAcrossLoads when alpha created it, so it survives the swap. Any
    // further copy finds the pointer set and removes its object with DestroyImmediate, which is
    // why a single one is counted right after the frame.
    EXPECT_EQ(SingleService::instance, first);
    EXPECT_EQ(World::FindObjectsOfType<SingleService>().size(), 1u);
    auto* beta = World::Find("BetaOnly")->GetComponent<Recorder>();
    EXPECT_EQ(beta->buddy.Get(), &first->gameObject()) << "references may name kept objects";
    // The first load of alpha replaces no named scene and reports no unload, so two loads give one
    // unload, both here and in the trace counts.
    EXPECT_EQ(unloaded, std::vector<std::string>{"alpha"});
    EXPECT_EQ(trace.OfType("scene loaded").size(), 2u);
    EXPECT_EQ(trace.OfType("scene unloaded").size(), 1u);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(engine->LoadSceneNow("alpha"));
    auto op = SceneManager::LoadSceneAsync("beta");
    ASSERT_NE(op, nullptr);
    // Activation has to be held back before any frame runs, or the load could finish and show beta
    // during the frames below.
    op->SetAllowSceneActivation(false);
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "alpha");
    EXPECT_EQ(World::Find("BetaOnly"), nullptr) << "held objects are not in the scene yet";
    op->SetAllowSceneActivation(true);
    // The objects are ready by now, so a single frame after permission is enough to show them and
    // take progress from 0.9 to 1.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "beta");
    EXPECT_NE(World::Find("BetaOnly"), nullptr);
}

// A subsystem still readying what a scene needs (the renderer its textures) holds the scene's
// showing for a few frames, and never longer than that.
struct Preparer : EngineSubsystem {
    int notReadyFor = 0;
    // Mutable because ReadyToShow is const yet has to count its calls.
    mutable int asked = 0;
    std::vector<std::size_t> built;  // root counts of the scenes seen built
    void SceneBuilt(const std::vector<GameObject*>& roots) override {
        built.push_back(roots.size());
    }
    // The count goes up before the comparison, so notReadyFor is exactly the number of refusals: 0
    // agrees on the first call, and 3 refuses three times and agrees on the fourth.
    bool ReadyToShow() const override { return ++asked > notReadyFor; }
};

TEST_F(SceneTest, AnAllowedBackgroundLoadWaitsAFewFramesAtMostForWhatIsBeingReadied) {
    struct Case {
        int notReadyFor;
        int framesToShow;  // from the frame that builds it, that frame included
    };
    // With 0 the scene shows in the frame that builds it, and with 3 refusals it shows in the
    // fourth. 1000 outlasts the engine's patience, so beta shows anyway after the building frame
    // and 30 more, which makes 31.
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{1000, 31}}) {
        SCOPED_TRACE(c.notReadyFor);
        StartEngine(TINCAN_FIXTURES_DIR "/content");
        Preparer preparer;
        preparer.notReadyFor = c.notReadyFor;
        // Attached before alpha loads so that its SceneBuilt call is counted. It is a local of
        // this loop pass, so it is detached again at the end, before it goes out of scope.
        engine->AddSubsystem(&preparer);
        ASSERT_TRUE(engine->LoadSceneNow("alpha"));
        ASSERT_EQ(preparer.built.size(), 1u) << "a scene loaded at once is seen built too";
        auto op = SceneManager::LoadSceneAsync("beta");
        ASSERT_NE(op, nullptr);
        Frames(1);  // asked for; built at the end of the next frame
        int frames = 0;
        // The limit of 100 lies well above the longest expected wait of 31, so a scene that never
        // shows ends in a failed count and not an endless loop.
        while (SceneManager::ActiveSceneName() != "beta" && frames < 100) {
            Frames(1);
            ++frames;
            if (frames == 1) {
                // Beta is built in the first counted frame even when it shows much later, so the
                // wait delays the showing and not the building.
                ASSERT_EQ(preparer.built.size(), 2u);
            }
        }
        EXPECT_EQ(frames, c.framesToShow);
        EXPECT_TRUE(op->isDone());
        EXPECT_GT(preparer.built.back(), 0u);
        engine->RemoveSubsystem(&preparer);
    }
}

TEST_F(SceneTest, UnknownOrBrokenSceneFailsWithALogLineAndTheCurrentSceneStays) {
    ASSERT_TRUE(engine->LoadSceneNow("alpha"));
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("level-999"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
    EXPECT_TRUE(log.HasError("level-999"));
    // Unlike an unknown name, which is refused in the call itself, this scene is known and the
    // request is accepted. Its bad content comes to light only when the frame end loads it, and
    // alpha must survive that as well.
    ASSERT_TRUE(SceneManager::LoadScene("broken"));
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "alpha");
    EXPECT_NE(World::Find("Holder"), nullptr);
    EXPECT_TRUE(log.HasError("NoSuchKind"));
}

struct BrokenScene {
    const char* what;
    const char* json;
    const char* expectedError;
};

// Each file is refused with its error, the current scene stays and nothing of it is kept.
template <std::size_t N>
void ExpectEachRefused(Engine& engine, const BrokenScene (&cases)[N]) {
    ASSERT_TRUE(engine.LoadSceneNow("alpha"));
    for (const auto& c : cases) {
        // A fresh capture for each case keeps an error logged by an earlier file from satisfying a
        // later one.
        LogCapture log;
        EXPECT_FALSE(engine.LoadSceneFromJson(c.json, "bad")) << c.what;
        EXPECT_TRUE(log.HasError(c.expectedError))
            << c.what << ": got " << (log.errors.empty() ? "" : log.errors[0]);
        EXPECT_TRUE(log.HasError("bad (inline scene)")) << c.what << ": the file is named";
        EXPECT_EQ(SceneManager::ActiveSceneName(), "alpha") << c.what;
        // This check has force only for cases that name a root object "A", so new cases should do
        // the same where they can.
        EXPECT_EQ(World::Find("A"), nullptr) << c.what << ": nothing of a broken file is kept";
    }
}

TEST_F(SceneTest, BrokenSceneFilesNameTheFileObjectAndField) {
    // Expected errors give the object's path from the root, joined with slashes, then kind and
    // field: a bad "hits" on child B of A reads "A/B: Recorder.hits".
    const BrokenScene cases[] = {
        {"not JSON", "{ objects: [", "not valid JSON"},
        {"no objects list", R"({"things": []})", "\"objects\" list"},
        {"unknown kind", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "A: unknown component kind \"Nope\""},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"lable": "x"}}]}]})",
         "A: Recorder.lable: unknown field"},
        {"wrong type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"hits": "many"}}]}]}]})",
         "A/B: Recorder.hits: expected a whole number"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"buddy": {"path": "Ghost"}}}]}]})",
         "A: Recorder.buddy: dangling reference to \"Ghost\""},
        {"component of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"buddyRecorder": {"path": "B"}}}]}, {"name": "B"}]})",
         "Recorder.buddyRecorder: the referenced object has no component"},
        {"unknown prefab", R"({"objects": [{"prefab": "Unicorn", "name": "U"}]})", "Unicorn"},
        {"bad position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "A: \"position\" must be a list of 3 numbers"},
        {"unknown key", R"({"objects": [{"name": "A", "colour": "red"}]})",
         "unknown key \"colour\""},
    };
    ExpectEachRefused(*engine, cases);
}

// Mutated files that once aborted the program: each is refused with an error naming where.
TEST_F(SceneTest, HostileSceneFilesEndInAnErrorNotAnAbort) {
    std::string deepChildren = R"({"objects": [{"name": "A")";
    std::string deepLists =
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": )";
    for (int i = 0; i < 15000; ++i) {
        deepChildren += R"(, "children": [{"name": "A")";
        deepLists += "[";
    }
    // Only the innermost object and list are closed, and the lists below are not closed at all.
    // The expected errors must therefore come from the nesting itself, before the reader gets to
    // the unfinished end.
    deepChildren += "}]";
    deepLists += "\"x\"";
    // The number cases fail at two stages: 1e400 is too big for a double and is refused while the
    // text is parsed, whereas 1e300 and 1e39 parse well but exceed a float's roughly 3.4e38. The
    // table holds pointers into the two deep strings, so those must not change after this point.
    const BrokenScene cases[] = {
        {"number as a name", R"({"objects": [{"name": 5}]})", "(file): \"name\" must be a string"},
        {"object as a child's name",
         R"({"objects": [{"name": "A", "children": [{"name": {"x": 1}}]}]})",
         "A: \"name\" must be a string"},
        {"list as a prefab instance's name", R"({"objects": [{"prefab": "Thing", "name": [1]}]})",
         "\"name\" must be a string"},
        {"number as an override path",
         R"({"objects": [{"prefab": "Thing", "name": "A", "overrides": [{"path": 7, "active": true}]}]})",
         "A: an override needs a \"path\" string"},
        {"position beyond double range",
         R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
         "objects[0].position[1]: [json.exception.out_of_range.406] number overflow"},
        {"field beyond double range",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"hits": -1e400}}]}]})",
         "objects[0].components[0].fields.hits: [json.exception.out_of_range.406]"},
        {"position beyond float range",
         R"({"objects": [{"name": "A", "position": [0, 0, 1e300]}]})",
         "A: \"position\" must be a list of 3 numbers within float range"},
        {"field beyond float range",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"lastFloat": 1e39}}]}]})",
         "A: Recorder.lastFloat: expected a number within float range"},
        {"children nested 15,000 deep", deepChildren.c_str(), "nested more than 100 levels deep"},
        {"lists nested 15,000 deep", deepLists.c_str(), "objects[0].components[0].fields.label[0]"},
    };
    ExpectEachRefused(*engine, cases);
}

TEST_F(SceneTest, APrefabFileWithANonStringNameIsABrokenPrefab) {
    SceneLibrary::Get().AddPrefabText("Odd", R"({"name": {"first": "O"}, "children": []})");
    // The capture starts after the prefab is added, so the error about its name has to be logged
    // when a scene first uses it. The scene then fails with a second error of its own.
    LogCapture log;
    EXPECT_FALSE(engine->LoadSceneFromJson(R"({"objects": [{"prefab": "Odd"}]})", "uses-odd"));
    EXPECT_TRUE(log.HasError("Odd (prefab): (file): \"name\" must be a string"));
    EXPECT_TRUE(log.HasError("unknown or broken prefab \"Odd\""));
}

TEST_F(SceneTest, EnumFieldsTakeANameOrANumber) {
    ASSERT_TRUE(engine->LoadSceneFromJson(
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"loop": "pingPong"}}]},
                        {"name": "B", "components": [{"type": "Recorder", "fields": {"loop": 1}}]}]})",
        "enums"));
    EXPECT_EQ(World::Find("A")->GetComponent<Recorder>()->loop, TweenLoop::pingPong);
    EXPECT_EQ(World::Find("B")->GetComponent<Recorder>()->loop, TweenLoop::loop);
}

namespace {
/// Counts the physics steps of each frame.
class StepCounter : public EngineSubsystem {
public:
    void StepPhysics(float) override { ++steps; }
    int steps = 0;
};

/// Physics steps in each of the first frames of scene "beta", loaded after `framesBefore`
/// frames of scene "alpha" (beta names a service that alpha brings).
std::vector<int> StepsAfterLoadingBeta(Engine& engine, int framesBefore) {
    // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand in a
    // function that returns a vector.
    EXPECT_TRUE(engine.LoadSceneNow("alpha"));
    engine.RunFrames(framesBefore);
    EXPECT_TRUE(engine.LoadSceneNow("beta"));
    // Attached only once beta is loaded, so no step of alpha's frames is counted.
    StepCounter counter;
    engine.AddSubsystem(&counter);
    std::vector<int> perFrame;
    for (int i = 0; i < 8; ++i) {
        counter.steps = 0;
        engine.RunFrame();
        perFrame.push_back(counter.steps);
    }
    engine.RemoveSubsystem(&counter);
    return perFrame;
}
}  // namespace

TEST_F(SceneTest, ASceneStepsItsPhysicsAlikeWhateverSceneCameBefore) {
    // At 1.5 times speed a 1/60 s frame is 1.25 physics steps: frames of the scene before
    // leave part of a step over, which the new scene must not inherit.
    Time::SetTimeScale(1.5f);
    std::vector<int> first = StepsAfterLoadingBeta(*engine, 0);
    // Those frames would leave 0.25, 0.5 and 0.75 of a step over, while a fourth would come out
    // even and prove nothing. An inherited part would move the frame in which the extra step
    // falls, and eight frames cover that four-frame pattern twice.
    for (int before : {1, 2, 3}) {
        SCOPED_TRACE(before);
        SingleService::instance = nullptr;
        StartEngine(TINCAN_FIXTURES_DIR "/content");
        // Set again after the restart so that this run has the same speed as the one it is
        // compared with.
        Time::SetTimeScale(1.5f);
        EXPECT_EQ(StepsAfterLoadingBeta(*engine, before), first);
    }
}

TEST_F(SceneTest, ALateFrameRunsAtMostEightPhysicsStepsAndOwesNoneAfter) {
    // A window frame that took a third of a second at the round's speed is 25 steps due; each
    // step made up would make the next frame later still.
    ASSERT_TRUE(engine->LoadSceneNow("alpha"));
    Time::SetTimeScale(1.5f);
    StepCounter counter;
    engine->AddSubsystem(&counter);
    std::vector<int> perFrame;
    for (double dt : {1.0 / 60, 1.0 / 3, 1.0 / 60, 1.0 / 60}) {
        counter.steps = 0;
        engine->RunFrame(dt);
        perFrame.push_back(counter.steps);
    }
    engine->RemoveSubsystem(&counter);
    EXPECT_EQ(perFrame[1], 8);
    // An ordinary frame brings 1.25 steps and can add less than one carried over, so under 2.25
    // are due and at most 2 run. If the 17 steps dropped above were still owed, this frame would
    // run 8 again.
    EXPECT_LE(perFrame[2], 2) << "the steps let go are not owed to the next frame";
    EXPECT_LE(perFrame[3], 2);
}
