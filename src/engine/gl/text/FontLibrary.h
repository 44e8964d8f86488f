#pragma once
// Fonts by name, each loaded once per process on first use from the atlas the build baked
// (fonts/<name>.sdf of the generated assets), or baked from its TTF file when that is missing. Text
// names "DejaVuSans" or "DejaVuSans-Bold"; any other name is logged and drawn with DejaVuSans.
#include <string>
#include <string_view>

class SdfFontAtlas;

class FontLibrary {
public:
    /// The default font's name.
    static constexpr const char* kDefaultFont = "DejaVuSans";
    /// True for a font name text may use.
    static bool Exists(std::string_view name);
    /// The TTF file behind a font name ("" when unknown).
    static std::string PathOf(std::string_view name);
    /// Where the build writes a font's baked atlas.
    static std::string BakedPath(std::string_view name);
    /// The baked atlas of a font; unknown names fall back to the default font (logged once).
    /// nullptr only when not even the default font can be read.
    static const SdfFontAtlas* Get(std::string_view name);
};
