#pragma once
// Uploads a font's distance-field atlas as a single-channel, linearly filtered GL texture.
#include <cstdint>

class SdfFontAtlas;

/// A new GL texture of the atlas (the caller owns it); needs a current context.
std::uint32_t UploadSdfAtlas(const SdfFontAtlas& font);
