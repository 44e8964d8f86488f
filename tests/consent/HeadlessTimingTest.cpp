// A headless run does not depend on the machine's speed: with a local consent server, the same
// start gives the same trace whether the network's workers are quick or slow. The slow workers
// are fakes: the web worker holds each answer until the game has had to stop and wait for it,
// and the ad network's worker dawdles before it carries anything over.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "consent/GDPRDialogController.h"
#include "consent/LocalTextServer.h"
#include "consent/WebLinks.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/curl/CurlHttpClient.h"
#include "screens/MenuFixture.h"

namespace {
// Every event with its frame, clocks and fields, as one line each. The ad network's ids count on
// through the process (one is never reused), so two runs in one test differ there alone.
std::vector<std::string> Lines(const std::vector<TraceEvent>& events) {
    std::vector<std::string> out;
    for (const TraceEvent& e : events) {
        std::string line = std::to_string(e.frame) + " " + std::to_string(e.gameTime) + " " +
                           std::to_string(e.realTime) + " " + e.type;
        for (const auto& [key, value] : e.fields)
            if (key != "ad") line += " " + key + "=" + e.Get(key);
        out.push_back(line);
    }
    return out;
}

class HeadlessTimingTest : public MenuTest {
protected:
    /// A web worker that answers only once the game is waiting for it: as slow as a worker can
    /// be against the game's frames.
    struct SlowWeb {
        std::mutex mutex;
        std::condition_variable cv;
        bool gameWaits = false;
        bool over = false;
        int waits = 0;
    };

    /// The first scene, then the title, with the texts from the server; the trace of it all.
    std::vector<std::string> Run(const LocalTextServer& server, bool slow) {
        consentSettled = false;
        // Both runs start from the same (empty) saved state.
        runtime.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        trace.events.clear();
        Start();
        Store::DeleteKey("GDPR_npa");
        WebLinks::SetBase(server.Url(""));
        SlowWeb web;
        if (slow) {
            runtime->http()->onWaitForWorker = [&web] {
                std::lock_guard lock(web.mutex);
                web.gameWaits = true;
                ++web.waits;
                web.cv.notify_all();
            };
            runtime->http()->SetTransport([&web](const CurlHttpClient::Request& r) {
                std::unique_lock lock(web.mutex);
                web.cv.wait(lock, [&] { return web.gameWaits || web.over; });
                web.gameWaits = false;
                lock.unlock();
                return CurlHttpClient::Fetch(r);
            });
            runtime->ads()->queue().SetCarryHook([] {
                for (int i = 0; i < 20000; ++i) std::this_thread::yield();
            });
        }
        Open("FirstScene");
        for (int i = 0; i < 600 && !GDPRDialogController::isVisible(); ++i) Frames(1);
        EXPECT_TRUE(GDPRDialogController::isVisible());
        Click("YesButton", 240);  // on to the title, whose banner and interstitial load
        EXPECT_EQ(SceneManager::ActiveSceneName(), "TitleScene");
        if (slow) {
            EXPECT_GE(web.waits, 1) << "the game had to wait for the slow worker";
            std::lock_guard lock(web.mutex);
            web.over = true;
            web.cv.notify_all();
        }
        auto lines = Lines(trace.events);
        runtime.reset();
        return lines;
    }
};

TEST_F(HeadlessTimingTest, TheSameStartGivesTheSameTraceWhateverTheWorkersSpeed) {
    LocalTextServer server;
    const auto quick = Run(server, false);
    const auto slow = Run(server, true);
    ASSERT_FALSE(quick.empty());
    const auto texts = std::count_if(quick.begin(), quick.end(), [](const std::string& l) {
        return l.find("http request") != std::string::npos;
    });
    EXPECT_EQ(texts, 1) << "the consent texts were fetched";
    const auto ads = std::count_if(quick.begin(), quick.end(), [](const std::string& l) {
        return l.find("ad loaded") != std::string::npos;
    });
    EXPECT_GE(ads, 1) << "the title's ads answered";
    ASSERT_EQ(quick.size(), slow.size());
    for (std::size_t i = 0; i < quick.size(); ++i) ASSERT_EQ(quick[i], slow[i]) << "line " << i;
}
}  // namespace
