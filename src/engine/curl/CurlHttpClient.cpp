/*
 * Runs HTTP GET requests on one worker thread and hands the answers to the thread that calls
 * PollEvents. Get queues a job, WorkerLoop performs it through libcurl or a substitute transport,
 * and the outcome waits in finished_ until it is polled. The lists between the threads are guarded
 * by mutex_, which is released during transfers and handlers. With fixed timing, answers are
 * delivered by a given clock and latency instead of by when the network was done.
 */
#include "engine/curl/CurlHttpClient.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/curl/CurlLibrary.h"
#include "platform/Connectivity.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace {
// What the libcurl callbacks share with Fetch during one transfer. It lives on Fetch's stack,
// which is enough because easyPerform returns only when the transfer is over.
struct Transfer {
    std::string body;
    bool overCap = false;
    std::function<bool()> abort;
};

// Our own cap: returning less than was offered makes libcurl stop with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so body never grows past the cap. overCap lets Fetch tell this
    // stop from other write errors.
    if (t->body.size() + n > HttpClient::kBodyCap) {
        t->overCap = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// libcurl's texts name how many milliseconds a step took, which differs from machine to machine
// and from run to run: " after 12 ms" is dropped, so the same failure reads the same everywhere.
std::string WithoutTimings(std::string text) {
    for (std::size_t at = text.find(" after "); at != std::string::npos;
         at = text.find(" after ", at + 1)) {
        // The 7 skips " after " itself. In "failed after 12 ms: refused" the digits are "12" and "
        // ms" follows, so "failed: refused" remains; "after 3 tries" is left alone.
        std::size_t digits = at + 7, end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > digits && text.compare(end, 3, " ms") == 0) text.erase(at, end + 3 - at);
    }
    return text;
}

// Called by libcurl during the transfer; a result other than 0 makes it give up.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->abort() ? 1 : 0;
}
}  // namespace

// The thread starts in the body, when the transport it may use is already in place.
CurlHttpClient::CurlHttpClient(Transport transport) : transport_(std::move(transport)) {
    worker_ = std::thread([this] { WorkerLoop(); });
}

// Raising the flag under the lock means the worker cannot miss it between its check and its wait.
// The join waits for a running job: a libcurl transfer is cut short through ShouldAbort, a
// substitute transport runs to its end. Handlers of requests still open are not called.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    if (&HttpClient::Current() == this) HttpClient::Set(nullptr);
}

void CurlHttpClient::SetFixedTiming(double latencySeconds, std::function<double()> clock) {
    std::lock_guard lock(mutex_);
    fixedTiming_ = true;
    latency_ = std::max(0.0, latencySeconds);
    clock_ = std::move(clock);
}

double CurlHttpClient::Now() const {
    return clock_ ? clock_() : Time::realtimeSinceStartup();
}

std::string CurlHttpClient::TimedOutText(int timeoutSeconds) {
    return fmt::format("timed out after {} s", timeoutSeconds);
}

// When an answer is to be delivered under fixed timing. With a latency of 0.2, a request made at
// 10 with a 5 s time-out is due at 10.2, or at 15 if it timed out. The time-out is recognised by
// its text, so Fetch has to word it with TimedOutText as well.
double CurlHttpClient::DueAt(double requestedAt, const Request& request,
                             const HttpResponse* outcome) const {
    // An answer that took the whole time-out comes after it, as it would on a device.
    if (outcome && outcome->result == HttpResponse::Result::NetworkError &&
        outcome->error == TimedOutText(request.timeoutSeconds))
        return requestedAt + std::max(latency_, static_cast<double>(request.timeoutSeconds));
    return requestedAt + latency_;
}

// Returns at once; done is called only from a later PollEvents, even when offline. Time-outs below
// 1 s become 1, as libcurl takes 0 to mean no limit.
HttpRequestId CurlHttpClient::Get(const std::string& url, const HttpHeaders& headers,
                                  int timeoutSeconds, HttpDone done) {
    Request request{url, headers, std::max(1, timeoutSeconds)};
    const bool online = Connectivity::IsOnline();
    HttpRequestId id;
    {
        std::lock_guard lock(mutex_);
        id = ++nextId_;
        const double at = fixedTiming_ ? Now() : 0;
        if (!online) {
            // No connection, nothing sent: the answer is the error a device without one gets.
            HttpResponse offline;
            offline.error = "no connection";
            finished_.push_back(
                Finished{id, std::move(offline), std::move(done), DueAt(at, request, nullptr)});
        } else {
            // Kept until the worker has finished or the request is cancelled, so RunFixed knows
            // which answers are still to come.
            requestedAt_.emplace_back(id, at);
            queue_.push_back(Job{id, std::move(request), std::move(done), at});
        }
    }
    if (online) {
        Trace::Event("http request", {{"url", url}});
        wake_.notify_one();
    } else {
        Log::Info("HTTP: offline; {} is not requested", url);
    }
    return id;
}

