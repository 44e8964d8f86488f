#pragma once
// Cross-fades the renderer's main texture into a new one; at the end the new texture, with
// its offset and tiling, becomes the main texture.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextureAsset.h"

template <typename T>
class TypeBuilder;

class CrossFade : public Component {
public:
    static void Describe(TypeBuilder<CrossFade>& t);
    void OnFrame() override;
    void CrossFadeTo(const TextureAsset& curTexture, const Vector2& offset, const Vector2& tiling);

    TextureAsset newTexture;
    Vector2 newOffset{0, 0};
    Vector2 newTiling{1, 1};
    /// Blend per second: 3 fades in a third of a second.
    float BlendSpeed = 3.0f;
    /// True while a fade runs.
    bool trigger = false;
    float fader = 0.0f;
};
