/*
 * Composites paint over premultiplied float pixels and saves the result as a PNG. Both fills
 * sample a colour function at pixel centres and pass the colour to Blend with a coverage, which
 * for a shape comes from its signed distance. Blend alone changes pixels once the canvas is built,
 * so the order of the fill calls is the order of the layers. At divides the alpha out again, and
 * WritePng works on a copy made that way, so a canvas can be drawn on further after it is saved.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <zlib.h>

namespace {
// stb's own deflate is quick but loose; zlib at its best level packs the same pixels into
// fewer bytes, which is all the install keeps of a picture. stb frees the result with free().
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    // compressBound gives the worst case for this length, so compress2 has room even for pixels
    // that do not shrink. On entry size is the capacity, and on success it holds the bytes really
    // used.
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out &&
        compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) == Z_OK) {
        *outLength = static_cast<int>(size);
        return out;
    }
    // Reached when either the allocation or the packing failed; free accepts null, so one path
    // serves both. The null result makes stb give up on the picture.
    std::free(out);
    return nullptr;
}
}  // namespace

// Must stand before the include: stb picks its compressor while its implementation is compiled.
// The implementation may be compiled in one source file only, or the linker finds its functions
// twice.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

// Sizes below 1 become 1, so there is always a pixel. pixels_ is sized from width_ and height_,
// which therefore have to stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, Color{0, 0, 0, 0}) {}

// Source-over with the colour multiplied by its alpha on the way in. White at half coverage on an
// empty pixel stores 0.5 in all four channels; a second such coat gives 0.5 + 0.5 * 0.5 = 0.75.
// Coordinates are not checked here, so callers must stay inside the canvas.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Color& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    d.r = c.r * a + d.r * (1.0f - a);
    d.g = c.g * a + d.g * (1.0f - a);
    d.b = c.b * a + d.b * (1.0f - a);
    d.a = a + d.a * (1.0f - a);
}

void Canvas::FillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Blend(x, y, paint({x + 0.5f, y + 0.5f}), 1.0f);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    // The floor keeps the division below finite when a caller asks for a softness of zero.
    const float soft = std::max(softness, 0.01f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Distances are negative inside the shape, and the ramp is centred on its edge. With
            // softness 4, a distance of -2 gives full coverage, 0 gives one half and +2 gives
            // none, so a blur also spreads outwards.
            float cov = std::clamp(0.5f - shape(p) / soft, 0.0f, 1.0f);
            if (soft > 1.0f) cov = cov * cov * (3.0f - 2.0f * cov);  // smooth blur falloff
            if (cov > 0.0f) Blend(x, y, paint(p), cov);
        }
    }
}

void Canvas::Fill(const Shape& shape, Color colour, float softness) {
    Fill(
        shape, [colour](Vec2) { return colour; }, softness);
}

Color Canvas::At(int x, int y) const {
    const Color& c = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // An empty pixel has no colour to recover, and dividing by its alpha would give NaN.
    if (c.a <= 0.0f) return {0, 0, 0, 0};
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

bool Canvas::WritePng(const std::string& path, std::string& error) const {
    const std::size_t n = pixels_.size();
    std::vector<Color> straight(n);
    std::vector<bool> known(n);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            straight[i] = At(x, y);
            // Half an 8-bit step is where alpha starts to round to 1 instead of 0, so a pixel
            // counts as visible just when its written alpha is not zero.
            known[i] = straight[i].a >= 0.5f / 255.0f;
        }
    // Grow visible colours a few pixels into the transparent area (alpha stays zero).
    for (int pass = 0; pass < 6; ++pass) {
        // Pixels filled in this pass are marked in a copy, so they do not serve as sources until
        // the next one. Marking them in place would smear colour along the scan direction instead
        // of growing one pixel each way per pass.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        r += straight[j].r;
                        g += straight[j].g;
                        b += straight[j].b;
                        ++count;
                    }
                if (count == 0) continue;
                // A plain average of the known neighbours, up to eight of them. Alpha is set to
                // zero, which also drops traces too faint to survive rounding.
                straight[i] = {r / count, g / count, b / count, 0.0f};
                next[i] = true;
            }
        known = std::move(next);
    }

    auto to8 = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // An opaque picture is written without its alpha channel: a quarter fewer bytes to pack, and
    // the game's loader gives it back as opaque RGBA.
    const bool opaque = std::all_of(straight.begin(), straight.end(),
                                    [&](const Color& c) { return to8(c.a) == 255; });
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> bytes(n * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* px = &bytes[i * static_cast<std::size_t>(channels)];
        px[0] = to8(straight[i].r);
        px[1] = to8(straight[i].g);
        px[2] = to8(straight[i].b);
        if (!opaque) px[3] = to8(straight[i].a);
    }
    // The rows are packed without padding, so the stride is the width times the channel count and
    // has to follow the choice of three or four channels.
    if (stbi_write_png(path.c_str(), width_, height_, channels, bytes.data(), width_ * channels) ==
        0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
