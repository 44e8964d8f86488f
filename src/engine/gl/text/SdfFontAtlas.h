#pragma once
// One font baked into a signed-distance-field atlas: a single-channel image where 0.5 marks
// the glyph outline, so one bake draws crisp edges at every scale. Metrics are in font units
// where ascent - descent = 1 (the "size" of the text is that height).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

struct GlyphInfo {
    float advance = 0;               // pen movement to the next glyph
    Vector2 quadMin{0}, quadMax{0};  // bitmap box relative to the pen on the baseline, y up
    Vector2 uvMin{0}, uvMax{0};      // atlas rectangle; uvMin is the top-left (row 0 is the top)
    bool hasBitmap() const { return quadMax.x > quadMin.x && quadMax.y > quadMin.y; }
};

class SdfFontAtlas {
public:
    struct Options {
        float pixelHeight = 36;  // ascent - descent in atlas pixels
        int padding = 4;         // distance field reach outside the outline, in pixels
        int atlasWidth = 512;
    };

    SdfFontAtlas();
    ~SdfFontAtlas();
    SdfFontAtlas(const SdfFontAtlas&) = delete;
    SdfFontAtlas& operator=(const SdfFontAtlas&) = delete;

    /// Bakes printable ASCII, Latin-1 and a few symbols from a TTF file; nullptr (logged) on
    /// failure.
    static std::unique_ptr<SdfFontAtlas> Bake(const std::string& ttfPath, const Options& options);
    static std::unique_ptr<SdfFontAtlas> Bake(const std::string& ttfPath) {
        return Bake(ttfPath, Options{});
    }
    /// Writes the atlas (metrics, glyphs, the kerning of every pair of its glyphs, the image)
    /// to a file the game loads instead of baking; false with error set when it cannot.
    bool Save(const std::string& path, std::string& error) const;
    /// An atlas written by Save; nullptr with error set when the file is missing or malformed.
    static std::unique_ptr<SdfFontAtlas> Load(const std::string& path, std::string& error);
    /// The code points a bake asks the font for.
    static const std::vector<char32_t>& BakedCodepoints();

    /// The glyph of a code point, or nullptr when the atlas lacks it.
    const GlyphInfo* Find(char32_t codepoint) const;
    /// Extra advance between two neighbours (negative pulls them together).
    float Kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline, so negative
    float lineGap() const { return lineGap_; }
    /// Distance from one baseline to the next at line spacing 1.
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    /// How far, in font units, the field runs from 0.5 to 0 (for edge smoothing in shaders).
    float fieldReach() const { return fieldReach_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height bytes, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Building an atlas by hand (the baker uses these; tests use them for exact fonts).
    void SetMetrics(float ascent, float descent, float lineGap, float fieldReach);
    void AddGlyph(char32_t codepoint, const GlyphInfo& glyph);
    void AddKerning(char32_t left, char32_t right, float amount);
    void SetImage(int width, int height, std::vector<std::uint8_t> pixels);

private:
    struct FontFile;
    static std::uint64_t PairKey(char32_t a, char32_t b) {
        return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint64_t>(b);
    }
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unique_ptr<FontFile> font_;  // kept for kerning lookups of baked fonts
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0, fieldReach_ = 0.1f;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};
