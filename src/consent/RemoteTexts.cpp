/*
 * Parses a wording document and copies each requested element's trimmed text to its target,
 * stopping at the first one missing.
 */
#include "consent/RemoteTexts.h"

namespace {
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // In "  Yes " the first letter is at 2 and the last at 4, so the length is 4 - 2 + 1 = 3.
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

std::unique_ptr<XmlDocument> ReadRemoteTexts(std::string_view body,
                                             std::span<const RemoteText> texts, std::string& why) {
    auto doc = XmlDocument::Parse(body, why);
    if (!doc) return nullptr;
    for (const RemoteText& t : texts) {
        const auto text = doc->FirstElementText(t.tag);
        if (!text) {
            why = std::string("missing element ") + t.tag;
            return nullptr;
        }
        *t.into = Trimmed(*text);
    }
    return doc;
}
