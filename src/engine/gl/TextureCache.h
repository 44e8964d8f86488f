#pragma once
// GL textures by asset name, loaded once from textures/<name>.png of the generated assets.
// A missing or broken file is logged once and drawn as plain white. With a decoder, textures
// asked for ahead (Prefetch) are decoded on its thread and only handed to the driver here.
// Each texture remembers the last frame that asked for it, so those of a scene no longer shown
// can be let go (DropUnused); a texture let go is read again if it is asked for later.
// Who draws a texture decides how much of it the driver holds: while the cameras draw on a
// software rasteriser's capped budget, a large texture that only they draw is held without its
// largest level (WorldDetailCapped); the canvas, drawn at the window's size, keeps every level.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gl/NameMap.h"

class TextureDecoder;
struct DecodedTexture;

/// Who draws a texture: the cameras (meshes, sprites and particles of the 3D view) or the
/// canvas (panels, icons and pictures at the window's size).
enum class TextureUse : unsigned char { World = 1, Canvas = 2 };

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// Where textures asked for ahead are decoded (none: every texture is read when needed).
    void SetDecoder(TextureDecoder* decoder) { decoder_ = decoder; }
    /// The GL texture of that asset (repeat wrap, mipmapped); white when it cannot be loaded.
    /// A texture the decoder is still reading is waited for. shownSide: for the cameras, how many
    /// of their picture's pixels the texture's side may span where it is drawn (0: not known).
    /// One held without its largest level and now asked for by the canvas, or shown larger than
    /// that level's half, is read again whole.
    std::uint32_t Get(std::string_view name, TextureUse use, float shownSide = 0);
    /// Starts reading a texture that is not loaded yet on the decoder's thread.
    void Prefetch(std::string_view name);
    /// Who is going to draw the texture, told before it is loaded (a scene's gathered list), so
    /// that one decoded ahead reaches the driver in the size it is drawn at.
    void NoteUse(std::string_view name, TextureUse use, float shownSide = 0);

    /// The longer side from which a texture only the cameras draw leaves its largest level out,
    /// while their detail is capped and none of them shows it at more pixels than half that
    /// side (beyond which a sampler reads the largest level): a picture of a software
    /// rasteriser's budget (about 540x960) then never shows a texel of it, and the storage is a
    /// quarter. A texture magnified near a camera (a floor under it), or not yet shown at a known
    /// size, keeps every level.
    static constexpr int kCappedWorldSide = 512;
    /// Whether the cameras draw on a software rasteriser's capped pixel budget. A change lets go
    /// of the textures whose storage it changes; they are read again in their new size.
    void SetWorldDetailCapped(bool capped);
    bool worldDetailCapped() const { return worldDetailCapped_; }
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
        int side = 0;               // the longer side of the file's picture
        bool lean = false;          // held without its largest level
    };
    std::uint32_t Read(std::string_view name);
    std::uint32_t Adopt(std::string_view name, DecodedTexture decoded, const std::string& path);
    /// Whether a texture of that name whose picture's longer side is side is held lean now.
    bool HeldLean(std::string_view name, int side) const;
    void Delete(Entry& entry);

    NameMap<Entry> textures_;
    // Who has drawn (or is going to draw) each name, and the most pixels a camera showed its
    // side at; kept when a texture is let go, so one read again comes back in the same size.
    struct Use {
        unsigned char by = 0;  // TextureUse bits
        float shownSide = 0;
    };
    NameMap<Use> uses_;
    bool worldDetailCapped_ = false;
    std::uint32_t white_ = 0;
    TextureDecoder* decoder_ = nullptr;
    long long frame_ = 0;
    long long reads_ = 0;
};
