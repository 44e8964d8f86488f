#pragma once
// GL textures by asset name, loaded once from textures/<name>.png of the generated assets.
// A missing or broken file is logged once and drawn as plain white. With a decoder, textures
// asked for ahead (Prefetch) are decoded on its thread and only handed to the driver here.
// Each texture remembers the last frame that asked for it, so those of a scene no longer shown
// can be let go (DropUnused); a texture let go is read again if it is asked for later.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    /// How many textures have been read from files and handed to the driver.
    long long reads() const { return reads_; }
    /// Whether a texture of that name is loaded (or known to be missing).
    bool Has(std::string_view name) const { return textures_.find(name) != textures_.end(); }
    /// A GL texture from RGBA8 pixels, owned by the cache under name (replacing an older one).
    std::uint32_t Put(const std::string& name, int width, int height, const unsigned char* rgba);
    /// The 1x1 white texture.
    std::uint32_t white();
    /// Deletes every texture (the GL context must still be current).
    void Clear();
    /// The frame that Get now counts as a use.
    void SetFrame(long long frame) { frame_ = frame; }
    /// Deletes the textures read from files that no frame from since on asked for and that are
    /// not named in keep (textures put from memory and names known to be missing stay); returns
    /// the bytes the driver held for them.
    std::size_t DropUnused(long long since, const std::vector<std::string>& keep);

private:
    struct Entry {
        std::uint32_t texture = 0;  // 0: the file cannot be read (drawn white)
        long long lastUsed = 0;     // the frame that last asked for it
        std::size_t bytes = 0;      // every level, as the driver holds them
        bool put = false;           // made from memory: there is no file to read it again from
    };
    std::uint32_t Adopt(std::string_view name, DecodedTexture decoded, const std::string& path);

    NameMap<Entry> textures_;
    std::uint32_t white_ = 0;
    TextureDecoder* decoder_ = nullptr;
    long long frame_ = 0;
    long long reads_ = 0;
};
