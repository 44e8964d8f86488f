#pragma once
// An RGBA picture drawn by layering shapes, each painted with a colour function.
#include <functional>
#include <string>
#include <vector>

#include "Color.h"
#include "Sdf.h"

using Paint = std::function<Color(Vec2)>;

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Lays paint over the whole canvas.
    void FillAll(const Paint& paint);
    /// Lays paint inside shape; the edge ramps over `softness` pixels (1 = crisp, larger = blur).
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Shape& shape, Color colour, float softness = 1.0f);

    /// The pixel at (x, y), straight alpha.
    Color At(int x, int y) const;

    /// Writes an 8-bit RGBA PNG; false with `error` filled on failure. Fully transparent pixels
    /// take the colour of their visible neighbours first, so filtered edges do not go dark.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    void Blend(int x, int y, Color c, float coverage);

    int width_, height_;
    std::vector<Color> pixels_;  // premultiplied while drawing
};
