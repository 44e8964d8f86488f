/*
 * Turns the laid-out canvas elements into quads and draws them with OpenGL. DrawOverlay refills
 * the vertex, index and run lists each frame: AddImage and AddText work out rects, texture
 * coordinates and colours, and AddQuad appends them, opening a new run when the texture changes.
 * The runs are then drawn in the order they were added, so later elements cover earlier ones. The
 * atlas textures, sampler and shader are made on first use and last until ReleaseGl.
 */
#include "engine/canvas/CanvasDrawer.h"

#include <cmath>

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/canvas/CanvasLayout.h"
#include "engine/gl/RenderContext.h"
#include "engine/gl/RenderNeeds.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/extras/SdfAtlasTexture.h"
#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/TextLayout.h"
#include "platform/Canvas.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace {
// The mode travels to the fragment shader as a float in extra.z, which is why the shader compares
// it with 0.5 and 1.5 rather than testing for equality.
constexpr float kPicture = 0, kText = 1, kShadow = 2;

// Attribute locations 0 to 4 follow the order of the attribute list that DrawOverlay passes to
// Upload; change both together.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vExtra;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Rounded corners and shadows come from the distance to a rounded box, so any size of element
// gets crisp one-pixel edges without a texture per shape.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vExtra.z > 0.5 && vExtra.z < 1.5) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 1e-4);
        float a = vColor.a * smoothstep(0.5 - w, 0.5 + w, d);
        if (a < 0.004) discard;
        fragColor = vec4(vColor.rgb, a);
        return;
    }
    vec4 c = texture(uTexture, vUv) * vColor;
    float r = vExtra.x;
    if (r > 0.0 || vExtra.z > 1.5) {
        vec2 q = abs(vShape.xy) - (vShape.zw - vec2(r));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float soft = max(vExtra.y, 0.6);
        c.a *= 1.0 - smoothstep(-soft, soft, dist);
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

Vector4 V(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

// Atlases are keyed by the font's address and uploaded once; later calls return the same texture.
std::uint32_t CanvasDrawer::AtlasTexture(const SdfFontAtlas& font) {
    if (auto it = atlases_.find(&font); it != atlases_.end()) return it->second;
    std::uint32_t tex = UploadSdfAtlas(font);
    atlases_[&font] = tex;
    return tex;
}

// Appends one quad covering r, while the rounded edge is measured against shapeRect. The two
// differ for shadows, whose quad is larger than their shape, and for slices and partial fills,
// whose quad is smaller.
void CanvasDrawer::AddQuad(std::uint32_t texture, const Rect& r, Vector2 uv0, Vector2 uv1,
                           const Vector4& color, const Rect& shapeRect, float radius, float soft,
                           float mode) {
    if (r.width <= 0 || r.height <= 0) return;
    // Only neighbouring quads share a run. Merging runs of the same texture across others would
    // change what covers what.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back(Run{texture, indices_.size(), 0});
    Vector2 centre(shapeRect.x + shapeRect.width * 0.5f, shapeRect.y + shapeRect.height * 0.5f);
    Vector2 half(shapeRect.width * 0.5f, shapeRect.height * 0.5f);
    Vector4 extra(radius, soft, mode, 0);
    auto corner = [&](float x, float y, float u, float v) {
        // The corner's offset from the shape's centre is interpolated over the quad, so each
        // fragment knows its own pixel position within the shape.
        vertices_.push_back(Vertex{Vector2(x, y), Vector2(u, v), color,
                                   Vector4(x - centre.x, y - centre.y, half.x, half.y), extra});
    };
    auto base = static_cast<std::uint32_t>(vertices_.size());
    // uv0 is the top-left of the picture (texture rows start at the top), uv1 the bottom-right.
    corner(r.x, r.y + r.height, uv0.x, uv0.y);
    corner(r.x + r.width, r.y + r.height, uv1.x, uv0.y);
    corner(r.x + r.width, r.y, uv1.x, uv1.y);
    corner(r.x, r.y, uv0.x, uv1.y);
    // Two triangles share the diagonal from corner 0 to corner 2. For the second quad base is 4,
    // giving 4, 5, 6, 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    runs_.back().count += 6;
}

void CanvasDrawer::AddImage(const RectTransform& rt, const CanvasImage& image,
                            const RenderContext& context) {
    Rect r = rt.screenRect();
    // Converts the element's own units to screen pixels: a rect 200 wide drawn 400 pixels wide
    // gives 2, so a corner radius of 10 becomes 20. The radius is capped at half the shorter side,
    // where the ends become half circles.
    float scale = rt.rect().width != 0 ? r.width / rt.rect().width : 1.0f;
    float radius = std::min(image.cornerRadius * scale, std::min(r.width, r.height) * 0.5f);
    if (image.shadowColor.a > 0 && image.tint.a > 0) {
        float soft = std::max(image.shadowSoftness * scale, 0.0f);
        Rect s{r.x + image.shadowOffset.x * scale, r.y + image.shadowOffset.y * scale, r.width,
               r.height};
        // The shader fades the shadow from soft pixels inside its edge to soft pixels outside, so
        // the quad must reach that far. A 100 by 40 shadow with a softness of 18 needs 136 by 76.
        Rect grown{s.x - soft, s.y - soft, s.width + 2 * soft, s.height + 2 * soft};
        Color c = image.shadowColor;
        // The shadow fades with the picture: a shadow alpha of 0.95 under a tint alpha of 0.25 is
        // drawn at 0.2375.
        c.a *= image.tint.a;
        AddQuad(context.whiteTexture, grown, Vector2(0), Vector2(1), V(c), s,
                std::max(radius, soft * 0.5f), soft, kShadow);
    }
    if (image.tint.a <= 0) return;
    // Without a sprite the white texture is multiplied by the tint, which gives a solid colour.
    std::uint32_t texture = image.sprite.empty() || !context.textures
                                ? context.whiteTexture
                                : context.textures->Get(image.sprite.name, TextureUse::Canvas);
    Vector4 color = V(image.tint);
    if (image.type == ImageType::Sliced) {
        // Three columns and three rows: the corners keep their drawn size, the edges and the
        // middle stretch.
        Vector4 b = image.sliceBorder * scale;
        // The border's x, y, z and w are left, bottom, right and top. A rect at x 100, 300 wide,
        // with borders of 20 has columns at 100, 120, 380 and 400. If the borders exceed the
        // width, the middle column turns negative and AddQuad drops it.
        float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
        float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
        float us[4] = {0, image.sliceUv.x, 1 - image.sliceUv.z, 1};
        float vs[4] = {1, 1 - image.sliceUv.y, image.sliceUv.w, 0};  // bottom to top
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                AddQuad(texture,
                        Rect{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                        Vector2(us[col], vs[row + 1]), Vector2(us[col + 1], vs[row]), color, r, 0,
                        0, kPicture);
        return;
    }
    Rect part = r;
    Vector2 uv0(0, 0), uv1(1, 1);
    if (image.type == ImageType::Filled) {
        // The rect and the texture coordinates are cut by the same share, so the picture is
        // cropped rather than squeezed. With a width of 200 and a fill of 0.25 from the end, the
        // part is 50 wide, starts 150 in and shows u from 0.75 to 1.
        float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == FillMethod::Horizontal) {
            part.width = r.width * f;
            if (fromEnd) part.x = r.x + r.width - part.width;
            uv0.x = fromEnd ? 1 - f : 0;
            uv1.x = fromEnd ? 1 : f;
        } else {
            part.height = r.height * f;
            if (fromEnd) part.y = r.y + r.height - part.height;
            // v runs downwards while screen y runs upwards, so a fill from the bottom starts at v
            // = 1 - f.
            uv0.y = fromEnd ? 0 : 1 - f;
            uv1.y = fromEnd ? f : 1;
        }
    }
    // The whole rect is passed as the shape, so a partial fill keeps the full picture's round
    // corners and its cut edge stays straight.
    AddQuad(texture, part, uv0, uv1, color, r, radius, 0, kPicture);
}

void CanvasDrawer::AddText(const RectTransform& rt, const CanvasText& text) {
    const SdfFontAtlas* font = FontLibrary::Get(text.font);
    if (!font || text.tint.a <= 0) return;
    Rect local = rt.rect(), r = rt.screenRect();
    // Lines are laid out in the element's own units and scaled to pixels afterwards.
    const TextLayoutResult& layout = text.Layout(local.width);
    if (layout.quads.empty()) return;
    float sx = local.width != 0 ? r.width / local.width : 1.0f;
    float sy = local.height != 0 ? r.height / local.height : sx;
    int a = static_cast<int>(text.anchor);
    // The anchor counts across rows of three from the top left: 5 gives column 2 and row 1, so ax
    // is 1 and ay is 0.5, the middle of the right edge.
    float ax = static_cast<float>(a % 3) * 0.5f, ay = 1.0f - static_cast<float>(a / 3) * 0.5f;
    Vector2 origin(r.x + r.width * ax, r.y + (r.height * ay) + text.scrollOffset * sy);
    std::uint32_t texture = AtlasTexture(*font);
    // Clipping keeps or drops whole lines: a line is either in the rect or scrolled out of it.
    const float lineHeight =
        layout.lineCount > 0 ? (layout.blockMax.y - layout.blockMin.y) / layout.lineCount : 0;
    auto lineInside = [&](const TextQuad& q) {
        if (lineHeight <= 0) return true;
        const float centre = (q.min.y + q.max.y) * 0.5f;
        const float line = std::floor((layout.blockMax.y - centre) / lineHeight);
        const float top = origin.y + (layout.blockMax.y - line * lineHeight) * sy;
        const float bottom = top - lineHeight * sy;
        const float slack = 0.05f * lineHeight * sy;
        return bottom >= r.y - slack && top <= r.y + r.height + slack;
    };
    for (const TextQuad& q : layout.quads) {
        if (text.clipToRect && !lineInside(q)) continue;
        Rect g{origin.x + q.min.x * sx, origin.y + q.min.y * sy, (q.max.x - q.min.x) * sx,
               (q.max.y - q.min.y) * sy};
        // AddQuad adds nothing for an empty glyph, so the count is compared before recolouring;
        // otherwise the previous quad's corners would change colour.
        std::size_t first = vertices_.size();
        AddQuad(texture, g, q.uvMin, q.uvMax, V(q.top), g, 0, 0, kText);
        // The line's gradient: its lower corners take the bottom colour.
        if (vertices_.size() == first + 4)
            vertices_[first + 2].color = vertices_[first + 3].color = V(q.bottom);
    }
}

bool CanvasDrawer::ShaderReady() {
    // Success and failure are both remembered, so a broken shader is not rebuilt every frame;
    // ReleaseGl clears the failure and allows another try.
    if (shader_.ok()) return true;
    if (shaderFailed_) return false;
    // A failed build logged why; the canvas stays invisible, the game runs on.
    shaderFailed_ = !shader_.Build("canvas", kVertex, kFragment);
    return !shaderFailed_;
}

void CanvasDrawer::AddNeeds(const GameObject& object, RenderNeeds& needs) {
    bool drawn = false;
    object.EachComponent<CanvasImage>([&](const CanvasImage* image) {
        needs.AddTexture(image->sprite.name);
        drawn = true;
    });
    object.EachComponent<CanvasText>([&](const CanvasText*) { drawn = true; });
    // An object with neither an image nor a text does not request this drawer.
    if (drawn) RenderNeeds::AddOnce(needs.overlays, static_cast<OverlayDrawer*>(this));
}

void CanvasDrawer::DrawOverlay(const RenderContext& context) {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    for (Canvas* canvas : CanvasLayout::Live()) {
        canvas->UpdateLayout();
        for (RectTransform* rt : canvas->elements()) {
            // An element's image goes in before its text, so the text lies on top.
            if (const CanvasImage* image = CanvasLayout::ImageOf(*rt))
                AddImage(*rt, *image, context);
            if (const CanvasText* text = CanvasLayout::TextOf(*rt)) AddText(*rt, *text);
        }
    }
    if (indices_.empty() || !ShaderReady()) return;
    buffers_.Upload(vertices_, indices_,
                    {{2, offsetof(Vertex, position)},
                     {2, offsetof(Vertex, uv)},
                     {4, offsetof(Vertex, color)},
                     {4, offsetof(Vertex, shape)},
                     {4, offsetof(Vertex, extra)}});
    if (!sampler_) {
        // Pictures are shared with meshes that tile them (repeat wrap); on the canvas a picture
        // ends at its rect, so its edges must not blend in the opposite edge's pixels. No
        // mipmaps: the font atlases and made textures have none.
        glGenSamplers(1, &sampler_);
        glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    shader_.Use();
    shader_.Set("uProjection", context.projection);
    shader_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // The offset is in bytes: a run starting at index 12 begins at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstIndex * sizeof(std::uint32_t)));
        if (context.drawCalls) ++*context.drawCalls;
    }
    // A bound sampler overrides the wrap and filter settings of whatever texture is on its unit,
    // so it is unbound before other drawing uses unit 0.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

// Needs the GL context that owns these objects to be current. Handles are reset along with the
// deletion, so the next draw creates everything again.
void CanvasDrawer::ReleaseGl() {
    for (auto& [font, tex] : atlases_) glDeleteTextures(1, &tex);
    atlases_.clear();
    buffers_.Release();
    if (sampler_) glDeleteSamplers(1, &sampler_);
    sampler_ = 0;
    shader_.Release();
    shaderFailed_ = false;
}
