/*
 * Gives the physics tests an engine with a Bullet world, builders for simple bodies and a record
 * of the contacts raised. Steps counts a step and runs one frame of the fixed length; during that
 * frame ContactRecorder components append what they are told to a shared log, which ContactsOf
 * filters by receiver. The log and the step counter are function statics that outlive a test, so
 * SetUp and Restart clear them. The engine must be gone before the physics object, as it holds
 * only a raw pointer to it.
 */
#pragma once
// A headless engine with the Bullet backend, stepped one physics step per frame, and builders
// for the bodies the game throws around.
#include <memory>
#include <string>
#include <vector>

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

/// What a ContactRecorder saw, in order.
struct RecordedContact {
    // Names are kept rather than pointers, so a record stays readable after its objects are
    // destroyed.
    std::string receiver;
    std::string other;
    bool trigger = false;
    int step = 0;
    // Stays zero for a trigger, and so does the list of points stay empty.
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> points;
};

// A static inside an inline function is one single object, shared by all the test files that
// include this header.
inline std::vector<RecordedContact>& ContactLog() {
    static std::vector<RecordedContact> log;
    return log;
}
inline int& StepCounter() {
    static int steps = 0;
    return steps;
}

class ContactRecorder : public Component {
public:
    // The other side may be null, in which case the name is recorded as "?".
    void OnContact(const Contact& c) override {
        ContactLog().push_back({gameObject().name(), c.other ? c.other->name() : "?", false,
                                StepCounter(), c.relativeVelocity, c.points});
    }
    void OnTriggerEnter(Collider& other) override {
        ContactLog().push_back(
            {gameObject().name(), other.gameObject().name(), true, StepCounter(), Vector3(0), {}});
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        // The type registry lasts longer than a single test, so the recorder is registered only
        // the first time.
        if (!TypeRegistry::Of<ContactRecorder>())
            TypeRegistry::Register<ContactRecorder, Component>("ContactRecorder");
        ContactLog().clear();
        StepCounter() = 0;
        EngineTest::SetUp();
        // Has to follow the base SetUp, because the physics is added to the engine as a subsystem.
        StartPhysics();
    }
    void TearDown() override {
        engine.reset();
        physics.reset();
    }
    /// A fresh engine and physics world (for runs that must start from scratch).
    void Restart() {
        // Tears down in the same order as TearDown and then builds again. The types stay
        // registered, so that part is not repeated.
        engine.reset();
        physics.reset();
        ContactLog().clear();
        StepCounter() = 0;
        EngineTest::SetUp();
        StartPhysics();
    }
    void StartPhysics() {
        physics = std::make_unique<BulletPhysics>();
        engine->AddSubsystem(physics.get());
    }
    /// Runs frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so a contact raised in the first frame carries step
            // 1.
            ++StepCounter();
            engine->RunFrame(Time::fixedDeltaTime);
        }
    }

    // Makes a collider without a Rigidbody, so the box is static until a test adds one. The size
    // is the full edge length.
    static GameObject& Box(const std::string& name, Vector3 pos, Vector3 size) {
        GameObject& o = World::CreateObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    /// A floor whose top is at y = 0.
    static GameObject& Floor(float halfWidth = 20) {
        return Box("floor", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth});
    }
    // Returns the body rather than the object; the ball is dynamic from the start.
    static Rigidbody& Ball(const std::string& name, Vector3 pos, float radius = 0.1f,
                           float mass = 1.0f) {
        GameObject& o = World::CreateObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = o.AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return *rb;
    }
    // The tag is what a handler can use to recognise a can. Like Box, it is static, and the
    // position is its centre.
    static GameObject& Can(const std::string& name, Vector3 pos, float radius, float height) {
        GameObject& o = World::CreateObject(name);
        o.SetTag("Can");
        o.transform().SetPosition(pos);
        auto* c = o.AddComponent<CylinderCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        return o;
    }
    static std::vector<RecordedContact> ContactsOf(const std::string& receiver) {
        std::vector<RecordedContact> out;
        for (auto& c : ContactLog())
            if (c.receiver == receiver) out.push_back(c);
        return out;
    }

    // Owned here and lent to the engine, so it has to outlive the engine.
    std::unique_ptr<BulletPhysics> physics;
};
