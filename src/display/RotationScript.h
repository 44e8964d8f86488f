#pragma once
// A steady spin about the object's own axes, switched by `rotate`.
#include "platform/Component.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;

class RotationScript : public Component {
public:
    static void Describe(TypeBuilder<RotationScript>& t);
    void OnStart() override;
    void OnFrame() override;

    bool rotate = false;
    /// Degrees per frame about the local x, y and z axes.
    Vector3 speed{0};
    bool shouldRandomizeStartingRotation = false;
};
