#pragma once
// platform/HttpClient.h on libcurl. One worker thread runs the requests one after another;
// finished answers wait on the main side until PollEvents (the frame's first step) runs them.
//
// In a window an answer runs at the first frame after it arrived: nothing ever waits. A headless
// run goes far faster than real time, so there an answer runs at a time of the driver's clock
// fixed by its request: the request's time plus a fixed latency (plus the time-out for a request
// that timed out), the main thread waiting for the worker when the answer is due and not yet in.
// The same command then gives the same trace on any machine and at any load. A device that is
// offline (Connectivity) sends nothing: the answer is a network error, at the same times.
//
// libcurl itself is opened by the worker when the first request is carried out (CurlLibrary).
//
// Implements: GET with headers and a time-out in whole seconds, HTTPS with the peer and host
// checked, redirects followed only to https, a body cap counted in our own write callback (a
// chunked body carries no length for libcurl to refuse), cancellation of queued and running
// requests. Not implemented: other methods, request bodies, cookies.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "platform/HttpClient.h"

class CurlLibrary;

class CurlHttpClient : public HttpClient, public EngineSubsystem {
public:
    struct Request {
        std::string url;
        HttpHeaders headers;
        int timeoutSeconds = 1;
    };
    /// What carries a request out on the worker thread (tests may wrap or replace libcurl).
    using Transport = std::function<HttpResponse(const Request&)>;

    /// transport: empty for libcurl.
    explicit CurlHttpClient(Transport transport = {});
    /// Replaces what carries the requests out (tests: a slow or a canned network).
    void SetTransport(Transport transport);
    /// libcurl's GET; abort, polled during the transfer, stops it. The library is opened at the
    /// first call; when it cannot be, the answer is a network error that says so.
    static HttpResponse Fetch(const Request& request, const std::function<bool()>& abort = {});
    /// The same through that library (tests: one that is not there).
    static HttpResponse Fetch(const Request& request, const std::function<bool()>& abort,
                              CurlLibrary& library);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Get(const std::string& url, const HttpHeaders& headers, int timeoutSeconds,
                      HttpDone done) override;
    void Cancel(HttpRequestId id) override;

    /// Runs the answers that have arrived, or that are due (main thread).
    void PollEvents() override;
    /// Requests queued or running, and answers not yet run.
    std::size_t pending() const;

    /// Headless runs: answers run at clock() = request time + latencySeconds (+ the time-out
    /// for one that timed out), waiting for the worker when needed. clock: the driver's real
    /// clock unless a test passes one.
    void SetFixedTiming(double latencySeconds, std::function<double()> clock = {});
    /// Tests: runs on the main thread just before it waits for the worker.
    std::function<void()> onWaitForWorker;

    /// The error text of a request that ran out of time (the same on every machine).
    static std::string TimedOutText(int timeoutSeconds);

private:
    struct Job {
        HttpRequestId id = 0;
        Request request;
        HttpDone done;
        double requestedAt = 0;  // the driver's clock at Get (fixed timing)
    };
    struct Finished {
        HttpRequestId id = 0;
        HttpResponse response;
        HttpDone done;
        double due = 0;  // fixed timing: when it runs
    };
    void WorkerLoop();
    HttpResponse Perform(HttpRequestId id, const Request& request);
    bool ShouldAbort(HttpRequestId id) const;
    /// Fixed timing: when a job's answer is due (before its outcome is known: the latency).
    double DueAt(double requestedAt, const Request& request, const HttpResponse* outcome) const;
    void RunFixed();
    double Now() const;

    Transport transport_;
    bool fixedTiming_ = false;
    double latency_ = 0;
    std::function<double()> clock_;
    std::condition_variable finishedCv_;
    // Fixed timing: the request time of every job not yet run, by id.
    std::vector<std::pair<HttpRequestId, double>> requestedAt_;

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
