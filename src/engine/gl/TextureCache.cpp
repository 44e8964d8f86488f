/*
 * Turns PNG files or raw pixels into GL textures and keeps them by name. Get looks a name up and
 * falls back to Read, which takes the decoder's result or decodes on the spot; Adopt then uploads
 * the levels and records the entry. UploadDecoded brings textures asked for by Prefetch into the
 * same Adopt. NoteUse fills uses_, from which HeldLean decides whether the largest level is left
 * out, so a use has to be noted before the upload to count there. Uploading and deleting need a
 * current GL context.
 */
#include "engine/gl/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/StartupTimeline.h"
#include "engine/gl/MipChain.h"
#include "engine/gl/TextureDecoder.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
std::string PathOf(std::string_view name) {
    return Assets::GeneratedPath("textures/" + std::string(name) + ".png");
}

// Acts on whichever texture is bound, so callers bind theirs first.
void Parameters(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

// Whether the context can make a texture's whole mip chain in one allocation.
bool HasTextureStorage() {
    // epoxy gives the version as ten times the major number plus the minor: 30 is ES 3.0 and 42 is
    // desktop 4.2, where glTexStorage2D became core.
    if (!epoxy_is_desktop_gl()) return epoxy_gl_version() >= 30;
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
}

// Storage for levels [0, levels) of width x height, made at once. Given level 0 alone, a driver
// sizes storage for that level only and moves it into a full chain when level 1 arrives (Mesa
// keeps both until the texture is first drawn: a scene's unshown textures took 1.75 times their
// size). Where there is no immutable storage, the chain's extent is told before level 0.
bool AllocateChain(int levels, int width, int height) {
    if (HasTextureStorage()) {
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
        return true;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The last level's index, not a count: 5 levels give 4.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    return false;
}

void UploadLevel(bool allocated, int level, int width, int height, const unsigned char* rgba) {
    // Immutable storage rejects glTexImage2D, so its levels can only be filled in place; otherwise
    // this call also creates the level.
    if (allocated)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    else
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba);
}

// Halves both sides, rounding down but not below 1, until both are 1: 8x2, 4x1, 2x1, 1x1 makes 4
// levels. Upload allocates exactly this many, so its loop has to stop at the same point.
int ChainLength(int width, int height) {
    int levels = 1;
    for (; width > 1 || height > 1; ++levels) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return levels;
}

// Levels from the full size down (mipmapped when there is more than one).
GLuint UploadLevels(const std::vector<MipLevel>& levels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads levels[0], so the list must not be empty; Adopt checks that before calling.
    const bool allocated =
        AllocateChain(static_cast<int>(levels.size()), levels[0].width, levels[0].height);
    for (std::size_t i = 0; i < levels.size(); ++i)
        UploadLevel(allocated, static_cast<int>(i), levels[i].width, levels[i].height,
                    levels[i].rgba.data());
    Parameters(levels.size() > 1);
    return texture;
}

GLuint Upload(int width, int height, const unsigned char* rgba, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool allocated = AllocateChain(mipmaps ? ChainLength(width, height) : 1, width, height);
    UploadLevel(allocated, 0, width, height, rgba);
    if (mipmaps) {
        // Made here rather than by glGenerateMipmap (see MipChain.h), down to 1x1.
        MipLevel level;
        for (int i = 1; width > 1 || height > 1; ++i) {
            // Each level is made from the one before. Width and height still hold that level's
            // size here, and its pixels are read before the assignment replaces them.
            level = NextMipLevel(i == 1 ? rgba : level.rgba.data(), width, height);
            width = level.width;
            height = level.height;
            UploadLevel(allocated, i, width, height, level.rgba.data());
        }
    }
    Parameters(mipmaps);
    return texture;
}
}  // namespace

TextureCache::~TextureCache() = default;

std::uint32_t TextureCache::white() {
    // Made on first use, and made again after Clear has set it to 0.
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        white_ = Upload(1, 1, pixel, false);
    }
    return white_;
}

