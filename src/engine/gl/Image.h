#pragma once
// An RGBA8 image in memory, rows from the top.
#include <cstdint>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    /// The pixel at x from the left and y from the top, as 0xRRGGBBAA (0 outside the image).
    std::uint32_t At(int x, int y) const;
};
