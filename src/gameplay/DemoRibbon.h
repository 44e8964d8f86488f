#pragma once
// The "DEMO" ribbon across the foot of the screen while the game plays a round itself, with
// the skip button on it: shown only during a demo, and kept inside the safe area, scaled down
// where the screen is too narrow for it.
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class DemoRibbon : public Component {
public:
    /// Width it needs, in the interface camera's units.
    float width = 4.4f;
    /// Height of its row above the safe area's foot, in the same units.
    float lift = 0.55f;
    /// Its size on a landscape screen, where the interface's units are few pixels tall.
    float wideScale = 1.3f;

    void OnStart() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<DemoRibbon>& t);

private:
    void Place();
    float placedWidth_ = -1, placedHeight_ = -1;
};
