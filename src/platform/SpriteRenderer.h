#pragma once
// A flat textured rectangle in the object's x-y plane, seen from a camera looking along +z.
// It shows a region of its texture, tinted by the renderer colour; frames swap by texture or by
// region (sprite sheets).
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/TextureAsset.h"

class SpriteRenderer : public Renderer {
public:
    /// Transparent and unlit, casting and receiving no shadows.
    SpriteRenderer();

    /// The picture (textures/<name>.png); none draws a plain rectangle of the colour.
    TextureAsset texture;
    /// The part of the texture shown: x, y, width, height as fractions, from the top-left.
    Vector4 region{0, 0, 1, 1};
    /// Size of the rectangle in local units, and the point of it on the object (0..1, from
    /// the bottom-left).
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    /// Mirrors the picture left to right.
    bool flipX = false;
    /// Mirrors the picture top to bottom.
    bool flipY = false;
    /// Textures SetFrameIndex picks from.
    std::vector<TextureAsset> frames;

    /// Shows another texture (whole, or the current region of it).
    void SetFrame(const std::string& textureName);
    /// Shows another region of the current texture; regions outside 0..1 are logged and refused.
    void SetFrame(const Vector4& uvRegion);
    /// Shows frames[index]; an index out of range is logged and refused.
    void SetFrameIndex(int index);
    /// The world box around the rectangle.
    Bounds bounds() const override;

    /// The fields scene files set and copies carry; SetFrame (texture name) and SetFrameIndex by
    /// name.
    static void Describe(TypeBuilder<SpriteRenderer>& t);
};
