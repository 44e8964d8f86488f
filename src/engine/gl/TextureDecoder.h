#pragma once
// Reads texture files into memory on a thread of its own: the PNG decoded and every mip level
// made, so the frame that needs a texture only hands it to the driver. A scene's textures are
// asked for as soon as the scene is known (while the window opens, or while the loading screen
// shows), so the decoding overlaps other work. Nothing decoded here reaches game state.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/gl/MipChain.h"

/// A texture file read into memory: its levels from the full size down to 1x1.
struct DecodedTexture {
    bool ok = false;
    std::string error;  // why it could not be read
    std::vector<MipLevel> levels;
};

/// Reads and decodes a PNG and makes its mip levels (levels 1 and on only when mipmaps).
DecodedTexture DecodeTexture(const std::string& path, bool mipmaps = true);

class TextureDecoder {
public:
    TextureDecoder() = default;
    /// Stops the thread; what it has not decoded yet is dropped.
    ~TextureDecoder();
    TextureDecoder(const TextureDecoder&) = delete;
    TextureDecoder& operator=(const TextureDecoder&) = delete;

    /// Queues the file for decoding (the thread starts on the first request); a name asked for
    /// and not yet taken is not queued again.
    void Request(const std::string& name, const std::string& path);
    /// Whether the name was asked for and not taken yet.
    bool Requested(std::string_view name) const;
    /// The decoded texture, once taken forgotten; with wait, waits for it to be decoded.
    /// Nothing when the name was not asked for, or (without wait) is not decoded yet.
    std::optional<DecodedTexture> Take(std::string_view name, bool wait);
    /// Names decoded and waiting to be taken.
    std::vector<std::string> Ready() const;
    /// Whether anything asked for is still being decoded or waits to be taken.
    bool Busy() const;
    /// Drops what was asked for and is not in names (queued, decoded, or being decoded).
    void KeepOnly(const std::vector<std::string>& names);

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::deque<std::pair<std::string, std::string>> queue_;  // name, path
    std::set<std::string, std::less<>> requested_;           // queued, decoding or decoded
    std::map<std::string, DecodedTexture, std::less<>> decoded_;
    std::set<std::string, std::less<>> dropped_;  // being decoded, no longer wanted
    std::size_t bytesAhead_ = 0;                  // decoded and not taken yet
    std::thread thread_;
    bool stop_ = false;
};
