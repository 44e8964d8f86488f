// libcurl is opened by the first request, not at start-up: it is not in the process before, the
// request is still carried out, and the load is said once. A library that cannot be opened
// fails every request as a network error naming it, said once in the log, and the game's client
// hands that answer back like any other.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/curl/CurlHttpClient.h"
#include "engine/curl/CurlLibrary.h"
#include "platform/Log.h"

namespace {
bool InProcess(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

class CurlLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Setting up, not the behaviour under test: the server thread is listening.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        listener_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (line.find("HTTP: ") != std::string_view::npos)
                lines.emplace_back(level, std::string(line));
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener_);
        server_.stop();
        thread_.join();
    }
    CurlHttpClient::Request Hello() const {
        return {"http://127.0.0.1:" + std::to_string(port_) + "/hello", {}, 5};
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int listener_ = 0;
};

TEST_F(CurlLibraryTest, TheFirstRequestOpensTheLibraryAndIsCarriedOut) {
    ASSERT_FALSE(InProcess("libcurl.so.4")) << "linked or opened before any request";
    CurlHttpClient client;
    EXPECT_FALSE(InProcess("libcurl.so.4")) << "opened by making the client";

    for (int i = 0; i < 2; ++i) {
        HttpResponse answer = CurlHttpClient::Fetch(Hello());
        EXPECT_EQ(answer.result, HttpResponse::Result::Ok) << answer.error;
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, "hello");
    }
    EXPECT_TRUE(InProcess("libcurl.so.4"));
    ASSERT_EQ(lines.size(), 1u) << "the load is said once";
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_NE(lines[0].second.find("libcurl"), std::string::npos) << lines[0].second;
}

TEST_F(CurlLibraryTest, ALibraryThatCannotBeOpenedFailsEveryRequestAsANetworkError) {
    CurlLibrary missing("libcurl-that-is-not-here.so.4");
    for (int i = 0; i < 2; ++i) {
        HttpResponse answer = CurlHttpClient::Fetch(Hello(), {}, missing);
        EXPECT_EQ(answer.result, HttpResponse::Result::NetworkError);
        EXPECT_EQ(answer.status, 0);
        EXPECT_TRUE(answer.body.empty());
        EXPECT_NE(answer.error.find("libcurl-that-is-not-here.so.4 cannot be loaded"),
                  std::string::npos)
            << answer.error;
    }
    ASSERT_EQ(lines.size(), 1u) << "the failure is said once";
    EXPECT_EQ(lines[0].first, LogLevel::Error);

    // Through the game's client the answer reaches the caller on the main thread, at the time
    // a headless run fixes for it.
    CurlHttpClient client(
        [&](const CurlHttpClient::Request& r) { return CurlHttpClient::Fetch(r, {}, missing); });
    double now = 0;
    client.SetFixedTiming(0.25, [&] { return now; });
    std::vector<HttpResponse> answers;
    client.Get(Hello().url, {}, 5, [&](const HttpResponse& r) { answers.push_back(r); });
    client.PollEvents();
    EXPECT_TRUE(answers.empty()) << "before its time";
    now = 0.25;
    client.PollEvents();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, HttpResponse::Result::NetworkError);
    EXPECT_NE(answers[0].error.find("cannot be loaded"), std::string::npos) << answers[0].error;
    EXPECT_FALSE(InProcess("libcurl-that-is-not-here.so.4"));
}
}  // namespace
