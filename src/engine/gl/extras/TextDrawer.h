/*
 * Declares a drawer whose shader, batch and per-font textures live from draw to draw until
 * ReleaseGl.
 */
#pragma once
// Draws TextMesh renderers: their glyph quads over the font's distance-field atlas.
#include <cstdint>
#include <unordered_map>

#include "engine/gl/Drawer.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/extras/QuadBatch.h"

class SdfFontAtlas;

class TextDrawer : public Drawer {
public:
    void Draw(Renderer& renderer, const RenderContext& context) override;
    void AddNeeds(const Renderer& renderer, RenderNeeds& needs) override;
    void BuildPrograms() override { ShaderReady(); }
    void ReleaseGl() override;

private:
    bool ShaderReady();
    std::uint32_t AtlasTexture(const SdfFontAtlas& font);
    GlShader shader_;
    bool shaderFailed_ = false;
    QuadBatch batch_;
    // The keys are borrowed pointers; the values are GL textures this class owns and deletes in
    // ReleaseGl.
    std::unordered_map<const SdfFontAtlas*, std::uint32_t> atlases_;
};
