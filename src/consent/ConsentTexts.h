#pragma once
// The consent dialog's wording as the publisher's server sends it.
#include <optional>
#include <string>
#include <string_view>

struct ConsentTexts {
    std::string titleText;
    std::string text1;
    std::string text2;
    std::string yesText;
    std::string noText;
    /// Absent: the dialog may show. Present: it may show only when exactly "yes".
    std::optional<std::string> enableCheck;

    bool DialogEnabled() const { return !enableCheck || *enableCheck == "yes"; }
};

/// Reads the remote document: the first element of each name anywhere, its text trimmed
/// (enableCheck untrimmed). False, with why, when the document is refused or a text is missing.
bool ReadConsentTexts(std::string_view body, ConsentTexts& out, std::string& why);
