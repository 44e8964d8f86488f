#pragma once
// Fonts by name, each baked once per process on first use. Text names "DejaVuSans" or
// "DejaVuSans-Bold"; any other name is logged and drawn with DejaVuSans.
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
    /// The baked atlas of a font; unknown names fall back to the default font (logged once).
    /// nullptr only when not even the default font can be read.
    static const SdfFontAtlas* Get(std::string_view name);
};
