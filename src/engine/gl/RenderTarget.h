#pragma once
// The framebuffer the renderer draws a frame into: RGBA8 colour and a depth buffer.
#include <cstdint>

#include "engine/gl/GlShader.h"
#include "engine/gl/Image.h"

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)creates the buffers when the size changed; binds the framebuffer for drawing.
    void Bind(int width, int height);
    /// Copies the colour to the default framebuffer (the window) at the same size.
    void Present();
    /// The colour, rows from the top.
    Image Read() const;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Deletes the buffers and the copying program (the GL context must still be current).
    void Release();

private:
    void ReleaseBuffers();

    std::uint32_t framebuffer_ = 0;
    std::uint32_t color_ = 0;  // a texture, which the copy to the window samples
    std::uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    GlShader copy_;
    std::uint32_t copyVertexArray_ = 0;
};