// A request is queued, finished or running, and each case is handled so that done is not called
// afterwards. A running one can only be marked: the worker drops its outcome when the transfer
// ends.
void CurlHttpClient::Cancel(HttpRequestId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(requestedAt_, [&](const auto& r) { return r.first == id; });
    auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.id == id; });
    if (queued != queue_.end()) {
        queue_.erase(queued);
        return;
    }
    std::erase_if(finished_, [&](const Finished& f) { return f.id == id; });
    if (running_ == id) cancelled_.push_back(id);
}

// Runs on the worker in the middle of a transfer and takes mutex_, so a transfer must not be
// started with that lock held.
bool CurlHttpClient::ShouldAbort(HttpRequestId id) const {
    std::lock_guard lock(mutex_);
    return stopping_ || std::find(cancelled_.begin(), cancelled_.end(), id) != cancelled_.end();
}

void CurlHttpClient::PollEvents() {
    if (fixedTiming_) {
        RunFixed();
        return;
    }
    // One at a time, so an answer whose handler cancels another request drops that one too.
    std::size_t left;
    {
        std::lock_guard lock(mutex_);
        // The count is fixed up front, so answers added by handlers, such as those of offline
        // requests, wait for the next poll instead of prolonging this one.
        left = finished_.size();
    }
    for (; left > 0; --left) {
        Finished next;
        {
            std::lock_guard lock(mutex_);
            // An earlier handler may have cancelled the answers that were counted.
            if (finished_.empty()) return;
            next = std::move(finished_.front());
            finished_.erase(finished_.begin());
        }
        // The lock is released by now, so the handler can call Get or Cancel itself.
        if (next.done) next.done(next.response);
    }
}

// Delivers what is due, earliest first and by id on a tie, so the order does not depend on how
// fast the worker was. The lists are looked at afresh after each handler, since it may have added
// or cancelled requests.
void CurlHttpClient::RunFixed() {
    const double now = Now();
    for (;;) {
        Finished next;
        {
            std::unique_lock lock(mutex_);
            // The earliest answer in hand, and the earliest still on the worker (whose time is
            // at least its request's plus the latency).
            auto ready = std::min_element(finished_.begin(), finished_.end(),
                                          [](const Finished& a, const Finished& b) {
                                              return a.due != b.due ? a.due < b.due : a.id < b.id;
                                          });
            auto out = std::min_element(
                requestedAt_.begin(), requestedAt_.end(), [](const auto& a, const auto& b) {
                    return a.second != b.second ? a.second < b.second : a.first < b.first;
                });
            const bool haveReady = ready != finished_.end() && ready->due <= now + 1e-9;
            // Say the latency is 0.1 and it is 5.2 now. Request 1, made at 5, is still out, and
            // request 2, made at 5.05, is ready for 5.15. Request 1 could be due at 5.1, so it is
            // waited for. The 1e-9 absorbs rounding, as 0.1 + 0.2 comes out slightly above 0.3.
            const bool waitOut = out != requestedAt_.end() &&
                                 out->second + latency_ <= now + 1e-9 &&
                                 (!haveReady || out->second + latency_ < ready->due ||
                                  (out->second + latency_ == ready->due && out->first < ready->id));
            if (waitOut) {
                // Due, and the worker has not answered yet: the headless frame waits for it.
                const HttpRequestId id = out->first;
                // The hook runs unlocked, so the worker can finish meanwhile. The id was copied
                // because the iterators may be invalid after that.
                if (onWaitForWorker) {
                    lock.unlock();
                    onWaitForWorker();
                    lock.lock();
                }
                finishedCv_.wait(lock, [&] {
                    return std::none_of(requestedAt_.begin(), requestedAt_.end(),
                                        [&](const auto& r) { return r.first == id; });
                });
                // Choose again: the new answer may be due later than assumed, if it timed out, or
                // may not be there at all.
                continue;
            }
            if (!haveReady) return;
            next = std::move(*ready);
            finished_.erase(ready);
        }
        if (next.done) next.done(next.response);
    }
}

