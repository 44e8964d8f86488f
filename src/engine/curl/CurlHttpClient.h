#pragma once
// platform/HttpClient.h on libcurl. One worker thread runs the requests one after another;
// finished answers wait on the main side until PollEvents (the frame's first step) runs them.
//
// Implements: GET with headers and a time-out in whole seconds, HTTPS with the peer and host
// checked, redirects followed only to https, a body cap counted in our own write callback (a
// chunked body carries no length for libcurl to refuse), cancellation of queued and running
// requests. Not implemented: other methods, request bodies, cookies.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "platform/HttpClient.h"

class CurlHttpClient : public HttpClient, public EngineSubsystem {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Get(const std::string& url, const HttpHeaders& headers, int timeoutSeconds,
                      HttpDone done) override;
    void Cancel(HttpRequestId id) override;

    /// Runs the answers that have arrived (main thread).
    void PollEvents() override;
    /// Requests queued or running, and answers not yet run.
    std::size_t pending() const;

private:
    struct Job {
        HttpRequestId id = 0;
        std::string url;
        HttpHeaders headers;
        int timeoutSeconds = 1;
        HttpDone done;
    };
    struct Finished {
        HttpRequestId id = 0;
        HttpResponse response;
        HttpDone done;
    };
    void WorkerLoop();
    HttpResponse Perform(const Job& job);
    bool ShouldAbort(HttpRequestId id) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    std::vector<HttpRequestId> cancelled_;
    HttpRequestId running_ = 0;
    HttpRequestId nextId_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
