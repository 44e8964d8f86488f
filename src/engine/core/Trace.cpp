/*
 * Stamps each event with the frame and clock times and passes it to the listeners in the order
 * they were added, before Event returns. Without listeners an event is dropped at once.
 */
#include "platform/Trace.h"

#include <map>

#include "engine/core/Clock.h"

namespace {
struct TraceState {
    std::map<int, Trace::Listener> listeners;
    int nextId = 1;
};
TraceState& State() {
    static TraceState s;
    return s;
}
}  // namespace

std::string TraceEvent::Get(std::string_view key) const {
    for (auto& [k, v] : fields) {
        if (k != key) continue;
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
        if (auto* d = std::get_if<double>(&v)) {
            // to_string gives six decimals, so trailing zeros and then a bare point are cut:
            // 2.500000 becomes 2.5 and 3.000000 becomes 3.
            std::string s = std::to_string(*d);
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
    }
    return "";
}

void Trace::Event(std::string type, std::vector<TraceField> fields) {
    auto& s = State();
    if (s.listeners.empty()) return;
    const Clock& c = Clock::Get();
    TraceEvent e{std::move(type), c.frameCount, c.gameTime, c.realTime, std::move(fields)};
    for (auto& [id, l] : s.listeners) l(e);
}

int Trace::AddListener(Listener listener) {
    auto& s = State();
    s.listeners[s.nextId] = std::move(listener);
    // Ids are not reused, so an old id cannot remove a newer listener.
    return s.nextId++;
}

void Trace::RemoveListener(int id) {
    State().listeners.erase(id);
}
