#pragma once
// The trace: one record per notable event, each stamped with the frame and the clocks.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using TraceValue = std::variant<bool, long long, double, std::string>;
using TraceField = std::pair<std::string, TraceValue>;

struct TraceEvent {
    std::string type;
    long long frame = 0;
    double gameTime = 0;
    double realTime = 0;
    std::vector<TraceField> fields;
    /// The field's value as text ("" when absent), for tests and tools.
    std::string Get(std::string_view key) const;
};

class Trace {
public:
    /// Records an event ("scene loaded", "sound started", ...).
    static void Event(std::string type, std::vector<TraceField> fields = {});
    using Listener = std::function<void(const TraceEvent&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};
