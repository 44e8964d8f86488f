#pragma once
// An endless breathing scale: x and y grow by 0.5 and shrink back, 0.8 s each way, starting
// after 0, 1 or 2 seconds so that neighbours do not breathe in step.
#include "platform/Component.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;

class PulsationScript : public Component {
public:
    static void Describe(TypeBuilder<PulsationScript>& t);
    void OnStart() override;
    void Grow();
    void Shrink();

    Vector3 originalScale{1};
    static constexpr float kGrowBy = 0.5f;
    static constexpr float kHalfPeriod = 0.8f;
};
