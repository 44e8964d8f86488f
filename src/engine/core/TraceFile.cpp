/*
 * Writes each trace event as a JSON line. A second listener turns log lines into trace events,
 * which reach the file through the first one.
 */
#include "engine/core/TraceFile.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Trace.h"

TraceFile::TraceFile(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log::Error("Cannot write the trace file {}", path);
        return;
    }
    traceListener_ = Trace::AddListener([this](const TraceEvent& e) {
        nlohmann::json j;
        j["event"] = e.type;
        j["frame"] = e.frame;
        j["gameTime"] = e.gameTime;
        j["realTime"] = e.realTime;
        for (auto& [k, v] : e.fields) std::visit([&, key = k](auto& x) { j[key] = x; }, v);
        // Invalid UTF-8 is replaced, where the default handler would throw.
        std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), file_);
    });
    logListener_ = Log::AddListener([](LogLevel level, std::string_view line) {
        // Indexed by the numeric level, so the order must match LogLevel.
        static const char* names[] = {"debug", "info", "warning", "error"};
        Trace::Event("log", {{"level", std::string(names[static_cast<int>(level)])},
                             {"line", std::string(line)}});
    });
}

TraceFile::~TraceFile() {
    if (!file_) return;
    // Both listeners go before the file closes, as the trace listener writes through file_.
    Trace::RemoveListener(traceListener_);
    Log::RemoveListener(logListener_);
    std::fclose(file_);
}
