/*
 * Turns one sprite into a single tinted quad and draws it with a shader built on first need. Draw
 * works out the corners in the sprite's local space, picks the texture, then sets program,
 * uniforms and texture unit 0 before the batch issues the quad. ReleaseGl resets this state, so a
 * later Draw builds the shader again.
 */
#include "engine/gl/extras/SpriteDrawer.h"

#include <utility>

#include <epoxy/gl.h>

#include "engine/gl/RenderContext.h"
#include "engine/gl/RenderNeeds.h"
#include "engine/gl/ShownTextureSide.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/extras/ExtrasShaders.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

bool SpriteDrawer::ShaderReady() {
    if (shader_.ok()) return true;
    if (shaderFailed_) return false;
    // The failure is remembered, so a broken shader is not rebuilt on every draw.
    shaderFailed_ =
        !shader_.Build("sprite", extras_shaders::kQuadVertex, extras_shaders::kTexturedFragment);
    return !shaderFailed_;
}

void SpriteDrawer::AddNeeds(const Renderer& renderer, RenderNeeds& needs) {
    const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
    needs.AddTexture(sprite.texture.name);
    RenderNeeds::AddOnce(needs.drawers, static_cast<Drawer*>(this));
}

void SpriteDrawer::Draw(Renderer& renderer, const RenderContext& context) {
    auto& sprite = static_cast<SpriteRenderer&>(renderer);
    if (!ShaderReady()) return;
    // The pivot is a fraction of the size: pivot (0.5, 0.5) with size (2, 1) gives lo (-1, -0.5)
    // and hi (1, 0.5).
    const Vector2 lo = -sprite.pivot * sprite.size, hi = lo + sprite.size;
    // Regions count from the image's top-left, which is where texture rows start.
    float u0 = sprite.region.x, u1 = sprite.region.x + sprite.region.z;
    float v0 = sprite.region.y, v1 = sprite.region.y + sprite.region.w;
    // Swapping coordinates mirrors the image while the corners stay put, so the quad keeps its
    // winding.
    if (sprite.flipX) std::swap(u0, u1);
    if (sprite.flipY) std::swap(v0, v1);
    const Color c = sprite.color();
    const Vector4 color(c.r, c.g, c.b, c.a);
    batch_.Add({Vector3(lo.x, hi.y, 0), Vector2(u0, v0), color},
               {Vector3(hi.x, hi.y, 0), Vector2(u1, v0), color},
               {Vector3(hi.x, lo.y, 0), Vector2(u1, v1), color},
               {Vector3(lo.x, lo.y, 0), Vector2(u0, v1), color});
    // Used when the sprite names no texture or the context has no texture cache.
    std::uint32_t texture = context.whiteTexture;
    if (!sprite.texture.empty() && context.textures)
        texture = context.textures->Get(
            sprite.texture.name, TextureUse::World,
            ShownTextureSide(*context.camera, sprite.bounds(),
                             Vector2(sprite.region.z, sprite.region.w), context.detailHeight));
    shader_.Use();
    shader_.Set("uMvp", context.viewProjection * sprite.transform().localToWorld());
    shader_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    batch_.Draw();
}

void SpriteDrawer::ReleaseGl() {
    batch_.Release();
    shader_.Release();
    shaderFailed_ = false;
}