bool TextureCache::HeldLean(std::string_view name, int side) const {
    if (!worldDetailCapped_ || side < kCappedWorldSide) return false;
    // Shown at no known size (not drawn yet, or drawn at none while it pops in), it keeps all.
    auto it = uses_.find(name);
    // World must be the only bit, so a single canvas use keeps the texture whole. For a side of
    // 1024, a shown side of 512 is held lean and 513 is not.
    return it != uses_.end() && it->second.by == static_cast<unsigned char>(TextureUse::World) &&
           it->second.shownSide > 0 && it->second.shownSide * 2 <= static_cast<float>(side);
}

void TextureCache::NoteUse(std::string_view name, TextureUse use, float shownSide) {
    if (name.empty()) return;
    auto it = uses_.find(name);
    if (it == uses_.end()) it = uses_.emplace(std::string(name), Use{}).first;
    // Bits and the largest shown size only build up, and neither Clear nor DropUnused resets them.
    // Further uses can therefore turn a lean texture whole, but not the other way round.
    it->second.by |= static_cast<unsigned char>(use);
    it->second.shownSide = std::max(it->second.shownSide, shownSide);
}

// Returns 0 when decoding failed; Read turns that into white. The name must not be in textures_
// yet, because emplace would keep the old entry and the new texture's name would be lost.
std::uint32_t TextureCache::Adopt(std::string_view name, DecodedTexture decoded,
                                  const std::string& path) {
    Entry entry;
    entry.lastUsed = frame_;
    if (decoded.ok && !decoded.levels.empty()) {
        ++reads_;
        std::vector<MipLevel>& levels = decoded.levels;
        // Measured before the largest level is erased, since HeldLean judges by the full picture
        // and is asked again later with this value.
        entry.side = std::max(levels[0].width, levels[0].height);
        if (levels.size() > 1 && HeldLean(name, entry.side)) {
            entry.lean = true;
            // A 1024x1024 picture is now uploaded from 512x512. The check for more than one level
            // makes sure something is left.
            levels.erase(levels.begin());
            Log::Debug("Texture '{}' held from {}x{}: the cameras show it at most {:.0f} pixels",
                       name, levels[0].width, levels[0].height, uses_.find(name)->second.shownSide);
        }
        entry.texture = UploadLevels(levels);
        for (const MipLevel& level : levels) entry.bytes += level.rgba.size();
    } else {
        Log::Error("Texture '{}' cannot be read from {} ({}); drawing it plain white", name, path,
                   decoded.error);
    }
    // A failed name is remembered too (as 0, read as white), so the error is logged once.
    textures_.emplace(std::string(name), entry);
    return entry.texture;
}

std::uint32_t TextureCache::Read(std::string_view name) {
    StartupTimeline::Span span("texture read and upload");
    const std::string path = PathOf(name);
    std::optional<DecodedTexture> decoded;
    // Passing true waits for a decode still under way, where UploadDecoded passes false. If
    // nothing comes back, the file is decoded on this thread.
    if (decoder_) decoded = decoder_->Take(name, true);
    if (!decoded) decoded = DecodeTexture(path);
    std::uint32_t texture = Adopt(name, std::move(*decoded), path);
    return texture ? texture : white();
}

std::uint32_t TextureCache::Get(std::string_view name, TextureUse use, float shownSide) {
    if (name.empty()) return white();
    // Noted before the lookup, so that HeldLean, here and in Adopt, already counts this use.
    NoteUse(name, use, shownSide);
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        Entry& entry = it->second;
        entry.lastUsed = frame_;
        // Only lean entries are tested again: one held whole serves every use, and just
        // SetWorldDetailCapped lets it go for being too large.
        if (!entry.lean || HeldLean(name, entry.side))
            return entry.texture ? entry.texture : white();
        // The canvas shows it, or a camera larger than before: its largest level is wanted.
        Log::Debug("Texture '{}' read again with its largest level", name);
        // The entry has to leave the map before Read, as Adopt does not replace an existing one.
        // Neither entry nor it may be used after the erase.
        Delete(entry);
        textures_.erase(it);
    }
    return Read(name);
}

