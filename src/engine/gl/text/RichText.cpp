/*
 * Decodes UTF-8 and resolves colour tags in one left-to-right pass, giving each visible character
 * the colour of the innermost open tag. Parse keeps a stack of colours: a valid opening tag
 * pushes, a closing tag pops, and neither produces a character. Nothing is fatal: broken bytes
 * become a replacement character, and bad tags are recorded as errors and shown literally. Tags
 * still open at the end are accepted silently.
 */
#include "engine/gl/text/RichText.h"

#include <array>
#include <utility>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// A non-ASCII character becomes '?', which is neither a hex digit nor part of a colour name, so
// such a value cannot match by accident. The result also serves for error messages.
std::string Narrow(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}
}  // namespace

// Reserving one slot per byte is enough, since each output code point uses at least one byte.
std::u32string RichText::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes. A stray continuation
        // byte or an impossible lead gives -1.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // The last continuation byte sits at i + extra and must exist before the loop below reads
        // it. E2 98 at the end of the text fails here and yields two replacement characters, one
        // per byte.
        bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For E2
        // 98 85 the value goes 0x2, 0x98, 0x2605.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // C3 41 gives a replacement character and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Names match exactly, including case, while hex digits may be in either case. An empty value
// matches nothing.
std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        // Seven characters hold three channels and nine hold four, which also guarantees that each
        // digit pair read below exists.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        // Alpha starts at 1, so #RRGGBB is opaque. In #FF8000 the second pair is 8 * 16 + 0 = 128,
        // or about 0.502.
        std::array<float, 4> channels{1, 1, 1, 1};
        for (std::size_t c = 0; c * 2 + 1 < value.size(); ++c) {
            int hi = HexDigit(static_cast<unsigned char>(value[1 + c * 2]));
            int lo = HexDigit(static_cast<unsigned char>(value[2 + c * 2]));
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    static const std::pair<std::string_view, Color> kNames[] = {{"red", {1, 0, 0}},
                                                                {"green", {0, 0.5f, 0}},
                                                                {"blue", {0, 0, 1}},
                                                                {"white", {1, 1, 1}},
                                                                {"black", {0, 0, 0}},
                                                                {"yellow", {1, 0.92f, 0.016f}},
                                                                {"cyan", {0, 1, 1}},
                                                                {"magenta", {1, 0, 1}},
                                                                {"orange", {1, 0.65f, 0}},
                                                                {"purple", {0.5f, 0, 0.5f}},
                                                                {"brown", {0.65f, 0.16f, 0.16f}},
                                                                {"grey", {0.5f, 0.5f, 0.5f}},
                                                                {"gray", {0.5f, 0.5f, 0.5f}},
                                                                {"lime", {0, 1, 0}}};
    for (auto& [name, color] : kNames)
        if (name == value) return color;
    return std::nullopt;
}

RichTextResult RichText::Parse(std::string_view text, bool richText) {
    RichTextResult result;
    std::u32string cps = DecodeUtf8(text);
    std::vector<Color> stack;
    // Characters outside any tag keep an empty colour, leaving the choice to the caller's style.
    auto emit = [&](char32_t cp) {
        StyledChar c;
        c.codepoint = cp;
        if (!stack.empty()) c.color = stack.back();
        result.chars.push_back(c);
    };
    std::u32string_view all(cps);
    static constexpr std::u32string_view kOpen = U"<color=";
    static constexpr std::u32string_view kClose = U"</color>";
    for (std::size_t i = 0; i < all.size();) {
        if (richText && all[i] == U'<') {
            std::u32string_view rest = all.substr(i);
            if (rest.starts_with(kClose)) {
                // After the error, control falls through to emit: the '<' is shown, and the rest
                // of the tag follows as ordinary characters.
                if (stack.empty()) {
                    result.errors.push_back("</color> without an open <color> tag");
                } else {
                    stack.pop_back();
                    i += kClose.size();
                    continue;
                }
            } else if (rest.starts_with(kOpen)) {
                // The position is relative to the tag's start. Without a '>', the rest of the text
                // becomes the value, for the error message only, and no colour is parsed.
                std::size_t end = rest.find(U'>');
                std::u32string_view value = end == std::u32string_view::npos
                                                ? rest.substr(kOpen.size())
                                                : rest.substr(kOpen.size(), end - kOpen.size());
                // Scene texts often quote the value: <color="red">.
                if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
                    value = value.substr(1, value.size() - 2);
                auto color =
                    end == std::u32string_view::npos ? std::nullopt : ParseColor(Narrow(value));
                if (color) {
                    stack.push_back(*color);
                    // For <color=red> the '>' is at 10, so 11 characters are skipped.
                    i += end + 1;
                    continue;
                }
                result.errors.push_back("bad colour tag <color=" + Narrow(value) + ">");
            }
        }
        emit(all[i]);
        ++i;
    }
    return result;
}
