#pragma once
// Travels round a list of marker objects forever, one linear leg of `speed` seconds at a time.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class lineMover : public Component {
public:
    std::vector<ObjectRef> targets;
    float speed = 1.0f;  // seconds per leg
    int targetIndex = 0;

    void OnStart() override;
    void changeTarget();
    static void Describe(TypeBuilder<lineMover>& t);

private:
    void StartLeg();
};