// Counts answers not yet delivered as well as open requests. A cancelled transfer still counts
// until the worker is done with it.
std::size_t CurlHttpClient::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + finished_.size() + (running_ ? 1 : 0);
}

// Takes one job at a time, in the order requested. Once stopping_ is set it leaves without
// touching what is still queued.
void CurlHttpClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock that takes the job off the queue, so Cancel finds the job in
            // one place or the other.
            running_ = job.id;
        }
        HttpResponse response = Perform(job.id, job.request);
        {
            std::lock_guard lock(mutex_);
            running_ = 0;
            // Done under one lock with storing the answer, so RunFixed never sees a finished
            // request as neither out nor ready.
            std::erase_if(requestedAt_, [&](const auto& r) { return r.first == job.id; });
            auto wasCancelled = std::find(cancelled_.begin(), cancelled_.end(), job.id);
            if (wasCancelled != cancelled_.end()) {
                cancelled_.erase(wasCancelled);
            } else {
                // Worked out before response is moved into the list, as DueAt reads its error
                // text.
                const double due = DueAt(job.requestedAt, job.request, &response);
                finished_.push_back(
                    Finished{job.id, std::move(response), std::move(job.done), due});
            }
        }
        // Sent for cancelled jobs too, since RunFixed waits for the request to leave requestedAt_,
        // not for an answer.
        finishedCv_.notify_all();
    }
}

void CurlHttpClient::SetTransport(Transport transport) {
    std::lock_guard lock(mutex_);
    transport_ = std::move(transport);
}

HttpResponse CurlHttpClient::Perform(HttpRequestId id, const Request& job) {
    Transport transport;
    {
        std::lock_guard lock(mutex_);
        // Works on a copy, so SetTransport can replace the transport during a transfer and takes
        // effect with the next job.
        transport = transport_;
    }
    if (transport) return transport(job);
    return Fetch(job, [this, id] { return ShouldAbort(id); });
}

HttpResponse CurlHttpClient::Fetch(const Request& job, const std::function<bool()>& abort) {
    return Fetch(job, abort, CurlLibrary::Default());
}

// Performs one GET and blocks until it ends. A return before the end leaves result at its default
// and puts the reason in error; the body is handed over only on success.
HttpResponse CurlHttpClient::Fetch(const Request& job, const std::function<bool()>& abort,
                                   CurlLibrary& library) {
    HttpResponse out;
    const CurlApi* api = library.Load(out.error);
    if (!api) return out;
    CURL* curl = api->easyInit();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    Transfer transfer;
    // An empty std::function would throw when called, and here that would happen inside a libcurl
    // callback.
    transfer.abort = abort ? abort : [] { return false; };
    curl_slist* headerList = nullptr;
    // libcurl copies the text on appending, so a temporary string will do. The list itself must
    // last until the transfer is over and is freed at the end.
    for (const auto& [name, value] : job.headers)
        headerList = api->slistAppend(headerList, fmt::format("{}: {}", name, value).c_str());
    char errorText[CURL_ERROR_SIZE] = {};

    api->easySetopt(curl, CURLOPT_URL, job.url.c_str());
    api->easySetopt(curl, CURLOPT_HTTPGET, 1L);
    api->easySetopt(curl, CURLOPT_HTTPHEADER, headerList);
    // easySetopt takes variable arguments and reads a long here, hence the cast and the L on the
    // constants.
    api->easySetopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.timeoutSeconds));
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.timeoutSeconds));
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The configured address may be plain http (a local server); where it sends us must not be.
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    api->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name, on top of the chain check above.
    api->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    api->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default, and without this line Progress would not be called and
    // a cancel could not stop the transfer.
    api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    api->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = api->easyPerform(curl);
    api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    // Tested first, as the cap also shows up as a write error in code and would otherwise be
    // reported in libcurl's words.
    if (transfer.overCap) {
        out.error = fmt::format("body larger than {} bytes", HttpClient::kBodyCap);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        out.error = TimedOutText(job.timeoutSeconds);
    } else if (code != CURLE_OK) {
        // errorText starts out zeroed, so an empty one means libcurl gave no detail and the
        // general text for the code is used.
        out.error = WithoutTimings(errorText[0] ? errorText : api->easyStrerror(code));
    } else if (out.status >= 300) {
        out.result = HttpResponse::Result::HttpError;
        out.error = fmt::format("HTTP {}", out.status);
    } else {
        out.result = HttpResponse::Result::Ok;
        out.body = std::move(transfer.body);
    }
    api->slistFreeAll(headerList);
    api->easyCleanup(curl);
    return out;
}
