#pragma once
// How the simulated ad network behaves, from `--ads KEY=VALUE,...` (or `--ads off`). The
// defaults behave like a healthy network: every request fills after about 0.4 s, nothing fails.
#include <cstdint>
#include <string>
#include <string_view>

struct AdSimOptions {
    bool off = false;           // no network: every load fails at once with "no fill"
    double fill = 1.0;          // chance that a request gets an ad
    double latency = 0.4;       // mean seconds until an answer (real time)
    double failLoad = 0.0;      // chance of a network error instead of an answer
    double failShow = 0.0;      // chance that a full-screen ad fails to show
    double doubled = 0.0;       // chance that an event is delivered twice
    double late = 0.0;          // chance that an event arrives 5-15 s late
    double afterDestroy = 0.0;  // chance that a destroyed ad still sends an event
    double dwell = 5.0;         // seconds the simulated player looks at a full-screen ad
    std::uint64_t seed = 1;
    bool stepped = false;  // tests: events wait until the test releases them
    // Headless runs: every answer runs at the frame its due time names, the frame waiting for
    // the network's worker when needed (a window never waits).
    bool waitForWorker = false;

    /// Parses "off" or "key=value,..." over the defaults ("" keeps them); on a bad, empty or
    /// repeated entry sets error (naming it) and returns false, leaving options as they were.
    static bool Parse(std::string_view text, AdSimOptions& options, std::string& error);
};
