/*
 * Holds the state of a sprite and guards changes to it: which texture, which part of it, and the
 * rectangle it covers. The frame setters check their input, and a rejected value is logged with
 * the object's path while the old frame stays. SpriteDrawer reads the same fields at draw time, so
 * a change shows at the next draw with nothing to invalidate.
 */
#include "platform/SpriteRenderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Transform.h"

SpriteRenderer::SpriteRenderer() {
    material().transparent = true;
    material().unlit = true;
    castShadows = false;
    receiveShadows = false;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("texture", &SpriteRenderer::texture)
        .field("region", &SpriteRenderer::region)
        .field("size", &SpriteRenderer::size)
        .field("pivot", &SpriteRenderer::pivot)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("frames", &SpriteRenderer::frames)
        .call("SetFrame",
              static_cast<void (SpriteRenderer::*)(const std::string&)>(&SpriteRenderer::SetFrame))
        .call("SetFrameIndex", &SpriteRenderer::SetFrameIndex);
}

void SpriteRenderer::SetFrame(const std::string& textureName) {
    texture.name = textureName;
}

void SpriteRenderer::SetFrame(const Vector4& uvRegion) {
    // The small excess over 1 forgives rounding: x 0.66667 with width 0.33334 sums to 1.00001 and
    // passes. A NaN fails its comparison, so it is rejected as well.
    bool inside = uvRegion.x >= 0 && uvRegion.y >= 0 && uvRegion.z > 0 && uvRegion.w > 0 &&
                  uvRegion.x + uvRegion.z <= 1.0001f && uvRegion.y + uvRegion.w <= 1.0001f;
    if (!inside) {
        Log::Error("sprite: {}: region ({}, {}, {}, {}) is not inside the texture",
                   gameObject().path(), uvRegion.x, uvRegion.y, uvRegion.z, uvRegion.w);
        return;
    }
    region = uvRegion;
}

void SpriteRenderer::SetFrameIndex(int index) {
    // The sign is tested before the cast to an unsigned index, and an empty frames list refuses
    // every index. On success the region is left as it was, so it applies to the new texture too.
    if (index < 0 || index >= static_cast<int>(frames.size())) {
        Log::Error("sprite: {}: frame {} out of range (it has {})", gameObject().path(), index,
                   frames.size());
        return;
    }
    texture = frames[static_cast<std::size_t>(index)];
}

// Uses the same pivot and size formula as SpriteDrawer::Draw; the two must change together or the
// bounds stop matching what is drawn.
Bounds SpriteRenderer::bounds() const {
    const Matrix4 m = transform().localToWorld();
    Vector2 lo = -pivot * size, hi = lo + size;
    // The box starts with zero size at the first corner and grows over the other three. All four
    // are needed because a rotation can make any of them the extreme one.
    Bounds b{Vector3(m * Vector4(lo, 0, 1)), Vector3(0)};
    for (Vector2 corner : {Vector2(hi.x, lo.y), hi, Vector2(lo.x, hi.y)})
        b.Encapsulate(Vector3(m * Vector4(corner, 0, 1)));
    return b;
}
