#pragma once
// Whether the device can reach the network, as the game needs to know it: a cheap query that
// never waits. The answer comes from a source that finds it out off the main thread (on the
// desktop, a watcher of the network interfaces and default routes); without one the device
// counts as online. A run can simulate being offline (--offline) over any source.
class Connectivity {
public:
    /// What finds out whether the device is online; read from the main thread, so it must
    /// answer at once from what it last found.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool online() const = 0;
    };

    static bool IsOnline();
    static void SimulateOffline(bool offline);
    /// The source of the answer (null: always online).
    static void SetSource(const Source* source);
    static const Source* source();
};
