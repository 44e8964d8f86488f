#pragma once
// GL textures by asset name, loaded once from textures/<name>.png of the generated assets.
// A missing or broken file is logged once and drawn as plain white. With a decoder, textures
// asked for ahead (Prefetch) are decoded on its thread and only handed to the driver here.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gl/NameMap.h"

class TextureDecoder;
struct DecodedTexture;

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// Where textures asked for ahead are decoded (none: every texture is read when needed).
    void SetDecoder(TextureDecoder* decoder) { decoder_ = decoder; }
    /// The GL texture of that asset (repeat wrap, mipmapped); white when it cannot be loaded.
    /// A texture the decoder is still reading is waited for.
    std::uint32_t Get(std::string_view name);
    /// Starts reading a texture that is not loaded yet on the decoder's thread.
    void Prefetch(std::string_view name);
    /// Hands decoded textures to the driver until the deadline has passed (at least one);
    /// true while the decoder still has some on the way.
    bool UploadDecoded(std::chrono::steady_clock::time_point deadline);
    /// Whether a texture of that name is loaded (or known to be missing).
    bool Has(std::string_view name) const { return textures_.find(name) != textures_.end(); }
    /// A GL texture from RGBA8 pixels, owned by the cache under name (replacing an older one).
    std::uint32_t Put(const std::string& name, int width, int height, const unsigned char* rgba);
    /// The 1x1 white texture.
    std::uint32_t white();
    /// Deletes every texture (the GL context must still be current).
    void Clear();

private:
    std::uint32_t Adopt(std::string_view name, DecodedTexture decoded, const std::string& path);

    NameMap<std::uint32_t> textures_;
    std::uint32_t white_ = 0;
    TextureDecoder* decoder_ = nullptr;
};
