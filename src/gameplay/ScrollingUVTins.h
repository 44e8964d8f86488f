#pragma once
// Scrolls a renderer's texture at a steady rate (water, conveyor belts, clouds).
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class ScrollingUVTins : public Component {
public:
    int materialIndex = 0;
    Vector2 uvAnimationRate{1, 0};
    std::string textureName;  // empty: the main texture
    Vector2 uvOffset{0, 0};

    void OnLateFrame() override;
    static void Describe(TypeBuilder<ScrollingUVTins>& t);

private:
    bool warned_ = false;
};
