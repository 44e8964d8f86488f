#pragma once
// Removes its object a while after it starts: for one-off effects such as an explosion.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class TimedDestroy : public Component {
public:
    float lifetime = 2.0f;  // game seconds
    void OnStart() override;
    static void Describe(TypeBuilder<TimedDestroy>& t);
};
