#pragma once
// A decoration moving at a constant speed that turns back horizontally whenever it touches
// another body or enters a trigger (the walls placed at the screen's sides).
#include "platform/Component.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;

class MoveInsideScreen : public Component {
public:
    /// Movement per physics step.
    Vector3 speed{0};

    void OnPhysicsStep() override;
    void OnContact(const Contact& contact) override;
    void OnTriggerEnter(Collider& other) override;
    static void Describe(TypeBuilder<MoveInsideScreen>& t);
};
