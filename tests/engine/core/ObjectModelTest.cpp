/*
 * Checks the life of objects and components: the order of their steps, when creation and
 * destruction take effect, weak references, copying, lookup and world poses. Recorder components
 * write each step to the static StepLog as "name:Step", and the tests compare the whole list, so a
 * missing, extra or misplaced step fails. Tests run frames by hand and often clear the log between
 * stages, to compare one stage at a time. Steps run at once on creation, while start, frame and
 * late steps wait for a frame.
 */
#include <gtest/gtest.h>

#include "TestKinds.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

class ObjectModelTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterTestKinds();
        EngineTest::SetUp();
        // StepLog is static and outlives each test, so it is emptied last, after anything the base
        // set-up may have added.
        StepLog().clear();
    }
    // Creates an object holding one Recorder. The creation and enable steps are logged before the
    // label is set, but the log uses the object's name, so the entries still read correctly.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto& o = World::CreateObject(label, parent);
        auto* r = o.AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(ObjectModelTest, StepsRunInFrameOrderAndStartOnlyOnce) {
    // A created object runs its creation and enable steps at once; start waits for the frame.
    auto& o = World::CreateObject("a");
    o.AddComponent<Recorder>();
    Frames(2);
    std::vector<std::string> expected = {"a:Create", "a:Enable", "a:Start", "a:Frame",
                                         "a:Late",   "a:Frame",  "a:Late"};
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(ObjectModelTest, ObjectCreatedDuringFrameStartsNextFrameAndDestroyedOneStopsAtFrameEnd) {
    World::CreateObject("spawner").AddComponent<Spawner>();
    Frames(1);
    // Spawner logs its own entry last in its frame step, so the new object was created and enabled
    // inside that step. It gets no start, frame or late step until the next frame.
    std::vector<std::string> first = {"spawned:Create", "spawned:Enable", "spawner:Frame"};
    EXPECT_EQ(StepLog(), first);
    StepLog().clear();
    Frames(1);
    // Spawner runs in this frame too, but its done flag makes it return before it logs.
    std::vector<std::string> second = {"spawned:Start", "spawned:Frame", "spawned:Late"};
    EXPECT_EQ(StepLog(), second);

    StepLog().clear();
    GameObject* spawned = World::Find("spawned");
    ASSERT_NE(spawned, nullptr);
    ObjectRef ref(spawned);
    World::Destroy(spawned);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    // The object still takes its full part in the frame after the Destroy call; disable and
    // destroy come once that frame's steps are over.
    std::vector<std::string> third = {"spawned:Frame", "spawned:Late", "spawned:Disable",
                                      "spawned:Destroy"};
    EXPECT_EQ(StepLog(), third);
}

TEST_F(ObjectModelTest, OverridingAStepReplacesTheBaseStep) {
    auto& o = World::CreateObject("loud");
    auto* loud = o.AddComponent<LoudRecorder>();
    loud->label = "loud";
    Frames(3);
    EXPECT_EQ(loud->frames, 3);
    // The base frame step never ran, but the base creation step (not overridden) did.
    EXPECT_EQ(std::count(StepLog().begin(), StepLog().end(), "loud:Frame"), 0);
    EXPECT_EQ(std::count(StepLog().begin(), StepLog().end(), "loud:Create"), 1);
}

TEST_F(ObjectModelTest, WeakReferencesReadEmptyAfterDestroyAndSlotsAreNotConfused) {
    auto* r = Make("gone");
    ObjectRef objRef(&r->gameObject());
    ComponentRef<Recorder> compRef(r);
    // Takes effect within the call, with no frame needed, so r must not be used after this line.
    World::DestroyImmediate(&r->gameObject());
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    // A new object may take the freed slot; the old handle still reads empty.
    auto* again = Make("new");
    EXPECT_FALSE(objRef);
    EXPECT_EQ(ObjectRef(&again->gameObject()).Get(), &again->gameObject());
}

TEST_F(ObjectModelTest, DeactivationRunsDisableOnTheTreeAndActivationEnablesAgain) {
    auto* parent = Make("p");
    auto* child = Make("c", &parent->transform());
    Frames(1);
    StepLog().clear();
    parent->gameObject().SetActive(false);
    // The child's own flag stays on. It is inactive only through its parent, which is why it comes
    // back when the parent does.
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    // A frame run while the tree is inactive adds nothing: the expected list has no frame or late
    // entries.
    Frames(1);
    parent->gameObject().SetActive(true);
    std::vector<std::string> expected = {"p:Disable", "c:Disable", "p:Enable", "c:Enable"};
    EXPECT_EQ(StepLog(), expected);
    EXPECT_EQ(World::Find("p/c"), &child->gameObject());
}

TEST_F(ObjectModelTest, InactiveObjectDefersCreationUntilFirstActivated) {
    auto& o = World::CreateObject("later");
    // Must come before AddComponent. On an active object the creation and enable steps would run
    // as the component is added.
    o.SetActive(false);
    auto* r = o.AddComponent<Recorder>();
    r->label = "later";
    Frames(1);
    EXPECT_TRUE(StepLog().empty());
    o.SetActive(true);
    Frames(1);
    std::vector<std::string> expected = {"later:Create", "later:Enable", "later:Start",
                                         "later:Frame", "later:Late"};
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(ObjectModelTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    auto* root = Make("root");
    auto* kid = Make("kid", &root->transform());
    auto* outsider = Make("outsider");
    root->hits = 7;
    root->buddy = kid->gameObject().ref();              // inside the copied tree
    root->buddyRecorder = ComponentRef<Recorder>(kid);  // inside, as a component
    kid->buddy = outsider->gameObject().ref();          // outside: kept as is
    root->transform().SetLocalPosition({1, 2, 3});

    GameObject* copy = World::Instantiate(root->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* copyRoot = copy->GetComponent<Recorder>();
    // The lookup starts at the copy, so it finds the copied kid and not the original of the same
    // name.
    auto* copyKid = copy->transform().Find("kid")->gameObject().GetComponent<Recorder>();
    EXPECT_EQ(copyRoot->hits, 7);
    EXPECT_EQ(copyRoot->buddy.Get(), &copyKid->gameObject());
    EXPECT_EQ(copyRoot->buddyRecorder.Get(), copyKid);
    EXPECT_EQ(copyKid->buddy.Get(), &outsider->gameObject());
    // The root has no parent, so its world position equals the local one that was copied.
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    EXPECT_NE(copyRoot, root);
}

TEST_F(ObjectModelTest, FindsByNameTagKindAndAcrossTheHierarchy) {
    auto* a = Make("a");
    auto* b = Make("b", &a->transform());
    b->gameObject().SetTag("Can");
    auto& loudObj = World::CreateObject("loud", &b->transform());
    auto* loud = loudObj.AddComponent<LoudRecorder>();
    EXPECT_EQ(World::FindWithTag("Can"), &b->gameObject());
    EXPECT_EQ(World::Find("a/b/loud"), &loudObj);
    EXPECT_EQ(a->gameObject().GetComponentInChildren<LoudRecorder>(), loud);
    EXPECT_EQ(loudObj.GetComponentInParent<Recorder>(), loud) << "the object itself first";
    // Three: the Recorders on a and b, plus the LoudRecorder, which counts as a Recorder because
    // it derives from it.
    EXPECT_EQ(a->gameObject().GetComponentsInChildren<Recorder>().size(), 3u);
    EXPECT_EQ(World::FindObjectsOfType<LoudRecorder>().size(), 1u);
    // The loud object's own flag is still on, yet the path no longer finds it because an ancestor
    // is inactive.
    b->gameObject().SetActive(false);
    EXPECT_EQ(World::Find("a/b/loud"), nullptr) << "inactive objects are not found";
}

TEST_F(ObjectModelTest, WorldPoseFollowsParentAndRotationConvertsBothWays) {
    auto& p = World::CreateObject("p");
    auto& c = World::CreateObject("c", &p.transform());
    p.transform().SetPosition({10, 0, 0});
    p.transform().SetEulerAngles({0, 90, 0});
    c.transform().SetLocalPosition({0, 0, 1});
    // A quarter turn about y carries the child's local (0, 0, 1) to (1, 0, 0); added to the
    // parent's (10, 0, 0), that gives x = 11 and z = 0.
    Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 11, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // A world position has to be turned into a local one under the rotated parent, here about (2,
    // 5, 0), and reading it back must give the same point.
    c.transform().SetPosition({10, 5, -2});
    EXPECT_NEAR(glm::length(c.transform().position() - Vector3(10, 5, -2)), 0, 1e-4);
    Vector3 e = math::ToEuler(math::FromEuler({30, 45, 60}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
}
