#pragma once
// GL textures by asset name, loaded once from textures/<name>.png of the generated assets.
// A missing or broken file is logged once and drawn as plain white.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gl/NameMap.h"

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// The GL texture of that asset (repeat wrap, mipmapped); white when it cannot be loaded.
    std::uint32_t Get(std::string_view name);
    /// A GL texture from RGBA8 pixels, owned by the cache under name (replacing an older one).
    std::uint32_t Put(const std::string& name, int width, int height, const unsigned char* rgba);
    /// The 1x1 white texture.
    std::uint32_t white();
    /// Deletes every texture (the GL context must still be current).
    void Clear();

private:
    NameMap<std::uint32_t> textures_;
    std::uint32_t white_ = 0;
};
