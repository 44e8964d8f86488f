#include "platform/HttpClient.h"

namespace {
// Until a backend is set, requests go nowhere and are never answered.
class IdleHttpClient : public HttpClient {
public:
    HttpRequestId Get(const std::string&, const HttpHeaders&, int, HttpDone) override {
        return ++next_;
    }
    void Cancel(HttpRequestId) override {}

private:
    HttpRequestId next_ = 0;
};

IdleHttpClient gIdle;
HttpClient* gClient = nullptr;
}  // namespace

HttpClient& HttpClient::Current() {
    return gClient ? *gClient : gIdle;
}

void HttpClient::Set(HttpClient* client) {
    gClient = client;
}
