#pragma once
// Keeps a canvas element at a width-to-height ratio: one side drives the other, or the element
// fits inside (or covers) its parent's rect, centred by its pivot. Applied during layout.
#include "platform/Component.h"
#include "platform/EnumNames.h"

template <typename T>
class TypeBuilder;

enum class AspectMode {
    None,
    WidthControlsHeight,
    HeightControlsWidth,
    FitInParent,
    EnvelopeParent
};
template <>
struct EnumNames<AspectMode> {
    static constexpr const char* names[] = {"None", "WidthControlsHeight", "HeightControlsWidth",
                                            "FitInParent", "EnvelopeParent"};
};

class AspectRatioFitter final : public Component {
public:
    AspectMode aspectMode = AspectMode::None;
    /// Width over height; values of 0 or less are read as 1.
    float aspectRatio = 1;

    static void Describe(TypeBuilder<AspectRatioFitter>& t);
};
