#pragma once
// HTTP GET as the game sees it. Requests run off the main thread; every answer is handed to the
// main thread and runs at the start of a frame, never inside Get, so a slow or dead server never
// makes a frame wait.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
    enum class Result { Ok, NetworkError, HttpError };
    Result result = Result::NetworkError;
    /// The HTTP status (0 when no answer came).
    long status = 0;
    /// The body text (Ok only).
    std::string body;
    /// What went wrong, one line (not Ok).
    std::string error;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpRequestId = std::uint64_t;
using HttpDone = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    /// Bodies longer than this are refused as a network error: nothing we fetch is near it.
    static constexpr std::size_t kBodyCap = 64 * 1024;

    virtual ~HttpClient() = default;
    /// Starts a GET; done runs on the main thread once it ends (or never, when cancelled).
    virtual HttpRequestId Get(const std::string& url, const HttpHeaders& headers,
                              int timeoutSeconds, HttpDone done) = 0;
    /// Drops a request: its answer is never delivered. Unknown ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;

    /// The game's client; one that never answers until a backend is set.
    static HttpClient& Current();
    static void Set(HttpClient* client);
};
