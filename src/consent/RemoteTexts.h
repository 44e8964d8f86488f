#pragma once
// Reading the wording documents the publisher's server sends (consent and tracking texts):
// each text is the first element of its name anywhere in the document, trimmed of white space.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/XmlDocument.h"

struct RemoteText {
    const char* tag;
    std::string* into;
};

/// Parses body and sets every text. Null, with why, when the document is refused or a text is
/// missing; texts may then be partly set, so callers read into a copy.
std::unique_ptr<XmlDocument> ReadRemoteTexts(std::string_view body,
                                             std::span<const RemoteText> texts, std::string& why);
