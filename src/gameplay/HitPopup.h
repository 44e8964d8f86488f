#pragma once
// The small score that pops up where a can scored ("+1"), rises a little and fades away: inside
// the view and under the score card wherever the can went, at a size read at a glance.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class HitPopup : public Component {
public:
    float height = 0.04f;  // of the screen's height, when grown
    float rise = 0.05f;    // of the screen's height, over its life

    void OnCreate() override;
    void OnStart() override;
    void OnFaded();
    static void Describe(TypeBuilder<HitPopup>& t);

private:
    Vector3 madeScale_{1};  // unseen until placed: it is made mid-step, where the can was
};
