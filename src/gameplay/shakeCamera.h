#pragma once
// On the main camera: shakes it when a can explodes, at most once every 2 s of level time.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class shakeCamera : public Component {
public:
    static inline float lastTime = 0;

    void OnStart() override;
    void OnContact(const Contact& contact) override;
    void shakeCam();
    static void Describe(TypeBuilder<shakeCamera>& t);
};
