#pragma once
// platform/Connectivity.h's source on a Linux desktop: a worker thread looks every few seconds
// at the kernel's routing tables and the interfaces' flags, and the device counts as online
// while some default route leads out through an interface that is up and running. The main
// thread only reads the last answer, so no frame ever waits on the check.
//
// Implements: IPv4 and IPv6 default routes (/proc/net/route, /proc/net/ipv6_route), interface
// state from getifaddrs. Not implemented: whether anything past the router answers (a captive
// portal or a dead uplink still counts as online).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Connectivity.h"

class RouteReachability : public Connectivity::Source {
public:
    explicit RouteReachability(std::chrono::milliseconds interval = std::chrono::seconds(2));
    /// Headless runs: one check, made now, holds for the whole run (no worker), so whether the
    /// device counts as online never depends on how fast the run goes.
    static std::unique_ptr<RouteReachability> CheckedOnce();
    ~RouteReachability() override;
    RouteReachability(const RouteReachability&) = delete;
    RouteReachability& operator=(const RouteReachability&) = delete;

    bool online() const override { return online_.load(); }
    /// Checks done so far (the first runs as the worker starts).
    int checks() const { return checks_.load(); }

    /// Whether the tables hold a usable default route through one of the interfaces that are
    /// up (loopback never counts; rejecting routes are not a way out).
    static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                const std::set<std::string>& interfacesUp);

private:
    struct Once {};
    explicit RouteReachability(Once) {}
    void WorkerLoop();
    static bool CheckNow();

    std::chrono::milliseconds interval_;
    std::atomic<bool> online_{true};
    std::atomic<int> checks_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread worker_;
};
