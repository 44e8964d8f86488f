#pragma once
// Text drawn in the object's x-y plane (x right, y up; seen from a camera looking along +z),
// from a signed-distance-field font so it stays sharp at any scale. Rich text colours spans with
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>; '\n' breaks lines. The
// renderer colour (field "color") is the colour of untagged text and its alpha fades everything.
#include <memory>
#include <string>

#include "platform/Renderer.h"
#include "platform/TextAnchor.h"

struct TextLayoutResult;

class TextMesh : public Renderer {
public:
    /// Transparent and unlit, casting and receiving no shadows.
    TextMesh();
    ~TextMesh() override;

    /// UTF-8; '\n' starts a new line.
    std::string text;
    /// "DejaVuSans" or "DejaVuSans-Bold"; another name is logged and drawn with DejaVuSans.
    std::string font = "DejaVuSans";
    /// The height of a line (ascent to descent) is fontSize * characterSize / 10 local units.
    int fontSize = 10;
    /// Scales the text without changing fontSize.
    float characterSize = 1;
    /// The point of the text block that sits on the object.
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// How lines of different widths line up.
    TextAlignment alignment = TextAlignment::Left;
    /// Baseline-to-baseline distance in lines.
    float lineSpacing = 1;
    /// Off: colour tags are shown as written.
    bool richText = true;
    /// When on, untagged text shades from gradientTop to gradientBottom down each line.
    bool useGradient = false;
    /// Colour at the top of each line (ascent) when useGradient is on.
    Color gradientTop{1, 1, 1, 1};
    /// Colour at the bottom of each line (descent) when useGradient is on.
    Color gradientBottom{1, 1, 1, 1};

    /// Sets the text (also callable by name with a string).
    void SetText(const std::string& value) { text = value; }
    /// Local size of the laid-out block (x width, y height).
    Vector2 blockSize() const;
    /// The world box around every glyph.
    Bounds bounds() const override;
    /// The glyph quads of the current fields, rebuilt when a field changed (engine side).
    const TextLayoutResult& Layout() const;

    /// The fields scene files set and copies carry, and SetText by name.
    static void Describe(TypeBuilder<TextMesh>& t);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};
