/*
 * Declares a drawer that holds its shader, quad batch and a texture name from one draw to the
 * next; BuildPrograms goes straight to ShaderReady, so the shader can be built before the first
 * draw.
 */
#pragma once
// Draws ParticleEffect particles as camera-facing squares, blended or added.
#include <cstdint>

#include "engine/gl/Drawer.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/extras/QuadBatch.h"

class ParticleDrawer : public Drawer {
public:
    void Draw(Renderer& renderer, const RenderContext& context) override;
    void AddNeeds(const Renderer& renderer, RenderNeeds& needs) override;
    void BuildPrograms() override { ShaderReady(); }
    void ReleaseGl() override;

private:
    bool ShaderReady();
    std::uint32_t DotTexture();
    GlShader shader_;
    bool shaderFailed_ = false;
    QuadBatch batch_;
    std::uint32_t dot_ = 0;
};
