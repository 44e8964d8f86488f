// Whether the desktop counts as online: the routing tables as the kernel writes them, and the
// worker that keeps looking without the main thread ever waiting for it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/device/RouteReachability.h"

namespace {
const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// The first row is a default route because its destination and mask are both zero; flags 0003 mark
// it as up and going through a gateway. The second row covers only the local network, as its mask
// is not zero.
const std::string kV4Default = std::string(kV4Header) +
                               "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n" +
                               "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kV4LocalOnly =
    std::string(kV4Header) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Destination and mask are zero as in a real default, so only the reject bit, 0200 in the flags,
// tells the two apart.
const std::string kV4Rejecting =
    std::string(kV4Header) + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n";
// The IPv6 table has no header row. The 00 after the destination is the prefix length, the flags
// are the ninth field and the interface name comes last.
const std::string kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n";
// What every Linux machine has: the unreachable default on loopback.
const std::string kV6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

TEST(RouteReachabilityTest, OnlineOnlyWithADefaultRouteOutThroughAnInterfaceThatIsUp) {
    struct Row {
        const char* name;
        std::string v4, v6;
        // The interfaces taken to be up. The first two rows share the same tables and differ only
        // in this set.
        std::set<std::string> up;
        bool online;
    };
    const Row rows[] = {
        {"IPv4 default route", kV4Default, kV6LoopbackReject, {"eth0"}, true},
        {"its interface is down", kV4Default, kV6LoopbackReject, {"wlan0"}, false},
        {"only the local network", kV4LocalOnly, kV6LoopbackReject, {"eth0"}, false},
        {"a rejecting default", kV4Rejecting, kV6LoopbackReject, {"eth0"}, false},
        {"IPv6 default route only", kV4LocalOnly, kV6LoopbackReject + kV6Default, {"eth0"}, true},
        {"loopback's default never counts", kV4Header, kV6LoopbackReject, {"lo"}, false},
        {"no tables at all", "", "", {"eth0"}, false},
        {"garbled lines",
         std::string(kV4Header) + "eth0 00000000 x zz 0 0 0 00000000\nrubbish\n",
         "00000000000000000000000000000000 00 short\n",
         {"eth0"},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Tables and interfaces are passed in, so the result does not depend on the network of the
        // machine running the test.
        EXPECT_EQ(RouteReachability::HasDefaultRoute(row.v4, row.v6, row.up), row.online);
    }
}

TEST(RouteReachabilityTest, TheWorkerKeepsCheckingAndStopsAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    {
        RouteReachability watcher(std::chrono::milliseconds(5));
        // The deadline keeps a worker that has stalled from hanging the test; the count below then
        // fails instead.
        const auto deadline = started + std::chrono::seconds(3);
        while (watcher.checks() < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // More than one check is needed to show that the worker repeats.
        EXPECT_GE(watcher.checks(), 3);
    }
    {
        // A long interval must not hold up the game's exit.
        RouteReachability slow(std::chrono::hours(1));
        while (slow.checks() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The clock started before the first watcher, so this bound takes in both destructors. One
    // that waited out the hour's interval would break it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}
}  // namespace
