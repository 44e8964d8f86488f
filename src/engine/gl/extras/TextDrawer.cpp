#include "engine/gl/extras/TextDrawer.h"

#include <epoxy/gl.h>

#include "engine/gl/RenderContext.h"
#include "engine/gl/extras/ExtrasShaders.h"
#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/SdfFontAtlas.h"
#include "engine/gl/text/TextLayout.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

namespace {
Vector4 V(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

std::uint32_t TextDrawer::AtlasTexture(const SdfFontAtlas& font) {
    if (auto it = atlases_.find(&font); it != atlases_.end()) return it->second;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // Linear filtering is what makes a distance field scale: the outline is interpolated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlases_[&font] = tex;
    return tex;
}

void TextDrawer::Draw(Renderer& renderer, const RenderContext& context) {
    auto& text = static_cast<TextMesh&>(renderer);
    const TextLayoutResult& layout = text.Layout();
    const SdfFontAtlas* font = FontLibrary::Get(text.font);
    if (layout.quads.empty() || !font || shaderFailed_) return;
    if (!shader_.ok() &&
        !shader_.Build("text", extras_shaders::kQuadVertex, extras_shaders::kSdfFragment)) {
        shaderFailed_ = true;  // the build logged why; text stays invisible, the game runs on
        return;
    }
    for (const TextQuad& q : layout.quads) {
        batch_.Add({Vector3(q.min.x, q.max.y, 0), q.uvMin, V(q.top)},
                   {Vector3(q.max.x, q.max.y, 0), Vector2(q.uvMax.x, q.uvMin.y), V(q.top)},
                   {Vector3(q.max.x, q.min.y, 0), q.uvMax, V(q.bottom)},
                   {Vector3(q.min.x, q.min.y, 0), Vector2(q.uvMin.x, q.uvMax.y), V(q.bottom)});
    }
    shader_.Use();
    shader_.Set("uMvp", context.viewProjection * text.transform().localToWorld());
    shader_.Set("uAtlas", 0);
    shader_.Set("uOpaque", text.material().transparent ? 0.0f : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, AtlasTexture(*font));
    batch_.Draw();
}

void TextDrawer::ReleaseGl() {
    for (auto& [font, tex] : atlases_) glDeleteTextures(1, &tex);
    atlases_.clear();
    batch_.Release();
    shader_.Release();
    shaderFailed_ = false;
}
