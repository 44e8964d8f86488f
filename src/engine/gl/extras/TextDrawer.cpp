/*
 * Draws one text mesh as a batch of glyph quads textured from its font's distance field. Draw
 * turns the laid-out quads into batch vertices and binds a texture that AtlasTexture uploads once
 * per font and keeps. ReleaseGl drops textures, batch and shader together, so later draws create
 * them again.
 */
#include "engine/gl/extras/TextDrawer.h"

#include <epoxy/gl.h>

#include "engine/gl/RenderContext.h"
#include "engine/gl/RenderNeeds.h"
#include "engine/gl/extras/ExtrasShaders.h"
#include "engine/gl/extras/SdfAtlasTexture.h"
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
    // Keyed by the atlas's address, so the font object must stay alive and in place; FontLibrary
    // keeps its atlases for the whole process.
    if (auto it = atlases_.find(&font); it != atlases_.end()) return it->second;
    std::uint32_t tex = UploadSdfAtlas(font);
    atlases_[&font] = tex;
    return tex;
}

bool TextDrawer::ShaderReady() {
    if (shader_.ok()) return true;
    if (shaderFailed_) return false;
    // A failed build logged why; text stays invisible, the game runs on.
    shaderFailed_ =
        !shader_.Build("text", extras_shaders::kQuadVertex, extras_shaders::kSdfFragment);
    return !shaderFailed_;
}

void TextDrawer::AddNeeds(const Renderer&, RenderNeeds& needs) {
    RenderNeeds::AddOnce(needs.drawers, static_cast<Drawer*>(this));
}

void TextDrawer::Draw(Renderer& renderer, const RenderContext& context) {
    auto& text = static_cast<TextMesh&>(renderer);
    const TextLayoutResult& layout = text.Layout();
    const SdfFontAtlas* font = FontLibrary::Get(text.font);
    // Tested before any quad is added, so an early return leaves nothing new in the batch.
    if (layout.quads.empty() || !font || !ShaderReady()) return;
    for (const TextQuad& q : layout.quads) {
        // Atlas rows run downward while y runs up, so uvMin goes with the top-left corner.
        // Separate top and bottom colours give a vertical gradient.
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
    // A kept entry would make AtlasTexture hand out a deleted texture.
    atlases_.clear();
    batch_.Release();
    shader_.Release();
    shaderFailed_ = false;
}
