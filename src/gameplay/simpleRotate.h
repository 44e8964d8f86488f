#pragma once
// Turns its object about the vertical axis; on enable it briefly switches its collider off and
// restores its scale, so a prop that pops in does not knock anything over.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class simpleRotate : public Component {
public:
    float speed = 90.0f;  // degrees per second
    Vector3 savedScale{1};

    void OnEnable() override;
    void OnFrame() override;
    void lateScaler();
    static void Describe(TypeBuilder<simpleRotate>& t);
};
