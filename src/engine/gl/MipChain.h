#pragma once
// Mipmap levels made on the CPU. The driver's glGenerateMipmap runs a blit through the GPU
// pipeline; on a software rasteriser that means compiling blit shaders and drawing every level,
// which took 200 ms for the first texture of a start-up. The filter is the one that blit uses
// (a linear sample at each smaller texel's centre: a 2x2 mean where a side halves exactly).
#include <vector>

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

/// The level below an RGBA8 image of width x height: max(1, side / 2) on each side.
MipLevel NextMipLevel(const unsigned char* rgba, int width, int height);
