/*
 * Decodes PNG files into mip chains on one worker thread and hands each result to the caller that
 * takes it by name. Request puts a name into requested_ and queue_ together; Run moves the work on
 * to decoded_; Take and KeepOnly remove it again. One mutex guards these containers and
 * bytesAhead_, but is released while a file is being decoded. work_ wakes the thread for new work,
 * freed room or stopping, and finished_ wakes a waiting Take.
 */
#include "engine/gl/TextureDecoder.h"

#include "engine/gl/ImageFile.h"

#include <algorithm>

namespace {
// Decoded pictures wait in memory until a frame hands them to the driver, which frees each as
// it takes it: the thread keeps at most this much ahead (the larger pictures of a scene), so a
// scene asked for early does not sit in memory twice.
constexpr std::size_t kMostBytesAhead = 8u << 20;

// Run adds this sum and Take and KeepOnly subtract it, so a texture's levels must not change while
// it sits in decoded_.
std::size_t BytesOf(const DecodedTexture& t) {
    std::size_t n = 0;
    for (const MipLevel& l : t.levels) n += l.rgba.size();
    return n;
}
}  // namespace

DecodedTexture DecodeTexture(const std::string& path, bool mipmaps) {
    DecodedTexture out;
    Image image;
    if (!LoadPng(path, image, &out.error)) return out;
    out.ok = true;
    MipLevel top;
    top.width = image.width;
    top.height = image.height;
    top.rgba = std::move(image.rgba);
    out.levels.push_back(std::move(top));
    // Goes on until both sides are 1: a wide picture keeps shrinking in width after its height has
    // reached 1.
    while (mipmaps && (out.levels.back().width > 1 || out.levels.back().height > 1)) {
        const MipLevel& above = out.levels.back();
        // The new level is complete before push_back can move the vector's storage, so the
        // reference is still valid while it is read.
        out.levels.push_back(NextMipLevel(above.rgba.data(), above.width, above.height));
    }
    return out;
}

TextureDecoder::~TextureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    // Notified after stop_ is set under the lock, so the thread cannot miss it between testing and
    // sleeping. The join still waits for a decode in progress.
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TextureDecoder::Request(const std::string& name, const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (stop_ || !requested_.insert(name).second) return;
        queue_.emplace_back(name, path);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    work_.notify_one();
}

bool TextureDecoder::Requested(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return requested_.find(name) != requested_.end();
}

std::optional<DecodedTexture> TextureDecoder::Take(std::string_view name, bool wait) {
    std::unique_lock lock(mutex_);
    auto asked = requested_.find(name);
    if (asked == requested_.end()) return std::nullopt;
    if (wait) {
        // Not started yet: decoded here rather than behind the rest of the queue.
        for (auto q = queue_.begin(); q != queue_.end(); ++q) {
            if (q->first != name) continue;
            const std::string path = std::move(q->second);
            queue_.erase(q);
            // Both entries go before the lock is released, so the thread cannot start the same
            // file. bytesAhead_ stays as it is, because this result never enters decoded_.
            requested_.erase(asked);
            lock.unlock();
            return DecodeTexture(path);
        }
    }
    if (wait)
        finished_.wait(lock, [&] {
            return decoded_.find(name) != decoded_.end() || stop_ ||
                   requested_.find(name) == requested_.end();
        });
    auto it = decoded_.find(name);
    if (it == decoded_.end()) return std::nullopt;
    DecodedTexture texture = std::move(it->second);
    decoded_.erase(it);
    requested_.erase(requested_.find(name));
    bytesAhead_ -= BytesOf(texture);
    lock.unlock();
    // Room was just freed, which may be what the thread is waiting for.
    work_.notify_one();
    return texture;
}

std::vector<std::string> TextureDecoder::Ready() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, texture] : decoded_) names.push_back(name);
    return names;
}

bool TextureDecoder::Busy() const {
    std::lock_guard lock(mutex_);
    return !requested_.empty();
}

void TextureDecoder::KeepOnly(const std::vector<std::string>& names) {
    auto wanted = [&](std::string_view n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    {
        std::lock_guard lock(mutex_);
        std::erase_if(queue_, [&](const auto& q) { return !wanted(q.first); });
        for (auto it = decoded_.begin(); it != decoded_.end();) {
            if (wanted(it->first)) {
                ++it;
                continue;
            }
            bytesAhead_ -= BytesOf(it->second);
            it = decoded_.erase(it);
        }
        for (auto it = requested_.begin(); it != requested_.end();) {
            if (wanted(*it)) {
                ++it;
                continue;
            }
            // Neither queued nor decoded: on the thread now, thrown away when it is done.
            if (decoded_.find(*it) == decoded_.end()) dropped_.insert(*it);
            it = requested_.erase(it);
        }
    }
    work_.notify_one();
}

void TextureDecoder::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The limit is tested before a decode, not after: with 7 MiB waiting, a 5 MiB texture is
        // still started and brings the total to 12 MiB.
        work_.wait(lock,
                   [&] { return stop_ || (!queue_.empty() && bytesAhead_ < kMostBytesAhead); });
        if (stop_) return;
        auto [name, path] = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        DecodedTexture texture = DecodeTexture(path);
        lock.lock();
        if (auto d = dropped_.find(name); d != dropped_.end()) {
            dropped_.erase(d);
            if (requested_.find(name) == requested_.end()) continue;  // not asked for again
        }
        // A failed decode is stored too, with no levels and so 0 bytes, and Take then delivers its
        // error.
        bytesAhead_ += BytesOf(texture);
        decoded_.emplace(name, std::move(texture));
        finished_.notify_all();
    }
}
