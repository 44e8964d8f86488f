/*
 * Maps names to GL textures, reading a PNG the first time a name is asked for and handing out the
 * stored id afterwards. Get falls back to a shared white texture made on demand, while Put stores
 * pixels supplied by the caller under a name that Get then finds. An id of 0 in the map marks a
 * name that failed to load. The cache owns the ids, and Clear is what deletes them; the destructor
 * makes no GL calls.
 */
#include "engine/gl/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/StartupTimeline.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/MipChain.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
// Leaves the new texture bound to the active texture unit.
GLuint Upload(int width, int height, const unsigned char* rgba, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // Made here rather than by glGenerateMipmap (see MipChain.h), down to 1x1.
        MipLevel level;
        // Each level is made from the one before, the first from the caller's pixels. A mipmap
        // filter needs the full chain: a 4x2 image adds 2x1 and 1x1, while a 1x1 image adds none.
        for (int i = 1; width > 1 || height > 1; ++i) {
            level = NextMipLevel(i == 1 ? rgba : level.rgba.data(), width, height);
            width = level.width;
            height = level.height;
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, so a texture with a single level must set
        // another one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}
}  // namespace

TextureCache::~TextureCache() = default;

std::uint32_t TextureCache::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        white_ = Upload(1, 1, pixel, false);
    }
    return white_;
}

std::uint32_t TextureCache::Get(std::string_view name) {
    // No name means no texture was wanted, so nothing is logged.
    if (name.empty()) return white();
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second ? it->second : white();
    StartupTimeline::Span span("texture read and upload");
    Image image;
    std::string path = Assets::GeneratedPath("textures/" + std::string(name) + ".png");
    std::uint32_t texture = 0;
    std::string error;
    if (LoadPng(path, image, &error)) {
        texture = Upload(image.width, image.height, image.rgba.data(), true);
    } else {
        Log::Error("Texture '{}' cannot be read from {} ({}); drawing it plain white", name, path,
                   error);
    }
    // A failed name is remembered too (as 0, read as white), so the error is logged once.
    textures_.emplace(std::string(name), texture);
    return texture ? texture : white();
}

std::uint32_t TextureCache::Put(const std::string& name, int width, int height,
                                const unsigned char* rgba) {
    auto it = textures_.find(name);
    // The old id is invalid after this, so callers should ask for it again rather than keep it. A
    // name that failed earlier holds 0 and has nothing to delete.
    if (it != textures_.end() && it->second) {
        GLuint old = it->second;
        glDeleteTextures(1, &old);
    }
    std::uint32_t texture = Upload(width, height, rgba, true);
    textures_[name] = texture;
    return texture;
}

// Failed names are forgotten as well, so the next Get tries their files again.
void TextureCache::Clear() {
    for (auto& [name, texture] : textures_) {
        GLuint t = texture;
        if (t) glDeleteTextures(1, &t);
    }
    textures_.clear();
    if (white_) {
        GLuint t = white_;
        glDeleteTextures(1, &t);
    }
    white_ = 0;
}