void TextureCache::Prefetch(std::string_view name) {
    // Has is also true for names that failed, so a missing file is not requested again.
    if (!decoder_ || name.empty() || Has(name)) return;
    decoder_->Request(std::string(name), PathOf(name));
}

void TextureCache::SetWorldDetailCapped(bool capped) {
    if (capped == worldDetailCapped_) return;
    worldDetailCapped_ = capped;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& entry = it->second;
        // Stays if it failed, was put from memory, or is already held as the new setting wants.
        // Turning the cap off thus drops the lean entries; turning it on drops the whole ones that
        // now qualify as lean. Nothing is reloaded here: the next Get does that.
        if (!entry.texture || entry.put || entry.lean == HeldLean(it->first, entry.side)) {
            ++it;
            continue;
        }
        Delete(entry);
        it = textures_.erase(it);
    }
}

// Frees the GL texture but leaves the entry in the map, so callers erase it themselves while
// iterating.
void TextureCache::Delete(Entry& entry) {
    GLuint t = entry.texture;
    if (t) glDeleteTextures(1, &t);
    entry.texture = 0;
}

bool TextureCache::UploadDecoded(std::chrono::steady_clock::time_point deadline) {
    if (!decoder_) return false;
    bool first = true;
    for (const std::string& name : decoder_->Ready()) {
        // The first name is handled even when the deadline has already passed, so repeated calls
        // get on; one skipped below counts as the first too.
        if (!first && std::chrono::steady_clock::now() >= deadline) break;
        first = false;
        std::optional<DecodedTexture> decoded = decoder_->Take(name, false);
        // Get or Put may have filled the name since it was requested; that entry wins and the
        // decoded pixels are dropped.
        if (!decoded || Has(name)) continue;
        StartupTimeline::Span span("texture read and upload");
        Adopt(name, std::move(*decoded), PathOf(name));
    }
    return decoder_->Busy();
}

std::uint32_t TextureCache::Put(const std::string& name, int width, int height,
                                const unsigned char* rgba) {
    auto it = textures_.find(name);
    // The old GL texture is deleted first because the assignment below overwrites the only record
    // of its name.
    if (it != textures_.end() && it->second.texture) {
        GLuint old = it->second.texture;
        glDeleteTextures(1, &old);
    }
    Entry entry;
    entry.texture = Upload(width, height, rgba, true);
    entry.lastUsed = frame_;
    // Four bytes a pixel plus a third for the smaller levels: 256x256 gives 349525. It is an
    // estimate, where Adopt adds up the real level sizes.
    entry.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 * 4 / 3;
    // Exempts the entry from DropUnused and SetWorldDetailCapped, which rely on reading a texture
    // again from its file.
    entry.put = true;
    textures_[name] = entry;
    return entry.texture;
}

void TextureCache::Clear() {
    for (auto& [name, entry] : textures_) {
        GLuint t = entry.texture;
        if (t) glDeleteTextures(1, &t);
    }
    // Failed names are forgotten too, so their files are tried again on the next Get. Textures
    // made by Put are gone until they are put again.
    textures_.clear();
    if (white_) {
        GLuint t = white_;
        glDeleteTextures(1, &t);
    }
    white_ = 0;
}

std::size_t TextureCache::DropUnused(long long since, const std::vector<std::string>& keep) {
    std::size_t bytes = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& entry = it->second;
        // The bound is inclusive: with since at 100, a texture last used in frame 100 stays and
        // one from frame 99 goes, unless keep names it.
        const bool kept = !entry.texture || entry.put || entry.lastUsed >= since ||
                          std::find(keep.begin(), keep.end(), it->first) != keep.end();
        if (kept) {
            ++it;
            continue;
        }
        // Added before the erase, which destroys the entry.
        bytes += entry.bytes;
        Delete(it->second);
        it = textures_.erase(it);
    }
    return bytes;
}
