#pragma once
// Text laid into a canvas element's rect with the distance-field fonts: rich colour tags as in
// TextMesh, lines broken at '\n' and, with wrap on, between words that would leave the rect.
#include <memory>
#include <string>

#include "platform/Colored.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"

template <typename T>
class TypeBuilder;
struct TextLayoutResult;

class CanvasText final : public Component, public Colored {
public:
    CanvasText();
    ~CanvasText() override;

    std::string text;
    /// "DejaVuSans" or "DejaVuSans-Bold".
    std::string font = "DejaVuSans";
    /// Height of a line (ascent to descent) in canvas units.
    float fontSize = 40;
    Color tint{1, 1, 1, 1};
    /// Where the block sits in the rect, and how its lines line up.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1;
    bool richText = true;
    bool wrap = true;
    bool raycastTarget = false;
    /// Lines that would reach outside the element's rect are not drawn (a scrolling text).
    bool clipToRect = false;
    /// Moves the text up by this many canvas units within its rect (scrolling).
    float scrollOffset = 0;

    Color color() const override { return tint; }
    void SetColor(const Color& c) override { tint = c; }
    void SetText(const std::string& value) { text = value; }
    /// The glyphs for a rect width in canvas units, origin at the anchor point; rebuilt only
    /// when a field or the width changed.
    const TextLayoutResult& Layout(float width) const;
    /// The height in canvas units the text takes laid into that width at its font size.
    float LaidOutHeight(float width) const;

    static void Describe(TypeBuilder<CanvasText>& t);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};
