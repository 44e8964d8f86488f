#pragma once
// Compares a frame read back from the renderer with what the window's back buffer holds (read
// before the swap, with the window's GL context current).
#include <cstddef>
#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>

#include "engine/gl/Image.h"

/// How many colour values (red, green and blue of each pixel) of frame differ from the window's
/// by more than tolerance.
inline int ColourValuesDifferingFromWindow(const Image& frame, int tolerance = 0) {
    const int width = frame.width, height = frame.height;
    std::vector<unsigned char> window(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                // The window's rows start at the bottom.
                auto w = window[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4 + c];
                auto f = frame.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c];
                differing += std::abs(w - f) > tolerance;
            }
    return differing;
}
