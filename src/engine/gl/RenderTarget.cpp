/*
 * Builds an off-screen framebuffer on demand, leaves it bound for drawing and copies its pixels
 * back to memory. Bind compares the wanted size with the stored one and goes through Release
 * before building anew, so the GL names and the size change together. Read needs a framebuffer
 * from an earlier Bind. The viewport is not touched here and stays the caller's job.
 */
#include "engine/gl/RenderTarget.h"

#include <cstring>
#include <vector>

#include <epoxy/gl.h>

// Makes no GL calls, so it can run without a current context; the GL objects are freed only by
// Release.
RenderTarget::~RenderTarget() = default;

void RenderTarget::Bind(int width, int height) {
    // A zero framebuffer name covers the first call and the first one after Release, whatever size
    // is asked for.
    if (!framebuffer_ || width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        if (withDepth_) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            // Depth and stencil share one buffer, hence the combined attachment point below.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth_);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

Image RenderTarget::Read() const {
    Image image;
    if (!framebuffer_) return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    std::vector<unsigned char> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows come without padding, as the row size computed below assumes. This setting and the read
    // binding stay changed afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; image files start at the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With a height of 3, output row 0 takes GL row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&image.rgba[y * row], &bottomUp[(height_ - 1 - y) * row], row);
    return image;
}

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless and the next Bind build again.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}
