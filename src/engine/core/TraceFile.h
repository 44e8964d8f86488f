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
    /// Open, and every line so far written out.
    bool ok() const { return file_ != nullptr && !failed_; }
    /// Pushes what is buffered to the file; false (said once in the log) when a write failed,
    /// now or before: a trace with lines missing must not pass for the run's record.
    bool Finish();

private:
    void Failed(int err);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int traceListener_ = 0;
    int logListener_ = 0;
};
