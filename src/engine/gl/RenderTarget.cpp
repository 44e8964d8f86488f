#include "engine/gl/RenderTarget.h"

#include <cstring>

#include <epoxy/gl.h>

namespace {
// A triangle that covers the screen, made from the vertex number alone; each pixel takes the
// same pixel of the frame. Drawing it costs the software rasteriser no more than a blit, but a
// blit made llvmpipe compile its own blit shader on every start (60-120 ms), where this
// program's compiled form comes from Mesa's shader cache.
const char* const kCopyVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* const kCopyFragment = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";
}  // namespace

RenderTarget::~RenderTarget() = default;

void RenderTarget::Bind(int width, int height) {
    if (!framebuffer_ || width != width_ || height != height_) {
        ReleaseBuffers();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::Present() {
    if (!framebuffer_) return;
    if (!copy_.ok() && !copy_.Build("copy to window", kCopyVertex, kCopyFragment)) return;
    if (!copyVertexArray_) glGenVertexArrays(1, &copyVertexArray_);
    // The next frame finds the state as the renderer left it.
    const GLenum switches[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};
    GLboolean was[4];
    for (int i = 0; i < 4; ++i) {
        was[i] = glIsEnabled(switches[i]);
        glDisable(switches[i]);
    }
    GLint unit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    copy_.Use();
    copy_.Set("uFrame", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(copyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(static_cast<GLenum>(unit));
    for (int i = 0; i < 4; ++i)
        if (was[i]) glEnable(switches[i]);
}

Image RenderTarget::Read() const {
    Image image;
    if (!framebuffer_) return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    std::vector<unsigned char> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; image files start at the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&image.rgba[y * row], &bottomUp[(height_ - 1 - y) * row], row);
    return image;
}

void RenderTarget::Release() {
    ReleaseBuffers();
    copy_.Release();
    if (copyVertexArray_) glDeleteVertexArrays(1, &copyVertexArray_);
    copyVertexArray_ = 0;
}

void RenderTarget::ReleaseBuffers() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}
