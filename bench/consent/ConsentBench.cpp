// What the consent texts cost the frame: the poll that hands answers over while a request to a
// server that never answers is in flight, and reading a good remote document.
#include <benchmark/benchmark.h>

#include "consent/ConsentTexts.h"
#include "consent/LocalTextServer.h"
#include "engine/curl/CurlHttpClient.h"

static void BM_FramePollWhileAFetchHangs(benchmark::State& state) {
    LocalTextServer server;
    CurlHttpClient client;
    const HttpRequestId id = client.Get(server.SilentUrl(), {}, 1, [](const HttpResponse&) {});
    for (auto _ : state) client.PollEvents();
    client.Cancel(id);
}
BENCHMARK(BM_FramePollWhileAFetchHangs);

static void BM_ReadConsentTexts(benchmark::State& state) {
    ConsentTexts texts;
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(ReadConsentTexts(kGoodConsentXml, texts, why));
}
BENCHMARK(BM_ReadConsentTexts);

BENCHMARK_MAIN();
