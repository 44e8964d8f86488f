#pragma once
// Writes the trace as one JSON line per event to a file, and log lines as "log" events.
#include <cstdio>
#include <string>

class TraceFile {
public:
    /// Opens path for writing; ok() is false (and the reason logged) when it cannot.
    explicit TraceFile(const std::string& path);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    bool ok() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    int traceListener_ = 0;
    int logListener_ = 0;
};
