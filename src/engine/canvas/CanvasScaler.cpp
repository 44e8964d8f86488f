#include "platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/Registration.h"

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::FactorFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
          screenHeight > 0))
        return 1.0f;
    // Blending the logarithms keeps the factor between the two ratios for every match value,
    // and a canvas twice as wide and half as tall as authored gets 1, not 1.25.
    float byWidth = std::log2(screenWidth / referenceResolution.x);
    float byHeight = std::log2(screenHeight / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}
