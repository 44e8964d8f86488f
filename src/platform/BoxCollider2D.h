#pragma once
// A flat layout box on the object's x/y plane. It takes no part in physics: screens measure
// their children with it.
#include "platform/Bounds.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    /// The box in world space (zero depth), following the object's position, rotation and scale.
    Bounds bounds() const;
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<BoxCollider2D>& t);
};
