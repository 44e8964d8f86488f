#pragma once
// The engine's log: every line goes to the console log and into the trace.
#include <fmt/core.h>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Writes one line at a level.
    static void Write(LogLevel level, std::string_view line);

    using Listener = std::function<void(LogLevel, std::string_view)>;
    /// Adds a listener that sees every line (the trace, tests); returns its id.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    /// Lines below this level are dropped from the console (the trace still gets them).
    static void SetConsoleLevel(LogLevel level);
};
