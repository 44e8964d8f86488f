#pragma once
// Fetches the consent dialog's texts from the publisher's server. The answer comes back on the
// main thread at a later frame; any failure (network, HTTP, a refused document) is logged once
// and reported as Failed, so the dialog keeps its built-in texts.
#include <functional>
#include <string>

#include "consent/ConsentTexts.h"
#include "platform/HttpClient.h"

class ConsentTextFetch {
public:
    enum class Outcome { Remote, Failed, Disabled };
    using Done = std::function<void(Outcome, const ConsentTexts&)>;

    ConsentTextFetch() = default;
    ~ConsentTextFetch() { Stop(); }
    ConsentTextFetch(const ConsentTextFetch&) = delete;
    ConsentTextFetch& operator=(const ConsentTextFetch&) = delete;

    /// Stops a running fetch and starts one for url.
    void Start(const std::string& url, Done done);
    /// Stops a running fetch; its answer is dropped.
    void Stop();
    bool running() const { return request_ != 0; }

    static constexpr int kTimeoutSeconds = 1;

private:
    void Finish(const HttpResponse& response);
    HttpRequestId request_ = 0;
    Done done_;
};
