#pragma once
// The tracking explainer's wording as the publisher's server sends it.
#include <string>
#include <string_view>

struct TrackingTexts {
    std::string titleText;
    std::string messageText;
    std::string nextButtonText;
    std::string secondaryText;
};

/// Reads the remote document; all four texts are required. False, with why, otherwise.
bool ReadTrackingTexts(std::string_view body, TrackingTexts& out, std::string& why);
