/*
 * Sends each log line to a console logger and then to the registered listeners. Both live in one
 * state object built on first use, so logging needs no set-up call. No lock guards the listeners
 * or the writing flag.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool writing = false;
};

LogState& State() {
    static LogState s = [] {
        LogState st;
        // stderr, so stdout stays free for the driver's JSON results
        st.console = spdlog::stderr_color_mt("tincan");
        st.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // This level filters the console only; listeners still receive debug lines.
        st.console->set_level(spdlog::level::info);
        return st;
    }();
    return s;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    // The line is passed as an argument, so braces in it are not read as format fields.
    s.console->log(ToSpd(level), "{}", line);
    // A listener that logs must not recurse into itself.
    if (s.writing) return;
    // While this is set, a line logged by a listener reaches the console but no listener.
    s.writing = true;
    for (auto& [id, listener] : s.listeners) listener(level, line);
    s.writing = false;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    // Ids start at 1 and are not reused after removal, so an old id cannot remove a newer
    // listener.
    s.listeners[s.nextId] = std::move(listener);
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    State().listeners.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    State().console->set_level(ToSpd(level));
}
