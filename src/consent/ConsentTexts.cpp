#include "consent/ConsentTexts.h"

#include "platform/XmlDocument.h"

namespace {
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

bool ReadConsentTexts(std::string_view body, ConsentTexts& out, std::string& why) {
    const auto doc = XmlDocument::Parse(body, why);
    if (!doc) return false;
    ConsentTexts read;
    const std::pair<const char*, std::string*> required[] = {
        {"titleText", &read.titleText}, {"text1", &read.text1},   {"text2", &read.text2},
        {"yesText", &read.yesText},     {"noText", &read.noText},
    };
    for (const auto& [tag, field] : required) {
        const auto text = doc->FirstElementText(tag);
        if (!text) {
            why = std::string("missing element ") + tag;
            return false;
        }
        *field = Trimmed(*text);
    }
    read.enableCheck = doc->FirstElementText("enableCheck");
    out = std::move(read);
    return true;
}
