/*
 * Turns a text element's fields into laid out glyphs and keeps the result until one of its inputs
 * changes. Layout compares the fields and the wrap width with the copies in Cache; on a difference
 * it refreshes them, breaks the lines with Wrapped and builds through TextLayout. LaidOutHeight
 * uses the same single cache, so with wrapping on, alternating between two widths rebuilds each
 * time.
 */
#include "platform/CanvasText.h"

#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/SdfFontAtlas.h"
#include "engine/gl/text/TextLayout.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"

// Rebuilt only when a field that shapes the glyphs, or the width wrapping works to, changed.
struct CanvasText::Cache {
    std::string text, font;
    float size = 0, lineSpacing = 1, width = -1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color;
    // While built is false, a fresh cache never matches, even for a text whose fields equal these
    // defaults.
    bool richText = true, wrap = true, built = false;
    TextLayoutResult layout;
};

namespace {
// Measures by building a full layout, so Wrapped pays for one build for nearly each word it tries.
float WidthOf(std::string_view text, const TextStyle& style, const SdfFontAtlas& font) {
    TextLayoutResult r = TextLayout::Build(text, style, font);
    return r.blockMax.x - r.blockMin.x;
}

// Greedy: each line takes words while it fits; a word wider than the rect gets a line alone.
std::string Wrapped(const std::string& text, const TextStyle& style, const SdfFontAtlas& font,
                    float width) {
    if (WidthOf(text, style, font) <= width) return text;
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Each paragraph is wrapped alone and its own newline put back afterwards, so breaks
        // already in the text survive.
        std::string_view paragraph(text.data() + start, end - start);
        std::string line;
        std::size_t w = 0;
        // Doubled spaces yield empty words, which restore the extra space when joined to a line.
        // At the start of a line they vanish, because an empty line takes the next word without a
        // space.
        while (w <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', w);
            if (space == std::string_view::npos) space = paragraph.size();
            std::string_view word = paragraph.substr(w, space - w);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (line.empty() || WidthOf(candidate, style, font) <= width) {
                line = std::move(candidate);
            } else {
                // If "one two" measures 90 and "one two six" 130 against a width of 100, "one two"
                // is written out and "six" opens the next line.
                out += line + "\n";
                line = std::string(word);
            }
            w = space + 1;
        }
        out += line;
        if (end < text.size()) out += "\n";
        start = end + 1;
    }
    return out;
}
}  // namespace

// Constructor and destructor are defined below Cache because creating and deleting it needs the
// complete type.
CanvasText::CanvasText() : cache_(std::make_unique<Cache>()) {}
CanvasText::~CanvasText() = default;

void CanvasText::Describe(TypeBuilder<CanvasText>& t) {
    t.field("text", &CanvasText::text)
        .field("font", &CanvasText::font)
        .field("fontSize", &CanvasText::fontSize)
        .field("color", &CanvasText::tint)
        .field("anchor", &CanvasText::anchor)
        .field("alignment", &CanvasText::alignment)
        .field("lineSpacing", &CanvasText::lineSpacing)
        .field("richText", &CanvasText::richText)
        .field("wrap", &CanvasText::wrap)
        .field("raycastTarget", &CanvasText::raycastTarget)
        .field("clipToRect", &CanvasText::clipToRect)
        .call("SetText", &CanvasText::SetText);
}

float CanvasText::LaidOutHeight(float width) const {
    const TextLayoutResult& layout = Layout(width);
    // With no lines the block's bounds are not read.
    if (layout.lineCount == 0) return 0;
    return layout.blockMax.y - layout.blockMin.y;
}

const TextLayoutResult& CanvasText::Layout(float width) const {
    // The cache is reached through a pointer, so this const method can refill it. The returned
    // reference is to that cache, and the next rebuild overwrites what it shows.
    Cache& c = *cache_;
    // Negative and NaN sizes become 0; a NaN kept here would never equal itself and would force a
    // rebuild on every call.
    float size = fontSize > 0 ? fontSize : 0;
    // With wrapping off the width is replaced by -1, so resizing the rect does not rebuild the
    // text.
    float wrapWidth = wrap ? width : -1;
    if (c.built && c.text == text && c.font == font && c.size == size &&
        c.lineSpacing == lineSpacing && c.width == wrapWidth && c.anchor == anchor &&
        c.alignment == alignment && c.color == tint && c.richText == richText && c.wrap == wrap)
        return c.layout;
    // Must be worked out before the cache is overwritten below. A new size, colour or width
    // rebuilds without logging the same errors again.
    const bool reportable = !c.built || c.text != text || c.font != font;
    int anchorIndex = static_cast<int>(anchor), alignIndex = static_cast<int>(alignment);
    TextStyle style;
    style.size = size;
    // The fields may hold numbers outside their enums, which fall back to centred. The cache keeps
    // the raw numbers, so the comparison above still matches.
    style.anchor = anchorIndex >= 0 && anchorIndex <= 8 ? anchor : TextAnchor::MiddleCenter;
    style.alignment = alignIndex >= 0 && alignIndex <= 2 ? alignment : TextAlignment::Center;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    style.color = tint;
    // The values follow the order of Cache's members. Built is set before the font is looked up,
    // so a missing font or a size of 0 leaves an empty layout that stays until a compared field
    // changes.
    c = Cache{text,      font, size,     lineSpacing, wrapWidth, anchor,
              alignment, tint, richText, wrap,        true,      {}};
    const SdfFontAtlas* atlas = FontLibrary::Get(font);
    if (!atlas || size <= 0) return c.layout;
    c.layout = TextLayout::Build(wrapWidth > 0 ? Wrapped(text, style, *atlas, wrapWidth) : text,
                                 style, *atlas);
    if (reportable) {
        for (const std::string& e : c.layout.errors)
            Log::Error("canvas text: {}: {}", gameObject().path(), e);
        for (char32_t cp : c.layout.missing)
            Log::Error("canvas text: {}: font {} has no glyph for U+{:04X}", gameObject().path(),
                       font, static_cast<unsigned>(cp));
    }
    return c.layout;
}
