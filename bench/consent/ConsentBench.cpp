// What the consent and tracking texts cost the frame: the poll that hands answers over while a
// request to a server that never answers is in flight, and reading a good remote document; and
// what asking whether the device is online costs while the route watcher runs, beside the
// watcher's own look at the routing tables (on its worker, never in a frame). And the price of a
// headless run's determinism: a frame at which a local server's answer is due waits for the web
// worker to have it (a window's poll never waits).
#include <benchmark/benchmark.h>

#include "consent/ConsentTexts.h"
#include "consent/LocalTextServer.h"
#include "consent/TrackingTexts.h"
#include "engine/curl/CurlHttpClient.h"
#include "engine/device/RouteReachability.h"

static void BM_FramePollWhileAFetchHangs(benchmark::State& state) {
    LocalTextServer server;
    CurlHttpClient client;
    const HttpRequestId id = client.Get(server.SilentUrl(), {}, 1, [](const HttpResponse&) {});
    for (auto _ : state) client.PollEvents();
    client.Cancel(id);
}
BENCHMARK(BM_FramePollWhileAFetchHangs);

// One request to a local server and the frame at which its answer is due: the poll waits for the
// worker's real round trip, which is what a headless run pays for answers fixed to its clock.
static void BM_HeadlessFrameWhenALocalAnswerIsDue(benchmark::State& state) {
    LocalTextServer server;
    CurlHttpClient client;
    double now = 0;
    client.SetFixedTiming(0.1, [&now] { return now; });
    const std::string url = server.Url("/gdpr/cst.xml");
    for (auto _ : state) {
        bool answered = false;
        client.Get(url, {}, 1, [&answered](const HttpResponse&) { answered = true; });
        now += 0.1;
        client.PollEvents();
        if (!answered) state.SkipWithError("the due answer did not run");
    }
}
BENCHMARK(BM_HeadlessFrameWhenALocalAnswerIsDue)->Unit(benchmark::kMicrosecond);

// The same request in a window: the poll right after it never waits; the answer comes later.
static void BM_WindowFramePollRightAfterARequest(benchmark::State& state) {
    LocalTextServer server;
    CurlHttpClient client;
    const std::string url = server.Url("/gdpr/cst.xml");
    for (auto _ : state) {
        client.Get(url, {}, 1, [](const HttpResponse&) {});
        client.PollEvents();
    }
}
BENCHMARK(BM_WindowFramePollRightAfterARequest)->Iterations(2000)->Unit(benchmark::kMicrosecond);

static void BM_ReadConsentTexts(benchmark::State& state) {
    ConsentTexts texts;
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(ReadConsentTexts(kGoodConsentXml, texts, why));
}
BENCHMARK(BM_ReadConsentTexts);

static void BM_ReadTrackingTexts(benchmark::State& state) {
    TrackingTexts texts;
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(ReadTrackingTexts(kGoodTrackingXml, texts, why));
}
BENCHMARK(BM_ReadTrackingTexts);

static void BM_IsOnlineWhileTheRouteWatcherRuns(benchmark::State& state) {
    RouteReachability watcher(std::chrono::milliseconds(1));
    Connectivity::SetSource(&watcher);
    for (auto _ : state) benchmark::DoNotOptimize(Connectivity::IsOnline());
    Connectivity::SetSource(nullptr);
}
BENCHMARK(BM_IsOnlineWhileTheRouteWatcherRuns);

static void BM_RouteTablesRead(benchmark::State& state) {
    const std::string v4 =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::set<std::string> up = {"eth0"};
    for (auto _ : state) benchmark::DoNotOptimize(RouteReachability::HasDefaultRoute(v4, "", up));
}
BENCHMARK(BM_RouteTablesRead);

BENCHMARK_MAIN();
