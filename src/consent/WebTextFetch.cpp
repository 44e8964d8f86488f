/*
 * Runs one request at a time: Start cancels the previous one, and the stored handler is called
 * once with the answer.
 */
#include "consent/WebTextFetch.h"

#include "consent/WebLinks.h"

void WebTextFetch::Start(const std::string& url, int timeoutSeconds, Done done) {
    Stop();
    done_ = std::move(done);
    const HttpHeaders headers = {{"Accept", "*/*"}, {"User-Agent", WebLinks::clientToken}};
    request_ =
        HttpClient::Current().Get(url, headers, timeoutSeconds, [this](const HttpResponse& r) {
            // Cleared before the handler runs, so a Start made inside it does not cancel the
            // request that has just answered.
            request_ = 0;
            // The handler may start the next fetch on this object.
            auto finished = std::move(done_);
            done_ = nullptr;
            if (finished) finished(r);
        });
}

void WebTextFetch::Stop() {
    if (request_) HttpClient::Current().Cancel(request_);
    request_ = 0;
    done_ = nullptr;
}
