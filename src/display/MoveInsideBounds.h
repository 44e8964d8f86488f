#pragma once
// A background decoration drifting at a constant speed that wraps around a bounds box: past
// one side it jumps to the other, its own width beyond the box, so it never pops in view.
#include "platform/Bounds.h"
#include "platform/BoxCollider2D.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class MoveInsideBounds : public Component {
public:
    /// Movement per physics step.
    Vector3 speed{0};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    Bounds rendererBounds;
    /// Default: the object named "GameBgrBounds".
    ObjectRef bounds;
    ComponentRef<BoxCollider2D> boundsCollider;
    bool shouldStopMoving = false;

    /// Stops the drift for good.
    void StopMoving() { shouldStopMoving = true; }

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<MoveInsideBounds>& t);
};
