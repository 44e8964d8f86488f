#pragma once
// Scene lighting: a directional light shining along its object's forward (+z) axis and casting
// the shadows, or an ambient light that brightens every lit surface evenly.
#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;

enum class LightType { Directional = 0, Ambient = 1 };
template <>
struct EnumNames<LightType> {
    static constexpr const char* names[] = {"Directional", "Ambient"};
};

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    /// A directional light that casts shadows over the play field.
    bool shadows = true;

    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<Light>& t);
};
