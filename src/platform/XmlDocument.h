#pragma once
// A small XML document read from outside text. Parse refuses anything we would not trust to
// read: no root or several roots, a DOCTYPE (and with it any entity declaration), text that is
// not well-formed UTF-8, and any parse error.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class XmlDocument {
public:
    virtual ~XmlDocument() = default;
    /// The parsed document, or null with why set to a one-line reason.
    static std::unique_ptr<XmlDocument> Parse(std::string_view text, std::string& why);
    /// The inner text (all text below it, in order) of the first element named tag anywhere in
    /// the document, or nothing when there is no such element.
    virtual std::optional<std::string> FirstElementText(std::string_view tag) const = 0;
};
