/*
 * Runs a small demo scene from the game clock. A director broadcasts a numbered tick at a fixed
 * interval and sets its dancers bobbing and spinning through a routine. Listeners count the ticks
 * they hear, and a throwable body turns dynamic on pointer release and then traces its position.
 * Repeating calls and broadcasts name their methods by text, so those strings must match the names
 * given in the Describe functions.
 */
#include "app/demo/DemoDirector.h"

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Registration.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/World.h"

void DemoDirector::OnStart() {
    InvokeRepeating("Tick", tickInterval, tickInterval);
    StartRoutine(Choreography());
}

void DemoDirector::Tick() {
    ++ticks;
    World::Broadcast("OnDemoTick", ticks);
}

// An empty reference is skipped but still uses up its index, so the others keep their delays:
// dancer 2 starts bobbing 0.30 s after dancer 0. The spin has no delay, so it is not staggered.
Routine DemoDirector::Choreography() {
    co_await WaitGameSeconds(0.25f);
    for (std::size_t i = 0; i < dancers.size(); ++i) {
        GameObject* d = dancers[i].Get();
        if (!d) continue;
        TweenSettings s;
        s.time = 0.8f;
        s.delay = 0.15f * static_cast<float>(i);
        s.ease = Ease::easeInOutSine;
        s.loop = TweenLoop::pingPong;
        Tweens::MoveBy(*d, {0, 0.6f, 0}, s);
        TweenSettings spin;
        spin.time = 2.0f;
        spin.ease = Ease::linear;
        spin.loop = TweenLoop::loop;
        Tweens::RotateBy(*d, {0, 360, 0}, spin);
    }
}

void DemoDirector::Describe(TypeBuilder<DemoDirector>& t) {
    t.field("tickInterval", &DemoDirector::tickInterval)
        .field("dancers", &DemoDirector::dancers)
        .call("Tick", &DemoDirector::Tick);
}

void DemoListener::OnDemoTick(int tick) {
    ++heard;
    // Ticks count from 1, so at the default 0.5 s interval the first line comes at tick 4, after 2
    // s.
    if (tick % 4 == 0) Log::Info("{} heard tick {}", gameObject().name(), tick);
}

void DemoListener::Describe(TypeBuilder<DemoListener>& t) {
    t.call("OnDemoTick", &DemoListener::OnDemoTick);
}

void DemoThrower::OnPointerPress() {
    Trace::Event("demo press", {{"object", gameObject().name()}});
}

void DemoThrower::OnPointerRelease() {
    auto* body = GetComponent<Rigidbody>();
    // One throw per object; without a body the flag stays false.
    if (thrown || !body) return;
    thrown = true;
    // Must come before the impulse, since a kinematic body does not respond to forces.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(impulse, ForceMode::Impulse);
    Trace::Event("demo throw", {{"object", gameObject().name()}});
    InvokeRepeating("ReportHeight", 0.1f, 0.1f);
}

void DemoThrower::ReportHeight() {
    Vector3 p = transform().position();
    Trace::Event("demo body", {{"object", gameObject().name()},
                               {"y", static_cast<double>(p.y)},
                               {"z", static_cast<double>(p.z)}});
}

void DemoThrower::Describe(TypeBuilder<DemoThrower>& t) {
    t.field("impulse", &DemoThrower::impulse).call("ReportHeight", &DemoThrower::ReportHeight);
}

void RegisterDemoTypes() {
    if (TypeRegistry::Of<DemoDirector>()) return;
    TypeRegistry::Register<DemoDirector, Component>("DemoDirector");
    TypeRegistry::Register<DemoListener, Component>("DemoListener");
    TypeRegistry::Register<DemoThrower, Component>("DemoThrower");
}
