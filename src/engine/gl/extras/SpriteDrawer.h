#pragma once
// Draws SpriteRenderer rectangles: a region of a texture, tinted, optionally flipped.
#include "engine/gl/Drawer.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/extras/QuadBatch.h"

class SpriteDrawer : public Drawer {
public:
    void Draw(Renderer& renderer, const RenderContext& context) override;
    void AddNeeds(const Renderer& renderer, RenderNeeds& needs) override;
    void BuildPrograms() override { ShaderReady(); }
    void ReleaseGl() override;

private:
    bool ShaderReady();
    GlShader shader_;
    bool shaderFailed_ = false;
    QuadBatch batch_;
};
