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
    TextMesh();
    ~TextMesh() override;

    std::string text;
    /// "DejaVuSans" or "DejaVuSans-Bold"; another name is logged and drawn with DejaVuSans.
    std::string font = "DejaVuSans";
    /// The height of a line (ascent to descent) is fontSize * characterSize / 10 local units.
    int fontSize = 10;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
    bool richText = true;
    /// When on, untagged text shades from gradientTop to gradientBottom down each line.
    bool useGradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};

    /// Sets the text (also callable by name with a string).
    void SetText(const std::string& value) { text = value; }
    /// Local size of the laid-out block (x width, y height).
    Vector2 blockSize() const;
    Bounds bounds() const override;
    /// The glyph quads of the current fields, rebuilt when a field changed (engine side).
    const TextLayoutResult& Layout() const;

    static void Describe(TypeBuilder<TextMesh>& t);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};
