#pragma once
// One GET of a text document from the publisher's server, as the dialogs fetch their wording:
// the client token and "Accept: */*", a time-out, and the answer back on the main thread at a
// later frame. Stopping it (or destroying it) drops an answer still to come.
#include <functional>
#include <string>

#include "platform/HttpClient.h"

class WebTextFetch {
public:
    using Done = std::function<void(const HttpResponse&)>;

    WebTextFetch() = default;
    ~WebTextFetch() { Stop(); }
    WebTextFetch(const WebTextFetch&) = delete;
    WebTextFetch& operator=(const WebTextFetch&) = delete;

    /// Stops a running fetch and starts one for url.
    void Start(const std::string& url, int timeoutSeconds, Done done);
    /// Stops a running fetch; its answer is dropped.
    void Stop();
    bool running() const { return request_ != 0; }

private:
    HttpRequestId request_ = 0;
    Done done_;
};
