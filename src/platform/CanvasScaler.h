#pragma once
// How a canvas's units map to screen pixels. With ScaleWithScreenSize the interface is authored
// for referenceResolution; the factor blends the width and height ratios in log space by
// matchWidthOrHeight (0: follow the width, 1: follow the height), so the root rect is the screen
// divided by that factor. ConstantPixelSize uses scaleFactor as it is.
#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    /// Pixels per canvas unit on a screen of that size (never 0 or negative).
    float FactorFor(float screenWidth, float screenHeight) const;
    static void Describe(TypeBuilder<CanvasScaler>& t);
};
