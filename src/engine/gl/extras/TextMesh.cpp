/*
 * Turns the public text fields into a glyph layout and answers size and bounds questions from it.
 * Layout gathers the fields into a TextStyle, compares it with the cached inputs and calls
 * TextLayout::Build only on a difference. Drawing, blockSize and bounds all go through Layout, so
 * setting a field needs no notification. Out-of-range values are replaced in the style and not in
 * the fields.
 */
#include "platform/TextMesh.h"

#include <algorithm>

#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/SdfFontAtlas.h"
#include "engine/gl/text/TextLayout.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Transform.h"

// The layout is rebuilt only when a field that shapes it changed since the last build.
struct TextMesh::Cache {
    // These three are copies of the inputs of the last build; a new field that affects the layout
    // must be added to the style and to SameStyle, or changing it would leave the old layout in
    // use.
    std::string text;
    std::string font;
    TextStyle style;
    bool built = false;
    TextLayoutResult layout;
};

namespace {
bool SameColor(const Color& a, const Color& b) {
    return a == b;
}
// Colours count here because the laid-out quads carry them, so even a plain tint change needs a
// rebuild.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.anchor == b.anchor && a.alignment == b.alignment &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           SameColor(a.color, b.color) && a.useGradient == b.useGradient &&
           SameColor(a.gradientTop, b.gradientTop) && SameColor(a.gradientBottom, b.gradientBottom);
}
}  // namespace

TextMesh::TextMesh() : cache_(std::make_unique<Cache>()) {
    material().transparent = true;
    material().unlit = true;
    castShadows = false;
    receiveShadows = false;
}

// Defined here because the unique_ptr can only destroy Cache where that type is complete.
TextMesh::~TextMesh() = default;

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text)
        .field("font", &TextMesh::font)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("anchor", &TextMesh::anchor)
        .field("alignment", &TextMesh::alignment)
        .field("lineSpacing", &TextMesh::lineSpacing)
        .field("richText", &TextMesh::richText)
        .field("useGradient", &TextMesh::useGradient)
        .field("gradientTop", &TextMesh::gradientTop)
        .field("gradientBottom", &TextMesh::gradientBottom)
        .call("SetText", &TextMesh::SetText);
}

// Although const, this may rewrite the cache, since constness does not reach through the pointer.
// The returned reference stays valid, but its contents change at the next rebuild.
const TextLayoutResult& TextMesh::Layout() const {
    TextStyle style;
    // A font size of 20 with a character size of 0.5 gives 20 * 0.5 * 0.1 = 1.
    style.size = static_cast<float>(fontSize) * characterSize * 0.1f;
    // The negated test also catches NaN. The separate fontSize test catches two negatives, such as
    // -10 and -1, whose product is positive.
    if (!(style.size > 0) || fontSize <= 0) style.size = 0;  // nothing to see; not an error
    int anchorIndex = static_cast<int>(anchor);
    // The raw index is kept so that the check further down can tell a replaced anchor from a valid
    // one and log the original number.
    style.anchor = anchorIndex >= 0 && anchorIndex <= 8 ? anchor : TextAnchor::UpperLeft;
    int alignIndex = static_cast<int>(alignment);
    style.alignment = alignIndex >= 0 && alignIndex <= 2 ? alignment : TextAlignment::Left;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    style.color = color();
    style.useGradient = useGradient;
    style.gradientTop = gradientTop;
    style.gradientBottom = gradientBottom;

    Cache& c = *cache_;
    if (c.built && c.text == text && c.font == font && SameStyle(c.style, style)) return c.layout;

    // Must be worked out before the cached text and font are overwritten below. Only the first
    // build or a change of text or font reports problems, so animating a colour does not repeat
    // the same errors at each rebuild.
    const bool reportable = c.text != text || c.font != font || !c.built;
    if (reportable) {
        if (anchorIndex != static_cast<int>(style.anchor))
            Log::Error("text: {}: anchor {} is not 0..8", gameObject().path(), anchorIndex);
        if (alignIndex != static_cast<int>(style.alignment))
            Log::Error("text: {}: alignment {} is not 0..2", gameObject().path(), alignIndex);
    }
    c.text = text;
    c.font = font;
    c.style = style;
    // Set even when no atlas is found: the empty layout is cached and stays until an input
    // changes.
    c.built = true;
    const SdfFontAtlas* atlas = FontLibrary::Get(font);
    c.layout = atlas ? TextLayout::Build(text, style, *atlas) : TextLayoutResult{};
    if (reportable) {
        for (const std::string& e : c.layout.errors)
            Log::Error("text: {}: {}", gameObject().path(), e);
        for (char32_t cp : c.layout.missing)
            Log::Error("text: {}: font {} has no glyph for U+{:04X}", gameObject().path(), font,
                       static_cast<unsigned>(cp));
    }
    return c.layout;
}

Vector2 TextMesh::blockSize() const {
    const TextLayoutResult& l = Layout();
    return l.blockMax - l.blockMin;
}

Bounds TextMesh::bounds() const {
    const TextLayoutResult& l = Layout();
    const Matrix4 m = transform().localToWorld();
    // Starting from a zero-size box at a real corner keeps the world origin out of the result.
    Bounds b{Vector3(m * Vector4(l.boundsMin, 0, 1)), Vector3(0)};
    for (Vector2 corner : {Vector2(l.boundsMax.x, l.boundsMin.y), l.boundsMax,
                           Vector2(l.boundsMin.x, l.boundsMax.y)})
        b.Encapsulate(Vector3(m * Vector4(corner, 0, 1)));
    return b;
}
