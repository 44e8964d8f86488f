/*
 * Registers a listener that captures this and removes it by id on destruction, so the object must
 * stay at one address and not be copied.
 */
#pragma once
// Collects log lines while it lives, for tests that check what was reported.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

class LogCapture {
public:
    LogCapture() {
        id_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            // An error goes into both lists, so lines keeps the full order.
            if (level == LogLevel::Error) errors.emplace_back(line);
            lines.emplace_back(line);
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    bool HasError(std::string_view part) const {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    int id_;
};
