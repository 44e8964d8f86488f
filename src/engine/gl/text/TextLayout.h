#pragma once
// Lays text out into glyph quads in the text's own plane: x to the right, y up, the anchor
// point at the origin. One unit of size is the font's ascent-to-descent height.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TextAnchor.h"

class SdfFontAtlas;

struct TextStyle {
    float size = 1;  // ascent-to-descent height in local units
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;  // times the font's line height
    bool richText = true;
    Color color{1, 1, 1, 1};   // untagged text; its alpha fades tagged text too
    bool useGradient = false;  // untagged text runs from gradientTop to gradientBottom per line
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};
};

/// One glyph: a box with its atlas rectangle and the colours of its top and bottom edges.
struct TextQuad {
    Vector2 min{0}, max{0};
    Vector2 uvMin{0}, uvMax{0};  // uvMin at the top-left corner
    Color top, bottom;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    Vector2 blockMin{0}, blockMax{0};  // the lines' box: pen extents, top ascent to bottom descent
    Vector2 boundsMin{0}, boundsMax{0};  // the block and every quad: what may be drawn
    int lineCount = 0;
    std::vector<char32_t> missing;    // code points the font lacks (drawn as its fallback glyph)
    std::vector<std::string> errors;  // from rich-text parsing
};

class TextLayout {
public:
    static TextLayoutResult Build(std::string_view text, const TextStyle& style,
                                  const SdfFontAtlas& font);
};
