/*
 * Writes trace events to a file as they happen, one JSON object per line. Log lines take a detour:
 * the log listener turns them into "log" events, which come back through the trace listener and
 * are written like the rest. The first failed write stops further writing and makes Finish return
 * false.
 */
#include "engine/core/TraceFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/Trace.h"

TraceFile::TraceFile(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log::Error("Cannot write the trace file {}: {}", path, std::strerror(errno));
        return;
    }
    traceListener_ = Trace::AddListener([this](const TraceEvent& e) {
        if (failed_) return;
        nlohmann::json j;
        j["event"] = e.type;
        j["frame"] = e.frame;
        j["gameTime"] = e.gameTime;
        j["realTime"] = e.realTime;
        // Fields share one level with the four keys above, so a field called "frame" would replace
        // the event's own.
        for (auto& [k, v] : e.fields) std::visit([&, key = k](auto& x) { j[key] = x; }, v);
        // With replace, invalid UTF-8 becomes a replacement character instead of making dump
        // throw.
        std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line.push_back('\n');
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) Failed(errno);
    });
    logListener_ = Log::AddListener([](LogLevel level, std::string_view line) {
        static const char* names[] = {"debug", "info", "warning", "error"};
        Trace::Event("log", {{"level", std::string(names[static_cast<int>(level)])},
                             {"line", std::string(line)}});
    });
}

void TraceFile::Failed(int err) {
    if (failed_) return;
    // Set first: the log line below comes back here as a "log" event.
    failed_ = true;
    Log::Error("Cannot write the trace file {}: {}", path_, std::strerror(err));
}

bool TraceFile::Finish() {
    if (!file_) return false;
    if (!failed_ && std::fflush(file_) != 0) Failed(errno);
    return !failed_;
}

TraceFile::~TraceFile() {
    if (!file_) return;
    // Both listeners go before the file is closed, so no event can reach a closed file.
    Trace::RemoveListener(traceListener_);
    Log::RemoveListener(logListener_);
    Finish();
    std::fclose(file_);
}
