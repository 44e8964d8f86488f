#pragma once
// The demo scene's director: ticks on the game clock, broadcasts each tick, and animates the
// objects it is given, so a headless run shows the runtime at work.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class DemoDirector : public Component {
public:
    float tickInterval = 0.5f;
    std::vector<ObjectRef> dancers;
    int ticks = 0;

    void OnStart() override;
    void Tick();
    static void Describe(TypeBuilder<DemoDirector>& t);

private:
    Routine Choreography();
};

/// Answers the director's ticks.
class DemoListener : public Component {
public:
    int heard = 0;
    void OnDemoTick(int tick);
    static void Describe(TypeBuilder<DemoListener>& t);
};

void RegisterDemoTypes();

/// A ball the demo lets you throw: press and release on it and it flies; its height goes to the
/// trace as it falls.
class DemoThrower : public Component {
public:
    Vector3 impulse{0, 4, 6};
    bool thrown = false;

    void OnPointerPress() override;
    void OnPointerRelease() override;
    void ReportHeight();
    static void Describe(TypeBuilder<DemoThrower>& t);
};
