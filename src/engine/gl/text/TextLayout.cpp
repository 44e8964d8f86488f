/*
 * Turns rich text into positioned, coloured glyph quads in two passes. The first walks the parsed
 * characters with a pen in font units, collecting quads and a width for each line. Alignment and
 * anchoring depend on the widest line and the number of lines, so the second pass starts once both
 * are known, and there the quads get their final place and size.
 */
#include "engine/gl/text/TextLayout.h"

#include <algorithm>

#include "engine/gl/text/RichText.h"
#include "engine/gl/text/SdfFontAtlas.h"

namespace {
struct LineQuads {
    std::vector<TextQuad> quads;
    float width = 0;
};

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Lists a missing code point once, however often it occurs, then tries U+FFFD and '?'. The result
// is nullptr when the atlas has neither, and Build then drops the character without moving the
// pen.
const GlyphInfo* GlyphOrFallback(const SdfFontAtlas& font, char32_t cp,
                                 std::vector<char32_t>& missing) {
    if (const GlyphInfo* g = font.Find(cp)) return g;
    if (std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    if (const GlyphInfo* g = font.Find(0xFFFD)) return g;
    return font.Find('?');
}
}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextStyle& style,
                                   const SdfFontAtlas& font) {
    TextLayoutResult result;
    RichTextResult rich = RichText::Parse(text, style.richText);
    result.errors = std::move(rich.errors);

    // Pass 1: each line at pen origin (0, 0), in font units.
    std::vector<LineQuads> lines(1);
    float pen = 0;
    char32_t previous = 0;
    for (const StyledChar& c : rich.chars) {
        if (c.codepoint == U'\n') {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0;
            // Clearing this keeps the first glyph of the new line from kerning against the last
            // one above.
            previous = 0;
            continue;
        }
        if (c.codepoint == U'\r') continue;
        const GlyphInfo* g = GlyphOrFallback(font, c.codepoint, result.missing);
        if (!g) continue;
        // Kerning moves the pen before the quad is placed, so it shifts this glyph and all that
        // follow on the line. It looks up the code points of the text, even where a fallback glyph
        // is drawn.
        if (previous) pen += font.Kerning(previous, c.codepoint);
        previous = c.codepoint;
        if (g->hasBitmap()) {
            TextQuad q;
            q.min = {pen + g->quadMin.x, g->quadMin.y};
            q.max = {pen + g->quadMax.x, g->quadMax.y};
            q.uvMin = g->uvMin;
            q.uvMax = g->uvMax;
            if (c.color) {
                q.top = q.bottom = WithAlpha(*c.color, style.color.a);
            } else if (style.useGradient) {
                // The gradient spans the line from ascent to descent, so every glyph of a
                // line samples the same ramp whatever its own height.
                auto at = [&](float y) {
                    // With ascent 0.8 and descent -0.2, the baseline (y = 0) gives t = 0.2, a
                    // fifth of the way from the bottom colour to the top one.
                    float t = (y - font.descent()) / (font.ascent() - font.descent());
                    return WithAlpha(
                        math::Lerp(style.gradientBottom, style.gradientTop, math::Clamp01(t)),
                        style.color.a);
                };
                q.top = at(q.max.y);
                q.bottom = at(q.min.y);
            } else {
                q.top = q.bottom = style.color;
            }
            lines.back().quads.push_back(q);
        }
        pen += g->advance;
    }
    // The last line has no newline to close it. Empty text also ends here, as one line of width 0.
    lines.back().width = pen;

    // Pass 2: align lines in the block, stack them down from the first baseline, then move
    // the anchor point onto the origin and scale to the size.
    float blockWidth = 0;
    for (auto& l : lines) blockWidth = std::max(blockWidth, l.width);
    const float lineStep = font.lineHeight() * style.lineSpacing;
    const float top = font.ascent();
    // Three lines with a step of 1.2 and descent -0.2 put the bottom at -2.6.
    const float bottom = -lineStep * static_cast<float>(lines.size() - 1) + font.descent();

    const int anchor = static_cast<int>(style.anchor);
    // The anchor's number is read as row * 3 + column: 5 gives row 1, column 2, the middle of the
    // right edge.
    const int column = anchor % 3, row = anchor / 3;
    const float anchorX = column == 0 ? 0 : column == 1 ? blockWidth * 0.5f : blockWidth;
    const float anchorY = row == 0 ? top : row == 1 ? (top + bottom) * 0.5f : bottom;
    const float s = style.size;
    auto place = [&](Vector2 p) { return Vector2((p.x - anchorX) * s, (p.y - anchorY) * s); };

    result.lineCount = static_cast<int>(lines.size());
    result.blockMin = place({0, bottom});
    result.blockMax = place({blockWidth, top});
    result.boundsMin = result.blockMin;
    result.boundsMax = result.blockMax;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float slack = blockWidth - lines[i].width;
        float dx = style.alignment == TextAlignment::Left     ? 0
                   : style.alignment == TextAlignment::Center ? slack * 0.5f
                                                              : slack;
        float dy = -lineStep * static_cast<float>(i);
        for (TextQuad q : lines[i].quads) {
            q.min = place(q.min + Vector2(dx, dy));
            q.max = place(q.max + Vector2(dx, dy));
            q.line = static_cast<int>(i);
            result.boundsMin = glm::min(result.boundsMin, q.min);
            result.boundsMax = glm::max(result.boundsMax, q.max);
            result.quads.push_back(q);
        }
    }
    return result;
}
