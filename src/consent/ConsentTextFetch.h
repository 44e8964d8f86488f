#pragma once
// Fetches the consent dialog's texts from the publisher's server. The answer comes back on the
// main thread at a later frame; any failure (network, HTTP, a refused document) is logged once
// and reported as Failed, so the dialog keeps its built-in texts.
#include <functional>
#include <string>

#include "consent/ConsentTexts.h"
#include "consent/WebTextFetch.h"

class ConsentTextFetch {
public:
    enum class Outcome { Remote, Failed, Disabled };
    using Done = std::function<void(Outcome, const ConsentTexts&)>;

    /// Stops a running fetch and starts one for url.
    void Start(const std::string& url, Done done);
    /// Stops a running fetch; its answer is dropped.
    void Stop() { fetch_.Stop(); }
    bool running() const { return fetch_.running(); }

    static constexpr int kTimeoutSeconds = 1;

private:
    void Finish(const HttpResponse& response, const Done& done);
    WebTextFetch fetch_;
};
