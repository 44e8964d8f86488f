#pragma once
// Whether the device can reach the network, as the game needs to know it: a cheap query that
// never waits. The desktop has no reachability service, so it counts as online unless the run
// simulates being offline (--offline).
class Connectivity {
public:
    static bool IsOnline();
    static void SimulateOffline(bool offline);
};
