#pragma once
// Turns its object about z by 45, 90, 135 or 180 degrees before the first frame, so rows of
// identical props do not look stamped.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class RandomRotation : public Component {
public:
    static inline int count = 1;
    void OnStart() override;
};
