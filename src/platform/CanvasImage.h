#pragma once
// A picture on a canvas element's rect: a solid colour (with rounded corners when cornerRadius
// is set), a texture stretched over the rect, a nine-slice texture whose border keeps its size,
// or any of these filled only in part (bars, timers). An optional soft shadow sits behind it.
#include "platform/Colored.h"
#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/TextureAsset.h"

template <typename T>
class TypeBuilder;

enum class ImageType { Simple, Sliced, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr const char* names[] = {"Simple", "Sliced", "Filled"};
};
enum class FillMethod { Horizontal, Vertical };
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};

class CanvasImage final : public Component, public Colored {
public:
    Color tint{1, 1, 1, 1};
    /// textures/<name>.png; none draws the colour alone.
    TextureAsset sprite;
    ImageType type = ImageType::Simple;
    /// Sliced: the border's drawn width in canvas units (left, bottom, right, top) ...
    Vector4 sliceBorder{0};
    /// ... and the part of the texture it shows, as fractions (left, bottom, right, top).
    Vector4 sliceUv{0};
    /// Rounded corners of a solid or simple image, in canvas units.
    float cornerRadius = 0;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Filled: 0 fills from the left (bottom), 1 from the right (top).
    int fillOrigin = 0;
    float fillAmount = 1;
    /// Takes the pointer (and so blocks what lies behind it).
    bool raycastTarget = true;
    /// Shadow behind the image; none while its alpha is 0.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{0, -8};
    float shadowSoftness = 12;

    Color color() const override { return tint; }
    void SetColor(const Color& c) override { tint = c; }
    /// fillAmount clamped to 0..1 (also callable by name).
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<CanvasImage>& t);
};
