/*
 * Decides whether the machine has a way out by matching the kernel's default routes against the
 * interfaces that are up. CheckNow gathers both and passes them to HasDefaultRoute, which works on
 * its arguments alone. The worker repeats the check and publishes each result through the atomic
 * online_, while CheckedOnce checks on the caller's thread and starts no worker. mutex_ guards
 * stopping_, which the destructor sets before it wakes and joins the worker.
 */
#include "engine/device/RouteReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {
// Route flags as the kernel writes them (linux/route.h).
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(std::move(f));
    return out;
}

// The flags are hexadecimal text: "0003" has the up bit and passes, while "0201" is up but
// rejecting and fails.
bool Usable(const std::string& flagsHex, const std::string& iface,
            const std::set<std::string>& interfacesUp) {
    unsigned long flags = 0;
    try {
        flags = std::stoul(flagsHex, nullptr, 16);
    } catch (...) {
        return false;  // a line we cannot read is no way out
    }
    return (flags & kRouteUp) && !(flags & kRouteReject) && iface != "lo" &&
           interfacesUp.count(iface);
}

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

bool RouteReachability::HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                        const std::set<std::string>& interfacesUp) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line names them.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    for (bool header = true; std::getline(v4, line); header = false) {
        const auto f = Fields(line);
        if (header || f.size() < 8) continue;
        if (f[1] == "00000000" && f[7] == "00000000" && Usable(f[3], f[0], interfacesUp))
            return true;
    }
    // destination, prefix length, source, its length, next hop, metric, refs, use, flags, iface.
    std::istringstream v6{std::string(ipv6Routes)};
    // This table has no header line, so its first line counts.
    while (std::getline(v6, line)) {
        const auto f = Fields(line);
        if (f.size() < 10) continue;
        if (f[0] == std::string(32, '0') && f[1] == "00" && Usable(f[8], f[9], interfacesUp))
            return true;
    }
    return false;
}

bool RouteReachability::CheckNow() {
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    // If this call fails, up stays empty and no route is usable, so the answer is offline.
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next) {
            const unsigned flags = a->ifa_flags;
            if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
                up.insert(a->ifa_name);
        }
        freeifaddrs(list);
    }
    return HasDefaultRoute(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"), up);
}

RouteReachability::RouteReachability(std::chrono::milliseconds interval) : interval_(interval) {
    // Until the first check finishes, online_ keeps its initial value, true.
    worker_ = std::thread([this] { WorkerLoop(); });
}

std::unique_ptr<RouteReachability> RouteReachability::CheckedOnce() {
    std::unique_ptr<RouteReachability> once(new RouteReachability(Once{}));
    once->online_ = CheckNow();
    once->checks_ = 1;
    return once;
}

RouteReachability::~RouteReachability() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void RouteReachability::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Unlocked during the check, so the destructor can set stopping_ without waiting for the
        // file reads.
        lock.unlock();
        online_ = CheckNow();
        ++checks_;
        lock.lock();
        // The predicate is tested before sleeping, so a stop requested during the check ends the
        // loop at once rather than after a full interval.
        wake_.wait_for(lock, interval_, [this] { return stopping_; });
    }
}
