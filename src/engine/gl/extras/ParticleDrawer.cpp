/*
 * Draws particle effects as square quads that face the camera. AddNeeds reports ahead of time
 * which texture and drawer an effect uses; Draw turns each simulated particle into one quad of
 * batch_ and draws them with a single texture. The shader and the built-in dot texture are made on
 * first use and kept until ReleaseGl, so Draw and ReleaseGl both need the GL context to be
 * current.
 */
#include "engine/gl/extras/ParticleDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "engine/gl/RenderContext.h"
#include "engine/gl/RenderNeeds.h"
#include "engine/gl/ShownTextureSide.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/extras/ExtrasShaders.h"
#include "engine/gl/particles/ParticleSimulation.h"
#include "platform/ParticleEffect.h"

std::uint32_t ParticleDrawer::DotTexture() {
    if (dot_) return dot_;
    // A white disc whose alpha falls off smoothly to the rim: reads as a spark or a puff.
    constexpr int kSize = 32;
    std::vector<unsigned char> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The half takes the middle of the texel, which keeps the disc centred: x 0 gives
            // -0.96875 and x 31 gives 0.96875.
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Held at 1 because the falloff below would rise again beyond the rim and leave the
            // corners visible.
            float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            float a = (1 - r * r) * (1 - r * r);
            rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] =
                static_cast<unsigned char>(std::lround(a * 255));
        }
    glGenTextures(1, &dot_);
    glBindTexture(GL_TEXTURE_2D, dot_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // The texture has only level 0, so the filter must not be a mipmap one, or GL would treat the
    // texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return dot_;
}

bool ParticleDrawer::ShaderReady() {
    if (shader_.ok()) return true;
    // A failed build is remembered, so it is not tried again on each draw; ReleaseGl clears the
    // mark.
    if (shaderFailed_) return false;
    shaderFailed_ =
        !shader_.Build("particles", extras_shaders::kQuadVertex, extras_shaders::kTexturedFragment);
    return !shaderFailed_;
}

void ParticleDrawer::AddNeeds(const Renderer& renderer, RenderNeeds& needs) {
    needs.AddTexture(static_cast<const ParticleEffect&>(renderer).texture.name);
    RenderNeeds::AddOnce(needs.drawers, static_cast<Drawer*>(this));
}

void ParticleDrawer::Draw(Renderer& renderer, const RenderContext& context) {
    auto& effect = static_cast<ParticleEffect&>(renderer);
    const auto& particles = effect.simulation().particles();
    if (particles.empty() || !ShaderReady()) return;
    // The camera's right and up in world space are the first two rows of its view matrix.
    const Matrix4& v = context.view;
    // glm indexes by column first, so v[0][0], v[1][0], v[2][0] is a row. Normalizing keeps a
    // scale in the view from changing particle sizes.
    const Vector3 right = glm::normalize(Vector3(v[0][0], v[1][0], v[2][0]));
    const Vector3 up = glm::normalize(Vector3(v[0][1], v[1][1], v[2][1]));
    const Color tint = effect.color();
    for (const Particle& p : particles) {
        // Half the size to each side of the position: a particle of size 2 reaches 1 unit left,
        // right, up and down.
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vector4 c(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                        p.color.a * tint.a);
        batch_.Add({p.position - r + u, Vector2(0, 0), c}, {p.position + r + u, Vector2(1, 0), c},
                   {p.position + r - u, Vector2(1, 1), c}, {p.position - r - u, Vector2(0, 1), c});
    }
    // The dot stays in use when the effect names no texture or the context has no texture cache.
    std::uint32_t texture = DotTexture();
    if (!effect.texture.empty() && context.textures)
        texture = context.textures->Get(
            effect.texture.name, TextureUse::World,
            ShownTextureSide(*context.camera, effect.bounds(), Vector2(1), context.detailHeight));
    shader_.Use();
    shader_.Set("uMvp", context.viewProjection);
    shader_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const bool additive = effect.additive && effect.material().transparent;
    if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    batch_.Draw();
    // Blend state outlasts this call, so ordinary alpha blending is put back for whatever is drawn
    // next.
    if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ParticleDrawer::ReleaseGl() {
    if (dot_) glDeleteTextures(1, &dot_);
    // Zero makes DotTexture create the disc anew on its next call.
    dot_ = 0;
    batch_.Release();
    shader_.Release();
    shaderFailed_ = false;
}
