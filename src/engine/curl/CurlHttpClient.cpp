/*
 * Runs HTTP GET requests through libcurl on one worker thread. Get queues a job, WorkerLoop takes
 * it out and runs Perform, and the result waits in finished_ until PollEvents calls its handler on
 * the polling thread. mutex_ guards the queue, the results, the running id, the cancelled ids and
 * the stop flag, and it is released during transfers and handlers. A running transfer asks
 * ShouldAbort through the Progress callback, which is how Cancel and the destructor end it early.
 */
#include "engine/curl/CurlHttpClient.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <mutex>

namespace {
// Shared by all clients, so libcurl's global setup runs once per process, before the first worker
// starts.
std::once_flag gCurlInit;

struct Transfer {
    std::string body;
    bool overCap = false;
    std::function<bool()> abort;
};

// Our own cap: returning less than was offered makes libcurl stop with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the cap; a body of exactly kBodyCap
    // bytes still passes.
    if (t->body.size() + n > HttpClient::kBodyCap) {
        t->overCap = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// libcurl calls this repeatedly during a transfer, even when no data arrives; a nonzero return
// makes it stop with an error.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->abort() ? 1 : 0;
}
}  // namespace

CurlHttpClient::CurlHttpClient() {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { WorkerLoop(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        // Set under the lock so the worker cannot miss the wake-up between testing its condition
        // and going to sleep. Jobs still queued are dropped without calling their handlers.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // Unregisters only itself; another client that was set in the meantime stays current.
    if (&HttpClient::Current() == this) HttpClient::Set(nullptr);
}

HttpRequestId CurlHttpClient::Get(const std::string& url, const HttpHeaders& headers,
                                  int timeoutSeconds, HttpDone done) {
    HttpRequestId id;
    {
        std::lock_guard lock(mutex_);
        // Ids start at 1, which leaves 0 in running_ to mean that nothing is running.
        id = ++nextId_;
        // At least one second, because libcurl reads a time-out of 0 as no limit.
        queue_.push_back(Job{id, url, headers, std::max(1, timeoutSeconds), std::move(done)});
    }
    wake_.notify_one();
    return id;
}

void CurlHttpClient::Cancel(HttpRequestId id) {
    std::lock_guard lock(mutex_);
    auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.id == id; });
    if (queued != queue_.end()) {
        queue_.erase(queued);
        return;
    }
    // The answer may have arrived but not been delivered; removing it here keeps its handler from
    // running.
    std::erase_if(finished_, [&](const Finished& f) { return f.id == id; });
    // The worker owns a running transfer, so its id is only noted: ShouldAbort then stops it and
    // WorkerLoop discards its answer.
    if (running_ == id) cancelled_.push_back(id);
}

bool CurlHttpClient::ShouldAbort(HttpRequestId id) const {
    std::lock_guard lock(mutex_);
    return stopping_ || std::find(cancelled_.begin(), cancelled_.end(), id) != cancelled_.end();
}

void CurlHttpClient::PollEvents() {
    // One at a time, so an answer whose handler cancels another request drops that one too.
    std::size_t left;
    {
        std::lock_guard lock(mutex_);
        // The count is fixed up front, so a steady flow of new answers cannot keep this call going
        // forever.
        left = finished_.size();
    }
    for (; left > 0; --left) {
        Finished next;
        {
            std::lock_guard lock(mutex_);
            if (finished_.empty()) return;
            next = std::move(finished_.front());
            finished_.erase(finished_.begin());
        }
        // Called without the lock, since a handler may call Get or Cancel, which take the same
        // non-recursive mutex.
        if (next.done) next.done(next.response);
    }
}

std::size_t CurlHttpClient::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + finished_.size() + (running_ ? 1 : 0);
}

void CurlHttpClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the removal from the queue, so Cancel finds the job
            // either queued or running, never in between.
            running_ = job.id;
        }
        // The lock must be free here, because ShouldAbort takes it from inside the transfer.
        HttpResponse response = Perform(job);
        std::lock_guard lock(mutex_);
        running_ = 0;
        // Tested even after a successful transfer, since a cancel can come just after the last
        // progress call. Erasing the id keeps the list from growing.
        auto wasCancelled = std::find(cancelled_.begin(), cancelled_.end(), job.id);
        if (wasCancelled != cancelled_.end()) {
            cancelled_.erase(wasCancelled);
            continue;
        }
        finished_.push_back(Finished{job.id, std::move(response), std::move(job.done)});
    }
}

HttpResponse CurlHttpClient::Perform(const Job& job) {
    HttpResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    Transfer transfer;
    transfer.abort = [this, id = job.id] { return ShouldAbort(id); };
    curl_slist* headerList = nullptr;
    // libcurl copies each string, so the temporary from fmt may go away after the call.
    for (const auto& [name, value] : job.headers)
        headerList = curl_slist_append(headerList, fmt::format("{}: {}", name, value).c_str());
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    // The option call is variadic, so the value must really be a long.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The configured address may be plain http (a local server); where it sends us must not be.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default; without this line a cancel would not interrupt a
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    // Tested first, because libcurl would report only a general write error for our own refusal.
    if (transfer.overCap) {
        out.error = fmt::format("body larger than {} bytes", HttpClient::kBodyCap);
    } else if (code != CURLE_OK) {
        out.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (out.status >= 300) {
        // Redirects are already followed, so a 3xx status here is one that libcurl did not follow,
        // such as 304. The body is not passed on.
        out.result = HttpResponse::Result::HttpError;
        out.error = fmt::format("HTTP {}", out.status);
    } else {
        out.result = HttpResponse::Result::Ok;
        out.body = std::move(transfer.body);
    }
    // libcurl does not copy the list, so it is freed only after the transfer.
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return out;
}
