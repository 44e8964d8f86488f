#pragma once
// Copies a finished picture to the framebuffer that is bound: pixel for pixel when the sizes
// agree, or scaled with a linear filter when the picture was drawn smaller than the window.
// Both draw one triangle that covers the viewport; the GL state the renderer uses (depth,
// blending, culling, scissor, the active texture unit) is as it was afterwards.
#include <cstdint>

#include "engine/gl/GlShader.h"

class FrameCopy {
public:
    FrameCopy() = default;
    FrameCopy(const FrameCopy&) = delete;
    FrameCopy& operator=(const FrameCopy&) = delete;

    /// Draws the colour texture of a width x height picture over a toWidth x toHeight viewport
    /// of the bound framebuffer; false when the program does not build.
    bool Draw(std::uint32_t texture, int width, int height, int toWidth, int toHeight);
    /// Builds the scaling program now, and the pixel-for-pixel one too when withExact, if they
    /// are not built yet (one not built is built at its first Draw).
    void BuildPrograms(bool withExact);
    /// Deletes the programs (the GL context must still be current).
    void Release();

private:
    bool Ready(bool exact);

    GlShader exact_;
    GlShader scaled_;
    GlShader::Location scaledInverseSize_;
    std::uint32_t vertexArray_ = 0;
};
