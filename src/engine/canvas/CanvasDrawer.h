#pragma once
// Draws every canvas over the cameras' pictures: one vertex buffer per frame, one draw per run
// of elements sharing a texture, one shader for pictures, rounded solids, soft shadows and
// distance-field text. Its buffers keep their capacity, so a steady interface allocates
// nothing per frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gl/Drawer.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/StreamedBuffers.h"
#include "platform/Math.h"
#include "platform/Screen.h"

class Canvas;
class CanvasImage;
class CanvasText;
class RectTransform;
class SdfFontAtlas;

class CanvasDrawer : public OverlayDrawer {
public:
    void DrawOverlay(const RenderContext& context) override;
    void AddNeeds(const GameObject& object, RenderNeeds& needs) override;
    void BuildPrograms() override { ShaderReady(); }
    void ReleaseGl() override;

    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Vector4 color;
        Vector4 shape;  // x, y from the rect's centre in pixels; half width, half height
        Vector4 extra;  // corner radius, edge softness (pixels), mode, unused
    };

private:
    struct Run {
        std::uint32_t texture;
        std::size_t firstIndex;
        std::size_t count;
    };
    void AddImage(const RectTransform& rt, const CanvasImage& image, const RenderContext& context);
    void AddText(const RectTransform& rt, const CanvasText& text);
    void AddQuad(std::uint32_t texture, const Rect& r, Vector2 uv0, Vector2 uv1,
                 const Vector4& color, const Rect& shapeRect, float radius, float soft, float mode);
    std::uint32_t AtlasTexture(const SdfFontAtlas& font);
    bool ShaderReady();

    GlShader shader_;
    bool shaderFailed_ = false;
    StreamedBuffers buffers_;
    std::uint32_t sampler_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
    std::unordered_map<const SdfFontAtlas*, std::uint32_t> atlases_;
};
