#include "engine/gl/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/StartupTimeline.h"
#include "engine/gl/MipChain.h"
#include "engine/gl/TextureDecoder.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
std::string PathOf(std::string_view name) {
    return Assets::GeneratedPath("textures/" + std::string(name) + ".png");
}

void Parameters(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

// Levels from the full size down (mipmapped when there is more than one).
GLuint UploadLevels(const std::vector<MipLevel>& levels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width,
                     levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
    Parameters(levels.size() > 1);
    return texture;
}

GLuint Upload(int width, int height, const unsigned char* rgba, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) {
        // Made here rather than by glGenerateMipmap (see MipChain.h), down to 1x1.
        MipLevel level;
        for (int i = 1; width > 1 || height > 1; ++i) {
            level = NextMipLevel(i == 1 ? rgba : level.rgba.data(), width, height);
            width = level.width;
            height = level.height;
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
        }
    }
    Parameters(mipmaps);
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

std::uint32_t TextureCache::Adopt(std::string_view name, DecodedTexture decoded,
                                  const std::string& path) {
    std::uint32_t texture = 0;
    if (decoded.ok && !decoded.levels.empty())
        texture = UploadLevels(decoded.levels);
    else
        Log::Error("Texture '{}' cannot be read from {} ({}); drawing it plain white", name, path,
                   decoded.error);
    // A failed name is remembered too (as 0, read as white), so the error is logged once.
    textures_.emplace(std::string(name), texture);
    return texture;
}

std::uint32_t TextureCache::Get(std::string_view name) {
    if (name.empty()) return white();
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second ? it->second : white();
    StartupTimeline::Span span("texture read and upload");
    const std::string path = PathOf(name);
    std::optional<DecodedTexture> decoded;
    if (decoder_) decoded = decoder_->Take(name, true);
    if (!decoded) decoded = DecodeTexture(path);
    std::uint32_t texture = Adopt(name, std::move(*decoded), path);
    return texture ? texture : white();
}

void TextureCache::Prefetch(std::string_view name) {
    if (!decoder_ || name.empty() || Has(name)) return;
    decoder_->Request(std::string(name), PathOf(name));
}

bool TextureCache::UploadDecoded(std::chrono::steady_clock::time_point deadline) {
    if (!decoder_) return false;
    bool first = true;
    for (const std::string& name : decoder_->Ready()) {
        if (!first && std::chrono::steady_clock::now() >= deadline) break;
        first = false;
        std::optional<DecodedTexture> decoded = decoder_->Take(name, false);
        if (!decoded || Has(name)) continue;
        StartupTimeline::Span span("texture read and upload");
        Adopt(name, std::move(*decoded), PathOf(name));
    }
    return decoder_->Busy();
}

std::uint32_t TextureCache::Put(const std::string& name, int width, int height,
                                const unsigned char* rgba) {
    auto it = textures_.find(name);
    if (it != textures_.end() && it->second) {
        GLuint old = it->second;
        glDeleteTextures(1, &old);
    }
    std::uint32_t texture = Upload(width, height, rgba, true);
    textures_[name] = texture;
    return texture;
}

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
