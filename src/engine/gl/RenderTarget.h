#pragma once
// A framebuffer the renderer draws into: an RGBA8 colour texture (sampled with a linear filter
// when it is scaled to the window) and, when asked for, a depth buffer.
#include <cstdint>

#include "engine/gl/Image.h"

class RenderTarget {
public:
    explicit RenderTarget(bool withDepth = true) : withDepth_(withDepth) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)creates the buffers when the size changed; binds the framebuffer for drawing.
    void Bind(int width, int height);
    /// The colour, rows from the top (empty before the first Bind).
    Image Read() const;
    std::uint32_t colorTexture() const { return color_; }
    std::uint32_t framebuffer() const { return framebuffer_; }
    bool empty() const { return framebuffer_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Deletes the buffers (the GL context must still be current).
    void Release();

private:
    bool withDepth_;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t color_ = 0;
    std::uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};
