#pragma once
// Small component kinds that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/Registration.h"
#include "platform/Tween.h"
#include "platform/World.h"

/// Every step a Recorder sees, as "object name:Step", in order.
inline std::vector<std::string>& StepLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Component {
public:
    std::string label = "r";
    int hits = 0;
    float lastFloat = 0;
    std::string lastText;
    ObjectRef buddy;
    ComponentRef<Recorder> buddyRecorder;
    TweenLoop loop = TweenLoop::none;

    void OnCreate() override { StepLog().push_back(gameObject().name() + ":Create"); }
    void OnEnable() override { StepLog().push_back(gameObject().name() + ":Enable"); }
    void OnStart() override { StepLog().push_back(gameObject().name() + ":Start"); }
    void OnFrame() override { StepLog().push_back(gameObject().name() + ":Frame"); }
    void OnLateFrame() override { StepLog().push_back(gameObject().name() + ":Late"); }
    void OnDisable() override { StepLog().push_back(gameObject().name() + ":Disable"); }
    void OnDestroy() override { StepLog().push_back(gameObject().name() + ":Destroy"); }

    void Hit() { ++hits; }
    void Note() { StepLog().push_back(gameObject().name() + ":Note"); }
    void TakeFloat(float v) { lastFloat = v; }
    void TakeText(const std::string& s) { lastText = s; }

    static void Describe(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label)
            .field("hits", &Recorder::hits)
            .field("lastFloat", &Recorder::lastFloat)
            .field("buddy", &Recorder::buddy)
            .field("buddyRecorder", &Recorder::buddyRecorder)
            .field("loop", &Recorder::loop)
            .call("Hit", &Recorder::Hit)
            .call("Note", &Recorder::Note)
            .call("TakeFloat", &Recorder::TakeFloat)
            .call("TakeText", &Recorder::TakeText);
    }
};

/// Derives from Recorder, overrides the frame step without calling the base one, and adds an
/// operation of its own; "Hit" comes from the base kind's table.
class LoudRecorder : public Recorder {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
    void Shout() { lastText = "shout"; }
    static void Describe(TypeBuilder<LoudRecorder>& t) { t.call("Shout", &LoudRecorder::Shout); }
};

/// A service that keeps one live instance; a later copy destroys its own object when created.
class SingleService : public Component {
public:
    static inline SingleService* instance = nullptr;
    void OnCreate() override {
        if (instance && instance != this) {
            World::DestroyImmediate(&gameObject());
            return;
        }
        instance = this;
        World::KeepAcrossLoads(gameObject());
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

/// Spawns a child Recorder during its frame step, once.
class Spawner : public Component {
public:
    bool done = false;
    void OnFrame() override {
        if (done) return;
        done = true;
        auto& o = World::CreateObject("spawned");
        o.AddComponent<Recorder>()->label = "spawned";
        StepLog().push_back("spawner:Frame");
    }
};

inline void RegisterTestKinds() {
    if (TypeRegistry::Of<Recorder>()) return;
    TypeRegistry::Register<Recorder, Component>("Recorder");
    TypeRegistry::Register<LoudRecorder, Recorder>("LoudRecorder");
    TypeRegistry::Register<SingleService, Component>("SingleService");
    TypeRegistry::Register<Spawner, Component>("Spawner");
}
