#pragma once
// The base of everything drawn: a material, shadow switches, a sorting order, world bounds and
// whether any camera sees it. Mesh renderers, text, sprites and particles derive from it.
#include "platform/Bounds.h"
#include "platform/Colored.h"
#include "platform/Component.h"
#include "platform/Material.h"

template <typename T>
class TypeBuilder;

class Renderer : public Component, public Colored {
public:
    /// Transparent renderers of a higher order draw later, over lower ones.
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;

    /// The world-space box around what is drawn (a point at the object for the base kind).
    virtual Bounds bounds() const;
    /// True when some camera saw the bounds at the last visibility step; false when switched off.
    bool isVisible() const { return visible_; }
    /// The main material colour (fade tweens drive it).
    Color color() const override { return material_.color; }
    void SetColor(const Color& color) override { material_.color = color; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    /// Replaces the whole material.
    void SetMaterial(const Material& material) { material_ = material; }

    /// The renderer's own fields; RegisterRenderTypes adds the material's beside them.
    static void Describe(TypeBuilder<Renderer>& t);

private:
    friend class RendererVisibility;
    Material material_;
    bool visible_ = false;
};
