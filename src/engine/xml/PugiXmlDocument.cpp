// platform/XmlDocument.h on pugixml. pugixml itself does not check UTF-8, skips a DOCTYPE
// silently and accepts several top-level elements, so those checks are ours.
#include <fmt/core.h>

#include <pugixml.hpp>

#include "platform/XmlDocument.h"

namespace {
// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past
// U+10FFFF included), or npos when the text is well-formed.
std::size_t FirstBadUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, cp = c & 0x07;
        } else {
            // Rejected here are stray continuation bytes (80 to BF), C0 and C1, which could only
            // start overlong forms, and F5 upward, which lies past U+10FFFF.
            return i;
        }
        if (i + extra >= s.size()) return i;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return i;
            // Each continuation byte adds six bits: C3 A9 starts with cp 3 and ends as 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Two-byte forms need no check, as a lead of C2 or more already means 0x80 or above. E0 80
        // 80 decodes to 0 and ED A0 80 to 0xD800, so both fail here.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

// Joins text at every depth in document order: <a>x<b>y</b>z</a> gives "xyz". The recursion goes
// as deep as the elements nest.
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, out);
    }
}

class PugiXmlDocument : public XmlDocument {
public:
    pugi::xml_document doc;

    std::optional<std::string> FirstElementText(std::string_view tag) const override {
        const std::string name(tag);
        // Depth-first, document order: the first occurrence anywhere wins.
        const pugi::xml_node found = doc.find_node([&](const pugi::xml_node& n) {
            return n.type() == pugi::node_element && name == n.name();
        });
        // A missing element gives nullopt, while one that is present but has no text gives an
        // empty string.
        if (!found) return std::nullopt;
        std::string text;
        AppendText(found, text);
        return text;
    }
};
}  // namespace

// Checks the raw bytes first, then parses, then inspects the top level. A null result always comes
// with why filled in.
std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, std::string& why) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        why = "empty document";
        return nullptr;
    }
    if (const auto bad = FirstBadUtf8(text); bad != std::string_view::npos) {
        why = fmt::format("not well-formed UTF-8 at byte {}", bad);
        return nullptr;
    }
    auto result = std::make_unique<PugiXmlDocument>();
    // load_buffer works on its own copy, so text need not outlive this call. parse_doctype keeps a
    // DOCTYPE as a node; without it the loop below would have nothing to reject.
    const auto parsed = result->doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) {
        why = fmt::format("XML error at byte {}: {}", parsed.offset, parsed.description());
        return nullptr;
    }
    // Only elements count as roots, so other top-level nodes do not affect the total.
    int roots = 0;
    for (const auto& child : result->doc.children()) {
        if (child.type() == pugi::node_doctype) {
            why = "a DOCTYPE is not accepted";
            return nullptr;
        }
        if (child.type() == pugi::node_element) ++roots;
    }
    if (roots != 1) {
        why = roots == 0 ? "no root element" : "more than one root element";
        return nullptr;
    }
    return result;
}
