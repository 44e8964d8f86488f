#pragma once
// Turns a UTF-8 string into coloured code points. With rich text on, <color=#RRGGBB>,
// <color=#RRGGBBAA> and <color=name> open a colour and </color> closes the innermost one;
// anything else that looks like a tag is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct StyledChar {
    char32_t codepoint = 0;      // '\n' breaks the line
    std::optional<Color> color;  // set inside a colour tag
};

struct RichTextResult {
    std::vector<StyledChar> chars;
    std::vector<std::string> errors;  // malformed colour tags, unmatched closing tags
};

class RichText {
public:
    static RichTextResult Parse(std::string_view text, bool richText);
    /// A colour written as #RRGGBB, #RRGGBBAA or a name (red, green, blue, white, black,
    /// yellow, cyan, magenta, orange, purple, brown, grey/gray, lime).
    static std::optional<Color> ParseColor(std::string_view value);
    /// UTF-8 to code points; a broken sequence becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
};
