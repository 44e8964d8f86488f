/*
 * Moves RGBA8 images between memory and PNG files, and reads single pixels from them. Both
 * directions pass through a memory buffer: loading reads the whole file under a size cap and then
 * decodes it, writing encodes first and then hands the bytes to WriteFileWhole. The buffers stb
 * returns are freed here once their contents have been copied or written.
 */
#include "engine/gl/ImageFile.h"

#include <cstring>

// Private copies of stb: nothing of stb is exported from this file, so other libraries may
// compile their own without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "platform/Log.h"

std::uint32_t Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Four bytes per pixel, row by row: in an image 4 wide, x 1 and y 2 start at byte (2 * 4 + 1)
    // * 4 = 36. The cast keeps the product out of int range limits.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The image in out is changed only after decoding succeeds, so a failed load leaves the previous
// picture in place.
bool LoadPng(const std::string& path, Image& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadBytesCapped(path, kMaxAssetFileBytes, bytes, why)) {
        if (error)
            *error = why;
        else
            Log::Error("Image {} {}", path, why);
        return false;
    }
    // The final 4 makes stb expand every PNG to RGBA; channels receives the file's own count,
    // which is not needed.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error)
            *error = stbi_failure_reason();
        else
            Log::Error("Image {} cannot be read: {}", path, stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool WritePng(const Image& image, const std::string& path) {
    // The encoder reads width * height * 4 bytes without knowing the vector's size, so the two
    // must agree exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("Screenshot {} not written: there is no frame to write", path);
        return false;
    }
    // Encoded in memory first: stb's own file writer does not notice a write that fails.
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(image.rgba.data(), image.width * 4, image.width,
                                               image.height, 4, &length);
    if (!png) {
        Log::Error("Screenshot {} not written: the picture cannot be encoded", path);
        return false;
    }
    std::string error;
    const bool written = WriteFileWhole(
        path,
        std::string_view(reinterpret_cast<const char*>(png), static_cast<std::size_t>(length)),
        error);
    // Freed before the result is checked, so both outcomes release the encoder's buffer.
    STBIW_FREE(png);
    if (!written) {
        Log::Error("Screenshot {} not written: {}", path, error);
        return false;
    }
    return true;
}
